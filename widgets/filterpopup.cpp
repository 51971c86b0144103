#include "widgets/filterpopup.h"

#include "widgets/filteredrows.h"
#include "widgets/matchdelegate.h"
#include "widgets/matchlistwindow.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QToolTip>

#include <utility>

namespace {

// Below this many entries a search takes well under a frame: it runs as the key is handled, and
// its list is painted with the character typed.
constexpr int entriesSearchedAtOnce = 20000;

bool movesThroughMatches(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

FilterPopup::FilterPopup(QComboBox *box, TypedText typedText, EntriesSource entries)
    : QObject(box)
    , m_box(box)
    , m_edit(box->lineEdit())
    , m_typedText(typedText)
    , m_search(new BackgroundSearch(std::move(entries), this))
    , m_rows(new FilteredRows(box, &m_search->search(), this))
    , m_window(new MatchListWindow(m_rows, m_edit))
    , m_matches(m_window->list())
    , m_announcement(new QTimer(this))
{
    Q_ASSERT(m_edit);
    // The keyboard stays with the box, which has the focus (its line edit is only its proxy), so
    // its events are watched, and the dialog's, to hide the list when the dialog moves or is left.
    m_matches->setItemDelegate(new MatchDelegate([this](const QModelIndex &match) { return m_marks.contains(m_rows->boxRow(match.row())); }, m_matches));
    m_box->installEventFilter(this);
    m_box->window()->installEventFilter(this);

    // The typed character is painted before anything else that the key sets off: the search,
    // and whatever the box's users do on a change of its text, would each hold the paint back
    // until the event loop came round again. Connected first, so that it runs first.
    connect(m_edit, &QLineEdit::textEdited, m_edit, [this] { m_edit->repaint(); });
    connect(m_edit, &QLineEdit::textEdited, this, &FilterPopup::filter);
    connect(m_matches, &QAbstractItemView::clicked, this, &FilterPopup::chooseFromList);
    // A Ctrl+click marks, and is no click of the list's.
    m_matchesViewport = m_matches->viewport();
    m_matchesViewport->installEventFilter(this);
    connect(m_matches->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        Q_EMIT highlighted(current.isValid() ? m_rows->boxRow(current.row()) : -1);
    });
    m_announcement->setSingleShot(true);
    m_announcement->setInterval(400);
    connect(m_announcement, &QTimer::timeout, this, &FilterPopup::announceMatches);
    connect(m_search, &BackgroundSearch::found, this, &FilterPopup::showFound);
    const auto entriesChanged = [this] {
        m_search->entriesChanged();
        m_marks.clear();
        m_chosenTogether.clear();
        putMatchesAway();
    };
    const QAbstractItemModel *rows = box->model();
    connect(rows, &QAbstractItemModel::modelReset, this, entriesChanged);
    connect(rows, &QAbstractItemModel::rowsInserted, this, entriesChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, entriesChanged);
    connect(rows, &QAbstractItemModel::dataChanged, this, entriesChanged);
    connect(rows, &QAbstractItemModel::layoutChanged, this, entriesChanged);
    // A choice from the box's own list ends a search, and is a single entry: a choice by marks is
    // the filter's own, told by picked.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] {
        m_chosenTogether.clear();
        settle();
    });
}

FilterPopup::State FilterPopup::state() const
{
    return m_state;
}

// Every change of state is made here, as the table of transitions below says.
void FilterPopup::change(Transition transition)
{
    m_state = stateAfter(m_state, transition);
}

FilterPopup::State FilterPopup::stateAfter(State state, Transition transition)
{
    switch (transition) {
    case Transition::Typed:
        // A held ending stays held: the typing goes on searching, and ends on the entries.
        return state == State::Idle ? State::Searching : state == State::AwaitingEntries ? State::SearchingBeforeEntries : state;
    case Transition::Settled:
        return entriesComing(state) ? State::AwaitingEntries : State::Idle;
    case Transition::EndingHeld:
        Q_ASSERT(state == State::SearchingBeforeEntries || state == State::EndingHeld);
        return State::EndingHeld;
    case Transition::EntriesAwaited:
        return state == State::Idle ? State::AwaitingEntries : state == State::Searching ? State::SearchingBeforeEntries : state;
    case Transition::EntriesArrived:
        return state == State::AwaitingEntries ? State::Idle : isSearching(state) ? State::Searching : state;
    }
    return state;
}

