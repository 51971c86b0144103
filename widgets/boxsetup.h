#pragma once

#include "widgets/filterpopup.h"

class QComboBox;

// How the dialog's boxes are set up, whatever the form made them.

// Shows the box's entries in rows of one height, laid out a hundred rows at a time, so that
// filling the box costs little more than reading its entries and its list opens as fast with a
// million entries as with ten, whether the box takes typing or not. Call it once the box has its
// model.
void prepareForLongLists(QComboBox *box);

// Where the box takes typing, gives it a search of its entries (FilterPopup), a child of the box,
// and returns it; nullptr for a box that takes none. None of the box's own handling of typed
// text is left: no completion offers an entry in place of typed text, and its matching of typed
// text to an entry (case-insensitive, when editing ends) and its insertion on Enter are cut off.
// What the box shows is laid out left to right, in the order the shell reads it.
FilterPopup *addSearch(QComboBox *box, FilterPopup::TypedText typedText, FilterPopup::EntriesSource entries);
