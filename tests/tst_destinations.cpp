#include "catalog/destinations.h"
#include "catalog/userpaths.h"
#include "tests/support/fixturetree.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using catalog::UserPaths;

class TestDestinations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureTree();
    void entriesKnowTheirFile();
    void hostsThatSshMisses_data();
    void hostsThatSshMisses();
    void missingConfigDirectory();
    void unreadableEntries();
    void hostCommandFile_data();
    void hostCommandFile();
    void homeDirectory();
};

// Every kind of entry that config.d can hold, each adding the host its file declares or nothing.
void TestDestinations::fixtureTree()
{
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 192.0.2.10\n  User deploy\n");
    home.write(QStringLiteral(".ssh/config.d/db"), "Host=db.internal\n");
    home.write(QStringLiteral(".ssh/config.d/lower"), "host build-01 # CI\n");
    home.write(QStringLiteral(".ssh/config.d/quoted"), "Host \"media\"\r\n  Port 2222\r\n");
    home.write(QStringLiteral(".ssh/config.d/.hidden"), "Host hidden-host\n");
    home.write(QStringLiteral(".ssh/config.d/wildcards"), "Host * !*.lan\n  ServerAliveInterval 30\n");
    home.write(QStringLiteral(".ssh/config.d/web1-copy"), "Host web1 web1-backup\n");
    home.write(QStringLiteral(".ssh/config.d/included"), "Include ~/.ssh/shared/*.conf\n");
    home.write(QStringLiteral(".ssh/shared/b.conf"), "Host shared-b\n");
    home.write(QStringLiteral(".ssh/shared/a.conf"), "Host shared-a\n");
    home.write(QStringLiteral(".ssh/config.d/loop"), "Include config.d/loop\n");
    home.write(QStringLiteral(".ssh/config.d/subfolder/inner"), "Host inner\n");
    home.makeFifo(QStringLiteral(".ssh/config.d/fifo"));
    home.makeSymbolicLink(home.path(QStringLiteral("nowhere")), QStringLiteral(".ssh/config.d/dangling"));
    home.makeSymbolicLink(home.path(QStringLiteral(".ssh/shared/a.conf")), QStringLiteral(".ssh/config.d/linked"));

    QStringList found = catalog::names(catalog::destinations(UserPaths(home.path())));
    QCOMPARE(found.value(0), catalog::localDestination());
    found.removeFirst();
    found.sort();
    const QStringList expected { "build-01", "db.internal", "hidden-host", "media", "shared-a", "shared-a", "web1", "web1" };
    QCOMPARE(found, expected);
}

// Each host knows the entry it came from and what that file declares for it.
void TestDestinations::entriesKnowTheirFile()
{
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 192.0.2.10\n  User deploy\n");
    const QList<catalog::Destination> found = catalog::destinations(UserPaths(home.path()));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[0].file, QString());
    QCOMPARE(found[1].file, home.path(QStringLiteral(".ssh/config.d/web1")));
    QCOMPARE(found[1].details, (catalog::HostDetails { "192.0.2.10", "deploy", {}, {} }));
}

void TestDestinations::hostsThatSshMisses_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<int>("missed");

    QTest::newRow("no ~/.ssh/config") << QByteArray() << 3;
    QTest::newRow("Include at the top") << QByteArray("Include config.d/*\n") << 0;
    QTest::newRow("Include by its whole path, keyword in lower case")
        << QByteArray("include ~/.ssh/config.d/*\n") << 0;
    QTest::newRow("Include after a Host block, which captures it")
        << QByteArray("Host bastion\n  User admin\nInclude config.d/*\n") << 3;
    QTest::newRow("Include in a block for every host") << QByteArray("Host *\n  Include config.d/*\n") << 0;
    QTest::newRow("Include in a block that matches one host")
        << QByteArray("Host web*\n  Include config.d/*\n") << 2;
    QTest::newRow("Include in a Match block, taken to match")
        << QByteArray("Match exec true\n  Include config.d/*\n") << 0;
    QTest::newRow("Include of some files only") << QByteArray("Include config.d/web1 config.d/db\n") << 1;
    QTest::newRow("through a file that includes them")
        << QByteArray("Include hosts.conf\n") << 0;
    QTest::newRow("through a file whose Host block captures them")
        << QByteArray("Include captured.conf\n") << 3;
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
    QCOMPARE(catalog::destinations(UserPaths(home.path()), &notes).size(), 4);
    QCOMPARE(notes.hostsSshMisses, missed);
    QCOMPARE(notes.cutShort, std::nullopt);
}

void TestDestinations::missingConfigDirectory()
{
    const FixtureTree home;
    QCOMPARE(catalog::names(catalog::destinations(UserPaths(home.path()))), QStringList { catalog::localDestination() });
    home.write(QStringLiteral(".ssh/config.d"), "Host not-a-folder\n");
    QCOMPARE(catalog::names(catalog::destinations(UserPaths(home.path()))), QStringList { catalog::localDestination() });
}

void TestDestinations::unreadableEntries()
{
    if (::geteuid() == 0)
        QSKIP("root reads files whatever their permissions");
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/secret"), "Host secret\n");
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/secret"))).constData(), 0);
    QCOMPARE(catalog::names(catalog::destinations(UserPaths(home.path()))), (QStringList { catalog::localDestination(), "web1" }));

    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d"))).constData(), 0);
    QCOMPARE(catalog::names(catalog::destinations(UserPaths(home.path()))), QStringList { catalog::localDestination() });
    ::chmod(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d"))).constData(), 0700);
}

void TestDestinations::hostCommandFile_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("path");

    QTest::newRow("host") << "web1" << "/home/me/.config/tolvane/web1";
    QTest::newRow("local entry, spaces and parentheses")
        << catalog::localDestination() << "/home/me/.config/tolvane/Local (On this Computer)";
    QTest::newRow("dots inside a name") << "..web1.." << "/home/me/.config/tolvane/..web1..";
    QTest::newRow("slash") << "../../.ssh/id_ed25519" << QString();
    QTest::newRow("absolute path") << "/etc/shadow" << QString();
    QTest::newRow("dot") << "." << QString();
    QTest::newRow("dot dot") << ".." << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestDestinations::hostCommandFile()
{
    QFETCH(QString, destination);
    QFETCH(QString, path);
    QCOMPARE(UserPaths(QStringLiteral("/home/me")).hostCommandFile(destination).value_or(QString()), path);
}

void TestDestinations::homeDirectory()
{
    {
        const ScopedEnvironment home("HOME", QByteArray("/home/elsewhere"));
        QCOMPARE(UserPaths::current().homeDirectory(), QStringLiteral("/home/elsewhere"));
    }
    QProcess getent;
    getent.start(QStringLiteral("getent"), { QStringLiteral("passwd"), QString::number(::getuid()) });
    QVERIFY(getent.waitForFinished(10000));
    const QString passwordEntryHome = QString::fromLocal8Bit(getent.readAllStandardOutput()).trimmed().section(QLatin1Char(':'), 5, 5);
    QVERIFY(!passwordEntryHome.isEmpty());

    const ScopedEnvironment home("HOME", std::nullopt);
    QCOMPARE(UserPaths::current().homeDirectory(), passwordEntryHome);
}

QTEST_GUILESS_MAIN(TestDestinations)
#include "tst_destinations.moc"
