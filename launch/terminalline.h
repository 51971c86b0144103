#pragma once

#include "launch/launchrequest.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace launch {

// Why a destination may not stand in a terminal line.
struct HostNameRefusal
{
    enum class Reason {
        Empty,
        TooLong, // more than maximumHostNameBytes
        NotUtf8,
        LeadingDash, // ssh would read it as an option
        Character, // a character that no host name may hold, in character
    };
    Reason reason;
    char32_t character = 0;

    bool operator==(const HostNameRefusal &other) const { return reason == other.reason && character == other.character; }
};

constexpr int maximumHostNameBytes = 1024;

// Why a destination cannot stand unquoted in a shell line and as ssh's host argument, if it
// cannot: a host name is made of letters and digits of any script and ". _ - : % @", in UTF-8,
// with no leading '-'.
std::optional<HostNameRefusal> hostNameRefusal(const QByteArray &destination);
bool isPlainHostName(const QByteArray &destination);

// The shell line that opens an xfce4-terminal window running the request's command: on this
// computer for the local entry, otherwise through ssh on the host; an empty command opens a
// login shell there. The window is titled with the destination and the command, and unless it
// is held open anyway, a command (or ssh) that fails keeps it open with a line naming the
// status until a key is pressed. Nothing for a host whose name is not plain, which no line may
// carry.
std::optional<QByteArray> terminalLine(const LaunchRequest &request);

// The most destinations that one press runs on, a tab each.
constexpr int maximumDestinations = 32;

// The line that opens one new xfce4-terminal window with a tab per request, in their order, each
// tab with the title, the --hold and the -e argument that the request's own line has; the first
// request's maximize option sizes the window. One request gives its own line. Nothing when there
// are none or more than maximumDestinations, or when any destination may not stand in a line.
std::optional<QByteArray> terminalLine(const QList<LaunchRequest> &requests);

// Whether the line can be handed to /bin/sh as its -c argument: the kernel takes at most
// MAX_ARG_STRLEN (32 pages) in one argument, and sysconf(_SC_ARG_MAX) for all of them together
// with the environment.
bool fitsArgumentLimits(const QByteArray &line);
// Whether the request's terminal line would not fit, without building the line of a command
// that is longer than any line can be.
bool isTooLongToRun(const LaunchRequest &request);
bool isTooLongToRun(const QList<LaunchRequest> &requests);

} // namespace launch
