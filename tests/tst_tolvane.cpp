#include "widgets/filterpopup.h"
#include "widgets/matchdelegate.h"
#include "app/tolvane.h"

#include "base/localeencoding.h"
#include "base/localentry.h"
#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "launch/launchjob.h"
#include "launch/terminalline.h"
#include "catalog/startlists.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/filtertyping.h"
#include "tests/support/fixturetree.h"
#include "tests/support/listsread.h"
#include "tests/support/markingsteps.h"
#include "tests/support/scopedlocale.h"
#include "tests/support/standins.h"
#include "tests/support/workingdirectory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString local = base::localDestination();
const QStringList defaultCommands { "", "ls -l", "", "htop" };

// A user's home with a few hosts and command files, stand-ins for the programs a launch calls,
// and the dialog built from the real form.
class DialogFixture
{
public:
    DialogFixture()
        : m_homeVariable("HOME", QFile::encodeName(home.path()))
    {
        home.write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
        home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 192.0.2.10\n  User deploy\n  Port 2222\n");
        home.write(QStringLiteral(".ssh/config.d/db"), "Host db\n");
        home.write(QStringLiteral(".ssh/config.d/gitlab"), "Host gitlab\n");
        home.write(QStringLiteral(".ssh/config.d/pi-garage"), "Host pi-garage\n  ProxyJump gitlab\n");
        home.write(QStringLiteral(".ssh/config.d/hostile"), "Host \"$(touch " + QFile::encodeName(home.path()) + "/pwned)\"\n");
        home.write(QStringLiteral(".ssh/config.d/slash"), "Host ../.ssh/config.d/web1\n");
        home.write(QStringLiteral(".ssh/config.d/dots"), "Host ..\n");
        home.write(QStringLiteral(".config/tolvane/commands.txt"), "ls -l\n\n  htop  \n");
        home.write(QStringLiteral(".config/tolvane/web1"), "uptime\r\ndf -h\r\n");
        home.write(QStringLiteral(".config/tolvane/Local (On this Computer)"), "local-only\n");
    }

    // Builds the dialog on the home, as it is now, and waits until its lists are in.
    bool open()
    {
        dialog = std::make_unique<Tolvane>();
        return waitForLists(*dialog);
    }

    template<typename Widget>
    Widget *widget(const char *objectName) const
    {
        auto *found = dialog->findChild<Widget *>(QLatin1String(objectName));
        if (!found)
            qFatal("the dialog has no %s", objectName);
        return found;
    }
    QComboBox *destinations() const { return widget<QComboBox>("comboBox_destination"); }
    QComboBox *commands() const { return widget<QComboBox>("comboBox_commands"); }
    QComboBox *box(const QString &objectName) const { return widget<QComboBox>(qPrintable(objectName)); }
    QCheckBox *checkBox(const char *objectName) const { return widget<QCheckBox>(objectName); }

    QStringList commandItems() const
    {
        QStringList items;
        for (int i = 0; i < commands()->count(); ++i)
            items.append(commands()->itemText(i));
        return items;
    }

    // Chooses a destination through the popup list, as a user does; choosing the entry that is
    // already current counts as a choice too.
    void chooseDestination(const QString &text) const
    {
        QComboBox *box = destinations();
        const int index = box->findText(text, Qt::MatchExactly);
        if (index < 0)
            qFatal("no destination %s", qPrintable(text));
        box->showPopup();
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }

    void setChecked(const char *objectName, bool checked) const
    {
        QCheckBox *box = checkBox(objectName);
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }

    // Presses the run button and returns what the press wrote to standard output once its
    // launch has ended.
    QByteArray run() const
    {
        CapturedOutput output(stdout);
        QTest::mouseClick(widget<QPushButton>("pushButton_go"), Qt::LeftButton);
        waitForLaunches();
        return output.text();
    }

    // Until every press has seen its shell exit, at most 30 s.
    void waitForLaunches() const
    {
        const auto running = [this] { return dialog->findChild<launch::LaunchJob *>(QString(), Qt::FindDirectChildrenOnly); };
        if (!QTest::qWaitFor([&running] { return !running(); }, 30000))
            qWarning("a launch is still running");
    }

    // The terminal's arguments, with the words in front of the command's own that keep its
    // window open on a failure (proven in tst_terminalline) left out.
    QByteArrayList terminalArgumentBytes() const
    {
        QByteArrayList arguments = standIns.argumentBytes(QStringLiteral("xfce4-terminal")).value_or(QByteArrayList { "(not run)" });
        const QByteArray keptOpen("' tolvane ");
        for (QByteArray &argument : arguments) {
            if (argument.startsWith("bash -c 'env -- ") && argument.contains(keptOpen))
                argument = argument.mid(argument.indexOf(keptOpen) + keptOpen.size());
        }
        return arguments;
    }
    QStringList terminalArguments() const
    {
        QStringList arguments;
        for (const QByteArray &argument : terminalArgumentBytes())
            arguments.append(QString::fromUtf8(argument));
        return arguments;
    }

    FixtureTree home;
    StandIns standIns;
    std::unique_ptr<Tolvane> dialog;

private:
    ScopedEnvironment m_homeVariable;
};

} // namespace

class TestTolvane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startState();
    void rebuild_data();
    void rebuild();
    void rebuildReadsFilesAgain();
    void x11BoxFollowsDestinationAndKeepsItsState();
    void optionsLeaveCommandsAlone();
    void runButton_data();
    void runButton();
    void enterRunsTypedCommand();
    void refusedDestinationRunsNothing();
    void refusedHostIsGreyed_data();
    void refusedHostIsGreyed();
    void twoPressesRunTwiceAtOnce();
    void doubleClickRunsOnce();
    void tooLongCommandIsRefused();
    void typedTextRunsVerbatim_data();
    void typedTextRunsVerbatim();
    void typedTextRunsVerbatimWhenRunIsClicked();
    void hiddenCharactersAreLeftOut();
    void statusShowsWhatRuns_data();
    void statusShowsWhatRuns();
    void commandIsLaidOutLeftToRight_data();
    void commandIsLaidOutLeftToRight();
    void pickShowsTheStart();
    void statusShowsFailures();
    void entriesRunTheirFileBytes();
    void longEntryRunsWhole();
    void tooLongEntryIsLeftOut();
    void textThatCannotRunAsShownRunsNothing_data();
    void textThatCannotRunAsShownRunsNothing();
    void typedTextRunsInTheLocaleEncoding_data();
    void typedTextRunsInTheLocaleEncoding();
    void commandListIsBounded();
    void longListIsSearchedAfterTheKey();
    void keysOnALongSearchFinishItFirst_data();
    void keysOnALongSearchFinishItFirst();
    void longHostSearchEndsOnItsMatches_data();
    void longHostSearchEndsOnItsMatches();
    void pickedMatchIsAChoice();
    void destinationSearchEnds_data();
    void destinationSearchEnds();
    void plainDestinationBoxStillWorks();
    void previewFollowsTheHighlight_data();
    void previewFollowsTheHighlight();
    void escapeClosesOnlyAnIdleDialog_data();
    void escapeClosesOnlyAnIdleDialog();
    void strayMnemonicTypesNothing_data();
    void strayMnemonicTypesNothing();
    void commandSurvivesRebuild();
    void commandSurvivesRebuildInPlainBox();
    void statusShowsPreviewAndNotesWhole();
    void hostsAreFoundByWhatTheyAre_data();
    void hostsAreFoundByWhatTheyAre();
    void matchesShowWhatWasFound();
    void plainBoxesListUnderThemselves();
    void severalDestinationsAreChosenByMarks_data();
    void severalDestinationsAreChosenByMarks();
    void aMarkIsTakenAway();
    void severalDestinationsOfferTheCommandsTheyShare_data();
    void severalDestinationsOfferTheCommandsTheyShare();
    void markingStopsAtTheLimit_data();
    void markingStopsAtTheLimit();
    void setUpHint_data();
    void setUpHint();
    void hostsNotListed_data();
    void hostsNotListed();
    void matchNoteInTheStatus();

    void runOnTheLocalEntryBeforeTheLists();
    void searchBeforeTheHostsEndsOnThem_data();
    void searchBeforeTheHostsEndsOnThem();
    void searchUnderWayCoversTheArrivedHosts();
    void rebuildBeforeTheListsWaitsForThem();
    void readingNote_data();
    void readingNote();

    void aboutWindowIsReplaced();
    void aboutWindowOutlivesMainDialog();
    void brokenAboutForm_data();
    void brokenAboutForm();

private:
    std::unique_ptr<DialogFixture> fixture;
};

void TestTolvane::init()
{
    // The presses of a test come faster than a person's; the double-click tests set their own.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    fixture = std::make_unique<DialogFixture>();
    QVERIFY(fixture->open());
    QVERIFY2(fixture->dialog->formError().isEmpty(), qPrintable(fixture->dialog->formError()));
}

void TestTolvane::cleanup()
{
    fixture.reset();
}

void TestTolvane::startState()
{
    const DialogFixture &f = *fixture;
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Tolvane"));

    // Default commands only, although the form checks the per-destination box and the local
    // entry has a file of its own.
    QCOMPARE(f.commandItems(), defaultCommands);
    QCOMPARE(f.commands()->currentIndex(), 0);
    QCOMPARE(f.commands()->currentText(), QString());

    QCOMPARE(f.destinations()->itemText(0), local);
    QCOMPARE(f.destinations()->currentText(), local);
    QCOMPARE(f.destinations()->count(), 8);

    QVERIFY(f.checkBox("checkBox_showCommandsDefault")->isChecked());
    QVERIFY(f.checkBox("checkBox_showCommandsHost")->isChecked());
    QVERIFY(!f.checkBox("checkBox_sshX11Forwarding")->isEnabled());
    for (const char *option : { "checkBox_sudo", "checkBox_sshX11Forwarding", "checkBox_maxTermWindow", "checkBox_keepTermOpen" })
        QVERIFY2(!f.checkBox(option)->isChecked(), option);
    QVERIFY(f.widget<QPushButton>("pushButton_go")->isDefault());
}

void TestTolvane::rebuild_data()
{
    QTest::addColumn<bool>("showDefault");
    QTest::addColumn<bool>("showHost");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("both, host with a file") << true << true << "web1" << defaultCommands + QStringList { "uptime", "df -h" };
    QTest::newRow("default only") << true << false << "web1" << defaultCommands;
    QTest::newRow("host only") << false << true << "web1" << QStringList { "uptime", "df -h" };
    QTest::newRow("neither") << false << false << "web1" << QStringList();
    QTest::newRow("local entry has its own file") << true << true << local << defaultCommands + QStringList { "local-only" };
    QTest::newRow("host without a file") << true << true << "db" << defaultCommands;
    // A name with a slash cannot be chosen (refusedHostIsGreyed); one of dots only is a path too.
    QTest::newRow("host whose name is a path") << false << true << ".." << QStringList();
}

