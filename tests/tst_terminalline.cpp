#include "base/localeencoding.h"
#include "base/localentry.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"
#include "launch/fragments.h"
#include "launch/launchjob.h"
#include "launch/terminalline.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/childprocess.h"
#include "tests/support/destinationsfound.h"
#include "tests/support/finishedlaunch.h"
#include "tests/support/fixturetree.h"
#include "tests/support/makerequest.h"
#include "tests/support/standins.h"
#include "tests/support/terminalwords.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>

using launch::HostNameRefusal;
using launch::LaunchRequest;
// Qt Test stores column values by their metatype, so both types must be declared before addColumn
// and QFETCH can carry them in rows. The macro has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(HostNameRefusal)
Q_DECLARE_METATYPE(LaunchRequest)

namespace {

// One switch turns sudo, maximize, hold and X11 forwarding on or off together. Tests that need a
// single option call makeRequest or fill in a LaunchRequest themselves.
LaunchRequest request(const QByteArray &destination, const QByteArray &command, bool allOptions = false)
{
    // The four flags follow the order sudo, maximize, hold, X11 forwarding, the same as in
    // requestsOn.
    return makeRequest(destination, command, allOptions, allOptions, allOptions, allOptions);
}

// Set during static initialisation, before main has created an application object. It contains
// characters that a host name may not hold, so terminalLine has to recognise it before judging
// names.
const QByteArray local = base::localDestination().toLatin1();

// The destination that a host file declaring the local entry's very name gives.
QByteArray hostNamedLikeTheLocalEntry()
{
    // The tree is a whole home directory of its own, so the user's real SSH configuration has no
    // say in which destinations are found.
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/impostor"), "Host \"Local (On this Computer)\"\n");
    const QList<catalog::Destination> found = destinationsFound(catalog::UserPaths(home.path()));
    // Two entries are expected, and the second must come from a file. If that fails, the text
    // returned has spaces and parentheses, which no plain host name may hold, so the row built on
    // it is refused and fails instead of matching by luck.
    return found.size() == 2 && !found[1].file.isEmpty() ? found[1].bytes : QByteArray("(no such host)");
}

// What the terminal runs in front of the words of a command, so that a failure keeps its window
// open: through the local shell's double quotes, then as GLib splits it. Held windows have none.
const QByteArray keptOpenLocally
    = R"(bash -c 'env -- \"\$@\"; s=\$?; case \$s in 0|130) exit;; *) m=\"the command ended with status \$s\";; esac; echo; )"
      R"(echo \"tolvane: \$m. Press a key to close this window.\"; read -rsn1' tolvane )";
// ssh itself exits with 255 when the connection fails, so a host gets a message of its own for
// that status, while a local command has none. Status 130 is 128 + 2, a command ended by SIGINT,
// and closes the window just as 0 does. The word tolvane becomes $0 of the bash script and the
// words after it become "$@", which env runs without a shell reading them again.
const QByteArray keptOpenOnAHost
    = R"(bash -c 'env -- \"\$@\"; s=\$?; case \$s in 0|130) exit;; 255) m=\"ssh could not connect or lost the connection )"
      R"((status 255)\";; *) m=\"the command ended with status \$s\";; esac; echo; )"
      R"(echo \"tolvane: \$m. Press a key to close this window.\"; read -rsn1' tolvane )";
// A login shell passes on the status of whatever the user ran last, so anything but 255 counts as
// an ordinary end. Leaving with exit 3 closes the window; a lost connection keeps it.
const QByteArray keptOpenAfterALoginShell
    = R"(bash -c 'env -- \"\$@\"; s=\$?; case \$s in 255) m=\"ssh could not connect or lost the connection )"
      R"((status 255)\";; *) exit;; esac; echo; )"
      R"(echo \"tolvane: \$m. Press a key to close this window.\"; read -rsn1' tolvane )";

// One request per destination, with the same command and options.
QList<LaunchRequest> requestsOn(const QByteArrayList &destinations, const QByteArray &command, bool sudo = false,
                                bool maximize = false, bool hold = false, bool x11Forwarding = false)
{
    // The list keeps the order of the destinations, which the tests of several tabs rely on as the
    // tab order.
    QList<LaunchRequest> requests;
    for (const QByteArray &destination : destinations)
        requests += makeRequest(destination, command, sudo, maximize, hold, x11Forwarding);
    return requests;
}

// Names distinct plain hosts counted from 1: hostNames(3) gives web1, web2 and web3, and
// hostNames(0) an empty list.
QByteArrayList hostNames(int count)
{
    QByteArrayList names;
    for (int host = 1; host <= count; ++host)
        names += "web" + QByteArray::number(host);
    return names;
}

// The words of a tab in a request's own line: all but the program and the window's --maximize.
QByteArrayList tabWordsOf(const LaunchRequest &request)
{
    // removeOne takes out whole words that match, so text inside the title or the -e argument
    // stays untouched. --hold is left in place, because it belongs to a tab and must be repeated
    // for each one, unlike --maximize.
    QByteArrayList words = terminalWords(launch::terminalLine(request).value_or(""));
    words.removeOne("xfce4-terminal");
    words.removeOne("--maximize");
    return words;
}

// Where a shell is installed: nothing when it is not, an empty path for no shell.
std::optional<QString> installedShell(const QByteArray &shell)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(shell));
    // An empty name is let through with its empty path, so that rows without a login shell run
    // instead of being skipped as if a shell were missing.
    if (!shell.isEmpty() && path.isEmpty())
        return std::nullopt;
    return path;
}

// The words of the -e argument of a line that the stand-ins recorded, as xfce4-terminal runs them.
QByteArrayList terminalRunsOf(const StandIns &standIns)
{
    const QByteArrayList arguments = standIns.argumentBytes(QStringLiteral("xfce4-terminal")).value_or(QByteArrayList());
    const auto e = arguments.indexOf("-e");
    // -e must be the last option with exactly one argument after it, so e + 2 equals the count. If
    // the quoting broke and the shell split the text in two, the count would be e + 3 and the line
    // would be rejected here.
    if (e < 0 || e + 2 != arguments.size()) {
        qWarning("no -e argument at the end: %s", arguments.join('|').constData());
        return {};
    }
    // This is the second split: the shell has already removed the outer double quotes, and now the
    // terminal's own parser breaks the text into the words it executes.
    return terminalWords(arguments.last());
}

// The command's own words, after the words that keep the window open on a failure.
QByteArrayList withoutKeptOpen(const QByteArrayList &words)
{
    // Four words must match: bash, -c, the script that starts with env, and tolvane as its $0. A
    // command that needs a shell is only "bash -c text", three words, so it is not mistaken for
    // the wrapper. For example, bash -c 'env -- "$@"; ...' tolvane htop comes back as just htop.
    const bool keptOpen = words.size() >= 4 && words[0] == "bash" && words[1] == "-c" && words[2].startsWith("env -- \"$@\"; ")
        && words[3] == "tolvane";
    return keptOpen ? words.mid(4) : words;
}

// A stand-in for ssh: it takes ssh's options and the host, and runs the words after the host
// joined with spaces, as ssh does, in the host account's login shell (TOLVANE_LOGIN_SHELL); with
// no words, that shell runs what the user types into it (TOLVANE_TYPED). A host named
// unreachable refuses the connection as sshd does with nobody listening: ssh exits with 255.
class SshStandIn
{
public:
    // m_path puts the tree's bin directory in front of the existing PATH, so this ssh is found
    // before an installed one while other programs are still found as usual.
    SshStandIn()
        : m_path("PATH", QFile::encodeName(m_tree.path(QStringLiteral("bin"))) + ':' + qgetenv("PATH"))
    {
        const QString program = QStringLiteral("bin/ssh");
        // For ssh -t -X web1 sudo -i the loop drops -t and -X, the shift drops web1, and "$*"
        // gives the login shell the single text "sudo -i". The loop knows only options without a
        // separate value: for an option that takes one, the value would be read as the host.
        m_tree.write(program, "#!/bin/sh\n"
                              "while [ \"${1#-}\" != \"$1\" ]; do shift; done\n"
                              "[ \"$1\" = unreachable ] && { echo \"ssh: connect to host $1 port 22: Connection refused\" >&2; exit 255; }\n"
                              "shift\n"
                              "[ $# -eq 0 ] && exec \"$TOLVANE_LOGIN_SHELL\" -c \"$TOLVANE_TYPED\"\n"
                              "exec \"$TOLVANE_LOGIN_SHELL\" -c \"$*\"\n");
        // Execute permission alone is not enough for a script, since /bin/sh has to open and read
        // the file.
        QFile::setPermissions(m_tree.path(program), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }

private:
    // The tree must be declared before m_path, because members are constructed in this order and
    // m_path's initialiser asks the tree for a path.
    FixtureTree m_tree;
    ScopedEnvironment m_path;
};

} // namespace

