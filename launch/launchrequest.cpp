#include "launch/launchrequest.h"

#include "base/localeencoding.h"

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

} // namespace launch
