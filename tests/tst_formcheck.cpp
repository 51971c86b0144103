#include "forms/checkedform.h"
#include "forms/formpath.h"

#include "tests/support/allowedproperties.h"
#include "tests/support/formedits.h"
#include "tests/support/refusedforms.h"
#include "tests/support/workingdirectory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QTranslator>

#include <optional>

// Checking a form before anything of it is built, with no widget: what a form may hold, what
// it may not, and what a checked form tells its window.
class TestFormCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void brokenForm_data();
    void brokenForm();
    void builtInFormsPass_data();
    void builtInFormsPass();
    void allowedProperty_data();
    void allowedProperty();
    void allowedBuilderProperty_data();
    void allowedBuilderProperty();
    void windowBeforeBuilding_data();
    void windowBeforeBuilding();
};

namespace {

// Translates every text into its context, source and comment, so that a test sees which of
// them a translation was asked for with.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        return QStringLiteral("%1|%2|%3").arg(QLatin1String(context), QLatin1String(sourceText), QLatin1String(disambiguation));
    }

    bool isEmpty() const override { return false; }
};

// The form placed as ui/ file under the working directory, read and checked from there.
std::optional<forms::CheckedForm> readPlaced(const QString &file, const QByteArray &form, QString *errorMessage)
{
    const WorkingDirectory directory;
    directory.placeForm(file, form);
    // Named by a form, a FIFO would block the check if it were opened.
    directory.tree.makeFifo(QStringLiteral("fifo"));
    return forms::CheckedForm::read(forms::formPath(file), errorMessage);
}

// An edit of the built-in form file passes the check, read from ui/.
void verifyPasses(const QString &file, const QByteArray &form)
{
    QVERIFY(form != builtInForm(file));
    QString error;
    const std::optional<forms::CheckedForm> read = readPlaced(file, form, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->contents(), form);
}

} // namespace

void TestFormCheck::brokenForm_data()
{
    refusedFormTable();
}

// A form that cannot be read, or that holds what a form may not, is refused with the reason.
void TestFormCheck::brokenForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QString, error);
    QString message;
    QVERIFY(!readPlaced(QStringLiteral("tolvane.ui"), form, &message));
    QVERIFY2(message.startsWith(error), qPrintable(message));
}

void TestFormCheck::builtInFormsPass_data()
{
    builtInFormTable();
}

// The program's own forms, built in as they are in ui/, pass the check that every form passes.
void TestFormCheck::builtInFormsPass()
{
    QFETCH(QString, path);
    QString error;
    const std::optional<forms::CheckedForm> read = forms::CheckedForm::read(path, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->contents(), builtInForm(QFileInfo(path).fileName()));
}

void TestFormCheck::allowedProperty_data()
{
    allowedPropertyTable();
}

// Each property that a form may set on the built-in forms passes the check.
void TestFormCheck::allowedProperty()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, form);
    verifyPasses(file, form);
}

void TestFormCheck::allowedBuilderProperty_data()
{
    allowedBuilderPropertyTable();
}

// The properties that the form builder applies itself, and the spacers', pass the check.
void TestFormCheck::allowedBuilderProperty()
{
    QFETCH(QByteArray, form);
    verifyPasses(QStringLiteral("tolvane.ui"), form);
}

void TestFormCheck::windowBeforeBuilding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<bool>("marked"); // translated by a MarkingTranslator
    QTest::addColumn<QSize>("size"); // invalid where the form gives none
    QTest::addColumn<QString>("title"); // null where the form gives none

    const QByteArray aboutForm = builtInForm(QStringLiteral("about.ui"));
    const QByteArray aboutTitle = "<string>About Tolvane</string>";
    QTest::newRow("the dialog, whose title is not translated") << "tolvane.ui" << projectForm() << true << QSize(480, 500) << "Tolvane";
    QTest::newRow("the about window") << "about.ui" << aboutForm << false << QSize(360, 180) << "About Tolvane";
    QTest::newRow("the about window, translated in its form's context")
        << "about.ui" << aboutForm << true << QSize(360, 180) << "About|About Tolvane|";
    QTest::newRow("a title with a comment")
        << "about.ui" << QByteArray(aboutForm).replace(aboutTitle, "<string comment=\"window\">About Tolvane</string>") << true
        << QSize(360, 180) << "About|About Tolvane|window";
    QTest::newRow("a title marked as not translated")
        << "about.ui" << QByteArray(aboutForm).replace(aboutTitle, "<string notr=\"yes\">About Tolvane</string>") << true
        << QSize(360, 180) << "About Tolvane";
    QTest::newRow("a geometry and a title on a widget only")
        << "tolvane.ui" << withGeometryAndTitleOnWidgetsOnly() << true << QSize() << QString();
}

// The size and title that a form gives its window are known from the checked form: the title
// translated in the context of the form's class, with its comment, unless marked otherwise.
void TestFormCheck::windowBeforeBuilding()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, form);
    QFETCH(bool, marked);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    MarkingTranslator translator;
    if (marked)
        QVERIFY(QCoreApplication::installTranslator(&translator));
    QString error;
    const std::optional<forms::CheckedForm> read = readPlaced(file, form, &error);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->windowSize().value_or(QSize()), size);
    QCOMPARE(read->windowTitle().value_or(QString()), title);
    QCOMPARE(read->windowTitle().has_value(), !title.isNull());
}

QTEST_GUILESS_MAIN(TestFormCheck)
#include "tst_formcheck.moc"
