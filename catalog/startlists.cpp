/*
 * Reads the command file on a thread of its own while the calling thread reads the destinations,
 * and joins both into one StartLists. startReading() runs such a reading on the global pool and
 * delivers the lists through a future, keeping the reader back so that the worker destroys it.
 */
#include "catalog/startlists.h"

#include "catalog/sshconfigreader.h"
#include "catalog/userpaths.h"

#include <QFile>
#include <QFutureInterface>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <utility>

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
    // The thread writes into lists and uses paths by reference, so it must have ended before
    // either goes away.
    commandReading->wait();
    return lists;
}

QFuture<StartLists> startReading(StartListReader read, UserPaths paths, int commandRoom, std::shared_ptr<StartListProgress> progress)
{
    // A promise of its own rather than QtConcurrent::run, which reports only what the function
    // returns, once it has returned: after the reader's teardown.
    QFutureInterface<StartLists> reading;
    reading.reportStarted();
    QThreadPool::globalInstance()->start(
        [reading, read = std::move(read), paths = std::move(paths), commandRoom, progress = std::move(progress)]() mutable {
            StartLists lists = read(paths, commandRoom, progress.get());
            // Moved out before the report, so the reported lists hold a null reader.
            const std::shared_ptr<const SshConfigReader> reader = std::move(lists.reader);
            reading.reportResult(lists);
            reading.reportFinished();
        });
    return reading.future();
}

} // namespace catalog
