#include "formloader.h"

#include "catalog/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QWidget>

#include <memory>
#include <utility>

// The built-in forms live in a static library: registering them by hand keeps the linker from
// dropping them. Registering again is harmless.
static void registerBuiltInForms()
{
    Q_INIT_RESOURCE(forms);
}

namespace {

// Hides the library paths while a QUiLoader is constructed: its constructor loads every Designer
// plugin that it finds there (whole web engines among them), and the forms use standard widgets
// only. Nothing from outside the program is loaded into it this way, and start-up is faster.
class WithoutLibraryPaths
{
public:
    WithoutLibraryPaths()
        : m_paths(QCoreApplication::libraryPaths())
    {
        QCoreApplication::setLibraryPaths({});
    }
    ~WithoutLibraryPaths() { QCoreApplication::setLibraryPaths(m_paths); }
    WithoutLibraryPaths(const WithoutLibraryPaths &) = delete;
    WithoutLibraryPaths &operator=(const WithoutLibraryPaths &) = delete;

private:
    QStringList m_paths;
};

// A loader that builds the form's top-level widget as the widget given to it, not as a new one.
class OntoWidgetLoader : public QUiLoader
{
public:
    explicit OntoWidgetLoader(QWidget *target)
        : m_target(target)
    {
    }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        if (parent || !m_target)
            return QUiLoader::createWidget(className, parent, name);
        QWidget *root = std::exchange(m_target, nullptr);
        root->setObjectName(name);
        return root;
    }

private:
    QWidget *m_target;
};

// Keeps the loader's own warnings off standard error while it runs: a form that fails is
// reported once, by the caller, with the loader's error string.
class SilencedMessages
{
public:
    SilencedMessages()
        : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {}))
    {
    }
    ~SilencedMessages() { qInstallMessageHandler(m_previous); }
    SilencedMessages(const SilencedMessages &) = delete;
    SilencedMessages &operator=(const SilencedMessages &) = delete;

private:
    QtMessageHandler m_previous;
};

std::optional<QByteArray> readForm(const QString &path, QString *errorMessage)
{
    QString error;
    std::optional<QByteArray> form;
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (resource.open(QIODevice::ReadOnly))
            form = resource.readAll();
        else
            error = resource.errorString();
    } else {
        form = catalog::readRegularFile(QFile::encodeName(path), &error);
    }
    if (!form)
        *errorMessage = QStringLiteral("cannot read %1: %2").arg(path, error);
    return form;
}

} // namespace

QString formPath(const QString &fileName)
{
    const QString path = QStringLiteral("ui/") + fileName;
    const QFileInfo onDisk(path);
    return onDisk.exists() || onDisk.isSymLink() ? path : QLatin1Char(':') + path;
}

bool loadForm(QWidget *target, const QString &path, QString *errorMessage)
{
    registerBuiltInForms();
    std::optional<QByteArray> form = readForm(path, errorMessage);
    if (!form)
        return false;
    QBuffer buffer(&*form);
    buffer.open(QIODevice::ReadOnly);
    const auto loader = [target] {
        const WithoutLibraryPaths noPlugins;
        return std::make_unique<OntoWidgetLoader>(target);
    }();
    const SilencedMessages silenced;
    if (loader->load(&buffer) != target) {
        *errorMessage = QStringLiteral("%1: %2").arg(path, loader->errorString());
        return false;
    }
    return true;
}
