/*
 * Checks how a command file turns into a list of commands: how its bytes are split into lines,
 * decoded and trimmed, which lines are left out, and what a search of the result finds. A test
 * sets up its file in a fresh FixtureTree, reads it with catalog::readCommandFile() and compares
 * the texts, bytes or line numbers that come back. A slot ending in _data fills a table, and the
 * slot named like it without the ending runs once for each row. The process's locale is shared
 * between tests and decides how the bytes are decoded.
 */
#include "base/entrysearch.h"
#include "base/regularfile.h"
#include "catalog/commandfile.h"
#include "tests/support/fixturetree.h"
#include "tests/support/scopedlocale.h"

#include <QFile>
#include <QTest>

#include <clocale>

class TestCommandFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void searchFindsTheTexts_data();
    void searchFindsTheTexts();
    void notARegularFile_data();
    void notARegularFile();
    void symbolicLinkToAFileIsRead();
    void leftOut_data();
    void leftOut();
    void fileOverTheReadLimit();
    void invalidBytesBecomeReplacementCharacters();
    void decodedWithTheLocaleEncoding();
    void bytesInsideCharactersStayTheirs();
    void listsAppendedTogether();
};

void TestCommandFile::lines_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("blank line and surrounding spaces")
        << QByteArray("ls -l\n\n   htop  \n") << QStringList { "ls -l", "", "htop" };
    // Trimming takes the tab in front and the tab behind, but the two spaces after -r are part of
    // the command and stay.
    QTest::newRow("tabs and spaces inside are kept")
        << QByteArray("\tgrep -r  'a b' .\t\n") << QStringList { "grep -r  'a b' ." };
    QTest::newRow("CRLF") << QByteArray("uptime\r\ndf -h\r\n") << QStringList { "uptime", "df -h" };
    QTest::newRow("lone CR") << QByteArray("uptime\rdf -h\r") << QStringList { "uptime", "df -h" };
    // The first CR ends "a" and the second belongs to the CRLF, so an empty line stands between
    // "a" and "b".
    QTest::newRow("CR then CRLF is two line ends")
        << QByteArray("a\r\r\nb") << QStringList { "a", "", "b" };
    QTest::newRow("last line without a line end")
        << QByteArray("uptime\ndf -h") << QStringList { "uptime", "df -h" };
    // A line end closes a line and does not open another: "\n" is one empty entry, not two, while
    // a file without a byte has none.
    QTest::newRow("only a line end") << QByteArray("\n") << QStringList { "" };
    QTest::newRow("white space only") << QByteArray("  \t ") << QStringList { "" };
    QTest::newRow("repeated entries are kept")
        << QByteArray("htop\nhtop\n") << QStringList { "htop", "htop" };
    QTest::newRow("empty file") << QByteArray() << QStringList {};
    QTest::newRow("UTF-8") << QByteArray("echo h\xc3\xa9llo\n") << QStringList { QString::fromUtf8("echo h\xc3\xa9llo") };
    // 0xc2 opens a two-byte character, but a line end follows, so it decodes to U+FFFD. That is
    // not white space, so the two spaces before it are no longer at the end and must survive
    // trimming.
    QTest::newRow("incomplete UTF-8 after spaces at the end")
        << QByteArray("echo  \xc2\nls\n") << QStringList { QString::fromUtf8("echo  \ufffd"), "ls" };
}

void TestCommandFile::lines()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, commands);
    const FixtureTree tree;
    tree.write(QStringLiteral("commands.txt"), contents);
    QCOMPARE(catalog::readCommandFile(tree.path(QStringLiteral("commands.txt"))).texts(), commands);
}

