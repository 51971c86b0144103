#include "catalog/startlists.h"

#include "catalog/userpaths.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace catalog {

namespace {

struct ReadingHold
{
    QMutex mutex;
    QWaitCondition released;
    bool held = false;
};

ReadingHold &readingHold()
{
    static ReadingHold hold;
    return hold;
}

void waitWhileHeld()
{
    ReadingHold &hold = readingHold();
    const QMutexLocker locker(&hold.mutex);
    while (hold.held)
        hold.released.wait(&hold.mutex);
}

} // namespace

StartLists readStartLists(const UserPaths &paths, int commandRoom)
{
    waitWhileHeld();
    StartLists lists;
    lists.destinations = destinations(paths, &lists.notes);
    lists.defaultCommands = readCommandFile(paths.defaultCommandFile(), commandRoom);
    return lists;
}

void holdStartListReading()
{
    ReadingHold &hold = readingHold();
    const QMutexLocker locker(&hold.mutex);
    hold.held = true;
}

void releaseStartListReading()
{
    ReadingHold &hold = readingHold();
    const QMutexLocker locker(&hold.mutex);
    hold.held = false;
    hold.released.wakeAll();
}

} // namespace catalog