void TestTolvane::rebuild()
{
    QFETCH(bool, showDefault);
    QFETCH(bool, showHost);
    QFETCH(QString, destination);
    QFETCH(QStringList, commands);
    const DialogFixture &f = *fixture;

    f.setChecked("checkBox_showCommandsDefault", showDefault);
    f.setChecked("checkBox_showCommandsHost", showHost);
    f.chooseDestination(destination);
    QCOMPARE(f.destinations()->currentText(), destination);
    QCOMPARE(f.commandItems(), commands);
    QCOMPARE(f.commands()->currentIndex(), commands.isEmpty() ? -1 : 0);
    // The blank command that was current is kept, whatever the first entry now is.
    QCOMPARE(f.commands()->currentText(), QString());
}

void TestTolvane::rebuildReadsFilesAgain()
{
    const DialogFixture &f = *fixture;
    f.commands()->setCurrentIndex(3);
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), "top\n");
    f.home.write(QStringLiteral(".config/tolvane/Local (On this Computer)"), "free -h\n");
    f.chooseDestination(local);
    QCOMPARE(f.commandItems(), (QStringList { "", "top", "free -h" }));
    QCOMPARE(f.commands()->currentIndex(), 0);
    QCOMPARE(f.commands()->currentText(), QStringLiteral("htop"));
}

void TestTolvane::x11BoxFollowsDestinationAndKeepsItsState()
{
    const DialogFixture &f = *fixture;
    QCheckBox *x11 = f.checkBox("checkBox_sshX11Forwarding");
    f.chooseDestination(QStringLiteral("web1"));
    QVERIFY(x11->isEnabled());
    f.setChecked("checkBox_sshX11Forwarding", true);

    f.chooseDestination(local);
    QVERIFY(!x11->isEnabled());
    QVERIFY(x11->isChecked());
    f.run();
    QCOMPARE(f.terminalArguments(), (QStringList { "--initial-title=Local: shell" }));

    f.chooseDestination(QStringLiteral("web1"));
    QVERIFY(x11->isEnabled());
    QVERIFY(x11->isChecked());
    f.run();
    const QStringList arguments = f.terminalArguments();
    QVERIFY2(arguments.value(2).startsWith(QStringLiteral("ssh -t  -X web1")), qPrintable(arguments.join(QLatin1Char('|'))));
}

void TestTolvane::optionsLeaveCommandsAlone()
{
    const DialogFixture &f = *fixture;
    f.chooseDestination(QStringLiteral("web1"));
    f.commands()->setCurrentIndex(4);
    const QStringList before = f.commandItems();
    for (const char *option : { "checkBox_sudo", "checkBox_sshX11Forwarding", "checkBox_maxTermWindow", "checkBox_keepTermOpen" }) {
        f.setChecked(option, true);
        f.setChecked(option, false);
        f.setChecked(option, true);
        QCOMPARE(f.commandItems(), before);
        QCOMPARE(f.commands()->currentText(), QStringLiteral("uptime"));
    }
}

void TestTolvane::runButton_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("terminalArguments");

    QTest::newRow("local") << local << "htop" << QStringList() << QStringList { "--initial-title=Local: htop", "-e", "htop" };
    QTest::newRow("local, every option")
        << local << "htop" << QStringList { "checkBox_sudo", "checkBox_maxTermWindow", "checkBox_keepTermOpen" }
        << QStringList { "--maximize", "--hold", "--initial-title=Local: sudo htop", "-e", " sudo -S htop" };
    QTest::newRow("local, blank command opens a shell") << local << "" << QStringList() << QStringList { "--initial-title=Local: shell" };
    QTest::newRow("host") << "web1" << "uptime" << QStringList()
                          << QStringList { "--initial-title=web1: uptime", "-e",
                                           R"(ssh -t web1  "bash -c 'export DISPLAY=${DISPLAY:-:0}; uptime'")" };
    QTest::newRow("host, every option")
        << "web1" << "df -h"
        << QStringList { "checkBox_sudo", "checkBox_sshX11Forwarding", "checkBox_maxTermWindow", "checkBox_keepTermOpen" }
        << QStringList { "--maximize", "--hold", "--initial-title=web1: sudo df -h", "-e",
                         R"(ssh -t  -X web1  sudo -S  "bash -c 'export DISPLAY=${DISPLAY:-:0}; df -h'")" };
    QTest::newRow("host, blank command opens the login shell")
        << "web1" << "" << QStringList() << QStringList { "--initial-title=web1: shell", "-e", "ssh -t web1" };
}

void TestTolvane::runButton()
{
    QFETCH(QString, destination);
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    QFETCH(QStringList, terminalArguments);
    const DialogFixture &f = *fixture;

    f.chooseDestination(destination);
    for (const QString &option : options)
        f.setChecked(option.toLatin1().constData(), true);
    f.commands()->setCurrentIndex(f.commands()->findText(command, Qt::MatchExactly));
    QCOMPARE(f.commands()->currentText(), command);

    QCOMPARE(f.run(), destination.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(f.terminalArguments(), terminalArguments);
}

void TestTolvane::enterRunsTypedCommand()
{
    const DialogFixture &f = *fixture;
    f.commands()->setFocus();
    f.commands()->lineEdit()->clear();
    QTest::keyClicks(f.commands(), QStringLiteral("echo typed"));
    CapturedOutput output(stdout);
    QTest::keyClick(f.commands(), Qt::Key_Return);
    f.waitForLaunches();
    QCOMPARE(output.text(), local.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(f.terminalArguments(), (QStringList { "--initial-title=Local: echo typed", "-e", "echo typed" }));
    QCOMPARE(f.commandItems(), defaultCommands);
}

namespace {

QString statusText(const DialogFixture &f)
{
    return f.widget<QPlainTextEdit>("plainTextEdit_status")->toPlainText();
}

// Replaces the text of the command box by typing, as a person does.
void typeCommand(const DialogFixture &f, const QString &text)
{
    f.commands()->lineEdit()->selectAll();
    typeInto(f.commands(), QStringLiteral("\b") + text);
}

} // namespace

// A host that no terminal line may name is listed greyed and cannot be chosen; its tooltip says
// why. Made current all the same, it is previewed as refused, and a press runs nothing.
void TestTolvane::refusedDestinationRunsNothing()
{
    const DialogFixture &f = *fixture;
    const QString hostile = QStringLiteral("$(touch %1/pwned)").arg(f.home.path());
    const int row = f.destinations()->findText(hostile, Qt::MatchExactly);
    QVERIFY(row > 0);
    f.destinations()->setCurrentIndex(row);
    QCOMPARE(statusText(f), QStringLiteral("Cannot run on %1: its name holds \u201c$\u201d, which a host name cannot hold.").arg(hostile));
    {
        CapturedOutput errors(stderr);
        QCOMPARE(f.run(), hostile.toUtf8() + '\n');
        QCOMPARE(errors.text(), "tolvane: not running on \"" + hostile.toUtf8() + "\": it is not a plain host name\n");
    }
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
    QVERIFY(!QFile::exists(f.home.path(QStringLiteral("pwned"))));

    f.chooseDestination(QStringLiteral("web1"));
    QCOMPARE(f.run(), QByteArray("web1\nxfce4-terminal ran\n"));
}

void TestTolvane::refusedHostIsGreyed_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reason");

    QTest::newRow("command substitution")
        << QByteArray("\"$(reboot)\"") << "$(reboot)" << "its name holds \u201c$\u201d, which a host name cannot hold";
    QTest::newRow("an ssh option")
        << QByteArray("-oProxyCommand=x") << "-oProxyCommand=x" << "its name starts with \u201c-\u201d, which ssh would take for an option";
    QTest::newRow("a bidirectional override")
        << QByteArray("web\xe2\x80\xae" "1") << "web\u202e1" << "its name holds \u201c\u27e8U+202E\u27e9\u201d, which a host name cannot hold";
}

void TestTolvane::refusedHostIsGreyed()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, shown);
    QFETCH(QString, reason);
    fixture->home.write(QStringLiteral(".ssh/config.d/refused"), "Host " + host + '\n');
    fixture->home.write(QStringLiteral(".ssh/config.d/b\xc3\xbcro-pc"), "Host b\xc3\xbcro-pc\n");
    QVERIFY(fixture->open());
    const DialogFixture &f = *fixture;
    const QModelIndex refused = f.destinations()->model()->index(f.destinations()->findText(shown, Qt::MatchExactly), 0);
    QVERIFY(refused.isValid());
    QVERIFY(!(refused.flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)));
    QTextDocument toolTip;
    toolTip.setHtml(refused.data(Qt::ToolTipRole).toString());
    QVERIFY2(toolTip.toPlainText().endsWith(QStringLiteral("\nNothing can run on this host: %1.").arg(reason)), qPrintable(toolTip.toPlainText()));

    // Chosen from the popup as a person would, it is not taken.
    f.chooseDestination(QStringLiteral("db"));
    f.chooseDestination(shown);
    f.destinations()->hidePopup();
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("db"));

    // A name in another script is a host like any other.
    const QString buero = QStringLiteral("b\u00fcro-pc");
    const QModelIndex plain = f.destinations()->model()->index(f.destinations()->findText(buero, Qt::MatchExactly), 0);
    QVERIFY(plain.flags() & Qt::ItemIsEnabled);
    f.chooseDestination(buero);
    QCOMPARE(statusText(f), QStringLiteral("Opens a shell on %1").arg(buero));
    QCOMPARE(f.run(), buero.toUtf8() + "\nxfce4-terminal ran\n");
}

// A press returns at once: a second press starts a second terminal while the first one's shell
// still runs, as the first terminal server's does until its window closes.
void TestTolvane::twoPressesRunTwiceAtOnce()
{
    const DialogFixture &f = *fixture;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(100);
    f.standIns.holdTerminals();
    CapturedOutput output(stdout);
    QPushButton *run = f.widget<QPushButton>("pushButton_go");
    QTest::mouseClick(run, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&f] { return f.standIns.terminalsStarted() == 1; }, 20000));
    QTest::qWait(150);
    QVERIFY(run->isEnabled());
    QTest::mouseClick(run, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&f] { return f.standIns.terminalsStarted() == 2; }, 20000));
    f.standIns.releaseTerminals();
    f.waitForLaunches();
    QCOMPARE(output.text(), local.toUtf8() + "\nxfce4-terminal ran\n" + local.toUtf8() + "\nxfce4-terminal ran\n");
}

// The second click of a double click on the run button is the same press.
void TestTolvane::doubleClickRunsOnce()
{
    const DialogFixture &f = *fixture;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    CapturedOutput output(stdout);
    QPushButton *run = f.widget<QPushButton>("pushButton_go");
    QTest::mouseClick(run, Qt::LeftButton);
    QTest::mouseClick(run, Qt::LeftButton);
    f.waitForLaunches();
    QCOMPARE(output.text(), local.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(f.standIns.terminalsStarted(), 1);
}

// A command whose terminal line the system would refuse is previewed as such, and a press starts
// nothing.
void TestTolvane::tooLongCommandIsRefused()
{
    const DialogFixture &f = *fixture;
    // An entry that the box can show whole, each of whose backslashes goes as an octal escape
    // that the shells' quoting then escapes again.
    const QByteArray entry = "echo " + QByteArray(30000, '\\');
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), entry + '\n');
    f.chooseDestination(QStringLiteral("web1"));
    f.commands()->setCurrentIndex(1);
    QCOMPARE(statusText(f), QStringLiteral("Too long to run (30005 bytes)"));
    CapturedOutput errors(stderr);
    QCOMPARE(f.run(), QByteArray("web1\n"));
    QCOMPARE(errors.text(), QByteArray("tolvane: the command is too long to run (30005 bytes)\n"));
    QCOMPARE(f.standIns.terminalsStarted(), 0);
    QCOMPARE(statusText(f), QStringLiteral("Not run: the command is too long to run (30005 bytes)"));
}

