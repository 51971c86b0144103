/*
 * Supplies forms that the form check has to refuse, each with the error expected. Most are the
 * main form with a small edit made by the helpers of formedits.h or by a replacement here, so that
 * the rest of the form stays valid. bypasses() keeps the cases with less obvious spellings or
 * effects as a list of its own, and refusedFormTable() adds them to its rows. The replacements
 * rely on exact pieces of the main form, such as its empty connections and resources elements.
 */
#include "tests/support/refusedforms.h"

#include "tests/support/formedits.h"
#include "tests/support/workingdirectory.h"

#include <QTest>

#include <functional>

QByteArrayList namedFiles()
{
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so a form that made the program read these would show as a hang or as growing memory. The
    // last is an ordinary file.
    return { "fifo", "/dev/zero", "/etc/hostname" };
}

namespace {

// Calls markup once for each file and joins the results, so one form tries all the files together.
QByteArray forEachNamedFile(const std::function<QByteArray(const QByteArray &)> &markup)
{
    QByteArray all;
    for (const QByteArray &file : namedFiles())
        all += markup(file);
    return all;
}

} // namespace

// Each entry gives what, form and error, in that order. HTML inside a <string> is escaped, as in
// &lt;img, because the XML reader turns it back into the tag that the widget would receive.
QList<Bypass> bypasses()
{
    // The label's images have a non-breaking space between src and the equals sign, which a search
    // allowing just ASCII blanks there would not match. The Esc and Down entries name no file: as
    // shortcuts of pushButton_go, those keys would press it without a click.
    return {
        { "a text browser showing a file as its source",
          withWidget(forEachNamedFile([](const QByteArray &file) -> QByteArray {
              // A text browser loads its source as soon as the property is set, with no click
              // needed.
              return "<widget class=\"QTextBrowser\" name=\"textBrowser_file\"><property name=\"source\"><string>" + file
                  + "</string></property></widget>";
          })),
          "ui/tolvane.ui: the form may not hold a QTextBrowser" },
        { "images in a label, a non-breaking space before =",
          withLabelText(forEachNamedFile([](const QByteArray &file) -> QByteArray { return "&lt;img src\u00a0=\"" + file + "\"&gt;"; })),
          "ui/tolvane.ui: the form shows rich text in the text of QLabel label_destination" },
        { "images in a tool tip",
          withInside(projectForm(), "pushButton_about",
                         "<property name=\"toolTip\"><string>"
                             + forEachNamedFile([](const QByteArray &file) -> QByteArray { return "&lt;img src=\"" + file + "\"&gt;"; })
                             + "</string></property>"),
          "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_about" },
        { "a style sheet url() in CSS escapes",
          withWindowProperty("<property name=\"styleSheet\"><string>" + forEachNamedFile([](const QByteArray &file) -> QByteArray {
                                 // CSS reads the escapes 75, 72 and 6c as the letters u, r and l,
                                 // so the text never contains a literal url. The backslashes are
                                 // doubled for C++.
                                 return "QPushButton { border-image: \\75\\72\\6c(" + file + ") }";
                             }) + "</string></property>"),
          "ui/tolvane.ui: the form may not set styleSheet on QDialog Tolvane" },
        { "a CSS escape in an HTML style attribute",
          withLabelText(forEachNamedFile([](const QByteArray &file) -> QByteArray {
              // Here the escape covers the first letter alone: r is no hexadecimal digit, so the
              // escape ends after 75 and CSS reads url.
              return "&lt;p style=\"background-image: \\75rl(" + file + ")\"&gt;x&lt;/p&gt;";
          })),
          "ui/tolvane.ui: the form shows rich text in the text of QLabel label_destination" },
        { "Escape presses Run",
          withInside(projectForm(), "pushButton_go", propertyElement("shortcut", "<string>Esc</string>")),
          "ui/tolvane.ui: the form may not set shortcut on QPushButton pushButton_go" },
        { "Down presses Run",
          withInside(projectForm(), "pushButton_go", propertyElement("shortcut", "<string>Down</string>")),
          "ui/tolvane.ui: the form may not set shortcut on QPushButton pushButton_go" },
        { "a label that opens its links in a browser",
          withInside(withLabelText(forEachNamedFile([](const QByteArray &file) -> QByteArray {
                             return "&lt;a href=\"file://" + file + "\"&gt;link&lt;/a&gt;";
                         })),
                         "label_destination", propertyElement("openExternalLinks", "<bool>true</bool>")),
          "ui/tolvane.ui: the form may not set openExternalLinks on QLabel label_destination" },
    };
}

