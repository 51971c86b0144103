#pragma once

#include "forms/formrules.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

namespace forms {

// Checks a form, as parsed, against what a form may hold: the widgets, layouts and spacers of
// the form rules with their listed properties, texts that Qt shows as plain text, its tab order,
// and connections only to its window's closing slots (as Designer wires a button box). Any other
// element, attribute, class, property or kind of value is refused, so that loading and showing
// the form neither reads a file nor acts: what is not listed is refused whatever its spelling.
class FormCheck
{
public:
    explicit FormCheck(const QByteArray &form);

    // What the form holds that it may not, or why it is no form.
    std::optional<QString> refusal();

    // The size of the geometry that the form gives its window, once refusal() has found nothing.
    std::optional<QSize> windowSize() const;

    // The title that the form gives its window, once refusal() has found nothing: as the form
    // builder gives it, translated in the context of the form's class, with the text's comment
    // telling the same words in two senses apart, unless the text is marked as not translated.
    std::optional<QString> windowTitle() const;

private:
    // What a form gives its window that the window may take before the form is built.
    struct WindowProperties
    {
        std::optional<QSize> size;
        std::optional<QString> title; // as the form holds it
        bool titleTranslated = true;
        QString titleComment;
    };

    // A plain text that a form holds, and the element that holds it.
    using Text = std::pair<QString, QString>;

    void readUi();
    void readWindow();
    void readWidget();
    // Reads a widget's properties and what it holds; its size and title go to window where one is
    // given.
    void readWidgetContents(const QString &className, const ClassRule &rule, WindowProperties *window = nullptr);
    void readLayout();
    void readLayoutItem(const QString &layout);
    void readSpacer();
    // Reads a property; where it is a geometry or a title, it goes to window where one is given.
    void readProperty(const QString &owner, const Properties &allowed, WindowProperties *window = nullptr);
    // The width and height among a rect's texts, which the check has found to be numbers.
    static QSize sizeOf(const QList<Text> &texts);
    void readConnections();
    void readConnection();
    // Where Designer draws a connection's ends.
    void readHints();
    // Reads an element whose children, of the given names, each hold a plain text.
    QList<Text> readTexts(const QStringList &names, const QStringList &attributes = {});
    void readEmpty(const QStringList &attributes);
    QString readText(const QStringList &attributes = {});
    // Moves to the next child element of the current element; false at its end, or on an error.
    // A document type declaration could define entities, which a form never needs.
    bool nextChild();
    QString elementName() const;
    QString attribute(const char *name) const;
    void allowAttributes(const QStringList &allowed);
    void refuseElement(const QString &where);
    void refuseClass(const QString &className);
    // Ends the reading: every read after it stops.
    void refuse(const QString &why);

    QXmlStreamReader m_xml;
    QString m_formClass;
    std::optional<QString> m_windowName;
    WindowProperties m_window;
};

} // namespace forms
