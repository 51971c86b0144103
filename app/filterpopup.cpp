#include "app/filterpopup.h"

#include "app/matchdelegate.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVector>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

// The rows of the box's model that match, best first, showing what the box's own list shows
// and where the search found them.
class FilteredRows : public QAbstractListModel
{
public:
    FilteredRows(const QComboBox *box, const base::EntrySearch *search, QObject *parent)
        : QAbstractListModel(parent)
        , m_box(box)
        , m_search(search)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        if (role == MatchDelegate::MatchedTextRole)
            return QVariant::fromValue(m_search->matchedText(boxRow(index.row())));
        return m_box->model()->index(boxRow(index.row()), m_box->modelColumn()).data(role);
    }

    void setRows(QVector<int> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    // A row that the box offers greyed is offered greyed here, and cannot be picked.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return Qt::NoItemFlags;
        return m_box->model()->flags(m_box->model()->index(boxRow(index.row()), m_box->modelColumn()));
    }

    int boxRow(int row) const { return m_rows.at(row); }

private:
    const QComboBox *m_box;
    const base::EntrySearch *m_search;
    QVector<int> m_rows;
};

// What a search off the GUI thread found: the search as it stands after it, and its rows.
struct FilterPopup::FoundMatches
{
    base::EntrySearch search;
    QVector<int> rows;
    QString text;
    bool setEntries = false;
    quint64 generation = 0;
};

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
    , m_entries(std::move(entries))
    , m_popup(new QWidget(m_edit))
    , m_matches(new QListView(m_popup))
    , m_count(new QLabel(m_popup))
    , m_announcement(new QTimer(this))
    , m_rows(new FilteredRows(box, &m_search, this))
    , m_searchJob(new QFutureWatcher<FoundMatches>(this))
{
    Q_ASSERT(m_edit);
    // A window of its own that never takes the focus, like a tooltip: the keyboard stays with
    // the box, which has the focus (its line edit is only its proxy), so its events are watched,
    // and the dialog's, to hide the list when the dialog moves or is left.
    m_popup->setWindowFlags(Qt::ToolTip);
    m_popup->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_matches);
    layout->addWidget(m_count);
    m_count->setContentsMargins(m_matches->frameWidth() + 2, 1, 0, 1);
    m_matches->setFocusPolicy(Qt::NoFocus);
    m_matches->setItemDelegate(new MatchDelegate([this](const QModelIndex &match) { return isMarked(m_rows->boxRow(match.row())); }, m_matches));
    m_matches->setUniformItemSizes(true);
    // Laid out a batch of rows at a time, so that 100,000 matches show as fast as ten.
    m_matches->setLayoutMode(QListView::Batched);
    // Scrolling by item would set the scroll bar up from every row laid out so far.
    m_matches->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_matches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matches->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_matches->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A window of its own takes the application's direction: commands read left to right.
    m_matches->setLayoutDirection(Qt::LeftToRight);
    m_matches->setModel(m_rows);
    m_box->installEventFilter(this);
    m_box->window()->installEventFilter(this);

    // The typed character is painted before anything else that the key sets off: the search,
    // and whatever the box's users do on a change of its text, would each hold the paint back
    // until the event loop came round again. Connected first, so that it runs first.
    connect(m_edit, &QLineEdit::textEdited, m_edit, [this] { m_edit->repaint(); });
    connect(m_edit, &QLineEdit::textEdited, this, &FilterPopup::filter);
    connect(m_matches, &QListView::clicked, this, &FilterPopup::chooseFromList);
    // A Ctrl+click marks, and is no click of the list's.
    m_matchesViewport = m_matches->viewport();
    m_matchesViewport->installEventFilter(this);
    connect(m_matches->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        Q_EMIT highlighted(current.isValid() ? m_rows->boxRow(current.row()) : -1);
    });
    m_announcement->setSingleShot(true);
    m_announcement->setInterval(400);
    connect(m_announcement, &QTimer::timeout, this, &FilterPopup::announceMatches);
    connect(m_searchJob, &QFutureWatcherBase::finished, this, &FilterPopup::takeFoundMatches);
    const auto entriesChanged = [this] {
        m_entriesChanged = true;
        m_marked.clear();
        m_chosenTogether.clear();
        putMatchesAway();
    };
    const QAbstractItemModel *rows = box->model();
    connect(rows, &QAbstractItemModel::modelReset, this, entriesChanged);
    connect(rows, &QAbstractItemModel::rowsInserted, this, entriesChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, entriesChanged);
    connect(rows, &QAbstractItemModel::dataChanged, this, entriesChanged);
    connect(rows, &QAbstractItemModel::layoutChanged, this, entriesChanged);
    // A choice from the box's own list ends a search, and is a single entry unless it was made
    // by marks.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (!m_choosingTogether)
            m_chosenTogether.clear();
        settle();
    });
}