void TestTolvane::typedTextRunsVerbatim_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");

    // With matches listed, none is highlighted until Up or Down: Enter runs what was typed.
    const QList<int> enter { Qt::Key_Return };
    QTest::newRow("an option of another case, Enter") << "ls -L" << enter;
    QTest::newRow("the start of a longer entry, Enter") << "ls" << enter;
    QTest::newRow("an entry in other letter case, Enter") << "LS" << enter;
    QTest::newRow("an option of another case, Tab and Enter") << "ls -L" << QList<int> { Qt::Key_Tab, Qt::Key_Return };
    QTest::newRow("the start of an entry, Tab and Enter") << "ls -" << QList<int> { Qt::Key_Tab, Qt::Key_Return };
}

namespace {

// Types text over the command box, presses, and checks that the text ran as typed and stays.
void expectTypedTextRuns(const DialogFixture &f, const QString &typed, const std::function<void()> &press)
{
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), "ls -l\nls -la; touch X\nls\n");
    f.chooseDestination(local);

    typeCommand(f, typed);
    CapturedOutput output(stdout);
    press();
    f.waitForLaunches();
    QCOMPARE(output.text(), local.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(f.terminalArguments(), (QStringList { "--initial-title=Local: " + typed, "-e", typed }));
    QCOMPARE(f.commands()->currentText(), typed);
}

} // namespace

// No completion and no matching replaces what was typed with an entry of the list: one Enter
// runs it.
void TestTolvane::typedTextRunsVerbatim()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    expectTypedTextRuns(*fixture, typed, [&keys] {
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
}

// The run button runs what was typed too, while its matches are listed.
void TestTolvane::typedTextRunsVerbatimWhenRunIsClicked()
{
    const DialogFixture &f = *fixture;
    expectTypedTextRuns(f, QStringLiteral("ls"), [&f] { QTest::mouseClick(f.widget<QPushButton>("pushButton_go"), Qt::LeftButton); });
}

// A line that would show as something other than what runs is not offered; the status area says
// which file and line.
void TestTolvane::hiddenCharactersAreLeftOut()
{
    const DialogFixture &f = *fixture;
    const QByteArray lines("\xef\xbb\xbfuptime\nls \xe2\x80\xae;touch X #\nhtop\xe2\x80\xa8touch X\nls\0-l\ndf -h\n", 54);
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), lines);
    f.chooseDestination(local);
    QCOMPARE(f.commandItems(), (QStringList { "", "uptime", "df -h", "local-only" }));
    QVERIFY2(statusText(f).contains(QStringLiteral("~/.config/tolvane/commands.txt, lines 2, 3, 4")), qPrintable(statusText(f)));
}

void TestTolvane::statusShowsWhatRuns_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sudo");
    QTest::addColumn<QString>("status");

    QTest::newRow("local") << local << "htop" << false << "Runs on Local (On this Computer): htop";
    QTest::newRow("host with sudo") << "web1" << "df -h" << true << "Runs on web1 (deploy@192.0.2.10:2222) with sudo: df -h";
    QTest::newRow("no command opens a shell") << "web1" << "" << false << "Opens a shell on web1 (deploy@192.0.2.10:2222)";
    QTest::newRow("no command with sudo opens root's shell") << "db" << "" << true << "Opens a shell on db as root";
    QTest::newRow("host declaring no address") << "db" << "uptime" << false << "Runs on db: uptime";
    QTest::newRow("a command hidden behind spaces")
        << local << "touch X;" + QString(300, QLatin1Char(' ')) + "htop" << false
        << QString::fromUtf8("Runs on Local (On this Computer): touch X;\u27e8300 spaces\u27e9htop");
    QTest::newRow("tab and leading space")
        << local << QString::fromUtf8(" ls\t;touch X #") << false
        << QString::fromUtf8("Runs on Local (On this Computer): \u27e8space\u27e9ls\u27e8tab\u27e9;touch X #");
    QTest::newRow("bidirectional override is refused")
        << local << QString::fromUtf8(" ls\t\u202e;touch X #") << false
        << QString::fromUtf8("Does not run on Local (On this Computer): the command holds \u27e8U+202E\u27e9, a character that "
                             "shows as nothing, as a space or as something other than what runs.");
    QTest::newRow("Hangul filler is refused")
        << local << QString::fromUtf8("echo safe\u3164# ; touch X") << false
        << QString::fromUtf8("Does not run on Local (On this Computer): the command holds \u27e8U+3164\u27e9, a character that "
                             "shows as nothing, as a space or as something other than what runs.");
    QTest::newRow("right-to-left runs are marked")
        << local << QString::fromUtf8("\u05d0 ;touch X; # \u05d1 ls") << false
        << QString::fromUtf8("Runs on Local (On this Computer): \u27e8RTL: \u2067\u05d0\u2069\u27e9 ;touch X; # "
                             "\u27e8RTL: \u2067\u05d1\u2069\u27e9 ls");
}

// Before the press, the status area shows where and exactly what will run.
void TestTolvane::statusShowsWhatRuns()
{
    QFETCH(QString, destination);
    QFETCH(QString, typed);
    QFETCH(bool, sudo);
    QFETCH(QString, status);
    const DialogFixture &f = *fixture;
    f.chooseDestination(destination);
    f.setChecked("checkBox_sudo", sudo);
    f.commands()->setEditText(typed);
    QCOMPARE(statusText(f), status);
}

namespace {

// The pixels of a line edit as it shows a text, the cursor away.
QImage shownText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->home(false);
    return edit->grab().toImage();
}

} // namespace

void TestTolvane::commandIsLaidOutLeftToRight_data()
{
    QTest::addColumn<Qt::LayoutDirection>("dialogDirection");
    QTest::newRow("in a left-to-right dialog") << Qt::LeftToRight;
    QTest::newRow("in a right-to-left dialog, as in Hebrew") << Qt::RightToLeft;
}

// The box lays a command out left to right in the order the shell reads it, though it starts
// with a right-to-left letter: as it lays out the same text after a left-to-right mark, which
// a line edit left to itself lays out otherwise. So do the lists, whatever the dialog's direction.
void TestTolvane::commandIsLaidOutLeftToRight()
{
    QFETCH(Qt::LayoutDirection, dialogDirection);
    const DialogFixture &f = *fixture;
    struct DirectionRestored
    {
        ~DirectionRestored() { QApplication::setLayoutDirection(Qt::LeftToRight); }
    } restored;
    QApplication::setLayoutDirection(dialogDirection);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.dialog->layoutDirection(), dialogDirection);
    for (const QComboBox *box : { f.destinations(), f.commands() }) {
        QCOMPARE(box->view()->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(matchList(box)->layoutDirection(), Qt::LeftToRight);
    }
    const QString command = QString::fromUtf8("\u05d0 ;touch X; # \u05d1 ls");
    const QString markedLeftToRight = QChar(0x200e) + command;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), command.toUtf8() + '\n');
    f.chooseDestination(local);
    f.commands()->setCurrentIndex(1);
    f.checkBox("checkBox_sudo")->setFocus();
    QLineEdit *box = f.commands()->lineEdit();
    QVERIFY(!box->hasFocus());
    const QImage picked = box->grab().toImage();
    QCOMPARE(picked, shownText(box, markedLeftToRight));

    QLineEdit plain;
    plain.setFrame(box->hasFrame());
    plain.setFont(box->font());
    plain.resize(box->size());
    QVERIFY(shownText(&plain, command) != shownText(&plain, markedLeftToRight));
}

// After a pick the box shows the start of the command, wherever its cursor was.
void TestTolvane::pickShowsTheStart()
{
    const DialogFixture &f = *fixture;
    const QByteArray padded = "touch X;" + QByteArray(300, ' ') + "htop";
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), "ls\n" + padded + '\n');
    f.chooseDestination(local);
    typeCommand(f, QStringLiteral("something typed"));
    f.commands()->setCurrentIndex(2);
    QCOMPARE(f.commands()->currentText(), QString::fromLatin1(padded));
    QCOMPARE(f.commands()->lineEdit()->cursorPosition(), 0);
    QVERIFY2(statusText(f).contains(QStringLiteral("touch X;\u27e8300 spaces\u27e9htop")), qPrintable(statusText(f)));
}

// After a failure the status area shows it, until the next change.
void TestTolvane::statusShowsFailures()
{
    const DialogFixture &f = *fixture;
    const QString hostile = QStringLiteral("$(touch %1/pwned)").arg(f.home.path());
    f.destinations()->setCurrentIndex(f.destinations()->findText(hostile, Qt::MatchExactly));
    f.run();
    QCOMPARE(statusText(f), QStringLiteral("Not run: not running on \"%1\": it is not a plain host name").arg(hostile));

    f.chooseDestination(QStringLiteral("web1"));
    QCOMPARE(statusText(f), QStringLiteral("Opens a shell on web1 (deploy@192.0.2.10:2222)"));
    {
        const ScopedEnvironment noTerminal("PATH", QFile::encodeName(f.home.path()));
        QCOMPARE(f.run(), QByteArray("web1\n"));
    }
    QCOMPARE(statusText(f), QStringLiteral("Not run: xfce4-terminal not found on the search path"));
    f.setChecked("checkBox_sudo", true);
    QCOMPARE(statusText(f), QStringLiteral("Opens a shell on web1 (deploy@192.0.2.10:2222) as root"));
}

// An entry runs as the bytes of its line, whatever the box can show of them.
void TestTolvane::entriesRunTheirFileBytes()
{
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), "  echo \xff\xfe  \n");
    f.chooseDestination(local);
    f.commands()->setCurrentIndex(1);
    QCOMPARE(f.commands()->currentText(), QStringLiteral("echo \ufffd\ufffd"));
    f.run();
    QCOMPARE(f.terminalArgumentBytes(), (QByteArrayList { "--initial-title=Local: echo \xef\xbf\xbd\xef\xbf\xbd", "-e", "bash -c 'echo \xff\xfe'" }));
}

