#include "catalog/readahead.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <system_error>
#include <utility>

#include <sched.h>

namespace catalog {

int defaultReadingThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

namespace {

ReadAhead::Scanned scanned(const base::RegularFile::Contents &contents)
{
    ReadAhead::Scanned scanned { contents.bytesRead, contents.overLimit, std::nullopt };
    if (contents.bytes)
        scanned.config.emplace(*contents.bytes);
    return scanned;
}

ReadAhead::Opened opened(const QByteArray &path)
{
    ReadAhead::Opened opened;
    opened.file = base::RegularFile::open(path);
    if (opened.file)
        opened.identity = opened.file->identity();
    return opened;
}

} // namespace

ReadAhead::Scanned ReadAhead::Opened::scan(qint64 limit)
{
    // A file read ahead is settled for every limit: beyond its size it reads as it did, below
    // its size it holds more than the limit.
    if (!ahead)
        return scanned(file->read(limit));
    if (ahead->bytesRead <= std::min(limit, base::maximumFileSize))
        return std::move(*ahead);
    Scanned over;
    over.overLimit = true;
    return over;
}

ReadAhead::ReadAhead(int threads)
    : m_threads(threads)
{
}

ReadAhead::~ReadAhead()
{
    if (m_workers.empty())
        return;
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_room.wakeAll();
    }
    for (std::thread &worker : m_workers)
        worker.join();
}

void ReadAhead::start(QList<QByteArray> paths, qint64 files, qint64 bytes)
{
    if (!m_workers.empty())
        return;
    if (paths.size() > files)
        paths.erase(paths.begin() + std::max<qint64>(files, 0), paths.end());
    // A thread is worth starting for every filesPerThread files, and only where two are: one
    // thread beside the reader gains less than starting and ending it costs (some 50 µs, the
    // opening of ten files), so that take() opens the files of a small folder itself.
    const int threads = static_cast<int>(std::min<qint64>(m_threads, (paths.size() + filesPerThread - 1) / filesPerThread));
    if (threads < 2)
        return;
    m_paths = std::move(paths);
    m_states.assign(static_cast<size_t>(m_paths.size()), State::Waiting);
    m_held.resize(std::min(static_cast<size_t>(windowFiles), m_states.size()));
    for (int i = 0; i < m_paths.size(); ++i)
        m_positions.insert(m_paths[i], i);
    m_bytesLeft = bytes;
    m_threadsStarted = threads;
    m_workers.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        try {
            m_workers.emplace_back([this] { readAhead(); });
        } catch (const std::system_error &) {
            // Out of threads: those started read ahead, each its share; with none, take() opens
            // every path itself.
            break;
        }
    }
}

ReadAhead::Opened ReadAhead::take(const QByteArray &path)
{
    if (!m_workers.empty()) {
        QMutexLocker locker(&m_mutex);
        if (const int position = positionOf(path); position >= 0) {
            State &state = m_states[static_cast<size_t>(position)];
            while (state == State::Reading) {
                m_takerWaits = true;
                m_ready.wait(&m_mutex);
            }
            m_takerWaits = false;
            const State was = std::exchange(state, State::Taken);
            Opened ready;
            if (was == State::Ready) {
                ready = std::exchange(held(position), Opened());
                if (ready.ahead)
                    m_bytesHeld -= ready.ahead->bytesRead;
            }
            while (m_frontier < m_paths.size() && m_states[static_cast<size_t>(m_frontier)] == State::Taken)
                ++m_frontier;
            if (m_frontier == m_paths.size())
                letGo();
            if (m_threadsWaiting > 0 && worthWaking())
                m_room.wakeAll();
            if (was == State::Ready)
                return ready;
        }
    }
    return opened(path);
}

void ReadAhead::letGo()
{
    // Every path is taken, so none is being read: the threads stop, and what they kept to find
    // their way is let go before the reader's next questions. A path asked for again is opened
    // then, as a path taken is.
    m_stopping = true;
    m_paths.clear();
    m_positions.clear();
    m_states = std::vector<State>();
    m_held = std::vector<Opened>();
    m_identities.clear();
}