void TestCommandFile::leftOut_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<int>>("hiddenLines");
    QTest::addColumn<QList<int>>("tooLongLines");

    // Exactly at the limit, so it serves both the row that is kept and, with one more character,
    // the row that is left out.
    const QByteArray longest(catalog::maximumCommandLength, 'a');
    QTest::newRow("line tabulation and form feed around a word")
        << QByteArray("ls\n\x0bx\x0c\nuptime\n") << QStringList { "ls", "uptime" } << QList<int> { 2 } << QList<int>();
    QTest::newRow("form feed alone") << QByteArray("\x0c\n") << QStringList() << QList<int> { 1 } << QList<int>();
    QTest::newRow("escape inside") << QByteArray("echo \x1b[2J\n") << QStringList() << QList<int> { 1 } << QList<int>();
    // The shell would take the no-break space as part of the path, so trimming it would show a
    // command that names another file than the one it removes.
    QTest::newRow("no-break space at the end")
        << QByteArray("rm -rf /tmp/x\xc2\xa0\n") << QStringList() << QList<int> { 1 } << QList<int>();
    // To the shell the filler is a part of the word, so the # after it does not start a comment
    // and touch X would run.
    QTest::newRow("Hangul filler that looks like a space")
        << QByteArray("echo safe\xe3\x85\xa4# ; touch X\n") << QStringList() << QList<int> { 1 } << QList<int>();
    // U+E0041 takes two UTF-16 units in a QString, so a check of single QChars would not recognise
    // it.
    QTest::newRow("tag character above the BMP")
        << QByteArray("ls\xf3\xa0\x81\x81\nls\n") << QStringList { "ls" } << QList<int> { 1 } << QList<int>();
    // Each character that draws as nothing or as a space, in a line that would look commented out.
    const QList<char32_t> blankLooking { 0x00a0, 0x00ad, 0x034f, 0x115f, 0x1160, 0x180e, 0x2028, 0x2029, 0x2061,
                                         0x2062, 0x2063, 0x2064, 0x206a, 0x206f, 0x3000, 0x3164, 0xfe00, 0xfe0f,
                                         0xffa0, 0xe0001, 0xe0041, 0xe007f, 0xe0100, 0xe01ef, 0x1d173, 0x1d17a };
    for (const char32_t c : blankLooking) {
        QTest::addRow("U+%04X", uint(c)) << "echo safe" + QString::fromUcs4(&c, 1).toUtf8() + "# ; touch X\nls\n"
                                         << QStringList { "ls" } << QList<int> { 1 } << QList<int>();
    }
    // The line end does not count towards the length.
    QTest::newRow("as long as a box can show") << longest + '\n' << QStringList { QString::fromLatin1(longest) } << QList<int>()
                                               << QList<int>();
    QTest::newRow("longer than a box can show")
        << "ls\n" + longest + "b\n" << QStringList { "ls" } << QList<int>() << QList<int> { 2 };
    // Each letter becomes two é, so the line passes the limit by one or two characters. With a
    // limit of 100 it would be 51 letters, hence 102 characters in 204 bytes.
    QTest::newRow("longer in characters, not bytes")
        << QByteArray(catalog::maximumCommandLength / 2 + 1, 'a').replace("a", "\xc3\xa9\xc3\xa9") + '\n' << QStringList()
        << QList<int>() << QList<int> { 1 };
}

// A line that a box would show as another command than the one that runs, or not whole, is left
// out, and its number kept for the note.
void TestCommandFile::leftOut()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, commands);
    QFETCH(QList<int>, hiddenLines);
    QFETCH(QList<int>, tooLongLines);
    const FixtureTree tree;
    tree.write(QStringLiteral("commands.txt"), contents);
    const catalog::CommandFile file = catalog::readCommandFile(tree.path(QStringLiteral("commands.txt")));
    QCOMPARE(file.texts(), commands);
    QCOMPARE(file.leftOutLines, hiddenLines);
    QCOMPARE(file.tooLongLines, tooLongLines);
}

// A file larger than any file is read gives no entries, and says so.
void TestCommandFile::fileOverTheReadLimit()
{
    const FixtureTree tree;
    tree.write(QStringLiteral("commands.txt"), "ls\n");
    QFile file(tree.path(QStringLiteral("commands.txt")));
    // Growing the file by name, without opening it, puts it one byte over the limit. Its first
    // line is still "ls", so an empty list shows that the start of such a file is not used either.
    QVERIFY(file.resize(base::maximumFileSize + 1));
    const catalog::CommandFile read = catalog::readCommandFile(file.fileName());
    QVERIFY(read.overReadLimit);
    QCOMPARE(read.texts(), QStringList());
    // Small again, the same path must read without the flag.
    tree.write(QStringLiteral("commands.txt"), "ls\n");
    QVERIFY(!catalog::readCommandFile(file.fileName()).overReadLimit);
}

// The search reads the ASCII lines from the file's bytes and the others from their texts.
void TestCommandFile::searchFindsTheTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("rows");

    // Row 3 is the whole of the text sought, so it comes before rows 0 and 1, where more follows.
    // Row 1 is found in spite of its capitals.
    QTest::newRow("ASCII lines, one with capitals") << "nginx" << QVector<int> { 3, 0, 1 };
    QTest::newRow("a decoded line") << "LLO" << QVector<int> { 2 };
    QTest::newRow("no words: every line, the blank one too") << "" << QVector<int> { 0, 1, 2, 3, 4, 5 };
    // Row 5 comes after the line with é, so it shows that a decoded line does not upset the
    // numbers of the rows behind it.
    QTest::newRow("a line after the decoded one") << "uptime" << QVector<int> { 5 };
}

