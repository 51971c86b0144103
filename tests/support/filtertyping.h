#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// Types text into a box as a person does, in its window made active first.
void typeInto(QComboBox *box, const QString &text);

// What the list of matches under a box (FilterPopup) offers, top to bottom, the highlighted one
// marked with '>'; nothing while the list is hidden.
QStringList offered(const QComboBox *box);
