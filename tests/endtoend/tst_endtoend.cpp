#include "tests/endtoend/commands.h"
#include "tests/endtoend/desktop.h"
#include "tests/endtoend/filetrace.h"
#include "tests/endtoend/launchersession.h"
#include "tests/endtoend/sshserver.h"
#include "tests/endtoend/system.h"
#include "tests/support/fixturetree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

Q_DECLARE_METATYPE(HostCommand)

namespace {

// Positions in the command box: the blank entry, the default commands, then the destination's own.
int defaultCommandIndex(DefaultCommand command)
{
    return 1 + static_cast<int>(command);
}

int firstOwnCommandIndex()
{
    return 1 + int(defaultCommands.size());
}

int hostCommandIndex(HostCommand command)
{
    return firstOwnCommandIndex() + static_cast<int>(command);
}

constexpr char noTerminals[] = "sshd as this user cannot hand out terminals: /dev/pts is not mounted with gid=5 here";

bool sudoNeedsNoPassword()
{
    return ::geteuid() == 0 || runHelper(QStringLiteral("sudo"), { "-n", "true" }).has_value();
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void localCommandChosenFromTheList();
    void localCommandTyped();
    void localCommandWithSudo();
    void localShellCommand_data();
    void localShellCommand();
    void latin1EntryRunsItsBytes();
    void remoteCommand_data();
    void remoteCommand();
    void remoteCommandWithSudo();
    void commandTextReachesTheHostUnchanged();
    void keptOpenAndMaximised();
    void typedPartOfAHostFindsIt_data();
    void typedPartOfAHostFindsIt();
    void hostileDestinationsRunNothing_data();
    void hostileDestinationsRunNothing();
    void pressReturnsWithNoTerminalServer();
    void pressReturnsWhenATerminalServerRuns();
    void pressWithStandardStreamsGone_data();
    void pressWithStandardStreamsGone();
    void clicksWhileTheFirstTerminalRunsEachRun();
    void doubleClickOnRunRunsOnce();
    void closingLeavesTerminalsRunning();
    void refusedConnectionLeavesItsWindowOpen();
    void emptyCommandOnAHostGivesAShell();
    void severalDestinationsRunInTabsOfOneNewWindow_data();
    void severalDestinationsRunInTabsOfOneNewWindow();
    void writesNothingUnderHome();
    void loadsNoOpenGL();
    void screenReaderHearsTheDialog();

private:
    void runOnWeb1(HostCommand command, const QString &options, const QString &result, const QString &expected);
    void startSession(const QProcessEnvironment &environment);
    QString standardOutputPath() const;
    void expectLocalResult(const QString &result, const QStringList &lines);
    QString resultPath(const QString &name) const;
    std::optional<QByteArray> waitForResult(const QString &name, int timeoutMs = 30000) const;
    QStringList visibleTerminals() const;
    bool waitUntilNoShellRuns(int timeoutMs = 30000) const;
    void closeTerminals() const;
    QStringList announcedDestinations() const;
    QStringList tabTitles(const QString &window, int tabs) const;

    FixtureTree tree;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<SshServer> server;
    std::unique_ptr<LauncherSession> session;
    QProcessEnvironment launcherEnvironment;
};

QString TestEndToEnd::resultPath(const QString &name) const
{
    return tree.path(QStringLiteral("results/") + name);
}

void TestEndToEnd::initTestCase()
{
    QStringList missing;
    for (const char *program : { "Xvfb", "xfwm4", "xfce4-terminal", "/usr/sbin/sshd", "/usr/bin/ssh", "ssh-keygen",
                                 "sudo", "xdotool", "xprop", "xdpyinfo", "xwininfo", "xauth", "wmctrl", "setsid", "setpriv", "bash",
                                 "strace", "/usr/bin/python3" }) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty() && !QFile::exists(QLatin1String(program)))
            missing.append(QLatin1String(program));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing programs: ") + missing.join(QLatin1Char(' '))));
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");

    desktop = std::make_unique<Desktop>();
    QVERIFY2(desktop->error().isEmpty(), qPrintable(desktop->error()));
    server = std::make_unique<SshServer>();
    QVERIFY2(server->error().isEmpty(), qPrintable(server->error()));

