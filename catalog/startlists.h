#pragma once

#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"

#include <QFuture>
#include <QList>

#include <atomic>
#include <functional>
#include <memory>

namespace catalog {

class SshConfigReader;

// What the dialog lists once it is shown: the destinations and the commands for every
// destination, read together.
struct StartLists
{
    QList<Destination> destinations; // the local entry first, as destinations() gives them
    DiscoveryNotes notes;
    CommandFile defaultCommands;
    // What read the destinations, with all it keeps, to be let go once the lists are handed
    // over (startReading())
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

// Starts reading the start lists with read on Qt's global thread pool, and returns at once. The
// lists are reported as soon as they are read, without their reader, which is torn down after
// the report, on the worker: tearing down its caches delays neither the report nor the thread
// that takes it.
QFuture<StartLists> startReading(StartListReader read, UserPaths paths, int commandRoom,
                                 std::shared_ptr<StartListProgress> progress);

} // namespace catalog
