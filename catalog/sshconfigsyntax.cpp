#include "catalog/sshconfigsyntax.h"

#include <cstring>
#include <utility>

namespace catalog {

namespace {

// A position in a QByteArray: int in Qt 5, qsizetype in Qt 6.
using Index = decltype(std::declval<QByteArray>().size());

constexpr char lineWhiteSpace[] = " \t\r\n";

bool isOneOf(char c, const char *set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

Index skipWhiteSpace(const QByteArray &line, Index pos)
{
    while (pos < line.size() && isOneOf(line[pos], lineWhiteSpace))
        ++pos;
    return pos;
}

// The next token of a line from pos, split as ssh's strdelim() splits the keyword from its
// arguments: at white space, at one '=' or around a double-quoted part. pos becomes -1 once the
// line is used up. Nothing when a quote is left open.
std::optional<QByteArray> nextDelimitedToken(const QByteArray &line, Index &pos)
{
    if (pos < 0)
        return std::nullopt;
    const Index start = pos;
    Index end = start;
    while (end < line.size() && !isOneOf(line[end], " \t\r\n\"="))
        ++end;
    if (end == line.size()) {
        pos = -1;
        return line.mid(start);
    }
    if (line[end] == '"') {
        const Index closingQuote = line.indexOf('"', end + 1);
        if (closingQuote < 0)
            return std::nullopt;
        pos = skipWhiteSpace(line, closingQuote + 1);
        return line.mid(start, end - start) + line.mid(end + 1, closingQuote - end - 1);
    }
    const bool splitAtEquals = line[end] == '=';
    pos = skipWhiteSpace(line, end + 1);
    if (!splitAtEquals && pos < line.size() && line[pos] == '=')
        pos = skipWhiteSpace(line, pos + 1);
    return line.mid(start, end - start);
}

// The arguments after a keyword, split as ssh's argv_split() splits them: at spaces and tabs,
// with '...' or "..." quoting and backslash escapes of quotes, backslashes and (unquoted)
// spaces; a token starting with '#' ends the line. Nothing when a quote is left open.
std::optional<QList<QByteArray>> splitArguments(const QByteArray &text)
{
    QList<QByteArray> arguments;
    Index i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '#')
            break;
        QByteArray argument;
        char quote = '\0';
        for (; i < text.size(); ++i) {
            const char c = text[i];
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (c == '\\' && (next == '\'' || next == '"' || next == '\\' || (quote == '\0' && next == ' '))) {
                argument += next;
                ++i;
            } else if (quote == '\0' && (c == ' ' || c == '\t')) {
                break;
            } else if (quote == '\0' && (c == '"' || c == '\'')) {
                quote = c;
            } else if (quote != '\0' && c == quote) {
                quote = '\0';
            } else {
                argument += c;
            }
        }
        if (quote != '\0')
            return std::nullopt;
        arguments.append(argument);
    }
    return arguments;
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

} // namespace

std::optional<ConfigLine> parseConfigLine(QByteArray line)
{
    const Index nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    Index end = line.size();
    while (end > 1 && isOneOf(line[end - 1], " \t\r\n\f"))
        --end;
    line.truncate(end);

    Index pos = 0;
    std::optional<QByteArray> keyword = nextDelimitedToken(line, pos);
    if (keyword && keyword->isEmpty())
        keyword = nextDelimitedToken(line, pos);
    if (!keyword || keyword->isEmpty() || keyword->startsWith('#'))
        return std::nullopt;
    if (pos < 0 || pos >= line.size())
        return std::nullopt;

    std::optional<QList<QByteArray>> arguments = splitArguments(line.mid(pos));
    if (!arguments)
        return std::nullopt;
    return ConfigLine { keyword->toLower(), *arguments };
}

bool isConcreteHost(const QByteArray &pattern)
{
    return !pattern.isEmpty() && !pattern.startsWith('!') && !pattern.contains('*') && !pattern.contains('?');
}

bool matchesHostPattern(const QByteArray &host, const QByteArray &pattern)
{
    return matchesWildcards(host.constData(), pattern.constData());
}

bool hostLineMatches(const QList<QByteArray> &patterns, const QByteArray &host)
{
    bool matched = false;
    for (const QByteArray &pattern : patterns) {
        const bool negated = pattern.startsWith('!');
        if (matchesWildcards(host.constData(), pattern.constData() + (negated ? 1 : 0))) {
            if (negated)
                return false;
            matched = true;
        }
    }
    return matched;
}

int hostDetailOf(const QByteArray &keyword)
{
    for (int field = 0; field < hostDetailCount; ++field) {
        if (keyword == hostDetailKeywords[field])
            return field;
    }
    return -1;
}

QList<SshDirective> directivesIn(const QByteArray &contents)
{
    QList<SshDirective> directives;
    for (const QByteArray &text : contents.split('\n')) {
        std::optional<ConfigLine> line = parseConfigLine(text);
        if (!line)
            continue;
        if (line->keyword == "host")
            directives.append({ SshDirective::Kind::Host, std::move(line->arguments) });
        else if (line->keyword == "match")
            directives.append({ SshDirective::Kind::Match, {} });
        else if (line->keyword == "include")
            directives.append({ SshDirective::Kind::Include, std::move(line->arguments) });
        else if (hostDetailOf(line->keyword) >= 0 && !line->arguments.isEmpty())
            directives.append({ SshDirective::Kind::Setting, { line->keyword, line->arguments.constFirst() } });
    }
    return directives;
}

QByteArray withHostExpanded(const QByteArray &hostName, const QByteArray &host)
{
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
