/*
 * Queues lines and writes them as the descriptor accepts them. writeLine appends to m_pending and
 * drains at once; when poll finds no room, drain arms the write notifier, whose signal runs drain
 * again from the event loop.
 */
#include "launch/standardoutput.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>

#include <limits.h>
#include <poll.h>
#include <unistd.h>

namespace launch {

LineWriter::LineWriter(int fd, qint64 capacity, QObject *parent)
    : QObject(parent)
    , m_fd(fd)
    , m_capacity(capacity)
{
}

LineWriter::~LineWriter() = default;

void LineWriter::writeLine(const QByteArray &line)
{
    // The 1 is the line feed, so a line is queued whole or not at all: with capacity 10 and 4
    // bytes pending, 5 bytes fit and 6 are dropped.
    if (m_pending.size() + line.size() + 1 > m_capacity) {
        ++m_dropped;
        return;
    }
    m_pending += line + '\n';
    drain();
}

qint64 LineWriter::droppedLines() const
{
    return m_dropped;
}

qint64 LineWriter::pendingBytes() const
{
    return m_pending.size();
}

// The descriptor is left blocking, since the terminals inherit it. A pipe that poll() calls
// writable has room for PIPE_BUF bytes at least, so a write of no more never blocks.
void LineWriter::drain()
{
    while (!m_pending.isEmpty()) {
        pollfd ready { m_fd, POLLOUT, 0 };
        const int polled = ::poll(&ready, 1, 0);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            if (!m_writable) {
                m_writable = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
                connect(m_writable.get(), &QSocketNotifier::activated, this, &LineWriter::drain);
            }
            m_writable->setEnabled(true);
            return;
        }
        const ssize_t written = polled < 0 || (ready.revents & (POLLERR | POLLNVAL))
            ? -1
            : ::write(m_fd, m_pending.constData(), static_cast<size_t>(std::min<qint64>(m_pending.size(), PIPE_BUF)));
        if (written < 0 && errno == EINTR)
            continue;
        // The discarded bytes are not counted in m_dropped, and a later line tries the descriptor
        // afresh.
        if (written <= 0) {
            m_pending.clear();
            break;
        }
        m_pending.remove(0, static_cast<int>(written));
    }
    // Left enabled, the notifier would keep firing on a writable descriptor with nothing to send.
    if (m_writable)
        m_writable->setEnabled(false);
}

LineWriter &standardOutput()
{
    // Becomes null when the application object deletes the writer, so no dangling pointer is left
    // here.
    static QPointer<LineWriter> writer;
    if (!writer)
        writer = new LineWriter(STDOUT_FILENO, LineWriter::defaultCapacity, QCoreApplication::instance());
    return *writer;
}

} // namespace launch
