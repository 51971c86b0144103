#include "catalog/readahead.h"

#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <utility>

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
    // A file read whole within readLimit is settled for every limit: beyond its size it reads
    // as it did, below its size it holds more than the limit. A file that held more than
    // readLimit is read with the limit asked for.
    if (!ahead || ahead->overLimit)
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
    if (!m_pool)
        return;
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_room.wakeAll();
    }
    m_pool->waitForDone();
}

void ReadAhead::start(QList<QByteArray> paths, qint64 files, qint64 bytes)
{
    if (m_threads < 2 || m_pool || paths.isEmpty())
        return;
    m_paths = std::move(paths);
    if (m_paths.size() > files)
        m_paths.erase(m_paths.begin() + std::max<qint64>(files, 0), m_paths.end());
    m_states.assign(static_cast<size_t>(m_paths.size()), State::Waiting);
    m_held.resize(std::min(static_cast<size_t>(windowFiles), m_states.size()));
    for (int i = 0; i < m_paths.size(); ++i)
        m_positions.insert(m_paths[i], i);
    m_bytesLeft = bytes;
    // A thread is worth starting for every filesPerThread files: a folder of a few hosts is read
    // by one, since starting and ending a thread costs more than opening a few files.
    const int threads = static_cast<int>(std::min<qint64>(m_threads, 1 + (m_paths.size() - 1) / filesPerThread));
    m_pool = std::make_unique<QThreadPool>();
    m_pool->setMaxThreadCount(threads);
    for (int i = 0; i < threads; ++i)
        m_pool->start([this] { readAhead(); });
}

ReadAhead::Opened ReadAhead::take(const QByteArray &path)
{
    if (m_pool) {
        QMutexLocker locker(&m_mutex);
        const auto position = m_positions.constFind(path);
        if (position != m_positions.constEnd()) {
            State &state = m_states[static_cast<size_t>(*position)];
            while (state == State::Reading) {
                m_takerWaits = true;
                m_ready.wait(&m_mutex);
            }
            m_takerWaits = false;
            const State was = std::exchange(state, State::Taken);
            Opened ready;
            if (was == State::Ready) {
                ready = std::exchange(held(*position), Opened());
                if (ready.ahead)
                    m_bytesHeld -= ready.ahead->bytesRead;
            }
            while (m_frontier < m_paths.size() && m_states[static_cast<size_t>(m_frontier)] == State::Taken)
                ++m_frontier;
            if (m_frontier == m_paths.size())
                letGo();
            if (m_threadsWaiting > 0)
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

ReadAhead::Opened &ReadAhead::held(int position)
{
    return m_held[static_cast<size_t>(position % windowFiles)];
}

bool ReadAhead::mayStart() const
{
    return m_next < m_paths.size() && m_next < m_frontier + windowFiles && m_bytesHeld < windowBytes && m_bytesLeft > 0;
}

void ReadAhead::readAhead()
{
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
        const int position = m_next++;
        m_states[static_cast<size_t>(position)] = State::Reading;
        const QByteArray path = m_paths[position];
        locker.unlock();

        Opened read = opened(path);
        bool first = false;
        if (read.identity) {
            const QMutexLocker claiming(&m_mutex);
            first = !m_identities.contains(*read.identity);
            m_identities.insert(*read.identity);
        }
        if (first) {
            read.ahead = scanned(read.file->read(readLimit));
            // Read whole, or failed: it is not read again, and its handle is closed here.
            if (!read.ahead->overLimit)
                read.file.reset();
        }

        locker.relock();
        if (read.ahead) {
            m_bytesHeld += read.ahead->bytesRead;
            m_bytesLeft -= read.ahead->bytesRead;
        }
        held(position) = std::move(read);
        m_states[static_cast<size_t>(position)] = State::Ready;
        if (m_takerWaits)
            m_ready.wakeAll();
    }
}

} // namespace catalog
