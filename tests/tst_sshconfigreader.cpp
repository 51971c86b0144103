/*
 * Checks what the SSH configuration reader makes of files written into a FixtureTree, whose path
 * is handed to it as the home directory. The reader is asked for the first concrete host that a
 * file declares, for the details ssh would settle on for a host, and for how much it read or why
 * it stopped. Most tests come as a pair: a _data() slot fills a table, and the slot of the same
 * name fetches one row, builds the tree and compares. The files have to be in place before a
 * reader is asked, since a reader keeps what it has learnt.
 */
#include "catalog/sshconfigreader.h"
#include "tests/support/fixturetree.h"

#include <QFile>
#include <QTest>

using catalog::HostDetails;
using catalog::SshConfigReader;

// QTest keeps table values in QVariants, so addColumn and QFETCH need HostDetails declared as a
// metatype.
Q_DECLARE_METATYPE(HostDetails)

namespace QTest {
// QCOMPARE prints both sides through this when they differ. The specialization has to stand before
// the first comparison of two HostDetails, or the general template would be instantiated instead.
template<>
char *toString(const HostDetails &details)
{
    // QTest frees the returned characters, so they are a copy of their own and not a pointer into
    // the temporary byte array. The Match flag is printed as well, because two values may differ
    // in it alone.
    return QTest::toString(QByteArray("hostname=" + details.hostName + " user=" + details.user + " port=" + details.port
                                      + " proxyjump=" + details.proxyJump + (details.matchMayChange ? " (Match)" : "")));
}
} // namespace QTest

// QTest runs the private slots as tests, and calls a slot ending in _data first to fill the table
// of its partner. The helper is an ordinary private function, so it is not taken for a test.
class TestSshConfigReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstHost_data();
    void firstHost();
    void hostDetails_data();
    void hostDetails();
    void sshOrder_data();
    void sshOrder();
    void include_data();
    void include();
    void includeDepthIsBounded();
    void includeLoopsFanningOutEnd();
    void includeShapesReadEachFileOnce_data();
    void includeShapesReadEachFileOnce();
    void budgetCutsReadingShort_data();
    void budgetCutsReadingShort();
    void realWorldFiles_data();
    void realWorldFiles();

private:
    static QString firstHostOf(const FixtureTree &home, const QString &file);
};

// Builds a new reader for each call, so nothing learnt from an earlier call is left. A test may
// therefore rewrite a file between two calls and see the new contents, as includeDepthIsBounded()
// does.
QString TestSshConfigReader::firstHostOf(const FixtureTree &home, const QString &file)
{
    SshConfigReader reader(QFile::encodeName(home.path()));
    return QString::fromUtf8(reader.firstHost(QFile::encodeName(home.path(file))));
}

