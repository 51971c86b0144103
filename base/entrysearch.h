#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>
#include <string_view>
#include <vector>

namespace base {

// An entry's name as bytes [start, start + length) of one of a list's shared buffers, read as
// Latin-1; a buffer of -1 stands for the name given as text at start.
struct NameSlice
{
    int buffer = -1;
    quint32 start = 0;
    int length = 0;
};

// What the entries of a list are found by: each one's name, as the list shows it, and, where
// given, further texts that find it too (a host's HostName, User, ProxyJump and file name).
// A long list gives its names as slices of the bytes it keeps them in: a string of its own for
// each of a million entries would cost three times their file.
struct SearchEntries
{
    QStringList names; // each entry's, or, where slices are given, those that the slices give as text
    QVector<QStringList> details; // empty, or one list for each name
    QVector<QByteArray> buffers = {};
    QVector<NameSlice> slices = {}; // empty, or one for each entry
};

// A part of an entry's name that a search found.
struct MatchedText
{
    int start = 0;
    int length = 0;

    bool operator==(const MatchedText &other) const { return start == other.start && length == other.length; }
};

// Finds the entries of a list that hold every word of a text, ignoring case, best first: the
// name equal to the text, then names that start with it, then names in which every word starts
// a word, then names that hold the words anywhere, then entries that need their details for a
// word; within each, in list order. The entries are kept case-folded, so that each search
// compares exactly, which is several times faster than comparing while ignoring case. Typing
// one more character only narrows a search, so a text whose every earlier word lies within one
// of its words is looked for only in the entries that matched before.
class EntrySearch
{
public:
    void setEntries(SearchEntries entries);

    // The rows of the entries that hold every word of text, best first; every row, in list
    // order, for a text without words.
    const QVector<int> &find(const QString &text);

    // Where the latest search found its words in a row's name, in order and apart. Folding
    // keeps every character in its place, so the places are the shown name's.
    QVector<MatchedText> matchedText(int row) const;

    int entryCount() const;

private:
    enum class Rank { Whole, Start, WordStarts, Anywhere, Details };

    bool holdsEveryWord(int row, bool *byName) const;
    Rank nameRank(int row) const;
    // Calls visit with the row's folded name and the latest search's words and text, as views
    // of one kind: UTF-16 for a name kept as text, bytes for one kept as ASCII.
    template<typename Visit>
    auto withName(int row, Visit visit) const;

    // Every name as a slice: of m_buffers, the last of which holds the folded copies of ASCII
    // names with capitals, or of m_foldedNames. A slice's bytes are ASCII without capitals.
    QVector<QByteArray> m_buffers;
    QVector<NameSlice> m_names;
    QStringList m_foldedNames;
    // Each entry's details in one text, a line each: no word holds a line break, so none is
    // found across two details, and one look finds a word in any of them.
    QStringList m_foldedDetails;
    // The latest search: its words, its whole text with one space between them, and the rows
    // that matched in list order, which the next, narrower search looks at.
    QStringList m_words;
    QString m_text;
    // The same in UTF-8, as the slices' ASCII names are looked through: a word beyond ASCII is
    // found in none of them, as in their texts.
    std::vector<std::string> m_byteWords;
    std::string m_byteText;
    QVector<int> m_matching;
    QVector<int> m_ranked;
    bool m_searched = false;
};

} // namespace base
