/*
 * Builds a home folder of ssh files, fills a DestinationListModel from what is found there, and
 * checks the tooltips of the entries shown as web1. Each data row gives a ~/.ssh/config, the text
 * of one extra config.d file and the tooltip that one of those entries must have, compared as
 * rendered plain text.
 */
#include "widgets/destinationlistmodel.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"
#include "tests/support/destinationsfound.h"
#include "tests/support/fixturetree.h"

#include <QFile>
#include <QTest>
#include <QTextDocument>

class TestDestinationListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostToolTips_data();
    void hostToolTips();
};

void TestDestinationListModel::hostToolTips_data()
{
    QTest::addColumn<QByteArray>("sshConfig");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("toolTip");

    // Without ~/.ssh/config, ssh reads neither file: each tooltip tells what its own file says.
    const QByteArray none;

    QTest::newRow("every detail")
        << none << QByteArray("Host web1\n  HostName 192.0.2.10\n  User deploy\n  Port 2222\n  ProxyJump bastion\n")
        << "~/.ssh/config.d/entry\nHostName: 192.0.2.10\nUser: deploy\nPort: 2222\nProxyJump: bastion";
    QTest::newRow("none declared") << none << QByteArray("Host web1\n  ForwardAgent no\n") << "~/.ssh/config.d/entry";
    // User admin stands before the first Host line, so it holds for every host and beats deploy.
    // Port 22 comes before the 2222 of web*, which still supplies the HostName that nothing above
    // it set.
    QTest::newRow("first value wins, from the top and from matching blocks")
        << none << QByteArray("User admin\nHost web1\n  User deploy\n  Port 22\nHost other\n  HostName other.example\n"
                      "Host web*\n  HostName web1.example\n  Port 2222\nMatch exec true\n  ProxyJump bastion\n")
        << "~/.ssh/config.d/entry\nHostName: web1.example\nUser: admin\nPort: 22\n(a Match block may change this)";
    // The Include takes the files in the order of their names, db, entry, web1. Port 60263 from
    // entry is therefore met before the 2222 in web1's own file, which still supplies HostName and
    // User.
    QTest::newRow("a file that ssh reads first gives the first value")
        << QByteArray("Include config.d/*\n") << QByteArray("Host web1 db\n  Port 60263\n") << "~/.ssh/config.d/web1\nHostName: 192.0.2.10\nUser: deploy\nPort: 60263";
    // The literal is split before the b because a hex escape takes in every hex digit that follows
    // it.
    QTest::newRow("markup and hidden characters are shown as text")
        << none << QByteArray("Host web1\n  HostName <img/src=/etc/passwd>\n  User a\xe2\x80\xae" "b\n")
        << "~/.ssh/config.d/entry\nHostName: <img/src=/etc/passwd>\nUser: a\u27e8U+202E\u27e9b";
}

// Each host's tooltip names its file and what ssh takes for reaching the host, from what
// start-up read. A second file declaring web1 makes two such entries, told apart by them.
void TestDestinationListModel::hostToolTips()
{
    QFETCH(QByteArray, sshConfig);
    QFETCH(QByteArray, file);
    QFETCH(QString, toolTip);
    const FixtureTree home;
    home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n  HostName 192.0.2.10\n  User deploy\n  Port 2222\n");
    home.write(QStringLiteral(".ssh/config.d/db"), "Host db\n");
    // A null array means no ~/.ssh/config at all, which differs from an empty one.
    if (!sshConfig.isNull())
        home.write(QStringLiteral(".ssh/config"), sshConfig);
    home.write(QStringLiteral(".ssh/config.d/entry"), file);
    const catalog::UserPaths paths(home.path());
    DestinationListModel model(paths);
    model.setDestinations(destinationsFound(paths));

    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex entry = model.index(row, 0);
        const QString markup = entry.data(Qt::ToolTipRole).toString();
        // Looked for in the raw markup, since rendering would turn a live tag into an image and
        // hide it from the text comparison.
        QVERIFY2(!markup.contains(QLatin1String("<img")), qPrintable(markup));
        QTextDocument rendered;
        rendered.setHtml(markup);
        if (entry.data().toString() == QLatin1String("web1"))
            shown.append(rendered.toPlainText());
    }
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.contains(toolTip), qPrintable(shown.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestDestinationListModel)
#include "tst_destinationlistmodel.moc"
