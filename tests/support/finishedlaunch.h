#pragma once

#include "launch/launchrequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Starts a launch job for the request, as a press of the run button does, and waits for its
// report, at most timeoutMs: the failure that it reported (empty when the shell exited with
// status 0), or "(no report)" when none came in time.
QString finishedLaunch(const launch::LaunchRequest &request, int timeoutMs = 30000);
// The same for a job of several destinations.
QString finishedLaunch(const QList<launch::LaunchRequest> &requests, int timeoutMs = 30000);

// Starts line in /bin/sh with launch::startShell() and waits until the shell exits, its exit
// status not looked at: why the shell could not be started, if it could not.
std::optional<QString> runInShell(const QByteArray &line);
// Runs line as the one command argument of `shell -c`, as sshd has a login shell run the command
// that ssh hands it, and waits until it exits, its exit status not looked at: why the shell
// could not be started, if it could not.
std::optional<QString> runInLoginShell(const QByteArray &line, const QByteArray &shell);