// A long entry is shortened where the popup shows it, never where it runs, and the status area
// shows its start and its end.
void TestTolvane::longEntryRunsWhole()
{
    const DialogFixture &f = *fixture;
    const QByteArray tail("; touch X");
    const QByteArray longCommand = "echo " + QByteArray(catalog::maximumCommandLength - 5 - tail.size(), 'x') + tail;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), longCommand + '\n');
    f.chooseDestination(local);
    QVERIFY(qobject_cast<QListView *>(f.commands()->view())->uniformItemSizes());
    const QModelIndex entry = f.commands()->model()->index(1, 0);
    QVERIFY(entry.data(Qt::DisplayRole).toString().size() <= 301);
    f.commands()->setCurrentIndex(1);
    f.run();
    QCOMPARE(f.terminalArgumentBytes().mid(1), (QByteArrayList { "-e", "bash -c '" + longCommand + '\'' }));
    const QString shown = QStringLiteral("Runs on Local (On this Computer): echo ") + QString(4995, QLatin1Char('x'))
        + QStringLiteral("\u27e8%1 characters not shown\u27e9").arg(catalog::maximumCommandLength - 10000)
        + QString(5000 - tail.size(), QLatin1Char('x')) + QString::fromLatin1(tail);
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), shown);
}

// An entry longer than the box can show is left out, and the status area says which.
void TestTolvane::tooLongEntryIsLeftOut()
{
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"),
                 "uptime\necho " + QByteArray(catalog::maximumCommandLength, 'x') + "; touch X\ndf -h\n");
    f.chooseDestination(local);
    QCOMPARE(f.commandItems(), (QStringList { "", "uptime", "df -h", "local-only" }));
    QVERIFY2(statusText(f).contains(QStringLiteral("~/.config/tolvane/commands.txt, line 2 is longer than the box can show "
                                                   "(32767 characters)")),
             qPrintable(statusText(f)));
}

namespace {

// Types text that need not be ASCII, as an input method does: a key press with the text of each
// character.
void typeCharacters(QComboBox *box, const QString &text)
{
    box->lineEdit()->selectAll();
    typeInto(box, QStringLiteral("\b"));
    for (const uint c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

} // namespace

// Text that would not run as the box shows it runs nothing; the status area says why, naming
// the locale's encoding where the encoding is the reason.
void TestTolvane::textThatCannotRunAsShownRunsNothing_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // %1 is the locale's encoding

    const QString hidden = QString::fromUtf8("the command holds \u27e8U+%1\u27e9, a character that shows as nothing, as a "
                                             "space or as something other than what runs.");
    const QString unwritable = QString::fromUtf8("%1 (\u27e8U+%2\u27e9) cannot be written in this locale's encoding, %3.");
    const QString hidingPunctuation = QString::fromUtf8("%1 (\u27e8U+%2\u27e9) is written in this locale's encoding, %3, with a "
                                                        "byte of ASCII punctuation, which a shell on the host that reads bytes "
                                                        "would run as that punctuation.");
    const auto character = [](const QString &reason, char32_t c) {
        return reason.arg(QString::fromUcs4(&c, 1), QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                          QStringLiteral("%1"));
    };
    QTest::newRow("C: e acute") << QByteArray("C") << local << QString::fromUtf8("rm -f ./caf\u00e9*") << character(unwritable, 0xe9);
    QTest::newRow("Latin-1: Cyrillic") << QByteArray("en_US.ISO-8859-1") << local << QString::fromUtf8("rm -rf /tmp/\u0436\u0436")
                                       << character(unwritable, 0x436);
    QTest::newRow("Latin-1: euro sign") << QByteArray("en_US.ISO-8859-1") << "web1" << QString::fromUtf8("rm -f ./\u20ac*")
                                        << character(unwritable, 0x20ac);
    QTest::newRow("Big5: a backquote inside a character, on a host")
        << QByteArray("zh_TW.BIG5") << "web1" << QString::fromUtf8("echo \u4ea1 touch X \u4ea1") << character(hidingPunctuation, 0x4ea1);
    QTest::newRow("GBK: a pipe inside a character, on a host")
        << QByteArray("zh_CN.GBK") << "web1" << QString::fromUtf8("echo \u4e85 reboot") << character(hidingPunctuation, 0x4e85);
    QTest::newRow("Shift_JIS: a backslash inside a character, on a host")
        << QByteArray("ja_JP.SHIFT_JIS") << "web1" << QString::fromUtf8("echo '\u8868' ; touch X ; '")
        << character(hidingPunctuation, 0x8868);
    QTest::newRow("UTF-8: a Hangul filler") << QByteArray("C.UTF-8") << local << QString::fromUtf8("echo safe\u3164# ; touch X")
                                            << hidden.arg(QStringLiteral("3164"));
    QTest::newRow("UTF-8: a no-break space") << QByteArray("C.UTF-8") << "web1" << QString::fromUtf8("rm -rf /tmp/x\u00a0/")
                                             << hidden.arg(QStringLiteral("00A0"));
}

void TestTolvane::textThatCannotRunAsShownRunsNothing()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, destination);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    const DialogFixture &f = *fixture;
    f.chooseDestination(destination);
    // How the status area names the destination, before anything is typed.
    const QString before = statusText(f).section(QLatin1Char('\n'), 0, 0);
    const QString opensOn = QStringLiteral("Opens a shell on ");
    QVERIFY2(before.startsWith(opensOn), qPrintable(before));
    const QString where = before.mid(opensOn.size());
    const ScopedLocale inLocale(locale);
    if (!inLocale.isSet())
        QSKIP("the locale cannot be built here");
    const QString why = reason.arg(QString::fromLatin1(base::LocaleEncoding().name()));
    typeCharacters(f.commands(), typed);
    QCOMPARE(f.commands()->currentText(), typed);
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Does not run on %1: %2").arg(where, why));
    QCOMPARE(f.run(), QByteArray());
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Not run: ") + why);
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
}

// Typed text runs as the locale writes it; where its characters can hold ASCII bytes, as octal
// escapes only.
void TestTolvane::typedTextRunsInTheLocaleEncoding_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("terminalRuns");

    QTest::newRow("Latin-1, locally") << QByteArray("en_US.ISO-8859-1") << local << QString::fromUtf8("echo caf\u00e9")
                                      << QByteArray("bash -c 'echo caf\xe9'");
    QTest::newRow("UTF-8, on a host") << QByteArray("C.UTF-8") << "web1" << QString::fromUtf8("echo \u4ea1")
                                      << QByteArray("ssh -t web1  \"bash -c 'export DISPLAY=${DISPLAY:-:0}; echo \xe4\xba\xa1'\"");
    QTest::newRow("Big5, a backquote inside a character, locally")
        << QByteArray("zh_TW.BIG5") << local << QString::fromUtf8("echo \u4ea1") << QByteArray(R"(bash -c 'eval $'\''echo \244`'\''')");
    QTest::newRow("Big5, no punctuation inside, on a host")
        << QByteArray("zh_TW.BIG5") << "web1" << QString::fromUtf8("echo \u4e2d")
        << QByteArray(R"(ssh -t web1  "bash -c 'export DISPLAY=${DISPLAY:-:0}; eval $'\\''echo \\244\\244'\\'''")");
    QTest::newRow("Shift_JIS, a backslash inside a character, locally")
        << QByteArray("ja_JP.SHIFT_JIS") << local << QString::fromUtf8("echo \u8868") << QByteArray(R"(bash -c 'eval $'\''echo \225\134'\''')");
}

void TestTolvane::typedTextRunsInTheLocaleEncoding()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, destination);
    QFETCH(QString, typed);
    QFETCH(QByteArray, terminalRuns);
    const DialogFixture &f = *fixture;
    f.chooseDestination(destination);
    const ScopedLocale inLocale(locale);
    if (!inLocale.isSet())
        QSKIP("the locale cannot be built here");
    typeCharacters(f.commands(), typed);
    QVERIFY2(statusText(f).startsWith(QStringLiteral("Runs on ")), qPrintable(statusText(f)));
    f.run();
    QCOMPARE(f.terminalArgumentBytes().mid(1), (QByteArrayList { "-e", terminalRuns }));
}

// The box holds at most a million entries, the blank one included; the status area says how
// many lines of which file were left out.
void TestTolvane::commandListIsBounded()
{
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), QByteArray(1000 * 1000 + 5, '\n'));
    f.setChecked("checkBox_showCommandsHost", false);
    QCOMPARE(f.commands()->count(), 1000 * 1000);
    QVERIFY2(statusText(f).contains(QStringLiteral("the last 6 lines of ~/.config/tolvane/commands.txt, beyond 1000000 entries")),
             qPrintable(statusText(f)));
}

namespace {

const QByteArray nginxCommands = "tail -f /var/log/nginx/error.log\nuptime\nrestart nginx\nNGINX -t\n";

} // namespace

namespace {

// A command file long enough to be searched off the GUI thread.
void writeLongCommandFile(const DialogFixture &f)
{
    QByteArray jobs;
    for (int i = 0; i < 30000; ++i)
        jobs += "job-" + QByteArray::number(i) + '\n';
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), jobs);
    f.chooseDestination(local);
}

} // namespace

// In a long list the typed text is in the box as the key is handled, before any search; the
// matches of the latest text follow, those of the keys before it never shown.
void TestTolvane::longListIsSearchedAfterTheKey()
{
    const DialogFixture &f = *fixture;
    writeLongCommandFile(f);
    const FilterPopup *search = f.commands()->findChild<FilterPopup *>();
    const QListView *matches = matchList(f.commands());
    QSignalSpy shown(search, &FilterPopup::highlighted);
    typeInto(f.commands(), QStringLiteral("job-2999"));
    QCOMPARE(f.commands()->currentText(), QStringLiteral("job-2999"));
    QVERIFY(!matches->isVisible());

    QVERIFY(QTest::qWaitFor([matches] { return matches->isVisible(); }, 30000));
    QCOMPARE(matchCount(f.commands())->text(), QStringLiteral("11 of 30,002"));
    QCOMPARE(offered(f.commands()).first(), QStringLiteral("job-2999"));
    QCOMPARE(shown.count(), 1);
}

void TestTolvane::keysOnALongSearchFinishItFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Down and Enter pick the first match") << "2999" << QList<int> { Qt::Key_Down, Qt::Key_Return } << "job-2999";
    QTest::newRow("Down twice and Enter pick the second")
        << "2999" << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Return } << "job-29990";
    QTest::newRow("Backspace, Down and Enter")
        << "job-2999" << QList<int> { Qt::Key_Backspace, Qt::Key_Down, Qt::Key_Return } << "job-299";
    QTest::newRow("Escape keeps the typed text") << "2999" << QList<int> { Qt::Key_Down, Qt::Key_Escape } << "2999";
}

// Keys that act on the matches, typed while a long list is still being searched, act as they
// would on a short list: on the matches of the text typed before them.
void TestTolvane::keysOnALongSearchFinishItFirst()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    const DialogFixture &f = *fixture;
    writeLongCommandFile(f);
    typeInto(f.commands(), typed);
    for (const int key : keys)
        QTest::keyClick(f.commands(), Qt::Key(key));
    QCOMPARE(f.commands()->currentText(), shown);
    QVERIFY(offered(f.commands()).isEmpty());
}

