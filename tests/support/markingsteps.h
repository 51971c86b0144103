#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QModelIndex;

// The steps a person takes to mark entries of a filtered box (FilterPopup) and to close its list
// on them, in its list of matches and in the box's own list, as table cells: the keys go to the
// box, or to its own list while that is open.
namespace boxSteps {

using Step = void (*)(QComboBox *box);
// How the entry to mark is highlighted: by a search, or in the box's own list.
using Finder = void (*)(QComboBox *box, const QString &name);

void pressCtrlEnter(QComboBox *box);
void pressCtrlSpace(QComboBox *box);
void pressEnter(QComboBox *box);
void pressTab(QComboBox *box);
void pressEscape(QComboBox *box);
void ctrlClick(QComboBox *box);
void plainClick(QComboBox *box);

void pressCtrlEnterInFullList(QComboBox *box);
void pressCtrlSpaceInFullList(QComboBox *box);
void pressEnterInFullList(QComboBox *box);
void pressEscapeInFullList(QComboBox *box);
void ctrlClickInFullList(QComboBox *box);
void plainClickInFullList(QComboBox *box);

// Types a new search into the box, as a person does after a mark.
void search(QComboBox *box, const QString &typed);
// Opens the box's own list with Alt+Down, unless it is open, and highlights the entry named so,
// else the first that holds the name.
void highlightInFullList(QComboBox *box, const QString &name);

// The box's list that is open, its list of matches or its own; none when both are closed.
QAbstractItemView *openList(const QComboBox *box);
// Whether the list paints its entry with a check mark.
bool showsCheckMark(const QAbstractItemView *list, const QModelIndex &entry);
bool highlightedIsMarked(const QComboBox *box);

// What the lists say of a mark refused: the list of matches in place of its count, the box's
// own list in a tooltip.
using MarkNote = QString (*)(QComboBox *box);
QString matchCountText(QComboBox *box);
QString toolTipText(QComboBox *box);

// The columns of a table of markings: find (a Finder), mark and close (Steps): how the entries
// are found and marked, and how the list is closed on them.
void addMarkingColumns();
// A row for each way to mark entries and choose them together, in either list.
void addWaysToChooseByMarks();

// The entries named, in the box's order.
QStringList inTheBoxOrder(const QComboBox *box, QStringList names);

} // namespace boxSteps

Q_DECLARE_METATYPE(boxSteps::Step)
Q_DECLARE_METATYPE(boxSteps::Finder)
Q_DECLARE_METATYPE(boxSteps::MarkNote)