int ReadAhead::positionOf(const QByteArray &path) const
{
    // Most often the reader takes the first path not yet taken.
    if (m_frontier < m_paths.size() && m_paths[m_frontier] == path)
        return m_frontier;
    return m_positions.value(path, -1);
}

ReadAhead::Opened &ReadAhead::held(int position)
{
    return m_held[static_cast<size_t>(position % windowFiles)];
}

bool ReadAhead::mayStart() const
{
    return m_next < m_paths.size() && m_next < m_frontier + windowFiles && m_bytesHeld < windowBytes && m_bytesLeft > 0;
}

bool ReadAhead::worthWaking() const
{
    // Woken for every file taken, the threads would each wake to start one file: they wait
    // until a batch can start, or the reader comes close to what they have read.
    const int ahead = m_next - m_frontier;
    return mayStart() && (windowFiles - ahead >= wakingBatch || ahead < wakingBatch);
}

void ReadAhead::readAhead()
{
    // Opening and closing a file in a table of descriptors that several threads share, each
    // thread would wait for the others' turns at its lock. Where the system refuses a table of
    // the thread's own, the thread goes on with the shared one.
    ::unshare(CLONE_FILES);
    const base::FileDescriptor descriptorFolder = base::openDescriptorFolder();

    // Each thread claims a batch of paths, opens them, claims their identities and publishes what
    // it read under one lock each: locking for every file, the threads would mostly wait for
    // each other and wake each other.
    struct Claimed
    {
        int position = 0;
        QByteArray path;
        Opened read;
        bool first = false; // the first path opened to its file: it is read here
    };
    std::vector<Claimed> batch;
    batch.reserve(filesPerBatch);
    QMutexLocker locker(&m_mutex);
    for (;;) {
        while (m_next < m_paths.size() && m_states[static_cast<size_t>(m_next)] == State::Taken)
            ++m_next;
        if (m_stopping || m_next == m_paths.size() || m_bytesLeft <= 0)
            return;
        if (!mayStart()) {
            ++m_threadsWaiting;
            m_room.wait(&m_mutex);
            --m_threadsWaiting;
            continue;
        }
        batch.clear();
        while (static_cast<int>(batch.size()) < filesPerBatch && mayStart() && m_states[static_cast<size_t>(m_next)] == State::Waiting) {
            m_states[static_cast<size_t>(m_next)] = State::Reading;
            batch.push_back({ m_next, m_paths[m_next], Opened() });
            ++m_next;
        }
        // What the batch may read: its share of the window, within what the budget has left.
        const qint64 bytesToRead = std::min(m_bytesLeft, std::max<qint64>(windowBytes - m_bytesHeld, 0) / m_threadsStarted + 1);
        locker.unlock();

        for (Claimed &claimed : batch)
            claimed.read = opened(claimed.path);
        locker.relock();
        for (Claimed &claimed : batch) {
            if (const std::optional<base::FileIdentity> identity = claimed.read.identity) {
                claimed.first = !m_identities.contains(*identity);
                m_identities.insert(*identity);
            }
        }
        locker.unlock();

        // What the thread cannot settle here is opened again when it is taken: a file left
        // unread once the batch has read its share, one larger than readLimit, one that another
        // path opened first.
        qint64 bytesRead = 0;
        qint64 bytesSettled = 0;
        for (Claimed &claimed : batch) {
            Opened &read = claimed.read;
            if (read.file && claimed.first && bytesRead < bytesToRead) {
                Scanned contents = scanned(read.file->read(readLimit, &descriptorFolder));
                bytesRead += contents.bytesRead;
                if (!contents.overLimit) {
                    bytesSettled += contents.bytesRead;
                    read.ahead = std::move(contents);
                }
            }
            read.file.reset();
        }

        locker.relock();
        m_bytesHeld += bytesSettled;
        m_bytesLeft -= bytesRead;
        for (Claimed &claimed : batch) {
            State &state = m_states[static_cast<size_t>(claimed.position)];
            // Settled here: no regular file to be read, or the file read ahead.
            if (!claimed.read.identity || claimed.read.ahead) {
                held(claimed.position) = std::move(claimed.read);
                state = State::Ready;
            } else {
                state = State::Left;
            }
        }
        if (m_takerWaits)
            m_ready.wakeAll();
    }
}

} // namespace catalog