    const QString resultsFolder = tree.path(QStringLiteral("results"));
    const auto withResults = [&](QStringList lines) -> QByteArray {
        return lines.replaceInStrings(results, resultsFolder).join(QLatin1Char('\n')).toUtf8() + '\n';
    };
    tree.makeDirectory(QStringLiteral("results"));
    tree.write(QStringLiteral("home/.ssh/config.d/web1"), "Host web1\n");
    tree.write(QStringLiteral("home/.ssh/config.d/gitlab"), "Host gitlab\n");
    tree.write(QStringLiteral("home/.ssh/config.d/pi-garage"), "Host pi-garage\n");
    tree.write(QStringLiteral("home/.ssh/config.d/refused"), "Host refused\n");
    tree.write(QStringLiteral("home/.ssh/config.d/substitution"),
               "Host \"$(touch " + resultsFolder.toUtf8() + "/pwned-substitution)\"\n");
    tree.write(QStringLiteral("home/.ssh/config.d/option"),
               "Host \"-oProxyCommand=touch " + resultsFolder.toUtf8() + "/pwned-option\"\n");
    tree.write(QStringLiteral("home/.config/tolvane/commands.txt"), withResults(defaultCommands));
    tree.write(QStringLiteral("home/.config/tolvane/web1"), withResults(hostCommands));
    // refused: a port on which nobody listens.
    QTcpServer unused;
    QVERIFY(unused.listen(QHostAddress::LocalHost));
    const quint16 refusedPort = unused.serverPort();
    unused.close();
    tree.write(QStringLiteral("ssh_config"), server->clientConfiguration(QStringLiteral("web1")).toUtf8()
                                                 + server->clientConfiguration(QStringLiteral("web2")).toUtf8()
                                                 + QStringLiteral("Host refused\n  HostName 127.0.0.1\n  Port %1\n").arg(refusedPort).toUtf8());
    tree.makeDirectory(QStringLiteral("bin"));
    QVERIFY(server->writeClientWrapper(tree.path(QStringLiteral("bin")), tree.path(QStringLiteral("ssh_config"))));

    launcherEnvironment = desktop->environment();
    launcherEnvironment.insert(QStringLiteral("HOME"), tree.path(QStringLiteral("home")));
    // The keys that the suite presses are the English mnemonics.
    launcherEnvironment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    launcherEnvironment.insert(QStringLiteral("PATH"), tree.path(QStringLiteral("bin")) + QLatin1Char(':')
                                                         + launcherEnvironment.value(QStringLiteral("PATH")));
}

void TestEndToEnd::init()
{
    // What an earlier test's commands wrote, even after their windows closed, is not this test's.
    QDir resultsFolder(tree.path(QStringLiteral("results")));
    for (const QString &name : resultsFolder.entryList(QDir::Files))
        resultsFolder.remove(name);
    startSession(launcherEnvironment);
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));
}

void TestEndToEnd::startSession(const QProcessEnvironment &environment)
{
    session.reset();
    const QString output = standardOutputPath();
    QFile::remove(output);
    session = std::make_unique<LauncherSession>(*desktop, QStringList { TOLVANE_EXECUTABLE }, environment, output);
}

QString TestEndToEnd::standardOutputPath() const
{
    return tree.path(QStringLiteral("stdout-%1").arg(QString::fromLatin1(QTest::currentTestFunction())));
}

void TestEndToEnd::cleanup()
{
    closeTerminals();
    waitUntilNoShellRuns(20000);
    session.reset();
}

std::optional<QByteArray> TestEndToEnd::waitForResult(const QString &name, int timeoutMs) const
{
    QFile file(resultPath(name));
    // The shell creates the file before the command writes it: it is whole once nobody holds it.
    if (!QTest::qWaitFor([&file] { return file.exists() && !isOpenInAnyProcess(file.fileName()); }, timeoutMs))
        return std::nullopt;
    return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
}

QStringList TestEndToEnd::visibleTerminals() const
{
    return desktop->visibleWindows(QStringLiteral("xfce4-terminal"));
}

bool TestEndToEnd::waitUntilNoShellRuns(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return session->runningShells().isEmpty(); }, timeoutMs);
}

void TestEndToEnd::closeTerminals() const
{
    for (const QString &window : visibleTerminals())
        desktop->closeWindow(window);
}

QStringList TestEndToEnd::announcedDestinations() const
{
    QFile output(standardOutputPath());
    output.open(QIODevice::ReadOnly);
    return QString::fromUtf8(output.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A local command chosen from the list and run with the mouse: in a terminal, as this user.
void TestEndToEnd::localCommandChosenFromTheList()
{
    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::LocalListed)));
    QVERIFY(session->clickRun());
    // The command's parent is the shell that keeps the window open on a failure, in the terminal.
    expectLocalResult(QStringLiteral("local-listed"), { "bash", "xfce4-terminal", QString::number(::getuid()) });
}

void TestEndToEnd::localCommandTyped()
{
    QVERIFY(session->typeCommand(QStringLiteral("sh -c 'id -u > %1'").arg(resultPath(QStringLiteral("local-typed")))));
    QVERIFY(session->key(QStringLiteral("Return")));
    expectLocalResult(QStringLiteral("local-typed"), { QString::number(::getuid()) });
}

void TestEndToEnd::localCommandWithSudo()
{
    if (!sudoNeedsNoPassword())
        QSKIP("sudo asks this user for a password, which the test cannot know");
    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::LocalSudo)));
    QVERIFY(session->key(QStringLiteral("alt+s")));
    QVERIFY(session->key(QStringLiteral("alt+r")));
    expectLocalResult(QStringLiteral("local-sudo"), { "0", userName() });
}

// The command wrote these lines, on this computer; then Escape closes the dialog, its last
// window, and the program ends with status 0.
void TestEndToEnd::expectLocalResult(const QString &result, const QStringList &lines)
{
    const std::optional<QByteArray> written = waitForResult(result);
    QVERIFY2(written, qPrintable(QStringLiteral("no result ") + result));
    QCOMPARE(QString::fromUtf8(*written).split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), QStringList { localEntry });

    QVERIFY(session->key(QStringLiteral("Escape")));
    QVERIFY2(session->waitForExit(30000), "the program did not end when its window closed");
    QCOMPARE(session->exitCode(), 0);
}

