#include "app/formloader.h"
#include "app/tolvane.h"
#include "app/translations.h"

#include "tests/endtoend/processgroup.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/fixturetree.h"
#include "tests/support/standins.h"
#include "tests/support/workingdirectory.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

// Loading the forms: from the working directory or built in, checked before they are built,
// refused with the reason on standard error.
class TestFormLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void formFromWorkingDirectory();
    void loadsNoDesignerPlugins();
    void brokenForm_data();
    void brokenForm();
    void brokenFormExitsWithStatusOne();
    void refusedFormOpensNothing_data();
    void refusedFormOpensNothing();
    void builtInFormsPass_data();
    void builtInFormsPass();
    void allowedProperty_data();
    void allowedProperty();
    void allowedBuilderProperty_data();
    void allowedBuilderProperty();
    void windowBeforeBuilding_data();
    void windowBeforeBuilding();
    void builtOntoShownWindow_data();
    void builtOntoShownWindow();
    void dialogShownBeforeItsWidgets_data();
    void dialogShownBeforeItsWidgets();

private:
    // A home of no hosts or commands, so that no test reads the user's own.
    std::unique_ptr<FixtureTree> home;
    std::unique_ptr<ScopedEnvironment> homeVariable;
};

namespace {

QByteArray builtInForm(const QString &fileName)
{
    QFile form(QStringLiteral(TOLVANE_SOURCE_DIR "/ui/") + fileName);
    if (!form.open(QIODevice::ReadOnly))
        qFatal("cannot read the project's form %s", qPrintable(fileName));
    return form.readAll();
}

QByteArray propertyElement(const char *name, const QByteArray &value)
{
    return "<property name=\"" + QByteArray(name) + "\">" + value + "</property>";
}

// The form with an element (a property, say) put first into the widget, layout or spacer of
// that name.
QByteArray withInside(QByteArray form, const QByteArray &objectName, const QByteArray &element)
{
    const QByteArray opening = "name=\"" + objectName + "\">";
    return form.replace(opening, QByteArray(opening + element));
}

QByteArray withWindowProperty(const QByteArray &property)
{
    const QByteArray title = "<property name=\"windowTitle\">";
    return projectForm().replace(title, QByteArray(property + title));
}

// The main form with widgets added at the top of the dialog.
QByteArray withWidget(const QByteArray &widget)
{
    const QByteArray layout = "<layout class=\"QVBoxLayout\" name=\"layout_main\">";
    return projectForm().replace(layout, QByteArray(layout + "<item>" + widget + "</item>"));
}

QByteArray withLabelText(const QByteArray &text, const QByteArray &form = projectForm())
{
    const QByteArray string = "<string>" + text + "</string>";
    return QByteArray(form).replace("<string>&amp;Destination:</string>", string);
}

// Files that a hostile form names: opened, a FIFO would block start-up and /dev/zero exhaust memory.
const QByteArrayList namedFiles { "fifo", "/dev/zero", "/etc/hostname" };

QByteArray forEachNamedFile(const std::function<QByteArray(const QByteArray &)> &markup)
{
    QByteArray all;
    for (const QByteArray &file : namedFiles)
        all += markup(file);
    return all;
}

// A way around a list of refusals: what the form holds, and the refusal of it.
struct Bypass
{
    const char *what;
    QByteArray form;
    QString error;
};

// Each names the files above where it can, and acts where it cannot.
QList<Bypass> bypasses()
{
    return {
        { "a text browser showing a file as its source",
          withWidget(forEachNamedFile([](const QByteArray &file) -> QByteArray {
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
                                 return "QPushButton { border-image: \\75\\72\\6c(" + file + ") }";
                             }) + "</string></property>"),
          "ui/tolvane.ui: the form may not set styleSheet on QDialog Tolvane" },
        { "a CSS escape in an HTML style attribute",
          withLabelText(forEachNamedFile([](const QByteArray &file) -> QByteArray {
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

// The main form without the geometry that gives the dialog its size.
QByteArray withoutWindowGeometry()
{
    QByteArray form = projectForm();
    const QByteArray end = "</property>";
    const auto start = form.indexOf("<property name=\"geometry\">");
    return form.remove(start, form.indexOf(end, start) + end.size() - start);
}

// A widget as its user meets it: its place, whether it shows and, for a button, whether it is
// the default.
QString described(const QWidget *widget)
{
    const QRect place = widget->geometry();
    const auto *button = qobject_cast<const QPushButton *>(widget);
    return QStringLiteral("%1 %2 %3 at %4,%5 %6x%7%8")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
             QLatin1String(widget->isVisible() ? "shown" : "hidden"))
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(QLatin1String(button && button->isDefault() ? ", the default" : ""));
}

// What a user meets in a window that is about to be painted for the first time: its size and
// its widgets, in no particular order; then the widget that has the focus once it is active.
QStringList whatItShows(QDialog &window)
{
    QStringList widgets;
    for (const QWidget *widget : window.findChildren<QWidget *>())
        widgets << described(widget);
    widgets.sort();
    QStringList lines = QStringList { QStringLiteral("size %1x%2").arg(window.width()).arg(window.height()) } + widgets;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window) || !window.focusWidget())
        return lines << QStringLiteral("no focus");
    return lines << QLatin1String("focus on ") + described(window.focusWidget());
}

// The size and title of a dialog, and whether it had widgets, whenever it is shown.
class ShowSpy : public QObject
{
public:
    struct Shown
    {
        QSize size;
        QString title;
        bool withWidgets;
    };
    QList<Shown> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<Tolvane *>(watched)) {
            const auto *dialog = static_cast<Tolvane *>(watched);
            shown.append({ dialog->size(), dialog->windowTitle(), !dialog->findChildren<QWidget *>().isEmpty() });
        }
        return false;
    }
};

// The object of that name in a loaded form, the window itself included.
QObject *objectNamed(QDialog &window, const QString &name)
{
    return window.objectName() == name ? &window : window.findChild<QObject *>(name);
}

} // namespace

void TestFormLoader::init()
{
    home = std::make_unique<FixtureTree>();
    homeVariable = std::make_unique<ScopedEnvironment>("HOME", QFile::encodeName(home->path()));
}

void TestFormLoader::cleanup()
{
    homeVariable.reset();
    home.reset();
}

void TestFormLoader::formFromWorkingDirectory()
{
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"),
                        projectForm().replace(">Tolvane</string>", ">Edited form</string>"));
    const Tolvane dialog;
    QCOMPARE(dialog.formError(), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edited form"));
}

// The forms use standard widgets only: no plugin from Qt's designer folder comes into the process.
void TestFormLoader::loadsNoDesignerPlugins()
{
    const Tolvane dialog;
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_about")), Qt::LeftButton);
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains(QByteArray("libQt" + QByteArray::number(QT_VERSION_MAJOR) + "Widgets")));
    QVERIFY2(!mapped.contains("/plugins/designer/"), "a Designer plugin is loaded");
}