// Qt Test calls the private slots in the order declared here, and takes a slot named x_data as the
// source of rows for the slot x, so the two names must be changed together.
class TestTerminalLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fragments();
    void line_data();
    void line();
    void charactersThatNeedNoShell_data();
    void charactersThatNeedNoShell();
    void plainHostName_data();
    void plainHostName();
    void hostNameRefusals_data();
    void hostNameRefusals();
    void commandReachesLocalBashUnchanged_data();
    void commandReachesLocalBashUnchanged();
    void commandReachesBashOnAHostUnchanged_data();
    void commandReachesBashOnAHostUnchanged();
    void encodingsHidingAsciiHaveSuchCharacters();
    void emptyCommandOpensALocalShell_data();
    void emptyCommandOpensALocalShell();
    void emptyCommandOpensAShellOnTheHost_data();
    void emptyCommandOpensAShellOnTheHost();
    void windowClosesByItself_data();
    void windowClosesByItself();
    void failureKeepsTheWindowOpen_data();
    void failureKeepsTheWindowOpen();
    void titleNamesDestinationAndCommand_data();
    void titleNamesDestinationAndCommand();
    void severalDestinationsOpenOneWindowOfTabs_data();
    void severalDestinationsOpenOneWindowOfTabs();
    void destinationsThatNoLineHolds_data();
    void destinationsThatNoLineHolds();
    void argumentLimitIsExact();
    void tooLongToRun_data();
    void tooLongToRun();
    void tooLongForSeveralDestinations();
    void severalDestinationsAnnouncedInTabOrder();
    void severalDestinationsRefuseAHostileOne();
    void runAnnouncesThenLaunches();
    void pressesDoNotWaitForTheShell();
    void shellFailureIsReported();
    void runRefusesHostileDestinations_data();
    void runRefusesHostileDestinations();
    void shellThatCannotStart();
};

void TestTerminalLine::fragments()
{
    // The blanks at both ends belong to the fragment. They let fragments be joined without thought
    // for separators, and they explain the double spaces in the lines that line_data expects,
    // which the shell drops when it splits.
    QCOMPARE(launch::fragments::sudo(true), QStringLiteral(" sudo -S "));
    QCOMPARE(launch::fragments::maximize(true), QStringLiteral(" --maximize "));
    QCOMPARE(launch::fragments::hold(true), QStringLiteral(" --hold "));
    QCOMPARE(launch::fragments::x11Forwarding(true), QStringLiteral(" -X "));
    // A fragment that is off must be wholly empty, not a blank, or the exact lines with options
    // off would no longer match.
    for (const auto fragment : { launch::fragments::sudo, launch::fragments::maximize, launch::fragments::hold,
                                 launch::fragments::x11Forwarding })
        QCOMPARE(fragment(false), QString());
}

// The expected text is what /bin/sh receives, before any parser has taken quotes away, and it is
// compared byte for byte. A change in spacing or escaping therefore fails here even where the
// words would come out the same.
void TestTerminalLine::line_data()
{
    QTest::addColumn<LaunchRequest>("request");
    QTest::addColumn<QByteArray>("line");
    // The fields after the command are sudo, maximize, hold and X11 forwarding, given as ready
    // fragments, so their blanks must be written as fragments::sudo(true) gives them.
    const LaunchRequest sudoOnly { local, "ls -la /var/log | head -3", " sudo -S ", "", "", "" };

    QTest::newRow("local, options off")
        << request(local, "htop") << R"(xfce4-terminal --initial-title="Local: htop" -e ")" + keptOpenLocally + R"(htop")";
    // --hold already keeps the window open, so the wrapper is left out and the command follows -e
    // directly. -X is an option of ssh and has no place in a local line, though the request
    // carries it.
    QTest::newRow("local, options on, no X11")
        << request(local, "htop", true) << QByteArray(R"(xfce4-terminal  --maximize  --hold --initial-title="Local: sudo htop" -e " sudo -S htop")");
    // Without a command there is no -e at all, and so nothing for the wrapper to wrap either.
    QTest::newRow("local, blank command opens the terminal's shell")
        << request(local, "") << QByteArray(R"(xfce4-terminal --initial-title="Local: shell")");
    // The sudo fragment serves here as a choice and is not pasted in: the line says sudo -i and
    // not sudo -S, and has no wrapper.
    QTest::newRow("local, blank command with sudo opens root's login shell")
        << LaunchRequest { local, "", " sudo -S ", "", "", "" } << QByteArray(R"(xfce4-terminal --initial-title="Local: root shell" -e "sudo -i")");
    // In the title, % becomes the full-width sign U+FF05, bytes ef bc 85, while the command after
    // -e keeps its ASCII %. The literal is broken before the 2 because \x takes as many hex digits
    // as follow, and \x852 would be one number.
    QTest::newRow("local, plain command with every character that needs no shell")
        << request(local, "cp -a ./x_1,y:z+w@h%2 /tmp")
        << "xfce4-terminal --initial-title=\"Local: cp -a ./x_1,y:z+w@h\xef\xbc\x85" "2 /tmp\" -e \"" + keptOpenLocally + "cp -a ./x_1,y:z+w@h%2 /tmp\"";
    // The | is what calls for bash. The single quotes keep the pipeline one word when the terminal
    // splits the -e text, and bash -c then reads it as a script.
    QTest::newRow("local, pipeline runs in bash")
        << request(local, "ls -la /var/log | head -3")
        << R"(xfce4-terminal --initial-title="Local: ls -la /var/log | head -3" -e ")" + keptOpenLocally + R"(bash -c 'ls -la /var/log | head -3'")";
    QTest::newRow("local, pipeline with sudo")
        << sudoOnly
        << R"(xfce4-terminal --initial-title="Local: sudo ls -la /var/log | head -3" -e ")" + keptOpenLocally
            + R"( sudo -S bash -c 'ls -la /var/log | head -3'")";
    // In it's, the single quote is first written as '\'' to leave and re-enter the single quotes
    // that the terminal reads. The outer double quotes of the local shell then double the
    // backslash, giving '\\''. The double quotes and the $ need one backslash each for that same
    // outer layer.
    QTest::newRow("local, quotes and variables escaped")
        << request(local, R"(echo "it's $HOME")")
        << R"(xfce4-terminal --initial-title="Local: echo \"it's \$HOME\"" -e ")" + keptOpenLocally + R"(bash -c 'echo \"it'\\''s \$HOME\"'")";
    // The title spells out blanks that would be hard to see: the single ones at both ends as a
    // space, the pair in the middle as 2 spaces. The command goes through bash because of its $,
    // and the single quotes carry its blanks unchanged.
    QTest::newRow("local, spaces kept")
        << request(local, " ls  $HOME ")
        << "xfce4-terminal --initial-title=\"Local: \xe2\x9f\xa8space\xe2\x9f\xa9ls\xe2\x9f\xa8" "2 spaces\xe2\x9f\xa9\\$HOME\xe2\x9f\xa8space\xe2\x9f\xa9\" -e \""
            + keptOpenLocally + R"(bash -c ' ls  \$HOME '")";
    QTest::newRow("SSH host named like the local entry")
        << request(hostNamedLikeTheLocalEntry(), "uptime", true)
        << QByteArray(R"(xfce4-terminal  --maximize  --hold --initial-title="Local: sudo uptime" -e " sudo -S uptime")");
    // After the local shell, the terminal sees the part from bash -c on in double quotes and keeps
    // it as one word; ssh joins its words and the login shell splits them again. ${DISPLAY:-:0}
    // must reach the host unexpanded, hence \$: it keeps a DISPLAY that is set there and falls
    // back to :0 when it is unset or empty.
    QTest::newRow("remote, options on")
        << request("web1", "htop", true)
        << QByteArray(R"(xfce4-terminal  --maximize  --hold --initial-title="web1: sudo htop" -e "ssh -t  -X web1  sudo -S  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; htop'\"")");
    QTest::newRow("remote, options off")
        << request("web1", "htop")
        << R"(xfce4-terminal --initial-title="web1: htop" -e ")" + keptOpenOnAHost + R"(ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; htop'\"")";
    // No command and no DISPLAY prefix are sent, since ssh opens the login shell only when nothing
    // follows the host. The wrapper is the one that accepts any status but 255.
    QTest::newRow("remote, blank command opens the login shell")
        << request("web1", "") << R"(xfce4-terminal --initial-title="web1: shell" -e ")" + keptOpenAfterALoginShell + R"(ssh -t web1")";
    QTest::newRow("remote, blank command with every option opens root's login shell")
        << request("web1", "", true) << QByteArray(R"(xfce4-terminal  --maximize  --hold --initial-title="web1: root shell" -e "ssh -t  -X web1 sudo -i")");
    // A double quote is escaped twice, once for the terminal's double quotes as \" and once more
    // for the local shell as \\\". The '\'' around the apostrophe turns into '\\'' and then
    // '\\\\'' in the same way.
    QTest::newRow("remote, escaped command")
        << request("user@web1", R"(echo "it's $HOME")")
        << R"(xfce4-terminal --initial-title="user@web1: echo \"it's \$HOME\"" -e ")" + keptOpenOnAHost
            + R"(ssh -t user@web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; echo \\\"it'\\\\''s \$HOME\\\"'\"")";
    // The backslash is byte 92, octal 134, so the host's bash gets eval $'echo a\134b' and
    // rebuilds echo a\b from it. A doubled backslash would not do, because fish turns it into one
    // inside single quotes and other shells keep both; a backslash before a digit stays as it is
    // in either.
    QTest::newRow("remote, backslash goes as eval")
        << request("web1", R"(echo a\b)")
        << R"(xfce4-terminal --initial-title="web1: echo a\\b" -e ")" + keptOpenOnAHost
            + R"(ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; eval \$'\\\\''echo a\\\\134b'\\\\'''\"")";
    QTest::newRow("remote, UTF-8 without backslash, ! or control stays as it is")
        << request("web1", "echo gr\xc3\xbc\xc3\x9f" "e")
        << "xfce4-terminal --initial-title=\"web1: echo gr\xc3\xbc\xc3\x9f" "e\" -e \"" + keptOpenOnAHost
            + "ssh -t web1  \\\"bash -c 'export DISPLAY=\\${DISPLAY:-:0}; echo gr\xc3\xbc\xc3\x9f" "e'\\\"\"";
    QTest::newRow("remote, a host named in another script")
        << request("b\xc3\xbcro-pc", "uptime")
        << "xfce4-terminal --initial-title=\"b\xc3\xbcro-pc: uptime\" -e \"" + keptOpenOnAHost
            + "ssh -t b\xc3\xbcro-pc  \\\"bash -c 'export DISPLAY=\\${DISPLAY:-:0}; uptime'\\\"\"";
}