void TestSshConfigReader::firstHost_data()
{
    QTest::addColumn<QByteArray>("contents");
    // An empty host means that the file declares no concrete name.
    QTest::addColumn<QString>("host");

    QTest::newRow("plain") << QByteArray("Host web1\n  HostName 10.0.0.1\n") << "web1";
    QTest::newRow("first of several patterns") << QByteArray("Host web1 web2\n") << "web1";
    QTest::newRow("first of several Host lines") << QByteArray("Host web1\nHost web2\n") << "web1";
    QTest::newRow("keyword in lower case") << QByteArray("host web1\n") << "web1";
    QTest::newRow("keyword in upper case") << QByteArray("HOST web1\n") << "web1";
    QTest::newRow("equals sign") << QByteArray("Host=web1\n") << "web1";
    QTest::newRow("equals sign between spaces") << QByteArray("Host = web1\n") << "web1";
    // One equals sign at most separates the keyword from its argument. The first is used up as the
    // separator, so the second begins the name.
    QTest::newRow("second equals sign is part of the name") << QByteArray("Host==web1\n") << "=web1";
    QTest::newRow("leading white space and tabs") << QByteArray("  \tHost\tweb1\n") << "web1";
    QTest::newRow("CRLF") << QByteArray("Host web1\r\n") << "web1";
    QTest::newRow("trailing white space") << QByteArray("Host web1   \t\n") << "web1";
    QTest::newRow("no final line end") << QByteArray("Host web1") << "web1";
    QTest::newRow("double-quoted name") << QByteArray("Host \"web1\"\n") << "web1";
    QTest::newRow("single-quoted name") << QByteArray("Host 'web1'\n") << "web1";
    QTest::newRow("quoted name with a space") << QByteArray("Host \"web 1\"\n") << "web 1";
    // After the C++ escapes the file holds a backslash and a double quote inside the word. The
    // backslash makes the quote an ordinary character, so no quoted part is opened.
    QTest::newRow("escaped quote") << QByteArray("Host web\\\"1\n") << "web\"1";
    // The file holds one backslash followed by the digit 1. That pair is no escape, so both
    // characters stay in the name.
    QTest::newRow("unknown escape is kept") << QByteArray("Host web\\1\n") << "web\\1";
    QTest::newRow("comment after the name") << QByteArray("Host web1 # the web server\n") << "web1";
    // A hash begins a comment only where a new word could begin, as in the row above; in the
    // middle of a word it is an ordinary character.
    QTest::newRow("hash inside a name is no comment") << QByteArray("Host web#1\n") << "web#1";
    QTest::newRow("comment line") << QByteArray("# Host old\nHost web1\n") << "web1";
    // Each of the four words holds a wildcard or starts with an exclamation mark, so the first
    // line offers no name that could be connected to, and the search goes on to the next Host
    // line.
    QTest::newRow("wildcards and negations are skipped")
        << QByteArray("Host * !bad *.example.com db?\nHost web1\n") << "web1";
    QTest::newRow("concrete name after a pattern on one line") << QByteArray("Host *.lan web1\n") << "web1";
    QTest::newRow("Match lines are skipped") << QByteArray("Match host web9\nHost web1\n") << "web1";
    QTest::newRow("HostName is not Host") << QByteArray("HostName web9\nHost web1\n") << "web1";
    QTest::newRow("Host without an argument") << QByteArray("Host\nHost web1\n") << "web1";
    // The quote is still open at the end of its line, so the whole line counts for nothing and
    // web9 is not taken. The damage ends with that line: the next one is read as usual.
    QTest::newRow("open quote declares nothing") << QByteArray("Host \"web9\nHost web1\n") << "web1";
    // The length is passed because the array would otherwise be built only up to the NUL. It
    // counts 9 bytes for the Host line, 1 for the NUL, 4 for web9 and 1 for the line end: 15.
    QTest::newRow("text after a NUL byte is cut off") << QByteArray("Host web1\0web9\n", 15) << "web1";
    QTest::newRow("wildcards only") << QByteArray("Host *\n  User me\n") << QString();
    QTest::newRow("no Host at all") << QByteArray("User me\nCompression yes\n") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    // The literal is split after \x7f because the E that follows is a hexadecimal digit and would
    // be drawn into the escape. The length of 17 again carries the array past its NUL bytes.
    QTest::newRow("binary garbage") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\n\"\"'", 17) << QString();
}

void TestSshConfigReader::firstHost()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, host);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web"), contents);
    QCOMPARE(firstHostOf(home, QStringLiteral(".ssh/config.d/web")), host);
}