void TestFormLoader::brokenForm_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("error");

    QTest::newRow("widget missing")
        << projectForm().replace("name=\"comboBox_destination\"", "name=\"comboBox_somewhere\"")
        << "ui/tolvane.ui: the form has no QComboBox named comboBox_destination";
    QTest::newRow("widget of another kind")
        << projectForm()
               .replace(propertyElement("default", "<bool>true</bool>"), "")
               .replace("class=\"QPushButton\" name=\"pushButton_go\"", "class=\"QCheckBox\" name=\"pushButton_go\"")
        << "ui/tolvane.ui: the form has no QPushButton named pushButton_go";
    QTest::newRow("not a form") << QByteArray("<html>") << "ui/tolvane.ui: ";
    QTest::newRow("truncated") << projectForm().left(600) << "ui/tolvane.ui: ";
    QTest::newRow("folder in its place") << QByteArray() << "cannot read ui/tolvane.ui: not a regular file";

    // A form is data: what it connects and what files it names could act or read without a press.
    const auto withConnection = [](const char *sender, const char *signal, const char *receiver, const char *slot) {
        const QByteArray connection = QByteArray("<connections><connection><sender>") + sender + "</sender><signal>" + signal
            + "</signal><receiver>" + receiver + "</receiver><slot>" + slot + "</slot></connection></connections>";
        return projectForm().replace("<connections/>", connection);
    };
    const auto withToolTip = [](const QByteArray &toolTip) {
        const QByteArray tip = "<string>" + toolTip + "</string>";
        return projectForm().replace("<string>Run the command in a new terminal window</string>", tip);
    };

    QTest::newRow("a signal that fires by itself clicks Run")
        << withConnection("comboBox_commands", "currentIndexChanged(int)", "pushButton_go", "click()")
        << "ui/tolvane.ui: the form connects comboBox_commands currentIndexChanged(int) to pushButton_go click()";
    QTest::newRow("typing clicks Run")
        << withConnection("comboBox_commands", "editTextChanged(QString)", "pushButton_go", "click()")
        << "ui/tolvane.ui: the form connects comboBox_commands editTextChanged(QString) to pushButton_go click()";
    QTest::newRow("a slot of the window other than closing it")
        << withConnection("pushButton_about", "clicked()", "Tolvane", "pushButtonRunCommand()")
        << "ui/tolvane.ui: the form connects pushButton_about clicked() to Tolvane pushButtonRunCommand()";
    QTest::newRow("rich-text image of a FIFO") << withToolTip("&lt;img src=\"fifo\"&gt;")
                                               << "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_go";
    QTest::newRow("rich-text image of a device") << withToolTip("&lt;b&gt;x&lt;/b&gt;&lt;IMG SRC = '/dev/zero'&gt;")
                                                 << "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_go";
    QTest::newRow("rich-text background outside the folder")
        << withToolTip("&lt;table background=/etc/shadow&gt;")
        << "ui/tolvane.ui: the form shows rich text in the toolTip of QPushButton pushButton_go";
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
    QTest::newRow("a label in rich text")
        << withInside(projectForm(), "label_destination", propertyElement("textFormat", "<enum>Qt::RichText</enum>"))
        << "ui/tolvane.ui: the form may not set textFormat on QLabel label_destination";
    QTest::newRow("a tool tip given as a URL")
        << withInside(projectForm(), "pushButton_about", propertyElement("toolTip", "<url><string>file:///etc/hostname</string></url>"))
        << "ui/tolvane.ui: the form may not set toolTip on QPushButton pushButton_about to a url";
    QTest::newRow("an element spelled in capitals, which the loader takes too")
        << withWindowProperty("<Property name=\"styleSheet\"><string>QDialog { background-image: url(fifo); }</string></Property>")
        << "ui/tolvane.ui: the form may not hold <Property> in QDialog Tolvane";
    QTest::newRow("a widget laid over a box")
        << withInside(projectForm(), "comboBox_commands", "<widget class=\"QLabel\" name=\"label_over\"/>")
        << "ui/tolvane.ui: the form may not hold <widget> in QComboBox comboBox_commands";
    QTest::newRow("a window too large to draw")
        << withWindowProperty(propertyElement("minimumSize", "<size><width>16000000</width><height>16000000</height></size>"))
        << "ui/tolvane.ui: the form may not set minimumSize on QDialog Tolvane to 16000000: numbers run from 0 to 8192";
    QTest::newRow("a size that is no number")
        << withWindowProperty(propertyElement("geometry", "<rect><x>0</x><y>0</y><width>1e9</width><height>300</height></rect>"))
        << "ui/tolvane.ui: the form may not set geometry on QDialog Tolvane to 1e9: numbers run from 0 to 8192";
    QTest::newRow("a native window") << withWidget("<widget class=\"QWidget\" name=\"widget_native\" native=\"true\"/>")
                                     << "ui/tolvane.ui: the form may not give <widget> the attribute native";
    QTest::newRow("a document type that defines entities")
        << projectForm().replace("<ui version=", "<!DOCTYPE ui [<!ENTITY file SYSTEM \"fifo\">]><ui version=")
        << "ui/tolvane.ui: the form may not hold a document type declaration";
}

