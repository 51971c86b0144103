#include "entrysearch.h"

#include <numeric>
#include <utility>

namespace catalog {

void EntrySearch::setEntries(QStringList entries)
{
    m_entries = std::move(entries);
    m_searched = false;
}

const QStringList &EntrySearch::entries() const
{
    return m_entries;
}

const QVector<int> &EntrySearch::find(const QString &text)
{
    // Holding the previous text exactly, not only ignoring case, is what makes every match
    // of the new text a match of the previous one.
    const bool narrows = m_searched && text.contains(m_text);
    m_searched = true;
    m_text = text;
    if (!narrows) {
        m_rows.resize(static_cast<int>(m_entries.size()));
        std::iota(m_rows.begin(), m_rows.end(), 0);
    }
    if (text.isEmpty())
        return m_rows;
    QVector<int> matches;
    for (const int row : std::as_const(m_rows)) {
        if (m_entries.at(row).contains(text, Qt::CaseInsensitive))
            matches.append(row);
    }
    m_rows = std::move(matches);
    return m_rows;
}

} // namespace catalog
