/*
 * Writes ssh files into a temporary home folder, has destinationsFound() read them, and checks the
 * hosts it lists and the notes it fills in: hosts that ssh would miss, hosts that the list lacks,
 * reading that was cut short, and the amount of work done. The local destination comes first in a
 * list, so expected sizes are one more than the number of hosts. The shape makers write trees of a
 * chosen size, which startUp() reads so that the work at two sizes can be compared. Each test
 * builds its own tree, so none depends on another having run.
 */
#include "base/localentry.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"
#include "tests/support/destinationsfound.h"
#include "tests/support/fixturetree.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using catalog::UserPaths;

namespace {

// Writes a shape of files for a number of hosts under a home whose ~/.ssh/config includes
// config.d at the top.
using ShapeMaker = void (*)(const FixtureTree &home, int files);

// Pads the number to five digits, so that the order of names is the order of numbers:
// numbered("shared", 7) is .ssh/shared/00007. The path is relative to the home folder.
QString numbered(const char *folder, int i)
{
    return QStringLiteral(".ssh/%1/%2").arg(QLatin1String(folder)).arg(i, 5, 10, QLatin1Char('0'));
}

void sharedFolderNamingAHost(const FixtureTree &home, int files)
{
    for (int i = 0; i < files; ++i) {
        home.write(numbered("shared", i), i + 1 == files ? "Host shared-last\n" : "User x\n");
        home.write(numbered("config.d", i), "Include shared/*\n");
    }
}

// One shared file in a hundred holds a Host line, the others a bare User line: for 200 files,
// numbers 0 and 100. That line has only a wildcard, so it adds no host to the list, and each
// config.d file still counts for the one that it names itself.
void sharedFolderInEachHostBlock(const FixtureTree &home, int files)
{
    for (int i = 0; i < files; ++i) {
        home.write(numbered("shared", i), i % 100 == 0 ? "Host *\n  Compression yes\n" : "User x\n");
        home.write(numbered("config.d", i), "Host host-" + QByteArray::number(i) + "\n  Include shared/*\n");
    }
}

// The Include matches the including file too, so each file leads to all the others and back to
// itself. It stands above the Host line, where no block limits it.
void eachIncludesConfigD(const FixtureTree &home, int files)
{
    for (int i = 0; i < files; ++i)
        home.write(numbered("config.d", i), "Include config.d/*\nHost own-" + QByteArray::number(i) + "\n");
}

// Both patterns lead to the same file, one through "./" and one by an absolute path through "../",
// so comparing paths as text would take them for two files.
void eachIncludesOneFileSpeltAnotherWay(const FixtureTree &home, int files)
{
    home.write(QStringLiteral(".ssh/shared/0"), "Host shared\n");
    const QByteArray spellings = "Include ~/.ssh/./shared/0 " + QFile::encodeName(home.path()) + "/.ssh/shared/../shared/0\n";
    for (int i = 0; i < files; ++i)
        home.write(numbered("config.d", i), spellings + "Host own-" + QByteArray::number(i) + "\n");
}

// Each pass through a file meets its own Include three times, so following them blindly would
// triple the work at each level. The section() call keeps the last part of the path, 00007 for
// example, because a relative Include in a user's configuration starts from ~/.ssh.
void eachIncludesItselfUnderThreeHostLines(const FixtureTree &home, int files)
{
    for (int i = 0; i < files; ++i) {
        const QByteArray self = "  Include config.d/" + QFile::encodeName(numbered("config.d", i).section(QLatin1Char('/'), -1)) + '\n';
        const QByteArray n = QByteArray::number(i);
        home.write(numbered("config.d", i), "Host a" + n + '\n' + self + "Host b" + n + '\n' + self + "Host c" + n + '\n' + self);
    }
}

// Replaces the ~/.ssh/config that startUp() wrote before calling the maker. The Include has to
// stay at the top: below a Host line it would apply to that block's hosts alone. Each of the n
// blocks names two hosts that are not in config.d, so weighing every block again for every listed
// host would take n times n steps.
void configNamingAHostInEachBlock(const FixtureTree &home, int files)
{
    QByteArray config = "Include config.d/*\n";
    for (int i = 0; i < files; ++i) {
        const QByteArray n = QByteArray::number(i);
        config += "Host flat-" + n + " other-" + n + "\n  User deploy\n  Port 2222\n";
        home.write(numbered("config.d", i), "Host host-" + n + "\n");
    }
    home.write(QStringLiteral(".ssh/config"), config);
}

// Reads one tree of the given shape and returns the notes on it. The plain config is written
// before the maker runs, so that a maker may put its own in its place. Surprises are reported with
// qWarning(), because the QVERIFY macros return without a value and so do not fit a function that
// returns one; the caller checks the notes.
catalog::DiscoveryNotes startUp(ShapeMaker make, int files)
{
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
    make(home, files);
    catalog::DiscoveryNotes notes;
    // The local destination is taken off, so that the number can be compared with the number of
    // files: each shape gives one host per config.d file.
    const int hosts = static_cast<int>(destinationsFound(UserPaths(home.path()), &notes).size()) - 1;
    if (hosts != files || notes.cutShort || notes.sshViewCutShort || notes.hostsSshMisses != 0)
        qWarning("%d files gave %d hosts, %d missed by ssh", files, hosts, notes.hostsSshMisses);
    return notes;
}

} // namespace