void TestFormLoader::brokenForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QString, error);
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), form);
    // Named by a form, a FIFO would block start-up if it were opened.
    directory.tree.makeFifo(QStringLiteral("fifo"));

    CapturedOutput errors(stderr);
    const Tolvane dialog;
    QVERIFY2(dialog.formError().startsWith(error), qPrintable(dialog.formError()));
    QCOMPARE(errors.text(), "tolvane: " + dialog.formError().toUtf8() + '\n');
    QVERIFY(!dialog.isVisible());
}

void TestFormLoader::brokenFormExitsWithStatusOne()
{
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), projectForm().replace("name=\"checkBox_sudo\"", "name=\"checkBox_root\""));
    QProcess program;
    program.setWorkingDirectory(directory.tree.path());
    program.start(QStringLiteral(TOLVANE_EXECUTABLE), QStringList());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QList<QByteArray> lines = program.readAllStandardError().split('\n');
    QVERIFY(lines.contains("tolvane: ui/tolvane.ui: the form has no QCheckBox named checkBox_sudo"));
}

void TestFormLoader::refusedFormOpensNothing_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("rich-text images in a tool tip")
        << projectForm().replace("<string>Run the command in a new terminal window</string>",
                                 "<string>&lt;img src=\"fifo\"&gt;&lt;img src=\"/dev/zero\"&gt;&lt;img src=\"/etc/hostname\"&gt;</string>");
    for (const Bypass &bypass : bypasses())
        QTest::newRow(bypass.what) << bypass.form;
}

