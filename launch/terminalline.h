#pragma once

#include "launch/launchrequest.h"

#include <QByteArray>

#include <optional>

namespace launch {

// Whether a destination can stand unquoted in a shell line and as ssh's host argument: ASCII
// letters, digits and ". _ - : % @" only, and no leading '-' that ssh would read as an option.
bool isPlainHostName(const QByteArray &destination);

// The shell line that opens an xfce4-terminal window running the request's command: on this
// computer for the local entry, otherwise through ssh on the host. Nothing for a host whose name
// is not plain, which no line may carry.
std::optional<QByteArray> terminalLine(const LaunchRequest &request);

} // namespace launch