// A match picked is a choice from the list: the command box is rebuilt for it and the X11 box
// follows, as for a choice from the whole list, and the picked entry is what runs.
void TestTolvane::pickedMatchIsAChoice()
{
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/pi-garage"), "vcgencmd measure_temp\n");
    QSignalSpy picked(f.destinations()->findChild<FilterPopup *>(), &FilterPopup::picked);

    typeInto(f.destinations(), QStringLiteral("GARAGE"));
    QTest::keyClick(f.destinations(), Qt::Key_Return);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toInt(), f.destinations()->findText(QStringLiteral("pi-garage")));
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("pi-garage"));
    QCOMPARE(f.commandItems(), defaultCommands + QStringList { "vcgencmd measure_temp" });
    QVERIFY(f.checkBox("checkBox_sshX11Forwarding")->isEnabled());

    typeInto(f.commands(), QStringLiteral("temp"));
    QTest::keyClick(f.commands(), Qt::Key_Down);
    QTest::keyClick(f.commands(), Qt::Key_Return);
    QCOMPARE(f.run(), QByteArray("pi-garage\nxfce4-terminal ran\n"));
    QCOMPARE(f.terminalArguments(),
             (QStringList { "--initial-title=pi-garage: vcgencmd measure_temp", "-e",
                            R"(ssh -t pi-garage  "bash -c 'export DISPLAY=${DISPLAY:-:0}; vcgencmd measure_temp'")" }));
}

void TestTolvane::hostsAreFoundByWhatTheyAre_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("best");
    QTest::addColumn<int>("matches");

    // web1, then web10 ... web19, then proxy-web1 and ../.ssh/config.d/web1.
    QTest::newRow("the whole name first") << "web1" << QStringList { ">web1" } << 13;
    QTest::newRow("by HostName") << "10.0.3" << QStringList { ">prod-web3" } << 1;
    QTest::newRow("by User") << "deploy" << QStringList { ">web1" } << 1;
    QTest::newRow("by the file's name") << "legacy-db" << QStringList { ">db" } << 1;
    QTest::newRow("two words, each starting a word of the name") << "web prod" << QStringList { ">prod-web3" } << 1;
    QTest::newRow("a name match above a ProxyJump match") << "gitlab" << QStringList { ">gitlab", "pi-garage" } << 2;
}

// Typing into the destination box finds hosts by their names and by what their files declare,
// the best matches first.
void TestTolvane::hostsAreFoundByWhatTheyAre()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, best);
    QFETCH(int, matches);
    DialogFixture &f = *fixture;
    for (int i = 10; i < 20; ++i)
        f.home.write(QStringLiteral(".ssh/config.d/web%1").arg(i), "Host web" + QByteArray::number(i) + '\n');
    f.home.write(QStringLiteral(".ssh/config.d/proxy-web1"), "Host proxy-web1\n");
    f.home.write(QStringLiteral(".ssh/config.d/prod-web3"), "Host prod-web3\n  HostName 10.0.3.7\n");
    QFile::rename(f.home.path(QStringLiteral(".ssh/config.d/db")), f.home.path(QStringLiteral(".ssh/config.d/legacy-db")));
    QVERIFY(f.open());

    typeInto(f.destinations(), typed);
    const QStringList shown = offered(f.destinations());
    QCOMPARE(shown.mid(0, static_cast<int>(best.size())), best);
    QCOMPARE(shown.size(), matches);
}

// Each match shows where its name matched, and a host's row also whom ssh logs in as, where.
void TestTolvane::matchesShowWhatWasFound()
{
    const DialogFixture &f = *fixture;
    typeInto(f.destinations(), QStringLiteral("WEB"));
    const QAbstractItemModel *matches = matchList(f.destinations())->model();
    const QModelIndex web1 = matches->index(0, 0);
    QCOMPARE(web1.data().toString(), QStringLiteral("web1"));
    QCOMPARE(web1.data(MatchDelegate::MatchedTextRole).value<QVector<base::MatchedText>>(),
             (QVector<base::MatchedText> { { 0, 3 } }));
    QCOMPARE(web1.data(MatchDelegate::AsideRole).toString(), QStringLiteral("deploy@192.0.2.10"));
    const QModelIndex slash = matches->index(1, 0);
    QCOMPARE(slash.data().toString(), QStringLiteral("../.ssh/config.d/web1"));
    QCOMPARE(slash.data(MatchDelegate::MatchedTextRole).value<QVector<base::MatchedText>>(),
             (QVector<base::MatchedText> { { 17, 3 } }));
    QCOMPARE(slash.data(MatchDelegate::AsideRole).toString(), QString());
}

namespace {

// The ways a user leaves the destination box after typing into it.
using SearchEnder = void (*)(const DialogFixture &f);
void pressTab(const DialogFixture &f)
{
    QTest::keyClick(f.destinations(), Qt::Key_Tab);
}
void pressEnter(const DialogFixture &f)
{
    QTest::keyClick(f.destinations(), Qt::Key_Return);
}
void pressCommandMnemonic(const DialogFixture &f)
{
    QTest::keyClick(f.destinations(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), f.commands());
}
void clickAnotherWidget(const DialogFixture &f)
{
    QCheckBox *box = f.checkBox("checkBox_maxTermWindow");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}
void pressRun(const DialogFixture &f)
{
    QTest::mouseClick(f.widget<QPushButton>("pushButton_go"), Qt::LeftButton);
    f.waitForLaunches();
}

} // namespace

Q_DECLARE_METATYPE(SearchEnder)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A search typed, how it ends, and the destination, the first line of the status area and what
// runs after it ended.
void searchEndColumns()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SearchEnder>("ending");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("runs");
}

struct SearchEnd
{
    QString typed;
    SearchEnder ending;
    QString destination;
    QString status;
    QByteArray runs;
};

// The row of searchEndColumns(), with a command file for the host that the searches find.
SearchEnd searchEnd(const DialogFixture &f)
{
    QFETCH(QString, typed);
    QFETCH(SearchEnder, ending);
    QFETCH(QString, destination);
    QFETCH(QString, status);
    QFETCH(QByteArray, runs);
    f.home.write(QStringLiteral(".config/tolvane/pi-garage"), "vcgencmd measure_temp\n");
    return { typed, ending, destination, status, runs };
}

} // namespace

void TestTolvane::destinationSearchEnds_data()
{
    searchEndColumns();

    const QByteArray garage = "pi-garage\nxfce4-terminal ran\n";
    const QString toGarage = QStringLiteral("Opens a shell on pi-garage");
    QTest::newRow("the only match, Tab") << "garage" << &pressTab << "pi-garage" << toGarage << garage;
    QTest::newRow("the only match, Enter") << "garage" << &pressEnter << "pi-garage" << toGarage << garage;
    QTest::newRow("the only match, a mnemonic") << "garage" << &pressCommandMnemonic << "pi-garage" << toGarage << garage;
    QTest::newRow("the only match, a click on another widget")
        << "garage" << &clickAnotherWidget << "pi-garage" << toGarage << garage;
    QTest::newRow("the only match, Run pressed") << "garage" << &pressRun << "pi-garage" << toGarage << garage + garage;
    QTest::newRow("a host's name in other case, Tab")
        << "WEB1" << &pressTab << "web1" << "Opens a shell on web1 (deploy@192.0.2.10:2222)"
        << QByteArray("web1\nxfce4-terminal ran\n");
    QTest::newRow("the start of a host, Tab")
        << "gitl" << &pressTab << "gitlab" << "Opens a shell on gitlab" << QByteArray("gitlab\nxfce4-terminal ran\n");
    const QString noMatch = QStringLiteral("No destination matches \u201cgarage2\u201d: choose one to run the command.");
    QTest::newRow("no match, Tab") << "garage2" << &pressTab << "db" << noMatch << QByteArray();
    QTest::newRow("no match, Enter") << "garage2" << &pressEnter << "db" << noMatch << QByteArray();
    QTest::newRow("no match, a mnemonic") << "garage2" << &pressCommandMnemonic << "db" << noMatch << QByteArray();
    QTest::newRow("no match, Run pressed") << "garage2" << &pressRun << "db" << noMatch << QByteArray();
}

// However the typing in the destination box ends, it ends as Enter ends it: the highlighted
// match is chosen (and the command box rebuilt for it), and a search that matched nothing puts
// the destination back, says so, and runs nothing until a destination is chosen.
void TestTolvane::destinationSearchEnds()
{
    const DialogFixture &f = *fixture;
    const auto [typed, ending, destination, status, runs] = searchEnd(f);
    f.chooseDestination(QStringLiteral("db"));
    typeInto(f.destinations(), typed);
    QCOMPARE(f.destinations()->currentText(), typed);

    CapturedOutput output(stdout);
    ending(f);
    QCOMPARE(f.destinations()->currentText(), destination);
    QCOMPARE(f.destinations()->currentIndex(), f.destinations()->findText(destination));
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), status);
    QCOMPARE(f.commandItems().contains(QStringLiteral("vcgencmd measure_temp")), destination == QLatin1String("pi-garage"));
    QTest::mouseClick(f.widget<QPushButton>("pushButton_go"), Qt::LeftButton);
    f.waitForLaunches();
    QCOMPARE(output.text(), runs);
}

void TestTolvane::longHostSearchEndsOnItsMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SearchEnder>("ending");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("terminalArguments");

    const QStringList notRun { "(not run)" };
    const QString toHost = QStringLiteral("Opens a shell on host-1999");
    QTest::newRow("Enter") << "host-1999" << &pressEnter << "host-1999" << toHost << notRun;
    QTest::newRow("Run pressed") << "host-1999" << &pressRun << "host-1999" << toHost
                                 << QStringList { "--initial-title=host-1999: shell", "-e", "ssh -t host-1999" };
    QTest::newRow("no match, Tab") << "host-x" << &pressTab << local
                                   << "No destination matches \u201chost-x\u201d: choose one to run the command." << notRun;
}

// A destination search that ends while a long host list is still being searched ends on the
// matches of the text typed, as on a short list. (The list of matches is shown as the search
// finishes: what the terminal got, not standard output, tells what ran.)
void TestTolvane::longHostSearchEndsOnItsMatches()
{
    QFETCH(QString, typed);
    QFETCH(SearchEnder, ending);
    QFETCH(QString, destination);
    QFETCH(QString, status);
    QFETCH(QStringList, terminalArguments);
    const DialogFixture &f = *fixture;
    for (int i = 0; i < 20000; ++i)
        f.home.write(QStringLiteral(".ssh/config.d/host-%1").arg(i), "Host host-" + QByteArray::number(i) + '\n');
    QVERIFY(fixture->open());
    typeInto(f.destinations(), typed);
    ending(f);
    f.waitForLaunches();
    QCOMPARE(f.destinations()->currentText(), destination);
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), status);
    QCOMPARE(f.terminalArguments(), terminalArguments);
}