void TestEndToEnd::localShellCommand_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("pipeline") << "printf 'a\\nb\\nc\\n' | head -2 > RESULT" << "local-pipeline" << QByteArray("a\nb\n");
    QTest::newRow("quoted words") << "echo \"hello world\" > RESULT" << "local-quoted" << QByteArray("hello world\n");
    QTest::newRow("the environment as it was") << "printenv QT_XCB_GL_INTEGRATION > RESULT || echo unset > RESULT"
                                               << "local-environment" << QByteArray("unset\n");
}

// A local command that needs a shell gets one: its pipes, redirections and quotes work as typed.
void TestEndToEnd::localShellCommand()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QByteArray, output);
    QVERIFY(session->typeCommand(QString(typed).replace(QLatin1String("RESULT"), resultPath(result))));
    QVERIFY(session->key(QStringLiteral("Return")));
    QCOMPARE(waitForResult(result).value_or("(no result)"), output);
    QVERIFY(waitUntilNoShellRuns());
}

// In a Latin-1 locale, an entry runs as the bytes of its line: ö and ß stay the two bytes F6 DF.
void TestEndToEnd::latin1EntryRunsItsBytes()
{
    tree.makeDirectory(QStringLiteral("locales"));
    const QString locales = tree.path(QStringLiteral("locales"));
    // An English one, so that the keys below reach the widgets that their mnemonics name.
    QVERIFY2(runHelper(QStringLiteral("localedef"), { "-i", "en_US", "-f", "ISO-8859-1", locales + "/en_US.ISO-8859-1" }),
             "localedef could not make a Latin-1 locale");
    const QString localCommandFile = QStringLiteral("home/.config/tolvane/") + localEntry;
    const QString localCommands = tree.path(localCommandFile);
    tree.write(localCommandFile,
               "printf %s \xf6\xdf > " + QFile::encodeName(resultPath(QStringLiteral("latin1"))) + '\n');
    const auto removeLocalCommands = qScopeGuard([&] { QFile::remove(localCommands); });
    QProcessEnvironment latin1 = launcherEnvironment;
    latin1.insert(QStringLiteral("LOCPATH"), locales);
    latin1.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.ISO-8859-1"));
    session.reset();
    session = std::make_unique<LauncherSession>(*desktop, QStringList { TOLVANE_EXECUTABLE }, latin1,
                                                tree.path(QStringLiteral("stdout-latin1")));
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));

    // Toggling the per-destination box twice rebuilds the list with the local entry's file.
    QVERIFY(session->key(QStringLiteral("alt+h alt+h")));
    QVERIFY(session->chooseCommand(firstOwnCommandIndex()));
    QVERIFY(session->key(QStringLiteral("Return")));
    QCOMPARE(waitForResult(QStringLiteral("latin1")).value_or("(no result)"), QByteArray("\xf6\xdf"));
    QVERIFY(waitUntilNoShellRuns());
}

void TestEndToEnd::remoteCommand_data()
{
    QTest::addColumn<HostCommand>("command");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("on the host, in a terminal, DISPLAY :0")
        << HostCommand::RemotePlain << "" << "remote-plain"
        << QStringLiteral("/dev/pts/*\ndisplay=:0\n%1\nsudo_user=\nssh=127.0.0.1\n").arg(::getuid());
    QTest::newRow("with X11 forwarding, reaching this X server")
        << HostCommand::RemoteX11 << "alt+x" << "remote-x11"
        << QStringLiteral("/dev/pts/*\ndisplay=localhost:*\n  dimensions:    %1x%2 pixels*\n")
               .arg(Desktop::screenSize.width()).arg(Desktop::screenSize.height());
}

void TestEndToEnd::remoteCommand()
{
    QFETCH(HostCommand, command);
    QFETCH(QString, options);
    QFETCH(QString, result);
    QFETCH(QString, expected);
    runOnWeb1(command, options, result, expected);
}

void TestEndToEnd::remoteCommandWithSudo()
{
    if (!sudoNeedsNoPassword())
        QSKIP("sudo asks this user for a password, which the test cannot know");
    runOnWeb1(HostCommand::RemoteSudo, QStringLiteral("alt+s"), QStringLiteral("remote-sudo"),
              QStringLiteral("/dev/pts/*\ndisplay=:0\n0\nsudo_user=%1\nssh=\n").arg(userName()));
}

// Runs one of web1's commands with the options that keys set, and compares its result with a
// wildcard pattern.
void TestEndToEnd::runOnWeb1(HostCommand command, const QString &options, const QString &result, const QString &expected)
{
    if (!SshServer::canAllocateTerminals())
        QSKIP(noTerminals);

    QVERIFY(session->chooseDestination(QStringLiteral("web1")));
    QVERIFY(session->chooseCommand(hostCommandIndex(command)));
    if (!options.isEmpty())
        QVERIFY(session->key(options));
    QVERIFY(session->key(QStringLiteral("Return")));

    const std::optional<QByteArray> written = waitForResult(result);
    QVERIFY2(written, qPrintable(QStringLiteral("no result ") + result));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(expected)));
    QVERIFY2(pattern.match(QString::fromUtf8(*written)).hasMatch(), written->constData());
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), QStringList { "web1" });
}

