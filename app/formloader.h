#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// Where the Designer form fileName is read from: ui/ under the working directory when the file
// is there, else the copy built into the program.
QString formPath(const QString &fileName);

// A Designer form, read and checked but not yet built: the size that it gives its window is
// known before any of its widgets exists.
class Form
{
public:
    // Reads the form at path and checks it: nullopt when it cannot be read, or holds anything
    // that a form may not (a class, property, element or rich text outside what the built-in
    // forms use), with *errorMessage naming the file and saying why.
    static std::optional<Form> read(const QString &path, QString *errorMessage);

    // The size that the form gives its window, if it gives one.
    std::optional<QSize> windowSize() const;

    // The title that the form gives its window, if it gives one, translated as building the form
    // translates it with the translations installed when the form was read.
    std::optional<QString> windowTitle() const;

    // Builds the form onto target, which becomes the form's top-level widget: the form's
    // top-level properties (title, size) apply to it and the form's widgets become its
    // children, and its labels show plain text. A target that is already on screen gets what
    // showing it afterwards would have given it: its widgets shown and laid out before its
    // first paint, and a dialog's default button chosen as QDialog chooses it when shown.
    // False when the form cannot be built, with *errorMessage naming the file and saying why.
    bool build(QWidget *target, QString *errorMessage) const;

private:
    Form(QString path, QByteArray contents, std::optional<QSize> windowSize, std::optional<QString> windowTitle);

    QString m_path;
    QByteArray m_contents;
    std::optional<QSize> m_windowSize;
    std::optional<QString> m_windowTitle;
};

// Reads and builds the form at path onto target, as Form::read() and Form::build() do.
bool loadForm(QWidget *target, const QString &path, QString *errorMessage);
