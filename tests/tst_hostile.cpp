#include "base/filedescriptor.h"
#include "base/localentry.h"
#include "base/regularfile.h"
#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/sshconfigreader.h"
#include "catalog/userpaths.h"
#include "launch/fragments.h"
#include "tests/support/capturedoutput.h"
#include "tests/support/childprocess.h"
#include "tests/support/destinationsfound.h"
#include "tests/support/finishedlaunch.h"
#include "tests/support/fixturetree.h"
#include "tests/support/standins.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <cstdarg>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How often anything that is no regular file or folder was opened for reading.
std::atomic<int> specialFilesOpened { 0 };

// Where, among the reader's system calls, a config.d entry is swapped for a FIFO: right before
// the bare path handle is opened (the check), or right before that handle is reopened for
// reading through /proc/thread-self/fd (the use).
enum class SwapPoint { BeforeTheCheck, BeforeTheUse };

// A swap that open() makes once, at its point, so that the race is run on a fixed schedule.
struct PlannedSwap
{
    QByteArray entry;
    QByteArray fifo;
    SwapPoint point = SwapPoint::BeforeTheCheck;
    bool armed = false;
    int handle = -1; // the bare path handle of the entry, once opened
    int swaps = 0;
};
PlannedSwap plannedSwap;

void swapNow()
{
    if (::syscall(SYS_renameat2, AT_FDCWD, plannedSwap.entry.constData(), AT_FDCWD, plannedSwap.fifo.constData(), RENAME_EXCHANGE) != 0)
        qFatal("cannot swap %s for a FIFO", plannedSwap.entry.constData());
    plannedSwap.armed = false;
    ++plannedSwap.swaps;
}

// Whether folder and path, as open() or openat() takes them, lead through /proc/thread-self/fd
// to handle: by the whole path or by the handle's number in that folder.
bool reopens(int folder, const char *path, int handle)
{
    const QByteArray number = QByteArray::number(handle);
    return folder == AT_FDCWD ? "/proc/thread-self/fd/" + number == path : number == path;
}

void beforeOpen(int folder, const char *path, int flags)
{
    if (!plannedSwap.armed)
        return;
    const bool checksTheEntry = (flags & O_PATH) && folder == AT_FDCWD && plannedSwap.entry == path;
    const bool usesTheEntry = plannedSwap.handle >= 0 && reopens(folder, path, plannedSwap.handle);
    if ((plannedSwap.point == SwapPoint::BeforeTheCheck && checksTheEntry) || (plannedSwap.point == SwapPoint::BeforeTheUse && usesTheEntry))
        swapNow();
}

void afterOpen(int folder, const char *path, int flags, int fd)
{
    if (plannedSwap.armed && (flags & O_PATH) && folder == AT_FDCWD && plannedSwap.entry == path)
        plannedSwap.handle = fd;
    struct stat status {};
    if (fd >= 0 && !(flags & O_PATH) && ::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        ++specialFilesOpened;
}

} // namespace

namespace {

// Opens as the system call does, between the planned swap's two hooks; arguments hold the mode
// when flags create a file.
int openedAt(int folder, const char *path, int flags, va_list arguments)
{
    const bool createsAFile = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = createsAFile ? va_arg(arguments, mode_t) : 0;
    beforeOpen(folder, path, flags);
    const int fd = static_cast<int>(::syscall(SYS_openat, folder, path, flags, mode));
    afterOpen(folder, path, flags, fd);
    return fd;
}

} // namespace

