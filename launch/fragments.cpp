/*
 * Maps option flags to text that callers append unconditionally; for sudo and hold they also read
 * the flag back with isEmpty().
 */
#include "launch/fragments.h"

namespace launch::fragments {

QString sudo(bool on)
{
    return on ? QStringLiteral(" sudo -S ") : QString();
}

QString maximize(bool on)
{
    return on ? QStringLiteral(" --maximize ") : QString();
}

QString hold(bool on)
{
    return on ? QStringLiteral(" --hold ") : QString();
}

QString x11Forwarding(bool on)
{
    return on ? QStringLiteral(" -X ") : QString();
}

} // namespace launch::fragments
