#include "catalog/sshconfigsyntax.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace catalog {

namespace {

// A position in a QByteArray: int in Qt 5, qsizetype in Qt 6.
using Index = decltype(std::declval<QByteArray>().size());

// White space as ssh's strdelim() knows it, tested without a call: this runs for every byte of
// every file.
bool isLineWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

const char *skipWhiteSpace(const char *pos, const char *end)
{
    while (pos < end && isLineWhiteSpace(*pos))
        ++pos;
    return pos;
}

// A token as ssh's strdelim() gives it: the bytes up to a delimiter, joined to the double-quoted
// part that may follow them.
struct Token
{
    std::string_view head;
    std::string_view quoted;

    bool isEmpty() const { return head.empty() && quoted.empty(); }
    char first() const { return head.empty() ? quoted.front() : head.front(); }
    // Whether it is keyword, which is in lower case, in any case.
    bool spells(const char *keyword) const
    {
        const std::size_t length = std::strlen(keyword);
        if (head.size() + quoted.size() != length)
            return false;
        for (std::size_t i = 0; i < length; ++i) {
            const char c = i < head.size() ? head[i] : quoted[i - head.size()];
            if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != keyword[i])
                return false;
        }
        return true;
    }
};

// The next token of a line from pos, split as ssh's strdelim() splits the keyword from its
// arguments: at white space, at one '=' or around a double-quoted part. pos becomes null once
// the line is used up. Nothing when a quote is left open.
std::optional<Token> nextDelimitedToken(const char *&pos, const char *end)
{
    if (!pos)
        return std::nullopt;
    const char *start = pos;
    const char *stop = start;
    while (stop < end && !isLineWhiteSpace(*stop) && *stop != '"' && *stop != '=')
        ++stop;
    const std::string_view head(start, static_cast<std::size_t>(stop - start));
    if (stop == end) {
        pos = nullptr;
        return Token { head, {} };
    }
    if (*stop == '"') {
        const auto *closingQuote = static_cast<const char *>(std::memchr(stop + 1, '"', static_cast<std::size_t>(end - stop - 1)));
        if (!closingQuote)
            return std::nullopt;
        pos = skipWhiteSpace(closingQuote + 1, end);
        return Token { head, std::string_view(stop + 1, static_cast<std::size_t>(closingQuote - stop - 1)) };
    }
    const bool splitAtEquals = *stop == '=';
    pos = skipWhiteSpace(stop + 1, end);
    if (!splitAtEquals && pos < end && *pos == '=')
        pos = skipWhiteSpace(pos + 1, end);
    return Token { head, {} };
}

// A line split into its keyword and the start of its arguments, which run to its end.
struct KeywordLine
{
    Token keyword;
    const char *arguments = nullptr;
    const char *end = nullptr;
};

// The keyword of the line [begin, end) and where its arguments start; nothing for a blank line,
// a comment or a keyword without arguments.
std::optional<KeywordLine> splitKeyword(const char *begin, const char *end)
{
    end = std::find(begin, end, '\0');
    while (end - begin > 1 && (isLineWhiteSpace(end[-1]) || end[-1] == '\f'))
        --end;
    const char *pos = begin;
    std::optional<Token> keyword = nextDelimitedToken(pos, end);
    if (keyword && keyword->isEmpty())
        keyword = nextDelimitedToken(pos, end);
    if (!keyword || keyword->isEmpty() || keyword->first() == '#')
        return std::nullopt;
    if (!pos || pos >= end)
        return std::nullopt;
    return KeywordLine { *keyword, pos, end };
}

// The arguments after a keyword, split as ssh's argv_split() splits them: at spaces and tabs,
// with '...' or "..." quoting and backslash escapes of quotes, backslashes and (unquoted)
// spaces; a token starting with '#' ends the line. Each argument is appended to text, ended by
// a NUL, and its place to slices. False when a quote is left open.
bool splitArguments(const char *pos, const char *end, std::vector<char> &text, std::vector<ArgumentSlice> &slices)
{
    while (pos < end) {
        if (*pos == ' ' || *pos == '\t') {
            ++pos;
            continue;
        }
        if (*pos == '#')
            break;
        const auto start = static_cast<int>(text.size());
        char quote = '\0';
        for (; pos < end; ++pos) {
            const char c = *pos;
            const char next = pos + 1 < end ? pos[1] : '\0';
            if (c == '\\' && (next == '\'' || next == '"' || next == '\\' || (quote == '\0' && next == ' '))) {
                text.push_back(next);
                ++pos;
            } else if (quote == '\0' && (c == ' ' || c == '\t')) {
                break;
            } else if (quote == '\0' && (c == '"' || c == '\'')) {
                quote = c;
            } else if (quote != '\0' && c == quote) {
                quote = '\0';
            } else {
                text.push_back(c);
            }
        }
        if (quote != '\0')
            return false;
        slices.push_back({ start, static_cast<int>(text.size()) - start });
        text.push_back('\0');
    }
    return true;
}

