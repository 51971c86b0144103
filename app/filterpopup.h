#pragma once

#include "catalog/entrysearch.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class FilteredRows;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;

// Filters the entries of an editable combo box as the user types: a list under the box holds
// the entries that hold every typed word, best first (catalog::EntrySearch), with the parts
// found in bold, the first one highlighted, and a last line that counts them. Up and Down move the highlight; Enter or a click picks the entry, which becomes
// the box's current entry just as a choice from its own list does (activated is emitted); Escape
// puts back the text that was there before the typing began.
class FilterPopup : public QObject
{
    Q_OBJECT

public:
    enum class TypedText {
        Kept, // the typed text stays in the box, to be used as it stands
        Refused, // the box always shows its current entry: typing only searches the entries
    };

    // The box must be editable; the filter is a child of it. entries gives what the box's rows
    // are found by, read when the first key after a change of the box's entries is typed.
    FilterPopup(QComboBox *box, TypedText typedText, std::function<catalog::SearchEntries()> entries);

    // The list of matches and the line that counts them, for tests.
    QListView *matches() const;
    QLabel *matchCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filter(const QString &text);
    void pick(const QModelIndex &match);
    void restore();
    void settle();
    void showMatches();
    void hideMatches();
    bool listKeyPressed(QKeyEvent *event);
    bool refusedBoxKeyPressed(QKeyEvent *event);

    QComboBox *m_box;
    QLineEdit *m_edit;
    TypedText m_typedText;
    std::function<catalog::SearchEntries()> m_entries;
    QWidget *m_popup; // a window of its own, owned by the line edit
    QListView *m_matches;
    QLabel *m_count;
    FilteredRows *m_rows;
    catalog::EntrySearch m_search;
    bool m_entriesChanged = true;
    // Between the first edit and a pick, Escape or leaving the box, the text is a search.
    bool m_searching = false;
    QString m_textBefore;
};