void TestTerminalLine::line()
{
    QFETCH(LaunchRequest, request);
    QFETCH(QByteArray, line);
    // A refused request becomes a text that no row expects, so the failure shows it beside the
    // expected line and an empty optional is not dereferenced.
    QCOMPARE(launch::terminalLine(request).value_or("(refused)"), line);
}

void TestTerminalLine::charactersThatNeedNoShell_data()
{
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<bool>("needsNoShell");

    // What a plain local command may hold and still go to the terminal without a shell: words of
    // these mean the same to a shell, unquoted, as to the terminal's splitting.
    const QByteArray withoutShell("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_./,:+@%");
    // Covers 0x20 to 0x7e, the printable ASCII characters, with the expectation looked up in the
    // set above. The hex code in the row's name tells apart characters that are hard to read, such
    // as the space.
    for (char c = 0x20; c < 0x7f; ++c)
        QTest::addRow("'%c' (0x%02x)", c, c) << QByteArray(1, c) << withoutShell.contains(c);
    QTest::newRow("tab") << QByteArray("\t") << false;
    QTest::newRow("line feed") << QByteArray("\n") << false;
    QTest::newRow("delete") << QByteArray("\x7f") << false;
    // The rows from here on expect a shell for bytes outside ASCII, valid UTF-8 or not, including
    // the two characters that only look like a space and a semicolon.
    QTest::newRow("a letter of UTF-8") << QByteArray("\xc3\xa9") << false;
    QTest::newRow("a Latin-1 byte") << QByteArray("\xe9") << false;
    QTest::newRow("no-break space") << QByteArray("\xc2\xa0") << false;
    QTest::newRow("full-width semicolon") << QByteArray("\xef\xbc\x9b") << false;
}

// A local command with the character at the start, inside and at the end of a word goes to the
// terminal as its words when it needs no shell, else through bash -c; either way the terminal
// runs what was typed. Where no shell is used, the real /bin/sh reads the words alike.
void TestTerminalLine::charactersThatNeedNoShell()
{
    QFETCH(QByteArray, character);
    QFETCH(bool, needsNoShell);
    // For ; the command is ;w;w; and for a space it is " w w ", so the character is tried at both
    // edges as well as between letters.
    const QByteArray command = character + "w" + character + "w" + character;
    const StandIns standIns;
    const std::optional<QByteArray> line = launch::terminalLine(request(local, command));
    QVERIFY(line);
    QCOMPARE(runInShell(*line), std::nullopt);
    // The request is not held open, so the wrapper stands in front and has to be taken off before
    // the words can be compared.
    const QByteArrayList runs = withoutKeptOpen(terminalRunsOf(standIns));
    if (!needsNoShell) {
        // Exactly three words must arrive, the last being the typed text byte for byte. Extra
        // words or a lost blank mean that one of the two splits read the quoting differently.
        QCOMPARE(runs, (QByteArrayList { "bash", "-c", command }));
        return;
    }
    // Splitting at spaces and dropping the empty pieces is all that a parser does to unquoted text
    // of these characters. Tab and line feed need no handling here, because their rows returned
    // above.
    QByteArrayList words = command.split(' ');
    words.removeAll(QByteArray());
    QCOMPARE(runs, words);
    // With bash in front, the words become the arguments of a recorded program, so what /bin/sh
    // makes of the same text can be compared with the terminal's split.
    QCOMPARE(runInShell("bash " + command), std::nullopt);
    QCOMPARE(standIns.argumentBytes(QStringLiteral("bash")), std::optional<QByteArrayList>(words));
}

void TestTerminalLine::plainHostName_data()
{
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<bool>("plain");

    QTest::newRow("name") << QByteArray("web1") << true;
    QTest::newRow("dotted, underscore, dash") << QByteArray("db_2.internal-lan.example.org") << true;
    QTest::newRow("user and host") << QByteArray("deploy@web1") << true;
    QTest::newRow("IPv6 with zone") << QByteArray("fe80::1%eth0") << true;
    // ssh would read a destination that starts with a dash as an option, and this option names a
    // command to run. Quoting does not help against that, so the name itself must be refused.
    QTest::newRow("leading dash") << QByteArray("-oProxyCommand=touch /tmp/x") << false;
    QTest::newRow("lone dash") << QByteArray("-") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("command substitution") << QByteArray("$(reboot)") << false;
    QTest::newRow("backquotes") << QByteArray("`reboot`") << false;
    QTest::newRow("space") << QByteArray("web 1") << false;
    QTest::newRow("semicolon") << QByteArray("web1;reboot") << false;
    QTest::newRow("quote") << QByteArray("web1\"") << false;
    QTest::newRow("slash") << QByteArray("../web1") << false;
    QTest::newRow("carriage return") << QByteArray("web1\r") << false;
    // The literal is split after \xa9 because b is a hex digit and would otherwise be taken into
    // the escape.
    QTest::newRow("letter of another script") << QByteArray("w\xc3\xa9" "b1") << true;
    QTest::newRow("Latin-1 byte") << QByteArray("w\xe9" "b1") << false;
    QTest::newRow("German, with a dash") << QByteArray("b\xc3\xbcro-pc") << true;
    QTest::newRow("Cyrillic") << QByteArray("\xd1\x81\xd0\xb5\xd1\x80\xd0\xb2\xd0\xb5\xd1\x80") << true;
    QTest::newRow("Chinese") << QByteArray("\xe6\x9c\x8d\xe5\x8a\xa1\xe5\x99\xa8" "1") << true;
    QTest::newRow("Devanagari digits") << QByteArray("web\xe0\xa5\xa7\xe0\xa5\xa8") << true;
    QTest::newRow("letter beyond the BMP") << QByteArray("web\xf0\x90\x90\x80") << true;
    // The limit counts bytes and includes 1,024 itself. For names in other scripts, whose letters
    // take two to four bytes in UTF-8, it is reached with fewer characters.
    QTest::newRow("1,024 bytes") << QByteArray(1024, 'w') << true;
    QTest::newRow("1,025 bytes") << QByteArray(1025, 'w') << false;
    // This is u followed by U+0308, which looks the same as the single letter in the accepted
    // German name above. Refusing the combining mark keeps two names that look alike from both
    // being accepted.
    QTest::newRow("combining mark") << QByteArray("bu\xcc\x88ro") << false;
    QTest::newRow("bidirectional override") << QByteArray("web\xe2\x80\xae" "1") << false;
    QTest::newRow("zero-width space") << QByteArray("web\xe2\x80\x8b" "1") << false;
    QTest::newRow("no-break space") << QByteArray("web\xc2\xa0" "1") << false;
    // Unicode classes this character as a letter although it shows as blank, so a test for letters
    // alone would let it through.
    QTest::newRow("Hangul filler, a letter that shows as nothing") << QByteArray("web\xe3\x85\xa4" "1") << false;
    QTest::newRow("C1 control") << QByteArray("web\xc2\x9b" "1") << false;
    QTest::newRow("full-width semicolon") << QByteArray("web\xef\xbc\x9b" "1") << false;
    // UTF-8 allows only the shortest form of a character, so c0 80 is malformed even though a
    // lenient decoder reads it as NUL. The surrogate in the next row is malformed too, since UTF-8
    // may not encode one.
    QTest::newRow("encoded NUL, overlong") << QByteArray("web\xc0\x80" "1") << false;
    QTest::newRow("encoded surrogate") << QByteArray("web\xed\xa0\x80" "1") << false;
    // The comma, plus and slash are refused here although a local command may hold them without a
    // shell, so the two sets must not be merged. The characters @, : and % are missing because the
    // user and IPv6 rows above need them.
    for (const char c : QByteArray("!\"#$&'()*;<=>?[\\]^`{|}~\t\n,+/")) {
        // Tab and line feed appear as _ in the row's name, which keeps each name on one line of
        // the test output.
        QTest::addRow("shell metacharacter %c", c == '\n' || c == '\t' ? '_' : c) << "web" + QByteArray(1, c) + "host" << false;
    }
}

void TestTerminalLine::plainHostName()
{
    QFETCH(QByteArray, destination);
    QFETCH(bool, plain);
    QCOMPARE(launch::isPlainHostName(destination), plain);
    // The same row checks the name test and the line builder, so neither can change its idea of a
    // plain name without the other.
    QCOMPARE(launch::terminalLine(request(destination, "htop")).has_value(), plain);
}

