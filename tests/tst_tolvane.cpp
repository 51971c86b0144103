#include "app/filterpopup.h"
#include "app/matchdelegate.h"
#include "app/tolvane.h"

#include "catalog/destinations.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/fixturetree.h"
#include "tests/support/standins.h"
#include "tests/support/workingdirectory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

namespace {

const QString local = catalog::localDestination();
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
        home.write(QStringLiteral(".config/tolvane/commands.txt"), "ls -l\n\n  htop  \n");
        home.write(QStringLiteral(".config/tolvane/web1"), "uptime\r\ndf -h\r\n");
        home.write(QStringLiteral(".config/tolvane/Local (On this Computer)"), "local-only\n");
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

    // Presses the run button and returns what the press wrote to standard output.
    QByteArray run() const
    {
        CapturedOutput output(stdout);
        QTest::mouseClick(widget<QPushButton>("pushButton_go"), Qt::LeftButton);
        return output.text();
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
    void typedTextRunsVerbatim_data();
    void typedTextRunsVerbatim();
    void hiddenCharactersAreLeftOut();
    void statusShowsWhatRuns_data();
    void statusShowsWhatRuns();
    void statusShowsFailures();
    void entriesRunTheirFileBytes();
    void longEntryRunsWhole();
    void commandListIsBounded();
    void typingFiltersEntries_data();
    void typingFiltersEntries();
    void pickedMatchIsAChoice();
    void hostsAreFoundByWhatTheyAre_data();
    void hostsAreFoundByWhatTheyAre();
    void matchesShowWhatWasFound();
    void matchesAreCounted_data();
    void matchesAreCounted();
    void typedDestinationNeverRuns_data();
    void typedDestinationNeverRuns();
    void plainDestinationBoxStillWorks();
    void plainBoxesListUnderThemselves();
    void hostToolTips_data();
    void hostToolTips();
    void setUpHint_data();
    void setUpHint();

    void aboutWindowIsReplaced();
    void aboutWindowOutlivesMainDialog();
    void brokenAboutForm_data();
    void brokenAboutForm();

private:
    std::unique_ptr<DialogFixture> fixture;
};

void TestTolvane::init()
{
    fixture = std::make_unique<DialogFixture>();
    fixture->dialog = std::make_unique<Tolvane>();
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
    QCOMPARE(f.destinations()->count(), 7);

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
    QTest::newRow("host whose name is a path") << false << true << "../.ssh/config.d/web1" << QStringList();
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
    QCOMPARE(f.commands()->currentText(), commands.value(0));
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
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")), (QStringList { "-e", "" }));

    f.chooseDestination(QStringLiteral("web1"));
    QVERIFY(x11->isEnabled());
    QVERIFY(x11->isChecked());
    f.run();
    const QStringList arguments = f.standIns.arguments(QStringLiteral("xfce4-terminal")).value_or(QStringList());
    QVERIFY2(arguments.value(1).startsWith(QStringLiteral("ssh -t  -X web1 ")), qPrintable(arguments.join(QLatin1Char('|'))));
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

    QTest::newRow("local") << local << "htop" << QStringList() << QStringList { "-e", "htop" };
    QTest::newRow("local, every option")
        << local << "htop" << QStringList { "checkBox_sudo", "checkBox_maxTermWindow", "checkBox_keepTermOpen" }
        << QStringList { "--maximize", "--hold", "-e", " sudo -S htop" };
    QTest::newRow("local, blank command") << local << "" << QStringList() << QStringList { "-e", "" };
    QTest::newRow("host") << "web1" << "uptime" << QStringList()
                          << QStringList { "-e", R"(ssh -t web1  "bash -c 'export DISPLAY=${DISPLAY:-:0}; uptime'")" };
    QTest::newRow("host, every option")
        << "web1" << "df -h"
        << QStringList { "checkBox_sudo", "checkBox_sshX11Forwarding", "checkBox_maxTermWindow", "checkBox_keepTermOpen" }
        << QStringList { "--maximize", "--hold", "-e",
                         R"(ssh -t  -X web1  sudo -S  "bash -c 'export DISPLAY=${DISPLAY:-:0}; df -h'")" };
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
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")), terminalArguments);
}

void TestTolvane::enterRunsTypedCommand()
{
    const DialogFixture &f = *fixture;
    f.commands()->setFocus();
    f.commands()->lineEdit()->clear();
    QTest::keyClicks(f.commands(), QStringLiteral("echo typed"));
    CapturedOutput output(stdout);
    QTest::keyClick(f.commands(), Qt::Key_Return);
    QCOMPARE(output.text(), local.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")), (QStringList { "-e", "echo typed" }));
    QCOMPARE(f.commandItems(), defaultCommands);
}

void TestTolvane::refusedDestinationRunsNothing()
{
    const DialogFixture &f = *fixture;
    const QString hostile = QStringLiteral("$(touch %1/pwned)").arg(f.home.path());
    f.chooseDestination(hostile);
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

namespace {

QString statusText(const DialogFixture &f)
{
    return f.widget<QPlainTextEdit>("plainTextEdit_status")->toPlainText();
}

void typeInto(QComboBox *box, const QString &text)
{
    // Focus moves, and leaving a box is seen, only in the active window: the one that is, once
    // the activation of a popup closed meanwhile has come through.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Replaces the text of the command box by typing, as a person does.
void typeCommand(const DialogFixture &f, const QString &text)
{
    f.commands()->lineEdit()->selectAll();
    typeInto(f.commands(), QStringLiteral("\b") + text);
}

} // namespace

void TestTolvane::typedTextRunsVerbatim_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withEnter");

    // Enter in the box picks the highlighted match; Tab leaves the matches and the text as typed.
    QTest::newRow("an option of another case, Tab and Enter") << "ls -L" << true;
    QTest::newRow("the start of a longer entry, Run clicked") << "ls" << false;
    QTest::newRow("an entry in other letter case, Tab and Enter") << "LS" << true;
    QTest::newRow("the start of an entry, Tab and Enter") << "ls -" << true;
}

// No completion and no matching replaces what was typed with an entry of the list.
void TestTolvane::typedTextRunsVerbatim()
{
    QFETCH(QString, typed);
    QFETCH(bool, withEnter);
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), "ls -l\nls -la; touch X\nls\n");
    f.chooseDestination(local);

    typeCommand(f, typed);
    CapturedOutput output(stdout);
    if (withEnter) {
        QTest::keyClick(f.commands(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    else
        QTest::mouseClick(f.widget<QPushButton>("pushButton_go"), Qt::LeftButton);
    QCOMPARE(output.text(), local.toUtf8() + "\nxfce4-terminal ran\n");
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")), (QStringList { "-e", typed }));
    QCOMPARE(f.commands()->currentText(), typed);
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
    QTest::newRow("no command") << "web1" << "" << false << "Runs on web1 (deploy@192.0.2.10:2222): (no command)";
    QTest::newRow("host declaring no address") << "db" << "uptime" << false << "Runs on db: uptime";
    QTest::newRow("a command hidden behind spaces")
        << local << "touch X;" + QString(300, QLatin1Char(' ')) + "htop" << false
        << QString::fromUtf8("Runs on Local (On this Computer): touch X;\u27e8300 spaces\u27e9htop");
    QTest::newRow("tab, leading space, bidirectional override")
        << local << QString::fromUtf8(" ls\t\u202e;touch X #") << false
        << QString::fromUtf8("Runs on Local (On this Computer): \u27e8space\u27e9ls\u27e8tab\u27e9\u27e8U+202E\u27e9;touch X #");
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

// After a failure the status area shows it, until the next change.
void TestTolvane::statusShowsFailures()
{
    const DialogFixture &f = *fixture;
    const QString hostile = QStringLiteral("$(touch %1/pwned)").arg(f.home.path());
    f.chooseDestination(hostile);
    f.run();
    QCOMPARE(statusText(f), QStringLiteral("Not run: not running on \"%1\": it is not a plain host name").arg(hostile));

    f.chooseDestination(QStringLiteral("web1"));
    QCOMPARE(statusText(f), QStringLiteral("Runs on web1 (deploy@192.0.2.10:2222): (no command)"));
    {
        const ScopedEnvironment noTerminal("PATH", QFile::encodeName(f.home.path()));
        QCOMPARE(f.run(), QByteArray("web1\n"));
    }
    QCOMPARE(statusText(f), QStringLiteral("Not run: xfce4-terminal not found on the search path"));
    f.setChecked("checkBox_sudo", true);
    QCOMPARE(statusText(f), QStringLiteral("Runs on web1 (deploy@192.0.2.10:2222) with sudo: (no command)"));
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
    QCOMPARE(f.standIns.argumentBytes(QStringLiteral("xfce4-terminal")), (QByteArrayList { "-e", "bash -c 'echo \xff\xfe'" }));
}

// A long entry is shortened where the popup and the line edit (at most 32767 characters) show
// it, never where it runs.
void TestTolvane::longEntryRunsWhole()
{
    const DialogFixture &f = *fixture;
    const QByteArray longCommand = "echo " + QByteArray(100 * 1000, 'x');
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), longCommand + '\n');
    f.chooseDestination(local);
    QVERIFY(qobject_cast<QListView *>(f.commands()->view())->uniformItemSizes());
    const QModelIndex entry = f.commands()->model()->index(1, 0);
    QVERIFY(entry.data(Qt::DisplayRole).toString().size() <= 301);
    f.commands()->setCurrentIndex(1);
    f.run();
    QCOMPARE(f.standIns.argumentBytes(QStringLiteral("xfce4-terminal")), (QByteArrayList { "-e", longCommand }));
    QVERIFY(statusText(f).contains(QStringLiteral("\u27e8and %1 more characters\u27e9").arg(longCommand.size() - 10000)));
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

// What the list of matches under a box offers, top to bottom, and the highlighted one.
QStringList offered(const QComboBox *box)
{
    const QListView *matches = box->findChild<FilterPopup *>()->matches();
    QStringList texts;
    if (!matches->isVisible())
        return texts;
    for (int row = 0; row < matches->model()->rowCount(); ++row) {
        const QString text = matches->model()->index(row, 0).data().toString();
        texts.append(row == matches->currentIndex().row() ? QLatin1Char('>') + text : text);
    }
    return texts;
}

} // namespace

void TestTolvane::typingFiltersEntries_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");

    const QString destinations = QStringLiteral("comboBox_destination");
    const QString commands = QStringLiteral("comboBox_commands");
    const QList<int> enter { Qt::Key_Return };
    QTest::newRow("a host by the middle of its name")
        << destinations << "garage" << QStringList { ">pi-garage" } << enter << "pi-garage";
    const QStringList nginx { ">NGINX -t", "tail -f /var/log/nginx/error.log", "restart nginx" };
    QTest::newRow("commands holding the text, the one starting with it first, ignoring case")
        << commands << "ngi" << nginx << enter << "NGINX -t";
    QTest::newRow("Down moves the highlight")
        << commands << "ngi" << nginx << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return }
        << "tail -f /var/log/nginx/error.log";
    QTest::newRow("more words than the start of an entry")
        << commands << "restart ngi" << QStringList { ">restart nginx" } << enter << "restart nginx";
    QTest::newRow("Escape puts back a command box's text")
        << commands << "ngi" << nginx << QList<int> { Qt::Key_Down, Qt::Key_Escape } << "";
    QTest::newRow("Escape puts back the destination")
        << destinations << "git" << QStringList { ">gitlab", "pi-garage" } << QList<int> { Qt::Key_Escape } << local;
    QTest::newRow("nothing matches: no list, the typed text stays")
        << commands << "nginx -T; reboot" << QStringList() << QList<int>() << "nginx -T; reboot";
}

// Typing narrows a box's entries to those holding the text; the keys move through them, pick one
// or put back what was there.
void TestTolvane::typingFiltersEntries()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), nginxCommands);
    f.chooseDestination(local);

    QComboBox *filtered = f.box(box);
    typeInto(filtered, typed);
    QCOMPARE(::offered(filtered), offered);
    for (const int key : keys)
        QTest::keyClick(filtered, Qt::Key(key));
    QVERIFY(::offered(filtered).isEmpty() || keys.isEmpty());
    QCOMPARE(filtered->currentText(), shown);
}