// Traced, the program refuses a form that names a FIFO, /dev/zero and another file without
// opening any of them or starting anything, and exits with status 1.
void TestFormLoader::refusedFormOpensNothing()
{
    QFETCH(QByteArray, form);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    const WorkingDirectory directory;
    directory.tree.makeFifo(QStringLiteral("fifo"));
    directory.placeForm(QStringLiteral("tolvane.ui"), form);
    // LeakSanitizer cannot work under ptrace.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    // In a group of its own: should the program hang on a file, it is stopped with strace.
    ProcessGroup traced(strace,
                        { "-f", "-qq", "-e", "trace=execve,open,openat,openat2", "-o", directory.tree.path("trace"), TOLVANE_EXECUTABLE },
                        environment, directory.tree.path("output"));
    QVERIFY(traced.started());
    QVERIFY(traced.process().waitForFinished(60000));
    QCOMPARE(traced.process().exitCode(), 1);
    QFile trace(directory.tree.path(QStringLiteral("trace")));
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QByteArray opened = trace.readAll();
    QVERIFY(opened.contains("ui/tolvane.ui"));
    for (const QByteArray &file : namedFiles)
        QVERIFY2(!opened.contains(QByteArray(file + '"')), file.constData());
    for (const QByteArray &line : opened.split('\n')) {
        if (line.contains("execve("))
            QVERIFY2(line.contains("execve(\"" TOLVANE_EXECUTABLE "\""), line.constData());
    }
}

void TestFormLoader::builtInFormsPass_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the dialog") << ":/ui/tolvane.ui";
    QTest::newRow("the about window") << ":/ui/about.ui";
}

