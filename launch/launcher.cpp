#include "launch/launcher.h"

#include "launch/terminalline.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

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

// Control characters of a hostile name would break the one-line message or drive the terminal.
QByteArray printable(const QByteArray &text)
{
    QByteArray shown;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20 and be escaped;
        // unsigned, UTF-8 text passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Room for four characters and the NUL: byte 0x1b becomes \x1b.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

// Waits for the child to exit and reaps it. With an application object, the thread's events
// are handled meanwhile: a pidfd becomes readable when its process ends, and where there is none
// (a kernel before 5.3) the child is polled.
void waitForExit(pid_t pid)
{
    if (QCoreApplication::instance()) {
        const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (pidfd >= 0) {
            QSocketNotifier exitNotifier(pidfd, QSocketNotifier::Read);
            bool exited = false;
            QObject::connect(&exitNotifier, &QSocketNotifier::activated, &exitNotifier, [&exited] { exited = true; });
            while (!exited)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ::close(pidfd);
        } else {
            while (::waitpid(pid, nullptr, WNOHANG) == 0) {
                QCoreApplication::processEvents();
                ::usleep(20 * 1000);
            }
        }
    }
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<QString> runInShell(const QByteArray &line, const QByteArray &shell)
{
    if (line.contains('\0'))
        return QStringLiteral("cannot run a command that holds a NUL byte");

    // The shell gets the signal handling that a shell started from a terminal has: this process
    // ignores SIGPIPE, which a pipeline in the command must not inherit.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    QByteArray dashC("-c");
    QByteArray shellPath = shell;
    QByteArray command = line;
    char *arguments[] = { shellPath.data(), dashC.data(), command.data(), nullptr };
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, shellPath.constData(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return QStringLiteral("cannot start %1: %2").arg(QString::fromLocal8Bit(shell), QString::fromLocal8Bit(std::strerror(error)));
    waitForExit(pid);
    return std::nullopt;
}

std::optional<QString> run(const LaunchRequest &request)
{
    // Flushed before the shell starts, so the line comes first even when stdout is a pipe.
    writeLine(stdout, printable(request.destination));

    std::optional<QString> failure;
    const std::optional<QByteArray> line = terminalLine(request);
    if (!line)
        failure = QStringLiteral("not running on \"%1\": it is not a plain host name").arg(QString::fromLocal8Bit(printable(request.destination)));
    else if (QStandardPaths::findExecutable(QStringLiteral("xfce4-terminal")).isEmpty())
        failure = QStringLiteral("xfce4-terminal not found on the search path");
    else
        failure = runInShell(*line);
    if (failure)
        writeLine(stderr, "tolvane: " + failure->toLocal8Bit());
    return failure;
}

} // namespace launch
