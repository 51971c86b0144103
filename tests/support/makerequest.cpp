/*
 * Fills a launch request by position: destination and command are moved in, then come the four
 * option fragments, so their order matters.
 */
#include "tests/support/makerequest.h"

#include "launch/fragments.h"

#include <utility>

launch::LaunchRequest makeRequest(QByteArray destination, QByteArray command, bool sudo, bool maximize, bool hold, bool x11Forwarding)
{
    return { std::move(destination), std::move(command), launch::fragments::sudo(sudo), launch::fragments::maximize(maximize),
             launch::fragments::hold(hold), launch::fragments::x11Forwarding(x11Forwarding) };
}
