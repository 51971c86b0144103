// The SSH configuration read by a pool of threads gives what one thread reading alone gives:
// the same hosts in the same order, the same details and notes, the budget spent the same way.

#include "base/regularfile.h"
#include "catalog/destinations.h"
#include "catalog/readahead.h"
#include "catalog/readingbudget.h"
#include "catalog/startlists.h"
#include "catalog/userpaths.h"
#include "tests/support/destinationsfound.h"
#include "tests/support/fixturetree.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <tuple>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using catalog::ReadingBudget;
using catalog::UserPaths;

namespace {

constexpr int runs = 50;

// What a reading gave, as a whole.
struct Reading
{
    QList<catalog::Destination> hosts;
    catalog::DiscoveryNotes notes;
};

// The budget comes by value, so what one reading spends is not missing from the next, even when a
// caller passes the same budget run after run.
Reading readWith(const FixtureTree &home, ReadingBudget budget, int threads)
{
    Reading reading;
    reading.hosts = destinationsFound(UserPaths(home.path()), &reading.notes, budget, threads);
    return reading;
}

// Where two readings differ, or empty.
QString difference(const Reading &alone, const Reading &pooled)
{
    // The sizes are compared first, since the loop below indexes both lists by the same number and
    // would run past the end of a shorter one.
    if (alone.hosts.size() != pooled.hosts.size())
        return QStringLiteral("%1 hosts alone, %2 pooled").arg(alone.hosts.size()).arg(pooled.hosts.size());
    for (int i = 0; i < alone.hosts.size(); ++i) {
        // The whole Destination is compared, but the message names only host and file: it can show
        // the same pair twice when another detail differs.
        if (!(alone.hosts[i] == pooled.hosts[i]))
            return QStringLiteral("host %1: %2 from %3 alone, %4 from %5 pooled")
                .arg(i)
                .arg(alone.hosts[i].name, QFile::decodeName(alone.hosts[i].file), pooled.hosts[i].name,
                     QFile::decodeName(pooled.hosts[i].file));
    }
    const catalog::DiscoveryNotes &a = alone.notes;
    const catalog::DiscoveryNotes &b = pooled.notes;
    // These are optionals, so a note that is absent and one that is present but empty count as
    // different, although both print as "".
    if (a.cutShort != b.cutShort)
        return QStringLiteral("cut short: \"%1\" alone, \"%2\" pooled").arg(a.cutShort.value_or(QString()), b.cutShort.value_or(QString()));
    if (a.sshViewCutShort != b.sshViewCutShort)
        return QStringLiteral("ssh's view cut short: \"%1\" alone, \"%2\" pooled")
            .arg(a.sshViewCutShort.value_or(QString()), b.sshViewCutShort.value_or(QString()));
    // Each count is alone minus pooled: 12 files read alone and 14 pooled give -2, told as "-2
    // more files read alone than pooled". Files read and lines weighed show work that the list of
    // hosts would not.
    const std::pair<const char *, qint64> counts[] = { { "hosts ssh misses", a.hostsSshMisses - b.hostsSshMisses },
                                                       { "hosts not listed", a.hostsNotListed - b.hostsNotListed },
                                                       { "files read", a.filesRead - b.filesRead },
                                                       { "lines weighed", a.linesWeighed - b.linesWeighed } };
    for (const auto &[name, more] : counts) {
        if (more != 0)
            return QStringLiteral("%1 more %2 alone than pooled").arg(more).arg(QLatin1String(name));
    }
    return {};
}

// bind() is what creates the entry in the file system. Closing the descriptor does not remove it,
// so a socket with nobody listening stays behind for the reading to find.
void makeSocket(const QString &path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // sun_path is a small array of fixed size, so the tree's path must be short enough to fit.
    // qstrncpy cuts what is longer and ends the text with a zero byte in either case.
    qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        qFatal("cannot make socket %s", native.constData());
    ::close(socket);
}

// The hostile table's files side by side in one folder: everything that is no regular file,
// files over the size limits, one file under many names, Includes of devices, FIFOs, loops and
// of entries of the same folder, garbage and unreadable files, among ordinary hosts: enough
// files for two threads, since one alone reads nothing ahead.
void makeHostileHome(const FixtureTree &home)
{
    // The Include stands inside the block of "Host flat", and ssh applies such an Include only
    // when that block matches. Relative names in an Include start from ~/.ssh.
    home.write(QStringLiteral(".ssh/config"), "Host flat\n  User outside\nInclude config.d/*\nHost *\n  Port 2200\n");
    for (int i = 0; i < 100; ++i)
        home.write(QStringLiteral(".ssh/config.d/host-%1").arg(i), "Host host-" + QByteArray::number(i) + "\n  HostName 192.0.2." + QByteArray::number(i) + "\n");
    // Nothing writes to these FIFOs, so an ordinary blocking open for reading would hang the test.
    // The wildcard finds the first; "Include fifo" in the file of Includes names the second.
    home.makeFifo(QStringLiteral(".ssh/config.d/fifo"));
    home.makeFifo(QStringLiteral(".ssh/fifo"));
    home.makeSymbolicLink(QStringLiteral("/dev/zero"), QStringLiteral(".ssh/config.d/zero"));
    // A link to itself never resolves: opening it fails with too many levels of links.
    home.makeSymbolicLink(home.path(QStringLiteral(".ssh/config.d/self")), QStringLiteral(".ssh/config.d/self"));
    home.makeSymbolicLink(home.path(QStringLiteral(".ssh/missing")), QStringLiteral(".ssh/config.d/dangling"));
    home.makeDirectory(QStringLiteral(".ssh/config.d/directory"));
    makeSocket(home.path(QStringLiteral(".ssh/config.d/socket")));
    home.write(QStringLiteral(".ssh/sparse"), "Host too-large\n");
    // Growing the file with truncate leaves a hole, so it is one byte over the limit without that
    // much data being written. The file has to exist first, hence the write above.
    if (::truncate(QFile::encodeName(home.path(QStringLiteral(".ssh/sparse"))).constData(), base::maximumFileSize + 1) != 0)
        qFatal("cannot grow the sparse file");
    home.makeSymbolicLink(home.path(QStringLiteral(".ssh/sparse")), QStringLiteral(".ssh/config.d/sparse"));
    // Bigger than what is read ahead at once, so the reader reads it itself.
    home.write(QStringLiteral(".ssh/config.d/big"), "Host big\n" + QByteArray(int(catalog::ReadAhead::readLimit), '#') + "\n");
    // With host-3 itself, the same file now has nine names in the folder.
    for (int i = 0; i < 8; ++i)
        home.makeSymbolicLink(home.path(QStringLiteral(".ssh/config.d/host-3")), QStringLiteral(".ssh/config.d/link-%1").arg(i));
    // The file includes itself, and host-30 to host-39 come a second time besides being entries of
    // the folder. The host after the Includes shows whether reading went on past them.
    home.write(QStringLiteral(".ssh/config.d/includes"),
               "Include /dev/stdin /dev/zero ~/.ssh fifo config.d/includes /dev/* ~/.ssh/*/* sparse\n"
               "Include config.d/host-3[0-9] config.d/big\nHost after-the-includes\n  User u\n");
    // The length is passed because the text holds a zero byte, where a conversion from a plain C
    // string would stop. The literal is split after \x7f, since the E would otherwise be read as
    // another hex digit.
    home.write(QStringLiteral(".ssh/config.d/garbage"), QByteArray("Host \0web1\n\xc3\x28 \xa0\xa1\n\x7f" "ELF\x02", 20));
    // The mode is taken away after the writing. Run as root, the file can still be read.
    home.write(QStringLiteral(".ssh/config.d/secret"), "Host secret\n");
    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/secret"))).constData(), 0);
    // host-1* matches eleven files, host-1 and host-10 to host-19, included here from within a
    // Host block.
    home.write(QStringLiteral(".ssh/config.d/matched"), "Match exec true\n  Port 1\nHost matched\n  Include config.d/host-1*\n");
}

void makeHosts(const FixtureTree &home, int hosts)
{
    home.write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
    for (int i = 0; i < hosts; ++i) {
        const QByteArray host = "host-" + QByteArray::number(i);
        home.write(QStringLiteral(".ssh/config.d/") + QString::fromLatin1(host), "Host " + host + "\n  HostName 192.0.2.1\n  User deploy\n");
    }
}

} // namespace

