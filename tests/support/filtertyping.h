#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListView;

// Types text into a box as a person does, in its window made active first.
void typeInto(QComboBox *box, const QString &text);

// The list of matches under a box (FilterPopup) and the line that counts them, found by their
// names; the test fails where a box has none.
QListView *matchList(const QComboBox *box);
QLabel *matchCount(const QComboBox *box);

// What the list of matches under a box offers, top to bottom, the highlighted one marked with
// '>'; nothing while the list is hidden.
QStringList offered(const QComboBox *box);
