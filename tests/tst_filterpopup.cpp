#include "widgets/filterpopup.h"
#include "tests/support/filtertyping.h"
#include "tests/support/markingsteps.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <memory>

namespace {

const QString local = QStringLiteral("Local (On this Computer)");

// A window with one editable box of plain entries, filtered as the dialog filters its boxes, and
// a line after it that Tab leaves the box for. Entries named greyed are offered greyed.
class FilterFixture
{
public:
    FilterFixture(const QStringList &names, const QVector<QStringList> &details, FilterPopup::TypedText typedText,
                  const QStringList &greyed = {})
    {
        for (const QString &name : names) {
            auto *entry = new QStandardItem(name);
            entry->setEnabled(!greyed.contains(name));
            m_model.appendRow(entry);
        }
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
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit(&window));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
    }

    QWidget window;
    QComboBox *box;
    FilterPopup *popup;
    std::atomic<QThread *> entriesMadeOn { nullptr };

private:
    QStandardItemModel m_model;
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
    // A host that no terminal line may name is greyed, as the dialog's list greys it.
    return std::make_unique<FilterFixture>(names, details, FilterPopup::TypedText::Refused, QStringList { "$(touch /home/me/pwned)" });
}

// The destination box, in which up to limit entries can be marked.
std::unique_ptr<FilterFixture> markingBox(int limit)
{
    std::unique_ptr<FilterFixture> f = destinationBox();
    f->popup->setMarkLimit(limit);
    return f;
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
Q_DECLARE_METATYPE(FilterPopup::State)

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
    void marksChooseTogetherInTheBoxOrder_data();
    void marksChooseTogetherInTheBoxOrder();
    void aChoiceOfOneEntryIsNotTogether_data();
    void aChoiceOfOneEntryIsNotTogether();
    void escapeDropsTheMarks_data();
    void escapeDropsTheMarks();
    void greyedHostsCannotBeMarked_data();
    void greyedHostsCannotBeMarked();
    void marksStopAtTheLimit_data();
    void marksStopAtTheLimit();
    void stateFollowsTheTyping_data();
    void stateFollowsTheTyping();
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

namespace {

// The rows of the entries named, in the box's order.
QVector<int> boxRows(const QComboBox *box, const QStringList &names)
{
    QVector<int> rows;
    for (const QString &name : boxSteps::inTheBoxOrder(box, names))
        rows.append(box->findText(name, Qt::MatchExactly));
    return rows;
}

} // namespace

void TestFilterPopup::marksChooseTogetherInTheBoxOrder_data()
{
    boxSteps::addMarkingColumns();
    boxSteps::addWaysToChooseByMarks();
}

// Marks keep the list open and show a check mark; closing it chooses the marked entries in the
// box's order, whatever the order of marking: the box shows them all, the first is its current
// entry, and picked tells it once, the box's own activated not at all.
void TestFilterPopup::marksChooseTogetherInTheBoxOrder()
{
    QFETCH(boxSteps::Finder, find);
    QFETCH(boxSteps::Step, mark);
    QFETCH(boxSteps::Step, close);
    const std::unique_ptr<FilterFixture> f = markingBox(32);
    QSignalSpy picked(f->popup, &FilterPopup::picked);
    QSignalSpy activated(f->box, QOverload<int>::of(&QComboBox::activated));
    const QStringList hosts = boxSteps::inTheBoxOrder(f->box, { "web1", "db", "pi-garage" });
    for (auto host = hosts.crbegin(); host != hosts.crend(); ++host) {
        find(f->box, *host);
        mark(f->box);
        QVERIFY(boxSteps::openList(f->box));
        QVERIFY(boxSteps::highlightedIsMarked(f->box));
    }
    QCOMPARE(picked.count(), 0);
    close(f->box);
    QVERIFY(!boxSteps::openList(f->box));

    const QVector<int> rows = boxRows(f->box, hosts);
    QCOMPARE(f->popup->chosenTogether(), rows);
    QCOMPARE(f->box->currentIndex(), rows.first());
    QCOMPARE(f->box->currentText(), hosts.join(QStringLiteral(", ")));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toInt(), rows.first());
    QCOMPARE(activated.count(), 0);
    QCOMPARE(f->popup->state(), FilterPopup::State::Idle);
}

