#include "app/tolvane.h"

#include "tests/support/capturedoutput.h"
#include "tests/support/fixturetree.h"
#include "tests/support/standins.h"
#include "tests/support/workingdirectory.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <memory>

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
    void refusedFormOpensNothing();

private:
    // A home of no hosts or commands, so that no test reads the user's own.
    std::unique_ptr<FixtureTree> home;
    std::unique_ptr<ScopedEnvironment> homeVariable;
};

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
        << projectForm().replace("class=\"QPushButton\" name=\"pushButton_go\"", "class=\"QCheckBox\" name=\"pushButton_go\"")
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
                                               << "ui/tolvane.ui: the form names the file fifo in a text";
    QTest::newRow("rich-text image of a device") << withToolTip("&lt;b&gt;x&lt;/b&gt;&lt;IMG SRC = '/dev/zero'&gt;")
                                                 << "ui/tolvane.ui: the form names the file /dev/zero in a text";
    QTest::newRow("rich-text background outside the folder")
        << withToolTip("&lt;table background=/etc/shadow&gt;") << "ui/tolvane.ui: the form names the file /etc/shadow in a text";
    QTest::newRow("style sheet url()")
        << projectForm().replace("<property name=\"windowTitle\">",
                                 "<property name=\"styleSheet\"><string>QDialog { background-image: url(/etc/shadow); }</string></property>"
                                 "<property name=\"windowTitle\">")
        << "ui/tolvane.ui: the form names the file /etc/shadow in a text";
    QTest::newRow("window icon from a path")
        << projectForm().replace("<property name=\"windowTitle\">",
                                 "<property name=\"windowIcon\"><iconset><normaloff>/etc/shadow</normaloff></iconset></property>"
                                 "<property name=\"windowTitle\">")
        << "ui/tolvane.ui: the form names the file /etc/shadow";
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

// Traced, the program refuses a form that names a FIFO, /dev/zero and another file without
// opening any of them, and exits with status 1.
void TestFormLoader::refusedFormOpensNothing()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    const WorkingDirectory directory;
    directory.tree.makeFifo(QStringLiteral("fifo"));
    directory.placeForm(QStringLiteral("tolvane.ui"),
                        projectForm().replace("<string>Run the command in a new terminal window</string>",
                                              "<string>&lt;img src=\"fifo\"&gt;&lt;img src=\"/dev/zero\"&gt;"
                                              "&lt;img src=\"/etc/hostname\"&gt;</string>"));
    QProcess traced;
    traced.setWorkingDirectory(directory.tree.path());
    // LeakSanitizer cannot work under ptrace.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    traced.setProcessEnvironment(environment);
    traced.start(strace, { "-f", "-qq", "-e", "trace=open,openat,openat2", "-o", directory.tree.path("trace"), TOLVANE_EXECUTABLE });
    QVERIFY(traced.waitForFinished(60000));
    QCOMPARE(traced.exitCode(), 1);
    QFile trace(directory.tree.path(QStringLiteral("trace")));
    QVERIFY(trace.open(QIODevice::ReadOnly));
    const QByteArray opened = trace.readAll();
    QVERIFY(opened.contains("ui/tolvane.ui"));
    for (const char *file : { "\"fifo\"", "/dev/zero", "/etc/hostname" })
        QVERIFY2(!opened.contains(file), file);
}

QTEST_MAIN(TestFormLoader)
#include "tst_formloader.moc"
