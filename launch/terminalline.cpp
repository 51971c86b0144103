#include "launch/terminalline.h"

#include "base/localeencoding.h"
#include "base/localentry.h"
#include "base/visibletext.h"

#include <QByteArrayList>
#include <QChar>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <unistd.h>

extern char **environ;

namespace launch {

namespace {

bool isAsciiAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isOneOf(char c, const char *set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

QByteArray withBackslashBefore(const QByteArray &text, const char *specialCharacters)
{
    QByteArray escaped;
    escaped.reserve(text.size() * 2);
    for (const char c : text) {
        if (isOneOf(c, specialCharacters))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The escapes for the parsers that a command text passes on its way, each for text that stands
// in single quotes (forSingleQuotes) or double quotes (the other two) there.
QByteArray forSingleQuotes(QByteArray text)
{
    return text.replace('\'', "'\\''");
}

QByteArray forTerminalSplitting(const QByteArray &text)
{
    return withBackslashBefore(text, "\\\"");
}

QByteArray forLocalShell(const QByteArray &text)
{
    return withBackslashBefore(text, "\\\"$`");
}

// A command that xfce4-terminal can run as it splits it, without a shell: words of these
// characters mean the same to it as to a shell.
bool needsNoShell(const QByteArray &command)
{
    return std::all_of(command.cbegin(), command.cend(),
                       [](char c) { return isAsciiAlphanumeric(c) || isOneOf(c, " -_./,:+@%"); });
}

bool holdsNonAscii(const QByteArray &command)
{
    return std::any_of(command.cbegin(), command.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// ssh hands the command to the login shell of the host account, which may not be a POSIX shell:
// fish reads \\ and \' inside single quotes, tcsh expands ! there and cannot take a newline.
// Text with any of these goes as eval $'...', whose only backslashes start octal escapes and
// which holds no '!', no control character and no byte above 0x7f, so that every such shell
// hands bash the same script. So does any text that is not ASCII where the locale's characters
// can hold ASCII bytes: a shell that reads characters would take a backslash put before a
// trail byte into the character before it, and no escape is then put anywhere near one.
bool needsEvalOnHost(const QByteArray &command, bool asciiInCharacters)
{
    if (asciiInCharacters && holdsNonAscii(command))
        return true;
    unsigned char previous = 0;
    for (const char c : command) {
        const auto byte = static_cast<unsigned char>(c);
        const bool utf8C1Control = previous == 0xc2 && byte >= 0x80 && byte <= 0x9f;
        if (byte == '\\' || byte == '!' || byte < 0x20 || byte == 0x7f || utf8C1Control)
            return true;
        previous = byte;
    }
    return false;
}

QByteArray evalOnHost(const QByteArray &command)
{
    QByteArray quoted("eval $'");
    for (const char c : command) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\' || byte == '\'' || byte == '!' || byte < 0x20 || byte >= 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            quoted += octal;
        } else {
            quoted += c;
        }
    }
    return quoted + '\'';
}

// Plain commands stand in the line as they are; any other is run by bash -c, escaped for the
// local shell (which reads the whole -e argument in double quotes) and for bash's single quotes,
// so that the local shell expands and splits nothing of it. Where the locale's characters can
// hold ASCII bytes, text that is not ASCII is handed to bash as the eval that a host gets.
QByteArray localCommand(const QByteArray &command, bool asciiInCharacters)
{
    if (needsNoShell(command))
        return command;
    const QByteArray script = asciiInCharacters && holdsNonAscii(command) ? evalOnHost(command) : command;
    return "bash -c '" + forLocalShell(forSingleQuotes(script)) + '\'';
}

// The command text on its way to the host passes three parsers: the local /bin/sh inside double
// quotes, xfce4-terminal's word splitting inside double quotes, then the host's shell inside
// single quotes. Escaping for each, from the innermost out, delivers it to bash -c unchanged.
QByteArray remoteCommand(const QByteArray &command, bool asciiInCharacters)
{
    const QByteArray script = needsEvalOnHost(command, asciiInCharacters) ? evalOnHost(command) : command;
    return forLocalShell(forTerminalSplitting(forSingleQuotes(script)));
}

// The -e words run without a shell in xfce4-terminal. These run them through bash as "$@", by
// env, which executes them as the terminal would (no builtin, no function), and keep the window
// open on the statuses that the cases name, with one line saying why, until a key is pressed.
// The script is fixed text without a single quote, inside GLib's single quotes.
QByteArray keptOpenOn(const QByteArray &cases)
{
    const QByteArray script = "env -- \"$@\"; s=$?; case $s in " + cases
        + "esac; echo; echo \"tolvane: $m. Press a key to close this window.\"; read -rsn1";
    return "bash -c '" + forLocalShell(script) + "' tolvane ";
}

// 130 is an interrupt that the user typed.
const QByteArray commandSucceeded = "0|130) exit;; ";
const QByteArray commandFailed = "*) m=\"the command ended with status $s\";; ";
const QByteArray sshFailed = "255) m=\"ssh could not connect or lost the connection (status 255)\";; ";
// A login shell left with exit passes on the status of its last command, which is no failure.
const QByteArray nothingElse = "*) exit;; ";

// A login shell as root, on either side.
const QByteArray sudoLoginShell = "sudo -i";

// "web17: uptime": xfce4-terminal replaces %d, %D and %w in a title, with no escape for a
// percent sign, so one goes as its full-width look-alike. The command is shown as the status
// area shows it, cut, since the title only tells the windows apart; it is one argument of the
// terminal, escaped for the local shell's double quotes.
QByteArray initialTitle(const LaunchRequest &request)
{
    const bool sudo = !request.runwithsudo.isEmpty();
    const QString where = base::isLocalDestination(request.destination) ? QStringLiteral("Local")
                                                                           : QString::fromUtf8(request.destination);
    QString what;
    if (request.command.isEmpty()) {
        what = sudo ? QStringLiteral("root shell") : QStringLiteral("shell");
    } else {
        constexpr int shownAtMost = 80;
        // Four bytes at most per character: enough bytes for the characters shown.
        const QString command = base::LocaleEncoding().decode(request.command.left(4 * shownAtMost));
        what = base::visibleText(QStringView(command).left(shownAtMost));
        if (command.size() > shownAtMost || request.command.size() > 4 * shownAtMost)
            what += QStringLiteral("\u2026");
        if (sudo)
            what.prepend(QStringLiteral("sudo "));
    }
    QString title = where + QStringLiteral(": ") + what;
    title.replace(QLatin1Char('%'), QChar(0xff05));
    // Where the locale's characters can hold ASCII bytes, a shell that reads characters could
    // take the byte before an escaping backslash and the backslash for one: the line holds ASCII
    // alone, and the title shows a '?' for each other character.
    if (request.asciiInCharacters) {
        for (QChar &c : title) {
            if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
                c = QLatin1Char('?');
        }
    }
    return "--initial-title=\"" + forLocalShell(title.toUtf8()) + '"';
}

// The options of one tab, up to its -e argument: a line for one destination is a window of one
// such tab, and a line for several has a tab of each.
QByteArray tabStart(const LaunchRequest &request)
{
    return request.holdtermwindow.toLatin1() + initialTitle(request);
}

// With "Keep window open" every window stays, so nothing needs to keep it.
QByteArray keptOpenUnlessHeld(const LaunchRequest &request, const QByteArray &cases)
{
    return request.holdtermwindow.isEmpty() ? keptOpenOn(cases) : QByteArray();
}

// Without a command the terminal starts the user's shell itself, as its preferences say.
QByteArray localTab(const LaunchRequest &request)
{
    if (request.command.isEmpty())
        return request.runwithsudo.isEmpty() ? tabStart(request) : tabStart(request) + " -e \"" + sudoLoginShell + '"';
    return tabStart(request) + " -e \"" + keptOpenUnlessHeld(request, commandSucceeded + commandFailed)
        + request.runwithsudo.toLatin1() + localCommand(request.command, request.asciiInCharacters) + '"';
}

// ssh gets -t so that the host gives the command a terminal (and sudo can read a password
// without echoing it). The command runs under bash -c with DISPLAY defaulting to :0, leaving the
// display that X11 forwarding sets alone. Without a command, ssh opens the account's login shell.
QByteArray remoteTab(const LaunchRequest &request)
{
    const QByteArray ssh = "ssh -t " + request.x11forwarding.toLatin1() + request.destination;
    if (request.command.isEmpty()) {
        const QByteArray asRoot = request.runwithsudo.isEmpty() ? QByteArray() : ' ' + sudoLoginShell;
        return tabStart(request) + " -e \"" + keptOpenUnlessHeld(request, sshFailed + nothingElse) + ssh + asRoot + '"';
    }
    return tabStart(request) + " -e \"" + keptOpenUnlessHeld(request, commandSucceeded + sshFailed + commandFailed) + ssh
        + ' ' + request.runwithsudo.toLatin1() + " \\\"bash -c 'export DISPLAY=\\${DISPLAY:-:0}; "
        + remoteCommand(request.command, request.asciiInCharacters) + "'\\\"\"";
}

std::optional<QByteArray> terminalTab(const LaunchRequest &request)
{
    if (base::isLocalDestination(request.destination))
        return localTab(request);
    if (!isPlainHostName(request.destination))
        return std::nullopt;
    return remoteTab(request);
}

// Hangul fillers are letters that show as nothing.
bool isBlankLetter(char32_t c)
{
    return c == 0x115f || c == 0x1160 || c == 0x3164 || c == 0xffa0;
}

bool isHostNameCharacter(char32_t c)
{
    if (c < 0x80)
        return isAsciiAlphanumeric(static_cast<char>(c)) || isOneOf(static_cast<char>(c), "._-:%@");
    return QChar::isLetterOrNumber(c) && !isBlankLetter(c);
}

// MAX_ARG_STRLEN, counting the terminating NUL as the kernel does.
qint64 perArgumentLimit()
{
    return 32 * static_cast<qint64>(::sysconf(_SC_PAGESIZE));
}

qint64 environmentBytes()
{
    qint64 bytes = 0;
    for (char **variable = environ; *variable; ++variable)
        bytes += static_cast<qint64>(std::strlen(*variable) + 1 + sizeof(char *));
    return bytes;
}

} // namespace

std::optional<HostNameRefusal> hostNameRefusal(const QByteArray &destination)
{
    using Reason = HostNameRefusal::Reason;
    if (destination.isEmpty())
        return HostNameRefusal { Reason::Empty };
    if (destination.size() > maximumHostNameBytes)
        return HostNameRefusal { Reason::TooLong };
    if (destination.startsWith('-'))
        return HostNameRefusal { Reason::LeadingDash };
    // Invalid UTF-8 decodes to replacement characters, which do not encode back to the bytes.
    const QString name = QString::fromUtf8(destination);
    if (name.toUtf8() != destination)
        return HostNameRefusal { Reason::NotUtf8 };
    for (const char32_t c : name.toUcs4()) {
        if (!isHostNameCharacter(c))
            return HostNameRefusal { Reason::Character, c };
    }
    return std::nullopt;
}

bool isPlainHostName(const QByteArray &destination)
{
    return !hostNameRefusal(destination);
}


std::optional<QByteArray> terminalLine(const LaunchRequest &request)
{
    const std::optional<QByteArray> tab = terminalTab(request);
    if (!tab)
        return std::nullopt;
    return "xfce4-terminal " + request.maxtermwindow.toLatin1() + *tab;
}

// A terminal started as a client of a running xfce4-terminal puts the tabs that follow its first
// -e into that server's current window, and a leading --window makes a server that is not yet
// running open an empty window beside the new one. A terminal of its own, without the server,
// has no window but the one that its options describe.
std::optional<QByteArray> terminalLine(const QList<LaunchRequest> &requests)
{
    if (requests.size() == 1)
        return terminalLine(requests.first());
    if (requests.isEmpty() || requests.size() > maximumDestinations)
        return std::nullopt;
    QByteArrayList tabs;
    for (const LaunchRequest &request : requests) {
        const std::optional<QByteArray> tab = terminalTab(request);
        if (!tab)
            return std::nullopt;
        tabs += *tab;
    }
    return "xfce4-terminal --disable-server " + requests.first().maxtermwindow.toLatin1() + tabs.join(" --tab ");
}

bool fitsArgumentLimits(const QByteArray &line)
{
    const qint64 lineBytes = line.size() + 1;
    if (lineBytes > perArgumentLimit())
        return false;
    const long systemLimit = ::sysconf(_SC_ARG_MAX);
    const qint64 arguments = static_cast<qint64>(sizeof "/bin/sh" + sizeof "-c" + 4 * sizeof(char *)) + lineBytes;
    return systemLimit < 0 || arguments + environmentBytes() <= systemLimit;
}

bool isTooLongToRun(const QList<LaunchRequest> &requests)
{
    // Every line holds the whole command of each request.
    const bool longerThanAnyLine = std::any_of(requests.cbegin(), requests.cend(),
                                               [](const LaunchRequest &request) { return request.command.size() >= perArgumentLimit(); });
    if (longerThanAnyLine)
        return true;
    const std::optional<QByteArray> line = terminalLine(requests);
    return line && !fitsArgumentLimits(*line);
}

bool isTooLongToRun(const LaunchRequest &request)
{
    return isTooLongToRun(QList<LaunchRequest> { request });
}

} // namespace launch