void TestCommandFile::searchFindsTheTexts()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, rows);
    const FixtureTree tree;
    // Six rows, 0 to 5. The CR, the leading spaces, the two bytes of é and the missing last line
    // end are places where the file's bytes and the texts differ, so a search in the bytes has to
    // know where each line begins and ends.
    tree.write(QStringLiteral("commands.txt"), "nginx -t\r\n  NGINX -s reload\necho h\xc3\xa9llo\nnginx\n\nuptime");
    const catalog::CommandFile file = catalog::readCommandFile(tree.path(QStringLiteral("commands.txt")));
    base::EntrySearch search;
    search.setEntries(file.commands.searchEntries());
    QCOMPARE(search.find(text), rows);
    // This search is given the decoded texts alone and serves as the measure: the one over
    // searchEntries() must find the same rows and report the same matched text.
    base::EntrySearch byTexts;
    byTexts.setEntries({ file.texts(), {} });
    QCOMPARE(byTexts.find(text), rows);
    for (const int row : rows)
        QCOMPARE(search.matchedText(row), byTexts.matchedText(row));
}

void TestCommandFile::notARegularFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "missing";
    QTest::newRow("directory") << "folder";
    // Opening a FIFO to read normally waits for a writer, and none comes here, so a reader that
    // did not look first would hang the test.
    QTest::newRow("FIFO without a writer") << "fifo";
    QTest::newRow("dangling link") << "dangling";
    // /dev/zero never ends, so a reader that followed the link and read to the end would not come
    // back.
    QTest::newRow("link to a device") << "device";
}

void TestCommandFile::notARegularFile()
{
    QFETCH(QString, name);
    const FixtureTree tree;
    // Each row gets the same entries and reads one of them by name; "missing" is the name that
    // none of them has.
    tree.makeDirectory(QStringLiteral("folder"));
    tree.makeFifo(QStringLiteral("fifo"));
    tree.makeSymbolicLink(tree.path(QStringLiteral("nowhere")), QStringLiteral("dangling"));
    tree.makeSymbolicLink(QStringLiteral("/dev/zero"), QStringLiteral("device"));

    QCOMPARE(catalog::readCommandFile(tree.path(name)).texts(), QStringList());
}

void TestCommandFile::symbolicLinkToAFileIsRead()
{
    const FixtureTree tree;
    tree.write(QStringLiteral("real"), "htop\n");
    tree.makeSymbolicLink(tree.path(QStringLiteral("real")), QStringLiteral("web1"));
    // A link is judged by what it leads to: this one gives its target's lines, where those to a
    // device or to nothing give none.
    QCOMPARE(catalog::readCommandFile(tree.path(QStringLiteral("web1"))).texts(), QStringList { "htop" });
}

void TestCommandFile::invalidBytesBecomeReplacementCharacters()
{
    const FixtureTree tree;
    tree.write(QStringLiteral("commands.txt"), "echo \xff\xfe!\nls\n");
    const QStringList commands = catalog::readCommandFile(tree.path(QStringLiteral("commands.txt"))).texts();
    // The undecodable line stays in the list, unlike one with hidden characters. How many
    // replacement characters stand for the two bytes is left open; only the text around them is
    // fixed.
    QCOMPARE(commands.size(), 2);
    QVERIFY(commands[0].startsWith(QStringLiteral("echo ")));
    QVERIFY(commands[0].contains(QChar::ReplacementCharacter));
    QVERIFY(commands[0].endsWith(QLatin1Char('!')));
    QCOMPARE(commands[1], QStringLiteral("ls"));
}

// The file is read in the locale's encoding, not always as UTF-8: in the C locale, ASCII, the
// two bytes of an é are two characters that it cannot decode.
void TestCommandFile::decodedWithTheLocaleEncoding()
{
    const FixtureTree tree;
    tree.write(QStringLiteral("commands.txt"), "echo caf\xc3\xa9\n");
    // Copied at once, because the string that setlocale() returns may be overwritten by the next
    // call.
    const QByteArray previous(std::setlocale(LC_CTYPE, nullptr));
    QVERIFY(std::setlocale(LC_CTYPE, "C"));
    const QStringList inAscii = catalog::readCommandFile(tree.path(QStringLiteral("commands.txt"))).texts();
    // Put back before anything is compared: a failed QCOMPARE returns from the function, and the
    // tests after it would then run in the C locale.
    std::setlocale(LC_CTYPE, previous.constData());
    // This expects the locale that the test started in to be a UTF-8 one.
    const QStringList inUtf8 = catalog::readCommandFile(tree.path(QStringLiteral("commands.txt"))).texts();

    QCOMPARE(inUtf8, QStringList { QString::fromUtf8("echo caf\xc3\xa9") });
    qInfo() << inAscii;
    QCOMPARE(inAscii.size(), 1);
    // "echo caf" is 8 characters, and one for each of the two bytes of é makes 10. Which
    // characters those are is not checked.
    QCOMPARE(inAscii[0].size(), 10);
    QVERIFY(inAscii[0].startsWith(QLatin1String("echo caf")));
}

