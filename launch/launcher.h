#pragma once

#include "launch/launchrequest.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace launch {

// Runs line as the one command argument of `shell -c`, with this process's standard streams,
// working directory and environment, and waits until the shell exits; its exit status is not
// looked at. While it waits, the thread's Qt events are handled (when there is an application
// object), so that windows keep painting: keeping input away from them is the caller's part.
// Returns why the shell could not be started, if it could not.
std::optional<QString> runInShell(const QByteArray &line, const QByteArray &shell = "/bin/sh");

// What the run button does: writes the destination and a line feed to standard output, then
// runs the request's terminal line in /bin/sh and waits for it. Returns what kept it from
// running, if anything did (a destination that may not be run, no xfce4-terminal on the search
// path, a shell that does not start), in one line that is also written to standard error.
std::optional<QString> run(const LaunchRequest &request);

} // namespace launch