// Every open() and openat() of this program passes here: a definition in the executable takes
// the place of libc's, for the code of the libraries linked into it too.
extern "C" int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openedAt(AT_FDCWD, path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int openat(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openedAt(folder, path, flags, arguments);
    va_end(arguments);
    return fd;
}

using catalog::UserPaths;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 memoryFactor = 4; // shadow memory and red zones
#else
constexpr qint64 memoryFactor = 1;
#endif
constexpr qint64 MiB = 1024;

QString expect(bool condition, const QString &failure)
{
    return condition ? QString() : failure;
}

QString compared(const QStringList &actual, const QStringList &expected)
{
    return expect(actual == expected,
                  QStringLiteral("got [%1], expected [%2]").arg(actual.join(QLatin1Char('|')).left(300), expected.join(QLatin1Char('|')).left(300)));
}

QStringList sortedHosts(const FixtureTree &home)
{
    QStringList found = catalog::names(destinationsFound(UserPaths(home.path())));
    found.removeFirst();
    found.sort();
    return found;
}

void makeSocket(const QString &path)
{
    const base::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
    if (!socket.isValid() || ::bind(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        qFatal("cannot make socket %s", native.constData());
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Runs the work in a child and checks what it did against its memory budget.
void verifyInChild(const std::function<QString()> &work, qint64 budgetKiB, bool asNobody = false)
{
    const ChildOutcome outcome = runInChild(work, asNobody);
    qInfo("the work used %lld KiB more memory", outcome.extraMemoryKiB);
    QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    QVERIFY2(outcome.extraMemoryKiB <= budgetKiB * memoryFactor,
             qPrintable(QStringLiteral("used %1 KiB more, allowed %2 KiB").arg(outcome.extraMemoryKiB).arg(budgetKiB * memoryFactor)));
}

// Puts something other than a regular file at a place under a home.
using SpecialFileMaker = void (*)(const FixtureTree &home, const QString &place);

} // namespace

Q_DECLARE_METATYPE(SpecialFileMaker)
Q_DECLARE_METATYPE(SwapPoint)

// Files that other tools and people write, each with the outcome it must give: no crash, no
// hang, nothing run that the user did not choose, within a bounded amount of memory.
class TestHostile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenThousandConfigFiles();
    void hugeCommandFiles_data();
    void hugeCommandFiles();
    void garbage_data();
    void garbage();
    void specialFiles_data();
    void specialFiles();
    void hostileIncludes_data();
    void hostileIncludes();
    void entrySwappedForAFifo_data();
    void entrySwappedForAFifo();
    void unreadable_data();
    void unreadable();
    void namesInvalidInTheLocale();
    void hostileHostNames_data();
    void hostileHostNames();
};

void TestHostile::tenThousandConfigFiles()
{
    const FixtureTree home;
    QStringList expected;
    for (int i = 0; i < 10000; ++i) {
        const QString host = QStringLiteral("host-%1").arg(i, 5, 10, QLatin1Char('0'));
        home.write(QStringLiteral(".ssh/config.d/") + host, "Host " + host.toUtf8() + "\n  HostName 192.0.2.1\n  User deploy\n");
        expected.append(host);
    }
    verifyInChild([&] { return compared(sortedHosts(home), expected); }, 32 * MiB);
}

void TestHostile::hugeCommandFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("longestEntry");
    QTest::addColumn<qint64>("budgetKiB");

    const QByteArray line = "journalctl --since today --unit nginx.service --no-pager -o cat\n";
    QByteArray fiftyMegabytes;
    for (qsizetype size = 0; size < 50 * 1000 * 1000; size += line.size())
        fiftyMegabytes += line;
    QTest::newRow("50 MB of lines") << fiftyMegabytes << int(fiftyMegabytes.size() / line.size()) << int(line.size() - 1) << 640 * MiB;
    // Longer than a box can show: left out.
    QTest::newRow("one 10 MB line") << QByteArray(10 * 1000 * 1000, 'x') << 0 << 0 << 96 * MiB;
    // One entry for each would take some 48 GB: the list stops at its limit.
    QTest::newRow("60 MB of line ends") << QByteArray(60 * 1000 * 1000, '\n') << catalog::maximumCommands << 0 << 256 * MiB;
}

void TestHostile::hugeCommandFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, entries);
    QFETCH(int, longestEntry);
    QFETCH(qint64, budgetKiB);
    const FixtureTree home;
    home.write(QStringLiteral("commands.txt"), contents);
    contents.clear();
    verifyInChild(
        [&] {
            const QStringList commands = catalog::readCommandFile(home.path(QStringLiteral("commands.txt"))).texts();
            int longest = 0;
            for (const QString &command : commands)
                longest = std::max(longest, int(command.size()));
            return expect(commands.size() == entries && longest == longestEntry,
                          QStringLiteral("%1 entries, the longest %2").arg(commands.size()).arg(longest));
        },
        budgetKiB);
}

