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
};

namespace {

// Hosts, and what their files declare: HostName, User, ProxyJump, the file's name.
const SearchEntries hosts {
    { "web10", "proxy-web1", "web1", "aweb1", "db1", "prod-web3", "Straße-prüfen", "WEB1.old", "" },
    { {}, {}, {}, {}, { "10.0.3.7", "deploy", "web-bastion", "database" }, { "web3.example", "admin" } },
};

const QStringList commands { "tail -f /var/log/nginx/error.log", "uptime", "restart nginx", "NGINX -t", "", "Straße prüfen" };

// The name with each part that the search found in brackets.
QString marked(const QString &name, const QVector<MatchedText> &parts)
{
    QString text = name;
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        text.insert(part->start + part->length, QLatin1Char(']'));
        text.insert(part->start, QLatin1Char('['));
    }
    return text;
}

} // namespace

void TestEntrySearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("rows");

    QTest::newRow("the whole name, then names starting with it, then a word of it, then anywhere")
        << "web1" << QVector<int> { 2, 0, 7, 1, 3 };
    QTest::newRow("ignoring case") << "WEB1" << QVector<int> { 2, 0, 7, 1, 3 };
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
    search.setEntries({ { name }, { { "10.0.3.7" } } });
    QCOMPARE(search.find(text), QVector<int> { 0 });
    QCOMPARE(marked(name, search.matchedText(0)), shown);
}

// Typing, deleting and typing other text, words and details, and new entries: each step finds
// what a fresh search of the same text finds, in the same order.
void TestEntrySearch::narrowingFindsWhatAFreshSearchFinds()
{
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
    search.setEntries({ { "nginx -s reload" }, {} });
    QCOMPARE(search.find(QStringLiteral("ngin")), QVector<int> { 0 });
}

QTEST_GUILESS_MAIN(TestEntrySearch)
#include "tst_entrysearch.moc"
