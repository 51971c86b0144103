#pragma once

#include "catalog/commandfile.h"
#include "catalog/destinations.h"

#include <QList>

namespace catalog {

class UserPaths;

// What the dialog lists once it is shown: the destinations and the commands for every
// destination, read together.
struct StartLists
{
    QList<Destination> destinations; // the local entry first, as destinations() gives them
    DiscoveryNotes notes;
    CommandFile defaultCommands;
};

// Reads the destinations and at most commandRoom entries of the default command file. Safe off
// the GUI thread: everything it calls keeps its state in objects of its own.
StartLists readStartLists(const UserPaths &paths, int commandRoom);

// For tests of what the dialog does while its lists are read: while held, readStartLists()
// waits before it reads anything, until released.
void holdStartListReading();
void releaseStartListReading();

} // namespace catalog
