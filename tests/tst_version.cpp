/*
 * Compares TOLVANE_VERSION with the version named in the packaging files, the manual page and the
 * README, and with the one that the about window shows. The file test runs a regular expression
 * from each row over a file of the source tree and checks each version it captures. The window
 * test opens the dialog in three locales and reads the label.
 */
#include "app/tolvane.h"
#include "app/translations.h"

#include "catalog/userpaths.h"
#include "tests/support/fixturetree.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// CMake's project() holds the version; every other place that names it must name the same, so
// that a release that forgets one fails here.
class TestVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filesNameTheProjectVersion_data();
    void filesNameTheProjectVersion();
    void aboutWindowShowsTheProjectVersion_data();
    void aboutWindowShowsTheProjectVersion();
};

void TestVersion::initTestCase()
{
    Q_INIT_RESOURCE(translations);
}

void TestVersion::filesNameTheProjectVersion_data()
{
    QTest::addColumn<QString>("file");
    // Every match of the pattern's one capture group is a version named there.
    QTest::addColumn<QString>("pattern");

    // The patterns run in multiline mode, where ^ matches at each line, but \A still matches only
    // at the start of the text. Older changelog entries further down are therefore left alone.
    QTest::newRow("the newest Debian changelog entry") << "debian/changelog" << R"re(\Atolvane \(([^)]+)\))re";
    // Anchored to the opening releases tag, so that only the first release listed is compared.
    QTest::newRow("the newest AppStream release")
        << "data/io.github.tolvane.Tolvane.metainfo.xml" << R"re(<releases>\s*<release version="([^"]+)")re";
    QTest::newRow("the manual page's title") << "data/tolvane.1" << R"re(^\.TH \S+ \S+ "[^"]*" "Tolvane ([^"]+)")re";
    // Each package file name in the README is compared, not just the first.
    QTest::newRow("the README's package file") << "README.md" << R"re(tolvane_([^_\s]+)_amd64\.deb)re";
}

void TestVersion::filesNameTheProjectVersion()
{
    QFETCH(QString, file);
    QFETCH(QString, pattern);
    QFile text(QStringLiteral(TOLVANE_SOURCE_DIR "/") + file);
    QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(text.fileName()));
    const QRegularExpression version(pattern, QRegularExpression::MultilineOption);
    // An invalid pattern would match nothing, so it is reported with its own error first.
    QVERIFY2(version.isValid(), qPrintable(version.errorString()));
    QStringList named;
    for (QRegularExpressionMatchIterator match = version.globalMatch(QString::fromUtf8(text.readAll())); match.hasNext();)
        named.append(match.next().captured(1));
    // Without a match the loop below would compare nothing and pass.
    QVERIFY2(!named.isEmpty(), "names no version");
    for (const QString &each : std::as_const(named))
        QCOMPARE(each, QStringLiteral(TOLVANE_VERSION));
}

void TestVersion::aboutWindowShowsTheProjectVersion_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("versionLabel");

    QTest::newRow("English") << "en_GB" << "Version " TOLVANE_VERSION;
    QTest::newRow("Brazilian Portuguese") << "pt_BR" << "Versão " TOLVANE_VERSION;
    QTest::newRow("Simplified Chinese") << "zh_CN" << "版本 " TOLVANE_VERSION;
}

// The translated text leaves the version open, and the dialog fills it in.
void TestVersion::aboutWindowShowsTheProjectVersion()
{
    QFETCH(QString, locale);
    QFETCH(QString, versionLabel);
    const FixtureTree home;
    const Translations translations { QLocale(locale) };
    // The fixture's directory reaches the dialog through UserPaths, so HOME isn't changed here.
    const Tolvane dialog { catalog::UserPaths(home.path()) };
    QVERIFY2(dialog.formError().isEmpty(), qPrintable(dialog.formError()));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_about")), Qt::LeftButton);
    // Stays null if no visible about window is found or if it has no such label, and the check
    // after the loop reports either case.
    const QLabel *shown = nullptr;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("About") && window->isVisible())
            shown = window->findChild<QLabel *>(QStringLiteral("label_version"));
    }
    QVERIFY(shown);
    QCOMPARE(shown->text(), versionLabel);
}

QTEST_MAIN(TestVersion)
#include "tst_version.moc"
