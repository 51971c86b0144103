#include "catalog/entrysearch.h"

#include <QTest>

using catalog::EntrySearch;

class TestEntrySearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void find_data();
    void find();
    void narrowingFindsWhatAFreshSearchFinds();
};

namespace {

const QStringList entries { "tail -f /var/log/nginx/error.log", "uptime", "restart nginx", "NGINX -t", "", "Straße prüfen" };

} // namespace

void TestEntrySearch::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("rows");

    QTest::newRow("anywhere in an entry, in list order") << "ngi" << QVector<int> { 0, 2, 3 };
    QTest::newRow("ignoring case") << "nginx -T" << QVector<int> { 3 };
    QTest::newRow("several words") << "restart ngi" << QVector<int> { 2 };
    QTest::newRow("letters beyond ASCII, ignoring case") << "STRAßE PRÜF" << QVector<int> { 5 };
    QTest::newRow("nothing holds it") << "reboot" << QVector<int> {};
    QTest::newRow("an empty text: every entry") << "" << QVector<int> { 0, 1, 2, 3, 4, 5 };
}

void TestEntrySearch::find()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, rows);
    EntrySearch search;
    search.setEntries(entries);
    QCOMPARE(search.find(text), rows);
}

// Typing, deleting and typing other text, and new entries: each step finds what a fresh search
// of the same text finds.
void TestEntrySearch::narrowingFindsWhatAFreshSearchFinds()
{
    EntrySearch search;
    search.setEntries(entries);
    const QStringList steps { "n", "ng", "ngi", "ngin", "ngi", "x", "x -", "nginx", "NGINX", "t", "ti", "t" };
    for (const QString &text : steps) {
        EntrySearch fresh;
        fresh.setEntries(entries);
        QCOMPARE(search.find(text), fresh.find(text));
    }
    search.setEntries({ "nginx -s reload" });
    QCOMPARE(search.find(QStringLiteral("ngin")), QVector<int> { 0 });
}

QTEST_GUILESS_MAIN(TestEntrySearch)
#include "tst_entrysearch.moc"