// The box's own list marks as the list of matches does, with the same check marks: its keys and
// clicks are watched before the list's own handling, which would close it on one entry.
void FilterPopup::setMarkLimit(int limit)
{
    m_markLimit = limit;
    if (limit == 0 || m_fullList)
        return;
    m_fullList = m_box->view();
    m_fullListViewport = m_fullList->viewport();
    m_box->setItemDelegate(new MatchDelegate([this](const QModelIndex &entry) { return isMarked(entry.row()); }, this));
    m_fullList->installEventFilter(this);
    m_fullListViewport->installEventFilter(this);
}

QVector<int> FilterPopup::chosenTogether() const
{
    return m_chosenTogether;
}

QListView *FilterPopup::matches() const
{
    return m_matches;
}

QLabel *FilterPopup::matchCount() const
{
    return m_count;
}

void FilterPopup::filter(const QString &text)
{
    m_searching = true;
    dropSearchUnderWay();
    if (text.isEmpty()) {
        m_announcement->stop();
        hideMatches();
        return;
    }
    m_unsearchedText = text;
    if (m_box->count() < entriesSearchedAtOnce)
        completeSearch();
    else if (!m_searchJobRunning)
        searchOffThread();
}

// One search runs at a time, on a copy of the search as it stands (the entries are shared, not
// copied); keys typed meanwhile wait for it, and only the latest is searched for next.
void FilterPopup::searchOffThread()
{
    FoundMatches job { m_search, {}, *m_unsearchedText, m_entriesChanged, m_searchGeneration };
    EntriesMaker makeEntries;
    if (job.setEntries)
        makeEntries = m_entries();
    m_searchJobRunning = true;
    m_searchJob->setFuture(QtConcurrent::run([job = std::move(job), makeEntries = std::move(makeEntries)]() mutable {
        if (makeEntries)
            job.search.setEntries(makeEntries());
        job.rows = job.search.find(job.text);
        return job;
    }));
}

// The matches of a search that is still the latest are shown; one that a newer key or a change
// of the entries dropped is followed by a search for the latest text, and one that the end of
// the search dropped by nothing.
void FilterPopup::takeFoundMatches()
{
    m_searchJobRunning = false;
    FoundMatches found = m_searchJob->result();
    if (!m_unsearchedText)
        return;
    if (found.generation != m_searchGeneration || found.text != *m_unsearchedText) {
        searchOffThread();
        return;
    }
    m_search = std::move(found.search);
    if (found.setEntries)
        m_entriesChanged = false;
    m_rows->setRows(std::move(found.rows));
    m_unsearchedText.reset();
    showFound();
}

// Searches for the latest typed text here and now, in place of a search off the GUI thread.
void FilterPopup::completeSearch()
{
    if (!m_unsearchedText)
        return;
    const QString text = *m_unsearchedText;
    dropSearchUnderWay();
    findMatches(text);
    showFound();
}

void FilterPopup::dropSearchUnderWay()
{
    ++m_searchGeneration;
    m_unsearchedText.reset();
}

void FilterPopup::showFound()
{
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
    m_count->setText(countText());
    showMatches();
}

