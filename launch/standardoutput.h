#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;

namespace launch {

// Writes lines to a descriptor without ever blocking the thread: what a full pipe does not take
// now waits, in order, in a queue of at most capacity bytes, and is written as the pipe drains;
// a line that does not fit there is dropped and counted. A reader that has gone (EPIPE) or a
// closed descriptor is not the writer's concern: what it could not take is let go.
class LineWriter : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 defaultCapacity = 1 << 20;

    explicit LineWriter(int fd, qint64 capacity = defaultCapacity, QObject *parent = nullptr);
    ~LineWriter() override;

    // Writes line and a line feed, or queues them.
    void writeLine(const QByteArray &line);
    // The lines dropped so far because the queue was full.
    qint64 droppedLines() const;
    // Bytes waiting for the reader.
    qint64 pendingBytes() const;

private:
    void drain();

    int m_fd;
    qint64 m_capacity;
    QByteArray m_pending;
    qint64 m_dropped = 0;
    std::unique_ptr<QSocketNotifier> m_writable;
};

// The writer of this process's standard output, made on first use; it lives as long as the
// application object.
LineWriter &standardOutput();

} // namespace launch
