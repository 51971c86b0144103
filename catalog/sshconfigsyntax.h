#pragma once

#include "base/packedarrays.h"

#include <QByteArray>
#include <QList>

#include <optional>
#include <string_view>
#include <vector>

namespace catalog {

// The keywords that set a field of HostDetails (hostdetails.h), in lower case.
inline constexpr const char *hostDetailKeywords[] = { "hostname", "user", "port", "proxyjump" };
inline constexpr int hostDetailCount = 4;

// Where an argument lies in a buffer of arguments.
struct ArgumentSlice
{
    int start = 0;
    int length = 0;
};

// The lines of a file that the reader uses, in file order, and its Host and Match blocks laid out
// for the reader's questions, worked out from its contents alone, so that it can be done
// wherever the file is read.
//
// The lines are Host with its patterns, Include with its paths, Match with nothing, and a
// Setting of one of hostDetailKeywords with its first value. Each line is read as ssh reads it:
// the keyword, in any case, split from its arguments at white space, at one '=' or around a
// double-quoted part (strdelim()), the arguments split at spaces and tabs with '...' or "..."
// quoting and backslash escapes (argv_split()), a NUL ending the line. Blank lines, comments and
// lines that ssh would reject (no argument, an open quote) declare nothing. The lines are scanned
// in place, and the arguments, unquoted, are kept one after another, each ended by a NUL, so
// that neither the file's bytes nor a byte array per argument stays alive. A file is held for the
// whole start-up: lines, places of arguments, arguments and the tables of blocks share one
// allocation.
class ConfigFile
{
public:
    enum class Kind : quint8 { Host, Match, Include, Setting };

    explicit ConfigFile(const QByteArray &contents);

    int size() const { return m_held.size<lineArray>(); }
    Kind kind(int directive) const { return line(directive).kind; }
    // For a Setting, its keyword's position in hostDetailKeywords.
    int detail(int directive) const { return line(directive).detail; }
    int argumentCount(int directive) const { return line(directive).argumentCount; }
    // Followed by a NUL in memory: no argument holds one.
    std::string_view argument(int directive, int i) const
    {
        return argumentIn(m_held.span<lineArray>(), m_held.span<argumentArray>(), m_held.span<textArray>(), directive, i);
    }
    // Whether a Host line's patterns take in host: one of them matches and no negated ('!') one
    // does. Patterns of '*' and '?' wildcards match byte for byte, as ssh matches host patterns:
    // "Host WEB1" is not taken for "ssh web1".
    bool hostLineMatches(int directive, const QByteArray &host) const;

    // The lines before the first Host or Match line, then one block from each such line to
    // the next: [first, end) in the lines.
    struct Block
    {
        int first = 0;
        int end = 0;
    };
    base::Span<Block> blocks() const { return m_held.span<blockArray>(); }
    // The blocks that any host may take something from, in order; the others, whose Host line
    // names hosts without a wildcard or negation, by those names: the Host line and the
    // argument that names it, with the block, sorted by name (a hash per file would cost more
    // than the file).
    base::Span<int> openBlocks() const { return m_held.span<openBlockArray>(); }
    struct NamedBlock
    {
        int line = 0;
        int argument = 0;
        int block = 0;
    };
    base::Span<NamedBlock> namedBlocks() const { return m_held.span<namedBlockArray>(); }
    // No Include, and no Host line but "Host *": it says the same to every host.
    bool plain = true;

    std::string_view name(const NamedBlock &named) const { return argument(named.line, named.argument); }

private:
    struct Line
    {
        Kind kind = Kind::Host;
        qint8 detail = -1;
        int firstArgument = 0;
        int argumentCount = 0;
    };
    struct Buffers;

    const Line &line(int directive) const { return m_held.span<lineArray>()[static_cast<std::size_t>(directive)]; }
    // An argument as the lines, the places of their arguments and the arguments hold it, packed
    // or still being scanned.
    template<typename Lines, typename Slices, typename Text>
    static std::string_view argumentIn(const Lines &lines, const Slices &slices, const Text &text, int directive, int i)
    {
        const ArgumentSlice &slice = slices[static_cast<std::size_t>(lines[static_cast<std::size_t>(directive)].firstArgument + i)];
        return std::string_view(text.data() + slice.start, static_cast<std::size_t>(slice.length));
    }
    static void scan(const QByteArray &contents, Buffers &buffers);
    static bool layOutBlocks(Buffers &buffers);

    enum { lineArray, argumentArray, blockArray, openBlockArray, namedBlockArray, textArray };
    base::PackedArrays<Line, ArgumentSlice, Block, int, NamedBlock, char> m_held;
};

// Whether a Host pattern names one host: not empty, no wildcard, not negated.
bool isConcreteHost(const QByteArray &pattern);
bool isConcreteHost(std::string_view pattern);

// A HostName as ssh expands it: %h is the name asked for, %% a percent sign.
QByteArray withHostExpanded(const QByteArray &hostName, const QByteArray &host);

} // namespace catalog
