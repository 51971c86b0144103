#pragma once

#include "launch/launchrequest.h"

#include <QByteArray>

// A request with the fragments of four options as the check boxes set them (fragments.h), for
// the callers that have no dialog: the tests and the fuzzer.
launch::LaunchRequest makeRequest(QByteArray destination, QByteArray command, bool sudo = false, bool maximize = false,
                                  bool hold = false, bool x11Forwarding = false);
