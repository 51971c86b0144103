#include "app/formloader.h"

#include "base/regularfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QUiLoader>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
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
        form = base::readRegularFile(QFile::encodeName(path), &error);
    }
    if (!form)
        *errorMessage = QStringLiteral("cannot read %1: %2").arg(path, error);
    return form;
}

// The properties that a form may set on a kind of widget, layout or spacer, each with the one
// kind of value that it takes: the element that holds the value in the form.
using Properties = QHash<QString, QString>;

// What a form may hold of a class, and whether it may lay out widgets of its own in it.
struct ClassRule
{
    Properties properties;
    bool holdsWidgets = false;
};

const Properties &widgetProperties()
{
    static const Properties properties {
        { "geometry", "rect" },     { "sizePolicy", "sizepolicy" }, { "minimumSize", "size" },
        { "maximumSize", "size" },  { "font", "font" },             { "windowTitle", "string" },
        { "toolTip", "string" },    { "whatsThis", "string" },      { "accessibleName", "string" },
        { "enabled", "bool" },      { "focusPolicy", "enum" },      { "accessibleDescription", "string" },
    };
    return properties;
}

const Properties &frameProperties()
{
    static const Properties properties { { "frameShape", "enum" }, { "frameShadow", "enum" }, { "lineWidth", "number" },
                                         { "midLineWidth", "number" } };
    return properties;
}

ClassRule widgetRule(std::initializer_list<std::reference_wrapper<const Properties>> inherited, Properties own, bool holdsWidgets = false)
{
    for (const Properties &properties : inherited)
        own.insert(properties);
    return { own, holdsWidgets };
}

// The form's window: the dialog or the about window.
const ClassRule &windowRule()
{
    static const ClassRule rule = widgetRule({ widgetProperties() }, { { "modal", "bool" }, { "sizeGripEnabled", "bool" } }, true);
    return rule;
}

// The widgets that the dialog and the about window use, and plain containers. A widget that can
// show a document, a URL, an image or a link is not among them.
const QHash<QString, ClassRule> &widgetRules()
{
    static const QHash<QString, ClassRule> rules {
        { "QWidget", widgetRule({ widgetProperties() }, {}, true) },
        { "QFrame", widgetRule({ widgetProperties(), frameProperties() }, {}, true) },
        { "QGroupBox", widgetRule({ widgetProperties() }, { { "title", "string" }, { "flat", "bool" }, { "alignment", "set" } }, true) },
        { "QLabel",
          widgetRule({ widgetProperties(), frameProperties() },
                     { { "text", "string" }, { "alignment", "set" }, { "wordWrap", "bool" }, { "margin", "number" },
                       { "indent", "number" }, { "buddy", "cstring" } }) },
        { "QComboBox",
          widgetRule({ widgetProperties() },
                     { { "editable", "bool" }, { "insertPolicy", "enum" }, { "sizeAdjustPolicy", "enum" },
                       { "minimumContentsLength", "number" }, { "maxVisibleItems", "number" }, { "frame", "bool" } }) },
        { "QCheckBox", widgetRule({ widgetProperties() }, { { "text", "string" }, { "checked", "bool" } }) },
        { "QPushButton",
          widgetRule({ widgetProperties() }, { { "text", "string" }, { "autoDefault", "bool" }, { "default", "bool" }, { "flat", "bool" } }) },
        { "QPlainTextEdit",
          widgetRule({ widgetProperties(), frameProperties() },
                     { { "readOnly", "bool" }, { "tabChangesFocus", "bool" }, { "lineWrapMode", "enum" }, { "placeholderText", "string" } }) },
        { "QDialogButtonBox",
          widgetRule({ widgetProperties() }, { { "standardButtons", "set" }, { "centerButtons", "bool" }, { "orientation", "enum" } }) },
    };
    return rules;
}

