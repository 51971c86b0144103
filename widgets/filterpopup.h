#pragma once

#include "widgets/backgroundsearch.h"
#include "widgets/entrymarks.h"

#include <QObject>
#include <QString>
#include <QVector>

class FilteredRows;
class MatchListWindow;
class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QModelIndex;
class QTimer;

// Filters the entries of an editable combo box as the user types: a list under the box holds
// the entries that hold every typed word, best first (base::EntrySearch), with the parts
// found in bold, and a last line that counts them. Up and Down move the highlight; Enter on a
// highlighted match or a click picks it, and it becomes the box's current entry just as a choice
// from its own list does, and picked says so (the box's own list still tells its choices through
// the box's activated). What else ends the typing depends on whether the box keeps typed text
// (TypedText). A long list is searched off the GUI thread, so that the typed character is painted
// first and the matches follow; a newer key drops an older search, and any other key, or the end
// of the search, finishes it at once, as if it had been made as the key was typed.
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

    // Where the typing stands, and whether the box's entries are all in (setEntriesComing).
    enum class State {
        // The box shows its latest choice; typing starts a search.
        Idle,
        // The same while the entries are still to come.
        AwaitingEntries,
        // Typed text is a search that has not ended.
        Searching,
        // The same while the entries are still to come: once they have, it is searched again.
        SearchingBeforeEntries,
        // A search in a box that refuses typed text ended before the entries came: it ends on
        // them all once they have. Typing meanwhile goes on searching.
        EndingHeld,
    };

    using EntriesMaker = BackgroundSearch::EntriesMaker;
    // What the box's rows are found by: the source is asked, on the GUI thread, when the first
    // key after a change of the box's entries is typed, and the maker that it returns holds
    // what it reads (shared, not copied), since a long list's entries are made beside its
    // search, off the GUI thread, where making them costs as much as a search.
    using EntriesSource = BackgroundSearch::EntriesSource;

    // The box must be editable; the filter is a child of it.
    FilterPopup(QComboBox *box, TypedText typedText, EntriesSource entries);

    State state() const;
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

Q_SIGNALS:
    // A match, or the marked entries, were picked: row, the first of them, is the box's current
    // entry now.
    void picked(int row);
    // A search in a box that refuses typed text ended with nothing that matched it.
    void nothingMatched(const QString &text);
    // The box's row of the highlighted match, or -1 when none is highlighted or shown.
    void highlighted(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The ways the state changes, each taken by change().
    enum class Transition {
        Typed, // text was typed into the box
        Settled, // the box shows a choice again, or what it showed before the typing
        EndingHeld, // the search ended, but the entries are still to come
        EntriesAwaited, // the box's entries are to come
        EntriesArrived, // the box's entries have come
    };
    void change(Transition transition);
    static State stateAfter(State state, Transition transition);
    static bool entriesComing(State state);
    static bool isSearching(State state);

    void filter(const QString &text);
    void showFound(const QVector<int> &rows);
    QModelIndex firstChoosableMatch() const;
    void endSearch(const QModelIndex &match);
    bool isChoosable(const QModelIndex &match) const;
    bool isMarkKey(const QKeyEvent *event) const;
    void toggleMark(QAbstractItemView *list, const QModelIndex &entry);
    void noteMarks(QAbstractItemView *list, const QModelIndex &entry, const QString &note);
    void chooseFromList(const QModelIndex &match);
    void pick(const QModelIndex &match);
    void pickMarked();
    QString chosenText() const;
    void putBackCurrentEntry();
    void settle();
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
    State m_state = State::Idle;
    BackgroundSearch *m_search;
    FilteredRows *m_rows;
    MatchListWindow *m_window; // owned by the line edit
    QAbstractItemView *m_matches;
    QObject *m_matchesViewport = nullptr; // where a click on a match lands
    // Tells a screen reader how many entries match, once the typing pauses
    QTimer *m_announcement;
    EntryMarks m_marks;
    // The box's own list, watched once entries can be marked, and where a click on it lands
    QAbstractItemView *m_fullList = nullptr;
    QObject *m_fullListViewport = nullptr;
    // Whether the left button went down in the box's own list: the release of the click that
    // opened the list is no choice. Mouse buttons, not the typing's state.
    bool m_fullListPressed = false;
    QVector<int> m_chosenTogether;
};
