#include "launch/shellstart.h"

#include <csignal>
#include <cstring>

#include <spawn.h>

extern char **environ;

namespace launch {

std::variant<pid_t, QString> startShell(const QByteArray &line)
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
    QByteArray shellPath("/bin/sh");
    QByteArray command = line;
    char *arguments[] = { shellPath.data(), dashC.data(), command.data(), nullptr };
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, shellPath.constData(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return QStringLiteral("cannot start %1: %2").arg(QString::fromLocal8Bit(shellPath), QString::fromLocal8Bit(std::strerror(error)));
    return pid;
}

} // namespace launch
