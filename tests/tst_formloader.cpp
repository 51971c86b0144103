#include "app/tolvane.h"
#include "app/translations.h"
#include "forms/checkedform.h"
#include "forms/formbuilder.h"
#include "forms/formpath.h"

#include "tests/endtoend/processgroup.h"
#include "tests/support/allowedproperties.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/fixturetree.h"
#include "tests/support/formedits.h"
#include "tests/support/refusedforms.h"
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

#include <memory>
#include <optional>

// Loading the forms: from the working directory or built in, checked before they are built,
// refused with the reason on standard error.
class TestFormLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and for each data row, so
    // every row starts with a home of its own.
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
    // Declared after home, so that it is also destroyed first if cleanup has not reset it: its
    // value is the path of that tree.
    std::unique_ptr<ScopedEnvironment> homeVariable;
};

namespace {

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
    // findChild looks at descendants only, so the window's own name is compared first. Rows for
    // the objects Tolvane and About depend on that. The result is null when no object has the
    // name.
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
    // Goes before the tree, as its value is that tree's path.
    homeVariable.reset();
    home.reset();
}

void TestFormLoader::formFromWorkingDirectory()
{
    const WorkingDirectory directory;
    // The changed title shows which form was loaded: had the built-in one been taken, the window
    // would still be called Tolvane.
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
    // Pressed before the maps are read, so that a plugin which comes in with the press is seen
    // too.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_about")), Qt::LeftButton);
    // On Linux this lists the files mapped into the running process, shared libraries and plugins
    // among them.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Shows that the list was read and names libraries, without which the next check would pass on
    // an empty text. With Qt 6 it looks for libQt6Widgets.
    QVERIFY(mapped.contains(QByteArray("libQt" + QByteArray::number(QT_VERSION_MAJOR) + "Widgets")));
    QVERIFY2(!mapped.contains("/plugins/designer/"), "a Designer plugin is loaded");
}

void TestFormLoader::brokenForm_data()
{
    refusedFormTable();
    // Forms that pass the check but lack what the dialog needs.
    QTest::newRow("widget missing")
        << projectForm().replace("name=\"comboBox_destination\"", "name=\"comboBox_somewhere\"")
        << "ui/tolvane.ui: the form has no QComboBox named comboBox_destination";
    QTest::newRow("widget of another kind")
        << projectForm()
               .replace(propertyElement("default", "<bool>true</bool>"), "")
               .replace("class=\"QPushButton\" name=\"pushButton_go\"", "class=\"QCheckBox\" name=\"pushButton_go\"")
        << "ui/tolvane.ui: the form has no QPushButton named pushButton_go";
}

void TestFormLoader::brokenForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QString, error);
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), form);
    // Named by a form, a FIFO would block start-up if it were opened.
    directory.tree.makeFifo(QStringLiteral("fifo"));

    // Set up before the dialog, because the constructor loads the form and writes the refusal.
    CapturedOutput errors(stderr);
    const Tolvane dialog;
    QVERIFY2(dialog.formError().startsWith(error), qPrintable(dialog.formError()));
    // Compares the whole output, so one line and nothing else: a warning from Qt about the same
    // form would fail the test too.
    QCOMPARE(errors.text(), "tolvane: " + dialog.formError().toUtf8() + '\n');
    QVERIFY(!dialog.isVisible());
}

void TestFormLoader::brokenFormExitsWithStatusOne()
{
    const WorkingDirectory directory;
    // The box is still there under another name, so the form is sound XML with allowed parts and
    // fails only on the name that the program looks for.
    directory.placeForm(QStringLiteral("tolvane.ui"), projectForm().replace("name=\"checkBox_sudo\"", "name=\"checkBox_root\""));
    QProcess program;
    program.setWorkingDirectory(directory.tree.path());
    program.start(QStringLiteral(TOLVANE_EXECUTABLE), QStringList());
    QVERIFY(program.waitForFinished(30000));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // Looks for one complete line among the others, so further output of the real program does not
    // matter here, unlike in brokenForm.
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
    for (const QByteArray &file : namedFiles())
        QVERIFY2(!opened.contains(QByteArray(file + '"')), file.constData());
    for (const QByteArray &line : opened.split('\n')) {
        if (line.contains("execve("))
            QVERIFY2(line.contains("execve(\"" TOLVANE_EXECUTABLE "\""), line.constData());
    }
}

void TestFormLoader::builtInFormsPass_data()
{
    builtInFormTable();
}

// The program's own forms pass the check that every form passes, and their labels show plain text.
void TestFormLoader::builtInFormsPass()
{
    QFETCH(QString, path);
    QDialog window;
    QString error;
    QVERIFY2(forms::loadForm(&window, path, &error), qPrintable(error));
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel *label : labels)
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestFormLoader::allowedProperty_data()
{
    allowedPropertyTable();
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
    QVERIFY2(forms::loadForm(&original, QLatin1String(":/ui/") + file, &error), qPrintable(error));
    QVERIFY2(forms::loadForm(&edited, forms::formPath(file), &error), qPrintable(error));
    QVERIFY(objectNamed(original, object));
    QVERIFY(objectNamed(edited, object));
    const QVariant value = objectNamed(edited, object)->property(property.constData());
    QVERIFY(value.isValid());
    QVERIFY(value != objectNamed(original, object)->property(property.constData()));
}

void TestFormLoader::allowedBuilderProperty_data()
{
    allowedBuilderPropertyTable();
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
    QVERIFY2(forms::loadForm(&edited, forms::formPath(QStringLiteral("tolvane.ui")), &error), qPrintable(error));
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
        << "tolvane.ui" << withGeometryAndTitleOnWidgetsOnly() << QString() << QSize() << QString();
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
    const std::optional<forms::CheckedForm> read = forms::CheckedForm::read(forms::formPath(file), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->windowSize().value_or(QSize()), size);
    QCOMPARE(read->windowTitle().value_or(QString()), title);
    QCOMPARE(read->windowTitle().has_value(), !title.isNull());
    QDialog built;
    QVERIFY2(forms::buildForm(*read, &built, &error), qPrintable(error));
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
    const std::optional<forms::CheckedForm> read = forms::CheckedForm::read(forms::formPath(QStringLiteral("form.ui")), &error);
    QVERIFY2(read && read->windowSize(), qPrintable(error));

    QDialog builtFirst;
    QVERIFY2(forms::buildForm(*read, &builtFirst, &error), qPrintable(error));
    builtFirst.show();
    const QStringList expected = whatItShows(builtFirst);
    builtFirst.hide();

    QDialog shownFirst;
    shownFirst.resize(*read->windowSize());
    shownFirst.show();
    QVERIFY2(forms::buildForm(*read, &shownFirst, &error), qPrintable(error));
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

// Makes a QApplication, which the dialogs and widgets in these tests need before they can be
// created.
QTEST_MAIN(TestFormLoader)
#include "tst_formloader.moc"
