/*
 * Checks that base::RegularFile opens only regular files, reads them whole within a limit, tells
 * one file from another and stays with the file it opened. A path goes to open(), which gives a
 * handle or an error text, and read() on that handle gives the bytes, the count and whether the
 * limit was passed. The tables use one tree, filled before they run and left unchanged, while the
 * test that swaps a name makes a tree of its own. A few rows use entries of /dev and /proc, so the
 * tests need Linux.
 */
#include "base/regularfile.h"
#include "tests/support/fixturetree.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <optional>

using base::RegularFile;

// A file of this size, beside the others in the tree.
constexpr qint64 hundredBytes = 100;

// Qt Test pairs each slot with the _data slot of the same name and runs it once for each row made
// there.
class TestRegularFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void open_data();
    void open();
    void limit_data();
    void limit();
    void identity_data();
    void identity();
    void swappedAfterTheCheck_data();
    void swappedAfterTheCheck();

private:
    QByteArray nativePath(const QString &relativePath) const;

    // Filled once by initTestCase and shared by the tables. A test that changes files needs its
    // own tree, or the rows run after it would see the change.
    FixtureTree m_tree;
};

// RegularFile takes paths as bytes in the file system's encoding, while the tree works with
// QString.
QByteArray TestRegularFile::nativePath(const QString &relativePath) const
{
    return QFile::encodeName(m_tree.path(relativePath));
}

void TestRegularFile::initTestCase()
{
    m_tree.write(QStringLiteral("file"), "ls -l\n");
    m_tree.write(QStringLiteral("empty"), QByteArray());
    m_tree.write(QStringLiteral("hundred"), QByteArray(hundredBytes, 'x'));
    // The contents equal those of "file" on purpose of the identity table: two files must stay
    // distinct even when their bytes do not differ.
    m_tree.write(QStringLiteral("other"), "ls -l\n");
    // 2 << 20 is 2,097,152 bytes, so this file is one byte over 2 MiB.
    m_tree.write(QStringLiteral("over two MiB"), QByteArray((2 << 20) + 1, 'x'));
    m_tree.makeFifo(QStringLiteral("fifo"));
    m_tree.makeDirectory(QStringLiteral("folder"));
    m_tree.makeSymbolicLink(m_tree.path(QStringLiteral("file")), QStringLiteral("link"));
    m_tree.makeSymbolicLink(m_tree.path(QStringLiteral("link")), QStringLiteral("link to a link"));
    m_tree.makeSymbolicLink(m_tree.path(QStringLiteral("fifo")), QStringLiteral("link to a fifo"));
    // Nothing creates "missing", so this link leads nowhere, and the name also serves as the path
    // that does not exist.
    m_tree.makeSymbolicLink(m_tree.path(QStringLiteral("missing")), QStringLiteral("dangling"));
}

void TestRegularFile::open_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("error");

    const auto fromTree = [this](const char *name) { return nativePath(QString::fromLatin1(name)); };
    // A null array, equal to what value_or gives in open() when there is nothing to read.
    const QByteArray refused;
    QTest::newRow("regular file") << fromTree("file") << true << QByteArray("ls -l\n") << QString();
    QTest::newRow("empty file") << fromTree("empty") << true << QByteArray() << QString();
    QTest::newRow("link to a regular file, followed") << fromTree("link") << true << QByteArray("ls -l\n") << QString();
    QTest::newRow("link to a link") << fromTree("link to a link") << true << QByteArray("ls -l\n") << QString();
    // Opened as a path only: neither blocks waiting for a writer.
    QTest::newRow("FIFO, refused without blocking") << fromTree("fifo") << false << refused << "not a regular file";
    // The error column holds QString; Qt Test converts the plain literal when it is streamed in.
    QTest::newRow("link to a FIFO") << fromTree("link to a fifo") << false << refused << "not a regular file";
    QTest::newRow("directory") << fromTree("folder") << false << refused << "not a regular file";
    // Reading /dev/zero would never reach an end, so it has to be refused by its type, before any
    // size or limit matters.
    QTest::newRow("character device") << QByteArray("/dev/zero") << false << refused << "not a regular file";
    QTest::newRow("dangling link") << fromTree("dangling") << false << refused << "No such file or directory";
    QTest::newRow("missing") << fromTree("missing") << false << refused << "No such file or directory";
    // A regular file stands where the path needs a folder, which the system reports differently
    // from a missing name.
    QTest::newRow("under a file") << fromTree("file/below") << false << refused << "Not a directory";

    // /proc/self/stat changes while it is read; /proc/version does not, and claims a size of 0.
    QFile version(QStringLiteral("/proc/version"));
    QVERIFY(version.open(QIODevice::ReadOnly));
    // The text differs from one kernel to another, so the expected contents are read here through
    // QFile instead of being written down.
    const QByteArray versionText = version.readAll();
    QVERIFY(!versionText.isEmpty());
    // The row rests on this: a reader that trusted the claimed size would return nothing and still
    // look successful.
    QCOMPARE(QFileInfo(version).size(), 0);
    QTest::newRow("claims no size, read to its end") << QByteArray("/proc/version") << true << versionText << QString();
}

