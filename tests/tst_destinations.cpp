#include "catalog/destinations.h"
#include "catalog/userpaths.h"
#include "support/fixturetree.h"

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
