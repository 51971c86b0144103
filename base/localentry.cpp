/*
 * Defines the local entry's text once and compares destinations with it.
 */
#include "base/localentry.h"

namespace base {

QString localDestination()
{
    return QStringLiteral("Local (On this Computer)");
}

bool isLocalDestination(const QString &destination)
{
    return destination == localDestination();
}

bool isLocalDestination(const QByteArray &destination)
{
    // The text is ASCII, so its Latin-1 bytes equal its UTF-8 ones.
    return destination == localDestination().toLatin1();
}

} // namespace base
