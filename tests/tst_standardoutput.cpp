#include "launch/standardoutput.h"

#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

using launch::LineWriter;

// Lines for a pipe: whatever its reader does, the writer's thread goes on.
class TestStandardOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pipeThatNobodyReadsNeverBlocks();
    void readerThatHasGoneIsLetGo();
};

namespace {

struct Pipe
{
    Pipe()
    {
        if (::pipe2(fds, O_CLOEXEC) != 0)
            qFatal("no pipe");
    }
    ~Pipe()
    {
        for (const int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    int fds[2] { -1, -1 };
};

QByteArray numberedLine(int i)
{
    return QByteArray::number(i).rightJustified(8, '0') + ' ' + QByteArray(991, 'x');
}

} // namespace

void TestStandardOutput::initTestCase()
{
    // As the program does: a reader that has gone is seen as EPIPE, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

// Three megabytes of lines into a pipe of 64 KiB: the writes return at once, a megabyte waits,
// the rest is dropped and counted, and once the reader reads, the lines that waited come in their
// order, whole.
void TestStandardOutput::pipeThatNobodyReadsNeverBlocks()
{
    const Pipe pipe;
    constexpr qint64 capacity = 1 << 20;
    LineWriter writer(pipe.fds[1], capacity);
    constexpr int lines = 3 * 1024;
    for (int i = 0; i < lines; ++i)
        writer.writeLine(numberedLine(i));
    QVERIFY(writer.pendingBytes() <= capacity);
    QVERIFY(writer.pendingBytes() + numberedLine(0).size() + 1 > capacity);
    QVERIFY(writer.droppedLines() > 0);

    ::fcntl(pipe.fds[0], F_SETFL, O_NONBLOCK);
    QByteArray received;
    const auto readAll = [&] {
        char chunk[65536];
        ssize_t count = 0;
        while ((count = ::read(pipe.fds[0], chunk, sizeof chunk)) > 0)
            received.append(chunk, static_cast<int>(count));
        return writer.pendingBytes() == 0;
    };
    QVERIFY(QTest::qWaitFor(readAll, 30000));
    readAll();
    const QList<QByteArray> receivedLines = received.split('\n');
    QCOMPARE(receivedLines.last(), QByteArray());
    QCOMPARE(receivedLines.size() - 1 + writer.droppedLines(), qint64(lines));
    for (int i = 0; i < receivedLines.size() - 1; ++i)
        QCOMPARE(receivedLines[i], numberedLine(i));
}

void TestStandardOutput::readerThatHasGoneIsLetGo()
{
    Pipe pipe;
    ::close(pipe.fds[0]);
    pipe.fds[0] = -1;
    LineWriter writer(pipe.fds[1]);
    writer.writeLine("web1");
    QCOMPARE(writer.pendingBytes(), qint64(0));
    QCOMPARE(writer.droppedLines(), qint64(0));
}

QTEST_GUILESS_MAIN(TestStandardOutput)
#include "tst_standardoutput.moc"
