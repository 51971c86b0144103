/*
 * Makes variants of the main form by replacing text in its XML, without parsing it. Edits take a
 * form or start from projectForm() and return the result, so they can be nested. They match the
 * markup literally: a replacement that finds nothing leaves the form as it was, with no failure
 * reported.
 */
#include "tests/support/formedits.h"

#include "tests/support/workingdirectory.h"

#include <QFile>
#include <QTest>

QByteArray builtInForm(const QString &fileName)
{
    QFile form(QStringLiteral(TOLVANE_SOURCE_DIR "/ui/") + fileName);
    if (!form.open(QIODevice::ReadOnly))
        qFatal("cannot read the project's form %s", qPrintable(fileName));
    return form.readAll();
}

void builtInFormTable()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the dialog") << ":/ui/tolvane.ui";
    QTest::newRow("the about window") << ":/ui/about.ui";
}

QByteArray propertyElement(const char *name, const QByteArray &value)
{
    // The value goes in as it is, so it must be markup such as <string>Esc</string>, already
    // escaped.
    return "<property name=\"" + QByteArray(name) + "\">" + value + "</property>";
}

QByteArray withInside(QByteArray form, const QByteArray &objectName, const QByteArray &element)
{
    // The match includes the closing bracket, so name has to be the last attribute in the tag.
    const QByteArray opening = "name=\"" + objectName + "\">";
    return form.replace(opening, QByteArray(opening + element));
}

QByteArray withWindowProperty(const QByteArray &property)
{
    const QByteArray title = "<property name=\"windowTitle\">";
    return projectForm().replace(title, QByteArray(property + title));
}

QByteArray withWidget(const QByteArray &widget)
{
    const QByteArray layout = "<layout class=\"QVBoxLayout\" name=\"layout_main\">";
    return projectForm().replace(layout, QByteArray(layout + "<item>" + widget + "</item>"));
}

QByteArray withLabelText(const QByteArray &text)
{
    const QByteArray string = "<string>" + text + "</string>";
    return projectForm().replace("<string>&amp;Destination:</string>", string);
}

QByteArray withoutWindowGeometry()
{
    QByteArray form = projectForm();
    const QByteArray end = "</property>";
    // Cuts from the first geometry property through the next end tag: with start at 100 and the
    // end tag at 180, 180 + 11 - 100 = 91 bytes go.
    const auto start = form.indexOf("<property name=\"geometry\">");
    return form.remove(start, form.indexOf(end, start) + end.size() - start);
}

QByteArray withGeometryAndTitleOnWidgetsOnly()
{
    return withInside(withInside(withoutWindowGeometry().replace(propertyElement("windowTitle", "<string notr=\"true\">Tolvane</string>"), ""),
                                 "pushButton_go",
                                 propertyElement("geometry", "<rect><x>1</x><y>2</y><width>30</width><height>40</height></rect>")),
                      "groupBox_options", propertyElement("windowTitle", "<string>Options</string>"));
}