void TestSshConfigReader::hostDetails_data()
{
    // Each row has to declare web1, itself or through an Include, as hostDetails() asks about that
    // name in every case.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<HostDetails>("details");

    QTest::newRow("the host's block")
        << QByteArray("Host web1\n  HostName 192.0.2.10\n  User deploy\n  Port 2222\n  ProxyJump bastion\n")
        << HostDetails { "192.0.2.10", "deploy", "2222", "bastion" };
    QTest::newRow("none declared") << QByteArray("Host web1\n  Compression yes\n") << HostDetails {};
    QTest::newRow("keywords in any case, with equals signs and quotes")
        << QByteArray("Host web1\n  HOSTNAME=192.0.2.10\n  user = \"deploy\"\n") << HostDetails { "192.0.2.10", "deploy", {}, {} };
    QTest::newRow("lines before any Host apply to every host")
        << QByteArray("User admin\nHost web1\n  HostName 192.0.2.10\n") << HostDetails { "192.0.2.10", "admin", {}, {} };
    // The second Port comes too late: a detail that has a value is not set again.
    QTest::newRow("the first value wins") << QByteArray("Host web1\n  Port 2222\n  Port 22\n") << HostDetails { {}, {}, "2222", {} };
    // Both blocks match web1. User is already deploy when the second block is reached, so nobody
    // is passed over, while Port is still open and becomes 2200.
    QTest::newRow("a later block that matches adds what is not set yet")
        << QByteArray("Host web1\n  User deploy\nHost *\n  User nobody\n  Port 2200\n")
        << HostDetails { {}, "deploy", "2200", {} };
    // In w?b* the question mark takes the e of web1 and the star takes the 1.
    QTest::newRow("wildcards") << QByteArray("Host web1\nHost w?b*\n  HostName web.example\n") << HostDetails { "web.example", {}, {}, {} };
    // Only keywords are read without regard to case. WEB? does not match web1, so its HostName is
    // not taken.
    QTest::newRow("patterns match in the case they are written, as ssh matches them")
        << QByteArray("Host web1\nHost WEB?\n  HostName web.example\n") << HostDetails {};
    QTest::newRow("another host's block does not apply")
        << QByteArray("Host web1\nHost db\n  HostName db.example\n") << HostDetails {};
    // The star matches web1, but so does the negated pattern, and one negated match is enough to
    // keep the whole block off.
    QTest::newRow("a negated pattern keeps a block off")
        << QByteArray("Host web1\nHost * !web1\n  User other\n") << HostDetails {};
    // The condition is not decided, so the User in the Match block is not taken and deploy is
    // reported. That block stands before it, though, and might have set User first, which the last
    // field, true, records.
    QTest::newRow("a Match block before a value may set it first")
        << QByteArray("Host web1\nMatch host web1\n  User matched\nHost web1\n  User deploy\n")
        << HostDetails { {}, "deploy", {}, {}, true };
    // User has its value before the Match block is reached, and Compression is not one of the
    // details kept. Nothing in the block could alter the answer, so the flag stays false.
    QTest::newRow("a Match block after every value it sets changes nothing")
        << QByteArray("Host web1\n  User deploy\nMatch host web1\n  User matched\n  Compression yes\n")
        << HostDetails { {}, "deploy", {}, {} };
    // The hash opens a comment, so the first User line has no value. It must not count as the
    // first value, or deploy would be shut out.
    QTest::newRow("a keyword without a value declares nothing")
        << QByteArray("Host web1\n  User # none\n  User deploy\n") << HostDetails { {}, "deploy", {}, {} };
    // The included file is the hosts/web1 that hostDetails() writes. Port stands before any Host
    // line, so it holds for the host declared inside the Include too.
    QTest::newRow("lines before an Include apply to the host that it declares")
        << QByteArray("Port 2222\nInclude hosts/web1\n") << HostDetails { "included.example", {}, "2222", {} };
}

// What a host's own file says about reaching it, as ssh would take it from that file when no
// ~/.ssh/config leads elsewhere.
void TestSshConfigReader::hostDetails()
{
    QFETCH(QByteArray, contents);
    QFETCH(HostDetails, details);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web"), contents);
    home.write(QStringLiteral(".ssh/hosts/web1"), "Host web1\n  HostName included.example\n");
    SshConfigReader reader(QFile::encodeName(home.path()));
    const QByteArray file = QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/web")));
    QCOMPARE(reader.firstHost(file), QByteArray("web1"));
    // No ~/.ssh/config is written in this test, so ssh reaches no file from there: readsHostFile
    // has to be false, and every detail comes from the host's own file.
    const catalog::SshView view = reader.sshView(QFile::encodeName(home.path(QStringLiteral(".ssh/config"))), "web1", file);
    QVERIFY(!view.readsHostFile);
    QCOMPARE(view.details, details);
}

