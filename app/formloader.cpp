#include "app/formloader.h"

#include "catalog/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUiLoader>
#include <QWidget>
#include <QXmlStreamReader>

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

// Whether a file named in a form is one of the program's own resources.
bool isOwnResource(QStringView path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"));
}

// The first file that a text names where Qt would load it on showing the text: a rich-text
// image or background, a style sheet's url() or @import, a linked style sheet.
std::optional<QString> fileNamedInText(const QString &text)
{
    static const QRegularExpression reference(QStringLiteral(R"((?:url\s*\(|\bsrc\s*=|\bbackground\s*=|@import|<\s*link\b)\s*["']?)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nameEnd(QStringLiteral(R"([\s"'()<>;])"));
    QRegularExpressionMatchIterator matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QString named = text.mid(matches.next().capturedEnd());
        if (!isOwnResource(named))
            return named.left(named.indexOf(nameEnd)).left(80);
    }
    return std::nullopt;
}

// Forms are data: a form may connect signals only to its own window's accept(), reject(),
// close() or hide() (as Designer wires a button box), and may name no file but the program's
// own resources, so that loading and showing it neither acts nor reads anything else. Returns
// what the form does that it may not.
std::optional<QString> forbiddenContent(const QByteArray &form)
{
    const QStringList closingSlots { "accept()", "reject()", "close()", "hide()" };
    const QStringList pathElements { "pixmap", "iconset", "normaloff", "normalon", "disabledoff", "disabledon",
                                     "activeoff", "activeon", "selectedoff", "selectedon", "url" };
    QXmlStreamReader xml(form);
    QString topLevelName;
    QHash<QString, QString> connection;
    QStringList elements; // the open ones, outermost first
    QStringList texts; // the text of each open element
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            elements.append(xml.name().toString());
            texts.append(QString());
            if (elements.last() == QLatin1String("widget") && topLevelName.isEmpty())
                topLevelName = xml.attributes().value(QLatin1String("name")).toString();
            break;
        case QXmlStreamReader::Characters:
            if (!texts.isEmpty())
                texts.last() += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString element = elements.takeLast();
            const QString text = texts.takeLast().trimmed();
            if (elements.contains(QLatin1String("connection"))) {
                connection.insert(element, text);
            } else if (element == QLatin1String("connection")) {
                if (connection.value("receiver") != topLevelName || !closingSlots.contains(connection.value("slot")))
                    return QStringLiteral("the form connects %1 %2 to %3 %4; a form may connect only to its window's "
                                          "accept(), reject(), close() or hide()")
                        .arg(connection.value("sender"), connection.value("signal"), connection.value("receiver"),
                             connection.value("slot"));
                connection.clear();
            } else if ((pathElements.contains(element) || elements.contains(QLatin1String("url"))) && !text.isEmpty()
                       && !isOwnResource(text)) {
                return QStringLiteral("the form names the file %1").arg(text.left(80));
            } else if (const std::optional<QString> file = fileNamedInText(text)) {
                return QStringLiteral("the form names the file %1 in a text").arg(*file);
            }
            break;
        }
        default:
            break;
        }
    }
    return std::nullopt;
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
    if (const std::optional<QString> forbidden = forbiddenContent(*form)) {
        *errorMessage = path + QLatin1String(": ") + *forbidden;
        return false;
    }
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