// The position of keyword in hostDetailKeywords, -1 for any other.
int detailSpelled(const Token &keyword)
{
    for (int field = 0; field < hostDetailCount; ++field) {
        if (keyword.spells(hostDetailKeywords[field]))
            return field;
    }
    return -1;
}

// Whether name matches pattern, both ending at a NUL.
bool matchesWildcards(const char *name, const char *pattern)
{
    const char *starName = nullptr;
    const char *starPattern = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && *pattern == *name)) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// Whether host matches patterns(0) .. patterns(count - 1), each ending at a NUL, as a Host line's
// patterns: one matches and no negated ('!') one does.
template<typename Patterns>
bool patternsMatch(int count, Patterns patterns, const QByteArray &host)
{
    bool matched = false;
    for (int i = 0; i < count; ++i) {
        const char *pattern = patterns(i);
        const bool negated = *pattern == '!';
        if (matchesWildcards(host.constData(), pattern + (negated ? 1 : 0))) {
            if (negated)
                return false;
            matched = true;
        }
    }
    return matched;
}

} // namespace

bool isConcreteHost(const QByteArray &pattern)
{
    return isConcreteHost(std::string_view(pattern.constData(), static_cast<std::size_t>(pattern.size())));
}

bool isConcreteHost(std::string_view pattern)
{
    return !pattern.empty() && pattern.front() != '!' && pattern.find_first_of("*?") == std::string_view::npos;
}

// What a file is worked out in before it is packed: buffers that each thread keeps from file to
// file, as most files are small and many.
struct ConfigFile::Buffers
{
    std::vector<Line> lines;
    std::vector<ArgumentSlice> arguments;
    std::vector<char> text;
    std::vector<Block> blocks;
    std::vector<int> openBlocks;
    std::vector<NamedBlock> namedBlocks;

    std::string_view argument(int line, int i) const { return argumentIn(lines, arguments, text, line, i); }
    std::string_view name(const NamedBlock &named) const { return argument(named.line, named.argument); }
};

ConfigFile::ConfigFile(const QByteArray &contents)
{
    static thread_local Buffers buffers;
    scan(contents, buffers);
    plain = layOutBlocks(buffers);
    m_held = base::PackedArrays<Line, ArgumentSlice, Block, int, NamedBlock, char>(
        buffers.lines, buffers.arguments, buffers.blocks, buffers.openBlocks, buffers.namedBlocks, buffers.text);
    // A large file's buffers are not kept for the thread's life.
    constexpr std::size_t keptBytes = 64 * 1024;
    constexpr std::size_t keptBlocks = 4096;
    if (buffers.text.capacity() > keptBytes || buffers.blocks.capacity() > keptBlocks)
        buffers = Buffers();
}