void refusedFormTable()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("error");

    // QTestData stores a bare literal as a QString, so the form is wrapped in a QByteArray to
    // match the type of its column.
    QTest::newRow("not a form") << QByteArray("<html>") << "ui/tolvane.ui: ";
    // Keeping the first 600 bytes loses the closing tags, so the XML ends too early.
    QTest::newRow("truncated") << projectForm().left(600) << "ui/tolvane.ui: ";
    // The form is empty because this case is about the path: whoever uses the table has to put a
    // folder at ui/tolvane.ui for this row.
    QTest::newRow("folder in its place") << QByteArray() << "cannot read ui/tolvane.ui: not a regular file";

    // A form is data: what it connects and what files it names could act or read without a press.
    const auto withConnection = [](const char *sender, const char *signal, const char *receiver, const char *slot) {
        // The texts go into the XML unescaped, so names and signatures must not contain markup
        // characters.
        const QByteArray connection = QByteArray("<connections><connection><sender>") + sender + "</sender><signal>" + signal
            + "</signal><receiver>" + receiver + "</receiver><slot>" + slot + "</slot></connection></connections>";
        // Works while the main form has no connections of its own, written as one empty element.
        return projectForm().replace("<connections/>", connection);
    };
    const auto withToolTip = [](const QByteArray &toolTip) {
        // Takes the place of the tooltip text of pushButton_go, so toolTip must already be escaped
        // for XML.
        const QByteArray tip = "<string>" + toolTip + "</string>";
        return projectForm().replace("<string>Run the command in a new terminal window</string>", tip);
    };

    // A combo box emits currentIndexChanged also when the program changes its entry, so filling
    // the list could start a command.
    QTest::newRow("a signal that fires by itself clicks Run")
        << withConnection("comboBox_commands", "currentIndexChanged(int)", "pushButton_go", "click()")
        << "ui/tolvane.ui: the form connects comboBox_commands currentIndexChanged(int) to pushButton_go click()";
    // editTextChanged comes with each change of the text, so the first letter typed would already
    // click the button.
    QTest::newRow("typing clicks Run")
        << withConnection("comboBox_commands", "editTextChanged(QString)", "pushButton_go", "click()")
        << "ui/tolvane.ui: the form connects comboBox_commands editTextChanged(QString) to pushButton_go click()";
    // This one does start from a press, but of another button, and its receiver is the window
    // itself.
    QTest::newRow("a slot of the window other than closing it")
        << withConnection("pushButton_about", "clicked()", "Tolvane", "pushButtonRunCommand()")
        << "ui/tolvane.ui: the form connects pushButton_about clicked() to Tolvane pushButtonRunCommand()";
    QTest::newRow("rich-text image of a FIFO") << withToolTip("&lt;img src=\"fifo\"&gt;")
                                               << "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_go";
    // Capitals, blanks around the equals sign, single quotes and a harmless tag in front are all
    // valid HTML that a search for one fixed spelling would miss.
    QTest::newRow("rich-text image of a device") << withToolTip("&lt;b&gt;x&lt;/b&gt;&lt;IMG SRC = '/dev/zero'&gt;")
                                                 << "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_go";
    // The file is named by an unquoted attribute of a table, so looking for image tags alone would
    // not find it.
    QTest::newRow("rich-text background outside the folder")
        << withToolTip("&lt;table background=/etc/shadow&gt;")
        << "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_go";
    // The plain spelling of the case that bypasses() writes in CSS escapes; both expect the same
    // error, which names the property and not its value.
    QTest::newRow("style sheet url()")
        << withWindowProperty(propertyElement("styleSheet", "<string>QDialog { background-image: url(/etc/shadow); }</string>"))
        << "ui/tolvane.ui: the form may not set styleSheet on QDialog Tolvane";
    QTest::newRow("window icon from a path")
        << withWindowProperty(propertyElement("windowIcon", "<iconset><normaloff>/etc/shadow</normaloff></iconset>"))
        << "ui/tolvane.ui: the form may not set windowIcon on QDialog Tolvane";

    for (const Bypass &bypass : bypasses())
        QTest::newRow(bypass.what) << bypass.form << bypass.error;

    // Nothing but what is listed: a class, an element, an attribute or a kind of value.
    QTest::newRow("a class outside the list") << withWidget("<widget class=\"QLineEdit\" name=\"lineEdit_extra\"/>")
                                              << "ui/tolvane.ui: the form may not hold a QLineEdit";
    // The custom widget section takes the place of the empty resources element, while the next row
    // keeps that element and fills it.
    QTest::newRow("a custom widget from a plugin")
        << projectForm().replace("<resources/>", "<customwidgets><customwidget><class>Extra</class><extends>QWidget</extends>"
                                                 "<header>extra.h</header></customwidget></customwidgets>")
        << "ui/tolvane.ui: the form may not hold <customwidgets> in <ui>";
    QTest::newRow("a resource file") << projectForm().replace("<resources/>", "<resources><include location=\"fifo\"/></resources>")
                                     << "ui/tolvane.ui: the form may not hold <include> in <resources>";
    QTest::newRow("an icon on Run")
        << withInside(projectForm(), "pushButton_go", propertyElement("icon", "<iconset><normaloff>fifo</normaloff></iconset>"))
        << "ui/tolvane.ui: the form may not set icon on QPushButton pushButton_go";
    QTest::newRow("a pixmap in a label")
        << withInside(projectForm(), "label_destination", propertyElement("pixmap", "<pixmap>fifo</pixmap>"))
        << "ui/tolvane.ui: the form may not set pixmap on QLabel label_destination";
    // Changes no text: this property would make the label treat whatever it shows as HTML.
    QTest::newRow("a label in rich text")
        << withInside(projectForm(), "label_destination", propertyElement("textFormat", "<enum>Qt::RichText</enum>"))
        << "ui/tolvane.ui: the form may not set textFormat on QLabel label_destination";
    // The error ends in "to a url" because the kind of value is at fault here; other rows set a
    // toolTip as a string and are refused for its rich text.
    QTest::newRow("a tool tip given as a URL")
        << withInside(projectForm(), "pushButton_about", propertyElement("toolTip", "<url><string>file:///etc/hostname</string></url>"))
        << "ui/tolvane.ui: the form may not set toolTip on QPushButton pushButton_about to a url";
    // The error expected names the element as spelled, not the styleSheet inside it.
    QTest::newRow("an element spelled in capitals, which the loader takes too")
        << withWindowProperty("<Property name=\"styleSheet\"><string>QDialog { background-image: url(fifo); }</string></Property>")
        << "ui/tolvane.ui: the form may not hold <Property> in QDialog Tolvane";
    QTest::newRow("a widget laid over a box")
        << withInside(projectForm(), "comboBox_commands", "<widget class=\"QLabel\" name=\"label_over\"/>")
        << "ui/tolvane.ui: the form may not hold <widget> in QComboBox comboBox_commands";
    // Here the property is accepted but its number is not: 16000000 lies above the limit of 8192.
    QTest::newRow("a window too large to draw")
        << withWindowProperty(propertyElement("minimumSize", "<size><width>16000000</width><height>16000000</height></size>"))
        << "ui/tolvane.ui: the form may not set minimumSize on QDialog Tolvane to 16000000: numbers run from 0 to 8192";
    // x, y and the height of 300 are within 0 to 8192, so the width is the one value to refuse;
    // 1e9 is quoted in the error as written.
    QTest::newRow("a size that is no number")
        << withWindowProperty(propertyElement("geometry", "<rect><x>0</x><y>0</y><width>1e9</width><height>300</height></rect>"))
        << "ui/tolvane.ui: the form may not set geometry on QDialog Tolvane to 1e9: numbers run from 0 to 8192";
    QTest::newRow("a native window") << withWidget("<widget class=\"QWidget\" name=\"widget_native\" native=\"true\"/>")
                                     << "ui/tolvane.ui: the form may not give <widget> the attribute native";
    // The declaration goes just before the root element, where XML requires it. The entity is
    // never used in the form, so declaring it has to be enough for the refusal.
    QTest::newRow("a document type that defines entities")
        << projectForm().replace("<ui version=", "<!DOCTYPE ui [<!ENTITY file SYSTEM \"fifo\">]><ui version=")
        << "ui/tolvane.ui: the form may not hold a document type declaration";
}
