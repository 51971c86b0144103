#include "launch/launchjob.h"

#include "launch/shellstart.h"
#include "launch/standardoutput.h"
#include "launch/terminalline.h"

#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launch {

namespace {

// A failed write (standard output closed, or a pipe whose reader has gone) is not the launch's
// concern: the terminal still opens.
void writeLine(std::FILE *stream, const QByteArray &text)
{
    const QByteArray line = text + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
    std::fflush(stream);
}

// Control characters of a hostile text written as \x1b and the like, so that it stays one line
// and cannot drive a terminal.
QByteArray printable(const QByteArray &text)
{
    QByteArray shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

QString exitFailure(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? QString() : QStringLiteral("the terminal's shell exited with status %1").arg(WEXITSTATUS(status));
    return QStringLiteral("the terminal's shell was ended by signal %1").arg(WTERMSIG(status));
}

} // namespace

LaunchJob::LaunchJob(QList<LaunchRequest> requests, QObject *parent)
    : QObject(parent)
    , m_requests(std::move(requests))
{
}

// The shell is not this job's to end: it may be serving every terminal window open.
LaunchJob::~LaunchJob() = default;

void LaunchJob::start()
{
    // Written before the shell starts, so the lines come first even when stdout is a pipe, and
    // never waiting for a reader that does not read.
    std::fflush(stdout);
    for (const LaunchRequest &request : std::as_const(m_requests))
        standardOutput().writeLine(printable(request.destination));

    if (m_requests.isEmpty() || m_requests.size() > maximumDestinations)
        return finish(QStringLiteral("not running on %1 destinations: one press runs on 1 to %2").arg(m_requests.size()).arg(maximumDestinations));
    for (const LaunchRequest &request : std::as_const(m_requests)) {
        if (!terminalLine(request))
            return finish(QStringLiteral("not running on \"%1\": it is not a plain host name").arg(QString::fromLocal8Bit(printable(request.destination))));
    }
    const std::optional<QByteArray> line = terminalLine(m_requests);
    if (!line || !fitsArgumentLimits(*line))
        return finish(m_requests.size() == 1 ? QStringLiteral("the command is too long to run (%1 bytes)").arg(m_requests.first().command.size())
                                             : QStringLiteral("the command is too long to run on %1 destinations (%2 bytes)")
                                                   .arg(m_requests.size())
                                                   .arg(m_requests.first().command.size()));
    if (QStandardPaths::findExecutable(QStringLiteral("xfce4-terminal")).isEmpty())
        return finish(QStringLiteral("xfce4-terminal not found on the search path"));
    const std::variant<pid_t, QString> started = startShell(*line);
    if (const QString *failure = std::get_if<QString>(&started))
        return finish(*failure);
    m_shell = std::get<pid_t>(started);
    watchShell();
}

// A pidfd becomes readable when its process ends.
void LaunchJob::watchShell()
{
    m_shellExit = base::FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, m_shell, 0)));
    if (m_shellExit.isValid()) {
        m_exitNotifier = std::make_unique<QSocketNotifier>(m_shellExit.get(), QSocketNotifier::Read);
        connect(m_exitNotifier.get(), &QSocketNotifier::activated, this, &LaunchJob::reapShell);
    } else {
        m_exitPoll = std::make_unique<QTimer>();
        connect(m_exitPoll.get(), &QTimer::timeout, this, &LaunchJob::reapShell);
        m_exitPoll->start(100);
    }
}

void LaunchJob::reapShell()
{
    int status = 0;
    pid_t reaped = 0;
    do
        reaped = ::waitpid(m_shell, &status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return;
    // Not destroyed here, inside their own signal: they go with the job.
    if (m_exitNotifier)
        m_exitNotifier->setEnabled(false);
    if (m_exitPoll)
        m_exitPoll->stop();
    finish(reaped < 0 ? QStringLiteral("cannot learn how the terminal's shell ended: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))
                      : exitFailure(status));
}

void LaunchJob::finish(const QString &failure)
{
    if (!failure.isEmpty())
        writeLine(stderr, "tolvane: " + failure.toLocal8Bit());
    Q_EMIT finished(failure);
    deleteLater();
}

} // namespace launch