// Scans the lines of contents into the buffers.
void ConfigFile::scan(const QByteArray &contents, Buffers &buffers)
{
    std::vector<char> &text = buffers.text;
    std::vector<Line> &lines = buffers.lines;
    std::vector<ArgumentSlice> &arguments = buffers.arguments;
    text.clear();
    lines.clear();
    arguments.clear();
    text.reserve(static_cast<std::size_t>(contents.size()));
    const auto take = [&](const char *begin, const char *end) {
        const std::optional<KeywordLine> split = splitKeyword(begin, end);
        if (!split)
            return;
        Line line;
        if (split->keyword.spells("host"))
            line.kind = Kind::Host;
        else if (split->keyword.spells("match"))
            line.kind = Kind::Match;
        else if (split->keyword.spells("include"))
            line.kind = Kind::Include;
        else if ((line.detail = static_cast<qint8>(detailSpelled(split->keyword))) >= 0)
            line.kind = Kind::Setting;
        else
            return;
        const std::size_t textBefore = text.size();
        const std::size_t argumentsBefore = arguments.size();
        if (!splitArguments(split->arguments, split->end, text, arguments)) {
            text.resize(textBefore);
            arguments.resize(argumentsBefore);
            return;
        }
        // Match keeps nothing, a setting its first value only.
        const std::size_t kept = line.kind == Kind::Match ? 0 : line.kind == Kind::Setting ? 1 : arguments.size() - argumentsBefore;
        if (line.kind == Kind::Setting && arguments.size() == argumentsBefore)
            return;
        if (kept < arguments.size() - argumentsBefore) {
            arguments.resize(argumentsBefore + kept);
            text.resize(kept == 0 ? textBefore : static_cast<std::size_t>(arguments.back().start + arguments.back().length + 1));
        }
        line.firstArgument = static_cast<int>(argumentsBefore);
        line.argumentCount = static_cast<int>(kept);
        lines.push_back(line);
    };
    const char *begin = contents.cbegin();
    const char *const end = contents.cend();
    for (;;) {
        const auto *lineEnd = begin == end ? nullptr : static_cast<const char *>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        take(begin, lineEnd ? lineEnd : end);
        if (!lineEnd)
            break;
        begin = lineEnd + 1;
    }
}

// Lays out the blocks of the lines scanned; true when the file is plain.
bool ConfigFile::layOutBlocks(Buffers &buffers)
{
    const std::vector<Line> &lines = buffers.lines;
    std::vector<Block> &blocks = buffers.blocks;
    std::vector<int> &openBlocks = buffers.openBlocks;
    std::vector<NamedBlock> &namedBlocks = buffers.namedBlocks;
    blocks.assign(1, Block());
    openBlocks.clear();
    namedBlocks.clear();
    bool plain = true;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const Line &line = lines[static_cast<std::size_t>(i)];
        plain = plain && line.kind != Kind::Include && (line.kind != Kind::Host || (line.argumentCount == 1 && buffers.argument(i, 0) == "*"));
        if (line.kind == Kind::Host || line.kind == Kind::Match)
            blocks.push_back({ i, i });
        blocks.back().end = i + 1;
    }
    for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
        if (blocks[b].first == blocks[b].end)
            continue;
        const Line &head = lines[static_cast<std::size_t>(blocks[b].first)];
        bool concrete = b > 0 && head.kind == Kind::Host;
        for (int i = 0; concrete && i < head.argumentCount; ++i)
            concrete = isConcreteHost(buffers.argument(blocks[b].first, i));
        if (!concrete) {
            openBlocks.push_back(b);
            continue;
        }
        for (int i = 0; i < head.argumentCount; ++i)
            namedBlocks.push_back({ blocks[b].first, i, b });
    }
    const auto before = [&buffers](const NamedBlock &a, const NamedBlock &b) {
        return std::make_pair(buffers.name(a), a.block) < std::make_pair(buffers.name(b), b.block);
    };
    const auto same = [&buffers](const NamedBlock &a, const NamedBlock &b) { return buffers.name(a) == buffers.name(b) && a.block == b.block; };
    std::sort(namedBlocks.begin(), namedBlocks.end(), before);
    namedBlocks.erase(std::unique(namedBlocks.begin(), namedBlocks.end(), same), namedBlocks.end());
    return plain;
}

bool ConfigFile::hostLineMatches(int directive, const QByteArray &host) const
{
    return patternsMatch(argumentCount(directive), [this, directive](int i) { return argument(directive, i).data(); }, host);
}

QByteArray withHostExpanded(const QByteArray &hostName, const QByteArray &host)
{
    // Most names hold no token: they stay shared.
    if (!hostName.contains('%'))
        return hostName;
    QByteArray expanded;
    for (Index i = 0; i < hostName.size(); ++i) {
        const char next = i + 1 < hostName.size() ? hostName[i + 1] : '\0';
        if (hostName[i] == '%' && (next == 'h' || next == '%')) {
            expanded += next == 'h' ? host : QByteArray("%");
            ++i;
        } else {
            expanded += hostName[i];
        }
    }
    return expanded;
}

} // namespace catalog