void TestHostile::garbage_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("commandEntries");
    QTest::addColumn<int>("leftOutLines");

    QTest::newRow("random bytes") << randomBytes(1 << 20, 7) << -1 << -1;
    QTest::newRow("invalid UTF-8") << QByteArray("\xc3\x28 \xa0\xa1\n\xe2\x28\xa1\n\xf0\x28\x8c\xbc\n") << 3 << 0;
    QTest::newRow("overlong and surrogate encodings") << QByteArray("\xc0\xaf\n\xed\xa0\x80\n\xf8\x88\x80\x80\x80\n") << 3 << 0;
    QTest::newRow("UTF-16 with a byte order mark") << QByteArray("\xff\xfeH\0o\0s\0t\0 \0w\0\n\0", 16) << 0 << 2;
    QTest::newRow("NUL bytes") << QByteArray("Host \0web1\nls\0-l\n", 17) << 0 << 2;
    QTest::newRow("an executable") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20) << 0 << 1;
}

// Garbage gives no crash: a command file gives one entry per line, without line ends, or leaves
// the line out when it holds a control character; an SSH configuration gives no host or a
// concrete one.
void TestHostile::garbage()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, commandEntries);
    QFETCH(int, leftOutLines);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/garbage"), contents);
    home.write(QStringLiteral(".config/tolvane/commands.txt"), contents);
    verifyInChild(
        [&] {
            const catalog::CommandFile file = catalog::readCommandFile(UserPaths(home.path()).defaultCommandFile());
            const QStringList commands = file.texts();
            for (const QString &command : commands) {
                if (command.contains(QLatin1Char('\n')) || command.contains(QLatin1Char('\r')) || command != command.trimmed())
                    return QStringLiteral("an entry holds a line end or surrounding space");
            }
            if (commandEntries >= 0 && (commands.size() != commandEntries || file.leftOutLines.size() != leftOutLines))
                return QStringLiteral("%1 command entries, %2 lines left out").arg(commands.size()).arg(file.leftOutLines.size());
            const QStringList hosts = sortedHosts(home);
            for (const QString &host : hosts) {
                if (host.isEmpty() || host.contains(QLatin1Char('*')) || host.contains(QLatin1Char('?')) || host.startsWith(QLatin1Char('!')))
                    return QString(QStringLiteral("not a concrete host: ") + host);
            }
            return expect(hosts.size() <= 1, QStringLiteral("one file gave %1 hosts").arg(hosts.size()));
        },
        64 * MiB);
}

void TestHostile::specialFiles_data()
{
    QTest::addColumn<SpecialFileMaker>("make");
    QTest::newRow("link to /dev/zero") << SpecialFileMaker([](const FixtureTree &home, const QString &place) {
        home.makeSymbolicLink(QStringLiteral("/dev/zero"), place);
    });
    QTest::newRow("FIFO") << SpecialFileMaker([](const FixtureTree &home, const QString &place) { home.makeFifo(place); });
    QTest::newRow("link to itself") << SpecialFileMaker([](const FixtureTree &home, const QString &place) {
        home.makeSymbolicLink(home.path(place), place);
    });
    QTest::newRow("dangling link") << SpecialFileMaker([](const FixtureTree &home, const QString &place) {
        home.makeSymbolicLink(home.path(place) + QStringLiteral(".missing"), place);
    });
    QTest::newRow("socket") << SpecialFileMaker([](const FixtureTree &home, const QString &place) { makeSocket(home.path(place)); });
    QTest::newRow("directory") << SpecialFileMaker([](const FixtureTree &home, const QString &place) { home.makeDirectory(place); });
}

