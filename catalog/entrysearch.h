#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace catalog {

// Finds the entries of a list that hold a text anywhere, ignoring case, in list order. The
// entries are kept case-folded, so that each search compares exactly, which is several times
// faster than comparing while ignoring case. Typing one more character only narrows a search,
// so a text that holds the previous one is looked for only in the entries that matched before.
class EntrySearch
{
public:
    void setEntries(QStringList entries);

    // The rows of the entries that hold text; every row for an empty text.
    const QVector<int> &find(const QString &text);

private:
    QStringList m_foldedEntries;
    QString m_foldedText;
    QVector<int> m_rows;
    bool m_searched = false;
};

} // namespace catalog
