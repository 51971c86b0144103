#pragma once

#include <QString>
#include <QStringList>

namespace catalog {

class UserPaths;

// The text of the destination "this computer", always the first destination.
QString localDestination();

// Whether a destination text means this computer: an exact comparison with the local entry, so
// an SSH host of that very name is this computer too.
bool isLocalDestination(const QString &destination);

// The local entry, then the first host that each entry of ~/.ssh/config.d declares, in the order
// the directory lists them. Entries that are no readable regular file or declare no host add
// nothing; a missing or unreadable directory adds no hosts.
QStringList destinations(const UserPaths &paths);

} // namespace catalog