// A match picked is a choice from the list: the command box is rebuilt for it and the X11 box
// follows, as for a choice from the whole list, and the picked entry is what runs.
void TestTolvane::pickedMatchIsAChoice()
{
    const DialogFixture &f = *fixture;
    f.home.write(QStringLiteral(".config/tolvane/pi-garage"), "vcgencmd measure_temp\n");
    QSignalSpy activated(f.destinations(), QOverload<int>::of(&QComboBox::activated));

    typeInto(f.destinations(), QStringLiteral("GARAGE"));
    QTest::keyClick(f.destinations(), Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("pi-garage"));
    QCOMPARE(f.commandItems(), defaultCommands + QStringList { "vcgencmd measure_temp" });
    QVERIFY(f.checkBox("checkBox_sshX11Forwarding")->isEnabled());

    typeInto(f.commands(), QStringLiteral("temp"));
    QTest::keyClick(f.commands(), Qt::Key_Return);
    QCOMPARE(f.run(), QByteArray("pi-garage\nxfce4-terminal ran\n"));
    QCOMPARE(f.standIns.arguments(QStringLiteral("xfce4-terminal")),
             (QStringList { "-e", R"(ssh -t pi-garage  "bash -c 'export DISPLAY=${DISPLAY:-:0}; vcgencmd measure_temp'")" }));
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
    f.dialog = std::make_unique<Tolvane>();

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
    const QAbstractItemModel *matches = f.destinations()->findChild<FilterPopup *>()->matches()->model();
    const QModelIndex web1 = matches->index(0, 0);
    QCOMPARE(web1.data().toString(), QStringLiteral("web1"));
    QCOMPARE(web1.data(MatchDelegate::MatchedTextRole).value<QVector<catalog::MatchedText>>(),
             (QVector<catalog::MatchedText> { { 0, 3 } }));
    QCOMPARE(web1.data(MatchDelegate::AsideRole).toString(), QStringLiteral("deploy@192.0.2.10"));
    const QModelIndex slash = matches->index(1, 0);
    QCOMPARE(slash.data().toString(), QStringLiteral("../.ssh/config.d/web1"));
    QCOMPARE(slash.data(MatchDelegate::MatchedTextRole).value<QVector<catalog::MatchedText>>(),
             (QVector<catalog::MatchedText> { { 17, 3 } }));
    QCOMPARE(slash.data(MatchDelegate::AsideRole).toString(), QString());
}

