#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

#include <sys/types.h>

namespace launch {

// Starts line as the one command argument of `/bin/sh -c`, with this process's standard streams,
// working directory and environment, and returns at once: the shell's process id, or why it
// could not be started.
std::variant<pid_t, QString> startShell(const QByteArray &line);

} // namespace launch
