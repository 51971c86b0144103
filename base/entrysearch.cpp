/*
 * Folds a list's names and details once, then answers word searches by plain substring tests and
 * groups the hits by rank. setEntries settles whether each name is read as UTF-16 text or as bytes
 * of a shared buffer; withName hides that choice from the matching code, which compiles for both
 * through the overloads of view, indexIn and startsWith. find keeps its words and matching rows,
 * which a narrower find starts from and matchedText reads, so matchedText answers for the latest
 * find.
 */
#include "base/entrysearch.h"

#include <QRegularExpression>
#include <QStringView>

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
    // Below 'A' the subtraction wraps to a large value, so one comparison checks both ends: 'Z'
    // gives 25 and needs folding, '0' gives 65519 and does not.
    const auto needsFolding = [](char16_t c) { return c >= 0x80 || char16_t(c - u'A') < 26; };
    const auto *characters = reinterpret_cast<const char16_t *>(text.utf16());
    if (std::any_of(characters, characters + text.size(), needsFolding))
        text = text.toCaseFolded();
}

char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    // Where char is signed, a byte from 0x80 up would otherwise widen to 0xFF80 or more.
    return static_cast<unsigned char>(c);
}

QStringView view(const QString &text)
{
    return text;
}

std::string_view view(const std::string &text)
{
    return text;
}

// Where word is in text from from on, first; -1 where it is not.
int indexIn(QStringView text, QStringView word, int from)
{
    return static_cast<int>(text.indexOf(word, from));
}

int indexIn(std::string_view text, std::string_view word, int from)
{
    const size_t position = text.find(word, static_cast<size_t>(from));
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

bool startsWith(QStringView text, QStringView start)
{
    return text.startsWith(start);
}

bool startsWith(std::string_view text, std::string_view start)
{
    // substr stops at the end of text, so a text shorter than start compares unequal.
    return text.substr(0, start.size()) == start;
}

template<typename View>
bool startsAWord(View text, int position)
{
    if (position == 0)
        return true;
    const char16_t before = unit(text[position - 1]);
    return before == u' ' || before == u'-' || before == u'_' || before == u'.' || before == u'@' || before == u'/';
}

// Where word starts a word of text, first; -1 where it starts none.
template<typename View>
int wordStart(View text, View word)
{
    // Goes on past occurrences inside a word: for "log" in "catalog log", position 4 follows an
    // 'a' and is passed over, and 8 is returned.
    for (int position = indexIn(text, word, 0); position >= 0; position = indexIn(text, word, position + 1)) {
        if (startsAWord(text, position))
            return position;
    }
    return -1;
}

bool needsFolding(char c)
{
    return static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z');
}

// Every entry holding the new words holds each earlier word that lies within one of them.
bool narrows(const QStringList &earlierWords, const QStringList &words)
{
    // "gi lo" followed by "git log" narrows; "git" followed by "gi" does not, since rows dropped
    // before could match again.
    return std::all_of(earlierWords.begin(), earlierWords.end(), [&words](const QString &earlier) {
        return std::any_of(words.begin(), words.end(), [&earlier](const QString &word) { return word.contains(earlier); });
    });
}

} // namespace