void TestTerminalLine::hostNameRefusals_data()
{
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<HostNameRefusal>("refusal");

    using Reason = HostNameRefusal::Reason;
    QTest::newRow("empty") << QByteArray() << HostNameRefusal { Reason::Empty };
    // One byte above the limit. The letters themselves are plain, so length is the sole reason
    // that can be given.
    QTest::newRow("too long") << QByteArray(1025, 'a') << HostNameRefusal { Reason::TooLong };
    // The name also holds =, which is refused as a character elsewhere. Expecting LeadingDash
    // fixes the order of the checks: the dash is reported before the characters are looked at.
    QTest::newRow("an option") << QByteArray("-oProxyCommand=x") << HostNameRefusal { Reason::LeadingDash };
    QTest::newRow("Latin-1") << QByteArray("w\xe9" "b1") << HostNameRefusal { Reason::NotUtf8 };
    // The parentheses are refused characters as well, but the reason carries the first one met,
    // the $.
    QTest::newRow("command substitution") << QByteArray("$(reboot)") << HostNameRefusal { Reason::Character, U'$' };
    // The refusal holds the decoded code point and not a byte: e2 80 ae gives 0x2000 + 0x2e, which
    // is U+202E.
    QTest::newRow("bidirectional override") << QByteArray("a\xe2\x80\xae" "b") << HostNameRefusal { Reason::Character, 0x202e };
}

void TestTerminalLine::hostNameRefusals()
{
    QFETCH(QByteArray, destination);
    QFETCH(HostNameRefusal, refusal);
    QCOMPARE(launch::hostNameRefusal(destination), std::optional<HostNameRefusal>(refusal));
}

namespace {

// The hard texts for the parsers on the way.
const QList<std::pair<const char *, QByteArray>> hardCommands {
    { "plain", "htop" },
    { "single quotes", "echo 'a  b' it's" },
    { "double quotes", R"(echo "a  b" "")" },
    { "host's HOME", "cd $HOME && ls ${HOME}/x" },
    { "backslashes", R"(printf '%s\n' a\\b \" \' \)" },
    { "backquotes", "echo `hostname` $(uname -r)" },
    { "all five together", R"(echo "'$HOME'" \`x\` '\"' \\\\)" },
    { "shell operators", "ls; true && false || echo a | cat > /dev/null & wait" },
    { "not ASCII", "echo gr\xc3\xbc\xc3\x9f" "e" },
    { "Latin-1 bytes", "echo \xf6\xdf" },
    { "fish's escapes in single quotes", R"(echo \\'; touch X; echo \\')" },
    { "history expansion", "echo hi! !! !$" },
    { "newline and tab", "echo a\n\tprintf '%s\\n' b" },
};

// The login shells that a host account may have; ssh hands them the command.
const QByteArrayList loginShells { "dash", "bash", "zsh", "fish", "tcsh" };

// The encodings whose characters can hold a byte of printable ASCII after their first.
const QByteArrayList encodingsHidingAscii { "BIG5", "BIG5-HKSCS", "GBK", "GB18030", "SHIFT_JIS" };

// Every character of the encoding that is a lead byte and one of ` \ $ " ', each put before every
// one of those and before a space: the escaping of any parser that read it as bytes and another
// that read it as characters would part there.
QByteArray charactersHidingPunctuation(const QByteArray &encodingName)
{
    // The encoding is chosen by name, so the characters can be built whatever locale the test runs
    // in.
    const base::LocaleEncoding encoding(encodingName);
    const QByteArray punctuation("`\\$\"'");
    const QByteArray followers = punctuation + ' ';
    QByteArray text("echo ");
    // 126 lead bytes times 5 punctuation bytes make 630 candidate pairs, most of which the decoder
    // may turn down.
    for (int lead = 0x81; lead <= 0xfe; ++lead) {
        for (const char trail : punctuation) {
            const QByteArray character = QByteArray(1, static_cast<char>(lead)) + trail;
            const QString decoded = encoding.decode(character);
            // A pair counts only when both bytes decode to one character. If the text still ends
            // with the ASCII byte, the lead stood for itself, as a half-width katakana does in
            // Shift_JIS; a replacement character means that the pair stands for nothing.
            if (decoded.endsWith(QLatin1Char(trail)) || decoded.contains(QChar::ReplacementCharacter))
                continue;
            // Each character found is added six times, before the five punctuation bytes and a
            // space, three bytes a time, so it adds 18 bytes to the text.
            for (const char after : followers)
                text += character + after;
        }
    }
    return text;
}

// What the real bash makes of an eval $'...': the text that it runs.
QByteArray evaluated(const QByteArray &script, const QString &realBash)
{
    QProcess bash;
    bash.start(realBash, { QStringLiteral("-c"), QString::fromLatin1("printf %s " + script.mid(5)) });
    if (!bash.waitForFinished(10000)) {
        // The process must be dead before the QProcess is destroyed. The text returned instead
        // equals none of the commands, so the caller's comparison fails.
        bash.kill();
        bash.waitForFinished();
        return "(bash did not finish)";
    }
    return bash.readAllStandardOutput();
}

// Rows of hard commands, once as bytes and once where characters hold ASCII, every other one
// with every option; addRow adds one for each.
void addHardCommandRows(const std::function<void(const char *name, const QByteArray &command, bool allOptions, bool asciiInCharacters)> &addRow)
{
    // In a locale whose characters can hold ASCII bytes (Big5, GBK, GB18030, Shift_JIS), text
    // that is not ASCII travels as ASCII alone, whatever shell reads it as bytes or as characters.
    using Named = std::pair<QByteArray, QByteArray>;
    // In Big5, a4 60 is one character. A shell that reads bytes sees 60 as a backquote and would
    // run touch X between the two; one that reads characters sees plain text. Sending ASCII alone
    // removes the difference.
    QList<Named> whereCharactersHoldAscii {
        { "a Big5 character whose second byte is a backquote", "echo \xa4` touch X \xa4`" },
        { "a Big5 character whose second byte is a backslash, before a quote", "echo '\xb3\\' ; touch X; '" },
    };
    for (const QByteArray &encoding : encodingsHidingAscii)
        whereCharactersHoldAscii.append(Named("every character of " + encoding + " holding punctuation", charactersHidingPunctuation(encoding)));
    // The ordinary hard commands are repeated with the flag on, so the ASCII-only form is also
    // tried on quotes, newlines and text that needs no encoding.
    for (const auto &[name, command] : hardCommands)
        whereCharactersHoldAscii.append(Named(name, command));

    // One flag runs through both loops, so the alternation carries over from one list to the
    // other. It is flipped before use, which gives the first row every option.
    bool allOptions = false;
    for (const auto &[name, command] : hardCommands) {
        allOptions = !allOptions;
        addRow(name, command, allOptions, false);
    }
    for (const auto &[name, command] : whereCharactersHoldAscii) {
        allOptions = !allOptions;
        addRow(name.constData(), command, allOptions, true);
    }
}

// Runs the line of a request for real, through the local shell and xfce4-terminal's word
// splitting, and gives the words that the terminal runs, those that keep its window open on a
// failure left out; nothing when the line is not what the request asks for.
std::optional<QByteArrayList> terminalRunsFor(const StandIns &standIns, const QByteArray &destination, const QByteArray &command,
                                               bool allOptions, bool asciiInCharacters)
{
    LaunchRequest launch = request(destination, command, allOptions);
    // Set by hand, so that the ASCII-only form is tested in any locale.
    launch.asciiInCharacters = asciiInCharacters;
    const std::optional<QByteArray> line = launch::terminalLine(launch);
    // QVERIFY and QCOMPARE leave the function with a plain return, which a function that returns a
    // value cannot hold. Inside the lambda they end only the lambda, so currentTestFailed must be
    // asked afterwards or the code would go on with a missing line.
    [&] {
        QVERIFY(line);
        // The cast matters where char is signed: a byte such as 0xa4 would be negative there and
        // pass the comparison with 0x80.
        if (asciiInCharacters)
            QVERIFY2(std::all_of(line->cbegin(), line->cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }),
                     line->constData());
        // runInShell gives an error text when something went wrong, so nullopt is the good
        // outcome.
        QCOMPARE(runInShell(*line), std::nullopt);
    }();
    if (QTest::currentTestFailed())
        return std::nullopt;
    const QByteArrayList terminalRunsAll = terminalRunsOf(standIns);
    // Only a window that is not held anyway is kept open on a failure.
    const QByteArrayList terminalRuns = withoutKeptOpen(terminalRunsAll);
    [&] {
        // terminalRunsOf gives an empty list when -e was misplaced. Without this check, a held
        // request would pass the comparison below with no words at all.
        QVERIFY(!terminalRunsAll.isEmpty());
        // allOptions includes --hold, so the wrapper must be missing with it and present without
        // it. Taking it off changes the list exactly in the second case.
        QCOMPARE(terminalRuns != terminalRunsAll, !allOptions);
    }();
    if (QTest::currentTestFailed())
        return std::nullopt;
    return terminalRuns;
}

// These are the two words that the fragment " sudo -S " becomes once the terminal has split it.
QByteArrayList sudoWords(bool allOptions)
{
    return allOptions ? QByteArrayList { "sudo", "-S" } : QByteArrayList();
}

} // namespace