// Qt Test carries the columns of a data table as QVariant, which needs these types declared.
Q_DECLARE_METATYPE(const FixtureTree *)
Q_DECLARE_METATYPE(ReadingBudget)

class TestReadAhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void poolReadsAsOneThread_data();
    void poolReadsAsOneThread();
    void poolLeavesNoHandleOpen();
    void readingTellsTheListedEntries();

private:
    // Both trees are built once and shared by the test functions. Data rows hold bare pointers to
    // them, so they must not be replaced or freed between tests.
    std::unique_ptr<FixtureTree> hostileHome;
    std::unique_ptr<FixtureTree> tenThousandHosts;
};

// Qt Test calls this before the other slots, data functions included, so the pointers are set when
// the rows are made.
void TestReadAhead::initTestCase()
{
    hostileHome = std::make_unique<FixtureTree>();
    makeHostileHome(*hostileHome);
    tenThousandHosts = std::make_unique<FixtureTree>();
    makeHosts(*tenThousandHosts, 10000);
}

void TestReadAhead::poolReadsAsOneThread_data()
{
    QTest::addColumn<const FixtureTree *>("home");
    QTest::addColumn<ReadingBudget>("budget");

    const ReadingBudget whole;
    // The cast adds the const: the type streamed into a row must be exactly that of its column.
    QTest::newRow("hostile, whole budget") << static_cast<const FixtureTree *>(hostileHome.get()) << whole;
    QTest::newRow("10,000 hosts, whole budget") << static_cast<const FixtureTree *>(tenThousandHosts.get()) << whole;
    // Each row limits one part of the budget and leaves the others at their defaults, which makes
    // 7 + 5 + 4 + 3 = 19 rows. The list needs tuples of one type, so the amounts are spelt as
    // QList<qint64> throughout.
    for (const auto &[name, part, amounts] :
         { std::make_tuple("files opened", &ReadingBudget::filesOpened, QList<qint64> { 0, 1, 7, 30, 60, 66, 100 }),
           std::make_tuple("bytes read", &ReadingBudget::bytesRead, QList<qint64> { 0, 10, 600, 1500, (1 << 20) + 100 }),
           std::make_tuple("directory entries", &ReadingBudget::directoryEntries, QList<qint64> { 2, 20, 70, 200 }),
           std::make_tuple("lines weighed", &ReadingBudget::linesWeighed, QList<qint64> { 0, 50, 300 }) }) {
        for (const qint64 amount : amounts) {
            ReadingBudget budget;
            budget.*part = amount;
            QTest::addRow("hostile, %s %lld", name, amount) << static_cast<const FixtureTree *>(hostileHome.get()) << budget;
        }
    }
    ReadingBudget listingOnly;
    // The tree holds 10,001 files, the config and its 10,000 entries: one more than this.
    listingOnly.filesOpened = 10000;
    QTest::newRow("10,000 hosts, files for the listing only") << static_cast<const FixtureTree *>(tenThousandHosts.get()) << listingOnly;
    ReadingBudget halfTheBytes;
    // A file such as host-1234 takes 15 + 21 + 14 = 50 bytes. With the shorter names and the
    // config, the tree comes to 498,909 bytes.
    halfTheBytes.bytesRead = 250'000;
    QTest::newRow("10,000 hosts, bytes for about half") << static_cast<const FixtureTree *>(tenThousandHosts.get()) << halfTheBytes;
}

