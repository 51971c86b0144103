/*
 * Checks the shipped translations at three levels: the .ts sources in the source tree, the .qm
 * files in the program's resources, and the texts that the running dialog shows. messagesOf()
 * reads a source into a list of messages, which are then compared with what QTranslator returns
 * from the built file. TranslatedDialog brings up the dialog in a chosen locale over a temporary
 * home, and the tests read its labels, its status area and its about window. The _data slots
 * supply one row per language, and the slot of the same name runs once for each row.
 */
#include "app/tolvane.h"
#include "app/translations.h"

#include "tests/support/fixturetree.h"
#include "tests/support/listsread.h"
#include "tests/support/standins.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// The codes fill in the file names tolvane_%1.ts and tolvane_%1.qm, so an entry added here needs
// both files. Three of the tests take their rows from this list.
const QStringList shippedLanguages { "de", "fr", "es", "pt_BR", "ru", "zh_CN" };

// A home with a host, so that the dialog comes up as a user's does.
class TranslatedDialog
{
public:
    // HOME has to point at the fixture, and the translations have to exist, before the dialog is
    // made. The dialog is therefore created in the body, after the members are initialised, and
    // not in the initialiser list, where its place as first member would put it ahead of them.
    explicit TranslatedDialog(const QLocale &locale)
        : m_homeVariable("HOME", QFile::encodeName(m_home.path()))
        , m_translations(locale)
    {
        // ssh takes a relative Include in the user's configuration from ~/.ssh, so web1 is found
        // through the included file.
        m_home.write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
        m_home.write(QStringLiteral(".ssh/config.d/web1"), "Host web1\n");
        dialog = std::make_unique<Tolvane>();
        // A failed wait is only logged here. The test goes on, and its own comparisons decide the
        // result.
        if (!waitForLists(*dialog))
            qWarning("the dialog's lists were not read");
    }

    // The about window, opened as a user opens it.
    QWidget *about() const
    {
        // The click is delivered before mouseClick() returns, so the window can be looked for at
        // once among the application's top-level windows. A hidden window of the same name is
        // passed over, and without a visible one the result is null, which callers check before
        // using it.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_about")), Qt::LeftButton);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("About") && window->isVisible())
                return window;
        }
        return nullptr;
    }

    std::unique_ptr<Tolvane> dialog;

private:
    // The order of these members matters: m_homeVariable is initialised from m_home.path(), so
    // m_home must be declared before it.
    FixtureTree m_home;
    ScopedEnvironment m_homeVariable;
    Translations m_translations;
};

// A label that isn't found gives an empty string, so the caller's comparison fails with both texts
// printed instead of dereferencing null.
QString labelText(const QWidget *window, const char *objectName)
{
    const auto *label = window->findChild<QLabel *>(QLatin1String(objectName));
    return label ? label->text() : QString();
}

struct Message
{
    QString context;
    QString source;
    QString translation; // the first form of a message with plural forms
    // Stays true until a translation element with a type attribute, such as "unfinished", is read.
    // A message with no translation element at all is caught by its empty translation instead.
    bool finished = true;
    bool numerus = false;
};

// Fills the list in one pass and relies on the order of elements in a .ts file: a context's name
// comes before its messages, and a message's start tag before its source and translation, which
// are written into the last message appended. A file that can't be opened ends the whole test
// program through qFatal().
QList<Message> messagesOf(const QString &language)
{
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/translations/tolvane_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<Message> messages;
    QString context;
    QXmlStreamReader ts(&file);
    // readNextStartElement() also returns false when it meets an end tag, so its result alone
    // would stop the loop after the first closed element. atEnd() keeps it going to the end of the
    // document, or to an XML error, and the check below skips the stops at end tags.
    while (ts.readNextStartElement() || !ts.atEnd()) {
        if (!ts.isStartElement())
            continue;
        if (ts.name() == QLatin1String("name")) {
            context = ts.readElementText();
        } else if (ts.name() == QLatin1String("message")) {
            messages.append({ context, {}, {}, true, ts.attributes().value(QLatin1String("numerus")) == QLatin1String("yes") });
        } else if (ts.name() == QLatin1String("source")) {
            messages.last().source = ts.readElementText();
        } else if (ts.name() == QLatin1String("translation")) {
            messages.last().finished = ts.attributes().value(QLatin1String("type")).isEmpty();
            // With plural forms the text sits in numerusform children, and readElementText()
            // raises an error on child elements by default. Such a translation is left unread
            // here, so that the loop reaches its children.
            if (!messages.last().numerus)
                messages.last().translation = ts.readElementText();
        } else if (ts.name() == QLatin1String("numerusform") && messages.last().translation.isEmpty()) {
            // Once a form with text is stored, the condition above turns the later forms away.
            messages.last().translation = ts.readElementText();
        }
    }
    return messages;
}

