/*
 * Checks which entries a search finds, in what order, and which parts of a name it reports as
 * matched. The table-driven tests take their rows from the function of the same name ending in
 * _data. Expected results are row numbers, so the position of a name in its list is part of what
 * is tested. Two tests also compare searches with each other: a reused one with a fresh one, and
 * one over byte slices with one over texts.
 */
#include "base/entrysearch.h"

#include <QTest>

using base::EntrySearch;
using base::MatchedText;
using base::SearchEntries;

class TestEntrySearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
    void matchedText_data();
    void matchedText();
    void narrowingFindsWhatAFreshSearchFinds();
    void slicesFindWhatTextsFind_data();
    void slicesFindWhatTextsFind();
};

namespace {

// Hosts, and what their files declare: HostName, User, ProxyJump, the file's name.
const SearchEntries hosts {
    { "web10", "proxy-web1", "web1", "aweb1", "db1", "prod-web3", "Straße-prüfen", "WEB1.old", "" },
    { {}, {}, {}, {}, { "10.0.3.7", "deploy", "web-bastion", "database" }, { "web3.example", "admin" } },
};

// The order matters to the narrowing test: for "ngi", row 3 starts with it and so comes before
// rows 0 and 2, which hold it at a later word.
const QStringList commands { "tail -f /var/log/nginx/error.log", "uptime", "restart nginx", "NGINX -t", "", "Straße prüfen" };

// The name with each part that the search found in brackets.
QString marked(const QString &name, const QVector<MatchedText> &parts)
{
    QString text = name;
    // Works from the last part back and inserts the closing bracket before the opening one, so
    // that positions still to be used stay valid. For prod-web3 with parts at 0 and 5, the text
    // becomes prod-[web]3, then [prod]-[web]3. The parts must be in ascending order and must not
    // overlap.
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        text.insert(part->start + part->length, QLatin1Char(']'));
        text.insert(part->start, QLatin1Char('['));
    }
    return text;
}

// The names as a long list gives them: each that Latin-1 can spell a slice, of one buffer or
// the other in turn, the others as text.
SearchEntries asSlices(const QStringList &names)
{
    SearchEntries entries { {}, {}, { QByteArray(), QByteArray() }, {} };
    for (const QString &name : names) {
        const QByteArray bytes = name.toLatin1();
        // A character outside Latin-1 does not survive the way there and back, so such a name
        // stays text. Its slice has buffer -1, and the start is then the index into names. Empty
        // names take this way too.
        if (name.isEmpty() || QString::fromLatin1(bytes) != name) {
            entries.slices.append({ -1, static_cast<quint32>(entries.names.size()), 0 });
            entries.names.append(name);
            continue;
        }
        // The count of slices so far, texts included, picks the buffer. In the list called mixed
        // below, the names of 13 and 8 bytes open buffers 0 and 1, the empty name is slice 2, and
        // slice 3 goes to buffer 1 at offset 8. The offset is the buffer's size before the bytes
        // are added, so the slice must be appended first.
        QByteArray &buffer = entries.buffers[entries.slices.size() % 2];
        entries.slices.append({ static_cast<int>(entries.slices.size() % 2), static_cast<quint32>(buffer.size()),
                                static_cast<int>(bytes.size()) });
        buffer += bytes;
    }
    return entries;
}

} // namespace

void TestEntrySearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("rows");

    QTest::newRow("the whole name, then names starting with it, then a word of it, then anywhere")
        << "web1" << QVector<int> { 2, 0, 7, 1, 3 };
    QTest::newRow("ignoring case") << "WEB1" << QVector<int> { 2, 0, 7, 1, 3 };
    // Rows 0, 2 and 7 start with it and keep their list order, 1 and 5 have a word starting with
    // it, 3 holds it inside a word, and 4 only in its ProxyJump.
    QTest::newRow("a detail match after every name match") << "web" << QVector<int> { 0, 2, 7, 1, 5, 3, 4 };
    QTest::newRow("by HostName") << "10.0.3" << QVector<int> { 4 };
    QTest::newRow("by User") << "DEPLOY" << QVector<int> { 4 };
    QTest::newRow("by ProxyJump") << "bastion" << QVector<int> { 4 };
    QTest::newRow("by the file's name") << "datab" << QVector<int> { 4 };
    QTest::newRow("several words, each starting a word of the name") << "web prod" << QVector<int> { 5 };
    QTest::newRow("several words in any order") << "prod web" << QVector<int> { 5 };
    QTest::newRow("several words, found in the name and the details") << "db 10.0" << QVector<int> { 4 };
    QTest::newRow("every word must be found") << "web1 10.0.3" << QVector<int> {};
    QTest::newRow("spaces around and between the words") << "  web1   old " << QVector<int> { 7 };
    QTest::newRow("letters beyond ASCII, folded") << "STRAßE PRÜF" << QVector<int> { 6 };
    QTest::newRow("nothing holds it") << "reboot" << QVector<int> {};
    QTest::newRow("an empty text: every entry, in list order") << "" << QVector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    QTest::newRow("only spaces: every entry, in list order") << "  " << QVector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
}

void TestEntrySearch::find()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, rows);
    EntrySearch search;
    search.setEntries(hosts);
    QCOMPARE(search.find(text), rows);
}

