#include "widgets/filterpopup.h"
#include "tests/support/filtertyping.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QStringListModel>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <memory>

namespace {

const QString local = QStringLiteral("Local (On this Computer)");

// A window with one editable box of plain entries, filtered as the dialog filters its boxes.
class FilterFixture
{
public:
    FilterFixture(const QStringList &names, const QVector<QStringList> &details, FilterPopup::TypedText typedText)
        : m_model(names)
    {
        box = new QComboBox(&window);
        box->setEditable(true);
        box->setModel(&m_model);
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        // What the box would do itself with Enter and the end of an edit is the filter's.
        QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
        QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
        popup = new FilterPopup(box, typedText, [this, names, details] {
            return [made = &entriesMadeOn, names, details] {
                *made = QThread::currentThread();
                return base::SearchEntries { names, details };
            };
        });
        (new QVBoxLayout(&window))->addWidget(box);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
    }

    QWidget window;
    QComboBox *box;
    FilterPopup *popup;
    std::atomic<QThread *> entriesMadeOn { nullptr };

private:
    QStringListModel m_model;
};

// The command box: a blank entry, the default commands, the local entry's own; typed text stays.
std::unique_ptr<FilterFixture> commandBox(const QStringList &commands)
{
    return std::make_unique<FilterFixture>(QStringList { QString() } + commands + QStringList { "local-only" }, QVector<QStringList>(),
                                           FilterPopup::TypedText::Kept);
}

const QStringList nginxCommands { "tail -f /var/log/nginx/error.log", "uptime", "restart nginx", "NGINX -t" };

// The destination box: this computer and hosts, found also by what their files say and by the
// files' names; it always shows one of its entries.
std::unique_ptr<FilterFixture> destinationBox()
{
    const QStringList names { local, "web1", "db", "gitlab", "pi-garage", "$(touch /home/me/pwned)", "../.ssh/config.d/web1", ".." };
    const QVector<QStringList> details { {},
                                         { "192.0.2.10", "deploy", "web1" },
                                         { "db" },
                                         { "gitlab" },
                                         { "gitlab", "pi-garage" },
                                         { "hostile" },
                                         { "slash" },
                                         { "dots" } };
    return std::make_unique<FilterFixture>(names, details, FilterPopup::TypedText::Refused);
}

// The texts that a line edit showed, each time it was painted.
class PaintedTexts : public QObject
{
public:
    explicit PaintedTexts(QLineEdit *edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit && event->type() == QEvent::Paint)
            texts.append(m_edit->text());
        return false;
    }

private:
    QLineEdit *m_edit;
};

// A blank entry, shown first as in the command box, then count jobs.
QStringList jobs(int count)
{
    QStringList names { QString() };
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("job-%1").arg(i));
    return names;
}

} // namespace

Q_DECLARE_METATYPE(FilterPopup::TypedText)

class TestFilterPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingFiltersCommands_data();
    void typingFiltersCommands();
    void typingFiltersDestinations_data();
    void typingFiltersDestinations();
    void matchesAreCounted_data();
    void matchesAreCounted();
    void destinationMatchesAreCounted();
    void typedCharacterIsPaintedFirst_data();
    void typedCharacterIsPaintedFirst();
};

namespace {

// Types into the box, compares what the list offers, presses the keys and compares what the box
// shows then.
void typeAndPress(QComboBox *box, const QString &typed, const QStringList &expected, const QList<int> &keys, const QString &shown)
{
    typeInto(box, typed);
    QCOMPARE(offered(box), expected);
    for (const int key : keys)
        QTest::keyClick(box, Qt::Key(key));
    QVERIFY(offered(box).isEmpty() || keys.isEmpty());
    QCOMPARE(box->currentText(), shown);
}

void addKeyColumns()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
}

} // namespace

void TestFilterPopup::typingFiltersCommands_data()
{
    addKeyColumns();
    const QList<int> downEnter { Qt::Key_Down, Qt::Key_Return };
    const QStringList nginx { "NGINX -t", "tail -f /var/log/nginx/error.log", "restart nginx" };
    QTest::newRow("commands holding the text, the one starting with it first, ignoring case, none highlighted")
        << "ngi" << nginx << downEnter << "NGINX -t";
    QTest::newRow("Down moves the highlight")
        << "ngi" << nginx << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return }
        << "tail -f /var/log/nginx/error.log";
    QTest::newRow("more words than the start of an entry") << "restart ngi" << QStringList { "restart nginx" } << downEnter << "restart nginx";
    QTest::newRow("Escape closes the list and keeps the typed command") << "ngi" << nginx << QList<int> { Qt::Key_Down, Qt::Key_Escape } << "ngi";
    QTest::newRow("nothing matches: no list, the typed text stays") << "nginx -T; reboot" << QStringList() << QList<int>() << "nginx -T; reboot";
}

