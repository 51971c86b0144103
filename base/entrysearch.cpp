#include "base/entrysearch.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace base {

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

bool startsAWord(const QString &text, int position)
{
    if (position == 0)
        return true;
    const char16_t before = text.at(position - 1).unicode();
    return before == u' ' || before == u'-' || before == u'_' || before == u'.' || before == u'@' || before == u'/';
}

// Where word starts a word of text, first; -1 where it starts none.
int wordStart(const QString &text, const QString &word)
{
    for (auto position = text.indexOf(word); position >= 0; position = text.indexOf(word, position + 1)) {
        if (startsAWord(text, static_cast<int>(position)))
            return static_cast<int>(position);
    }
    return -1;
}

// Every entry holding the new words holds each earlier word that lies within one of them.
bool narrows(const QStringList &earlierWords, const QStringList &words)
{
    return std::all_of(earlierWords.begin(), earlierWords.end(), [&words](const QString &earlier) {
        return std::any_of(words.begin(), words.end(), [&earlier](const QString &word) { return word.contains(earlier); });
    });
}

} // namespace

void EntrySearch::setEntries(SearchEntries entries)
{
    m_foldedNames = std::move(entries.names);
    for (QString &name : m_foldedNames)
        foldCase(name);
    m_foldedDetails.clear();
    m_foldedDetails.reserve(entries.details.size());
    for (const QStringList &details : std::as_const(entries.details)) {
        m_foldedDetails.append(details.join(QLatin1Char('\n')));
        foldCase(m_foldedDetails.last());
    }
    m_searched = false;
}

const QVector<int> &EntrySearch::find(const QString &text)
{
    QString folded = text;
    foldCase(folded);
    static const QRegularExpression spaces(QStringLiteral("[ \n]+"));
    const QStringList words = folded.split(spaces, Qt::SkipEmptyParts);
    const bool narrower = m_searched && !m_words.isEmpty() && narrows(m_words, words);
    m_searched = true;
    m_words = words;
    m_text = words.join(QLatin1Char(' '));
    if (!narrower) {
        m_matching.resize(static_cast<int>(m_foldedNames.size()));
        std::iota(m_matching.begin(), m_matching.end(), 0);
    }
    if (words.isEmpty()) {
        m_ranked = m_matching;
        return m_ranked;
    }
    constexpr auto ranks = static_cast<size_t>(Rank::Details) + 1;
    std::array<QVector<int>, ranks> ranked;
    QVector<int> matching;
    for (const int row : std::as_const(m_matching)) {
        bool byName = false;
        if (!holdsEveryWord(row, &byName))
            continue;
        matching.append(row);
        ranked[static_cast<size_t>(byName ? nameRank(m_foldedNames.at(row)) : Rank::Details)].append(row);
    }
    m_matching = std::move(matching);
    m_ranked = std::move(ranked[0]);
    for (size_t rank = 1; rank < ranks; ++rank)
        m_ranked += ranked[rank];
    return m_ranked;
}

// *byName tells whether the name alone holds them all.
bool EntrySearch::holdsEveryWord(int row, bool *byName) const
{
    const QString &name = m_foldedNames.at(row);
    *byName = true;
    for (const QString &word : m_words) {
        if (name.contains(word))
            continue;
        *byName = false;
        if (row >= m_foldedDetails.size() || !m_foldedDetails.at(row).contains(word))
            return false;
    }
    return true;
}

EntrySearch::Rank EntrySearch::nameRank(const QString &name) const
{
    if (name.startsWith(m_text))
        return name.size() == m_text.size() ? Rank::Whole : Rank::Start;
    const bool wordStarts
        = std::all_of(m_words.begin(), m_words.end(), [&name](const QString &word) { return wordStart(name, word) >= 0; });
    return wordStarts ? Rank::WordStarts : Rank::Anywhere;
}

QVector<MatchedText> EntrySearch::matchedText(int row) const
{
    if (row < 0 || row >= m_foldedNames.size() || m_words.isEmpty())
        return {};
    const QString &name = m_foldedNames.at(row);
    QVector<MatchedText> parts;
    if (name.startsWith(m_text)) {
        parts.append({ 0, static_cast<int>(m_text.size()) });
        return parts;
    }
    for (const QString &word : m_words) {
        int start = wordStart(name, word);
        if (start < 0)
            start = static_cast<int>(name.indexOf(word));
        if (start >= 0)
            parts.append({ start, static_cast<int>(word.size()) });
    }
    std::sort(parts.begin(), parts.end(), [](const MatchedText &a, const MatchedText &b) { return a.start < b.start; });
    QVector<MatchedText> apart;
    for (const MatchedText &part : std::as_const(parts)) {
        if (!apart.isEmpty() && part.start <= apart.last().start + apart.last().length)
            apart.last().length = std::max(apart.last().length, part.start + part.length - apart.last().start);
        else
            apart.append(part);
    }
    return apart;
}

int EntrySearch::entryCount() const
{
    return static_cast<int>(m_foldedNames.size());
}

} // namespace base