// The program's own forms pass the check that every form passes, and their labels show plain text.
void TestFormLoader::builtInFormsPass()
{
    QFETCH(QString, path);
    QDialog window;
    QString error;
    QVERIFY2(loadForm(&window, path, &error), qPrintable(error));
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel *label : labels)
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestFormLoader::allowedProperty_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");

    // A property that the form does not set yet, on the object of that name.
    const auto add = [](const char *file, const char *object, const char *property, const QByteArray &value) {
        QTest::addRow("%s on %s", property, object)
            << file << withInside(builtInForm(file), object, propertyElement(property, value)) << object << QByteArray(property);
    };
    // A property that the form sets, with another value.
    const auto change = [](const char *file, const char *object, const char *property, const QByteArray &from, const QByteArray &to) {
        const QByteArray name = "<property name=\"" + QByteArray(property) + "\">";
        QTest::addRow("%s on %s", property, object)
            << file << builtInForm(file).replace(QByteArray(name + from), QByteArray(name + to)) << object << QByteArray(property);
    };
    const auto onDialog = [&add](const char *object, const char *property, const QByteArray &value) {
        add("tolvane.ui", object, property, value);
    };
    const auto onAbout = [&add](const char *object, const char *property, const QByteArray &value) {
        add("about.ui", object, property, value);
    };
    // Every widget.
    onAbout("label_version", "geometry", "<rect><x>0</x><y>0</y><width>90</width><height>30</height></rect>");
    onDialog("pushButton_about", "sizePolicy",
             "<sizepolicy hsizetype=\"Expanding\" vsizetype=\"Fixed\"><horstretch>1</horstretch><verstretch>0</verstretch></sizepolicy>");
    onDialog("pushButton_go", "minimumSize", "<size><width>120</width><height>0</height></size>");
    onDialog("pushButton_go", "maximumSize", "<size><width>300</width><height>60</height></size>");
    // As large as Designer writes it.
    onDialog("Tolvane", "maximumSize", "<size><width>16777215</width><height>600</height></size>");
    onAbout("label_version", "font", "<font><pointsize>7</pointsize><bold>true</bold><italic>true</italic><weight>75</weight></font>");
    onDialog("groupBox_options", "windowTitle", "<string>Options</string>");
    onDialog("pushButton_about", "toolTip", "<string>Who made this</string>");
    onDialog("checkBox_sudo", "whatsThis", "<string>Runs the command as root</string>");
    onDialog("checkBox_sudo", "accessibleName", "<string>sudo</string>");
    onDialog("checkBox_sudo", "accessibleDescription", "<string>Runs the command as root</string>");
    onDialog("checkBox_sudo", "enabled", "<bool>false</bool>");
    onDialog("pushButton_about", "focusPolicy", "<enum>Qt::NoFocus</enum>");
    // The window.
    onAbout("About", "modal", "<bool>true</bool>");
    onDialog("Tolvane", "sizeGripEnabled", "<bool>true</bool>");
    // Frames: the label and the status area.
    onAbout("label_version", "frameShape", "<enum>QFrame::Box</enum>");
    onDialog("plainTextEdit_status", "frameShadow", "<enum>QFrame::Raised</enum>");
    onDialog("plainTextEdit_status", "lineWidth", "<number>3</number>");
    onDialog("plainTextEdit_status", "midLineWidth", "<number>2</number>");
    // Their own.
    change("tolvane.ui", "groupBox_options", "title", "<string>Options</string>", "<string>Choices</string>");
    onDialog("groupBox_options", "flat", "<bool>true</bool>");
    onDialog("groupBox_options", "alignment", "<set>Qt::AlignRight</set>");
    change("tolvane.ui", "label_destination", "text", "<string>&amp;Destination:</string>", "<string>&amp;Where:</string>");
    onDialog("label_destination", "alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>");
    onDialog("label_destination", "wordWrap", "<bool>true</bool>");
    onDialog("label_destination", "margin", "<number>4</number>");
    onDialog("label_destination", "indent", "<number>6</number>");
    change("tolvane.ui", "comboBox_destination", "editable", "<bool>true</bool>", "<bool>false</bool>");
    change("tolvane.ui", "comboBox_destination", "insertPolicy", "<enum>QComboBox::NoInsert</enum>", "<enum>QComboBox::InsertAtTop</enum>");
    change("tolvane.ui", "comboBox_destination", "sizeAdjustPolicy", "<enum>QComboBox::AdjustToMinimumContentsLengthWithIcon</enum>",
           "<enum>QComboBox::AdjustToContents</enum>");
    change("tolvane.ui", "comboBox_destination", "minimumContentsLength", "<number>32</number>", "<number>12</number>");
    onDialog("comboBox_destination", "maxVisibleItems", "<number>20</number>");
    onDialog("comboBox_destination", "frame", "<bool>false</bool>");
    change("tolvane.ui", "checkBox_sudo", "text", "<string>Run with &amp;sudo</string>", "<string>As &amp;root</string>");
    onDialog("checkBox_sudo", "checked", "<bool>true</bool>");
    change("tolvane.ui", "pushButton_go", "text", "<string>&amp;Run</string>", "<string>&amp;Go</string>");
    onDialog("pushButton_go", "autoDefault", "<bool>false</bool>");
    change("tolvane.ui", "pushButton_go", "default", "<bool>true</bool>", "<bool>false</bool>");
    onDialog("pushButton_go", "flat", "<bool>true</bool>");
    change("tolvane.ui", "plainTextEdit_status", "readOnly", "<bool>true</bool>", "<bool>false</bool>");
    change("tolvane.ui", "plainTextEdit_status", "tabChangesFocus", "<bool>true</bool>", "<bool>false</bool>");
    onDialog("plainTextEdit_status", "lineWrapMode", "<enum>QPlainTextEdit::NoWrap</enum>");
    onDialog("plainTextEdit_status", "placeholderText", "<string>Nothing yet</string>");
    change("about.ui", "buttonBox", "standardButtons", "<set>QDialogButtonBox::Close</set>", "<set>QDialogButtonBox::Ok</set>");
    change("about.ui", "buttonBox", "centerButtons", "<bool>true</bool>", "<bool>false</bool>");
    onAbout("buttonBox", "orientation", "<enum>Qt::Vertical</enum>");
    // Layouts.
    onDialog("layout_main", "spacing", "<number>12</number>");
    onDialog("layout_main", "sizeConstraint", "<enum>QLayout::SetFixedSize</enum>");
    onDialog("layout_choice", "horizontalSpacing", "<number>14</number>");
    onDialog("layout_choice", "verticalSpacing", "<number>3</number>");
    change("tolvane.ui", "layout_choice", "fieldGrowthPolicy", "<enum>QFormLayout::AllNonFixedFieldsGrow</enum>",
           "<enum>QFormLayout::FieldsStayAtSizeHint</enum>");
    onDialog("layout_choice", "rowWrapPolicy", "<enum>QFormLayout::WrapAllRows</enum>");
    onDialog("layout_choice", "labelAlignment", "<set>Qt::AlignRight</set>");
    onDialog("layout_choice", "formAlignment", "<set>Qt::AlignHCenter|Qt::AlignTop</set>");
}

