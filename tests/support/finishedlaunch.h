#pragma once

#include "launch/launchrequest.h"

#include <QList>
#include <QString>

// Starts a launch job for the request, as a press of the run button does, and waits for its
// report, at most timeoutMs: the failure that it reported (empty when the shell exited with
// status 0), or "(no report)" when none came in time.
QString finishedLaunch(const launch::LaunchRequest &request, int timeoutMs = 30000);
// The same for a job of several destinations.
QString finishedLaunch(const QList<launch::LaunchRequest> &requests, int timeoutMs = 30000);