// Lets a function pointer be the type of a data column, as setUpPassGrowsLinearly_data() needs.
Q_DECLARE_METATYPE(ShapeMaker)

class TestDestinations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureTree();
    void entriesKnowTheirFile();
    void hostsThatSshMisses_data();
    void hostsThatSshMisses();
    void setUpPassGrowsLinearly_data();
    void setUpPassGrowsLinearly();
    void selfIncludeUnderThreeHostLines_data();
    void selfIncludeUnderThreeHostLines();
    void oneBudgetForTheListingAndTheSetUpPass();
    void hostsNotListed_data();
    void hostsNotListed();
    void missingConfigDirectory();
    void unreadableEntries();
};

// Every kind of entry that config.d can hold, each adding the host its file declares or nothing.
void TestDestinations::fixtureTree()
{
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 192.0.2.10\n  User deploy\n");
    // The keyword may be followed by an equals sign instead of a space.
    home.write(QStringLiteral(".ssh/config.d/db"), "Host=db.internal\n");
    home.write(QStringLiteral(".ssh/config.d/lower"), "host build-01 # CI\n");
    // Quotes and the carriage returns of DOS line ends must not become part of the name.
    home.write(QStringLiteral(".ssh/config.d/quoted"), "Host \"media\"\r\n  Port 2222\r\n");
    home.write(QStringLiteral(".ssh/config.d/.hidden"), "Host hidden-host\n");
    home.write(QStringLiteral(".ssh/config.d/wildcards"), "Host * !*.lan\n  ServerAliveInterval 30\n");
    // Two names on the line, but the file adds only the first, so web1 appears twice in the result
    // and web1-backup not at all.
    home.write(QStringLiteral(".ssh/config.d/web1-copy"), "Host web1 web1-backup\n");
    // The pattern matches a.conf and b.conf, and the file adds the first host in the order of
    // names: shared-a, although b.conf is written first.
    home.write(QStringLiteral(".ssh/config.d/included"), "Include ~/.ssh/shared/*.conf\n");
    home.write(QStringLiteral(".ssh/shared/b.conf"), "Host shared-b\n");
    home.write(QStringLiteral(".ssh/shared/a.conf"), "Host shared-a\n");
    // Includes nothing but itself, so reading has to end and adds no host.
    home.write(QStringLiteral(".ssh/config.d/loop"), "Include config.d/loop\n");
    home.write(QStringLiteral(".ssh/config.d/subfolder/inner"), "Host inner\n");
    // Opening a FIFO to read waits for a writer, and none comes here, so an attempt to read it as
    // a file would hang the test.
    home.makeFifo(QStringLiteral(".ssh/config.d/fifo"));
    home.makeSymbolicLink(home.path(QStringLiteral("nowhere")), QStringLiteral(".ssh/config.d/dangling"));
    home.makeSymbolicLink(home.path(QStringLiteral(".ssh/shared/a.conf")), QStringLiteral(".ssh/config.d/linked"));

    QStringList found = catalog::names(destinationsFound(UserPaths(home.path())));
    // value() gives an empty string for an empty list where an index would be out of range. The
    // local destination is checked and removed before sorting, which would lose its place at the
    // front.
    QCOMPARE(found.value(0), base::localDestination());
    found.removeFirst();
    found.sort();
    // Eight names from thirteen entries: wildcards, loop, subfolder, fifo and dangling add
    // nothing. The two shared-a come from included and from the link.
    const QStringList expected { "build-01", "db.internal", "hidden-host", "media", "shared-a", "shared-a", "web1", "web1" };
    QCOMPARE(found, expected);
}

