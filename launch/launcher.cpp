#include "launcher.h"

#include "terminalline.h"

#include <QProcess>

#include <cstdio>

namespace launch {

namespace {

void writeLine(std::FILE *stream, const QString &text)
{
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
    std::fflush(stream);
}

// Control characters of a hostile name would break the one-line message or drive the terminal.
QString printable(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace

std::optional<QString> runInShell(const QString &line, const QString &shell)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(shell, { QStringLiteral("-c"), line });
    if (!process.waitForStarted(-1))
        return QStringLiteral("cannot start %1: %2").arg(shell, process.errorString());
    process.waitForFinished(-1);
    return std::nullopt;
}

void run(const LaunchRequest &request)
{
    // Flushed before the shell starts, so the line comes first even when stdout is a pipe.
    writeLine(stdout, request.destination);

    const std::optional<QString> line = terminalLine(request);
    if (!line) {
        writeLine(stderr, QStringLiteral("tolvane: not running on \"%1\": it is not a plain host name")
                              .arg(printable(request.destination)));
        return;
    }
    if (const std::optional<QString> error = runInShell(*line))
        writeLine(stderr, QStringLiteral("tolvane: ") + *error);
}

} // namespace launch