void TestTolvane::previewFollowsTheHighlight_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("status");

    const QString destinations = QStringLiteral("comboBox_destination");
    const QString commands = QStringLiteral("comboBox_commands");
    const QString onLocal = QStringLiteral("Runs on Local (On this Computer): ");
    QTest::newRow("typed command, nothing highlighted") << commands << "ngi" << QList<int>() << onLocal + "ngi";
    QTest::newRow("a command highlighted")
        << commands << "ngi" << QList<int> { Qt::Key_Down } << "Highlighted: " + onLocal + "NGINX -t";
    QTest::newRow("the next command highlighted")
        << commands << "ngi" << QList<int> { Qt::Key_Down, Qt::Key_Down } << "Highlighted: " + onLocal + "tail -f /var/log/nginx/error.log";
    QTest::newRow("the list closed") << commands << "ngi" << QList<int> { Qt::Key_Down, Qt::Key_Escape } << onLocal + "ngi";
    const QString toWeb1 = QStringLiteral("Highlighted: Opens a shell on web1 (deploy@192.0.2.10:2222)");
    QTest::newRow("the first destination that matches") << destinations << "web" << QList<int>() << toWeb1;
    QTest::newRow("Down passes over a host that cannot run") << destinations << "web" << QList<int> { Qt::Key_Down } << toWeb1;
}

// While the keyboard moves through the matches, the status area shows what would run if the
// highlighted one were chosen; nothing is chosen meanwhile.
void TestTolvane::previewFollowsTheHighlight()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, status);
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), nginxCommands);
    f.chooseDestination(local);
    typeInto(f.box(box), typed);
    for (const int key : keys)
        QTest::keyClick(f.box(box), Qt::Key(key));
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), status);
    QCOMPARE(f.destinations()->currentIndex(), 0);
    QCOMPARE(f.commands()->currentIndex(), 0);
}

void TestTolvane::escapeClosesOnlyAnIdleDialog_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("shown");

    const QString destinations = QStringLiteral("comboBox_destination");
    const QString commands = QStringLiteral("comboBox_commands");
    QTest::newRow("a destination search that matches nothing") << destinations << "nosuchhost" << true << local;
    QTest::newRow("a destination search with matches") << destinations << "git" << true << local;
    QTest::newRow("the command box's list of matches") << commands << "ngi" << true << "ngi";
    QTest::newRow("nothing pending") << commands << "" << false << "";
}

// Escape first ends what is under way in a box; only then does it close the dialog.
void TestTolvane::escapeClosesOnlyAnIdleDialog()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, staysOpen);
    QFETCH(QString, shown);
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), nginxCommands);
    f.chooseDestination(local);
    typeInto(f.box(box), typed);
    QTest::keyClick(f.box(box), Qt::Key_Escape);
    QCOMPARE(f.dialog->isVisible(), staysOpen);
    QCOMPARE(f.box(box)->currentText(), shown);
}

void TestTolvane::strayMnemonicTypesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");

    QTest::newRow("command box") << "comboBox_commands" << "htop";
    QTest::newRow("destination box, searching") << "comboBox_destination" << "gi";
}

// With the local entry current the X11 box is disabled, and its mnemonic names nothing.
void TestTolvane::strayMnemonicTypesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    const DialogFixture &f = *fixture;
    QVERIFY(!f.checkBox("checkBox_sshX11Forwarding")->isEnabled());
    typeInto(f.box(box), typed);
    QTest::keyClick(f.box(box), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(f.box(box), Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(f.box(box)->currentText(), typed);
    QCOMPARE(QApplication::focusWidget(), f.box(box));
}

namespace {

// Chooses a command from the box's own list.
void pickCommand(const DialogFixture &f, const QString &text)
{
    f.commands()->setCurrentIndex(f.commands()->findText(text, Qt::MatchExactly));
    QCOMPARE(f.commands()->currentText(), text);
}

} // namespace

// One command runs on one host after another: the text in the command box survives a change
// of destination, typed or picked, and a picked entry still runs as its file's bytes.
void TestTolvane::commandSurvivesRebuild()
{
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), "echo \xff\n");
    f.chooseDestination(QStringLiteral("web1"));
    typeCommand(f, QStringLiteral("df -h /"));
    f.chooseDestination(QStringLiteral("db"));
    QCOMPARE(f.commands()->currentText(), QStringLiteral("df -h /"));
    QCOMPARE(f.run(), QByteArray("db\nxfce4-terminal ran\n"));
    QCOMPARE(f.terminalArguments(),
             (QStringList { "--initial-title=db: df -h /", "-e", R"(ssh -t db  "bash -c 'export DISPLAY=${DISPLAY:-:0}; df -h /'")" }));

    f.chooseDestination(QStringLiteral("web1"));
    pickCommand(f, QStringLiteral("uptime"));
    f.chooseDestination(local);
    QCOMPARE(f.commandItems(), (QStringList { "", "echo \ufffd", "local-only" }));
    QCOMPARE(f.commands()->currentText(), QStringLiteral("uptime"));

    pickCommand(f, QStringLiteral("echo \ufffd"));
    f.chooseDestination(QStringLiteral("web1"));
    QCOMPARE(f.commands()->currentIndex(), 1);
    f.run();
    QCOMPARE(f.terminalArgumentBytes().value(2),
             QByteArray(R"(ssh -t web1  "bash -c 'export DISPLAY=${DISPLAY:-:0}; echo )" "\xff" R"('")"));
}

// A box that takes no typing keeps an equal entry current, else its first.
void TestTolvane::commandSurvivesRebuildInPlainBox()
{
    QByteArray form = projectForm();
    const QByteArray editable = "<property name=\"editable\"><bool>true</bool></property>";
    form.remove(form.lastIndexOf(editable), editable.size());
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), form);
    QVERIFY(fixture->open());
    const DialogFixture &f = *fixture;
    QVERIFY(!f.commands()->isEditable());

    f.chooseDestination(QStringLiteral("web1"));
    pickCommand(f, QStringLiteral("htop"));
    f.chooseDestination(QStringLiteral("db"));
    QCOMPARE(f.commands()->currentText(), QStringLiteral("htop"));
    f.chooseDestination(QStringLiteral("web1"));
    pickCommand(f, QStringLiteral("uptime"));
    f.chooseDestination(QStringLiteral("db"));
    QCOMPARE(f.commands()->currentIndex(), 0);
}

// At the dialog's own size the status area shows the preview and the notes below it whole.
void TestTolvane::statusShowsPreviewAndNotesWhole()
{
    QFile::remove(fixture->home.path(QStringLiteral(".ssh/config")));
    fixture->home.write(QStringLiteral(".config/tolvane/commands.txt"), "ls \xe2\x80\xae;touch X #\nuptime\n");
    QVERIFY(fixture->open());
    const DialogFixture &f = *fixture;
    f.chooseDestination(QStringLiteral("web1"));
    typeCommand(f, QStringLiteral("journalctl --since today --unit nginx.service --no-pager"));
    QCoreApplication::processEvents();
    const auto *status = f.widget<QPlainTextEdit>("plainTextEdit_status");
    const QStringList lines = status->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].startsWith(QLatin1String("Runs on web1")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QLatin1String("ssh itself does not read")), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QLatin1String("Left out of the list")), qPrintable(lines[2]));
    QCOMPARE(status->verticalScrollBar()->maximum(), 0);
}

void TestTolvane::setUpHint_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<QString>("hint");

    const QString none = QStringLiteral("ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line "
                                        "\u201cInclude config.d/*\u201d at the top of ~/.ssh/config.");
    QTest::newRow("no ~/.ssh/config") << QByteArray() << none;
    QTest::newRow("an Include at the top") << QByteArray("Include config.d/*\n") << QString();
    QTest::newRow("an Include captured by a Host block")
        << QByteArray("Host bastion\n  User admin\nInclude config.d/*\n") << none;
    QTest::newRow("an Include of some files only")
        << QByteArray("Include config.d/web1 ~/.ssh/config.d/db\n")
        << QStringLiteral("ssh itself does not read the files of 5 of these hosts in ~/.ssh/config.d: add the line "
                          "\u201cInclude config.d/*\u201d at the top of ~/.ssh/config.");
}

// At start, the status area says when ssh would not read the files that the hosts come from.
void TestTolvane::setUpHint()
{
    QFETCH(QByteArray, sshConfig);
    QFETCH(QString, hint);
    QFile::remove(fixture->home.path(QStringLiteral(".ssh/config")));
    if (!sshConfig.isNull())
        fixture->home.write(QStringLiteral(".ssh/config"), sshConfig);
    QVERIFY(fixture->open());
    const QStringList lines = statusText(*fixture).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(1), hint);
}

void TestTolvane::hostsNotListed_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<QByteArray>("included");
    QTest::addColumn<QString>("note");

    const QString two = QStringLiteral("2 hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.");
    QTest::newRow("none") << QByteArray("Include config.d/*\n") << QByteArray() << QString();
    QTest::newRow("hosts in ~/.ssh/config")
        << QByteArray("Include config.d/*\nHost flat17 flat18 *.lan !flat19\n  User me\nHost web1\n") << QByteArray() << two;
    QTest::newRow("one host in ~/.ssh/config")
        << QByteArray("Include config.d/*\nHost flat17\n") << QByteArray()
        << QStringLiteral("1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.");
    QTest::newRow("hosts in an Include outside config.d")
        << QByteArray("Include config.d/* hosts.conf\n") << QByteArray("Host flat17\nHost flat18 db\n") << two;
    QTest::newRow("hosts only in config.d") << QByteArray("Include config.d/*\n") << QByteArray("Host flat17\n") << QString();
}

// At start, the status area counts the hosts that ssh knows from ~/.ssh/config and the list
// lacks, once; the list stays as config.d makes it.
void TestTolvane::hostsNotListed()
{
    QFETCH(QByteArray, sshConfig);
    QFETCH(QByteArray, included);
    QFETCH(QString, note);
    fixture->home.write(QStringLiteral(".ssh/config"), sshConfig);
    if (!included.isNull())
        fixture->home.write(QStringLiteral(".ssh/hosts.conf"), included);
    QVERIFY(fixture->open());
    const QStringList lines = statusText(*fixture).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(1), note);
    QCOMPARE(fixture->destinations()->count(), 8);
}