bool FilterPopup::entriesComing(State state)
{
    return state == State::AwaitingEntries || state == State::SearchingBeforeEntries || state == State::EndingHeld;
}

bool FilterPopup::isSearching(State state)
{
    return state == State::Searching || state == State::SearchingBeforeEntries || state == State::EndingHeld;
}

bool FilterPopup::isSearching() const
{
    return isSearching(m_state);
}

// The box's own list marks as the list of matches does, with the same check marks: its keys and
// clicks are watched before the list's own handling, which would close it on one entry.
void FilterPopup::setMarkLimit(int limit)
{
    m_marks.setLimit(limit);
    if (limit == 0 || m_fullList)
        return;
    m_fullList = m_box->view();
    m_fullListViewport = m_fullList->viewport();
    m_box->setItemDelegate(new MatchDelegate([this](const QModelIndex &entry) { return m_marks.contains(entry.row()); }, this));
    m_fullList->installEventFilter(this);
    m_fullListViewport->installEventFilter(this);
}

QVector<int> FilterPopup::chosenTogether() const
{
    return m_chosenTogether;
}

void FilterPopup::filter(const QString &text)
{
    change(Transition::Typed);
    m_search->drop();
    if (text.isEmpty()) {
        m_announcement->stop();
        hideMatches();
        return;
    }
    m_search->ask(text, m_box->count() >= entriesSearchedAtOnce);
}

void FilterPopup::showFound(const QVector<int> &rows)
{
    m_rows->setRows(rows);
    Q_EMIT highlighted(-1);
    m_announcement->start();
    if (m_rows->rowCount() == 0) {
        hideMatches();
        return;
    }
    // Typed text is never replaced by an entry that the user did not pick; a box that refuses
    // typed text highlights its first match that can be chosen.
    if (m_typedText == TypedText::Refused)
        m_matches->setCurrentIndex(firstChoosableMatch());
    m_window->setCountText(countText());
    m_window->showAt(m_box);
}

QModelIndex FilterPopup::firstChoosableMatch() const
{
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        if (isChoosable(m_rows->index(row)))
            return m_rows->index(row);
    }
    return {};
}

void FilterPopup::finishSearch()
{
    m_search->complete();
    if ((m_state == State::SearchingBeforeEntries || m_state == State::EndingHeld) && m_typedText == TypedText::Refused) {
        hideMatches();
        change(Transition::EndingHeld);
        return;
    }
    if (!isSearching() || m_typedText == TypedText::Kept) {
        hideMatches();
        settle();
        return;
    }
    endSearch(m_matches->isVisible() ? m_matches->currentIndex() : QModelIndex());
}

// A search in a box that refuses typed text ends on the match given, chosen where it can be;
// else the current entry is put back, and a search for some text says that nothing matched it.
void FilterPopup::endSearch(const QModelIndex &match)
{
    if (isChoosable(match) || !m_marks.isEmpty()) {
        chooseFromList(match);
        return;
    }
    const QString typed = m_edit->text();
    putBackCurrentEntry();
    if (!typed.isEmpty())
        Q_EMIT nothingMatched(typed);
}

void FilterPopup::setEntriesComing(bool coming)
{
    if (coming) {
        change(Transition::EntriesAwaited);
        return;
    }
    const bool held = m_state == State::EndingHeld;
    change(Transition::EntriesArrived);
    if (!isSearching())
        return;
    if (!held) {
        filter(m_edit->text());
        return;
    }
    // The search ended meanwhile: it ends now, on every entry, as it would have ended on them.
    const QString typed = m_edit->text();
    QModelIndex match;
    if (!typed.isEmpty()) {
        m_rows->setRows(m_search->find(typed));
        match = firstChoosableMatch();
    }
    endSearch(match);
}

// A match picked is chosen as from the box's own list: it becomes current, its whole text is
// shown even where it was current already, and picked tells the box's users.
void FilterPopup::pick(const QModelIndex &match)
{
    if (!isChoosable(match))
        return;
    const int row = m_rows->boxRow(match.row());
    hideMatches();
    m_box->setCurrentIndex(row);
    m_edit->setText(m_box->itemText(row));
    settle();
    m_chosenTogether.clear();
    Q_EMIT picked(row);
}