// Anything but a regular file, in config.d or as a command file, adds nothing and never blocks.
void TestHostile::specialFiles()
{
    QFETCH(SpecialFileMaker, make);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    for (const QString &place : { QStringLiteral(".ssh/config.d/special"), QStringLiteral(".config/tolvane/commands.txt"),
                                  QStringLiteral(".config/tolvane/web1") }) {
        home.makeDirectory(place.section(QLatin1Char('/'), 0, -2));
        make(home, place);
    }
    verifyInChild(
        [&] {
            const UserPaths paths(home.path());
            if (const QString failure = compared(sortedHosts(home), { "web1" }); !failure.isEmpty())
                return failure;
            if (const QString failure = compared(catalog::readCommandFile(paths.defaultCommandFile()).texts(), {}); !failure.isEmpty())
                return failure;
            return compared(catalog::readCommandFile(*paths.hostCommandFile(QStringLiteral("web1"))).texts(), {});
        },
        8 * MiB);
}

void TestHostile::hostileIncludes_data()
{
    QTest::addColumn<QByteArray>("include");
    QTest::addColumn<qint64>("budgetKiB");
    // Whether reading may stop at its budget, before the host after the Include
    QTest::addColumn<bool>("mayBeCutShort");
    QTest::newRow("standard input") << QByteArray("/dev/stdin") << 16 * MiB << false;
    QTest::newRow("/dev/zero") << QByteArray("/dev/zero") << 16 * MiB << false;
    QTest::newRow("a directory") << QByteArray("~/.ssh") << 16 * MiB << false;
    QTest::newRow("a FIFO") << QByteArray("fifo") << 16 * MiB << false;
    QTest::newRow("itself") << QByteArray("config.d/web") << 16 * MiB << false;
    QTest::newRow("everything under /dev") << QByteArray("/dev/*") << 16 * MiB << false;
    QTest::newRow("a glob of globs") << QByteArray("~/.ssh/*/*") << 16 * MiB << false;
    QTest::newRow("a file over the size limit") << QByteArray("sparse") << 16 * MiB << false;
    QTest::newRow("32 links to a file over the size limit") << QByteArray("links/*") << 16 * MiB << false;
    // A regular file of size 0 that never ends: read up to the size limit, then dropped. The
    // growing buffer may hold two copies for a moment (Qt 6 grows it by reallocating).
    QTest::newRow("a file that never ends") << QByteArray("/proc/self/pagemap") << 640 * MiB << false;
    QByteArray spellings;
    for (QByteArray path = "/proc/self/pagemap"; spellings.size() < 72 * 1000; path.replace("/pagemap", "/./pagemap"))
        spellings += path + ' ';
    QTest::newRow("many spellings of a file that never ends, read once") << spellings << 640 * MiB << false;
    // Each a file that never ends, of another process: the budget of bytes stops them.
    QTest::newRow("every task's endless file") << QByteArray("/proc/[0-9]*/task/*/pagemap") << 640 * MiB << true;
    // Every /proc/N/root leads back to /: glob() itself would fill memory before reading a file.
    QTest::newRow("a pattern that explodes")
        << QByteArray("/proc/[0-9]*/root/proc/[0-9]*/root/proc/[0-9]*/root/etc/hostname") << 128 * MiB << true;
}