void TestSshConfigReader::sshOrder_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<QByteArray>("defaults");
    QTest::addColumn<bool>("readsHostFile");
    QTest::addColumn<HostDetails>("details");

    // Null, not merely empty: sshOrder() takes a null array to mean that the file is not to be
    // written.
    const QByteArray none;
    // The pattern matches 00-defaults and web1, and they are read in sorted order, so what
    // 00-defaults sets comes before the host's own file.
    const QByteArray includeAll = "Include config.d/*\n";
    // config.d/web1 says: HostName 127.0.0.1, Port 34127
    const HostDetails own { "127.0.0.1", {}, "34127", {} };
    // Port becomes 60263 from 00-defaults, and the 34127 in web1 comes too late. HostName is set
    // in web1 only, so it is still taken from there.
    QTest::newRow("a file of config.d read before the host's own gives the first value")
        << includeAll << QByteArray("Host defaults web1\n  Port 60263\n") << true << HostDetails { "127.0.0.1", {}, "60263", {} };
    QTest::newRow("defaults for every host in a file of their own")
        << includeAll << QByteArray("Host *\n  User deploy\n  ProxyJump bastion\n") << true
        << HostDetails { "127.0.0.1", "deploy", "34127", "bastion" };
    QTest::newRow("another host's defaults do not apply") << includeAll << QByteArray("Host db\n  Port 1\n") << true << own;
    // The Include belongs to the Host * block, which matches web1, so it is followed. User and
    // Port are set by then, and the included file adds HostName alone.
    QTest::newRow("~/.ssh/config before its Include")
        << QByteArray("Host web1\n  User admin\n  Port 1\nHost *\n  Include config.d/*\n") << none << true
        << HostDetails { "127.0.0.1", "admin", "1", {} };
    // By the time the Host * block is read, the Include has given HostName and Port. Port 1 is
    // therefore ignored and only User is still open.
    QTest::newRow("~/.ssh/config after its Include fills in what is not set")
        << QByteArray("Include config.d/*\nHost *\n  Port 1\n  User late\n") << none << true
        << HostDetails { "127.0.0.1", "late", "34127", {} };
    // Nothing includes 00-defaults here, so its Port plays no part although the file exists beside
    // the host's own.
    QTest::newRow("no ~/.ssh/config: the host's own file") << none << QByteArray("Host web1\n  Port 60263\n") << false << own;
    // HostName and User come from ~/.ssh/config, which has no Include. The host's own file is read
    // after it and can add only Port; its HostName is too late, and 00-defaults is not reached at
    // all.
    QTest::newRow("not read by ssh: ~/.ssh/config, then the host's own file")
        << QByteArray("Host *\n  User everyone\n  HostName first.example\n") << QByteArray("Host web1\n  Port 60263\n") << false
        << HostDetails { "first.example", "everyone", "34127", {} };
    // The negation switches off the block for web1, and with it the Include inside. Neither
    // 00-defaults nor web1 is reached that way, so the details are those of the host's own file.
    QTest::newRow("a negated pattern keeps the Include from the host")
        << QByteArray("Host * !web1\n  Include config.d/*\n") << QByteArray("Host web1\n  Port 60263\n") << false << own;
    QTest::newRow("a negated pattern for another host does not")
        << QByteArray("Host * !db\n  Include config.d/*\n") << QByteArray("Host web1\n  Port 60263\n") << true
        << HostDetails { "127.0.0.1", {}, "60263", {} };
    QTest::newRow("a pattern in another case is another host")
        << QByteArray("Host WEB1\n  Port 1\nHost *\n  Include config.d/*\n") << none << true << own;
    QTest::newRow("? stands for one character")
        << QByteArray("Host web?\n  User q\nHost web??\n  User qq\nHost *\n  Include config.d/*\n") << none << true
        << HostDetails { "127.0.0.1", "q", "34127", {} };
    // Here *b1 matches with the star standing for we, and w*1 with the star standing for eb.
    QTest::newRow("* stands for any run of characters")
        << QByteArray("Host *b1 w*1\n  User star\n  Include config.d/*\n") << none << true
        << HostDetails { "127.0.0.1", "star", "34127", {} };
    // The second pattern, web?, brings web1 into the block, and %h is replaced by the name asked
    // for: web1 followed by .lan gives web1.lan.
    QTest::newRow("%h in HostName is the host's name")
        << QByteArray("Host *.lan web?\n  HostName %h.lan\n  Include config.d/*\n") << none << true
        << HostDetails { "web1.lan", {}, "34127", {} };
    // The doubled sign shrinks to one, so 10%%.example becomes 10%.example. The Include is not
    // indented but still belongs to the Host web1 block, as only the next Host or Match line would
    // end it.
    QTest::newRow("%% in HostName is a percent sign")
        << QByteArray("Host web1\n  HostName 10%%.example\nInclude config.d/*\n") << none << true
        << HostDetails { "10%.example", {}, "34127", {} };
    // Port 1 is not taken even though the command true would succeed: the condition is left
    // undecided, the Port of web1 is reported, and the flag says that it might be another.
    QTest::newRow("a Match block before a value may set it")
        << QByteArray("Match exec true\n  Port 1\nHost *\n  Include config.d/*\n") << none << true
        << HostDetails { "127.0.0.1", {}, "34127", {}, true };
    // The Include is followed, so readsHostFile is true, but what lies behind it hangs on an
    // undecided condition. The values are left empty and only the flag is set; the host's own file
    // is not read a second time to fill them in.
    QTest::newRow("what a Match block includes is read, and may be set")
        << QByteArray("Match all\n  Include config.d/*\n") << none << true << HostDetails { {}, {}, {}, {}, true };
    QTest::newRow("a Match block after every value it sets changes nothing")
        << QByteArray("Include config.d/*\nMatch exec true\n  Port 1\n  Compression yes\n") << none << true << own;
    // The Match block is in 00-defaults, which sorts before web1, so User might be set there. It
    // stays empty in the details, with the flag raised.
    QTest::newRow("a Match block in a file that ssh reads first")
        << includeAll << QByteArray("Match user root\n  User admin\n") << true << HostDetails { "127.0.0.1", {}, "34127", {}, true };
}

