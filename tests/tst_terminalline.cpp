#include "catalog/destinations.h"
#include "catalog/localeencoding.h"
#include "catalog/userpaths.h"
#include "launch/fragments.h"
#include "launch/launcher.h"
#include "launch/terminalline.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/fixturetree.h"
#include "tests/support/standins.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <glib.h>

#include <algorithm>

using launch::LaunchRequest;
Q_DECLARE_METATYPE(LaunchRequest)

namespace {

LaunchRequest request(const QByteArray &destination, const QByteArray &command, bool allOptions = false)
{
    return launch::makeRequest(destination, command, allOptions, allOptions, allOptions, allOptions);
}

const QByteArray local = catalog::localDestination().toLatin1();

// The destination that a host file declaring the local entry's very name gives.
QByteArray hostNamedLikeTheLocalEntry()
{
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/impostor"), "Host \"Local (On this Computer)\"\n");
    const QList<catalog::Destination> found = catalog::destinations(catalog::UserPaths(home.path()));
    return found.size() == 2 && !found[1].file.isEmpty() ? found[1].bytes : QByteArray("(no such host)");
}

// Splits a command line into words as xfce4-terminal splits its -e argument.
QByteArrayList terminalWords(const QByteArray &commandLine)
{
    gchar **words = nullptr;
    GError *error = nullptr;
    if (!g_shell_parse_argv(commandLine.constData(), nullptr, &words, &error)) {
        qWarning("g_shell_parse_argv: %s", error->message);
        g_error_free(error);
        return {};
    }
    QByteArrayList result;
    for (gchar **word = words; *word; ++word)
        result.append(QByteArray(*word));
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
    void commandReachesBashUnchanged_data();
    void commandReachesBashUnchanged();
    void encodingsHidingAsciiHaveSuchCharacters();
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
    QTest::addColumn<QByteArray>("line");
    const LaunchRequest sudoOnly { local, "ls -la /var/log | head -3", " sudo -S ", "", "", "" };

    QTest::newRow("local, options off") << request(local, "htop") << QByteArray(R"(xfce4-terminal  -e "htop")");
    QTest::newRow("local, options on, no X11")
        << request(local, "htop", true) << QByteArray(R"(xfce4-terminal  --maximize  --hold  -e " sudo -S htop")");
    QTest::newRow("local, blank command") << request(local, "") << QByteArray(R"(xfce4-terminal  -e "")");
    QTest::newRow("local, blank command with sudo")
        << LaunchRequest { local, "", " sudo -S ", "", "", "" } << QByteArray(R"(xfce4-terminal  -e " sudo -S ")");
    QTest::newRow("local, plain command with every character that needs no shell")
        << request(local, "cp -a ./x_1,y:z+w@h%2 /tmp") << QByteArray(R"(xfce4-terminal  -e "cp -a ./x_1,y:z+w@h%2 /tmp")");
    QTest::newRow("local, pipeline runs in bash")
        << request(local, "ls -la /var/log | head -3") << QByteArray(R"(xfce4-terminal  -e "bash -c 'ls -la /var/log | head -3'")");
    QTest::newRow("local, pipeline with sudo")
        << sudoOnly << QByteArray(R"(xfce4-terminal  -e " sudo -S bash -c 'ls -la /var/log | head -3'")");
    QTest::newRow("local, quotes and variables escaped")
        << request(local, R"(echo "it's $HOME")") << QByteArray(R"(xfce4-terminal  -e "bash -c 'echo \"it'\\''s \$HOME\"'")");
    QTest::newRow("local, spaces kept") << request(local, " ls  $HOME ") << QByteArray(R"(xfce4-terminal  -e "bash -c ' ls  \$HOME '")");
    QTest::newRow("SSH host named like the local entry") << request(hostNamedLikeTheLocalEntry(), "uptime", true)
                                                         << QByteArray(R"(xfce4-terminal  --maximize  --hold  -e " sudo -S uptime")");
    QTest::newRow("remote, options on")
        << request("web1", "htop", true)
        << QByteArray(R"(xfce4-terminal  --maximize  --hold -e "ssh -t  -X web1  sudo -S  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; htop'\"")");
    QTest::newRow("remote, options off")
        << request("web1", "htop") << QByteArray(R"(xfce4-terminal -e "ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; htop'\"")");
    QTest::newRow("remote, blank command")
        << request("web1", "") << QByteArray(R"(xfce4-terminal -e "ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; '\"")");
    QTest::newRow("remote, escaped command")
        << request("user@web1", R"(echo "it's $HOME")")
        << QByteArray(R"(xfce4-terminal -e "ssh -t user@web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; echo \\\"it'\\\\''s \$HOME\\\"'\"")");
    QTest::newRow("remote, backslash goes as eval")
        << request("web1", R"(echo a\b)")
        << QByteArray(R"(xfce4-terminal -e "ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; eval \$'\\\\''echo a\\\\134b'\\\\'''\"")");
    LaunchRequest big5Local = request(local, "echo \xa4`");
    big5Local.asciiInCharacters = true;
    QTest::newRow("local, where characters hold ASCII: a Big5 character goes as octal escapes")
        << big5Local << QByteArray(R"(xfce4-terminal  -e "bash -c 'eval \$'\\''echo \\244\`'\\'''")");
    LaunchRequest big5Remote = request("web1", "echo \xa4`");
    big5Remote.asciiInCharacters = true;
    QTest::newRow("remote, where characters hold ASCII: a Big5 character goes as octal escapes")
        << big5Remote
        << QByteArray(R"(xfce4-terminal -e "ssh -t web1  \"bash -c 'export DISPLAY=\${DISPLAY:-:0}; eval \$'\\\\''echo \\\\244\`'\\\\'''\"")");
    QTest::newRow("remote, UTF-8 without backslash, ! or control stays as it is")
        << request("web1", "echo gr\xc3\xbc\xc3\x9f" "e")
        << QByteArray("xfce4-terminal -e \"ssh -t web1  \\\"bash -c 'export DISPLAY=\\${DISPLAY:-:0}; echo gr\xc3\xbc\xc3\x9f" "e'\\\"\"");
}

void TestTerminalLine::line()
{
    QFETCH(LaunchRequest, request);
    QFETCH(QByteArray, line);
    QCOMPARE(launch::terminalLine(request).value_or("(refused)"), line);
}

void TestTerminalLine::plainHostName_data()
{
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<bool>("plain");

    QTest::newRow("name") << QByteArray("web1") << true;
    QTest::newRow("dotted, underscore, dash") << QByteArray("db_2.internal-lan.example.org") << true;
    QTest::newRow("user and host") << QByteArray("deploy@web1") << true;
    QTest::newRow("IPv6 with zone") << QByteArray("fe80::1%eth0") << true;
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
    QTest::newRow("not ASCII") << QByteArray("w\xc3\xa9" "b1") << false;
    QTest::newRow("Latin-1 byte") << QByteArray("w\xe9" "b1") << false;
    for (const char c : QByteArray("!\"#$&'()*;<=>?[\\]^`{|}~\t\n,+/")) {
        QTest::addRow("shell metacharacter %c", c == '\n' || c == '\t' ? '_' : c) << "web" + QByteArray(1, c) + "host" << false;
    }
}

void TestTerminalLine::plainHostName()
{
    QFETCH(QByteArray, destination);
    QFETCH(bool, plain);
    QCOMPARE(launch::isPlainHostName(destination), plain);
    QCOMPARE(launch::terminalLine(request(destination, "htop")).has_value(), plain);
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
    { "blank", "" },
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
    const catalog::LocaleEncoding encoding(encodingName);
    const QByteArray punctuation("`\\$\"'");
    const QByteArray followers = punctuation + ' ';
    QByteArray text("echo ");
    for (int lead = 0x81; lead <= 0xfe; ++lead) {
        for (const char trail : punctuation) {
            const QByteArray character = QByteArray(1, static_cast<char>(lead)) + trail;
            const QString decoded = encoding.decode(character);
            if (decoded.endsWith(QLatin1Char(trail)) || decoded.contains(QChar::ReplacementCharacter))
                continue;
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
        bash.kill();
        bash.waitForFinished();
        return "(bash did not finish)";
    }
    return bash.readAllStandardOutput();
}

// Runs the line for real: the local shell, xfce4-terminal's word splitting, and on a host also
// ssh's joining of its command words and the host account's login shell must deliver the
// command text to bash -c as it is, or as an eval $'...' that bash turns back into it.
void verifyCommandReachesBash(const LaunchRequest &request, const QByteArray &loginShell)
{
    const QString loginShellPath = QStandardPaths::findExecutable(QString::fromLatin1(loginShell));
    if (!loginShell.isEmpty() && loginShellPath.isEmpty())
        QSKIP("this login shell is not installed");
    const bool allOptions = !request.runwithsudo.isEmpty();
    const QString realBash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    const StandIns standIns;

    const std::optional<QByteArray> line = launch::terminalLine(request);
    QVERIFY(line);
    if (request.asciiInCharacters)
        QVERIFY2(std::all_of(line->cbegin(), line->cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }),
                 line->constData());
    QCOMPARE(launch::runInShell(*line), std::nullopt);
    const QByteArrayList terminalArguments = standIns.argumentBytes(QStringLiteral("xfce4-terminal")).value_or(QByteArrayList());
    const auto e = terminalArguments.indexOf("-e");
    QVERIFY2(e >= 0 && e + 2 == terminalArguments.size(), terminalArguments.join('|').constData());
    const QByteArrayList terminalRuns = terminalWords(terminalArguments.last());
    const QByteArrayList sudo = allOptions ? QByteArrayList { "sudo", "-S" } : QByteArrayList();

    if (loginShell.isEmpty()) {
        // A plain command runs as the terminal splits it; any other through bash.
        if (terminalRuns.value(sudo.size()) != "bash") {
            QByteArrayList words = request.command.split(' ');
            words.removeAll(QByteArray());
            QCOMPARE(terminalRuns, sudo + words);
            return;
        }
        QCOMPARE(terminalRuns.mid(0, sudo.size() + 2), (sudo + QByteArrayList { "bash", "-c" }));
        QCOMPARE(terminalRuns.size(), sudo.size() + 3);
        const QByteArray script = terminalRuns.last();
        QCOMPARE(script.startsWith("eval $'") ? evaluated(script, realBash) : script, request.command);
        return;
    }

    const QByteArrayList sshOptions = allOptions ? QByteArrayList { "ssh", "-t", "-X", "web1" } : QByteArrayList { "ssh", "-t", "web1" };
    QCOMPARE(terminalRuns.mid(0, sshOptions.size()), sshOptions);
    const QByteArray commandOnHost = terminalRuns.mid(sshOptions.size()).join(' ');
    QCOMPARE(launch::runInShell(commandOnHost, QFile::encodeName(loginShellPath)), std::nullopt);
    QCOMPARE(standIns.arguments(QStringLiteral("sudo")).has_value(), allOptions);
    const QByteArrayList bashArguments = standIns.argumentBytes(QStringLiteral("bash")).value_or(QByteArrayList());
    QCOMPARE(bashArguments.size(), 2);
    QCOMPARE(bashArguments[0], QByteArray("-c"));
    const QByteArray prefix("export DISPLAY=${DISPLAY:-:0}; ");
    QVERIFY2(bashArguments[1].startsWith(prefix), bashArguments[1].constData());
    const QByteArray script = bashArguments[1].mid(prefix.size());
    QCOMPARE(script.startsWith("eval $'") ? evaluated(script, realBash) : script, request.command);
}

} // namespace

void TestTerminalLine::commandReachesBashUnchanged_data()
{
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<QByteArray>("loginShell");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("allOptions");
    QTest::addColumn<bool>("asciiInCharacters");

    // In a locale whose characters can hold ASCII bytes (Big5, GBK, GB18030, Shift_JIS), text
    // that is not ASCII travels as ASCII alone, whatever shell reads it as bytes or as characters.
    using Named = std::pair<QByteArray, QByteArray>;
    QList<Named> whereCharactersHoldAscii {
        { "a Big5 character whose second byte is a backquote", "echo \xa4` touch X \xa4`" },
        { "a Big5 character whose second byte is a backslash, before a quote", "echo '\xb3\\' ; touch X; '" },
    };
    for (const QByteArray &encoding : encodingsHidingAscii)
        whereCharactersHoldAscii.append(Named("every character of " + encoding + " holding punctuation", charactersHidingPunctuation(encoding)));
    for (const auto &[name, command] : hardCommands)
        whereCharactersHoldAscii.append(Named(name, command));

    bool allOptions = false;
    const auto addRows = [&allOptions](const char *name, const QByteArray &command, bool asciiInCharacters) {
        allOptions = !allOptions;
        const char *locale = asciiInCharacters ? ", where characters hold ASCII" : "";
        QTest::addRow("%s%s, locally", name, locale) << local << QByteArray() << command << allOptions << asciiInCharacters;
        for (const QByteArray &shell : loginShells)
            QTest::addRow("%s%s, on a host whose shell is %s", name, locale, shell.constData())
                << QByteArray("web1") << shell << command << allOptions << asciiInCharacters;
    };
    for (const auto &[name, command] : hardCommands)
        addRows(name, command, false);
    for (const auto &[name, command] : whereCharactersHoldAscii)
        addRows(name.constData(), command, true);
}

void TestTerminalLine::commandReachesBashUnchanged()
{
    QFETCH(QByteArray, destination);
    QFETCH(QByteArray, loginShell);
    QFETCH(QByteArray, command);
    QFETCH(bool, allOptions);
    QFETCH(bool, asciiInCharacters);
    LaunchRequest launch = request(destination, command, allOptions);
    launch.asciiInCharacters = asciiInCharacters;
    verifyCommandReachesBash(launch, loginShell);
}

// Every such encoding has characters that hold punctuation, so the rows above hold some.
void TestTerminalLine::encodingsHidingAsciiHaveSuchCharacters()
{
    for (const QByteArray &encoding : encodingsHidingAscii) {
        QVERIFY2(charactersHidingPunctuation(encoding).size() > 1000, encoding.constData());
        QVERIFY(catalog::LocaleEncoding(encoding).hidesAsciiInCharacters());
    }
}

void TestTerminalLine::runAnnouncesThenLaunches()
{
    const StandIns standIns;
    CapturedOutput output(stdout);
    QCOMPARE(launch::run(request(local, "htop")), std::nullopt);
    QCOMPARE(launch::run(request(local, "htop")), std::nullopt);
    QCOMPARE(output.text(), QByteArray("Local (On this Computer)\nxfce4-terminal ran\n"
                                       "Local (On this Computer)\nxfce4-terminal ran\n"));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), (QStringList { "-e", "htop" }));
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
    const std::optional<QString> failure = launch::run(request(destination, "htop"));
    QCOMPARE(written.text(), output);
    QCOMPARE(errors.text(), message);
    QCOMPARE(failure.value_or(QString()).toUtf8(), message.mid(9).chopped(1));
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")), std::nullopt);
}

void TestTerminalLine::shellThatCannotStart()
{
    const std::optional<QString> error = launch::runInShell("true", "/nonexistent/sh");
    QVERIFY(error);
    QVERIFY2(error->startsWith(QStringLiteral("cannot start /nonexistent/sh: ")), qPrintable(*error));
}

QTEST_GUILESS_MAIN(TestTerminalLine)
#include "tst_terminalline.moc"
