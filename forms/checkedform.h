#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace forms {

// A Designer form, read and checked but not yet built: the size that it gives its window is
// known before any of its widgets exists.
class CheckedForm
{
public:
    // Reads the form at path (a file, or one of the built-in forms under ":/ui/") and checks it:
    // nullopt when it cannot be read, or holds anything that a form may not (a class, property,
    // element or rich text outside what the built-in forms use), with *errorMessage naming the
    // file and saying why.
    static std::optional<CheckedForm> read(const QString &path, QString *errorMessage);

    // Where the form was read from.
    QString path() const;

    // The form as read.
    QByteArray contents() const;

    // The size that the form gives its window, if it gives one.
    std::optional<QSize> windowSize() const;

    // The title that the form gives its window, if it gives one, translated as building the form
    // translates it with the translations installed when the form was read.
    std::optional<QString> windowTitle() const;

private:
    CheckedForm(QString path, QByteArray contents, std::optional<QSize> windowSize, std::optional<QString> windowTitle);

    QString m_path;
    QByteArray m_contents;
    std::optional<QSize> m_windowSize;
    std::optional<QString> m_windowTitle;
};

} // namespace forms
