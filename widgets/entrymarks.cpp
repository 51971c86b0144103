/*
 * Keeps the marked rows as a sorted vector without duplicates, so that a row is looked up by
 * binary search.
 */
#include "widgets/entrymarks.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

void EntryMarks::setLimit(int limit)
{
    m_limit = limit;
}

int EntryMarks::limit() const
{
    return m_limit;
}

bool EntryMarks::contains(int row) const
{
    return std::binary_search(m_rows.cbegin(), m_rows.cend(), row);
}

bool EntryMarks::isEmpty() const
{
    return m_rows.isEmpty();
}

EntryMarks::Toggled EntryMarks::toggle(int row)
{
    // This finds either the mark itself or the place that keeps the order: with 2 and 7 marked, 5
    // goes in before 7.
    const auto place = std::lower_bound(m_rows.begin(), m_rows.end(), row);
    if (place != m_rows.end() && *place == row) {
        m_rows.erase(place);
        return Toggled::Unmarked;
    }
    // Checked only after the removal above, so that a mark can still be taken away at the limit.
    if (m_rows.size() >= m_limit)
        return Toggled::Refused;
    m_rows.insert(place, row);
    return Toggled::Marked;
}

QVector<int> EntryMarks::take()
{
    return std::exchange(m_rows, {});
}

void EntryMarks::clear()
{
    m_rows.clear();
}

QString EntryMarks::limitNote() const
{
    // The filter's text, where the translations have it.
    return QCoreApplication::translate("FilterPopup", "At most %n entries can be chosen at once.", nullptr, m_limit);
}