// Quotes, the host's $HOME, backslashes and backquotes reach bash -c on the host exactly as they
// would if bash ran the command text itself there.
void TestEndToEnd::commandTextReachesTheHostUnchanged()
{
    if (!SshServer::canAllocateTerminals())
        QSKIP(noTerminals);
    const QString command = QString(hostCommands[static_cast<int>(HostCommand::Special)]).replace(results, tree.path(QStringLiteral("results")));
    QProcessEnvironment onTheHost = QProcessEnvironment::systemEnvironment();
    onTheHost.insert(QStringLiteral("HOME"), passwordDatabaseHome());
    QVERIFY(runHelper(QStringLiteral("bash"), { "-c", command }, 10000, onTheHost));
    const std::optional<QByteArray> direct = waitForResult(QStringLiteral("special"), 5000);
    QVERIFY(direct);
    QVERIFY(QFile::rename(resultPath(QStringLiteral("special")), resultPath(QStringLiteral("special-direct"))));
    QCOMPARE(*direct, QStringLiteral("it's|%1|a\\b|say \"hi\"|tick|$HOME|").arg(passwordDatabaseHome()).toUtf8());

    QVERIFY(session->chooseDestination(QStringLiteral("web1")));
    QVERIFY(session->chooseCommand(hostCommandIndex(HostCommand::Special)));
    QVERIFY(session->key(QStringLiteral("Return")));
    const std::optional<QByteArray> throughTolvane = waitForResult(QStringLiteral("special"));
    QVERIFY(throughTolvane);
    QCOMPARE(*throughTolvane, *direct);
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), QStringList { "web1" });
}

void TestEndToEnd::keptOpenAndMaximised()
{
    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::Held)));
    QVERIFY(session->key(QStringLiteral("alt+k alt+m Return")));
    QElapsedTimer pressed;
    pressed.start();
    QVERIFY(waitForResult(QStringLiteral("held")));

    // The command has ended; the window stays, and so does the shell that started the terminal
    // server, until the window closes.
    QTest::qWait(1000);
    const QStringList terminals = visibleTerminals();
    QCOMPARE(terminals.size(), 1);
    QVERIFY(!session->runningShells().isEmpty());

    const QString state = desktop->windowProperty(terminals[0], QStringLiteral("_NET_WM_STATE"));
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) && state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ")),
             qPrintable(state));
    const std::optional<QRect> frame = desktop->frame(terminals[0]);
    QVERIFY(frame);
    QCOMPARE(*frame, desktop->workArea());

    QElapsedTimer closing;
    closing.start();
    closeTerminals();
    QVERIFY(waitUntilNoShellRuns());
    qInfo("with keep-open, the shell of the press lasted %lld ms: until %lld ms after the window was closed",
          pressed.elapsed(), closing.elapsed());
    QCOMPARE(announcedDestinations(), QStringList { localEntry });
}

void TestEndToEnd::typedPartOfAHostFindsIt_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("Enter") << "Return";
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("the command box's mnemonic") << "alt+c";
}

// "garage" is in the middle of pi-garage and in no other host: typing it chooses pi-garage,
// where a search by the start of names would choose gitlab, however the typing is left. ssh cannot
// reach it, so its window stays open with the line saying so, until it is closed.
void TestEndToEnd::typedPartOfAHostFindsIt()
{
    QFETCH(QString, ending);
    QVERIFY(session->key(QStringLiteral("alt+d")));
    QVERIFY(session->type(QStringLiteral("garage")));
    QVERIFY(session->key(ending));
    QVERIFY(session->typeCommand(QStringLiteral("true")));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(QTest::qWaitFor([this] { return !announcedDestinations().isEmpty(); }, 20000));
    QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().size() == 1; }, 20000));
    closeTerminals();
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), QStringList { "pi-garage" });
}

void TestEndToEnd::hostileDestinationsRunNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("marker");

    QTest::newRow("command substitution") << "$(touch" << "pwned-substitution";
    QTest::newRow("ssh option") << "-oProxy" << "pwned-option";
}

// A host that no terminal line may name is listed greyed: typing its name finds nothing that
// can be chosen, and the press that follows runs nothing.
void TestEndToEnd::hostileDestinationsRunNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, marker);

    QVERIFY(session->chooseDestination(typed));
    QVERIFY(session->typeCommand(QStringLiteral("true")));
    QVERIFY(session->key(QStringLiteral("Return")));

    // The dialog goes on working; by the time the next command has run, anything that the
    // refused press could have started would have run too.
    QVERIFY(session->chooseDestination(QStringLiteral("Lo")));
    QVERIFY(session->typeCommand(QStringLiteral("sh -c 'echo > %1/after-%2'").arg(tree.path(QStringLiteral("results")), marker)));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(waitForResult(QStringLiteral("after-") + marker));
    QVERIFY(waitUntilNoShellRuns());
    QVERIFY(!QFile::exists(resultPath(marker)));
    QCOMPARE(announcedDestinations(), QStringList { localEntry });
}

