#pragma once

#include "launchrequest.h"

#include <QString>

#include <optional>

namespace launch {

// Runs line as the one command argument of `shell -c`, with this process's standard streams,
// working directory and environment, and waits until the shell exits; its exit status is not
// looked at. Returns why the shell could not be started, if it could not.
std::optional<QString> runInShell(const QString &line, const QString &shell = QStringLiteral("/bin/sh"));

// What the run button does: writes the destination and a line feed to standard output, then
// runs the request's terminal line in /bin/sh and waits for it. A destination that may not be
// run, or a shell that does not start, is reported in one line on standard error.
void run(const LaunchRequest &request);

} // namespace launch
