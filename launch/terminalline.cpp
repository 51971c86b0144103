#include "launch/terminalline.h"

#include "catalog/destinations.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

QByteArray localTerminalLine(const LaunchRequest &request)
{
    return "xfce4-terminal " + request.maxtermwindow.toLatin1() + request.holdtermwindow.toLatin1() + " -e \""
        + request.runwithsudo.toLatin1() + localCommand(request.command, request.asciiInCharacters) + '"';
}

// ssh gets -t so that the host gives the command a terminal (and sudo can read a password
// without echoing it). The command runs under bash -c with DISPLAY defaulting to :0, leaving the
// display that X11 forwarding sets alone.
QByteArray remoteTerminalLine(const LaunchRequest &request)
{
    return "xfce4-terminal " + request.maxtermwindow.toLatin1() + request.holdtermwindow.toLatin1() + "-e \"ssh -t "
        + request.x11forwarding.toLatin1() + request.destination + ' ' + request.runwithsudo.toLatin1()
        + " \\\"bash -c 'export DISPLAY=\\${DISPLAY:-:0}; " + remoteCommand(request.command, request.asciiInCharacters) + "'\\\"\"";
}

} // namespace

bool isPlainHostName(const QByteArray &destination)
{
    if (destination.isEmpty() || destination.startsWith('-'))
        return false;
    return std::all_of(destination.cbegin(), destination.cend(),
                       [](char c) { return isAsciiAlphanumeric(c) || isOneOf(c, "._-:%@"); });
}

std::optional<QByteArray> terminalLine(const LaunchRequest &request)
{
    if (catalog::isLocalDestination(request.destination))
        return localTerminalLine(request);
    if (!isPlainHostName(request.destination))
        return std::nullopt;
    return remoteTerminalLine(request);
}

} // namespace launch