// With no terminal server running, the first xfce4-terminal becomes the server and its shell
// lasts until its window closes; the press does not wait for it: a second press opens a second
// window while the first still runs.
void TestEndToEnd::pressReturnsWithNoTerminalServer()
{
    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::LongStarted)));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(waitForResult(QStringLiteral("long-started")));
    QVERIFY(session->typeCommand(QStringLiteral("sh -c 'echo > %1; sleep 10'").arg(resultPath(QStringLiteral("second-started")))));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(waitForResult(QStringLiteral("second-started")));
    QVERIFY2(!QFile::exists(resultPath(QStringLiteral("long-done"))), "the second press waited for the first command");
    QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().size() == 2; }, 20000));
    // The second shell handed its window to the server and is reaped; the first one's stays.
    QVERIFY(QTest::qWaitFor([this] { return session->runningShells().size() == 1; }, 20000));
    closeTerminals();
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), (QStringList { localEntry, localEntry }));
}

// With a terminal server already running, xfce4-terminal hands the new window to it and exits,
// so the shell of the press ends while the command still runs.
void TestEndToEnd::pressReturnsWhenATerminalServerRuns()
{
    ProcessGroup terminalServer(QStringLiteral("xfce4-terminal"), { "--hold", "-e", "true" }, desktop->environment());
    QVERIFY(QTest::qWaitFor([this] { return !visibleTerminals().isEmpty(); }, 20000));
    QCOMPARE(visibleTerminals().size(), 1);

    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::LongStarted)));
    QVERIFY(session->key(QStringLiteral("Return")));
    QElapsedTimer pressed;
    pressed.start();
    QVERIFY(waitForResult(QStringLiteral("long-started")));
    QVERIFY(waitUntilNoShellRuns());
    const qint64 blocked = pressed.elapsed();
    QVERIFY2(!QFile::exists(resultPath(QStringLiteral("long-done"))), "the shell waited for the command");
    QCOMPARE(visibleTerminals().size(), 2);
    qInfo("with a terminal server running, the shell of a press running 'sleep 10' lasted %lld ms", blocked);
    QCOMPARE(announcedDestinations(), QStringList { localEntry });
}

void TestEndToEnd::pressWithStandardStreamsGone_data()
{
    QTest::addColumn<QString>("startedBy");
    QTest::newRow("standard output a pipe whose reader has gone") << R"("$0" | true)";
    QTest::newRow("standard output closed") << R"(exec "$0" >&-)";
    QTest::newRow("standard error closed") << R"(exec "$0" 2>&-)";
}

// Started with a standard stream closed or its reader gone, a press, even a refused one that
// writes an error, still launches and leaves the dialog answering.
void TestEndToEnd::pressWithStandardStreamsGone()
{
    QFETCH(QString, startedBy);
    session.reset();
    session = std::make_unique<LauncherSession>(*desktop, QStringList { "sh", "-c", startedBy, TOLVANE_EXECUTABLE },
                                                launcherEnvironment, tree.path(QStringLiteral("stdout-streams")));
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));

    QVERIFY(session->chooseDestination(QStringLiteral("$(touch")));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(session->chooseDestination(QStringLiteral("Lo")));
    for (const QString &result : { QStringLiteral("streams-first"), QStringLiteral("streams-second") }) {
        QVERIFY(session->typeCommand(QStringLiteral("echo > %1").arg(resultPath(result))));
        QVERIFY(session->key(QStringLiteral("Return")));
        QVERIFY2(waitForResult(result), qPrintable(QStringLiteral("no result ") + result));
        QVERIFY(waitUntilNoShellRuns());
    }
    QVERIFY(!QFile::exists(resultPath(QStringLiteral("pwned-substitution"))));
}

// While the first terminal is open, each click on the run button runs the command again.
void TestEndToEnd::clicksWhileTheFirstTerminalRunsEachRun()
{
    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::Started)));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(waitForResult(QStringLiteral("started")));
    QVERIFY2(!session->runningShells().isEmpty(), "the first terminal's shell ended while its command was running");
    for (int click = 0; click < 3; ++click) {
        // Farther apart than a double click.
        QTest::qWait(1000);
        QVERIFY(session->clickRun());
    }
    QVERIFY(QTest::qWaitFor([this] { return announcedDestinations().size() == 4; }, 20000));
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), (QStringList { localEntry, localEntry, localEntry, localEntry }));
}

// The two clicks of a double click on the run button run the command once.
void TestEndToEnd::doubleClickOnRunRunsOnce()
{
    QVERIFY(session->typeCommand(QStringLiteral("sh -c 'echo run >> %1'").arg(resultPath(QStringLiteral("double-click")))));
    QVERIFY(session->clickRun());
    QVERIFY(waitForResult(QStringLiteral("double-click")));
    QVERIFY(waitUntilNoShellRuns());
    QFile::remove(resultPath(QStringLiteral("double-click")));
    QTest::qWait(1000);
    QVERIFY(session->clickRun(2));
    QVERIFY(waitForResult(QStringLiteral("double-click")));
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(QFile(resultPath(QStringLiteral("double-click"))).size(), qint64(4));
    QCOMPARE(announcedDestinations(), (QStringList { localEntry, localEntry }));
}

