/*
 * Turns a path into a CheckedForm: the bytes are read once, from a Qt resource or a regular file,
 * checked by FormCheck, and kept with the window size and title that the check found. The
 * constructor is private, so outside code gets a new form only through read(), after its check has
 * passed.
 */
#include "forms/checkedform.h"

#include "base/regularfile.h"
#include "forms/formcheck.h"

#include <QFile>
#include <QIODevice>

#include <utility>

// The built-in forms live in a static library: registering them by hand keeps the linker from
// dropping them. Registering again is harmless.
static void registerBuiltInForms()
{
    Q_INIT_RESOURCE(forms);
}

namespace forms {

namespace {

std::optional<QByteArray> readForm(const QString &path, QString *errorMessage)
{
    QString error;
    std::optional<QByteArray> form;
    // A leading colon, as in ":/ui/", marks a Qt resource, which exists only inside the program,
    // so QFile must open it.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (resource.open(QIODevice::ReadOnly))
            form = resource.readAll();
        else
            error = resource.errorString();
    } else {
        form = base::readRegularFile(QFile::encodeName(path), &error);
    }
    if (!form)
        *errorMessage = QStringLiteral("cannot read %1: %2").arg(path, error);
    return form;
}

} // namespace

CheckedForm::CheckedForm(QString path, QByteArray contents, std::optional<QSize> windowSize, std::optional<QString> windowTitle)
    : m_path(std::move(path))
    , m_contents(std::move(contents))
    , m_windowSize(windowSize)
    , m_windowTitle(std::move(windowTitle))
{
}

std::optional<CheckedForm> CheckedForm::read(const QString &path, QString *errorMessage)
{
    registerBuiltInForms();
    std::optional<QByteArray> contents = readForm(path, errorMessage);
    if (!contents)
        return std::nullopt;
    FormCheck check(*contents);
    // refusal() does the parsing, so it has to run before windowSize() and windowTitle() are asked
    // for what it found.
    if (const std::optional<QString> refusal = check.refusal()) {
        *errorMessage = path + QLatin1String(": ") + *refusal;
        return std::nullopt;
    }
    return CheckedForm(path, std::move(*contents), check.windowSize(), check.windowTitle());
}

QString CheckedForm::path() const
{
    return m_path;
}

QByteArray CheckedForm::contents() const
{
    return m_contents;
}

std::optional<QSize> CheckedForm::windowSize() const
{
    return m_windowSize;
}

std::optional<QString> CheckedForm::windowTitle() const
{
    return m_windowTitle;
}

} // namespace forms