// Whatever the threads' timing, the pool reads each home as one thread does, run after run.
void TestReadAhead::poolReadsAsOneThread()
{
    QFETCH(const FixtureTree *, home);
    QFETCH(ReadingBudget, budget);
    const Reading alone = readWith(*home, budget, 1);
    for (int run = 0; run < runs; ++run) {
        // The count goes 2, 3, 4, 2 and so on: of 50 runs, 17 use two threads, 17 use three and 16
        // use four.
        const int threads = 2 + run % 3;
        const QString failure = difference(alone, readWith(*home, budget, threads));
        QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("run %1, %2 threads: %3").arg(run).arg(threads).arg(failure)));
    }
}

// The threads open and close their files in tables of descriptors of their own, and leave
// nothing open in the process's, reading after reading.
void TestReadAhead::poolLeavesNoHandleOpen()
{
    // QDir::System is needed to list descriptors whose links lead to no ordinary path, such as
    // pipes and sockets. The listing's own descriptor is counted too, but equally in both calls.
    const auto handles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    readWith(*tenThousandHosts, ReadingBudget(), 4); // what the process opens once, for every reading
    const auto before = handles();
    for (int run = 0; run < 3; ++run) {
        readWith(*tenThousandHosts, ReadingBudget(), 2 + run);
        readWith(*hostileHome, ReadingBudget(), 4);
    }
    // The counts must be equal, so a single handle left by one of the six readings fails the test.
    QCOMPARE(handles(), before);
}

// The number of entries in ~/.ssh/config.d is told as soon as the folder is listed.
void TestReadAhead::readingTellsTheListedEntries()
{
    catalog::StartListProgress progress;
    // -1 stands for a folder not listed yet, as distinct from the 0 of a folder without entries.
    QCOMPARE(progress.hostFilesListed.load(), -1);
    const catalog::StartLists lists = catalog::readStartLists(UserPaths(tenThousandHosts->path()), 100, &progress);
    QCOMPARE(progress.hostFilesListed.load(), 10000);
    QCOMPARE(lists.destinations.size(), 10001);

    // Nothing is written to this tree, so it has no config.d. The same progress object is reused:
    // it holds 10,000 from before, and the 0 expected shows that the second reading set it anew.
    const FixtureTree empty;
    catalog::readStartLists(UserPaths(empty.path()), 100, &progress);
    QCOMPARE(progress.hostFilesListed.load(), 0);
}

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