// Typing narrows a box's entries to those holding the text; the keys move through them, pick one
// or keep what was typed.
void TestFilterPopup::typingFiltersCommands()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    const std::unique_ptr<FilterFixture> f = commandBox(nginxCommands);
    typeAndPress(f->box, typed, offered, keys, shown);
}

void TestFilterPopup::typingFiltersDestinations_data()
{
    addKeyColumns();
    QTest::newRow("a host by the middle of its name, highlighted") << "garage" << QStringList { ">pi-garage" } << QList<int> { Qt::Key_Return } << "pi-garage";
    QTest::newRow("Escape puts back the destination") << "git" << QStringList { ">gitlab", "pi-garage" } << QList<int> { Qt::Key_Escape } << local;
}

// Typing into a box that always shows one of its entries searches them; Enter picks the
// highlighted match, Escape puts back what was there.
void TestFilterPopup::typingFiltersDestinations()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    const std::unique_ptr<FilterFixture> f = destinationBox();
    typeAndPress(f->box, typed, offered, keys, shown);
}

void TestFilterPopup::matchesAreCounted_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("count");

    QStringList jobs;
    for (int i = 0; i < 10000; ++i)
        jobs.append(QStringLiteral("job-%1").arg(i));
    QTest::newRow("commands, in English") << jobs << "en_US" << "job-999" << "11 of 10,002";
    QTest::newRow("commands, German digit grouping") << jobs << "de_DE" << "job-999" << "11 of 10.002";
    QTest::newRow("one match") << jobs << "en_US" << "job-9999" << "1 of 10,002";
}

// The list's last line says how many entries match, of how many, as the locale writes numbers:
// here of the blank entry, 10,000 jobs and the local entry's own command.
void TestFilterPopup::matchesAreCounted()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, count);
    const std::unique_ptr<FilterFixture> f = commandBox(commands);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    typeInto(f->box, typed);
    QLocale::setDefault(before);
    const QLabel *line = matchCount(f->box);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), count);
}

// The same for hosts: this computer and seven hosts.
void TestFilterPopup::destinationMatchesAreCounted()
{
    const std::unique_ptr<FilterFixture> f = destinationBox();
    typeInto(f->box, QStringLiteral("git"));
    const QLabel *line = matchCount(f->box);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("2 of 8"));
}

void TestFilterPopup::typedCharacterIsPaintedFirst_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<FilterPopup::TypedText>("typedText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("paintedWhenChanged");
    QTest::addColumn<bool>("entriesMadeOffGuiThread");

    const QStringList jobKeys { "j", "jo", "job", "job-", "job-2" };
    QTest::newRow("a short list, searched as the key is handled") << jobs(10) << FilterPopup::TypedText::Kept << "job-2" << jobKeys << false;
    QTest::newRow("a long list, searched off the GUI thread") << jobs(30000) << FilterPopup::TypedText::Kept << "job-2" << jobKeys << true;
    QTest::newRow("a box that refuses typed text") << jobs(10) << FilterPopup::TypedText::Refused << "job-2" << jobKeys << false;
}

// Each typed character is painted before the box says that its text changed, so that what its
// users do then (the dialog's preview of what runs) does not hold the character back; the search
// comes after the paint, and its matches leave the typed text alone. A long list's entries are
// made beside its search, where they hold back no key.
void TestFilterPopup::typedCharacterIsPaintedFirst()
{
    QFETCH(QStringList, entries);
    QFETCH(FilterPopup::TypedText, typedText);
    QFETCH(QString, typed);
    QFETCH(QStringList, paintedWhenChanged);
    QFETCH(bool, entriesMadeOffGuiThread);
    FilterFixture f(entries, {}, typedText);
    const auto *painted = new PaintedTexts(f.box->lineEdit());
    QStringList lastPainted;
    QObject::connect(f.box, &QComboBox::editTextChanged, f.box, [painted, &lastPainted] {
        lastPainted.append(painted->texts.isEmpty() ? QString() : painted->texts.last());
    });
    typeInto(f.box, typed);
    QCOMPARE(lastPainted, paintedWhenChanged);
    // The matches follow, and leave the typed text as it was painted.
    QVERIFY(QTest::qWaitFor([&f] { return matchList(f.box)->isVisible(); }, 30000));
    QCOMPARE(f.box->currentText(), typed);
    QCOMPARE(lastPainted, paintedWhenChanged);
    QVERIFY(f.entriesMadeOn);
    QCOMPARE(f.entriesMadeOn != QThread::currentThread(), entriesMadeOffGuiThread);
}

QTEST_MAIN(TestFilterPopup)
#include "tst_filterpopup.moc"