// What ssh takes for a host: the first value of each detail in its order of reading, which
// passes through ~/.ssh/config and its Includes in place, then the host's own file if ssh does
// not reach it.
void TestSshConfigReader::sshOrder()
{
    QFETCH(QByteArray, sshConfig);
    QFETCH(QByteArray, defaults);
    QFETCH(bool, readsHostFile);
    QFETCH(HostDetails, details);
    const FixtureTree home;
    // isNull() and not isEmpty(), as a file that does not exist and a file without contents are
    // different cases.
    if (!sshConfig.isNull())
        home.write(QStringLiteral(".ssh/config"), sshConfig);
    if (!defaults.isNull())
        home.write(QStringLiteral(".ssh/config.d/00-defaults"), defaults);
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 127.0.0.1\n  Port 34127\n");
    SshConfigReader reader(QFile::encodeName(home.path()));
    const catalog::SshView view = reader.sshView(QFile::encodeName(home.path(QStringLiteral(".ssh/config"))), "web1",
                                                 QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/web1"))));
    QCOMPARE(view.readsHostFile, readsHostFile);
    QCOMPARE(view.details, details);
    // Details may come out right even from a reading that was cut, so that nothing was cut is
    // checked by itself.
    QCOMPARE(reader.cutShort(), std::nullopt);
}

void TestSshConfigReader::include_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("host");

    QTest::newRow("relative path under ~/.ssh") << QByteArray("Include hosts/b\n") << "b-host";
    QTest::newRow("tilde") << QByteArray("Include ~/.ssh/hosts/b\n") << "b-host";
    QTest::newRow("absolute path") << QByteArray("Include HOME/.ssh/hosts/b\n") << "b-host";
    // include() writes b before a, so the expected a-host shows that names are sorted and not
    // taken in the order in which the files were made.
    QTest::newRow("glob in sorted order") << QByteArray("Include hosts/*\n") << "a-host";
    QTest::newRow("followed in place, after an earlier Host")
        << QByteArray("Host first\nInclude hosts/*\n") << "first";
    QTest::newRow("followed in place, before a later Host")
        << QByteArray("Include hosts/b\nHost last\n") << "b-host";
    // The first path matches no file, which must not end the line: the second one is still tried.
    QTest::newRow("several paths on one line") << QByteArray("Include missing hosts/b\n") << "b-host";
    QTest::newRow("missing file is ignored") << QByteArray("Include nothing-here\nHost last\n") << "last";
    QTest::newRow("directory is ignored") << QByteArray("Include hosts\nHost last\n") << "last";
    // Opening a FIFO for reading waits until something opens it for writing. Nothing does here, so
    // a reader that opened it in the ordinary way would hang the test.
    QTest::newRow("FIFO is ignored") << QByteArray("Include fifo\nHost last\n") << "last";
    QTest::newRow("standard input is ignored") << QByteArray("Include /dev/stdin\nHost last\n") << "last";
    QTest::newRow("wildcard-only include gives nothing") << QByteArray("Include wild\nHost last\n") << "last";
    QTest::newRow("keyword in lower case with equals") << QByteArray("include=hosts/b\n") << "b-host";
    QTest::newRow("includes itself") << QByteArray("Include config.d/web\nHost last\n") << "last";
    // The loop is cut at depth 16, where this file is read again without its Include.
    QTest::newRow("loop through another file") << QByteArray("Include loop\nHost last\n") << "last";
}