// Each host knows the entry it came from and what that file declares for it.
void TestDestinations::entriesKnowTheirFile()
{
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 192.0.2.10\n  User deploy\n");
    const QList<catalog::Destination> found = destinationsFound(UserPaths(home.path()));
    // Stops the test when an entry is missing, before found[1] is used.
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0].file, QByteArray());
    QCOMPARE(found[1].file, QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/web1"))));
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(found[1].details, (catalog::HostDetails { "192.0.2.10", "deploy", {}, {} }));
}

// The number is how many of the three hosts web1, db and media ssh would not reach through the
// given configuration. A null array stands for having no ~/.ssh/config.
void TestDestinations::hostsThatSshMisses_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<int>("missed");

    QTest::newRow("no ~/.ssh/config") << QByteArray() << 3;
    QTest::newRow("Include at the top") << QByteArray("Include config.d/*\n") << 0;
    QTest::newRow("Include by its whole path, keyword in lower case")
        << QByteArray("include ~/.ssh/config.d/*\n") << 0;
    // An Include inside a Host block holds only for hosts that the block matches. None of the
    // three is called bastion, so all three are missed.
    QTest::newRow("Include after a Host block, which captures it")
        << QByteArray("Host bastion\n  User admin\nInclude config.d/*\n") << 3;
    QTest::newRow("Include in a block for every host") << QByteArray("Host *\n  Include config.d/*\n") << 0;
    // Only web1 matches web*, so db and media are missed.
    QTest::newRow("Include in a block that matches one host")
        << QByteArray("Host web*\n  Include config.d/*\n") << 2;
    QTest::newRow("Include in a Match block, taken to match")
        << QByteArray("Match exec true\n  Include config.d/*\n") << 0;
    // The file of media is the one not named.
    QTest::newRow("Include of some files only") << QByteArray("Include config.d/web1 config.d/db\n") << 1;
    QTest::newRow("through a file that includes them")
        << QByteArray("Include hosts.conf\n") << 0;
    QTest::newRow("through a file whose Host block captures them")
        << QByteArray("Include captured.conf\n") << 3;
    // The pattern matches the folder itself, which is not a file that can be read, and ssh does
    // not go into it.
    QTest::newRow("Include of a folder, not its files") << QByteArray("Include config.d\n") << 3;
    QTest::newRow("commented out") << QByteArray("# Include config.d/*\n") << 3;
}

// Whether ssh itself, reading ~/.ssh/config for a host with its Includes, reaches the host's
// file in ~/.ssh/config.d.
void TestDestinations::hostsThatSshMisses()
{
    QFETCH(QByteArray, sshConfig);
    QFETCH(int, missed);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    home.write(QStringLiteral(".ssh/config.d/db"), "Host db\n");
    home.write(QStringLiteral(".ssh/config.d/media"), "Host media\n");
    home.write(QStringLiteral(".ssh/hosts.conf"), "Include config.d/*\n");
    home.write(QStringLiteral(".ssh/captured.conf"), "Host bastion\nInclude config.d/*\n");
    if (!sshConfig.isNull())
        home.write(QStringLiteral(".ssh/config"), sshConfig);
    catalog::DiscoveryNotes notes;
    // All three hosts are listed whatever ssh makes of them; only the note differs between the
    // rows.
    QCOMPARE(destinationsFound(UserPaths(home.path()), &notes).size(), 4);
    QCOMPARE(notes.hostsSshMisses, missed);
    QCOMPARE(notes.cutShort, std::nullopt);
}

// The explicit conversions matter: a bare function name would not be stored under the column's
// type, which must match exactly.
void TestDestinations::setUpPassGrowsLinearly_data()
{
    QTest::addColumn<ShapeMaker>("make");
    QTest::newRow("each includes a shared folder whose last file names a host") << ShapeMaker(sharedFolderNamingAHost);
    QTest::newRow("each host's block includes one shared folder") << ShapeMaker(sharedFolderInEachHostBlock);
    QTest::newRow("each includes the whole of config.d") << ShapeMaker(eachIncludesConfigD);
    QTest::newRow("each includes one file, spelt another way") << ShapeMaker(eachIncludesOneFileSpeltAnotherWay);
    QTest::newRow("each includes itself under three Host lines") << ShapeMaker(eachIncludesItselfUnderThreeHostLines);
    QTest::newRow("~/.ssh/config names other hosts in a block each") << ShapeMaker(configNamingAHostInEachBlock);
}