void TestTerminalLine::commandReachesLocalBashUnchanged_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("allOptions");
    QTest::addColumn<bool>("asciiInCharacters");

    addHardCommandRows([](const char *name, const QByteArray &command, bool allOptions, bool asciiInCharacters) {
        QTest::addRow("%s%s, locally", name, asciiInCharacters ? ", where characters hold ASCII" : "") << command << allOptions << asciiInCharacters;
    });
}

// Runs the line for real: the local shell and xfce4-terminal's word splitting must deliver the
// command text to bash -c as it is, or as an eval $'...' that bash turns back into it; a plain
// command runs as the terminal splits it.
void TestTerminalLine::commandReachesLocalBashUnchanged()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, allOptions);
    QFETCH(bool, asciiInCharacters);
    const QString realBash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    const StandIns standIns;

    const std::optional<QByteArrayList> terminalRuns = terminalRunsFor(standIns, local, command, allOptions, asciiInCharacters);
    if (!terminalRuns)
        return;
    const QByteArrayList sudo = sudoWords(allOptions);
    // value gives an empty word when the list is too short. A command that wrongly went without
    // bash fails below, because the terminal strips quotes that a plain split at spaces leaves in.
    if (terminalRuns->value(sudo.size()) != "bash") {
        QByteArrayList words = command.split(' ');
        words.removeAll(QByteArray());
        QCOMPARE(*terminalRuns, sudo + words);
        return;
    }
    QCOMPARE(terminalRuns->mid(0, sudo.size() + 2), (sudo + QByteArrayList { "bash", "-c" }));
    // Just one word may follow -c. A second would become $0 of the script, and the command would
    // have been cut where it was split.
    QCOMPARE(terminalRuns->size(), sudo.size() + 3);
    const QByteArray script = terminalRuns->last();
    // No hard command itself starts with eval $', so the prefix shows reliably which of the two
    // forms was sent.
    QCOMPARE(script.startsWith("eval $'") ? evaluated(script, realBash) : script, command);
}

void TestTerminalLine::commandReachesBashOnAHostUnchanged_data()
{
    QTest::addColumn<QByteArray>("loginShell");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("allOptions");
    QTest::addColumn<bool>("asciiInCharacters");

    addHardCommandRows([](const char *name, const QByteArray &command, bool allOptions, bool asciiInCharacters) {
        // The rows are multiplied by the five shells because each has its own quoting rules: fish
        // treats some backslashes in single quotes as escapes, and tcsh knows history expansion
        // with !.
        for (const QByteArray &shell : loginShells)
            QTest::addRow("%s%s, on a host whose shell is %s", name, asciiInCharacters ? ", where characters hold ASCII" : "",
                          shell.constData())
                << shell << command << allOptions << asciiInCharacters;
    });
}

// Runs the line for real: the local shell, xfce4-terminal's word splitting, ssh's joining of its
// command words and the host account's login shell must deliver the command text to bash -c as
// it is, or as an eval $'...' that bash turns back into it.
void TestTerminalLine::commandReachesBashOnAHostUnchanged()
{
    QFETCH(QByteArray, loginShell);
    QFETCH(QByteArray, command);
    QFETCH(bool, allOptions);
    QFETCH(bool, asciiInCharacters);
    const std::optional<QString> loginShellPath = installedShell(loginShell);
    if (!loginShellPath)
        QSKIP("this login shell is not installed");
    const QString realBash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    const StandIns standIns;

    const std::optional<QByteArrayList> terminalRuns = terminalRunsFor(standIns, "web1", command, allOptions, asciiInCharacters);
    if (!terminalRuns)
        return;
    // The options must come before the host, because ssh sends whatever follows the host as the
    // remote command.
    const QByteArrayList sshOptions = allOptions ? QByteArrayList { "ssh", "-t", "-X", "web1" } : QByteArrayList { "ssh", "-t", "web1" };
    QCOMPARE(terminalRuns->mid(0, sshOptions.size()), sshOptions);
    // ssh joins its remaining words with single spaces and sends one text, so word boundaries are
    // lost here. Sudo, -S and the quoted script become sudo -S bash -c '...', which the login
    // shell has to split again.
    const QByteArray commandOnHost = terminalRuns->mid(sshOptions.size()).join(' ');
    QCOMPARE(runInLoginShell(commandOnHost, QFile::encodeName(*loginShellPath)), std::nullopt);
    // The recorder has a sudo entry exactly when sudo was asked for. The bash arguments are
    // checked in both cases, so sudo must have gone on to run bash.
    QCOMPARE(standIns.arguments(QStringLiteral("sudo")).has_value(), allOptions);
    const QByteArrayList bashArguments = standIns.argumentBytes(QStringLiteral("bash")).value_or(QByteArrayList());
    // Checked before the two elements are read by index; with a command that never reached bash,
    // the list is empty.
    QCOMPARE(bashArguments.size(), 2);
    QCOMPARE(bashArguments[0], QByteArray("-c"));
    const QByteArray prefix("export DISPLAY=${DISPLAY:-:0}; ");
    // The assignment of DISPLAY must come first and be unexpanded. What follows it is compared as
    // in the local test.
    QVERIFY2(bashArguments[1].startsWith(prefix), bashArguments[1].constData());
    const QByteArray script = bashArguments[1].mid(prefix.size());
    QCOMPARE(script.startsWith("eval $'") ? evaluated(script, realBash) : script, command);
}

// Every such encoding has characters that hold punctuation, so the rows above hold some.
void TestTerminalLine::encodingsHidingAsciiHaveSuchCharacters()
{
    for (const QByteArray &encoding : encodingsHidingAscii) {
        // The text has 5 bytes for "echo " and 18 for each character found, so more than 1,000
        // bytes means at least 56 characters. Were the decoder to know nothing of an encoding,
        // only the 5 bytes would be left and the rows would test nothing.
        QVERIFY2(charactersHidingPunctuation(encoding).size() > 1000, encoding.constData());
        QVERIFY(base::LocaleEncoding(encoding).hidesAsciiInCharacters());
    }
}

void TestTerminalLine::emptyCommandOpensALocalShell_data()
{
    QTest::addColumn<bool>("sudo");
    QTest::addColumn<QByteArrayList>("terminalArguments");

    // xfce4-terminal starts the user's shell itself when it has no command.
    QTest::newRow("blank, locally") << false << QByteArrayList { "--initial-title=Local: shell" };
    // "sudo -i" is still one argument at this point, because the terminal splits it and not the
    // shell.
    QTest::newRow("blank, locally, with sudo") << true << QByteArrayList { "--initial-title=Local: root shell", "-e", "sudo -i" };
}

void TestTerminalLine::emptyCommandOpensALocalShell()
{
    QFETCH(bool, sudo);
    QFETCH(QByteArrayList, terminalArguments);
    const StandIns standIns;
    const std::optional<QByteArray> line = launch::terminalLine(makeRequest(local, "", sudo));
    QVERIFY(line);
    QCOMPARE(runInShell(*line), std::nullopt);
    QCOMPARE(standIns.argumentBytes(QStringLiteral("xfce4-terminal")), terminalArguments);
}

void TestTerminalLine::emptyCommandOpensAShellOnTheHost_data()
{
    QTest::addColumn<QByteArray>("loginShell");
    QTest::addColumn<bool>("sudo");
    QTest::addColumn<QByteArrayList>("sshWords");

    for (const QByteArray shell : { "dash", "bash", "zsh", "fish", "tcsh" }) {
        // The columns give the words after the wrapper is taken off, so nothing may follow the
        // host when no command was typed.
        QTest::addRow("blank, on a host whose shell is %s", shell.constData()) << shell << false << QByteArrayList { "ssh", "-t", "web1" };
        QTest::addRow("blank with sudo, on a host whose shell is %s", shell.constData())
            << shell << true << QByteArrayList { "ssh", "-t", "web1", "sudo", "-i" };
    }
}

// ssh with no command opens the account's login shell; with sudo, the login shell runs sudo -i,
// which opens root's.
void TestTerminalLine::emptyCommandOpensAShellOnTheHost()
{
    QFETCH(QByteArray, loginShell);
    QFETCH(bool, sudo);
    QFETCH(QByteArrayList, sshWords);
    const std::optional<QString> loginShellPath = installedShell(loginShell);
    if (!loginShellPath)
        QSKIP("this login shell is not installed");
    const StandIns standIns;
    const std::optional<QByteArray> line = launch::terminalLine(makeRequest("web1", "", sudo));
    QVERIFY(line);
    QCOMPARE(runInShell(*line), std::nullopt);
    const QByteArrayList terminalRuns = terminalRunsOf(standIns);
    const QByteArrayList commandWords = withoutKeptOpen(terminalRuns);
    QCOMPARE(commandWords, sshWords);
    // The four words are the wrapper, expected with sudo as well, unlike for a local root shell:
    // here it is ssh that can fail to connect.
    QCOMPARE(terminalRuns.size(), commandWords.size() + 4);

    // mid(3) drops ssh, -t and web1. For a blank command the text left is empty, the login shell
    // has nothing to run, and the two comparisons below expect no record.
    QCOMPARE(runInLoginShell(commandWords.mid(3).join(' '), QFile::encodeName(*loginShellPath)), std::nullopt);
    QCOMPARE(standIns.argumentBytes(QStringLiteral("sudo")), sudo ? std::optional<QByteArrayList>({ "-i" }) : std::nullopt);
    QCOMPARE(standIns.argumentBytes(QStringLiteral("bash")), std::nullopt);
}