// Rows may write HOME, which is replaced by the path of the tree once that is known. In the row
// that loops through another file, config.d/web stands at the even depths and loop at the odd
// ones. Depth 16 is even, so the deepest file read is config.d/web and the answer is last; an odd
// limit would give loop-host.
void TestSshConfigReader::include()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, host);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/hosts/b"), "Host b-host\n");
    home.write(QStringLiteral(".ssh/hosts/a"), "# first in sorted order\nHost a-host\n");
    home.write(QStringLiteral(".ssh/wild"), "Host *.lan\n");
    home.write(QStringLiteral(".ssh/loop"), "Include config.d/web\nHost loop-host\n");
    home.makeFifo(QStringLiteral(".ssh/fifo"));
    home.write(QStringLiteral(".ssh/config.d/web"), contents.replace("HOME", QFile::encodeName(home.path())));
    QCOMPARE(firstHostOf(home, QStringLiteral(".ssh/config.d/web")), host);
}

// A chain of files, each including the next: the file at include depth 16 is read, the one
// at depth 17 is not.
void TestSshConfigReader::includeDepthIsBounded()
{
    const FixtureTree home;
    const int depth = catalog::maximumIncludeDepth;
    // With a limit of 16 this writes chain/0 to chain/16, where the file numbered 16 includes the
    // one numbered 17.
    for (int level = 0; level <= depth; ++level)
        home.write(QStringLiteral(".ssh/chain/%1").arg(level), "Include chain/" + QByteArray::number(level + 1) + '\n');
    home.write(QStringLiteral(".ssh/chain/%1").arg(depth + 1), "Host too-deep\n");
    // None of the files within the limit declares a host, so too-deep would appear here if one
    // level too many were read.
    QCOMPARE(firstHostOf(home, QStringLiteral(".ssh/chain/0")), QString());

    // Replaces the last file that may still be read, so the same chain now has a host exactly at
    // the limit. Together the two comparisons fix the limit from both sides.
    home.write(QStringLiteral(".ssh/chain/%1").arg(depth), "Host deepest\n");
    QCOMPARE(firstHostOf(home, QStringLiteral(".ssh/chain/0")), QStringLiteral("deepest"));
}

// Twenty files that each include all twenty, twice, would be read 40^16 times if every path
// were followed to the full depth; the test ends only if the reader does far less.
void TestSshConfigReader::includeLoopsFanningOutEnd()
{
    const FixtureTree home;
    // Both lines reach the same twenty files through two spellings, which makes 40 Includes per
    // file. No file of the mesh declares a host, so the search cannot end early by finding one.
    for (int i = 0; i < 20; ++i)
        home.write(QStringLiteral(".ssh/mesh/%1").arg(i), "Include mesh/*\nInclude ~/.ssh/mesh/*\n");
    home.write(QStringLiteral(".ssh/config.d/web"), "Include mesh/*\nHost after-the-mesh\n");
    QCOMPARE(firstHostOf(home, QStringLiteral(".ssh/config.d/web")), QStringLiteral("after-the-mesh"));
}

