/*
 * Runs two readings at once and joins them in one result: a worker thread fills defaultCommands
 * while the calling thread fills destinations, notes and reader, so the two write different
 * members of lists.
 */
#include "catalog/startlists.h"

#include "catalog/sshconfigreader.h"
#include "catalog/userpaths.h"

#include <QFile>
#include <QThread>

#include <memory>

namespace catalog {

StartLists readStartLists(const UserPaths &paths, int commandRoom, StartListProgress *progress)
{
    StartLists lists;
    const std::unique_ptr<QThread> commandReading(
        QThread::create([&lists, &paths, commandRoom] { lists.defaultCommands = readCommandFile(paths.defaultCommandFile(), commandRoom); }));
    commandReading->start();
    const auto reader = std::make_shared<SshConfigReader>(QFile::encodeName(paths.homeDirectory()));
    lists.destinations = destinations(paths, *reader, &lists.notes, [progress](int entries) {
        if (progress)
            progress->hostFilesListed.store(entries);
    });
    lists.reader = reader;
    // The worker holds lists and paths by reference, so it must end before this function returns.
    commandReading->wait();
    return lists;
}

} // namespace catalog