void TestTolvane::matchesAreCounted_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("count");

    const QString commands = QStringLiteral("comboBox_commands");
    QTest::newRow("commands, in English") << commands << "en_US" << "job-999" << "11 of 10,002";
    QTest::newRow("commands, German digit grouping") << commands << "de_DE" << "job-999" << "11 of 10.002";
    QTest::newRow("one match") << commands << "en_US" << "job-9999" << "1 of 10,002";
    QTest::newRow("hosts") << "comboBox_destination" << "en_US" << "git" << "2 of 7";
}

// The list's last line says how many entries match, of how many, as the locale writes numbers:
// here of the blank entry, 10,000 jobs and the local entry's own command.
void TestTolvane::matchesAreCounted()
{
    QFETCH(QString, box);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, count);
    const DialogFixture &f = *fixture;
    QByteArray jobs;
    for (int i = 0; i < 10000; ++i)
        jobs += "job-" + QByteArray::number(i) + '\n';
    f.home.write(QStringLiteral(".config/tolvane/commands.txt"), jobs);
    f.chooseDestination(local);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    typeInto(f.box(box), typed);
    QLocale::setDefault(before);
    const QLabel *line = f.box(box)->findChild<FilterPopup *>()->matchCount();
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), count);
}

void TestTolvane::typedDestinationNeverRuns_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leavingKey");

    QTest::newRow("no host of that name, Enter") << "garage2" << int(Qt::Key_Return);
    QTest::newRow("no host of that name, Tab") << "garage2" << int(Qt::Key_Tab);
    QTest::newRow("a host's name in other case, Tab") << "WEB1" << int(Qt::Key_Tab);
    QTest::newRow("the start of a host, Tab") << "gitl" << int(Qt::Key_Tab);
}