void TestSshConfigReader::includeShapesReadEachFileOnce_data()
{
    // The text is written into every one of the 300 files of config.d; sharedFiles says how many
    // files stand in shared/.
    QTest::addColumn<QByteArray>("includerText");
    QTest::addColumn<int>("sharedFiles");
    QTest::addColumn<int>("filesRead");

    // N = 300 files in config.d; every one is read once, and so is every shared file.
    QTest::newRow("each includes a shared folder whose last file names a host")
        << QByteArray("Include shared/*\n") << 300 << 600;
    // The Include stands before the Host line, so asking about one file leads into the others. The
    // count must still be 300 and not grow with the pairs of files.
    QTest::newRow("each includes the whole of config.d") << QByteArray("Include config.d/*\nHost own\n") << 0 << 300;
    // The two spellings lead to a single file, which must count once: 300 files of config.d and 1
    // shared file make 301. Telling files apart by the text of their paths would count more.
    QTest::newRow("each includes one file, spelt another way each time")
        << QByteArray("Include ~/.ssh/./shared/0000 /%HOME%/.ssh/shared/../shared/0000\n") << 1 << 301;
}

// What the reader learns is kept for the whole start-up, by file identity and by pattern, so
// the files read grow with the files there are, not with the Includes that reach them.
void TestSshConfigReader::includeShapesReadEachFileOnce()
{
    QFETCH(QByteArray, includerText);
    QFETCH(int, sharedFiles);
    QFETCH(int, filesRead);
    const FixtureTree home;
    // Names are padded to four digits so that sorted order is numeric order. Only the last file
    // names a host, which forces the search through all the shared files before it.
    for (int i = 0; i < sharedFiles; ++i)
        home.write(QStringLiteral(".ssh/shared/%1").arg(i, 4, 10, QLatin1Char('0')), i + 1 == sharedFiles ? "Host shared-last\n" : "User x\n");
    // The copy keeps the fetched text as it was, since replace() changes the array it is called
    // on. The slash is part of the placeholder because the path of the tree begins with its own.
    for (int i = 0; i < 300; ++i)
        home.write(QStringLiteral(".ssh/config.d/%1").arg(i, 4, 10, QLatin1Char('0')),
                   QByteArray(includerText).replace("/%HOME%", QFile::encodeName(home.path())));

    // One reader answers for all 300 files, since filesRead() counts what this reader has read. A
    // new reader for each file would know nothing of what was read before.
    SshConfigReader reader(QFile::encodeName(home.path()));
    // Each file must still yield a host, so what is remembered has to answer the question and not
    // just save a reading.
    for (int i = 0; i < 300; ++i)
        QVERIFY(!reader.firstHost(QFile::encodeName(home.path(QStringLiteral(".ssh/config.d/%1").arg(i, 4, 10, QLatin1Char('0'))))).isEmpty());
    QCOMPARE(reader.filesRead(), filesRead);
    QCOMPARE(reader.cutShort(), std::nullopt);
}

void TestSshConfigReader::budgetCutsReadingShort_data()
{
    QTest::addColumn<int>("filesOpened");
    // Rows have to give a qint64 here, hence the casts below: QTest checks that the type of each
    // value is the type of its column.
    QTest::addColumn<qint64>("bytesRead");
    QTest::addColumn<int>("directoryEntries");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<QString>("cutShort");

    const QString stopped = QStringLiteral("reading the SSH configuration stopped when its budget of ");
    // glob, a and b use up the three files, and c would be the fourth. The Include in glob matches
    // nothing and so opens no file.
    QTest::newRow("files opened") << 3 << qint64(1 << 20) << 100 << QStringList { "glob", "a", "b" }
                                  << stopped + "files opened ran out, at " + "%HOME%/.ssh/shared/c";
    // glob takes 28 bytes and a takes 7, which makes 35 of the 40. Another 7 for b would make 42,
    // so reading stops there.
    QTest::newRow("bytes read") << 100 << qint64(40) << 100 << QStringList { "glob", "a" }
                                << stopped + "bytes read ran out, at " + "%HOME%/.ssh/shared/b";
    // The directory has seven entries and the budget allows three, so reading stops at the Include
    // in glob, before its Host line. The files asked about afterwards give nothing either, which
    // leaves the list empty.
    QTest::newRow("directory entries") << 100 << qint64(1 << 20) << 3 << QStringList()
                                       << stopped + "directory entries ran out, at %HOME%/.ssh/shared, reached through "
                                                    "\"Include shared/z*\" in %HOME%/.ssh/shared/glob";
}