// Where a Match block could set a detail before the value shown, the status area says so.
void TestTolvane::matchNoteInTheStatus()
{
    fixture->home.write(QStringLiteral(".ssh/config"), "Match exec true\n  Port 1\nHost *\n  Include config.d/*\n");
    QVERIFY(fixture->open());
    fixture->chooseDestination(QStringLiteral("web1"));
    QCOMPARE(statusText(*fixture).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Opens a shell on web1 (deploy@192.0.2.10:2222 (a Match block may change this))"));
}

namespace {

// Holds the reading of the dialog's lists while it lives, so that a test acts before they are in:
// the dialog's reader waits for release(), then reads as the program does.
class HeldReading
{
public:
    HeldReading() = default;
    ~HeldReading() { release(); }
    HeldReading(const HeldReading &) = delete;
    HeldReading &operator=(const HeldReading &) = delete;

    // The reader for the dialog; with hostFiles given, it says that ~/.ssh/config.d lists so
    // many entries before it waits.
    catalog::StartListReader reader(std::optional<int> hostFiles = std::nullopt) const
    {
        return [gate = m_gate, hostFiles](const catalog::UserPaths &paths, int commandRoom, catalog::StartListProgress *progress) {
            if (hostFiles)
                progress->hostFilesListed.store(*hostFiles);
            {
                const QMutexLocker locker(&gate->mutex);
                while (gate->held)
                    gate->released.wait(&gate->mutex);
            }
            return catalog::readStartLists(paths, commandRoom, progress);
        };
    }
    // Held dialog on the current home.
    std::unique_ptr<Tolvane> dialog(std::optional<int> hostFiles = std::nullopt) const
    {
        return std::make_unique<Tolvane>(catalog::UserPaths::current(), nullptr, reader(hostFiles));
    }

    void release()
    {
        const QMutexLocker locker(&m_gate->mutex);
        m_gate->held = false;
        m_gate->released.wakeAll();
    }

private:
    // Shared with the reading, which may outlive the test's scope by the time it takes to wake.
    struct Gate
    {
        QMutex mutex;
        QWaitCondition released;
        bool held = true;
    };
    const std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
};

} // namespace

// The dialog is shown with the local entry before any file is read, and runs on it at once.
void TestTolvane::runOnTheLocalEntryBeforeTheLists()
{
    const DialogFixture &f = *fixture;
    HeldReading reading;
    fixture->dialog = reading.dialog();
    QSignalSpy read(f.dialog.get(), &Tolvane::listsRead);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.destinations()->count(), 1);
    QCOMPARE(f.destinations()->currentText(), local);
    QCOMPARE(f.commandItems(), QStringList { QString() });

    QCOMPARE(f.run(), local.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(read.count(), 0);

    reading.release();
    QVERIFY(read.wait(30000));
    QCOMPARE(f.destinations()->count(), 8);
    QCOMPARE(f.destinations()->currentText(), local);
    QCOMPARE(f.commandItems(), defaultCommands);
}

void TestTolvane::searchBeforeTheHostsEndsOnThem_data()
{
    searchEndColumns();

    const QString toGarage = QStringLiteral("Opens a shell on pi-garage");
    QTest::newRow("Tab") << "garage" << &pressTab << "pi-garage" << toGarage << QByteArray();
    QTest::newRow("Enter") << "garage" << &pressEnter << "pi-garage" << toGarage << QByteArray();
    QTest::newRow("a click on another widget") << "garage" << &clickAnotherWidget << "pi-garage" << toGarage << QByteArray();
    QTest::newRow("Run pressed: it runs once the hosts are in")
        << "garage" << &pressRun << "pi-garage" << toGarage << QByteArray("pi-garage\nxfce4-terminal ran\n");
    QTest::newRow("the start of the local entry, Enter")
        << "loc" << &pressEnter << local << "Opens a shell on " + local << QByteArray();
    const QString noMatch = QStringLiteral("No destination matches \u201cgarage2\u201d: choose one to run the command.");
    QTest::newRow("no match, Enter") << "garage2" << &pressEnter << local << noMatch << QByteArray();
    QTest::newRow("no match, Run pressed: nothing runs") << "garage2" << &pressRun << local << noMatch << QByteArray();
}

// A destination search that ends before the hosts are in ends on them all once they are: the
// keys and clicks made meanwhile are answered, and nothing is chosen or run from half a list.
void TestTolvane::searchBeforeTheHostsEndsOnThem()
{
    const DialogFixture &f = *fixture;
    const auto [typed, ending, destination, status, runs] = searchEnd(f);
    HeldReading reading;
    fixture->dialog = reading.dialog();
    QSignalSpy read(f.dialog.get(), &Tolvane::listsRead);
    typeInto(f.destinations(), typed);
    QCOMPARE(f.destinations()->currentText(), typed);

    CapturedOutput output(stdout);
    ending(f);
    QCOMPARE(f.destinations()->count(), 1);
    QCOMPARE(f.destinations()->currentText(), typed);
    QVERIFY(!f.dialog->findChild<launch::LaunchJob *>());

    reading.release();
    QVERIFY(read.wait(30000));
    f.waitForLaunches();
    QCOMPARE(f.destinations()->currentText(), destination);
    QCOMPARE(f.destinations()->currentIndex(), f.destinations()->findText(destination));
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), status);
    QCOMPARE(f.commandItems().contains(QStringLiteral("vcgencmd measure_temp")), destination == QLatin1String("pi-garage"));
    QCOMPARE(output.text(), runs);
}

// Text typed into the destination box before the hosts are in is searched for among them all
// when they come, while the search is still under way.
void TestTolvane::searchUnderWayCoversTheArrivedHosts()
{
    const DialogFixture &f = *fixture;
    HeldReading reading;
    fixture->dialog = reading.dialog();
    QSignalSpy read(f.dialog.get(), &Tolvane::listsRead);
    typeInto(f.destinations(), QStringLiteral("git"));
    QCOMPARE(offered(f.destinations()), QStringList());

    reading.release();
    QVERIFY(read.wait(30000));
    QCOMPARE(offered(f.destinations()), (QStringList { ">gitlab", "pi-garage" }));
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("git"));
    QTest::keyClick(f.destinations(), Qt::Key_Return);
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("gitlab"));
}

// A box toggled before the lists are in rebuilds the command list once they are, from them.
void TestTolvane::rebuildBeforeTheListsWaitsForThem()
{
    const DialogFixture &f = *fixture;
    HeldReading reading;
    fixture->dialog = reading.dialog();
    QSignalSpy read(f.dialog.get(), &Tolvane::listsRead);
    f.setChecked("checkBox_showCommandsDefault", false);
    QCOMPARE(f.commandItems(), QStringList { QString() });

    reading.release();
    QVERIFY(read.wait(30000));
    QCOMPARE(f.commandItems(), QStringList { "local-only" });
    f.setChecked("checkBox_showCommandsDefault", true);
    QCOMPARE(f.commandItems(), defaultCommands + QStringList { "local-only" });
}

void TestTolvane::readingNote_data()
{
    QTest::addColumn<std::optional<int>>("hostFiles");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("note");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString unknown = QStringLiteral("Reading SSH hosts\u2026");
    QTest::newRow("before the folder is listed") << std::optional<int>() << english << unknown;
    QTest::newRow("an empty folder") << std::optional<int>(0) << english << unknown;
    QTest::newRow("one entry") << std::optional<int>(1) << english << QStringLiteral("Reading 1 SSH host\u2026");
    QTest::newRow("two entries") << std::optional<int>(2) << english << QStringLiteral("Reading 2 SSH hosts\u2026");
    QTest::newRow("ten thousand, in English digits")
        << std::optional<int>(10000) << english << QStringLiteral("Reading 10,000 SSH hosts\u2026");
    QTest::newRow("ten thousand, in German digits")
        << std::optional<int>(10000) << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("Reading 10.000 SSH hosts\u2026");
    QTest::newRow("ten thousand, in Arabic digits") << std::optional<int>(10000) << QLocale(QLocale::Arabic, QLocale::Egypt)
                                                    << QStringLiteral("Reading \u0661\u0660\u066c\u0660\u0660\u0660 SSH hosts\u2026");
}

// Reading that takes a while is said in the status area, with the number of host files once
// they are listed, and the note goes once the lists are in.
void TestTolvane::readingNote()
{
    QFETCH(std::optional<int>, hostFiles);
    QFETCH(QLocale, locale);
    QFETCH(QString, note);
    const QLocale previous;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    const DialogFixture &f = *fixture;
    HeldReading reading;
    fixture->dialog = reading.dialog(hostFiles);
    QSignalSpy read(f.dialog.get(), &Tolvane::listsRead);
    QVERIFY(QTest::qWaitFor([&f, &note] { return statusText(f).contains(note); }, 10000));
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), "Opens a shell on " + local);
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 1, 1), note);

    reading.release();
    QVERIFY(read.wait(30000));
    QVERIFY2(!statusText(f).contains(QStringLiteral("Reading")), qPrintable(statusText(f)));
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), "Opens a shell on " + local);
}

// A form whose destination box takes no typing gets a plain combo box, which still chooses.
void TestTolvane::plainDestinationBoxStillWorks()
{
    QFile form(QStringLiteral(":/ui/tolvane.ui"));
    QVERIFY(form.open(QIODevice::ReadOnly));
    QByteArray contents = form.readAll();
    const QByteArray editable = "<property name=\"editable\"><bool>true</bool></property>";
    QVERIFY(contents.contains(editable));
    contents.replace(contents.indexOf(editable), editable.size(), QByteArray());
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), contents);
    QVERIFY(fixture->open());
    const DialogFixture &f = *fixture;
    QVERIFY(!f.destinations()->isEditable());
    QVERIFY(!f.destinations()->findChild<FilterPopup *>());
    QVERIFY(f.commands()->findChild<FilterPopup *>());
    f.chooseDestination(QStringLiteral("web1"));
    QCOMPARE(f.commandItems(), defaultCommands + QStringList({ "uptime", "df -h" }));
    QCOMPARE(f.run(), QByteArray("web1\nxfce4-terminal ran\n"));
}

// A form whose boxes take no typing opens their lists as the project's form does: under the
// box, as many rows as the box shows at most. A style that opens such a list over the box
// instead first measures the text of every entry, which takes seconds with a million.
namespace {

// Searches the destination box and marks the first match.
void markMatch(const DialogFixture &f, const QString &typed, boxSteps::Step mark)
{
    boxSteps::search(f.destinations(), typed);
    mark(f.destinations());
}

QString runButtonText(const DialogFixture &f)
{
    return f.widget<QPushButton>("pushButton_go")->text();
}

// The destinations named, in the box's order, which is the order that ~/.ssh/config.d lists.
QStringList inTheBoxOrder(const DialogFixture &f, QStringList names)
{
    return boxSteps::inTheBoxOrder(f.destinations(), std::move(names));
}

} // namespace

void TestTolvane::severalDestinationsAreChosenByMarks_data()
{
    boxSteps::addMarkingColumns();
    boxSteps::addWaysToChooseByMarks();
}