void TestEntrySearch::matchedText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the whole name") << "web1" << "WEB1" << "[web1]";
    QTest::newRow("the start") << "webserver-web" << "web" << "[web]server-web";
    QTest::newRow("a word's start before an earlier place") << "aweb-web" << "web" << "aweb-[web]";
    QTest::newRow("anywhere") << "aweb1" << "web1" << "a[web1]";
    QTest::newRow("several words, in the name's order") << "prod-web3" << "web prod" << "[prod]-[web]3";
    // The words cover characters 0 to 2 and 1 to 3, which merge into one part of four characters.
    QTest::newRow("words that overlap, as one part") << "nginx -t" << "ngi gin" << "[ngin]x -t";
    QTest::newRow("letters beyond ASCII") << "PRÜFEN" << "prü" << "[PRÜ]FEN";
    QTest::newRow("a word found only in the details") << "db1" << "10.0" << "db1";
}

void TestEntrySearch::matchedText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    EntrySearch search;
    // The detail lets a word that is not in the name still find the entry, which then has no
    // marked part.
    search.setEntries({ { name }, { { "10.0.3.7" } } });
    QCOMPARE(search.find(text), QVector<int> { 0 });
    QCOMPARE(marked(name, search.matchedText(0)), shown);
}

// Typing, deleting and typing other text, words and details, and new entries: each step finds
// what a fresh search of the same text finds, in the same order.
void TestEntrySearch::narrowingFindsWhatAFreshSearchFinds()
{
    // The steps mix longer texts, which can narrow the last matches, with shorter or different
    // ones, which need entries that the last step had dropped.
    const QStringList hostSteps { "w", "we", "web", "web ", "web p", "web pr", "web prod", "web", "web1", "web1 ",
                                  "web1 o", "eb1", "10", "10.0.3", "d", "de", "dep", "deploy", "deploy 1", "", "x" };
    const QStringList commandSteps { "n", "ng", "ngi", "ngin", "ngi", "x", "x -", "nginx", "NGINX", "t", "ti", "t", "t n", "n t" };
    for (const auto &[entries, steps] : { std::pair(hosts, hostSteps), std::pair(SearchEntries { commands, {} }, commandSteps) }) {
        EntrySearch search;
        search.setEntries(entries);
        for (const QString &text : steps) {
            EntrySearch fresh;
            fresh.setEntries(entries);
            QCOMPARE(search.find(text), fresh.find(text));
        }
    }
    EntrySearch search;
    search.setEntries({ commands, {} });
    QCOMPARE(search.find(QStringLiteral("ngi")), (QVector<int> { 3, 0, 2 }));
    // "ngin" extends the last text, but the rows 3, 0 and 2 found for that belong to the old
    // entries and must not be narrowed.
    search.setEntries({ { "nginx -s reload" }, {} });
    QCOMPARE(search.find(QStringLiteral("ngin")), QVector<int> { 0 });
}

void TestEntrySearch::slicesFindWhatTextsFind_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("rows");

    const QStringList mixed { "restart nginx", "NGINX -t", "", "tail -f /var/log/Nginx.log", "Straße prüfen", "nginx" };
    QTest::newRow("ASCII names, some with capitals") << mixed << "nginx" << QVector<int> { 5, 1, 0, 3 };
    QTest::newRow("capitals typed") << mixed << "NGINX -" << QVector<int> { 1, 3 };
    QTest::newRow("words starting the words of a path") << mixed << "log ngi" << QVector<int> { 3 };
    QTest::newRow("Latin-1 letters beyond ASCII among ASCII names") << mixed << "PRÜF straße" << QVector<int> { 4 };
    QTest::newRow("letters of Latin-1 beyond ASCII")
        << QStringList { QString::fromUtf8("\xc3\x84rger"), QString::fromUtf8("\xc3\xa4rger"), "arger" } << QString::fromUtf8("\xc3\xa4r")
        << QVector<int> { 0, 1 };
    // The name holds the micro sign, a Latin-1 letter, and the typed text the Greek mu that it
    // folds to, so a slice must match a letter that its own bytes cannot spell.
    QTest::newRow("a Latin-1 letter that folds beyond Latin-1")
        << QStringList { QString::fromUtf8("10 \xc2\xb5s"), "10 us" } << QString::fromUtf8("\xce\xbcs") << QVector<int> { 0 };
    QTest::newRow("a typed letter beyond ASCII that folds into it")
        << QStringList { "kill -9", "Kill", "skill" } << QString::fromUtf8("\xe2\x84\xaaill") << QVector<int> { 1, 0, 2 };
    QTest::newRow("a word beyond ASCII and one in it") << mixed << QString::fromUtf8("ngi \xc3\xbc") << QVector<int> {};
    QTest::newRow("no words: every entry") << mixed << " " << QVector<int> { 0, 1, 2, 3, 4, 5 };
}

void TestEntrySearch::slicesFindWhatTextsFind()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(QVector<int>, rows);
    EntrySearch byTexts;
    byTexts.setEntries({ names, {} });
    EntrySearch bySlices;
    bySlices.setEntries(asSlices(names));
    // Counts slices, not texts: the list called mixed gives six slices but keeps only its empty
    // name as text.
    QCOMPARE(bySlices.entryCount(), static_cast<int>(names.size()));
    QCOMPARE(byTexts.find(text), rows);
    QCOMPARE(bySlices.find(text), rows);
    for (const int row : rows)
        QCOMPARE(marked(names.at(row), bySlices.matchedText(row)), marked(names.at(row), byTexts.matchedText(row)));
}

QTEST_GUILESS_MAIN(TestEntrySearch)
#include "tst_entrysearch.moc"
