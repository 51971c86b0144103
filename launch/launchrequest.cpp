#include "launch/launchrequest.h"

#include "base/localeencoding.h"
#include "launch/fragments.h"

#include <utility>

namespace launch {

// Asked of every request, and the same for every request while the locale stays.
bool localeHidesAsciiInCharacters()
{
    thread_local QByteArray knownEncoding;
    thread_local bool hides = false;
    const base::LocaleEncoding encoding;
    if (encoding.name() != knownEncoding) {
        knownEncoding = encoding.name();
        hides = encoding.hidesAsciiInCharacters();
    }
    return hides;
}

LaunchRequest makeRequest(QByteArray destination, QByteArray command, bool sudo, bool maximize, bool hold, bool x11Forwarding)
{
    return { std::move(destination), std::move(command), fragments::sudo(sudo), fragments::maximize(maximize),
             fragments::hold(hold), fragments::x11Forwarding(x11Forwarding) };
}

} // namespace launch