// In Big5 a character can hold a backquote: the line shows the character, and keeps its bytes.
void TestCommandFile::bytesInsideCharactersStayTheirs()
{
    const FixtureTree tree;
    // The second byte of the character is 0x60, the ASCII backquote. Read byte by byte, the line
    // would seem to hold a command substitution.
    tree.write(QStringLiteral("commands.txt"), "  echo \xa4` touch X \xa4`\t\n");
    // Must be in force while the file is read, as that is when the bytes are decoded.
    const ScopedLocale big5("zh_TW.BIG5");
    if (!big5.isSet())
        QSKIP("the locale cannot be built here");
    const catalog::CommandFile file = catalog::readCommandFile(tree.path(QStringLiteral("commands.txt")));
    QCOMPARE(file.texts(), QStringList { QString::fromUtf8("echo \u4ea1 touch X \u4ea1") });
    // The bytes are trimmed like the text but not encoded anew: in UTF-8 the character would take
    // three bytes instead of these two.
    QCOMPARE(file.commands[0].bytesToRun(), QByteArray("echo \xa4` touch X \xa4`"));
}

// A long list appended to another is shared by it and a short one copied into it: either way the
// rows, their bytes and the search are those of one list.
void TestCommandFile::listsAppendedTogether()
{
    const FixtureTree tree;
    QByteArray longFile;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray number = QByteArray::number(i);
        longFile += i % 500 == 7 ? QByteArray("echo h\xc3\xa9llo ") + number : i % 100 == 0 ? QByteArray() : "cmd-" + number;
        longFile += '\n';
    }
    tree.write(QStringLiteral("long.txt"), longFile);
    tree.write(QStringLiteral("short.txt"), "nginx\necho caf\xc3\xa9\n");
    const catalog::CommandFile longList = catalog::readCommandFile(tree.path(QStringLiteral("long.txt")));
    const catalog::CommandFile shortList = catalog::readCommandFile(tree.path(QStringLiteral("short.txt")));

    catalog::CommandList list;
    // A single command before the long list shifts its rows by one: line i of long.txt, counted
    // from 0, becomes row i + 1. With "tail" at row 1501 and the short list behind it, there are
    // 1504 rows.
    list.append(catalog::Command());
    list.append(longList.commands);
    // Has a text but no bytes of its own; the loop below expects its text, encoded, as the bytes
    // to run.
    list.append(catalog::Command { QStringLiteral("tail"), QByteArray() });
    list.append(shortList.commands);
    const QStringList texts = QStringList { QString() } + longList.texts() + QStringList { QStringLiteral("tail") } + shortList.texts();
    QCOMPARE(list.size(), texts.size());
    QCOMPARE(list.texts(), texts);
    for (int row = 0; row < list.size(); ++row) {
        QCOMPARE(list.text(row), texts[row]);
        QCOMPARE(list.bytesToRun(row), texts[row].toUtf8());
        QCOMPARE(list.at(row).bytesToRun(), texts[row].toUtf8());
    }
    // Takes one text from each appended part and one from none, for which both sides must give -1.
    // "cmd-1499", for example, is at row 1500.
    for (const QString &text : { QStringLiteral("cmd-1499"), QStringLiteral("echo h\u00e9llo 1007"), QStringLiteral("tail"),
                                 QStringLiteral("echo caf\u00e9"), QStringLiteral("missing") })
        QCOMPARE(list.indexOf(text), texts.indexOf(text));

    base::EntrySearch search;
    search.setEntries(list.searchEntries());
    base::EntrySearch byTexts;
    byTexts.setEntries({ texts, {} });
    for (const QString &text : { QStringLiteral("cmd-14"), QStringLiteral("LLO"), QStringLiteral("caf"), QStringLiteral("ta") })
        QCOMPARE(search.find(text), byTexts.find(text));

    // The condition sees a row's bytes, not its text. Five of the 1504 rows pass and close up, so
    // the last one moves from row 1503 to row 4 and must still find its own bytes there.
    list.keepWhere([](const QByteArray &bytes) { return bytes.startsWith("echo") || bytes == "tail"; });
    QCOMPARE(list.texts(), QStringList({ QString::fromUtf8("echo h\xc3\xa9llo 7"), QString::fromUtf8("echo h\xc3\xa9llo 507"),
                                         QString::fromUtf8("echo h\xc3\xa9llo 1007"), QStringLiteral("tail"),
                                         QString::fromUtf8("echo caf\xc3\xa9") }));
    QCOMPARE(list.bytesToRun(4), QByteArray("echo caf\xc3\xa9"));
}

// The tests need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestCommandFile)
#include "tst_commandfile.moc"