// The listing and the pass that works out what ssh makes of each host read each file once and
// weigh each line a bounded number of times: twice the files cost at most 2.4 times the work.
void TestDestinations::setUpPassGrowsLinearly()
{
    QFETCH(ShapeMaker, make);
    const catalog::DiscoveryNotes small = startUp(make, 200);
    const catalog::DiscoveryNotes large = startUp(make, 400);
    // Checked before the counts are compared, because a run that was cut short would show too
    // little work and could pass the limit below.
    for (const catalog::DiscoveryNotes *notes : { &small, &large }) {
        QCOMPARE(notes->cutShort, std::nullopt);
        QCOMPARE(notes->sshViewCutShort, std::nullopt);
        QCOMPARE(notes->hostsSshMisses, 0);
    }
    // The factor 2.4 in whole numbers. For the shape that includes all of config.d, one read per
    // file is 201 and then 401 with ~/.ssh/config, and 4010 is within 4824. Work that grows with
    // the square would be about four times as much and fail.
    QVERIFY2(large.filesRead * 10 <= small.filesRead * 24,
             qPrintable(QStringLiteral("%1 then %2 files read").arg(small.filesRead).arg(large.filesRead)));
    QVERIFY2(large.linesWeighed * 10 <= small.linesWeighed * 24,
             qPrintable(QStringLiteral("%1 then %2 lines weighed").arg(small.linesWeighed).arg(large.linesWeighed)));
}

void TestDestinations::selfIncludeUnderThreeHostLines_data()
{
    QTest::addColumn<QByteArray>("hostLines");
    QTest::addColumn<QByteArray>("include");
    QTest::addColumn<QStringList>("hosts");

    QTest::newRow("by its name, under three hosts") << QByteArray("alpha beta gamma") << QByteArray("config.d/loop")
                                                    << QStringList { "alpha", "web1" };
    QTest::newRow("through config.d/*, under three hosts") << QByteArray("alpha beta gamma") << QByteArray("config.d/*")
                                                           << QStringList { "alpha", "web1" };
    // These blocks hold no concrete name, so the loop file gets its host through the Include,
    // which reaches web1. That makes web1 appear twice, once for each file.
    QTest::newRow("through config.d/*, under three blocks for every host") << QByteArray("* * *") << QByteArray("config.d/*")
                                                                           << QStringList { "web1", "web1" };
}

// A config.d file of some hundred bytes that includes itself under three Host lines, with
// config.d included at the top of ~/.ssh/config, used to be followed once per chain of Host
// lines, 3^16 times; now each file is read once and weighed a few times.
void TestDestinations::selfIncludeUnderThreeHostLines()
{
    QFETCH(QByteArray, hostLines);
    QFETCH(QByteArray, include);
    QFETCH(QStringList, hosts);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    QByteArray loop;
    // For three names this writes six lines, a Host line and an indented Include for each.
    for (const QByteArray &host : hostLines.split(' '))
        loop += "Host " + host + "\n  Include " + include + '\n';
    home.write(QStringLiteral(".ssh/config.d/loop"), loop);
    catalog::DiscoveryNotes notes;
    QStringList found = catalog::names(destinationsFound(UserPaths(home.path()), &notes));
    found.removeFirst();
    found.sort();
    QCOMPARE(found, hosts);
    QCOMPARE(notes.hostsSshMisses, 0);
    QCOMPARE(notes.sshViewCutShort, std::nullopt);
    // ~/.ssh/config, web1 and loop, once each, although the listing and the ssh pass both need
    // them.
    QCOMPARE(notes.filesRead, 3);
    // The three files have 8 lines between them, 1, 1 and 6, so the limit allows five weighings of
    // each on average.
    QVERIFY2(notes.linesWeighed <= 40, qPrintable(QString::number(notes.linesWeighed)));
}

// The listing and the Include of config.d in ~/.ssh/config list the folder and open each file
// once between them: a budget just large enough for that cuts nothing, and no note says so.
void TestDestinations::oneBudgetForTheListingAndTheSetUpPass()
{
    constexpr int files = 500;
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
    for (int i = 0; i < files; ++i)
        home.write(numbered("config.d", i), "Host host-" + QByteArray::number(i) + "\n");
    catalog::ReadingBudget budget;
    // One for each file in config.d and one for ~/.ssh/config.
    budget.filesOpened = files + 1;
    budget.directoryEntries = files + 2; // with . and ..
    catalog::DiscoveryNotes notes;
    QCOMPARE(destinationsFound(UserPaths(home.path()), &notes, budget).size(), files + 1);
    QCOMPARE(notes.cutShort, std::nullopt);
    QCOMPARE(notes.sshViewCutShort, std::nullopt);
    QCOMPARE(notes.hostsSshMisses, 0);

    // One file fewer than needed. The listing uses up all 500 on config.d, so ~/.ssh/config is the
    // file that cannot be opened: the list stays whole, and only the view of what ssh does is cut
    // short.
    budget.filesOpened = files;
    QCOMPARE(destinationsFound(UserPaths(home.path()), &notes, budget).size(), files + 1);
    QCOMPARE(notes.cutShort, std::nullopt);
    // Has to come before the note is dereferenced, as an empty optional holds no text.
    QVERIFY(notes.sshViewCutShort);
    QVERIFY2(notes.sshViewCutShort->contains(QLatin1String("files opened ran out, at ") + home.path(QStringLiteral(".ssh/config"))),
             qPrintable(*notes.sshViewCutShort));
}

