#pragma once

#include "catalog/commandfile.h"
#include "catalog/destinations.h"

#include <QList>

#include <atomic>
#include <functional>
#include <memory>

namespace catalog {

class SshConfigReader;
class UserPaths;

// What the dialog lists once it is shown: the destinations and the commands for every
// destination, read together.
struct StartLists
{
    QList<Destination> destinations; // the local entry first, as destinations() gives them
    DiscoveryNotes notes;
    CommandFile defaultCommands;
    // What read the destinations, with all it keeps: let go once the lists are taken, off the
    // dialog's thread, so that tearing down its caches delays nothing.
    std::shared_ptr<const SshConfigReader> reader;
};

// What a reading of the start lists tells while it is under way, to another thread.
struct StartListProgress
{
    // How many entries ~/.ssh/config.d has, once it is listed; -1 until then.
    std::atomic<int> hostFilesListed { -1 };
};

// Reads the destinations and at most commandRoom entries of the default command file, the two
// side by side. Safe off the GUI thread: everything it calls keeps its state in objects of its
// own. *progress, when given, follows it.
StartLists readStartLists(const UserPaths &paths, int commandRoom, StartListProgress *progress = nullptr);

// A function that reads the start lists as readStartLists() does, for the dialog to call.
using StartListReader = std::function<StartLists(const UserPaths &paths, int commandRoom, StartListProgress *progress)>;

} // namespace catalog