// When the budget runs out, reading stops, what was found is kept, and the reader says what was
// cut.
void TestSshConfigReader::budgetCutsReadingShort()
{
    QFETCH(int, filesOpened);
    QFETCH(qint64, bytesRead);
    QFETCH(int, directoryEntries);
    QFETCH(QStringList, hosts);
    QFETCH(QString, cutShort);
    const FixtureTree home;
    // 28 bytes, and a pattern that lists the seven entries of shared/ (with . and ..) to match none
    home.write(QStringLiteral(".ssh/shared/glob"), "Include shared/z*\nHost glob\n");
    for (const char *host : { "a", "b", "c", "d" })
        home.write(QStringLiteral(".ssh/shared/") + QLatin1String(host), QByteArray("Host ") + host + '\n');

    // The braces fill the budget in this order: files, bytes, directory entries. One reader serves
    // the whole loop below, so the files draw on the same budget.
    SshConfigReader reader(QFile::encodeName(home.path()), { filesOpened, bytesRead, directoryEntries });
    QStringList found;
    for (const char *file : { "glob", "a", "b", "c", "d" }) {
        const QByteArray host = reader.firstHost(QFile::encodeName(home.path(QStringLiteral(".ssh/shared/") + QLatin1String(file))));
        if (!host.isEmpty())
            found.append(QString::fromUtf8(host));
    }
    QCOMPARE(found, hosts);
    // The table is filled before the tree exists, so %HOME% is replaced only here. The text given
    // to value_or() makes a reading that was not cut fail with a plain message.
    QCOMPARE(reader.cutShort().value_or(QStringLiteral("(not cut)")), QString(cutShort).replace(QLatin1String("%HOME%"), home.path()));
}

// Files written for another parser: comments after Host, CRLF, Host=x, quoting, Include, Match.
void TestSshConfigReader::realWorldFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("host");

    QTest::newRow("config1") << "config1" << "localhost";
    QTest::newRow("config2, all comments") << "config2" << QString();
    QTest::newRow("config3, patterns only") << "config3" << QString();
    QTest::newRow("config4") << "config4" << "wap";
    QTest::newRow("no final line end") << "config-no-ending-newline" << "example";
    QTest::newRow("DOS lines") << "dos-lines" << "wap";
    QTest::newRow("comments at line ends") << "eol-comments" << "example";
    QTest::newRow("equals sign") << "eqsign" << "test.test";
    QTest::newRow("extra space") << "extraspace" << "test.test";
    QTest::newRow("identities") << "identities" << "hasidentity";
    QTest::newRow("include of missing files") << "include" << "kevinburke.ssh_config.test.example.com";
    QTest::newRow("recursive include") << "include-recursive" << "kevinburke.ssh_config.test.example.com";
    QTest::newRow("include under ~") << "include-shell" << "kevinburke.ssh_config.test.example.com";
    QTest::newRow("invalid port") << "invalid-port" << "test.test";
    QTest::newRow("Host before Match all") << "match-all" << "special";
    // The names in a Match line are conditions and declare no host, so a file without a concrete
    // Host line gives an empty answer.
    QTest::newRow("Match only") << "match-directive" << QString();
    QTest::newRow("Match, then a pattern") << "match-host" << QString();
    QTest::newRow("negated Match") << "match-host-negation" << QString();
    QTest::newRow("Host among Match blocks") << "match-mixed" << "bastion";
    QTest::newRow("negated patterns") << "negated" << QString();
    QTest::newRow("quoted values") << "quoted-identities" << "hasquotedidentity";
    QTest::newRow("empty") << "system-include" << QString();
    QTest::newRow("no Host at all") << "anotherfile" << QString();
}

void TestSshConfigReader::realWorldFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, host);
    const FixtureTree home;
    // The copy is checked because without the file a row that expects no host might pass for the
    // wrong reason.
    QVERIFY(QFile::copy(QStringLiteral(TOLVANE_FIXTURES "/ssh_config/") + file, home.path(QStringLiteral("config"))));
    QCOMPARE(firstHostOf(home, QStringLiteral("config")), host);
}

// No test needs a window, so a QCoreApplication is enough. The class is defined in a source file,
// which is why the output of moc has to be included after it.
QTEST_GUILESS_MAIN(TestSshConfigReader)
#include "tst_sshconfigreader.moc"
