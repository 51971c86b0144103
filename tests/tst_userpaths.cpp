/*
 * Checks how UserPaths turns a destination into the path of its command file, and where it takes
 * the home directory from. Destinations that could lead out of the configuration directory must
 * give no path, and the home directory must come from HOME or, without it, from the user's
 * password entry.
 */
#include "base/localentry.h"
#include "catalog/userpaths.h"
#include "tests/support/fixturetree.h"

#include <QProcess>
#include <QTest>

#include <unistd.h>

using catalog::UserPaths;

class TestUserPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostCommandFile_data();
    void hostCommandFile();
    void homeDirectory();
};

void TestUserPaths::hostCommandFile_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("path");

    QTest::newRow("host") << "web1" << "/home/me/.config/tolvane/web1";
    QTest::newRow("local entry, spaces and parentheses")
        << base::localDestination() << "/home/me/.config/tolvane/Local (On this Computer)";
    QTest::newRow("dots inside a name") << "..web1.." << "/home/me/.config/tolvane/..web1..";
    QTest::newRow("slash") << "../../.ssh/id_ed25519" << QString();
    QTest::newRow("absolute path") << "/etc/shadow" << QString();
    QTest::newRow("dot") << "." << QString();
    QTest::newRow("dot dot") << ".." << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestUserPaths::hostCommandFile()
{
    QFETCH(QString, destination);
    QFETCH(QString, path);
    // A refused destination has no value, which value_or() turns into the empty path that the rows
    // expect.
    QCOMPARE(UserPaths(QStringLiteral("/home/me")).hostCommandFile(destination).value_or(QString()), path);
}

void TestUserPaths::homeDirectory()
{
    {
        // The block ends this setting of HOME before the second half of the test sets up its own.
        const ScopedEnvironment home("HOME", QByteArray("/home/elsewhere"));
        QCOMPARE(UserPaths::current().homeDirectory(), QStringLiteral("/home/elsewhere"));
    }
    QProcess getent;
    getent.start(QStringLiteral("getent"), { QStringLiteral("passwd"), QString::number(::getuid()) });
    QVERIFY(getent.waitForFinished(10000));
    // Fields count from zero, so 5 is the home directory: "me:x:1000:1000:Me:/home/me:/bin/sh"
    // gives "/home/me".
    const QString passwordEntryHome = QString::fromLocal8Bit(getent.readAllStandardOutput()).trimmed().section(QLatin1Char(':'), 5, 5);
    QVERIFY(!passwordEntryHome.isEmpty());

    const ScopedEnvironment home("HOME", std::nullopt);
    QCOMPARE(UserPaths::current().homeDirectory(), passwordEntryHome);
}

QTEST_GUILESS_MAIN(TestUserPaths)
#include "tst_userpaths.moc"
