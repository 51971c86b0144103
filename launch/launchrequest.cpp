#include "launch/launchrequest.h"

#include "launch/fragments.h"

#include <utility>

namespace launch {

LaunchRequest makeRequest(QByteArray destination, QByteArray command, bool sudo, bool maximize, bool hold, bool x11Forwarding)
{
    return { std::move(destination), std::move(command), fragments::sudo(sudo), fragments::maximize(maximize),
             fragments::hold(hold), fragments::x11Forwarding(x11Forwarding) };
}

} // namespace launch