// Closing the dialog while the first terminal runs ends the program at once and leaves the
// terminal alone: its command runs to its end.
void TestEndToEnd::closingLeavesTerminalsRunning()
{
    QVERIFY(session->chooseCommand(defaultCommandIndex(DefaultCommand::LongStarted)));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(waitForResult(QStringLiteral("long-started")));
    // As a person closes it: the window manager asks the window to close.
    QVERIFY(desktop->x11(QStringLiteral("wmctrl"), { "-F", "-c", "Tolvane" }));
    QVERIFY2(session->waitForExit(30000), "the program did not end when its window closed");
    QCOMPARE(session->exitCode(), 0);
    QVERIFY2(!QFile::exists(resultPath(QStringLiteral("long-done"))), "the program waited for the terminal");
    QCOMPARE(visibleTerminals().size(), 1);
    QVERIFY2(waitForResult(QStringLiteral("long-done")), "the terminal's command did not run to its end");
}

// A host that refuses the connection: the window stays open with the line that says so, until
// a key is pressed. The window is titled with the destination and the command.
void TestEndToEnd::refusedConnectionLeavesItsWindowOpen()
{
    QVERIFY(session->chooseDestination(QStringLiteral("refused")));
    QVERIFY(session->typeCommand(QStringLiteral("uptime")));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().size() == 1; }, 20000));
    const QString terminal = visibleTerminals().value(0);
    const QString line = QStringLiteral("tolvane: ssh could not connect or lost the connection (status 255). Press a key to close this window.");
    QString text;
    QVERIFY2(QTest::qWaitFor([&] { text = desktop->terminalText(terminal).value_or(QString()); return text.contains(line); }, 30000),
             qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Connection refused")), qPrintable(text));
    QVERIFY2(desktop->windowProperty(terminal, QStringLiteral("_NET_WM_NAME")).contains(QLatin1String("\"refused: uptime")),
             qPrintable(desktop->windowProperty(terminal, QStringLiteral("_NET_WM_NAME"))));
    QTest::qWait(1000);
    QCOMPARE(visibleTerminals(), QStringList { terminal });

    QVERIFY(desktop->typeInto(terminal, QStringLiteral("x")));
    QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().isEmpty(); }, 20000));
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), QStringList { "refused" });
}

// An empty command on a host opens a shell there, in which a person types.
void TestEndToEnd::emptyCommandOnAHostGivesAShell()
{
    if (!SshServer::canAllocateTerminals())
        QSKIP(noTerminals);
    QVERIFY(session->chooseDestination(QStringLiteral("web1")));
    QVERIFY(session->chooseCommand(0));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().size() == 1; }, 20000));
    const QString terminal = visibleTerminals().value(0);
    const QString result = resultPath(QStringLiteral("shell-on-the-host"));
    // What is typed before the shell is up waits in its terminal.
    QVERIFY(desktop->typeInto(terminal, QStringLiteral("echo \"$SSH_CONNECTION\" > %1; tty >> %1\n").arg(result)));
    const QStringList lines = QString::fromUtf8(waitForResult(QStringLiteral("shell-on-the-host")).value_or("")).split(QLatin1Char('\n'));
    QVERIFY2(lines.value(0).startsWith(QLatin1String("127.0.0.1 ")) && lines.value(1).startsWith(QLatin1String("/dev/pts/")), qPrintable(lines.join('|')));
    QVERIFY(desktop->typeInto(terminal, QStringLiteral("exit\n")));
    QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().isEmpty(); }, 20000));
    QVERIFY(waitUntilNoShellRuns());
    QCOMPARE(announcedDestinations(), QStringList { "web1" });
}

// Traced from start to exit, through rebuilds, a launch and the about window, the program opens
// nothing under HOME for writing and creates, renames or removes nothing there.
// The titles of a terminal window's tabs from the one shown on, as Ctrl+Page Down shows each in
// turn and the window takes its title.
QStringList TestEndToEnd::tabTitles(const QString &window, int tabs) const
{
    // xprop prints _NET_WM_NAME(UTF8_STRING) = "the title"
    const auto title = [&] {
        const QString property = desktop->windowProperty(window, QStringLiteral("_NET_WM_NAME"));
        const auto start = property.indexOf(QLatin1String("= \""));
        return start < 0 ? QString() : property.trimmed().mid(start + 3).chopped(1);
    };
    QStringList titles;
    for (int tab = 0; tab < tabs; ++tab) {
        titles.append(title());
        if (!desktop->x11(QStringLiteral("xdotool"), { "windowactivate", "--sync", window, "key", "--clearmodifiers", "ctrl+Page_Down" }))
            return {};
        // A window of one tab keeps its title: the wait only bounds how long a switch may take.
        static_cast<void>(QTest::qWaitFor(
            [&] { return title() != titles.last(); }, 5000));
    }
    return titles;
}