void FilterPopup::findMatches(const QString &text)
{
    if (m_entriesChanged) {
        m_search.setEntries(m_entries()());
        m_entriesChanged = false;
    }
    m_rows->setRows(m_search.find(text));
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
    completeSearch();
    if (m_searching && m_entriesComing && m_typedText == TypedText::Refused) {
        hideMatches();
        m_endingHeld = true;
        return;
    }
    if (!m_searching || m_typedText == TypedText::Kept) {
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
    if (isChoosable(match) || !m_marked.isEmpty()) {
        chooseFromList(match);
        return;
    }
    const QString typed = m_edit->text();
    restore();
    if (!typed.isEmpty())
        Q_EMIT nothingMatched(typed);
}

bool FilterPopup::isSearching() const
{
    return m_searching;
}

void FilterPopup::setEntriesComing(bool coming)
{
    m_entriesComing = coming;
    if (coming || !m_searching)
        return;
    if (!m_endingHeld) {
        filter(m_edit->text());
        return;
    }
    // The search ended meanwhile: it ends now, on every entry, as it would have ended on them.
    const QString typed = m_edit->text();
    QModelIndex match;
    if (!typed.isEmpty()) {
        findMatches(typed);
        match = firstChoosableMatch();
    }
    endSearch(match);
}

// A match picked is chosen as from the box's own list: it becomes current, its whole text is
// shown even where it was current already, and activated tells the box's users.
void FilterPopup::pick(const QModelIndex &match)
{
    if (!isChoosable(match))
        return;
    const int row = m_rows->boxRow(match.row());
    hideMatches();
    m_box->setCurrentIndex(row);
    m_edit->setText(m_box->itemText(row));
    settle();
    Q_EMIT m_box->activated(row);
    Q_EMIT m_box->textActivated(m_box->itemText(row));
}

bool FilterPopup::isMarked(int row) const
{
    return std::binary_search(m_marked.cbegin(), m_marked.cend(), row);
}

// Ctrl+Enter and Ctrl+Space mark the highlighted entry of either list.
bool FilterPopup::isMarkKey(const QKeyEvent *event) const
{
    return m_markLimit > 0 && (event->modifiers() & Qt::ControlModifier) && (isEnter(event) || event->key() == Qt::Key_Space);
}

// Marks are kept through new searches, so that typing finds one entry after another, and in the
// box's order, whatever the order of marking.
void FilterPopup::toggleMark(QAbstractItemView *list, const QModelIndex &entry)
{
    if (!isChoosable(entry))
        return;
    const int row = list == m_matches ? m_rows->boxRow(entry.row()) : entry.row();
    const auto place = std::lower_bound(m_marked.begin(), m_marked.end(), row);
    if (place != m_marked.end() && *place == row) {
        m_marked.erase(place);
        noteMarks(list, entry, QString());
    } else if (m_marked.size() >= m_markLimit) {
        noteMarks(list, entry, tr("At most %n entries can be chosen at once.", nullptr, m_markLimit));
        return;
    } else {
        m_marked.insert(place, row);
    }
    list->update(entry);
}

// The list of matches says it in place of its count until a mark is taken away; the box's own
// list, which has no count, says it beside the entry.
void FilterPopup::noteMarks(QAbstractItemView *list, const QModelIndex &entry, const QString &note)
{
    if (list == m_matches) {
        m_count->setText(note.isEmpty() ? countText() : note);
        return;
    }
    const QRect area = list->visualRect(entry);
    QToolTip::showText(list->viewport()->mapToGlobal(area.bottomLeft()), note, list->viewport(), area);
}

// Closing the list chooses the marked entries, or else the match.
void FilterPopup::chooseFromList(const QModelIndex &match)
{
    if (m_marked.isEmpty())
        pick(match);
    else
        pickMarked();
}

// The marked entries are chosen as one: the first becomes the box's current entry, the box
// shows all of their names, and activated tells the box's users, who ask chosenTogether().
// Whichever list is open closes; the box's own list drops the marks as it closes, so they are
// taken first.
void FilterPopup::pickMarked()
{
    const int first = m_marked.first();
    m_chosenTogether = std::exchange(m_marked, {});
    m_box->hidePopup();
    hideMatches();
    m_box->setCurrentIndex(first);
    m_edit->setText(chosenText());
    settle();
    // Not a single entry, which is what the box's activated means when it comes from elsewhere.
    const QScopedValueRollback<bool> together(m_choosingTogether, true);
    Q_EMIT m_box->activated(first);
    Q_EMIT m_box->textActivated(m_box->itemText(first));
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
void FilterPopup::restore()
{
    hideMatches();
    dropSearchUnderWay();
    m_searching = false;
    m_endingHeld = false;
    m_marked.clear();
    m_edit->setText(chosenText());
}

// Whatever is typed next starts a new search.
void FilterPopup::settle()
{
    dropSearchUnderWay();
    m_searching = false;
    m_endingHeld = false;
}

// Under the box, as wide as it, as many rows as the box's own list shows at most and the count
// below them; above the box where the screen ends below it.
void FilterPopup::showMatches()
{
    const int rows = std::min(m_rows->rowCount(), m_box->maxVisibleItems());
    const int frame = 2 * m_matches->frameWidth();
    const QSize size(m_box->width(), rows * m_matches->sizeHintForRow(0) + frame + m_count->sizeHint().height());
    QPoint position = m_box->mapToGlobal(QPoint(0, m_box->height()));
    if (const QScreen *screen = m_box->screen()) {
        const QRect available = screen->availableGeometry();
        if (position.y() + size.height() > available.bottom())
            position.setY(m_box->mapToGlobal(QPoint(0, 0)).y() - size.height());
    }
    m_popup->setGeometry(QRect(position, size));
    m_matches->scrollTo(m_matches->currentIndex());
    if (!m_popup->isVisible())
        m_popup->show();
}

// The list is hidden while the search goes on; a search under way is not shown when it ends.
void FilterPopup::putMatchesAway()
{
    dropSearchUnderWay();
    hideMatches();
}

void FilterPopup::hideMatches()
{
    if (!m_popup->isVisible())
        return;
    m_popup->hide();
    Q_EMIT highlighted(-1);
}

// "3 of 10,000", in the locale's digits.
QString FilterPopup::countText() const
{
    const QLocale locale;
    return tr("%1 of %2").arg(locale.toString(m_rows->rowCount()), locale.toString(m_search.entryCount()));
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
    if (m_unsearchedText && movesThroughMatches(event))
        completeSearch();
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
    if (m_searching && enter) {
        finishSearch();
        return true;
    }
    if (m_searching && event->key() == Qt::Key_Escape) {
        restore();
        return true;
    }
    const bool edits = !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (!m_searching && edits && !enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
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
            restore();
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
    if (m_markLimit == 0 || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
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
    if (!std::exchange(m_fullListPressed, false) || m_marked.isEmpty() || !m_fullList->viewport()->rect().contains(click->pos()))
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
        m_marked.clear();
        return false;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool marks = isMarkKey(key);
    if (!marks && !(isEnter(key) && !m_marked.isEmpty()))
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