using ChoiceOfOne = void (*)(FilterFixture &f);
Q_DECLARE_METATYPE(ChoiceOfOne)

namespace {

void pickAMatch(FilterFixture &f)
{
    boxSteps::search(f.box, QStringLiteral("gitlab"));
    boxSteps::pressEnter(f.box);
}
void chooseInTheFullList(FilterFixture &f)
{
    boxSteps::highlightInFullList(f.box, QStringLiteral("gitlab"));
    boxSteps::pressEnterInFullList(f.box);
}
void changeTheEntries(FilterFixture &f)
{
    f.box->addItem(QStringLiteral("new-host"));
}

} // namespace

void TestFilterPopup::aChoiceOfOneEntryIsNotTogether_data()
{
    QTest::addColumn<ChoiceOfOne>("choice");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a match picked") << &pickAMatch << "gitlab";
    QTest::newRow("an entry chosen in the box's own list") << &chooseInTheFullList << "gitlab";
    QTest::newRow("the box's entries changed") << &changeTheEntries << "web1, db";
}

// After a choice by marks, a choice of one entry, and a change of the box's entries, leave
// nothing chosen together.
void TestFilterPopup::aChoiceOfOneEntryIsNotTogether()
{
    QFETCH(ChoiceOfOne, choice);
    QFETCH(QString, shown);
    const std::unique_ptr<FilterFixture> f = markingBox(32);
    for (const QString &host : { QStringLiteral("web1"), QStringLiteral("db") }) {
        boxSteps::search(f->box, host);
        boxSteps::pressCtrlEnter(f->box);
    }
    boxSteps::pressEnter(f->box);
    QCOMPARE(f->popup->chosenTogether(), boxRows(f->box, { "web1", "db" }));
    choice(*f);
    QCOMPARE(f->popup->chosenTogether(), QVector<int>());
    QCOMPARE(f->box->currentText(), shown);
}

void TestFilterPopup::escapeDropsTheMarks_data()
{
    boxSteps::addMarkingColumns();
    QTest::addColumn<boxSteps::Step>("escape");

    QTest::newRow("list of matches") << &boxSteps::search << &boxSteps::pressCtrlEnter << &boxSteps::pressEnter << &boxSteps::pressEscape;
    QTest::newRow("full list") << &boxSteps::highlightInFullList << &boxSteps::pressCtrlSpaceInFullList << &boxSteps::pressEnterInFullList
                               << &boxSteps::pressEscapeInFullList;
}

// Escape closes the list and drops its marks: the box keeps what it had, and the next choice is
// of the entry alone.
void TestFilterPopup::escapeDropsTheMarks()
{
    QFETCH(boxSteps::Finder, find);
    QFETCH(boxSteps::Step, mark);
    QFETCH(boxSteps::Step, close);
    QFETCH(boxSteps::Step, escape);
    const std::unique_ptr<FilterFixture> f = markingBox(32);
    QSignalSpy picked(f->popup, &FilterPopup::picked);
    for (const QString &host : { QStringLiteral("web1"), QStringLiteral("db") }) {
        find(f->box, host);
        mark(f->box);
        QVERIFY(boxSteps::highlightedIsMarked(f->box));
    }
    escape(f->box);
    QVERIFY(!boxSteps::openList(f->box));
    QCOMPARE(f->box->currentText(), local);
    QCOMPARE(picked.count(), 0);

    find(f->box, QStringLiteral("db"));
    QVERIFY(!boxSteps::highlightedIsMarked(f->box));
    close(f->box);
    QCOMPARE(f->box->currentText(), QStringLiteral("db"));
    QCOMPARE(f->popup->chosenTogether(), QVector<int>());
}

void TestFilterPopup::greyedHostsCannotBeMarked_data()
{
    QTest::addColumn<boxSteps::Finder>("find");
    QTest::addColumn<boxSteps::Step>("close");
    QTest::addColumn<QStringList>("nothingMatched");

    // A search for the greyed host alone matches nothing that can be chosen.
    QTest::newRow("list of matches") << &boxSteps::search << &boxSteps::pressEnter << QStringList { "touch" };
    QTest::newRow("full list") << &boxSteps::highlightInFullList << &boxSteps::pressEnterInFullList << QStringList();
}