// Whatever is typed into the destination box, it shows its current entry again once the typing
// is left, and the run goes there; Enter picks nothing that is no entry, and runs nothing.
void TestTolvane::typedDestinationNeverRuns()
{
    QFETCH(QString, typed);
    QFETCH(int, leavingKey);
    const DialogFixture &f = *fixture;
    f.chooseDestination(QStringLiteral("db"));
    typeInto(f.destinations(), typed);
    QCOMPARE(f.destinations()->currentText(), typed);

    CapturedOutput output(stdout);
    QTest::keyClick(f.destinations(), Qt::Key(leavingKey));
    QCOMPARE(output.text(), QByteArray());
    QCOMPARE(f.destinations()->currentText(), QStringLiteral("db"));
    QCOMPARE(f.destinations()->currentIndex(), f.destinations()->findText(QStringLiteral("db")));
    QCOMPARE(f.run(), QByteArray("db\nxfce4-terminal ran\n"));
}

void TestTolvane::hostToolTips_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("every detail")
        << QByteArray("Host web1\n  HostName 192.0.2.10\n  User deploy\n  Port 2222\n  ProxyJump bastion\n")
        << "~/.ssh/config.d/entry\nHostName: 192.0.2.10\nUser: deploy\nPort: 2222\nProxyJump: bastion";
    QTest::newRow("none declared") << QByteArray("Host web1\n  ForwardAgent no\n") << "~/.ssh/config.d/entry";
    QTest::newRow("first value wins, from the top and from matching blocks")
        << QByteArray("User admin\nHost web1\n  User deploy\n  Port 22\nHost other\n  HostName other.example\n"
                      "Host web*\n  HostName web1.example\n  Port 2222\nMatch exec true\n  ProxyJump bastion\n")
        << "~/.ssh/config.d/entry\nHostName: web1.example\nUser: admin\nPort: 22";
    QTest::newRow("markup and hidden characters are shown as text")
        << QByteArray("Host web1\n  HostName <img/src=/etc/passwd>\n  User a\xe2\x80\xae" "b\n")
        << "~/.ssh/config.d/entry\nHostName: <img/src=/etc/passwd>\nUser: a\u27e8U+202E\u27e9b";
}