// Each property that a form may set on the built-in forms is accepted and takes effect.
void TestFormLoader::allowedProperty()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, form);
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    const WorkingDirectory directory;
    directory.placeForm(file, form);
    QDialog original;
    QDialog edited;
    QString error;
    QVERIFY2(loadForm(&original, QLatin1String(":/ui/") + file, &error), qPrintable(error));
    QVERIFY2(loadForm(&edited, formPath(file), &error), qPrintable(error));
    QVERIFY(objectNamed(original, object));
    QVERIFY(objectNamed(edited, object));
    const QVariant value = objectNamed(edited, object)->property(property.constData());
    QVERIFY(value.isValid());
    QVERIFY(value != objectNamed(original, object)->property(property.constData()));
}

void TestFormLoader::allowedBuilderProperty_data()
{
    QTest::addColumn<QByteArray>("form");

    const auto onDialog = [](const char *object, const char *property, const QByteArray &value) {
        QTest::addRow("%s on %s", property, object) << withInside(builtInForm("tolvane.ui"), object, propertyElement(property, value));
    };
    onDialog("label_command", "buddy", "<cstring>comboBox_destination</cstring>");
    for (const char *margin : { "leftMargin", "topMargin", "rightMargin", "bottomMargin" })
        onDialog("layout_main", margin, "<number>2</number>");
    onDialog("layout_options", "horizontalSpacing", "<number>14</number>");
    onDialog("layout_options", "verticalSpacing", "<number>3</number>");
    onDialog("spacer_buttons", "sizeType", "<enum>QSizePolicy::Fixed</enum>");
    onDialog("spacer_buttons", "orientation", "<enum>Qt::Vertical</enum>");
    onDialog("spacer_buttons", "sizeHint", "<size><width>20</width><height>10</height></size>");
}

// The properties that the form builder applies itself, and the spacers' (which are not objects),
// are accepted.
void TestFormLoader::allowedBuilderProperty()
{
    QFETCH(QByteArray, form);
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), form);
    QDialog edited;
    QString error;
    QVERIFY2(loadForm(&edited, formPath(QStringLiteral("tolvane.ui")), &error), qPrintable(error));
}

void TestFormLoader::windowBeforeBuilding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("language"); // empty for the source texts
    QTest::addColumn<QSize>("size"); // invalid where the form gives none
    QTest::addColumn<QString>("title"); // null where the form gives none

    const QByteArray aboutForm = builtInForm("about.ui");
    const QByteArray aboutTitle = "<string>About Tolvane</string>";
    QTest::newRow("the dialog") << "tolvane.ui" << projectForm() << QString() << QSize(480, 500) << "Tolvane";
    QTest::newRow("the about window") << "about.ui" << aboutForm << QString() << QSize(360, 180) << "About Tolvane";
    QTest::newRow("the about window in German") << "about.ui" << aboutForm << "de" << QSize(360, 180) << "Über Tolvane";
    QTest::newRow("a title marked as not translated")
        << "about.ui" << QByteArray(aboutForm).replace(aboutTitle, "<string notr=\"yes\">About Tolvane</string>") << "de"
        << QSize(360, 180) << "About Tolvane";
    QTest::newRow("a geometry and a title on a widget only")
        << "tolvane.ui"
        << withInside(withInside(withoutWindowGeometry().replace(propertyElement("windowTitle", "<string notr=\"true\">Tolvane</string>"), ""),
                                 "pushButton_go",
                                 propertyElement("geometry", "<rect><x>1</x><y>2</y><width>30</width><height>40</height></rect>")),
                      "groupBox_options", propertyElement("windowTitle", "<string>Options</string>"))
        << QString() << QSize() << QString();
}