// A greyed host is never highlighted, by the keys or the mouse, so only a Ctrl+click reaches it.
void TestFilterPopup::greyedHostsCannotBeMarked()
{
    QFETCH(boxSteps::Finder, find);
    QFETCH(boxSteps::Step, close);
    QFETCH(QStringList, nothingMatched);
    const std::unique_ptr<FilterFixture> f = markingBox(32);
    QSignalSpy picked(f->popup, &FilterPopup::picked);
    QSignalSpy unmatched(f->popup, &FilterPopup::nothingMatched);
    find(f->box, QStringLiteral("touch"));
    QAbstractItemView *list = boxSteps::openList(f->box);
    QVERIFY(list);
    const QModelIndexList greyed = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("touch"), 1, Qt::MatchContains);
    QCOMPARE(greyed.size(), 1);
    QVERIFY(!(greyed[0].flags() & Qt::ItemIsEnabled));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualRect(greyed[0]).center());
    QVERIFY(list->isVisible());
    QVERIFY(!boxSteps::showsCheckMark(list, greyed[0]));
    close(f->box);
    QCOMPARE(f->box->currentText(), local);
    QCOMPARE(picked.count(), 0);
    QStringList said;
    for (const QList<QVariant> &signal : unmatched)
        said.append(signal.first().toString());
    QCOMPARE(said, nothingMatched);
}

void TestFilterPopup::marksStopAtTheLimit_data()
{
    boxSteps::addMarkingColumns();
    QTest::addColumn<boxSteps::MarkNote>("note");

    QTest::newRow("list of matches") << &boxSteps::search << &boxSteps::pressCtrlEnter << &boxSteps::pressEnter << &boxSteps::matchCountText;
    QTest::newRow("full list") << &boxSteps::highlightInFullList << &boxSteps::pressCtrlEnterInFullList << &boxSteps::pressEnterInFullList
                               << &boxSteps::toolTipText;
}

// A mark past the limit is refused with a note, and the list stays open with those marked so
// far, which closing it chooses.
void TestFilterPopup::marksStopAtTheLimit()
{
    QFETCH(boxSteps::Finder, find);
    QFETCH(boxSteps::Step, mark);
    QFETCH(boxSteps::Step, close);
    QFETCH(boxSteps::MarkNote, note);
    const std::unique_ptr<FilterFixture> f = markingBox(2);
    const QStringList marked { "db", "gitlab" };
    for (const QString &host : marked) {
        find(f->box, host);
        mark(f->box);
        QVERIFY(boxSteps::highlightedIsMarked(f->box));
    }
    find(f->box, QStringLiteral("web1"));
    mark(f->box);
    QVERIFY(!boxSteps::highlightedIsMarked(f->box));
    QCOMPARE(note(f->box), QStringLiteral("At most 2 entries can be chosen at once."));
    QVERIFY(boxSteps::openList(f->box));
    close(f->box);
    QCOMPARE(f->popup->chosenTogether(), boxRows(f->box, marked));
}

using PopupStep = void (*)(FilterFixture &f);
Q_DECLARE_METATYPE(QVector<PopupStep>)

namespace {

void awaitEntries(FilterFixture &f)
{
    f.popup->setEntriesComing(true);
}
void entriesArrive(FilterFixture &f)
{
    f.popup->setEntriesComing(false);
}
void typeGit(FilterFixture &f)
{
    typeInto(f.box, QStringLiteral("git"));
}
void typeUnmatched(FilterFixture &f)
{
    typeInto(f.box, QStringLiteral("zzz"));
}
void typeBackspace(FilterFixture &f)
{
    QTest::keyClick(f.box, Qt::Key_Backspace);
}
void enter(FilterFixture &f)
{
    QTest::keyClick(f.box, Qt::Key_Return);
}
void escape(FilterFixture &f)
{
    QTest::keyClick(f.box, Qt::Key_Escape);
}
void finish(FilterFixture &f)
{
    f.popup->finishSearch();
}

} // namespace

