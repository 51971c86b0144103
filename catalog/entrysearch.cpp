#include "catalog/entrysearch.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace catalog {

namespace {

// Qt looks up every character's properties to fold; most commands are ASCII without capitals,
// which folding leaves as they are, and are found so at a fraction of that cost.
void foldCase(QString &text)
{
    const auto needsFolding = [](char16_t c) { return c >= 0x80 || char16_t(c - u'A') < 26; };
    const auto *characters = reinterpret_cast<const char16_t *>(text.utf16());
    if (std::any_of(characters, characters + text.size(), needsFolding))
        text = text.toCaseFolded();
}

} // namespace

void EntrySearch::setEntries(QStringList entries)
{
    m_foldedEntries = std::move(entries);
    for (QString &entry : m_foldedEntries)
        foldCase(entry);
    m_searched = false;
}

const QVector<int> &EntrySearch::find(const QString &text)
{
    QString folded = text;
    foldCase(folded);
    // Every entry holding the new text holds the previous one that it contains.
    const bool narrows = m_searched && folded.contains(m_foldedText);
    m_searched = true;
    m_foldedText = folded;
    if (!narrows) {
        m_rows.resize(static_cast<int>(m_foldedEntries.size()));
        std::iota(m_rows.begin(), m_rows.end(), 0);
    }
    if (folded.isEmpty())
        return m_rows;
    QVector<int> matches;
    for (const int row : std::as_const(m_rows)) {
        if (m_foldedEntries.at(row).contains(folded))
            matches.append(row);
    }
    m_rows = std::move(matches);
    return m_rows;
}

} // namespace catalog
