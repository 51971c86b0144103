/*
 * Drives a filtered combo box with simulated keys and clicks, and reads back what its lists show.
 * The steps share one signature so that a test table can hold them as function pointers: find
 * highlights an entry, mark marks it and close ends the choice. Clicks land on the list's current
 * entry, so something must be highlighted first.
 */
#include "tests/support/markingsteps.h"

#include "tests/support/filtertyping.h"
#include "widgets/matchdelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>

#include <algorithm>

namespace boxSteps {

namespace {

void clickHighlighted(QAbstractItemView *list, Qt::KeyboardModifiers modifiers)
{
    // An item view takes its mouse events on the viewport, and visualRect() is in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(list->currentIndex()).center());
}

} // namespace

void pressCtrlEnter(QComboBox *box)
{
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
}
void pressCtrlSpace(QComboBox *box)
{
    QTest::keyClick(box, Qt::Key_Space, Qt::ControlModifier);
}
void pressEnter(QComboBox *box)
{
    QTest::keyClick(box, Qt::Key_Return);
}
void pressTab(QComboBox *box)
{
    QTest::keyClick(box, Qt::Key_Tab);
}
void pressEscape(QComboBox *box)
{
    QTest::keyClick(box, Qt::Key_Escape);
}
void ctrlClick(QComboBox *box)
{
    clickHighlighted(matchList(box), Qt::ControlModifier);
}
void plainClick(QComboBox *box)
{
    clickHighlighted(matchList(box), Qt::NoModifier);
}

void pressCtrlEnterInFullList(QComboBox *box)
{
    QTest::keyClick(box->view(), Qt::Key_Return, Qt::ControlModifier);
}
void pressCtrlSpaceInFullList(QComboBox *box)
{
    QTest::keyClick(box->view(), Qt::Key_Space, Qt::ControlModifier);
}
void pressEnterInFullList(QComboBox *box)
{
    QTest::keyClick(box->view(), Qt::Key_Return);
}
void pressEscapeInFullList(QComboBox *box)
{
    QTest::keyClick(box->view(), Qt::Key_Escape);
}
void ctrlClickInFullList(QComboBox *box)
{
    clickHighlighted(box->view(), Qt::ControlModifier);
}
void plainClickInFullList(QComboBox *box)
{
    clickHighlighted(box->view(), Qt::NoModifier);
}

void search(QComboBox *box, const QString &typed)
{
    // The typed text starts with a backspace, which deletes the selection: with "old" in the box,
    // a search for "web" leaves "web", and an empty search still clears the box.
    box->lineEdit()->selectAll();
    typeInto(box, QStringLiteral("\b") + typed);
}

void highlightInFullList(QComboBox *box, const QString &name)
{
    if (!box->view()->isVisible())
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    // The exact name is tried first, since a search by part could stop at "web10" when "web1" is
    // wanted. With no match at all the row stays -1, which gives an invalid index and leaves
    // nothing highlighted.
    int row = box->findText(name, Qt::MatchExactly);
    if (row < 0)
        row = box->findText(name, Qt::MatchContains);
    box->view()->setCurrentIndex(box->model()->index(row, box->modelColumn()));
}

QAbstractItemView *openList(const QComboBox *box)
{
    if (matchList(box)->isVisible())
        return matchList(box);
    return box->view()->isVisible() ? box->view() : nullptr;
}

bool showsCheckMark(const QAbstractItemView *list, const QModelIndex &entry)
{
    // The delegate is asked for the style option it would paint with, so the mark is read without
    // comparing pixels. A list with another kind of delegate counts as unmarked.
    const auto *delegate = qobject_cast<const MatchDelegate *>(list->itemDelegate());
    if (!delegate)
        return false;
    QStyleOptionViewItem option;
    delegate->initStyleOption(&option, entry);
    return (option.features & QStyleOptionViewItem::HasCheckIndicator) && option.checkState == Qt::Checked;
}

bool highlightedIsMarked(const QComboBox *box)
{
    const QAbstractItemView *list = openList(box);
    return list && showsCheckMark(list, list->currentIndex());
}

QString matchCountText(QComboBox *box)
{
    return matchCount(box)->text();
}

QString toolTipText(QComboBox *)
{
    // Qt keeps one tooltip text for the whole application, so the box is not needed; the parameter
    // is there to fit MarkNote.
    return QToolTip::text();
}

void addMarkingColumns()
{
    // The order of the columns fixes the order of the cells in each row: find, mark, close.
    QTest::addColumn<Finder>("find");
    QTest::addColumn<Step>("mark");
    QTest::addColumn<Step>("close");
}

void addWaysToChooseByMarks()
{
    QTest::newRow("matches: Ctrl+Enter, then Enter") << &search << &pressCtrlEnter << &pressEnter;
    QTest::newRow("matches: Ctrl+Space, then Enter") << &search << &pressCtrlSpace << &pressEnter;
    QTest::newRow("matches: Ctrl+click, then a plain click") << &search << &ctrlClick << &plainClick;
    QTest::newRow("matches: Ctrl+Enter, then Tab") << &search << &pressCtrlEnter << &pressTab;
    QTest::newRow("full list: Ctrl+Enter, then Enter") << &highlightInFullList << &pressCtrlEnterInFullList << &pressEnterInFullList;
    QTest::newRow("full list: Ctrl+Space, then Enter") << &highlightInFullList << &pressCtrlSpaceInFullList << &pressEnterInFullList;
    QTest::newRow("full list: Ctrl+click, then a plain click") << &highlightInFullList << &ctrlClickInFullList << &plainClickInFullList;
}

QStringList inTheBoxOrder(const QComboBox *box, QStringList names)
{
    // Sorts by row in the box: if it lists a, b, c, the names c, a have rows 2 and 0 and come back
    // as a, c. A name that the box lacks has row -1 and goes to the front.
    std::sort(names.begin(), names.end(), [box](const QString &one, const QString &other) {
        return box->findText(one, Qt::MatchExactly) < box->findText(other, Qt::MatchExactly);
    });
    return names;
}

} // namespace boxSteps