const QHash<QString, Properties> &layoutRules()
{
    static const Properties box { { "spacing", "number" },     { "leftMargin", "number" },   { "topMargin", "number" },
                                  { "rightMargin", "number" }, { "bottomMargin", "number" }, { "sizeConstraint", "enum" } };
    static const Properties grid = [] {
        Properties properties = box;
        properties.insert({ { "horizontalSpacing", "number" }, { "verticalSpacing", "number" } });
        return properties;
    }();
    static const Properties form = [] {
        Properties properties = grid;
        properties.insert({ { "fieldGrowthPolicy", "enum" }, { "rowWrapPolicy", "enum" }, { "labelAlignment", "set" },
                            { "formAlignment", "set" } });
        return properties;
    }();
    static const QHash<QString, Properties> rules { { "QVBoxLayout", box },
                                                    { "QHBoxLayout", box },
                                                    { "QGridLayout", grid },
                                                    { "QFormLayout", form } };
    return rules;
}

const Properties &spacerProperties()
{
    static const Properties properties { { "orientation", "enum" }, { "sizeType", "enum" }, { "sizeHint", "size" } };
    return properties;
}

// The parts of each kind of value, each part a plain text, and the attributes the value may have.
struct ValueRule
{
    QStringList parts;
    QStringList attributes;
};

const QHash<QString, ValueRule> &valueRules()
{
    static const QHash<QString, ValueRule> rules {
        { "bool", {} },
        { "number", {} },
        { "enum", {} },
        { "set", {} },
        { "cstring", {} },
        { "string", { {}, { "notr", "comment", "extracomment" } } },
        { "rect", { { "x", "y", "width", "height" }, {} } },
        { "size", { { "width", "height" }, {} } },
        { "sizepolicy", { { "horstretch", "verstretch" }, { "hsizetype", "vsizetype" } } },
        { "font", { { "pointsize", "weight", "bold", "italic" }, {} } },
    };
    return rules;
}

// A plain text that a form holds, and the element that holds it.
using Text = std::pair<QString, QString>;

bool isNumber(const QString &element)
{
    static const QStringList numbers { "number", "x", "y", "width", "height", "horstretch", "verstretch", "pointsize", "weight" };
    return numbers.contains(element);
}

// Read as the form builder reads it, a number of 0 to largest.
bool isWithin(const QString &number, int largest)
{
    bool parsed = false;
    const int value = number.toInt(&parsed);
    return parsed && value >= 0 && value <= largest;
}

// What a form gives its window that the window may take before the form is built.
struct WindowProperties
{
    std::optional<QSize> size;
    std::optional<QString> title; // as the form holds it
    bool titleTranslated = true;
    QString titleComment;
};

// Checks a form, as parsed, against what a form may hold: the widgets, layouts and spacers above
// with their listed properties, texts that Qt shows as plain text, its tab order, and connections
// only to its window's closing slots (as Designer wires a button box). Any other element,
// attribute, class, property or kind of value is refused, so that loading and showing the form
// neither reads a file nor acts: what is not listed is refused whatever its spelling.
class FormCheck
{
public:
    explicit FormCheck(const QByteArray &form)
        : m_xml(form)
    {
    }

    // What the form holds that it may not, or why it is no form.
    std::optional<QString> refusal()
    {
        if (nextChild()) {
            if (m_xml.name() == QLatin1String("ui"))
                readUi();
            else
                refuse(QStringLiteral("the file is not a Designer form"));
        }
        if (!m_xml.hasError())
            return std::nullopt;
        if (m_xml.error() == QXmlStreamReader::CustomError)
            return m_xml.errorString();
        return QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
    }

    // The size of the geometry that the form gives its window, once refusal() has found nothing.
    std::optional<QSize> windowSize() const
    {
        return m_window.size;
    }

    // The title that the form gives its window, once refusal() has found nothing: as the form
    // builder gives it, translated in the context of the form's class, with the text's comment
    // telling the same words in two senses apart, unless the text is marked as not translated.
    std::optional<QString> windowTitle() const
    {
        if (!m_window.title || !m_window.titleTranslated)
            return m_window.title;
        return QCoreApplication::translate(m_formClass.toUtf8().constData(), m_window.title->toUtf8().constData(),
                                           m_window.titleComment.toUtf8().constData());
    }

private:
    void readUi()
    {
        allowAttributes({ "version", "language" });
        while (nextChild()) {
            const QStringView element = m_xml.name();
            if (element == QLatin1String("widget") && !m_windowName)
                readWindow();
            else if (element == QLatin1String("layoutdefault"))
                readEmpty({ "spacing", "margin" });
            else if (element == QLatin1String("resources"))
                readEmpty({});
            else if (element == QLatin1String("tabstops"))
                readTexts({ "tabstop" });
            else if (element == QLatin1String("connections"))
                readConnections();
            else if (element == QLatin1String("class"))
                m_formClass = readText();
            else if (element == QLatin1String("author") || element == QLatin1String("comment"))
                readText();
            else
                refuseElement(QStringLiteral("<ui>"));
        }
    }