// A name of bytes beyond ASCII is folded as text, one of ASCII with capitals into a buffer of
// folded copies: a slice's bytes are then compared as they are.
void EntrySearch::setEntries(SearchEntries entries)
{
    m_foldedNames = std::move(entries.names);
    for (QString &name : m_foldedNames)
        foldCase(name);
    m_buffers = std::move(entries.buffers);
    m_names = std::move(entries.slices);
    // Without slices, row and index in m_foldedNames are the same number.
    if (m_names.isEmpty()) {
        m_names.reserve(static_cast<int>(m_foldedNames.size()));
        for (int row = 0; row < m_foldedNames.size(); ++row)
            m_names.append({ -1, static_cast<quint32>(row), 0 });
    }
    QByteArray folded;
    for (NameSlice &name : m_names) {
        if (name.buffer < 0 || name.length == 0)
            continue;
        const char *bytes = m_buffers.at(name.buffer).constData() + name.start;
        const char *end = bytes + name.length;
        if (std::none_of(bytes, end, needsFolding))
            continue;
        if (std::any_of(bytes, end, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            // Appending leaves the indexes already held by other text slices valid.
            m_foldedNames.append(QString::fromLatin1(bytes, name.length));
            foldCase(m_foldedNames.last());
            name = { -1, static_cast<quint32>(m_foldedNames.size() - 1), 0 };
            continue;
        }
        // The index is that of the buffer appended after the loop, so m_buffers must not grow
        // before then. With two buffers given and 30 bytes folded so far, a 6-byte name becomes {
        // 2, 30, 6 }.
        name = { static_cast<int>(m_buffers.size()), static_cast<quint32>(folded.size()), name.length };
        folded += QByteArray(bytes, name.length).toLower();
    }
    if (!folded.isEmpty())
        m_buffers.append(folded);
    m_foldedDetails.clear();
    m_foldedDetails.reserve(entries.details.size());
    for (const QStringList &details : std::as_const(entries.details)) {
        m_foldedDetails.append(details.join(QLatin1Char('\n')));
        foldCase(m_foldedDetails.last());
    }
    // The rows in m_matching belong to the previous entries, so the next find must start from the
    // full list.
    m_searched = false;
}

const QVector<int> &EntrySearch::find(const QString &text)
{
    QString folded = text;
    foldCase(folded);
    static const QRegularExpression spaces(QStringLiteral("[ \n]+"));
    const QStringList words = folded.split(spaces, Qt::SkipEmptyParts);
    // Has to be worked out before m_words is overwritten with the new words.
    const bool narrower = m_searched && !m_words.isEmpty() && narrows(m_words, words);
    m_searched = true;
    m_words = words;
    m_text = words.join(QLatin1Char(' '));
    m_byteWords.clear();
    for (const QString &word : words)
        m_byteWords.push_back(word.toStdString());
    m_byteText = m_text.toStdString();
    if (!narrower) {
        m_matching.resize(static_cast<int>(m_names.size()));
        std::iota(m_matching.begin(), m_matching.end(), 0);
    }
    // An empty text never counts as narrower, so m_matching holds every row here.
    if (words.isEmpty()) {
        m_ranked = m_matching;
        return m_ranked;
    }
    constexpr auto ranks = static_cast<size_t>(Rank::Details) + 1;
    // One bucket for each rank, filled in list order and joined best first, gives the final order
    // without sorting. This relies on Rank being declared from best to worst with Details last.
    std::array<QVector<int>, ranks> ranked;
    QVector<int> matching;
    for (const int row : std::as_const(m_matching)) {
        bool byName = false;
        if (!holdsEveryWord(row, &byName))
            continue;
        matching.append(row);
        ranked[static_cast<size_t>(byName ? nameRank(row) : Rank::Details)].append(row);
    }
    // Kept in list order, apart from m_ranked, so that this search's ranks do not leak into the
    // order of a narrower one.
    m_matching = std::move(matching);
    m_ranked = std::move(ranked[0]);
    for (size_t rank = 1; rank < ranks; ++rank)
        m_ranked += ranked[rank];
    return m_ranked;
}

template<typename Visit>
auto EntrySearch::withName(int row, Visit visit) const
{
    // Both branches must yield the same type from visit, as the return type is deduced. The row
    // must be in range.
    const NameSlice &name = m_names.at(row);
    if (name.buffer < 0)
        return visit(QStringView(m_foldedNames.at(static_cast<int>(name.start))), m_words, m_text);
    const std::string_view bytes = name.length == 0
        ? std::string_view()
        : std::string_view(m_buffers.at(name.buffer).constData() + name.start, static_cast<size_t>(name.length));
    return visit(bytes, m_byteWords, m_byteText);
}

// *byName tells whether the name alone holds them all.
bool EntrySearch::holdsEveryWord(int row, bool *byName) const
{
    const QString *details = row < m_foldedDetails.size() ? &m_foldedDetails.at(row) : nullptr;
    return withName(row, [this, details, byName](auto name, const auto &words, const auto &) {
        *byName = true;
        for (int word = 0; word < m_words.size(); ++word) {
            if (indexIn(name, view(words[word]), 0) >= 0)
                continue;
            *byName = false;
            // Details are kept as text even where the name is bytes, so the word comes from
            // m_words; m_byteWords has the same words at the same indexes.
            if (!details || !details->contains(m_words.at(word)))
                return false;
        }
        return true;
    });
}

EntrySearch::Rank EntrySearch::nameRank(int row) const
{
    // Expects a row whose name alone holds every word. For "log", the name "log" is Whole,
    // "logger" Start, "git-log" WordStarts and "catalog" Anywhere.
    return withName(row, [](auto name, const auto &words, const auto &text) {
        if (startsWith(name, view(text)))
            return static_cast<size_t>(name.size()) == static_cast<size_t>(text.size()) ? Rank::Whole : Rank::Start;
        const bool wordStarts
            = std::all_of(words.begin(), words.end(), [&name](const auto &word) { return wordStart(name, view(word)) >= 0; });
        return wordStarts ? Rank::WordStarts : Rank::Anywhere;
    });
}

QVector<MatchedText> EntrySearch::matchedText(int row) const
{
    if (row < 0 || row >= m_names.size() || m_words.isEmpty())
        return {};
    const QVector<MatchedText> parts = withName(row, [](auto name, const auto &words, const auto &text) {
        QVector<MatchedText> found;
        if (startsWith(name, view(text))) {
            found.append({ 0, static_cast<int>(text.size()) });
            return found;
        }
        for (const auto &word : words) {
            // Prefers a word start to an earlier occurrence, in line with what nameRank rewards.
            int start = wordStart(name, view(word));
            if (start < 0)
                start = indexIn(name, view(word), 0);
            // A word found only in the details has no place in the name and adds no part.
            if (start >= 0)
                found.append({ start, static_cast<int>(word.size()) });
        }
        // Parts come in the order the words were typed; the merge below needs them by position.
        std::sort(found.begin(), found.end(), [](const MatchedText &a, const MatchedText &b) { return a.start < b.start; });
        return found;
    });
    QVector<MatchedText> apart;
    for (const MatchedText &part : parts) {
        // Overlapping or touching parts become one: { 0, 3 } and { 2, 4 } give { 0, 6 }. The
        // maximum keeps a part that encloses the next from shrinking.
        if (!apart.isEmpty() && part.start <= apart.last().start + apart.last().length)
            apart.last().length = std::max(apart.last().length, part.start + part.length - apart.last().start);
        else
            apart.append(part);
    }
    return apart;
}

int EntrySearch::entryCount() const
{
    return static_cast<int>(m_names.size());
}

} // namespace base
