#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

#include <sys/types.h>

namespace launch {

// Starts line as the one command argument of `shell -c`, with this process's standard streams,
// working directory and environment, and returns at once: the shell's process id, or why it
// could not be started.
std::variant<pid_t, QString> startShell(const QByteArray &line, const QByteArray &shell = "/bin/sh");

// Starts the shell as startShell does and waits until it exits, for callers that have nothing
// else to do meanwhile (the tests and the fuzzer); its exit status is not looked at. Returns
// why the shell could not be started, if it could not.
std::optional<QString> runInShell(const QByteArray &line, const QByteArray &shell = "/bin/sh");

// Control characters of a hostile text written as \x1b and the like, so that it stays one line
// and cannot drive a terminal.
QByteArray printable(const QByteArray &text);

} // namespace launch