// Ctrl+Enter and Ctrl+Space mark the highlighted entry of either list.
bool FilterPopup::isMarkKey(const QKeyEvent *event) const
{
    return m_marks.limit() > 0 && (event->modifiers() & Qt::ControlModifier) && (isEnter(event) || event->key() == Qt::Key_Space);
}

// Marks are kept through new searches, so that typing finds one entry after another.
void FilterPopup::toggleMark(QAbstractItemView *list, const QModelIndex &entry)
{
    if (!isChoosable(entry))
        return;
    switch (m_marks.toggle(list == m_matches ? m_rows->boxRow(entry.row()) : entry.row())) {
    case EntryMarks::Toggled::Marked:
        break;
    case EntryMarks::Toggled::Unmarked:
        noteMarks(list, entry, QString());
        break;
    case EntryMarks::Toggled::Refused:
        noteMarks(list, entry, m_marks.limitNote());
        return;
    }
    list->update(entry);
}

// The list of matches says it in place of its count until a mark is taken away; the box's own
// list, which has no count, says it beside the entry.
void FilterPopup::noteMarks(QAbstractItemView *list, const QModelIndex &entry, const QString &note)
{
    if (list == m_matches) {
        m_window->setCountText(note.isEmpty() ? countText() : note);
        return;
    }
    const QRect area = list->visualRect(entry);
    QToolTip::showText(list->viewport()->mapToGlobal(area.bottomLeft()), note, list->viewport(), area);
}

// Closing the list chooses the marked entries, or else the match.
void FilterPopup::chooseFromList(const QModelIndex &match)
{
    if (m_marks.isEmpty())
        pick(match);
    else
        pickMarked();
}

// The marked entries are chosen as one: the first becomes the box's current entry, the box
// shows all of their names, and picked tells the box's users, who ask chosenTogether().
// Whichever list is open closes; the box's own list drops the marks as it closes, so they are
// taken first.
void FilterPopup::pickMarked()
{
    m_chosenTogether = m_marks.take();
    const int first = m_chosenTogether.first();
    m_box->hidePopup();
    hideMatches();
    m_box->setCurrentIndex(first);
    m_edit->setText(chosenText());
    settle();
    Q_EMIT picked(first);
}

// "web1, web2, db1" for entries chosen together, else the current entry.
QString FilterPopup::chosenText() const
{
    if (m_chosenTogether.isEmpty())
        return m_box->itemText(m_box->currentIndex());
    QStringList names;
    for (const int row : m_chosenTogether)
        names.append(m_box->itemText(row));
    return names.join(QStringLiteral(", "));
}

bool FilterPopup::isChoosable(const QModelIndex &match) const
{
    return match.isValid() && (match.flags() & Qt::ItemIsEnabled);
}

// A box that refuses typed text goes back to showing its current entry.
void FilterPopup::putBackCurrentEntry()
{
    hideMatches();
    m_search->drop();
    change(Transition::Settled);
    m_marks.clear();
    m_edit->setText(chosenText());
}

// Whatever is typed next starts a new search.
void FilterPopup::settle()
{
    m_search->drop();
    change(Transition::Settled);
}

// The list is hidden while the search goes on; a search under way is not shown when it ends.
void FilterPopup::putMatchesAway()
{
    m_search->drop();
    hideMatches();
}

void FilterPopup::hideMatches()
{
    if (!m_window->isVisible())
        return;
    m_window->hide();
    Q_EMIT highlighted(-1);
}

// "3 of 10,000", in the locale's digits.
QString FilterPopup::countText() const
{
    const QLocale locale;
    return tr("%1 of %2").arg(locale.toString(m_rows->rowCount()), locale.toString(m_search->search().entryCount()));
}

// Setting the list's accessible name is what a screen reader hears of it.
void FilterPopup::announceMatches()
{
    m_matches->setAccessibleName(countText());
}