namespace {

// The names must match the variables that TerminalRun::start() fetches. A test may add further
// columns after these three, as failureKeepsTheWindowOpen_data does.
void addTerminalRunColumns()
{
    QTest::addColumn<LaunchRequest>("request");
    QTest::addColumn<QByteArray>("loginShell");
    QTest::addColumn<QByteArray>("typedInTheShell");
}

// The words that the terminal runs for a request, run for real as xfce4-terminal runs them,
// with ssh a stand-in that runs the host's side in the given login shell.
class TerminalRun
{
public:
    // Starts the words of the current row's request, from the columns of
    // addTerminalRunColumns(). False when the row's login shell is not installed
    // (missingShell) or the test has failed.
    bool start()
    {
        // QFETCH reads from the row that is running, so it works in a helper too, provided that
        // the test's data function called addTerminalRunColumns().
        QFETCH(LaunchRequest, request);
        QFETCH(QByteArray, loginShell);
        QFETCH(QByteArray, typedInTheShell);
        const std::optional<QString> loginShellPath = installedShell(loginShell);
        // Tells a missing shell apart from a failure. The skip is left to the test function,
        // because QSKIP must return from the test itself.
        missingShell = !loginShellPath;
        if (missingShell)
            return false;
        startWords(request, *loginShellPath, typedInTheShell);
        return !QTest::currentTestFailed();
    }

    // Reads the output until the words end or, given a line, until the output holds it; at most
    // 20 s. Whether that happened.
    bool waitFor(const QByteArray &line = QByteArray())
    {
        return QTest::qWaitFor(
            [&] {
                // The output is read before the state is looked at, so what an ended process left
                // behind is already collected when the wait stops. The wait also succeeds if the
                // words end without the wanted line, so callers still have to check the output.
                output += terminal.readAll();
                return terminal.state() == QProcess::NotRunning || (!line.isEmpty() && output.contains(line));
            },
            20000);
    }

    // Declared before terminal, so its PATH is in place before the process starts and the script
    // outlives it: members are destroyed in reverse, and QProcess kills and awaits a running
    // process when destroyed.
    const SshStandIn ssh;
    QProcess terminal;
    QByteArray output;
    bool missingShell = false;

private:
    void startWords(const LaunchRequest &request, const QString &loginShellPath, const QByteArray &typedInTheShell)
    {
        const std::optional<QByteArray> line = launch::terminalLine(request);
        QVERIFY(line);
        // Filled inside the block below, whose recorders are gone at its end. The words started
        // afterwards thus reach the real bash and env, with only ssh replaced.
        QByteArrayList terminalRuns;
        {
            const StandIns standIns;
            QCOMPARE(runInShell(*line), std::nullopt);
            terminalRuns = terminalRunsOf(standIns);
        }
        QVERIFY(!terminalRuns.isEmpty());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Empty for rows without a login shell. Those run locally or on the host named
        // unreachable, where the ssh script exits before it uses the variable.
        environment.insert(QStringLiteral("TOLVANE_LOGIN_SHELL"), loginShellPath);
        environment.insert(QStringLiteral("TOLVANE_TYPED"), QString::fromLatin1(typedInTheShell));
        terminal.setProcessEnvironment(environment);
        // ssh complains on standard error while the wrapper writes to standard output. Merged,
        // both end up in output in the order written, so a test can ask what came last.
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments;
        // Word 0 is the program. The words pass as a list, so no shell or splitting touches them
        // again.
        for (const QByteArray &word : terminalRuns.mid(1))
            arguments.append(QString::fromLocal8Bit(word));
        terminal.start(QString::fromLocal8Bit(terminalRuns[0]), arguments);
        QVERIFY(terminal.waitForStarted(10000));
    }
};

} // namespace

void TestTerminalLine::windowClosesByItself_data()
{
    addTerminalRunColumns();

    // The hold fragment alone leaves the wrapper out, so the failing status 1 must produce no
    // message.
    const LaunchRequest held { local, "false", "", "", " --hold ", "" };
    QTest::newRow("a local command that succeeds") << request(local, "true") << QByteArray() << QByteArray();
    // $$ is the bash that runs the command, so it dies of SIGINT and the wrapper sees 128 + 2 =
    // 130, just as after Ctrl+C.
    QTest::newRow("a local command that the user interrupts") << request(local, "kill -INT $$") << QByteArray() << QByteArray();
    QTest::newRow("a failing command in a window held open anyway") << held << QByteArray() << QByteArray();
    QTest::newRow("a command that the user interrupts on a host") << request("web1", "kill -INT $$") << QByteArray("bash") << QByteArray();
    for (const QByteArray shell : { "dash", "bash", "zsh", "fish", "tcsh" }) {
        const char *name = shell.constData();
        QTest::addRow("a command that succeeds on a host whose shell is %s", name) << request("web1", "true") << shell << QByteArray();
        // The blank request opens a login shell, and exit 3 is what is typed there. The same
        // status from a command on a host keeps the window open, as the other table expects.
        QTest::addRow("a login shell left with exit 3 on a host whose shell is %s", name)
            << request("web1", "") << shell << QByteArray("exit 3");
    }
}

// What succeeds, is interrupted, or runs in a window held open anyway ends by itself and says
// nothing of its own.
void TestTerminalLine::windowClosesByItself()
{
    TerminalRun run;
    if (!run.start()) {
        if (run.missingShell)
            QSKIP("this login shell is not installed");
        return;
    }
    // With no line given, this waits for the end of the words. Had the wrapper stopped for a key,
    // the wait would run into its 20 seconds and fail.
    QVERIFY2(run.waitFor(), run.output.constData());
    QVERIFY2(!run.output.contains("tolvane:"), run.output.constData());
}

void TestTerminalLine::failureKeepsTheWindowOpen_data()
{
    addTerminalRunColumns();
    QTest::addColumn<QByteArray>("lastLine");

    // Builds the message for a status; it must match the wrapper's echo to the letter, as the two
    // are compared as text.
    const auto ended = [](int status) -> QByteArray {
        return "tolvane: the command ended with status " + QByteArray::number(status) + ". Press a key to close this window.";
    };
    const QByteArray sshFailed("tolvane: ssh could not connect or lost the connection (status 255). Press a key to close this window.");

    QTest::newRow("a local command that fails") << request(local, "false") << QByteArray() << QByteArray() << ended(1);
    // 127 is the status that env gives when it cannot find the program. env also prints a
    // complaint first, which is why the test compares the end of the output and not the whole.
    QTest::newRow("a local command that is not found")
        << request(local, "no-such-command-tolvane") << QByteArray() << QByteArray() << ended(127);
    QTest::newRow("a host that refuses the connection") << request("unreachable", "uptime") << QByteArray() << QByteArray() << sshFailed;
    QTest::newRow("a login shell on a host that refuses the connection")
        << request("unreachable", "") << QByteArray() << QByteArray() << sshFailed;
    // ssh passes on the remote status 3, so the general message is expected and not the one kept
    // for 255.
    for (const QByteArray shell : { "dash", "bash", "zsh", "fish", "tcsh" })
        QTest::addRow("a command that fails on a host whose shell is %s", shell.constData())
            << request("web1", "exit 3") << shell << QByteArray() << ended(3);
}

// A failure leaves its line and waits for a key on standard input.
void TestTerminalLine::failureKeepsTheWindowOpen()
{
    QFETCH(QByteArray, lastLine);
    TerminalRun run;
    if (!run.start()) {
        if (run.missingShell)
            QSKIP("this login shell is not installed");
        return;
    }
    QVERIFY2(run.waitFor(lastLine), run.output.constData());
    // The line feed in front comes from the wrapper's bare echo, which puts the message on a line
    // of its own even after output that did not end one.
    QVERIFY2(run.output.endsWith(QByteArray('\n' + lastLine + '\n')), run.output.constData());
    // The message alone does not prove that the window stays. The process must still be alive,
    // blocked in read.
    QCOMPARE(run.terminal.state(), QProcess::Running);
    // One byte is enough, as read -n1 returns after a single character without waiting for Enter.
    run.terminal.write("x");
    QVERIFY(run.terminal.waitForFinished(10000));
}