    void readWindow()
    {
        const QString className = attribute("class");
        m_windowName = attribute("name");
        if (className != QLatin1String("QDialog"))
            return refuseClass(className);
        readWidgetContents(className, windowRule(), &m_window);
    }

    void readWidget()
    {
        const QString className = attribute("class");
        const auto rule = widgetRules().constFind(className);
        if (rule == widgetRules().cend())
            return refuseClass(className);
        readWidgetContents(className, *rule);
    }

    // Reads a widget's properties and what it holds; its size and title go to window where one is
    // given.
    void readWidgetContents(const QString &className, const ClassRule &rule, WindowProperties *window = nullptr)
    {
        allowAttributes({ "class", "name" });
        const QString owner = className + QLatin1Char(' ') + attribute("name");
        while (nextChild()) {
            const QStringView element = m_xml.name();
            if (element == QLatin1String("property"))
                readProperty(owner, rule.properties, window);
            else if (element == QLatin1String("widget") && rule.holdsWidgets)
                readWidget();
            else if (element == QLatin1String("layout") && rule.holdsWidgets)
                readLayout();
            else if (element == QLatin1String("zorder"))
                readText();
            else
                refuseElement(owner);
        }
    }

    void readLayout()
    {
        allowAttributes({ "class", "name", "stretch", "rowstretch", "columnstretch", "rowminimumheight", "columnminimumwidth" });
        const QString className = attribute("class");
        const auto rule = layoutRules().constFind(className);
        if (rule == layoutRules().cend())
            return refuseClass(className);
        const QString owner = className + QLatin1Char(' ') + attribute("name");
        while (nextChild()) {
            if (m_xml.name() == QLatin1String("property"))
                readProperty(owner, *rule);
            else if (m_xml.name() == QLatin1String("item"))
                readLayoutItem(owner);
            else
                refuseElement(owner);
        }
    }

    void readLayoutItem(const QString &layout)
    {
        allowAttributes({ "row", "column", "rowspan", "colspan", "alignment" });
        while (nextChild()) {
            const QStringView element = m_xml.name();
            if (element == QLatin1String("widget"))
                readWidget();
            else if (element == QLatin1String("layout"))
                readLayout();
            else if (element == QLatin1String("spacer"))
                readSpacer();
            else
                refuseElement(QLatin1String("an item of ") + layout);
        }
    }

    void readSpacer()
    {
        allowAttributes({ "name" });
        const QString owner = QLatin1String("spacer ") + attribute("name");
        while (nextChild()) {
            if (m_xml.name() == QLatin1String("property"))
                readProperty(owner, spacerProperties());
            else
                refuseElement(owner);
        }
    }

    // Reads a property; where it is a geometry or a title, it goes to window where one is given.
    void readProperty(const QString &owner, const Properties &allowed, WindowProperties *window = nullptr)
    {
        allowAttributes({ "name", "stdset" });
        const QString name = attribute("name");
        const auto valueKind = allowed.constFind(name);
        if (valueKind == allowed.cend())
            return refuse(QStringLiteral("the form may not set %1 on %2").arg(name, owner));
        while (nextChild()) {
            if (m_xml.name() != *valueKind)
                return refuse(QStringLiteral("the form may not set %1 on %2 to a %3").arg(name, owner, m_xml.name()));
            const ValueRule rule = valueRules().value(*valueKind);
            // How a title is translated is told by its text's attributes, which reading it passes.
            const bool isWindowTitle = window && name == QLatin1String("windowTitle");
            const QString notTranslated = isWindowTitle ? attribute("notr") : QString();
            const QString comment = isWindowTitle ? attribute("comment") : QString();
            const QList<Text> texts = rule.parts.isEmpty() ? QList<Text> { { *valueKind, readText(rule.attributes) } }
                                                           : readTexts(rule.parts, rule.attributes);
            // Only a maximum size may be as large as Qt's own default: a larger window than the
            // backing store can allocate crashes the program.
            const int largest = name == QLatin1String("maximumSize") ? QWIDGETSIZE_MAX : 8192;
            for (const auto &[element, text] : texts) {
                // Qt shows such a text as rich text where it can (a tool tip, a label), and rich
                // text loads the images and style sheets it names.
                if (element == QLatin1String("string") && Qt::mightBeRichText(text))
                    return refuse(QStringLiteral("the form shows rich text in the %1 of %2").arg(name, owner));
                if (isNumber(element) && !isWithin(text, largest))
                    return refuse(QStringLiteral("the form may not set %1 on %2 to %3: numbers run from 0 to %4")
                                      .arg(name, owner, text.left(20))
                                      .arg(largest));
            }
            if (window && name == QLatin1String("geometry"))
                window->size = sizeOf(texts);
            if (isWindowTitle) {
                window->title = texts.first().second;
                window->titleTranslated = notTranslated != QLatin1String("true") && notTranslated != QLatin1String("yes");
                window->titleComment = comment;
            }
        }
    }

