// The design notes name only what exists: every test that they cite as holding a rule is a test
// function of the suite named, every suite is a suite, and every function is declared in the
// sources. A test renamed or moved, or a function gone, fails here until the notes follow.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString sourceDir = QStringLiteral(TOLVANE_SOURCE_DIR);

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// The source of each suite, by its name: tests/tst_NAME.cpp and tests/endtoend/tst_NAME.cpp.
QHash<QString, QString> suites()
{
    QHash<QString, QString> found;
    QDirIterator files(sourceDir + QStringLiteral("/tests"), { QStringLiteral("tst_*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        found.insert(QFileInfo(path).completeBaseName(), readAll(path));
    }
    return found;
}

// Code alone: the comments and literals of a source, which may name anything, blanked out.
QString codeOf(const QString &source)
{
    static const QRegularExpression commentsAndLiterals(
        QStringLiteral("\"(?:[^\"\\\\\\n]|\\\\.)*\"|'(?:[^'\\\\\\n]|\\\\.)*'|//[^\\n]*|/\\*[\\s\\S]*?\\*/"));
    return QString(source).replace(commentsAndLiterals, QStringLiteral(" "));
}

// The program's own source files, by their path under the project root, code alone.
QHash<QString, QString> productSources()
{
    QHash<QString, QString> all;
    for (const QString &folder : QDir(sourceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder == QLatin1String("tests") || folder.startsWith(QLatin1String("build")))
            continue;
        QDirIterator files(sourceDir + QLatin1Char('/') + folder, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            all.insert(QDir(sourceDir).relativeFilePath(path), codeOf(readAll(path)));
        }
    }
    return all;
}

bool holds(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

// Whether the sources declare a function of that qualified name (a::b::name): a namespace that
// names a folder of the project is looked for there; a class is one that the sources declare,
// the function a member of it, defined as Class::name( or declared in the class's file.
bool isDeclared(const QHash<QString, QString> &sources, const QStringList &qualifiedName)
{
    const QString name = QRegularExpression::escape(qualifiedName.last());
    const QString call = QStringLiteral("\\b%1\\s*\\(").arg(name);
    const QStringList scopes = qualifiedName.mid(0, qualifiedName.size() - 1);
    const QString folder = !scopes.isEmpty() && scopes.first().at(0).isLower() ? scopes.first() + QLatin1Char('/') : QString();
    const QString owner = !scopes.isEmpty() && scopes.last().at(0).isUpper() ? QRegularExpression::escape(scopes.last()) : QString();
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        if (!source.key().startsWith(folder))
            continue;
        if (owner.isEmpty() ? holds(source.value(), call)
                            : holds(source.value(), QStringLiteral("\\b%1::%2\\s*\\(").arg(owner, name))
                    || (holds(source.value(), QStringLiteral("\\b(class|struct)\\s+%1\\b").arg(owner)) && holds(source.value(), call)))
            return true;
    }
    return false;
}

bool isTestFunction(const QString &suite, const QString &function)
{
    return QRegularExpression(QStringLiteral("\\bvoid\\s+%1\\s*\\(\\s*\\)").arg(QRegularExpression::escape(function))).match(suite).hasMatch();
}

} // namespace

class TestDesignNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void citedTestsExist()
    {
        const QString notes = readAll(sourceDir + QStringLiteral("/docs/design.md"));
        const QHash<QString, QString> sources = suites();
        QStringList missing;
        int cited = 0;
        // `tst_suite::function`
        QRegularExpressionMatchIterator tests = QRegularExpression(QStringLiteral("`(tst_\\w+)::(\\w+)`")).globalMatch(notes);
        while (tests.hasNext()) {
            const QRegularExpressionMatch test = tests.next();
            ++cited;
            if (!sources.contains(test.captured(1)))
                missing.append(test.captured(1) + QStringLiteral(" (no such suite)"));
            else if (!isTestFunction(sources.value(test.captured(1)), test.captured(2)))
                missing.append(test.captured(0));
        }
        // `tst_suite` alone, or as tests/tst_suite.cpp
        QRegularExpressionMatchIterator named = QRegularExpression(QStringLiteral("\\b(tst_\\w+?)(?:\\.cpp|::|`)")).globalMatch(notes);
        while (named.hasNext()) {
            const QString suite = named.next().captured(1);
            if (!sources.contains(suite))
                missing.append(suite + QStringLiteral(" (no such suite)"));
        }
        QVERIFY2(cited > 0, "the notes cite no test as tst_suite::function");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // `name()`, `Class::name()`, `namespace::name()`, `namespace::Class::name()`; Qt's functions
    // are written with their class.
    void citedFunctionsExist()
    {
        const QString notes = readAll(sourceDir + QStringLiteral("/docs/design.md"));
        const QHash<QString, QString> sources = productSources();
        QStringList missing;
        QSet<QString> checked;
        QRegularExpressionMatchIterator functions = QRegularExpression(QStringLiteral("`((?:[A-Za-z_]\\w*::)*[A-Za-z_]\\w*)\\(\\)`")).globalMatch(notes);
        while (functions.hasNext()) {
            const QString function = functions.next().captured(1);
            // Qt's own (QDialog::reject()) are Qt's to keep.
            if (checked.contains(function) || QRegularExpression(QStringLiteral("^Q[A-Z]")).match(function).hasMatch())
                continue;
            checked.insert(function);
            if (!isDeclared(sources, function.split(QStringLiteral("::"))))
                missing.append(function + QStringLiteral("()"));
        }
        QVERIFY2(!checked.isEmpty(), "the notes name no function");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestDesignNotes)
#include "tst_designnotes.moc"