void TestTerminalLine::titleNamesDestinationAndCommand_data()
{
    QTest::addColumn<LaunchRequest>("request");
    QTest::addColumn<QString>("title");

    QTest::newRow("a local command") << request(local, "htop") << "Local: htop";
    QTest::newRow("a command on a host") << request("web17", "uptime") << "web17: uptime";
    QTest::newRow("with sudo") << makeRequest("web17", "uptime", true) << "web17: sudo uptime";
    QTest::newRow("a shell on a host") << request("web17", "") << "web17: shell";
    QTest::newRow("root's shell on a host") << makeRequest("web17", "", true) << "web17: root shell";
    QTest::newRow("a local shell") << request(local, "") << "Local: shell";
    // The characters mean something inside the local shell's double quotes, so they must be
    // escaped in the line and appear as typed in the title.
    QTest::newRow("every character that the local shell reads in double quotes")
        << request("web1", R"(echo "$HOME" `id` \ '$(x)')") << R"(web1: echo "$HOME" `id` \ '$(x)')";
    // xfce4-terminal expands % sequences in titles, so each % is replaced by its full-width twin,
    // which looks much the same and is not expanded.
    QTest::newRow("a percent sign cannot name the working directory")
        << request("web1", "df -h %d %w 100%") << QString::fromUtf8("web1: df -h \uff05d \uff05w 100\uff05");
    QTest::newRow("control and invisible characters spelt out")
        << request("web1", "echo a\tb\x1b[2J\xe2\x80\xae") << QString::fromUtf8("web1: echo a\u27e8tab\u27e9b\u27e8U+001B\u27e9[2J\u27e8U+202E\u27e9");
    // The command part is cut at 80 characters, here the 5 of "echo " and 75 of the 500 x, and an
    // ellipsis follows. The destination in front does not count towards the 80.
    QTest::newRow("a long command cut") << request("web1", "echo " + QByteArray(500, 'x'))
                                        << "web1: echo " + QString(75, QLatin1Char('x')) + QString::fromUtf8("\u2026");
    QTest::newRow("a host named in another script")
        << request("b\xc3\xbcro-pc", "uptime") << QString::fromUtf8("b\u00fcro-pc: uptime");
    // One ? stands for each character and not for each byte: the two bytes of the letter in the
    // host name and the three of the one in the command both become a single mark. The ASCII
    // backquotes stay.
    LaunchRequest whereCharactersHoldAscii = request("b\xc3\xbcro-pc", "echo \xe4\xba\xa1`x`");
    whereCharactersHoldAscii.asciiInCharacters = true;
    QTest::newRow("ASCII alone where characters hold ASCII bytes") << whereCharactersHoldAscii << "b?ro-pc: echo ?`x`";
}

// The title is one argument of the terminal: it passes the local shell and nothing else.
void TestTerminalLine::titleNamesDestinationAndCommand()
{
    QFETCH(LaunchRequest, request);
    QFETCH(QString, title);
    const StandIns standIns;
    const std::optional<QByteArray> line = launch::terminalLine(request);
    QVERIFY(line);
    QCOMPARE(runInShell(*line), std::nullopt);
    const QStringList arguments = standIns.arguments(QStringLiteral("xfce4-terminal")).value_or(QStringList());
    // The title is argument 0 because none of these requests sets maximize or hold, whose options
    // would come before it. value gives an empty text if nothing was recorded.
    QCOMPARE(arguments.value(0), QStringLiteral("--initial-title=") + title);
}

// The longest command that the check lets run starts the shell; one byte more is what the
// kernel refuses.
void TestTerminalLine::severalDestinationsOpenOneWindowOfTabs_data()
{
    // The second column says whether the window is maximised, which concerns the whole window and
    // not a single tab.
    QTest::addColumn<QList<LaunchRequest>>("requests");
    QTest::addColumn<bool>("maximized");

    QTest::newRow("two hosts") << requestsOn({ "web1", "db1" }, "uptime") << false;
    QTest::newRow("local and two hosts") << requestsOn({ local, "web1", "db1" }, "df -h | sort") << false;
    QTest::newRow("local and two hosts, every option")
        << requestsOn({ local, "web1", "db1" }, "df -h | sort", true, true, true, true) << true;
    QTest::newRow("two hosts with sudo") << requestsOn({ "web1", "db1" }, "apt update", true) << false;
    QTest::newRow("two hosts held open") << requestsOn({ "web1", "db1" }, "uptime", false, false, true) << false;
    QTest::newRow("local and a host, maximised") << requestsOn({ local, "web1" }, "htop", false, true) << true;
    QTest::newRow("two hosts with X11") << requestsOn({ "web1", "db1" }, "xclock", false, false, false, true) << false;
    QTest::newRow("three login shells") << requestsOn({ local, "web1", "db1" }, "") << false;
    QTest::newRow("three root shells, held open") << requestsOn({ local, "web1", "db1" }, "", true, false, true) << false;
    QTest::newRow("quotes and variables") << requestsOn({ "web1", local }, R"(echo "it's $HOME")") << false;
    QTest::newRow("the most destinations") << requestsOn(hostNames(launch::maximumDestinations), "uptime") << false;
}

// GLib splits the line as the shell runs it: one terminal of its own, the window's option once,
// then each request's own tab, apart by --tab, in order.
void TestTerminalLine::severalDestinationsOpenOneWindowOfTabs()
{
    QFETCH(QList<LaunchRequest>, requests);
    QFETCH(bool, maximized);
    // The expectation is put together from the lines of the single requests, so it follows changes
    // in them and tests only how they are joined.
    QByteArrayList expected { "xfce4-terminal", "--disable-server" };
    if (maximized)
        expected += "--maximize";
    // The first tab needs no --tab, as the window opens with it. For web1 and db1 the words are
    // web1's own, then --tab, then db1's, so there is one --tab fewer than there are requests.
    for (int tab = 0; tab < requests.size(); ++tab)
        expected += (tab == 0 ? QByteArrayList() : QByteArrayList { "--tab" }) + tabWordsOf(requests[tab]);
    const QByteArrayList words = terminalWords(launch::terminalLine(requests).value_or(""));
    QCOMPARE(words, expected);
    QCOMPARE(words.count("--tab"), requests.size() - 1);
    // Every request carries the maximize fragment, yet the option may appear once at most.
    QCOMPARE(words.count("--maximize"), maximized ? 1 : 0);
    QVERIFY(!words.contains("--window"));
    QVERIFY(!launch::isTooLongToRun(requests));

    const StandIns standIns;
    QCOMPARE(runInShell(*launch::terminalLine(requests)), std::nullopt);
    QCOMPARE(standIns.argumentBytes(QStringLiteral("xfce4-terminal")), expected.mid(1));
}

void TestTerminalLine::destinationsThatNoLineHolds_data()
{
    QTest::addColumn<QList<LaunchRequest>>("requests");

    // An empty list has no line either, so callers need not check for it before asking.
    QTest::newRow("none") << QList<LaunchRequest>();
    QTest::newRow("one too many") << requestsOn(hostNames(launch::maximumDestinations + 1), "uptime");
    // One refused name empties the whole result, rather than leaving its tab out. The next row has
    // the bad name last, so the check must go through to the end of the list.
    QTest::newRow("a hostile host among plain ones") << requestsOn({ "web1", "$(touch pwned)", local }, "uptime");
    QTest::newRow("an ssh option last") << requestsOn({ "web1", "-oProxyCommand=touch pwned" }, "uptime");
}

void TestTerminalLine::destinationsThatNoLineHolds()
{
    QFETCH(QList<LaunchRequest>, requests);
    QCOMPARE(launch::terminalLine(requests), std::nullopt);
}

void TestTerminalLine::argumentLimitIsExact()
{
    // size is the length of the whole command: "echo " takes 5 bytes and x fills the rest, so size
    // must be at least 5. The text needs no shell, and so adds no escapes to the length.
    const auto command = [](int size) { return request(local, "echo " + QByteArray(size - 5, 'x')); };
    int fits = 5;
    int tooLong = 1 << 20;
    // These two checks set up the search: fits is a size that runs, tooLong one that does not. The
    // loop keeps both true, so if the first limit guessed were too low, it would fail here and not
    // yield a wrong answer.
    QVERIFY(!launch::isTooLongToRun(command(fits)));
    QVERIFY(launch::isTooLongToRun(command(tooLong)));
    // Bisects until the two sizes are neighbours, in about 20 rounds from 1,048,576. The first
    // middle is (5 + 1,048,576) / 2 = 524,290. While the gap is over 1, the middle lies strictly
    // between, so each round narrows it.
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        (launch::isTooLongToRun(command(middle)) ? tooLong : fits) = middle;
    }
    const StandIns standIns;
    QCOMPARE(runInShell(launch::terminalLine(command(fits)).value_or("")), std::nullopt);
    // Word 1 is the run of x. Its full length shows that the longest command allowed arrived
    // whole, not merely that the shell started.
    QCOMPARE(withoutKeptOpen(terminalRunsOf(standIns)).value(1).size(), fits - 5);
    const std::optional<QString> refused = runInShell(launch::terminalLine(command(tooLong)).value_or(""));
    QVERIFY(refused);
    // The kernel itself refuses one byte more with E2BIG, so the check is neither too strict nor
    // too lax.
    QCOMPARE(*refused, QStringLiteral("cannot start /bin/sh: ") + QString::fromLocal8Bit(std::strerror(E2BIG)));
}

void TestTerminalLine::tooLongToRun_data()
{
    QTest::addColumn<LaunchRequest>("request");
    QTest::addColumn<bool>("tooLong");

    QTest::newRow("an ordinary command") << request("web1", "uptime") << false;
    QTest::newRow("100,000 bytes") << request(local, "echo " + QByteArray(100 * 1000, 'x')) << false;
    QTest::newRow("a 10 MB entry") << request(local, QByteArray(10 * 1000 * 1000, 'x')) << true;
    // Each quote becomes \\\" in a host's line, four bytes for one, so 40,000 of them make 160,000
    // bytes. The limit applies to the escaped line, and the 100,000 bytes of the row above still
    // fit.
    QTest::newRow("quotes that the escapes for a host make four times as long")
        << request("web1", QByteArray(40 * 1000, '"')) << true;
    // A refused host has no line that could be too long, so the launch can report the name as the
    // reason.
    QTest::newRow("a refused host") << request("$(reboot)", "uptime") << false;
}