// Each host's tooltip names its file and what the file declares for reaching the host, from
// what start-up read. A second file declaring web1 makes two such entries, told apart by them.
void TestTolvane::hostToolTips()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, toolTip);
    fixture->home.write(QStringLiteral(".ssh/config.d/entry"), file);
    fixture->dialog = std::make_unique<Tolvane>();
    const QComboBox *destinations = fixture->destinations();
    QStringList shown;
    for (int row = 0; row < destinations->count(); ++row) {
        const QString markup = destinations->itemData(row, Qt::ToolTipRole).toString();
        QVERIFY2(!markup.contains(QLatin1String("<img")), qPrintable(markup));
        QTextDocument rendered;
        rendered.setHtml(markup);
        if (destinations->itemText(row) == QLatin1String("web1"))
            shown.append(rendered.toPlainText());
    }
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.contains(toolTip), qPrintable(shown.join(QStringLiteral(" | "))));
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
        << QStringLiteral("ssh itself does not read the files of 4 of these hosts in ~/.ssh/config.d: add the line "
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
    fixture->dialog = std::make_unique<Tolvane>();
    const QStringList lines = statusText(*fixture).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(1), hint);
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
    fixture->dialog = std::make_unique<Tolvane>();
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
void TestTolvane::plainBoxesListUnderThemselves()
{
    QFile form(QStringLiteral(":/ui/tolvane.ui"));
    QVERIFY(form.open(QIODevice::ReadOnly));
    const QByteArray contents = form.readAll().replace("<property name=\"editable\"><bool>true</bool></property>", "");
    const WorkingDirectory directory;
    directory.placeForm(QStringLiteral("tolvane.ui"), contents);
    fixture->home.write(QStringLiteral(".config/tolvane/commands.txt"), QByteArray(1000, 'x').replace("x", "uptime\n"));
    fixture->dialog = std::make_unique<Tolvane>();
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
