#pragma once

#include "base/regularfile.h"
#include "catalog/sshconfigsyntax.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <optional>
#include <thread>
#include <vector>

namespace catalog {

// How many threads read the SSH configuration's files: one per processor, at most four, since
// more only contend for the same folder.
int defaultReadingThreads();

// The files of a folder listing, opened and read by a pool of threads of its own, a few at a
// time in the order given, a bounded window ahead of the one reader that takes them in about that
// order: the reader's own work (parsing, spending its budget) overlaps with the opening and
// reading of the files that come next. What is read ahead is only a head start: each file comes as
// base::RegularFile opens and reads it, and take() gives exactly what opening the path there and
// then would, so the reader's results do not depend on the threads' timing. A file read ahead
// is scanned (ConfigFile) where it was read, which depends on its bytes only. Each thread opens
// and closes its files in a table of descriptors of its own, where the system allows one, so
// that the threads do not contend for the process's table: no handle leaves the thread that
// opened it, and what a thread cannot settle (a file larger than readLimit, one met before
// under another name, one beyond its share of the window) take() opens itself. With one thread,
// or paths for one thread's share (filesPerThread), nothing is read ahead: take() opens each path
// itself.
class ReadAhead
{
public:
    // What reading a file with a limit gave, its lines scanned.
    struct Scanned
    {
        qint64 bytesRead = 0;
        bool overLimit = false; // it holds more than the limit
        std::optional<ConfigFile> config; // nothing when it could not be read whole
    };

    // A path as opened for the reader.
    struct Opened
    {
        std::optional<base::FileIdentity> identity; // nothing when it is no regular file to be read
        std::optional<base::RegularFile> file; // when take() opened it itself, to be read
        // What reading it whole gave, when it was read ahead: within readLimit, or a failure.
        std::optional<Scanned> ahead;

        // What reading it with limit gives: what was read ahead where that settles it, else read
        // now.
        Scanned scan(qint64 limit);
    };

    explicit ReadAhead(int threads);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Starts reading paths ahead, in their order: at most files of them and, in all, about bytes
    // (what the reader's budget allows at most), files of at most readLimit bytes each. Once only.
    void start(QList<QByteArray> paths, qint64 files, qint64 bytes);

    // The file at path, opened: as read ahead when it was, waiting for a read under way, else
    // opened here. Each path read ahead is given once.
    Opened take(const QByteArray &path);

    // The window: files and bytes read ahead and not yet taken, at most.
    static constexpr int windowFiles = 256;
    static constexpr qint64 windowBytes = qint64(8) << 20;
    static constexpr qint64 readLimit = qint64(1) << 20;
    static constexpr int filesPerThread = 64;
    // A thread claims this many paths at a time, and threads waiting for room are woken once
    // that many can start.
    static constexpr int filesPerBatch = 32;
    static constexpr int wakingBatch = 32;

private:
    // Left: a thread opened it and could not settle it, and the taker opens it.
    enum class State : quint8 { Waiting, Reading, Ready, Left, Taken };

    void readAhead();
    bool mayStart() const;
    bool worthWaking() const;
    int positionOf(const QByteArray &path) const;
    void letGo();
    // Where what was read for a position is held: only positions within the window are read
    // ahead and not yet taken, so a ring of the window's size holds them all, whatever the
    // number of paths listed.
    Opened &held(int position);

    const int m_threads;
    int m_threadsStarted = 0;
    QMutex m_mutex;
    QWaitCondition m_room; // for the threads: the window moved, or reading stops
    QWaitCondition m_ready; // for the taker: a file is read
    QList<QByteArray> m_paths;
    QHash<QByteArray, int> m_positions;
    std::vector<State> m_states; // of each path
    std::vector<Opened> m_held; // the ring, windowFiles long
    int m_next = 0; // the first slot no thread has started
    int m_frontier = 0; // the first slot not yet taken
    qint64 m_bytesHeld = 0; // read ahead and not yet taken
    qint64 m_bytesLeft = 0; // what may still be read ahead
    bool m_stopping = false;
    // Who waits, so that no one is woken in vain
    int m_threadsWaiting = 0;
    bool m_takerWaits = false;
    // Identities read ahead: a file listed under two names is read ahead once.
    QSet<base::FileIdentity> m_identities;
    // Plain threads: a QThread opens its event dispatcher's descriptors before it runs anything,
    // in the table of descriptors that the thread then leaves, and would close them in its own.
    std::vector<std::thread> m_workers;
};

} // namespace catalog