// An Include of something that is no file, or of a loop, is passed over and reading goes on.
void TestHostile::hostileIncludes()
{
    QFETCH(QByteArray, include);
    QFETCH(qint64, budgetKiB);
    QFETCH(bool, mayBeCutShort);
    const FixtureTree home;
    home.makeFifo(QStringLiteral(".ssh/fifo"));
    home.write(QStringLiteral(".ssh/sparse"), "Host too-large\n");
    QVERIFY(::truncate(QFile::encodeName(home.path(QStringLiteral(".ssh/sparse"))).constData(), base::maximumFileSize + 1) == 0);
    for (int i = 0; i < 32; ++i)
        home.makeSymbolicLink(home.path(QStringLiteral(".ssh/sparse")), QStringLiteral(".ssh/links/%1").arg(i));
    home.write(QStringLiteral(".ssh/config.d/web"), "Include " + include + "\nHost after-the-include\n");
    verifyInChild(
        [&] {
            catalog::SshConfigReader reader(QFile::encodeName(home.path()));
            const QString host = QString::fromUtf8(reader.firstHost(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/web")))));
            // A note about a spent budget names the pattern that spent it and the file that holds it.
            const QString includeSite = QStringLiteral("reached through \"Include %1\" in %2")
                                            .arg(QString::fromUtf8(include), home.path(QStringLiteral(".ssh/config.d/web")));
            if (mayBeCutShort && host.isEmpty() && reader.cutShort())
                return expect(reader.cutShort()->endsWith(includeSite), *reader.cutShort());
            return expect(host == QLatin1String("after-the-include") && !reader.cutShort(),
                          QStringLiteral("got %1; %2").arg(host, reader.cutShort().value_or(QStringLiteral("not cut short"))));
        },
        budgetKiB);
}

void TestHostile::entrySwappedForAFifo_data()
{
    QTest::addColumn<SwapPoint>("point");
    QTest::addColumn<QStringList>("hosts");
    // The handle shows a FIFO, so the entry is passed over.
    QTest::newRow("swapped between the listing and the check") << SwapPoint::BeforeTheCheck << QStringList();
    // The handle holds the regular file that was checked, whatever the name leads to now.
    QTest::newRow("swapped between the check and the use") << SwapPoint::BeforeTheUse << QStringList { "web1" };
}

// A config.d entry swapped for a FIFO on either side of the check that start-up makes: the
// FIFO is never opened for reading, and the host is found exactly when the check saw its file.
void TestHostile::entrySwappedForAFifo()
{
    QFETCH(SwapPoint, point);
    QFETCH(QStringList, hosts);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    home.makeFifo(QStringLiteral(".ssh/fifo"));
    plannedSwap = { QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/web1"))), QFile::encodeName(home.path(QStringLiteral(".ssh/fifo"))),
                    point, true, -1, 0 };
    verifyInChild(
        [&] {
            const QStringList found = sortedHosts(home);
            if (plannedSwap.swaps != 1)
                return QStringLiteral("the entry was swapped %1 times, not once").arg(plannedSwap.swaps);
            if (specialFilesOpened != 0)
                return QStringLiteral("%1 FIFOs opened for reading").arg(int(specialFilesOpened));
            return compared(found, hosts);
        },
        16 * MiB);
    plannedSwap = {};
}

void TestHostile::unreadable_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<QStringList>("commands");
    const QStringList htop { "htop" };
    QTest::newRow("config.d entry") << ".ssh/config.d/secret" << QStringList { "included" } << htop;
    QTest::newRow("config.d folder") << ".ssh/config.d" << QStringList() << htop;
    QTest::newRow("Include target") << ".ssh/included" << QStringList { "secret", "web1" } << htop;
    QTest::newRow("command file") << ".config/tolvane/commands.txt" << QStringList { "included", "secret" } << QStringList();
}

// Unreadable files and folders add nothing. As root the work runs as nobody, for whom the
// permissions hold.
void TestHostile::unreadable()
{
    QFETCH(QString, what);
    QFETCH(QStringList, hosts);
    QFETCH(QStringList, commands);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Include included\nHost web1\n");
    home.write(QStringLiteral(".ssh/config.d/secret"), "Host secret\n");
    home.write(QStringLiteral(".ssh/included"), "Host included\n");
    home.write(QStringLiteral(".config/tolvane/commands.txt"), "htop\n");
    for (const QString &folder : { QString(), QStringLiteral(".ssh"), QStringLiteral(".ssh/config.d"), QStringLiteral(".config"),
                                   QStringLiteral(".config/tolvane") })
        ::chmod(QFile::encodeName(home.path(folder)).constData(), 0755);
    ::chmod(QFile::encodeName(home.path(what)).constData(), 0);

    verifyInChild(
        [&] {
            if (const QString failure = compared(sortedHosts(home), hosts); !failure.isEmpty())
                return failure;
            return compared(catalog::readCommandFile(UserPaths(home.path()).defaultCommandFile()).texts(), commands);
        },
        8 * MiB, true);
}

// readdir() names are used as bytes, so a file whose name is not valid in the locale still counts.
void TestHostile::namesInvalidInTheLocale()
{
    const FixtureTree home;
    home.makeDirectory(QStringLiteral(".ssh/config.d"));
    const QByteArray path = QFile::encodeName(home.path(QStringLiteral(".ssh/config.d"))) + "/\xff\xfe-latin1-\xe9";
    {
        const base::FileDescriptor file(::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        QVERIFY(file.isValid());
        QVERIFY(::write(file.get(), "Host web1\n", 10) == 10);
    }
    verifyInChild([&] { return compared(sortedHosts(home), { "web1" }); }, 8 * MiB);
    ::unlink(path.constData());
}

void TestHostile::hostileHostNames_data()
{
    QTest::addColumn<QByteArray>("hostLine");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("runsLocally");

    for (const char c : QByteArray("!\"#$&'()*;<=>?[\\]^`{|}~,+/")) {
        const QString name = QStringLiteral("web%1host").arg(QLatin1Char(c));
        if (c == '*' || c == '?')
            continue; // a pattern, never a destination
        QByteArray quoted = name.toUtf8();
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        QTest::addRow("%c in the name", c) << "Host \"" + quoted + "\"" << name << false;
    }
    QTest::newRow("command substitution") << QByteArray("Host \"$(touch PWNED)\"") << "$(touch PWNED)" << false;
    QTest::newRow("leading dash") << QByteArray("Host -oProxyCommand=touch\\ PWNED") << "-oProxyCommand=touch PWNED" << false;
    QTest::newRow("tab and carriage return") << QByteArray("Host \"web\t1\rx\"") << "web\t1\rx" << false;
    QTest::newRow("the local entry's text") << QByteArray("Host \"Local (On this Computer)\"") << base::localDestination() << true;
}

// A host name from config.d is listed as written; unless it is plain, a press on it runs nothing.
void TestHostile::hostileHostNames()
{
    QFETCH(QByteArray, hostLine);
    QFETCH(QString, destination);
    QFETCH(bool, runsLocally);
    const FixtureTree home;
    const QString pwned = home.path(QStringLiteral("pwned"));
    home.write(QStringLiteral(".ssh/config.d/hostile"), hostLine.replace("PWNED", QFile::encodeName(pwned)) + '\n');
    destination.replace(QLatin1String("PWNED"), pwned);

    const QList<catalog::Destination> found = destinationsFound(UserPaths(home.path()));
    QCOMPARE(catalog::names(found), (QStringList { base::localDestination(), destination }));

    const StandIns standIns;
    {
        CapturedOutput output(stdout);
        CapturedOutput errors(stderr);
        finishedLaunch({ found[1].bytes, "htop", QString(), QString(), QString(), QString() });
    }
    // The title names where the terminal runs what.
    QCOMPARE(standIns.arguments(QStringLiteral("xfce4-terminal")).value_or(QStringList()).value(0),
             runsLocally ? QStringLiteral("--initial-title=Local: htop") : QString());
    QVERIFY(!QFile::exists(pwned));
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