// The mnemonic letters of a window's labels, buttons and group boxes, in lower case.
QStringList mnemonics(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts.append(label->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        texts.append(button->text());
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        texts.append(box->title());
    // Repeated letters stay in the list, because mnemonicsDoNotClash() finds a clash by comparing
    // the list's size with that of a set.
    QStringList letters;
    // Captures the character after an ampersand: "&Ziel:" gives "Z", stored as "z". One match is
    // taken from each text, and a text without a mnemonic adds nothing.
    static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    for (const QString &text : std::as_const(texts)) {
        const QRegularExpressionMatch match = mnemonic.match(text);
        if (match.hasMatch())
            letters.append(match.captured(1).toLower());
    }
    return letters;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dialogSpeaksTheLanguage_data();
    void dialogSpeaksTheLanguage();
    void everySourceTextIsTranslated_data();
    void everySourceTextIsTranslated();
    void mnemonicsDoNotClash_data();
    void mnemonicsDoNotClash();
    void qtsOwnTextsSpeakTheLanguage_data();
    void qtsOwnTextsSpeakTheLanguage();
};

// The translations built into the program, for the tests that read them without the dialog.
void TestTranslations::initTestCase()
{
    // Resources linked in from a static library aren't registered by themselves, and the paths
    // under ":/translations" would then not be found.
    Q_INIT_RESOURCE(translations);
}

void TestTranslations::dialogSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("destinationLabel");
    QTest::addColumn<QString>("aboutTitle");
    QTest::addColumn<QString>("status");

    QTest::newRow("German") << "de_DE" << "&Ziel:" << "Über Tolvane" << "Öffnet eine Shell auf Local (On this Computer)";
    QTest::newRow("Brazilian Portuguese")
        << "pt_BR" << "&Destino:" << "Sobre o Tolvane" << "Abre um shell em Local (On this Computer)";
    // No translation is shipped for this locale, so the source texts themselves are expected.
    QTest::newRow("a language without a translation")
        << "tlh" << "&Destination:" << "About Tolvane" << "Opens a shell on Local (On this Computer)";
}

// The dialog, its status area and the about window, all in the locale's language; the entry for
// this computer keeps its name, which its command file is named after.
void TestTranslations::dialogSpeaksTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, destinationLabel);
    QFETCH(QString, aboutTitle);
    QFETCH(QString, status);
    const StandIns standIns;
    const TranslatedDialog translated { QLocale(locale) };
    QCOMPARE(labelText(translated.dialog.get(), "label_destination"), destinationLabel);
    QCOMPARE(translated.dialog->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit_status"))->toPlainText(), status);
    const QWidget *about = translated.about();
    // Ends the test here if the window did not open, before the title is read through the pointer.
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), aboutTitle);
}

void TestTranslations::everySourceTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : shippedLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

// Each shipped translation is finished, and built into the program as its source says.
void TestTranslations::everySourceTextIsTranslated()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/tolvane_%1.qm").arg(language)));
    const QList<Message> messages = messagesOf(language);
    // The loop below would pass on an empty or nearly empty list, so a source that yields too few
    // messages must fail first.
    QVERIFY(messages.size() > 30);
    for (const Message &message : messages) {
        QVERIFY2(message.finished && !message.translation.isEmpty(), qPrintable(message.source));
        // The count of 1 selects the plural form for one item, which is the first form in the
        // shipped languages and so the one that messagesOf() keeps.
        const QString built = translator.translate(qPrintable(message.context), qPrintable(message.source), nullptr, 1);
        QCOMPARE(built, message.translation);
    }
}

void TestTranslations::mnemonicsDoNotClash_data()
{
    QTest::addColumn<QString>("locale");
    // English isn't among the shipped translations, but the mnemonics in the source texts can
    // clash too.
    QTest::newRow("English") << "en_GB";
    for (const QString &language : shippedLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

// Alt and a letter reaches one widget of a window, whatever the language.
void TestTranslations::mnemonicsDoNotClash()
{
    QFETCH(QString, locale);
    const TranslatedDialog translated { QLocale(locale) };
    const QWidget *about = translated.about();
    // The cast gives both elements the same type, which the braced list needs for its type to be
    // deduced.
    for (const QWidget *window : { static_cast<const QWidget *>(translated.dialog.get()), about }) {
        QVERIFY(window);
        const QStringList letters = mnemonics(window);
        // The set drops repeats: the letters z, a, z make a list of three but a set of two, and
        // the row fails with the letters printed.
        QVERIFY2(QSet<QString>(letters.cbegin(), letters.cend()).size() == letters.size(), qPrintable(letters.join(QLatin1Char(' '))));
    }
}

void TestTranslations::qtsOwnTextsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : shippedLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

// The texts that Qt itself shows in the dialog, such as a line edit's edit menu, are in the
// dialog's language too: the scripts install Qt's translations, and the package recommends them.
void TestTranslations::qtsOwnTextsSpeakTheLanguage()
{
    QFETCH(QString, language);
    const Translations translations { QLocale(language) };
    // translate() returns the source text when no installed translator knows it, so an unchanged
    // "&Copy" means that Qt's catalogue for the language was not loaded. The translations object
    // has to stay alive until this call.
    QVERIFY2(QCoreApplication::translate("QLineEdit", "&Copy") != QLatin1String("&Copy"), "Qt's own translations are not installed");
}

// The tests create widgets, so this main function sets up a QApplication.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