void TestFilterPopup::stateFollowsTheTyping_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<FilterPopup::TypedText>("typedText");
    QTest::addColumn<QVector<PopupStep>>("steps");
    QTest::addColumn<FilterPopup::State>("state");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("listShown");

    using State = FilterPopup::State;
    const QStringList hosts { local, "web1", "db", "gitlab", "pi-garage" };
    const QStringList commands { "", "git status", "gitk" };
    const auto refused = FilterPopup::TypedText::Refused;
    const auto kept = FilterPopup::TypedText::Kept;
    QTest::newRow("nothing typed") << hosts << refused << QVector<PopupStep>() << State::Idle << local << false;
    QTest::newRow("typing starts a search") << hosts << refused << QVector<PopupStep> { &typeGit } << State::Searching << "git" << true;
    QTest::newRow("Enter ends it on the match") << hosts << refused << QVector<PopupStep> { &typeGit, &enter } << State::Idle << "gitlab" << false;
    QTest::newRow("Escape puts back the entry") << hosts << refused << QVector<PopupStep> { &typeGit, &escape } << State::Idle << local << false;
    QTest::newRow("the entries awaited") << hosts << refused << QVector<PopupStep> { &awaitEntries } << State::AwaitingEntries << local << false;
    QTest::newRow("typed before the entries") << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit } << State::SearchingBeforeEntries
                                              << "git" << true;
    QTest::newRow("the entries awaited during a search")
        << hosts << refused << QVector<PopupStep> { &typeGit, &awaitEntries } << State::SearchingBeforeEntries << "git" << true;
    QTest::newRow("an ending before the entries is held")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit, &enter } << State::EndingHeld << "git" << false;
    QTest::newRow("finishing before the entries is held too")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit, &finish } << State::EndingHeld << "git" << false;
    QTest::newRow("typing after a held ending keeps it held")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit, &enter, &typeBackspace } << State::EndingHeld << "gi" << true;
    QTest::newRow("Escape after a held ending puts back the entry")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit, &enter, &escape } << State::AwaitingEntries << local << false;
    QTest::newRow("the entries' coming ends a held search on them")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit, &enter, &entriesArrive } << State::Idle << "gitlab" << false;
    QTest::newRow("a held search that matches nothing puts back the entry")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeUnmatched, &enter, &entriesArrive } << State::Idle << local << false;
    QTest::newRow("the entries' coming searches again a search under way")
        << hosts << refused << QVector<PopupStep> { &awaitEntries, &typeGit, &entriesArrive } << State::Searching << "git" << true;
    QTest::newRow("the entries' coming with nothing typed") << hosts << refused << QVector<PopupStep> { &awaitEntries, &entriesArrive } << State::Idle
                                                            << local << false;
    QTest::newRow("a box keeping typed text ends at once before the entries")
        << commands << kept << QVector<PopupStep> { &awaitEntries, &typeGit, &finish } << State::AwaitingEntries << "git" << false;
    QTest::newRow("a box keeping typed text: Enter with none highlighted")
        << commands << kept << QVector<PopupStep> { &typeGit, &enter } << State::Idle << "git" << false;
}

// The filter's state after each sequence of typing, endings and the entries' coming, and what the
// box and its list show then.
void TestFilterPopup::stateFollowsTheTyping()
{
    QFETCH(QStringList, entries);
    QFETCH(FilterPopup::TypedText, typedText);
    QFETCH(QVector<PopupStep>, steps);
    QFETCH(FilterPopup::State, state);
    QFETCH(QString, shown);
    QFETCH(bool, listShown);
    FilterFixture f(entries, {}, typedText);
    for (const PopupStep step : steps)
        step(f);
    QCOMPARE(f.popup->state(), state);
    QCOMPARE(f.popup->isSearching(), state == FilterPopup::State::Searching || state == FilterPopup::State::SearchingBeforeEntries
                 || state == FilterPopup::State::EndingHeld);
    QCOMPARE(f.box->currentText(), shown);
    QCOMPARE(matchList(f.box)->isVisible(), listShown);
}

QTEST_MAIN(TestFilterPopup)
#include "tst_filterpopup.moc"
