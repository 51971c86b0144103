/*
 * Walks the form's XML once, as a recursive descent over one shared stream reader: a read method
 * starts on its element's start tag and, if nothing is refused, leaves the reader on the matching
 * end tag. A refusal is raised as an error in that reader, which makes nextChild() return false at
 * every level, so the loops unwind without passing results back. refusal() starts the walk;
 * windowSize() and windowTitle() give what the walk stored, and so come after it.
 */
#include "forms/formcheck.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextDocument>
#include <QXmlStreamAttribute>

namespace forms {

namespace {

// Read as the form builder reads it, a number of 0 to largest.
bool isWithin(const QString &number, int largest)
{
    // An empty text, or a number too large for an int, fails to parse and so counts as outside the
    // range.
    bool parsed = false;
    const int value = number.toInt(&parsed);
    return parsed && value >= 0 && value <= largest;
}

} // namespace

FormCheck::FormCheck(const QByteArray &form)
    : m_xml(form)
{
}

std::optional<QString> FormCheck::refusal()
{
    // The first child found from the start of the document is its root element. An empty file has
    // none, and the reader's own error then gives the reason.
    if (nextChild()) {
        if (m_xml.name() == QLatin1String("ui"))
            readUi();
        else
            refuse(QStringLiteral("the file is not a Designer form"));
    }
    if (!m_xml.hasError())
        return std::nullopt;
    // Custom errors come from refuse() and are full sentences already; the parser's own errors,
    // such as a mismatched tag, gain the line number.
    if (m_xml.error() == QXmlStreamReader::CustomError)
        return m_xml.errorString();
    return QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
}

std::optional<QSize> FormCheck::windowSize() const
{
    return m_window.size;
}

std::optional<QString> FormCheck::windowTitle() const
{
    // A missing title and one marked as not translated both go back as they are.
    if (!m_window.title || !m_window.titleTranslated)
        return m_window.title;
    // Translated here and not while reading, because the context is the form's class, whose
    // element may come after the window's.
    return QCoreApplication::translate(m_formClass.toUtf8().constData(), m_window.title->toUtf8().constData(),
                                       m_window.titleComment.toUtf8().constData());
}

void FormCheck::readUi()
{
    allowAttributes({ "version", "language" });
    while (nextChild()) {
        const QStringView element = m_xml.name();
        // Only the first top-level widget is the window: once it has set m_windowName, a second
        // one falls through to the refusal below.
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

void FormCheck::readWindow()
{
    const QString className = attribute("class");
    m_windowName = attribute("name");
    if (className != QLatin1String("QDialog"))
        return refuseClass(className);
    // Only this call passes m_window, so the geometry of a nested widget is checked but never
    // taken for the window's size.
    readWidgetContents(className, windowRule(), &m_window);
}

void FormCheck::readWidget()
{
    const QString className = attribute("class");
    const auto rule = widgetRules().constFind(className);
    if (rule == widgetRules().cend())
        return refuseClass(className);
    readWidgetContents(className, *rule);
}

void FormCheck::readWidgetContents(const QString &className, const ClassRule &rule, WindowProperties *window)
{
    allowAttributes({ "class", "name" });
    // Built before the loop, since the first nextChild() moves the reader off this start tag and
    // its attributes. A label named title gives "QLabel title" for the messages.
    const QString owner = className + QLatin1Char(' ') + attribute("name");
    while (nextChild()) {
        const QStringView element = m_xml.name();
        // A widget or layout inside a class whose rule holds no widgets matches neither branch and
        // is refused like an unknown element.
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

void FormCheck::readLayout()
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

void FormCheck::readLayoutItem(const QString &layout)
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

void FormCheck::readSpacer()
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

void FormCheck::readProperty(const QString &owner, const Properties &allowed, WindowProperties *window)
{
    allowAttributes({ "name", "stdset" });
    const QString name = attribute("name");
    // The entry found names the one kind of value element that this property may hold.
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
        // A kind without parts holds its text directly and becomes one pair under its own name,
        // such as "string"; a kind with parts gives one pair for each child. The loop below can
        // then check both alike.
        const QList<Text> texts = rule.parts.isEmpty() ? QList<Text> { { *valueKind, readText(rule.attributes) } }
                                                       : readTexts(rule.parts, rule.attributes);
        // Only a maximum size may be as large as Qt's own default: a larger window than the
        // backing store can allocate crashes the program.
        const int largest = name == QLatin1String("maximumSize") ? largestWidgetSize : 8192;
        for (const auto &[element, text] : texts) {
            // Qt shows such a text as rich text where it can (a tool tip, a label), and rich
            // text loads the images and style sheets it names.
            if (element == QLatin1String("string") && Qt::mightBeRichText(text))
                return refuse(QStringLiteral("the form shows rich text in the %1 of %2").arg(name, owner));
            // A number of 8192 passes and 8193 is refused, except in a maximumSize. The refused
            // text is cut to 20 characters to keep the message short.
            if (isNumber(element) && !isWithin(text, largest))
                return refuse(QStringLiteral("the form may not set %1 on %2 to %3: numbers run from 0 to %4")
                                  .arg(name, owner, text.left(20))
                                  .arg(largest));
        }
        if (window && name == QLatin1String("geometry"))
            window->size = sizeOf(texts);
        if (isWindowTitle) {
            // first() relies on the title's kind having no parts: its list then has exactly one
            // entry, even if reading the text failed.
            window->title = texts.first().second;
            window->titleTranslated = notTranslated != QLatin1String("true") && notTranslated != QLatin1String("yes");
            window->titleComment = comment;
        }
    }
}

QSize FormCheck::sizeOf(const QList<Text> &texts)
{
    // A default QSize is -1 by -1, so a part that is absent stays -1. A rect of 0, 0, 640, 480
    // gives 640 by 480, its x and y being passed over.
    QSize size;
    for (const auto &[element, text] : texts) {
        if (element == QLatin1String("width"))
            size.setWidth(text.toInt());
        else if (element == QLatin1String("height"))
            size.setHeight(text.toInt());
    }
    return size;
}

void FormCheck::readConnections()
{
    allowAttributes({});
    while (nextChild()) {
        if (m_xml.name() == QLatin1String("connection"))
            readConnection();
        else
            refuseElement(QStringLiteral("<connections>"));
    }
}

void FormCheck::readConnection()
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
    // The window's name must be known by now, so connections placed before the window's widget are
    // refused. With a window named Dialog, the receiver Dialog and slot "accept()" pass, while
    // "deleteLater()" does not; the sender and signal are free.
    const bool closesTheWindow = m_windowName && connection.value("receiver") == *m_windowName
        && closingSlots.contains(connection.value("slot"));
    // After an error the four texts may be incomplete, so the connection is not judged on them.
    if (!m_xml.hasError() && !closesTheWindow)
        refuse(QStringLiteral("the form connects %1 %2 to %3 %4; a form may connect only to its window's "
                              "accept(), reject(), close() or hide()")
                   .arg(connection.value("sender"), connection.value("signal"), connection.value("receiver"),
                        connection.value("slot")));
}

void FormCheck::readHints()
{
    allowAttributes({});
    while (nextChild()) {
        if (m_xml.name() != QLatin1String("hint"))
            return refuseElement(QStringLiteral("<hints>"));
        readTexts({ "x", "y" }, { "type" });
    }
}

QList<FormCheck::Text> FormCheck::readTexts(const QStringList &names, const QStringList &attributes)
{
    allowAttributes(attributes);
    // Taken before the loop, because nextChild() moves the reader on to the children's names.
    const QString element = elementName();
    QList<Text> texts;
    while (nextChild()) {
        if (!names.contains(m_xml.name())) {
            refuseElement(element);
            break;
        }
        // A copy, because name() is a view into the reader that reading the text would invalidate.
        const QString name = m_xml.name().toString();
        texts.append({ name, readText() });
    }
    return texts;
}

void FormCheck::readEmpty(const QStringList &attributes)
{
    allowAttributes(attributes);
    const QString element = elementName();
    // One step is enough: false means that the end tag came before any child element.
    if (nextChild())
        refuseElement(element);
}

QString FormCheck::readText(const QStringList &attributes)
{
    allowAttributes(attributes);
    // A child element inside the text raises an error. If an attribute was refused just above, the
    // reader is no longer on a start tag, so this returns an empty text and the first reason
    // stands.
    return m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

// Each child must be read through to its own end tag before the next call; otherwise that end tag
// would be taken for the parent's, and the loop would stop too early.
bool FormCheck::nextChild()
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
        // Text and comments between elements are skipped. A parse error also lands here, and
        // atEnd() then ends the loop.
        default:
            break;
        }
    }
    return false;
}

QString FormCheck::elementName() const
{
    return QLatin1Char('<') + m_xml.name().toString() + QLatin1Char('>');
}

QString FormCheck::attribute(const char *name) const
{
    // An absent attribute gives an empty string, the same as one that is present but empty.
    return m_xml.attributes().value(QLatin1String(name)).toString();
}

void FormCheck::allowAttributes(const QStringList &allowed)
{
    // Has to run while the reader is still on the start tag, before any child or text is read.
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        if (!allowed.contains(attribute.name()))
            return refuse(QStringLiteral("the form may not give <%1> the attribute %2").arg(m_xml.name(), attribute.qualifiedName()));
    }
}

void FormCheck::refuseElement(const QString &where)
{
    refuse(QStringLiteral("the form may not hold %1 in %2").arg(elementName(), where));
}

void FormCheck::refuseClass(const QString &className)
{
    refuse(QStringLiteral("the form may not hold a %1").arg(className));
}

void FormCheck::refuse(const QString &why)
{
    // The first reason is kept, since callers may go on after a refusal and refuse again: a layout
    // with both an unlisted attribute and an unlisted class is reported for the attribute only.
    if (!m_xml.hasError())
        m_xml.raiseError(why);
}

} // namespace forms