// The size and title that a form gives its window are known from the checked form, before it is
// built: the title as building the form gives it, translated.
void TestFormLoader::windowBeforeBuilding()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, form);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    const WorkingDirectory directory;
    directory.placeForm(file, form);
    std::optional<Translations> translations;
    if (!language.isEmpty())
        translations.emplace(QLocale(language));
    QString error;
    const std::optional<Form> read = Form::read(formPath(file), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->windowSize().value_or(QSize()), size);
    QCOMPARE(read->windowTitle().value_or(QString()), title);
    QCOMPARE(read->windowTitle().has_value(), !title.isNull());
    QDialog built;
    QVERIFY2(read->build(&built, &error), qPrintable(error));
    QCOMPARE(built.windowTitle(), title);
}

void TestFormLoader::builtOntoShownWindow_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("the dialog") << projectForm();
    QTest::newRow("the about window") << builtInForm("about.ui");
    QTest::newRow("no default button: the first auto-default one becomes it")
        << projectForm().replace(propertyElement("default", "<bool>true</bool>"), "");
    QTest::newRow("another push button first in the tab chain: the default one takes the focus")
        << withWidget("<widget class=\"QPushButton\" name=\"pushButton_first\"/>");
    QTest::newRow("a size grip") << withWindowProperty(propertyElement("sizeGripEnabled", "<bool>true</bool>"));
}

// A window put on screen at its form's size before the form is built meets its user as one
// shown once built: the same widgets shown, in the same places, the same default button and
// the same focus.
void TestFormLoader::builtOntoShownWindow()
{
    QFETCH(QByteArray, form);
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("form.ui"), form);
    QString error;
    const std::optional<Form> read = Form::read(formPath(QStringLiteral("form.ui")), &error);
    QVERIFY2(read && read->windowSize(), qPrintable(error));

    QDialog builtFirst;
    QVERIFY2(read->build(&builtFirst, &error), qPrintable(error));
    builtFirst.show();
    const QStringList expected = whatItShows(builtFirst);
    builtFirst.hide();

    QDialog shownFirst;
    shownFirst.resize(*read->windowSize());
    shownFirst.show();
    QVERIFY2(read->build(&shownFirst, &error), qPrintable(error));
    QCOMPARE(whatItShows(shownFirst), expected);
}

void TestFormLoader::dialogShownBeforeItsWidgets_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<bool>("shownWithWidgets");
    QTest::newRow("a form that gives the dialog its size") << projectForm() << false;
    QTest::newRow("a form that gives none") << withoutWindowGeometry() << true;
}

// The window manager frames the dialog while its widgets are built, where the form says how
// large it is; it is shown once, with its title, and nothing else changes.
void TestFormLoader::dialogShownBeforeItsWidgets()
{
    QFETCH(QByteArray, form);
    QFETCH(bool, shownWithWidgets);
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), form);
    ShowSpy spy;
    qApp->installEventFilter(&spy);
    const Tolvane dialog;
    qApp->removeEventFilter(&spy);
    QVERIFY2(dialog.formError().isEmpty(), qPrintable(dialog.formError()));
    QCOMPARE(spy.shown.size(), 1);
    QCOMPARE(spy.shown.first().withWidgets, shownWithWidgets);
    QCOMPARE(spy.shown.first().title, QStringLiteral("Tolvane"));
    QVERIFY(dialog.isVisible());
    if (!shownWithWidgets) {
        QCOMPARE(spy.shown.first().size, QSize(480, 500));
        QCOMPARE(dialog.size(), QSize(480, 500).expandedTo(dialog.minimumSize()));
    }
}

QTEST_MAIN(TestFormLoader)
#include "tst_formloader.moc"
