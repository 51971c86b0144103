#include "catalog/destinations.h"
#include "launch/fragments.h"
#include "launch/launcher.h"
#include "launch/terminalline.h"
#include "support/capturedoutput.h"
#include "support/standins.h"

#include <QTest>

#include <glib.h>

using launch::LaunchRequest;
Q_DECLARE_METATYPE(LaunchRequest)

namespace {

LaunchRequest request(const QString &destination, const QString &command, bool allOptions = false)
{
    return { destination, command, launch::fragments::sudo(allOptions), launch::fragments::maximize(allOptions),
             launch::fragments::hold(allOptions), launch::fragments::x11Forwarding(allOptions) };
}

// Splits a command line into words as xfce4-terminal splits its -e argument.
QStringList terminalWords(const QString &commandLine)
{
    gchar **words = nullptr;
    GError *error = nullptr;
    if (!g_shell_parse_argv(commandLine.toUtf8().constData(), nullptr, &words, &error)) {
        qWarning("g_shell_parse_argv: %s", error->message);
        g_error_free(error);
        return {};
    }
    QStringList result;
    for (gchar **word = words; *word; ++word)
        result.append(QString::fromUtf8(*word));
    g_strfreev(words);
    return result;
}

} // namespace

class TestTerminalLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fragments();
    void line_data();
    void line();
    void plainHostName_data();
    void plainHostName();
    void commandReachesTheHostUnchanged_data();
    void commandReachesTheHostUnchanged();
    void runAnnouncesThenLaunches();
    void runRefusesHostileDestinations_data();
    void runRefusesHostileDestinations();
    void shellThatCannotStart();
};

void TestTerminalLine::fragments()
{
    QCOMPARE(launch::fragments::sudo(true), QStringLiteral(" sudo -S "));
    QCOMPARE(launch::fragments::maximize(true), QStringLiteral(" --maximize "));
    QCOMPARE(launch::fragments::hold(true), QStringLiteral(" --hold "));
    QCOMPARE(launch::fragments::x11Forwarding(true), QStringLiteral(" -X "));
    for (const auto fragment : { launch::fragments::sudo, launch::fragments::maximize, launch::fragments::hold,
                                 launch::fragments::x11Forwarding })
        QCOMPARE(fragment(false), QString());
}

void TestTerminalLine::line_data()
{
    QTest::addColumn<LaunchRequest>("request");
    QTest::addColumn<QString>("line");
    const QString local = catalog::localDestination();

    QTest::newRow("local, options off") << request(local, "htop") << R"(xfce4-terminal  -e "htop")";
    QTest::newRow("local, options on, no X11")
        << request(local, "htop", true) << R"(xfce4-terminal  --maximize  --hold  -e " sudo -S htop")";
    QTest::newRow("local, blank command") << request(local, "") << R"(xfce4-terminal  -e "")";
    QTest::newRow("local, blank command with sudo")
        << LaunchRequest { local, "", " sudo -S ", "", "", "" } << R"(xfce4-terminal  -e " sudo -S ")";
    QTest::newRow("local, command verbatim") << request(local, " ls  $HOME ") << R"(xfce4-terminal  -e " ls  $HOME ")";
    QTest::newRow("SSH host named like the local entry") << request(local, "uptime", true)
                                                         << R"(xfce4-terminal  --maximize  --hold  -e " sudo -S uptime")";
    QTest::newRow("remote, options on")
        << request("web1", "htop", true)
        << R"(xfce4-terminal  --maximize  --hold -e "ssh -t  -X web1  sudo -S  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; htop'\"")";
    QTest::newRow("remote, options off")
        << request("web1", "htop") << R"(xfce4-terminal -e "ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; htop'\"")";
    QTest::newRow("remote, blank command")
        << request("web1", "") << R"(xfce4-terminal -e "ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; '\"")";
    QTest::newRow("remote, escaped command")
        << request("user@web1", R"(echo "it's $HOME")")
        << R"(xfce4-terminal -e "ssh -t user@web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; echo \\\"it'\\\\''s \$HOME\\\"'\"")";
}

void TestTerminalLine::line()
{
    QFETCH(LaunchRequest, request);
    QFETCH(QString, line);
    QCOMPARE(launch::terminalLine(request).value_or(QStringLiteral("(refused)")), line);
}

void TestTerminalLine::plainHostName_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("plain");

    QTest::newRow("name") << "web1" << true;
    QTest::newRow("dotted, underscore, dash") << "db_2.internal-lan.example.org" << true;
    QTest::newRow("user and host") << "deploy@web1" << true;
    QTest::newRow("IPv6 with zone") << "fe80::1%eth0" << true;
    QTest::newRow("leading dash") << "-oProxyCommand=touch /tmp/x" << false;
    QTest::newRow("lone dash") << "-" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("command substitution") << "$(reboot)" << false;
    QTest::newRow("backquotes") << "`reboot`" << false;
    QTest::newRow("space") << "web 1" << false;
    QTest::newRow("semicolon") << "web1;reboot" << false;
    QTest::newRow("quote") << "web1\"" << false;
    QTest::newRow("slash") << "../web1" << false;
    QTest::newRow("carriage return") << "web1\r" << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("w\xc3\xa9" "b1") << false;
    for (const char c : QByteArray("!\"#$&'()*;<=>?[\\]^`{|}~\t\n,+/")) {
        QTest::addRow("shell metacharacter %c", c == '\n' || c == '\t' ? '_' : c)
            << QStringLiteral("web%1host").arg(QLatin1Char(c)) << false;
    }
}