void TestTerminalLine::tooLongForSeveralDestinations()
{
    // A command that fits one line fills the argument with 32 tabs of it.
    const QByteArray command = "echo " + QByteArray(8 * 1000, 'x');
    QVERIFY(!launch::isTooLongToRun(request("web1", command)));
    QVERIFY(launch::isTooLongToRun(requestsOn(hostNames(launch::maximumDestinations), command)));

    const StandIns standIns;
    CapturedOutput written(stdout);
    CapturedOutput errors(stderr);
    QCOMPARE(finishedLaunch(requestsOn(hostNames(launch::maximumDestinations), command)),
             QStringLiteral("the command is too long to run on 32 destinations (8005 bytes)"));
    // The destinations are announced even though nothing runs, and the message above is the result
    // of the launch.
    QCOMPARE(written.text(), hostNames(launch::maximumDestinations).join('\n') + '\n');
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
}

void TestTerminalLine::tooLongToRun()
{
    QFETCH(LaunchRequest, request);
    QFETCH(bool, tooLong);
    QCOMPARE(launch::isTooLongToRun(request), tooLong);
}

void TestTerminalLine::runAnnouncesThenLaunches()
{
    const StandIns standIns;
    CapturedOutput output(stdout);
    // Launched twice to show that a second press behaves like the first, with the same output and
    // no leftover state.
    QCOMPARE(finishedLaunch(request(local, "htop")), QString());
    QCOMPARE(finishedLaunch(request(local, "htop")), QString());
    QCOMPARE(output.text(), QByteArray("Local (On this Computer)\nxfce4-terminal ran\n"
                                       "Local (On this Computer)\nxfce4-terminal ran\n"));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")).value_or(QStringList()).mid(0, 2),
             (QStringList { "--initial-title=Local: htop", "-e" }));
    QCOMPARE(withoutKeptOpen(terminalRunsOf(standIns)), QByteArrayList { "htop" });
}

void TestTerminalLine::severalDestinationsAnnouncedInTabOrder()
{
    const StandIns standIns;
    CapturedOutput output(stdout);
    // The local entry stands in the middle, so neither sorting nor putting it first would pass.
    QCOMPARE(finishedLaunch(requestsOn({ "web1", local, "db1" }, "uptime")), QString());
    QCOMPARE(output.text(), QByteArray("web1\nLocal (On this Computer)\ndb1\nxfce4-terminal ran\n"));
    const QStringList arguments = standIns.arguments(QStringLiteral("xfce4-terminal")).value_or(QStringList());
    QCOMPARE(arguments.filter(QStringLiteral("--initial-title=")),
             (QStringList { "--initial-title=web1: uptime", "--initial-title=Local: uptime", "--initial-title=db1: uptime" }));
}

// One destination that may not stand in a line runs none of them.
void TestTerminalLine::severalDestinationsRefuseAHostileOne()
{
    const StandIns standIns;
    CapturedOutput written(stdout);
    CapturedOutput errors(stderr);
    // The plain web1 comes first and still does not run: the names are judged before a shell is
    // started.
    QCOMPARE(finishedLaunch(requestsOn({ "web1", "$(touch pwned)" }, "uptime")),
             QStringLiteral("not running on \"$(touch pwned)\": it is not a plain host name"));
    QCOMPARE(written.text(), QByteArray("web1\n$(touch pwned)\n"));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
    // One above the limit of 32. The message counts the destinations and names none, as no single
    // one is at fault.
    QCOMPARE(finishedLaunch(requestsOn(hostNames(launch::maximumDestinations + 1), "uptime")),
             QStringLiteral("not running on 33 destinations: one press runs on 1 to 32"));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
}

// A job starts its shell and returns; the second starts while the first one's terminal still
// runs, as the first terminal server's does until its window closes. Each reports once, when
// its shell has exited and is reaped.
void TestTerminalLine::pressesDoNotWaitForTheShell()
{
    const StandIns standIns;
    // Terminals now stay running until they are released, which stands for windows that the user
    // has not closed yet.
    standIns.holdTerminals();
    QObject owner;
    std::vector<std::unique_ptr<QSignalSpy>> reports;
    for (int press = 0; press < 2; ++press) {
        auto *job = new launch::LaunchJob(QList<LaunchRequest> { request(local, "htop") }, &owner);
        // The spy is attached before start(), so that a job that finished at once would still be
        // counted.
        reports.push_back(std::make_unique<QSignalSpy>(job, &launch::LaunchJob::finished));
        job->start();
    }
    // Both terminals run while neither has been released, which could not happen if the second job
    // waited for the first.
    QVERIFY(QTest::qWaitFor([&] { return standIns.terminalsStarted() == 2; }, 20000));
    QCOMPARE(reports[0]->count() + reports[1]->count(), 0);
    standIns.releaseTerminals();
    QVERIFY(QTest::qWaitFor([&] { return reports[0]->count() == 1 && reports[1]->count() == 1; }, 20000));
    // An empty text is the report of success.
    QCOMPARE(reports[0]->takeFirst().value(0).toString(), QString());
    QCOMPARE(reports[1]->takeFirst().value(0).toString(), QString());
    // Lets pending deletions run, so that the next check can find the jobs gone although their
    // owner still lives. A job must therefore not be used after it has finished.
    QTest::qWait(0);
    QCOMPARE(owner.findChildren<launch::LaunchJob *>().size(), 0);
    // Cleared first, so that ECHILD can only come from the call below.
    errno = 0;
    // -1 with ECHILD means that the process has no children at all. 0 would mean that one still
    // runs, and a positive number that one had ended without being reaped until now.
    QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

void TestTerminalLine::shellFailureIsReported()
{
    const FixtureTree tree;
    // This terminal fails at once with status 3, and the shell exits with the status of its last
    // command, so the shell's status is 3 as well.
    tree.write(QStringLiteral("xfce4-terminal"), "#!/bin/sh\nexit 3\n");
    QFile::setPermissions(tree.path(QStringLiteral("xfce4-terminal")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ScopedEnvironment path("PATH", QFile::encodeName(tree.path()) + ':' + qgetenv("PATH"));
    CapturedOutput written(stdout);
    CapturedOutput errors(stderr);
    QCOMPARE(finishedLaunch(request(local, "htop")), QStringLiteral("the terminal's shell exited with status 3"));
    // Standard error gets the same message that the launch returned, with the program's name in
    // front and a line feed after it.
    QCOMPARE(errors.text(), QByteArray("tolvane: the terminal's shell exited with status 3\n"));
}

void TestTerminalLine::runRefusesHostileDestinations_data()
{
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("command substitution")
        << QByteArray("$(touch pwned)") << QByteArray("$(touch pwned)\n") << QByteArray("tolvane: not running on \"$(touch pwned)\": it is not a plain host name\n");
    QTest::newRow("ssh option")
        << QByteArray("-oProxyCommand=touch pwned") << QByteArray("-oProxyCommand=touch pwned\n")
        << QByteArray("tolvane: not running on \"-oProxyCommand=touch pwned\": it is not a plain host name\n");
    // A carriage return or an escape sequence written raw would act on the terminal that shows the
    // output. Both texts must show them as \x0d and \x1b.
    QTest::newRow("control characters are shown escaped")
        << QByteArray("web1\r\x1b[2J") << QByteArray("web1\\x0d\\x1b[2J\n") << QByteArray("tolvane: not running on \"web1\\x0d\\x1b[2J\": it is not a plain host name\n");
}

void TestTerminalLine::runRefusesHostileDestinations()
{
    QFETCH(QByteArray, destination);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, message);
    const StandIns standIns;
    CapturedOutput written(stdout);
    CapturedOutput errors(stderr);
    const QString failure = finishedLaunch(request(destination, "htop"));
    QCOMPARE(written.text(), output);
    QCOMPARE(errors.text(), message);
    // "tolvane: " is 9 bytes and the line feed is 1. Without them, the printed message must equal
    // the failure that the launch returns.
    QCOMPARE(failure.toUtf8(), message.mid(9).chopped(1));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
}

// Where the user may own no process, no shell can start, and the failure says which and why.
void TestTerminalLine::shellThatCannotStart()
{
    // The limit is lowered in a child process, because an ordinary user cannot raise a hard limit
    // again and the other tests need processes of their own.
    const ChildOutcome outcome = runInChild(
        []() -> QString {
            const rlimit noProcess { 0, 0 };
            if (::setrlimit(RLIMIT_NPROC, &noProcess) != 0)
                return QStringLiteral("cannot lower the limit of processes");
            // The command true has no way to fail once a shell runs it, so an error can only come
            // from starting the shell.
            const std::optional<QString> error = runInShell("true");
            const QString prefix = QStringLiteral("cannot start /bin/sh: ");
            // Three cases count as wrong: no error at all, another message, and a message that
            // ends after the prefix without saying why.
            if (!error || !error->startsWith(prefix) || error->size() == prefix.size())
                return QStringLiteral("the shell started, or its failure reads: ") + error.value_or(QString());
            return QString();
        },
        true);
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
}

// Makes a main with a QCoreApplication, enough for processes, signals and timed waits, and needs
// no display.
QTEST_GUILESS_MAIN(TestTerminalLine)
#include "tst_terminalline.moc"