// Marks keep the list open and show a check mark; closing it chooses the marked hosts, in the
// box's order whatever the order of marking: the box shows them all, the first is its current
// entry, the run button and the status area count them, and a press opens a tab for each.
void TestTolvane::severalDestinationsAreChosenByMarks()
{
    QFETCH(boxSteps::Finder, find);
    QFETCH(boxSteps::Step, mark);
    QFETCH(boxSteps::Step, close);
    const DialogFixture &f = *fixture;
    f.chooseDestination(local);
    // Marked last to first, so that the order of marking is not the box's.
    const QStringList hosts = inTheBoxOrder(f, { "web1", "db", "pi-garage" });
    for (auto host = hosts.crbegin(); host != hosts.crend(); ++host) {
        find(f.destinations(), *host);
        mark(f.destinations());
        QVERIFY(boxSteps::openList(f.destinations()));
        QVERIFY(boxSteps::highlightedIsMarked(f.destinations()));
    }
    close(f.destinations());
    QVERIFY(!boxSteps::openList(f.destinations()));

    QCOMPARE(f.destinations()->currentText(), hosts.join(QStringLiteral(", ")));
    QCOMPARE(f.destinations()->currentIndex(), f.destinations()->findText(hosts.first()));
    QCOMPARE(runButtonText(f), QStringLiteral("&Run on 3"));
    QStringList shown { "3 destinations" };
    QByteArray output;
    QStringList titles;
    for (const QString &host : hosts) {
        shown.append(QStringLiteral("Opens a shell on ") + host + (host == "web1" ? " (deploy@192.0.2.10:2222)" : ""));
        output += host.toUtf8() + '\n';
        titles.append(QStringLiteral("--initial-title=") + host + QStringLiteral(": shell"));
    }
    QCOMPARE(statusText(f).split(QLatin1Char('\n')).mid(0, 4), shown);
    QCOMPARE(f.run(), output + "xfce4-terminal ran\n");
    const QStringList arguments = f.terminalArguments();
    QCOMPARE(arguments.filter(QStringLiteral("--initial-title=")), titles);
    QCOMPARE(arguments.count(QStringLiteral("--tab")), 2);

    f.chooseDestination(QStringLiteral("db"));
    QCOMPARE(runButtonText(f), QStringLiteral("&Run"));
    QCOMPARE(f.run(), QByteArray("db\nxfce4-terminal ran\n"));
}

// A mark taken away leaves the others; one left is a single choice, as choosing it is.
void TestTolvane::aMarkIsTakenAway()
{
    const DialogFixture &f = *fixture;
    markMatch(f, QStringLiteral("web1"), &boxSteps::pressCtrlEnter);
    markMatch(f, QStringLiteral("db"), &boxSteps::pressCtrlSpace);
    markMatch(f, QStringLiteral("web1"), &boxSteps::ctrlClick);
    QVERIFY(!boxSteps::highlightedIsMarked(f.destinations()));
    pressEnter(f);
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("db"));
    QCOMPARE(runButtonText(f), QStringLiteral("&Run"));
    QCOMPARE(statusText(f).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Opens a shell on db"));
    QCOMPARE(f.run(), QByteArray("db\nxfce4-terminal ran\n"));
}

using CommandsByFirst = QMap<QString, QStringList>;
Q_DECLARE_METATYPE(CommandsByFirst)

void TestTolvane::severalDestinationsOfferTheCommandsTheyShare_data()
{
    QTest::addColumn<QStringList>("chosen");
    // The commands offered for them, by the one of them that comes first in the box
    QTest::addColumn<CommandsByFirst>("hostCommands");
    QTest::addColumn<bool>("x11Enabled");

    const CommandsByFirst webAndDb { { "web1", { "uptime", "df -h" } }, { "db", { "df -h", "uptime" } } };
    QTest::newRow("what both hold, in the first one's order") << QStringList { "web1", "db" } << webAndDb << true;
    QTest::newRow("marked the other way round") << QStringList { "db", "web1" } << webAndDb << true;
    QTest::newRow("three share one") << QStringList { "db", "web1", "pi-garage" }
                                     << CommandsByFirst { { "db", { "uptime" } }, { "web1", { "uptime" } }, { "pi-garage", { "uptime" } } }
                                     << true;
    QTest::newRow("a host without a file shares nothing")
        << QStringList { "web1", "gitlab" } << CommandsByFirst { { "web1", {} }, { "gitlab", {} } } << true;
    QTest::newRow("the local entry first, a host after it")
        << QStringList { local, "web1" } << CommandsByFirst { { local, {} } } << true;
}

// No destination is offered a command from another one's list; a host among them enables X11.
void TestTolvane::severalDestinationsOfferTheCommandsTheyShare()
{
    QFETCH(QStringList, chosen);
    QFETCH(CommandsByFirst, hostCommands);
    QFETCH(bool, x11Enabled);
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/db"), "free -m\ndf -h\nuptime\n");
    f.home.write(QStringLiteral(".config/tolvane/pi-garage"), "uptime\nvcgencmd measure_temp\n");
    f.chooseDestination(local);
    QVERIFY(!f.checkBox("checkBox_sshX11Forwarding")->isEnabled());
    for (const QString &typed : chosen)
        markMatch(f, typed, &boxSteps::pressCtrlEnter);
    pressEnter(f);
    const QString first = inTheBoxOrder(f, chosen).first();
    QVERIFY2(hostCommands.contains(first), qPrintable(first));
    QCOMPARE(f.commandItems(), defaultCommands + hostCommands[first]);
    QCOMPARE(f.checkBox("checkBox_sshX11Forwarding")->isEnabled(), x11Enabled);
}

void TestTolvane::markingStopsAtTheLimit_data()
{
    boxSteps::addMarkingColumns();
    QTest::addColumn<boxSteps::MarkNote>("note");

    QTest::newRow("list of matches") << &boxSteps::search << &boxSteps::pressCtrlEnter << &boxSteps::pressEnter << &boxSteps::matchCountText;
    QTest::newRow("full list") << &boxSteps::highlightInFullList << &boxSteps::pressCtrlEnterInFullList << &boxSteps::pressEnterInFullList << &boxSteps::toolTipText;
}

// A mark past the most destinations that a press runs on is refused with a note, and the list
// stays open with those marked so far.
void TestTolvane::markingStopsAtTheLimit()
{
    QFETCH(boxSteps::Finder, find);
    QFETCH(boxSteps::Step, mark);
    QFETCH(boxSteps::Step, close);
    QFETCH(boxSteps::MarkNote, note);
    DialogFixture &f = *fixture;
    for (int host = 1; host <= launch::maximumDestinations + 1; ++host)
        f.home.write(QStringLiteral(".ssh/config.d/node%1").arg(host, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Host node%1\n").arg(host, 2, 10, QLatin1Char('0')).toLatin1());
    QVERIFY(f.open());
    QStringList marked;
    for (int host = 1; host <= launch::maximumDestinations; ++host) {
        marked.append(QStringLiteral("node%1").arg(host, 2, 10, QLatin1Char('0')));
        find(f.destinations(), marked.last());
        mark(f.destinations());
        QVERIFY(boxSteps::highlightedIsMarked(f.destinations()));
    }
    find(f.destinations(), QStringLiteral("node33"));
    mark(f.destinations());
    QVERIFY(!boxSteps::highlightedIsMarked(f.destinations()));
    QCOMPARE(note(f.destinations()), QStringLiteral("At most 32 entries can be chosen at once."));
    QVERIFY(boxSteps::openList(f.destinations()));
    close(f.destinations());
    QCOMPARE(runButtonText(f), QStringLiteral("&Run on 32"));
    QCOMPARE(f.run(), (inTheBoxOrder(f, marked) << "xfce4-terminal ran\n").join(QLatin1Char('\n')).toUtf8());
    QCOMPARE(f.terminalArguments().count(QStringLiteral("--tab")), launch::maximumDestinations - 1);
}

void TestTolvane::plainBoxesListUnderThemselves()
{
    QFile form(QStringLiteral(":/ui/tolvane.ui"));
    QVERIFY(form.open(QIODevice::ReadOnly));
    const QByteArray contents = form.readAll().replace("<property name=\"editable\"><bool>true</bool></property>", "");
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), contents);
    fixture->home.write(QStringLiteral(".config/tolvane/commands.txt"), QByteArray(1000, 'x').replace("x", "uptime\n"));
    QVERIFY(fixture->open());
    for (QComboBox *box : { fixture->destinations(), fixture->commands() }) {
        QVERIFY(!box->isEditable());
        box->showPopup();
        const QWidget *list = box->view()->window();
        QVERIFY(list->isVisible());
        QVERIFY2(list->geometry().top() >= box->mapToGlobal(QPoint(0, box->height() - 1)).y(), qPrintable(box->objectName()));
        QVERIFY2(list->height() <= (box->maxVisibleItems() + 1) * box->view()->sizeHintForRow(0), qPrintable(box->objectName()));
        box->hidePopup();
    }
    QCOMPARE(fixture->commands()->count(), 1001);
}

namespace {

QList<QDialog *> visibleAboutWindows()
{
    QList<QDialog *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == QLatin1String("About Tolvane"))
            windows.append(qobject_cast<QDialog *>(window));
    }
    return windows;
}

} // namespace

void TestTolvane::aboutWindowIsReplaced()
{
    const DialogFixture &f = *fixture;
    QPushButton *about = f.widget<QPushButton>("pushButton_about");
    QTest::mouseClick(about, Qt::LeftButton);
    const QList<QDialog *> first = visibleAboutWindows();
    QCOMPARE(first.size(), 1);
    QVERIFY(first[0]->parent() == nullptr);
    QVERIFY(!first[0]->isModal());
    QVERIFY(first[0]->findChild<QDialogButtonBox *>());
    const QPointer<QDialog> older = first[0];

    QTest::mouseClick(about, Qt::LeftButton);
    QVERIFY(older.isNull());
    const QList<QDialog *> second = visibleAboutWindows();
    QCOMPARE(second.size(), 1);

    // The main dialog stays usable while the about window is open.
    QCOMPARE(f.run(), local.toUtf8() + "\nxfce4-terminal ran\n");

    // Its Close button, wired in the form, closes it.
    QTest::mouseClick(second[0]->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close), Qt::LeftButton);
    QVERIFY(visibleAboutWindows().isEmpty());
}

// The program ends when its last window closes, whichever that is.
void TestTolvane::aboutWindowOutlivesMainDialog()
{
    const DialogFixture &f = *fixture;
    QStringList steps;
    QTimer::singleShot(0, f.dialog.get(), [&] {
        QTest::mouseClick(f.widget<QPushButton>("pushButton_about"), Qt::LeftButton);
        f.dialog->close();
        steps << QStringLiteral("main dialog closed");
        QTimer::singleShot(0, f.dialog.get(), [&] {
            steps << QStringLiteral("still running");
            const QList<QDialog *> windows = visibleAboutWindows();
            if (windows.size() == 1)
                windows[0]->close();
            steps << QStringLiteral("about window closed");
        });
    });
    QTimer::singleShot(20000, f.dialog.get(), [] { QCoreApplication::exit(99); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(steps, (QStringList { "main dialog closed", "still running", "about window closed" }));
}

void TestTolvane::brokenAboutForm_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("not a form") << QByteArray("<ui version=\"4.0\"><widget") << QByteArray("tolvane: ui/about.ui: ");
    QTest::newRow("folder in its place") << QByteArray() << QByteArray("tolvane: cannot read ui/about.ui: not a regular file\n");
}

void TestTolvane::brokenAboutForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, error);
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("about.ui"), form);
    const DialogFixture &f = *fixture;

    CapturedOutput errors(stderr);
    QTest::mouseClick(f.widget<QPushButton>("pushButton_about"), Qt::LeftButton);
    const QByteArray written = errors.text();
    QVERIFY2(written.startsWith(error) && written.count('\n') == 1, written.constData());
    QVERIFY(visibleAboutWindows().isEmpty());
    QCOMPARE(f.run(), local.toUtf8() + "\nxfce4-terminal ran\n");
}

QTEST_MAIN(TestTolvane)
#include "tst_tolvane.moc"