void TestTerminalLine::plainHostName()
{
    QFETCH(QString, destination);
    QFETCH(bool, plain);
    QCOMPARE(launch::isPlainHostName(destination), plain);
    QCOMPARE(launch::terminalLine(request(destination, "htop")).has_value(), plain);
}

void TestTerminalLine::commandReachesTheHostUnchanged_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("allOptions");

    QTest::newRow("plain") << "htop" << false;
    QTest::newRow("single quotes") << "echo 'a  b' it's" << false;
    QTest::newRow("double quotes") << R"(echo "a  b" "")" << true;
    QTest::newRow("host's HOME") << "cd $HOME && ls ${HOME}/x" << false;
    QTest::newRow("backslashes") << R"(printf '%s\n' a\\b \" \' \)" << true;
    QTest::newRow("backquotes") << "echo `hostname` $(uname -r)" << false;
    QTest::newRow("all five together") << R"(echo "'$HOME'" \`x\` '\"' \\\\)" << true;
    QTest::newRow("shell operators") << "ls; true && false || echo a | cat > /dev/null & wait" << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("echo gr\xc3\xbc\xc3\x9f" "e") << false;
    QTest::newRow("blank") << "" << true;
}

// Runs the remote line for real: the local shell, xfce4-terminal's word splitting, ssh's joining
// of its command words, and the host's shell must deliver the command text to bash -c as it is.
void TestTerminalLine::commandReachesTheHostUnchanged()
{
    QFETCH(QString, command);
    QFETCH(bool, allOptions);
    const StandIns standIns;

    const std::optional<QString> line = launch::terminalLine(request("web1", command, allOptions));
    QVERIFY(line);
    QCOMPARE(launch::runInShell(*line), std::nullopt);
    const QStringList terminalArguments = standIns.arguments(QStringLiteral("xfce4-terminal")).value_or(QStringList());
    const auto e = terminalArguments.indexOf(QStringLiteral("-e"));
    QVERIFY2(e >= 0 && e + 2 == terminalArguments.size(), qPrintable(terminalArguments.join(QLatin1Char('|'))));

    const QStringList sshWords = terminalWords(terminalArguments[e + 1]);
    const QStringList sshOptions = allOptions ? QStringList { "ssh", "-t", "-X", "web1" } : QStringList { "ssh", "-t", "web1" };
    QCOMPARE(sshWords.mid(0, sshOptions.size()), sshOptions);
    const QString commandOnHost = sshWords.mid(sshOptions.size()).join(QLatin1Char(' '));

    QCOMPARE(launch::runInShell(commandOnHost), std::nullopt);
    QCOMPARE(standIns.arguments(QStringLiteral("sudo")).has_value(), allOptions);
    const QStringList expected { "-c", "export DISPLAY=${DISPLAY:-:0}; " + command };
    QCOMPARE(standIns.arguments(QStringLiteral("bash")).value_or(QStringList()), expected);
}

void TestTerminalLine::runAnnouncesThenLaunches()
{
    const StandIns standIns;
    CapturedOutput output(stdout);
    launch::run(request(catalog::localDestination(), "htop"));
    launch::run(request(catalog::localDestination(), "htop"));
    QCOMPARE(output.text(), QByteArray("Local (On this Computer)\nxfce4-terminal ran\n"
                                       "Local (On this Computer)\nxfce4-terminal ran\n"));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), (QStringList { "-e", "htop" }));
}

void TestTerminalLine::runRefusesHostileDestinations_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("command substitution")
        << "$(touch pwned)" << QByteArray("tolvane: not running on \"$(touch pwned)\": it is not a plain host name\n");
    QTest::newRow("ssh option")
        << "-oProxyCommand=touch pwned"
        << QByteArray("tolvane: not running on \"-oProxyCommand=touch pwned\": it is not a plain host name\n");
    QTest::newRow("control characters are shown escaped")
        << "web1\r\x1b[2J" << QByteArray("tolvane: not running on \"web1\\x0d\\x1b[2J\": it is not a plain host name\n");
}

void TestTerminalLine::runRefusesHostileDestinations()
{
    QFETCH(QString, destination);
    QFETCH(QByteArray, message);
    const StandIns standIns;
    CapturedOutput output(stdout);
    CapturedOutput errors(stderr);
    launch::run(request(destination, "htop"));
    QCOMPARE(output.text(), destination.toUtf8() + '\n');
    QCOMPARE(errors.text(), message);
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
}

void TestTerminalLine::shellThatCannotStart()
{
    const std::optional<QString> error = launch::runInShell(QStringLiteral("true"), QStringLiteral("/nonexistent/sh"));
    QVERIFY(error);
    QVERIFY2(error->startsWith(QStringLiteral("cannot start /nonexistent/sh: ")), qPrintable(*error));
}

QTEST_GUILESS_MAIN(TestTerminalLine)
#include "tst_terminalline.moc"