void TestDestinations::hostsNotListed_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<QByteArray>("included");
    QTest::addColumn<int>("notListed");

    QTest::newRow("no ~/.ssh/config") << QByteArray() << QByteArray() << 0;
    QTest::newRow("only the Include of config.d") << QByteArray("Include config.d/*\n") << QByteArray() << 0;
    // The second Host flat1 is not counted again, which leaves flat1 and flat2.
    QTest::newRow("concrete names, each once")
        << QByteArray("Host flat1 flat2\nHost flat1\n  User me\nInclude config.d/*\n") << QByteArray() << 2;
    QTest::newRow("wildcards and negations are no hosts")
        << QByteArray("Host * *.lan web? !flat3\n  User me\n") << QByteArray() << 0;
    QTest::newRow("hosts that are also listed do not count")
        << QByteArray("Host web1 flat1 db\n") << QByteArray() << 1;
    // bastion, flat1 and flat2. The hosts count although the Include stands in a block that
    // applies to bastion alone.
    QTest::newRow("through an Include outside config.d, in any block")
        << QByteArray("Host bastion\n  Include hosts.conf\n") << QByteArray("Host flat1\nHost flat2\n") << 3;
    // hosts.conf is reached only through the db file in config.d, so flat1 does not count.
    QTest::newRow("hosts only in config.d") << QByteArray("Include config.d/*\n") << QByteArray("Host flat1\n") << 0;
    QTest::newRow("an include loop outside config.d")
        << QByteArray("Include hosts.conf\n") << QByteArray("Include hosts.conf\nHost flat1\n") << 1;
}

// The concrete hosts that ssh knows from ~/.ssh/config itself, or from what it includes
// outside config.d, and that the list lacks.
void TestDestinations::hostsNotListed()
{
    QFETCH(QByteArray, sshConfig);
    QFETCH(QByteArray, included);
    QFETCH(int, notListed);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    home.write(QStringLiteral(".ssh/config.d/db"), "Host db\nInclude hosts.conf\n");
    if (!sshConfig.isNull())
        home.write(QStringLiteral(".ssh/config"), sshConfig);
    // Without it, the Include in the db file matches nothing.
    if (!included.isNull())
        home.write(QStringLiteral(".ssh/hosts.conf"), included);
    catalog::DiscoveryNotes notes;
    // The local destination, web1 and db: what ~/.ssh/config names is only counted in the note and
    // never joins the list.
    QCOMPARE(destinationsFound(UserPaths(home.path()), &notes).size(), 3);
    QCOMPARE(notes.hostsNotListed, notListed);
}

// Covers two ways of having no folder: first nothing is there at all, then a plain file stands in
// its place. The host that this file declares must not be listed.
void TestDestinations::missingConfigDirectory()
{
    const FixtureTree home;
    QCOMPARE(catalog::names(destinationsFound(UserPaths(home.path()))), QStringList { base::localDestination() });
    home.write(QStringLiteral(".ssh/config.d"), "Host not-a-folder\n");
    QCOMPARE(catalog::names(destinationsFound(UserPaths(home.path()))), QStringList { base::localDestination() });
}

// First one file cannot be read, which costs only its own host, then the folder cannot, which
// leaves the local destination alone. The folder gets its permissions back at the end, since
// without them an ordinary user cannot empty it.
void TestDestinations::unreadableEntries()
{
    if (::geteuid() == 0)
        QSKIP("root reads files whatever their permissions");
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/secret"), "Host secret\n");
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/secret"))).constData(), 0);
    QCOMPARE(catalog::names(destinationsFound(UserPaths(home.path()))), (QStringList { base::localDestination(), "web1" }));

    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d"))).constData(), 0);
    QCOMPARE(catalog::names(destinationsFound(UserPaths(home.path()))), QStringList { base::localDestination() });
    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d"))).constData(), 0700);
}

QTEST_GUILESS_MAIN(TestDestinations)
#include "tst_destinations.moc"