bool FilterPopup::eventFilter(QObject *watched, QEvent *event)
{
    // Compared, not asked for: the list may be part way through its destruction.
    if (watched == m_matchesViewport)
        return listClicked(m_matches, event);
    if (watched == m_fullListViewport)
        return listClicked(m_fullList, event) || fullListClicked(event);
    if (watched == m_fullList)
        return fullListEvent(event);
    if (watched == m_box->window() && watched != m_box) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowDeactivate || type == QEvent::Hide)
            putMatchesAway();
        return false;
    }
    if (watched != m_box)
        return false;

    switch (event->type()) {
    case QEvent::FocusOut: {
        // A popup of the box's own (its list, a context menu) does not leave the box, nor does
        // a change to another window: the search waits for the user's return.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
            putMatchesAway();
            return false;
        }
        finishSearch();
        return false;
    }
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

// True when the key was the filter's.
bool FilterPopup::keyPressed(QKeyEvent *event)
{
    // The keys that act on the matches act on those of the latest text, as typed.
    if (m_search->isPending() && movesThroughMatches(event))
        m_search->complete();
    // An Alt+letter that no enabled widget took as its mnemonic is no typing.
    if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty())
        return true;
    if (m_matches->isVisible() && listKeyPressed(event))
        return true;
    return m_typedText == TypedText::Refused && refusedBoxKeyPressed(event);
}

// In a box that shows its current entry, typing starts a search in place of the entry's text;
// Enter and Escape end a search that matched nothing, and neither reaches the dialog meanwhile.
bool FilterPopup::refusedBoxKeyPressed(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isSearching() && enter) {
        finishSearch();
        return true;
    }
    if (isSearching() && event->key() == Qt::Key_Escape) {
        putBackCurrentEntry();
        return true;
    }
    const bool edits = !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (!isSearching() && edits && !enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        m_edit->selectAll();
    return false;
}

// The keys of the list of matches while it is shown: true when the key was the list's.
bool FilterPopup::listKeyPressed(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        static_cast<QObject *>(m_matches)->event(event);
        return true;
    case Qt::Key_Space:
        if (!isMarkKey(event))
            return false;
        toggleMark(m_matches, m_matches->currentIndex());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isMarkKey(event)) {
            toggleMark(m_matches, m_matches->currentIndex());
            return true;
        }
        if (m_typedText == TypedText::Refused) {
            finishSearch();
            return true;
        }
        if (m_matches->currentIndex().isValid()) {
            pick(m_matches->currentIndex());
            return true;
        }
        // Nothing highlighted: the typed text stands, and Enter goes on to run it.
        hideMatches();
        settle();
        return false;
    case Qt::Key_Escape:
        if (m_typedText == TypedText::Refused)
            putBackCurrentEntry();
        else
            hideMatches();
        return true;
    default:
        return false;
    }
}

// A Ctrl+click on either list marks the entry under the mouse, or takes its mark away, and
// highlights it: it is no click of the list's, which would change its selection or close it.
bool FilterPopup::listClicked(QAbstractItemView *list, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_marks.limit() == 0 || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
        return false;
    const auto *click = static_cast<QMouseEvent *>(event);
    if (click->button() != Qt::LeftButton || !(click->modifiers() & Qt::ControlModifier))
        return false;
    const QModelIndex entry = list->indexAt(click->pos());
    if (type == QEvent::MouseButtonRelease)
        toggleMark(list, entry);
    else if (entry.isValid())
        list->setCurrentIndex(entry);
    return true;
}

// With entries marked, a plain click in the box's own list chooses them. Only a click that began
// in the list counts: the release of the click that opened it is the list's to ignore.
bool FilterPopup::fullListClicked(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const auto *click = static_cast<QMouseEvent *>(event);
    if (click->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonPress) {
        m_fullListPressed = true;
        return false;
    }
    if (!std::exchange(m_fullListPressed, false) || m_marks.isEmpty() || !m_fullList->viewport()->rect().contains(click->pos()))
        return false;
    pickMarked();
    return true;
}

// The keys of the box's own list: Ctrl+Enter and Ctrl+Space mark, and Enter with entries marked
// chooses them. The list acts on Enter as a shortcut is looked for, so that is taken too. Any
// closing of the list that chooses nothing, Escape among them, drops the marks.
bool FilterPopup::fullListEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide) {
        m_marks.clear();
        return false;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool marks = isMarkKey(key);
    if (!marks && !(isEnter(key) && !m_marks.isEmpty()))
        return false;
    if (type == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    if (marks)
        toggleMark(m_fullList, m_fullList->currentIndex());
    else
        pickMarked();
    return true;
}
