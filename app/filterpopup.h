#pragma once

#include "base/entrysearch.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

template<typename T>
class QFutureWatcher;
class FilteredRows;
class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QTimer;

// Filters the entries of an editable combo box as the user types: a list under the box holds
// the entries that hold every typed word, best first (base::EntrySearch), with the parts
// found in bold, and a last line that counts them. Up and Down move the highlight; Enter on a
// highlighted match or a click picks it, and it becomes the box's current entry just as a choice
// from its own list does (activated is emitted). What else ends the typing depends on whether
// the box keeps typed text (TypedText). A long list is searched off the GUI thread, so that the
// typed character is painted first and the matches follow; a newer key drops an older search,
// and any other key, or the end of the search, finishes it at once, as if it had been made as
// the key was typed.
class FilterPopup : public QObject
{
    Q_OBJECT

public:
    enum class TypedText {
        // The typed text stays in the box, to be used as it stands: no match is highlighted
        // until Up or Down is pressed, Enter with none highlighted is left to the dialog (which
        // runs the text), and Escape, Tab or a click elsewhere only close the list.
        Kept,
        // The box always shows one of its entries: typing only searches them, and the first
        // match is highlighted. However the search ends (Enter, leaving the box, finishSearch),
        // the highlighted match is chosen; a search that matches nothing puts the current entry
        // back and says so through nothingMatched. Escape puts it back silently.
        Refused,
    };

    // What the box's rows are found by: the source is asked, on the GUI thread, when the first
    // key after a change of the box's entries is typed, and the maker that it returns holds
    // what it reads (shared, not copied), since a long list's entries are made beside its
    // search, off the GUI thread, where making them costs as much as a search.
    using EntriesMaker = std::function<base::SearchEntries()>;
    using EntriesSource = std::function<EntriesMaker()>;

    // The box must be editable; the filter is a child of it.
    FilterPopup(QComboBox *box, TypedText typedText, EntriesSource entries);

    // Ends a search that is under way as leaving the box would.
    void finishSearch();
    // Whether typed text is a search that has not ended yet.
    bool isSearching() const;
    // While the box's entries are still to come, a search that ends in a box refusing typed
    // text waits for them: once they have come, the typed text is searched for again among
    // them all, and a search that ended meanwhile ends then.
    void setEntriesComing(bool coming);

    // Lets up to limit entries be marked, in the list of matches and in the box's own list
    // alike, so that closing the list chooses them all: Ctrl+Enter, Ctrl+Space or Ctrl+click
    // marks the highlighted entry or takes its mark away, and a check mark shows it. With none
    // marked, either list chooses one entry as it always does; the box's own list closed without
    // a choice (Escape) drops the marks, as Escape in the list of matches does. 0, as it starts,
    // marks none.
    void setMarkLimit(int limit);
    // The box's rows of the entries that the latest choice took by their marks, in the box's
    // order, the first of them the box's current entry; empty after a choice of a single entry,
    // and when the box's entries change.
    QVector<int> chosenTogether() const;

    // The list of matches and the line that counts them, for tests.
    QListView *matches() const;
    QLabel *matchCount() const;

Q_SIGNALS:
    // A search in a box that refuses typed text ended with nothing that matched it.
    void nothingMatched(const QString &text);
    // The box's row of the highlighted match, or -1 when none is highlighted or shown.
    void highlighted(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filter(const QString &text);
    void searchOffThread();
    void takeFoundMatches();
    void completeSearch();
    void dropSearchUnderWay();
    void showFound();
    void findMatches(const QString &text);
    QModelIndex firstChoosableMatch() const;
    void endSearch(const QModelIndex &match);
    bool isChoosable(const QModelIndex &match) const;
    bool isMarked(int row) const;
    bool isMarkKey(const QKeyEvent *event) const;
    void toggleMark(QAbstractItemView *list, const QModelIndex &entry);
    void noteMarks(QAbstractItemView *list, const QModelIndex &entry, const QString &note);
    void chooseFromList(const QModelIndex &match);
    void pick(const QModelIndex &match);
    void pickMarked();
    QString chosenText() const;
    void restore();
    void settle();
    void showMatches();
    void putMatchesAway();
    void hideMatches();
    QString countText() const;
    void announceMatches();
    bool keyPressed(QKeyEvent *event);
    bool listKeyPressed(QKeyEvent *event);
    bool refusedBoxKeyPressed(QKeyEvent *event);
    bool listClicked(QAbstractItemView *list, QEvent *event);
    bool fullListClicked(QEvent *event);
    bool fullListEvent(QEvent *event);

    QComboBox *m_box;
    QLineEdit *m_edit;
    TypedText m_typedText;
    EntriesSource m_entries;
    QWidget *m_popup; // a window of its own, owned by the line edit
    QListView *m_matches;
    QObject *m_matchesViewport = nullptr; // where a click on a match lands
    QLabel *m_count;
    // Tells a screen reader how many entries match, once the typing pauses
    QTimer *m_announcement;
    FilteredRows *m_rows;
    base::EntrySearch m_search;
    // The search running off the GUI thread, and the text whose matches are yet to be shown
    struct FoundMatches;
    QFutureWatcher<FoundMatches> *m_searchJob;
    bool m_searchJobRunning = false;
    quint64 m_searchGeneration = 0;
    std::optional<QString> m_unsearchedText;
    bool m_entriesChanged = true;
    int m_markLimit = 0;
    // The box's own list, watched once entries can be marked, and where a click on it lands
    QAbstractItemView *m_fullList = nullptr;
    QObject *m_fullListViewport = nullptr;
    bool m_fullListPressed = false;
    QVector<int> m_marked; // box rows, in the box's order
    QVector<int> m_chosenTogether;
    bool m_choosingTogether = false;
    // Between the first edit and the end of the typing, the text is a search.
    bool m_searching = false;
    bool m_entriesComing = false;
    // A search that ended while the entries were still to come
    bool m_endingHeld = false;
};