    // The width and height among a rect's texts, which the check has found to be numbers.
    static QSize sizeOf(const QList<Text> &texts)
    {
        QSize size;
        for (const auto &[element, text] : texts) {
            if (element == QLatin1String("width"))
                size.setWidth(text.toInt());
            else if (element == QLatin1String("height"))
                size.setHeight(text.toInt());
        }
        return size;
    }

    void readConnections()
    {
        allowAttributes({});
        while (nextChild()) {
            if (m_xml.name() == QLatin1String("connection"))
                readConnection();
            else
                refuseElement(QStringLiteral("<connections>"));
        }
    }

    void readConnection()
    {
        static const QStringList closingSlots { "accept()", "reject()", "close()", "hide()" };
        allowAttributes({});
        QHash<QString, QString> connection;
        while (nextChild()) {
            const QString element = m_xml.name().toString();
            if (element == QLatin1String("hints"))
                readHints();
            else if (QStringList { "sender", "signal", "receiver", "slot" }.contains(element))
                connection.insert(element, readText().trimmed());
            else
                refuseElement(QStringLiteral("<connection>"));
        }
        const bool closesTheWindow = m_windowName && connection.value("receiver") == *m_windowName
            && closingSlots.contains(connection.value("slot"));
        if (!m_xml.hasError() && !closesTheWindow)
            refuse(QStringLiteral("the form connects %1 %2 to %3 %4; a form may connect only to its window's "
                                  "accept(), reject(), close() or hide()")
                       .arg(connection.value("sender"), connection.value("signal"), connection.value("receiver"),
                            connection.value("slot")));
    }

    // Where Designer draws a connection's ends.
    void readHints()
    {
        allowAttributes({});
        while (nextChild()) {
            if (m_xml.name() != QLatin1String("hint"))
                return refuseElement(QStringLiteral("<hints>"));
            readTexts({ "x", "y" }, { "type" });
        }
    }

    // Reads an element whose children, of the given names, each hold a plain text.
    QList<Text> readTexts(const QStringList &names, const QStringList &attributes = {})
    {
        allowAttributes(attributes);
        const QString element = elementName();
        QList<Text> texts;
        while (nextChild()) {
            if (!names.contains(m_xml.name())) {
                refuseElement(element);
                break;
            }
            const QString name = m_xml.name().toString();
            texts.append({ name, readText() });
        }
        return texts;
    }

    void readEmpty(const QStringList &attributes)
    {
        allowAttributes(attributes);
        const QString element = elementName();
        if (nextChild())
            refuseElement(element);
    }

    QString readText(const QStringList &attributes = {})
    {
        allowAttributes(attributes);
        return m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }

