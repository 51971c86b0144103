#include "widgets/boxsetup.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <utility>

namespace {

// A command is laid out left to right in the order the shell reads it, whatever its letters:
// right-to-left runs stand where they are read. A line edit takes its direction from its text (a
// text that starts with a right-to-left letter is laid out from the right) and has no setter for
// it but the key that switches it, which it keeps whatever text it is given. A text set rather
// than typed (a pick, a rebuild) is shown from its start, where a long command's start is.
void layOutLeftToRight(QComboBox *box, QLineEdit *edit)
{
    box->view()->setLayoutDirection(Qt::LeftToRight);
    edit->setLayoutDirection(Qt::LeftToRight);
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &leftToRight);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified())
            edit->home(false);
    });
}

} // namespace

void prepareForLongLists(QComboBox *box)
{
    if (auto *list = qobject_cast<QListView *>(box->view())) {
        list->setUniformItemSizes(true);
        list->setLayoutMode(QListView::Batched);
        list->setBatchSize(100);
        // Scrolling by item sets the scroll bar up from every row laid out so far, at each
        // opening; scrolling by pixel needs only the row height.
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The layout starts over when the entries change, rather than when the list is next
        // opened: starting over after a million rows costs milliseconds.
        QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, list, &QListView::doItemsLayout);
    }
    // Styles such as Fusion open the list of a box that takes no typing over the box, sized to
    // every entry, measuring the text of each first: seconds with a million entries. It drops
    // down as an editable box's does, showing at most maxVisibleItems rows.
    if (!box->isEditable())
        box->setStyleSheet(box->styleSheet() + QStringLiteral("\nQComboBox { combobox-popup: 0; }"));
}

FilterPopup *addSearch(QComboBox *box, FilterPopup::TypedText typedText, FilterPopup::EntriesSource entries)
{
    QLineEdit *edit = box->lineEdit();
    if (!edit)
        return nullptr;
    layOutLeftToRight(box, edit);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    QObject::disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
    return new FilterPopup(box, typedText, std::move(entries));
}