void TestRegularFile::open()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, opens);
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);

    QString why;
    const std::optional<RegularFile> file = RegularFile::open(path, &why);
    QCOMPARE(file.has_value(), opens);
    // For a file that opens, the expected error is empty, so open() must leave no text behind on
    // success.
    QCOMPARE(why, error);
    // Preset so that success can be told from clearing the text: readRegularFile must leave the
    // string alone when it succeeds and replace it when it fails.
    QString readError = QStringLiteral("unchanged");
    const std::optional<QByteArray> whole = base::readRegularFile(path, &readError);
    QCOMPARE(whole.has_value(), opens);
    QCOMPARE(whole.value_or(QByteArray()), contents);
    QCOMPARE(readError, error.isEmpty() ? QStringLiteral("unchanged") : error);
    // Rows that are refused end here, as there is no handle to read from.
    if (!file)
        return;
    const RegularFile::Contents read = file->read();
    QVERIFY(read.bytes);
    QCOMPARE(*read.bytes, contents);
    QCOMPARE(read.bytesRead, qint64(contents.size()));
    QVERIFY(!read.overLimit);
    QCOMPARE(read.error, QString());
    const base::FileDescriptor descriptorFolder = base::openDescriptorFolder();
    QVERIFY(descriptorFolder.isValid());
    // This is the second read from one handle. It must give the whole contents again, so a read
    // may not carry on from where the last one stopped, and going through the descriptor folder
    // must change nothing.
    QCOMPARE(file->read(base::maximumFileSize, &descriptorFolder).bytes, read.bytes);
}

void TestRegularFile::limit_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<QString>("error");

    const QByteArray hundred = nativePath(QStringLiteral("hundred"));
    // The limit is inclusive: 100 bytes pass a limit of 100, and the next row refuses them at 99.
    QTest::newRow("at the limit") << hundred << hundredBytes << false << QString();
    QTest::newRow("one byte over, refused unread") << hundred << hundredBytes - 1 << true << "larger than 99 bytes";
    QTest::newRow("no byte at all") << hundred << qint64(0) << true << "larger than 0 bytes";
    // The message names a limit of whole MiB in that unit, while 99, 4 and 0 are told in bytes.
    QTest::newRow("a limit in MiB, named so") << nativePath(QStringLiteral("over two MiB")) << qint64(2 << 20) << true << "larger than 2 MiB";
    // A limit above maximumFileSize is accepted as an argument and does not keep a small file from
    // being read.
    QTest::newRow("no more than the largest file read") << hundred << base::maximumFileSize * 2 << false << QString();
    // Its size shows only as it is read.
    QTest::newRow("claims no size, over the limit") << QByteArray("/proc/version") << qint64(4) << true << "larger than 4 bytes";
}

void TestRegularFile::limit()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, limit);
    QFETCH(bool, overLimit);
    QFETCH(QString, error);

    const std::optional<RegularFile> file = RegularFile::open(path);
    QVERIFY(file);
    const RegularFile::Contents read = file->read(limit);
    QCOMPARE(read.overLimit, overLimit);
    // Bytes are present exactly when the limit holds: a file over it gives no partial contents.
    QCOMPARE(read.bytes.has_value(), !overLimit);
    QCOMPARE(read.error, error);
    // For a refused file the count is left unchecked, since a file that claims no size has to be
    // read in part before it proves too large.
    if (read.bytes)
        QCOMPARE(read.bytesRead, qint64(read.bytes->size()));
}

void TestRegularFile::identity_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow("a file and a link to it") << "file" << "link" << true;
    QTest::newRow("through two links") << "link to a link" << "file" << true;
    QTest::newRow("spelt with a dot") << "./file" << "file" << true;
    QTest::newRow("two files of the same contents") << "file" << "other" << false;
}

void TestRegularFile::identity()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    const std::optional<RegularFile> one = RegularFile::open(nativePath(first));
    const std::optional<RegularFile> other = RegularFile::open(nativePath(second));
    // Both must be open before their identities are compared, as the lines below dereference them
    // without another check.
    QVERIFY(one && other);
    QCOMPARE(one->identity() == other->identity(), same);
    // Equal identities must hash alike, or a QHash keyed by them would miss a file reached by
    // another name. For the two separate files the hashes are expected to differ too.
    QCOMPARE(qHash(one->identity()) == qHash(other->identity()), same);
}

void TestRegularFile::swappedAfterTheCheck_data()
{
    QTest::addColumn<bool>("throughAFolder");
    QTest::newRow("reopened by its path in /proc") << false;
    QTest::newRow("reopened through a folder of descriptors") << true;
}

// A name swapped for a FIFO between the check and the reading: the handle still reads the file
// that was checked, never what the name leads to now.
void TestRegularFile::swappedAfterTheCheck()
{
    QFETCH(bool, throughAFolder);
    // A tree of its own, because the test replaces one of its files.
    const FixtureTree tree;
    tree.write(QStringLiteral("entry"), "Host web1\n");
    tree.makeFifo(QStringLiteral("fifo"));
    const QByteArray entry = QFile::encodeName(tree.path(QStringLiteral("entry")));
    const std::optional<RegularFile> file = RegularFile::open(entry);
    QVERIFY(file);
    // The rename comes after open(), and that order is the point of the test. It puts the FIFO in
    // place of the name in one step, while the open handle keeps the old file alive without a
    // name.
    QCOMPARE(std::rename(QFile::encodeName(tree.path(QStringLiteral("fifo"))).constData(), entry.constData()), 0);
    // In the row without a folder this stays an invalid descriptor, and read() gets a null pointer
    // instead of its address.
    const base::FileDescriptor descriptorFolder = throughAFolder ? base::openDescriptorFolder() : base::FileDescriptor();
    const RegularFile::Contents read = file->read(base::maximumFileSize, throughAFolder ? &descriptorFolder : nullptr);
    // Reading by name at this point would meet the FIFO, so these bytes can only come from the
    // file opened earlier.
    QCOMPARE(read.bytes, std::optional<QByteArray>("Host web1\n"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