void TestEndToEnd::severalDestinationsRunInTabsOfOneNewWindow_data()
{
    QTest::addColumn<bool>("terminalOpen");
    QTest::newRow("no terminal running") << false;
    QTest::newRow("a terminal window already open") << true;
}

// Three destinations marked in the destination search and run at once: one new window, a tab
// for each titled by its destination in the order they were marked, the command run on each in
// its place, and a window that was already open left as it was.
void TestEndToEnd::severalDestinationsRunInTabsOfOneNewWindow()
{
    QFETCH(bool, terminalOpen);
    if (!SshServer::canAllocateTerminals())
        QSKIP(noTerminals);
    std::unique_ptr<ProcessGroup> terminalServer;
    if (terminalOpen) {
        terminalServer = std::make_unique<ProcessGroup>(QStringLiteral("xfce4-terminal"),
                                                        QStringList { "--hold", "--initial-title=open before", "-e", "true" },
                                                        desktop->environment());
        QVERIFY(QTest::qWaitFor([this] { return visibleTerminals().size() == 1; }, 20000));
    }
    const QStringList before = visibleTerminals();
    // A second alias of the one server, for this test alone.
    tree.write(QStringLiteral("home/.ssh/config.d/web2"), "Host web2\n");
    const auto removeWeb2 = qScopeGuard([this] { QFile::remove(tree.path(QStringLiteral("home/.ssh/config.d/web2"))); });
    startSession(launcherEnvironment);
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));

    QVERIFY(session->typeCommand(QStringLiteral("sh -c 'echo ${TOLVANE_HOST_ALIAS:-local} > %1-${TOLVANE_HOST_ALIAS:-local}'")
                                     .arg(resultPath(QStringLiteral("tab")))));
    QVERIFY(session->key(QStringLiteral("alt+d")));
    for (const QString &destination : { QStringLiteral("Local"), QStringLiteral("web1"), QStringLiteral("web2") })
        QVERIFY(session->key(QStringLiteral("ctrl+a")) && session->type(destination) && session->key(QStringLiteral("ctrl+Return")));
    QVERIFY(session->key(QStringLiteral("Return alt+k alt+r")));

    for (const QString &place : { QStringLiteral("local"), QStringLiteral("web1"), QStringLiteral("web2") }) {
        const std::optional<QByteArray> written = waitForResult(QStringLiteral("tab-") + place);
        QVERIFY2(written, qPrintable(QStringLiteral("nothing ran on ") + place));
        QCOMPARE(*written, place.toUtf8() + '\n');
    }
    QCOMPARE(announcedDestinations(), (QStringList { localEntry, "web1", "web2" }));
    QStringList opened;
    QVERIFY(QTest::qWaitFor([&] {
        opened = visibleTerminals();
        for (const QString &window : before)
            opened.removeAll(window);
        return !opened.isEmpty();
    }, 20000));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(visibleTerminals().size(), before.size() + 1);
    const QStringList titles = tabTitles(opened[0], 4);
    QCOMPARE(titles.size(), 4);
    // The last tab opened is the one shown; the titles come round again after the third.
    QCOMPARE(titles[3], titles[0]);
    QVERIFY2(titles[0].startsWith(QLatin1String("web2: sh -c")), qPrintable(titles.join(QLatin1Char('|'))));
    QVERIFY2(titles[1].startsWith(QLatin1String("Local: sh -c")), qPrintable(titles.join(QLatin1Char('|'))));
    QVERIFY2(titles[2].startsWith(QLatin1String("web1: sh -c")), qPrintable(titles.join(QLatin1Char('|'))));
    if (terminalOpen) {
        // It shows its own tab, and has no other to switch to.
        const QStringList titlesBefore = tabTitles(before[0], 2);
        QVERIFY2(titlesBefore.size() == 2 && titlesBefore[0].startsWith(QLatin1String("open before")) && titlesBefore[1] == titlesBefore[0],
                 qPrintable(titlesBefore.join(QLatin1Char('|'))));
    }
}

