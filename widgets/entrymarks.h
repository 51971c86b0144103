#pragma once

#include <QString>
#include <QVector>

// The entries marked to be chosen together, by the box's rows, kept in the box's order whatever
// the order of marking, up to a limit. 0, as it starts, lets none be marked.
class EntryMarks
{
public:
    enum class Toggled { Marked, Unmarked, Refused };

    void setLimit(int limit);
    int limit() const;

    bool contains(int row) const;
    bool isEmpty() const;
    // Marks the row, or takes its mark away; a mark past the limit is refused.
    Toggled toggle(int row);
    // The marked rows, which are taken away.
    QVector<int> take();
    void clear();

    // What a refused mark is told.
    QString limitNote() const;

private:
    QVector<int> m_rows;
    int m_limit = 0;
};