    // Moves to the next child element of the current element; false at its end, or on an error.
    // A document type declaration could define entities, which a form never needs.
    bool nextChild()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::DTD:
                refuse(QStringLiteral("the form may not hold a document type declaration"));
                return false;
            default:
                break;
            }
        }
        return false;
    }

    QString elementName() const
    {
        return QLatin1Char('<') + m_xml.name().toString() + QLatin1Char('>');
    }

    QString attribute(const char *name) const
    {
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }

    void allowAttributes(const QStringList &allowed)
    {
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            if (!allowed.contains(attribute.name()))
                return refuse(QStringLiteral("the form may not give <%1> the attribute %2").arg(m_xml.name(), attribute.qualifiedName()));
        }
    }

    void refuseElement(const QString &where)
    {
        refuse(QStringLiteral("the form may not hold %1 in %2").arg(elementName(), where));
    }

    void refuseClass(const QString &className)
    {
        refuse(QStringLiteral("the form may not hold a %1").arg(className));
    }

    // Ends the reading: every read after it stops.
    void refuse(const QString &why)
    {
        if (!m_xml.hasError())
            m_xml.raiseError(why);
    }

    QXmlStreamReader m_xml;
    QString m_formClass;
    std::optional<QString> m_windowName;
    WindowProperties m_window;
};

// Texts are data: a label shows its text as it is, whatever the text or its translation holds.
void showTextsPlain(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

// As QDialog chooses its buttons when it is shown: with a default button, the focus goes to it
// rather than to another push button that comes first in the tab chain; without one, the first
// auto-default button in the chain becomes the default.
void chooseDialogButtons(QDialog *dialog)
{
    QWidget *const start = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    const auto named = std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton *button) { return button->isDefault(); });
    if (named != buttons.cend()) {
        if (start->focusPolicy() != Qt::NoFocus)
            return;
        QWidget *first = start->nextInFocusChain();
        while (first != start && first->focusPolicy() == Qt::NoFocus)
            first = first->nextInFocusChain();
        if (first != *named && qobject_cast<QPushButton *>(first))
            (*named)->setFocus();
        return;
    }
    for (QWidget *widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain()) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (button && button->autoDefault() && button->focusPolicy() != Qt::NoFocus) {
            button->setDefault(true);
            return;
        }
    }
}

// A window shown before its form was built: its widgets, built hidden, are shown as showing the
// window would have shown them (all that no one hid), now rather than once the event loop runs;
// showing them lays them out, so that the window's first paint holds the whole form.
void settleShownWindow(QWidget *window)
{
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            widget->show();
    }
    if (auto *dialog = qobject_cast<QDialog *>(window))
        chooseDialogButtons(dialog);
}

} // namespace

QString formPath(const QString &fileName)
{
    const QString path = QStringLiteral("ui/") + fileName;
    const QFileInfo onDisk(path);
    return onDisk.exists() || onDisk.isSymLink() ? path : QLatin1Char(':') + path;
}

Form::Form(QString path, QByteArray contents, std::optional<QSize> windowSize, std::optional<QString> windowTitle)
    : m_path(std::move(path))
    , m_contents(std::move(contents))
    , m_windowSize(windowSize)
    , m_windowTitle(std::move(windowTitle))
{
}

std::optional<Form> Form::read(const QString &path, QString *errorMessage)
{
    registerBuiltInForms();
    std::optional<QByteArray> contents = readForm(path, errorMessage);
    if (!contents)
        return std::nullopt;
    FormCheck check(*contents);
    if (const std::optional<QString> refusal = check.refusal()) {
        *errorMessage = path + QLatin1String(": ") + *refusal;
        return std::nullopt;
    }
    return Form(path, std::move(*contents), check.windowSize(), check.windowTitle());
}

std::optional<QSize> Form::windowSize() const
{
    return m_windowSize;
}

std::optional<QString> Form::windowTitle() const
{
    return m_windowTitle;
}

bool Form::build(QWidget *target, QString *errorMessage) const
{
    QBuffer buffer;
    buffer.setData(m_contents);
    buffer.open(QIODevice::ReadOnly);
    const auto loader = [target] {
        const WithoutLibraryPaths noPlugins;
        return std::make_unique<OntoWidgetLoader>(target);
    }();
    const SilencedMessages silenced;
    if (loader->load(&buffer) != target) {
        *errorMessage = QStringLiteral("%1: %2").arg(m_path, loader->errorString());
        return false;
    }
    showTextsPlain(target);
    if (target->isVisible())
        settleShownWindow(target);
    return true;
}

bool loadForm(QWidget *target, const QString &path, QString *errorMessage)
{
    const std::optional<Form> form = Form::read(path, errorMessage);
    return form && form->build(target, errorMessage);
}