void TestEndToEnd::writesNothingUnderHome()
{
    const QString trace = tree.path(QStringLiteral("strace.log"));
    const QString output = tree.path(QStringLiteral("stdout-writesNothingUnderHome"));
    session.reset();
    // LeakSanitizer cannot work under ptrace; the other tests check for leaks.
    QProcessEnvironment traced = launcherEnvironment;
    if (traced.contains(QStringLiteral("ASAN_OPTIONS")))
        traced.insert(QStringLiteral("ASAN_OPTIONS"), traced.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    session = std::make_unique<LauncherSession>(
        *desktop,
        QStringList { "strace", "-f", "-qq", "-o", trace, "-e",
                      "trace=execve,open,openat,openat2,creat,truncate,rename,renameat,renameat2,link,linkat,symlink,"
                      "symlinkat,unlink,unlinkat,rmdir,mkdir,mkdirat,mknod,mknodat,chmod,fchmodat,chown,fchownat,utimensat",
                      TOLVANE_EXECUTABLE },
        traced, output);
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));

    QVERIFY(session->chooseDestination(QStringLiteral("web1")));
    QVERIFY(session->key(QStringLiteral("alt+e alt+h alt+e alt+h")));
    QVERIFY(session->chooseDestination(QStringLiteral("Lo")));
    QVERIFY(session->typeCommand(QStringLiteral("sh -c 'echo > %1'").arg(resultPath(QStringLiteral("traced")))));
    QVERIFY(session->key(QStringLiteral("Return")));
    QVERIFY(waitForResult(QStringLiteral("traced")));
    QVERIFY(waitUntilNoShellRuns());
    QVERIFY(session->key(QStringLiteral("alt+a")));
    QTest::qWait(500);
    QVERIFY(desktop->x11(QStringLiteral("xdotool"), { "search", "--sync", "--onlyvisible", "--name", "^About Tolvane$" }, 20000));
    QVERIFY(desktop->x11(QStringLiteral("xdotool"), { "key", "Escape" }));
    QVERIFY(session->key(QStringLiteral("Escape")));
    QVERIFY2(session->waitForExit(30000), "the program did not end when its windows closed");
    QCOMPARE(session->exitCode(), 0);

    const FileTrace underHome = readFileTrace(trace, tree.path(QStringLiteral("home")), QStringLiteral(TOLVANE_EXECUTABLE));
    QVERIFY2(underHome.reads > 0, "the trace saw no reads under HOME, so it proves nothing");
    QVERIFY2(underHome.changes.isEmpty(), qPrintable(underHome.changes.join(QLatin1Char('\n'))));
    QCOMPARE(announcedDestinations(), QStringList { localEntry });
}

// The dialog draws nothing with OpenGL and loads no GL integration, unless the user chose one.
void TestEndToEnd::loadsNoOpenGL()
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(session->processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("XcbQpa"));
    QVERIFY2(!mapped.contains("xcbglintegrations"), "a GL integration is loaded");
}

namespace {

// The nodes of an accessible tree (accessibletree.py's JSON) that have a role and a name or a label.
QList<QJsonObject> accessibleNodes(const QJsonObject &node, const QString &role)
{
    QList<QJsonObject> found;
    if (node.value(QLatin1String("role")).toString() == role)
        found.append(node);
    for (const QJsonValue child : node.value(QLatin1String("children")).toArray())
        found += accessibleNodes(child.toObject(), role);
    return found;
}

QStringList labelsOf(const QList<QJsonObject> &nodes)
{
    QStringList labels;
    for (const QJsonObject &node : nodes) {
        for (const QJsonValue label : node.value(QLatin1String("labelledBy")).toArray())
            labels.append(label.toString());
    }
    return labels;
}

QString descriptionOf(const QList<QJsonObject> &nodes, const QString &name)
{
    for (const QJsonObject &node : nodes) {
        if (node.value(QLatin1String("name")).toString() == name)
            return node.value(QLatin1String("description")).toString();
    }
    return {};
}

} // namespace

// A screen reader, through AT-SPI as Orca reads it, finds each box by its label, hears a host's
// details as its description, and hears how many entries match once the typing pauses.
void TestEndToEnd::screenReaderHearsTheDialog()
{
    QProcessEnvironment environment = launcherEnvironment;
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    startSession(environment);
    QVERIFY2(session->error().isEmpty(), qPrintable(session->error()));
    const QString script = QStringLiteral(TOLVANE_ACCESSIBLE_TREE_SCRIPT);

    QProcess reader;
    reader.setProcessEnvironment(desktop->environment());
    reader.start(QStringLiteral("/usr/bin/python3"), { script, "tree", "tolvane" });
    QVERIFY2(reader.waitForFinished(90000) && reader.exitCode() == 0, reader.readAllStandardError().constData());
    const QJsonObject accessible = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    const QStringList labels = labelsOf(accessibleNodes(accessible, QStringLiteral("combo box")));
    QVERIFY2(labels.contains(QLatin1String("Destination:")) && labels.contains(QLatin1String("Command:")), qPrintable(labels.join(QLatin1Char('|'))));
    const QString web1 = descriptionOf(accessibleNodes(accessible, QStringLiteral("list item")), QStringLiteral("web1"));
    QVERIFY2(web1.startsWith(QLatin1String("~/.ssh/config.d/web1")), qPrintable(web1));

    QProcess listener;
    listener.setProcessEnvironment(desktop->environment());
    // Ready at once on an idle machine. Registering a listener asks every program on the
    // accessibility bus, the terminals of earlier tests among them, and on a loaded machine one
    // of those may not answer: what the tree showed above stands, and the rest is not judged.
    listener.start(QStringLiteral("/usr/bin/python3"), { script, "names", "60", "list", "1 of 7" });
    if (!listener.waitForReadyRead(90000))
        QSKIP("the accessibility registry took no listener within 90 s");
    QCOMPARE(listener.readLine().trimmed(), QByteArray("ready"));
    QVERIFY(session->key(QStringLiteral("alt+d")));
    QVERIFY(session->type(QStringLiteral("git")));
    QVERIFY(listener.waitForFinished(90000));
    // Seven entries: this computer and the six hosts, of which gitlab alone holds "git".
    const QByteArray heard = listener.readAllStandardOutput();
    QVERIFY2(heard.contains(R"({"role": "list", "name": "1 of 7"})"), heard.constData());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
