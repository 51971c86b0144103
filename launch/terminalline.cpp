#include "terminalline.h"

#include "catalog/destinations.h"

namespace launch {

namespace {

QString withBackslashBefore(const QString &text, QLatin1String specialCharacters)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (specialCharacters.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// The command text on its way to the host passes three parsers: the local /bin/sh inside double
// quotes, xfce4-terminal's word splitting inside double quotes, then the host's shell inside
// single quotes. Escaping for each, from the innermost out, delivers it to bash -c unchanged.
QString escapedForRemoteLine(const QString &command)
{
    QString forHostShell = command;
    forHostShell.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    const QString forTerminal = withBackslashBefore(forHostShell, QLatin1String("\\\""));
    return withBackslashBefore(forTerminal, QLatin1String("\\\"$`"));
}

QString localTerminalLine(const LaunchRequest &request)
{
    return QLatin1String("xfce4-terminal ") + request.maxtermwindow + request.holdtermwindow
        + QLatin1String(" -e \"") + request.runwithsudo + request.command + QLatin1Char('"');
}

// ssh gets -t so that the host gives the command a terminal (and sudo can read a password
// without echoing it). The command runs under bash -c with DISPLAY defaulting to :0, leaving the
// display that X11 forwarding sets alone.
QString remoteTerminalLine(const LaunchRequest &request)
{
    return QLatin1String("xfce4-terminal ") + request.maxtermwindow + request.holdtermwindow
        + QLatin1String("-e \"ssh -t ") + request.x11forwarding + request.destination + QLatin1Char(' ')
        + request.runwithsudo + QLatin1String(" \\\"bash -c 'export DISPLAY=\\${DISPLAY:-:0}; ")
        + escapedForRemoteLine(request.command) + QLatin1String("'\\\"\"");
}

} // namespace

bool isPlainHostName(const QString &destination)
{
    if (destination.isEmpty() || destination.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : destination) {
        const char16_t u = c.unicode();
        const bool alphanumeric = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!alphanumeric && !QLatin1String("._-:%@").contains(c))
            return false;
    }
    return true;
}

std::optional<QString> terminalLine(const LaunchRequest &request)
{
    if (catalog::isLocalDestination(request.destination))
        return localTerminalLine(request);
    if (!isPlainHostName(request.destination))
        return std::nullopt;
    return remoteTerminalLine(request);
}

} // namespace launch
