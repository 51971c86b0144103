#pragma once

#include <QByteArray>
#include <QString>

namespace base {

// The text of the destination "this computer", always the first destination.
QString localDestination();

// Whether a destination text means this computer: an exact comparison with the local entry, so
// an SSH host of that very name is this computer too.
bool isLocalDestination(const QString &destination);
bool isLocalDestination(const QByteArray &destination);

} // namespace base
