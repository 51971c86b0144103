#include "sshconfigreader.h"

#include <QList>

#include <cstring>
#include <utility>

#include <glob.h>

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

struct Directive
{
    QByteArray keyword; // lower case
    QList<QByteArray> arguments;
};

// One configuration line as ssh reads it. Nothing for blank lines, comments and lines that ssh
// would reject (no argument, an open quote): they declare nothing.
std::optional<Directive> parseLine(QByteArray line)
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
    return Directive { keyword->toLower(), *arguments };
}

bool isConcreteHost(const QByteArray &pattern)
{
    return !pattern.isEmpty() && !pattern.startsWith('!') && !pattern.contains('*') && !pattern.contains('?');
}

// The existing paths that a pattern names, in sorted order, with ~user expanded.
QList<QByteArray> globbedPaths(const QByteArray &pattern)
{
    glob_t matches {};
    QList<QByteArray> paths;
    if (glob(pattern.constData(), GLOB_TILDE, nullptr, &matches) == 0) {
        paths.reserve(static_cast<int>(matches.gl_pathc));
        for (size_t i = 0; i < matches.gl_pathc; ++i)
            paths.append(QByteArray(matches.gl_pathv[i]));
    }
    globfree(&matches);
    return paths;
}

} // namespace

SshConfigReader::SshConfigReader(QByteArray homeDirectory)
    : m_homeDirectory(std::move(homeDirectory))
{
}

QByteArray SshConfigReader::firstHost(const QByteArray &path, PathKind kind)
{
    return hostInFile(path, 0, kind).value_or(QByteArray());
}

std::optional<QByteArray> SshConfigReader::hostInFile(const QByteArray &path, int depth, PathKind kind)
{
    const auto known = m_filesWithoutHost.constFind(path);
    if (known != m_filesWithoutHost.constEnd() && depth >= known.value())
        return std::nullopt;

    if (const std::optional<QByteArray> contents = readRegularFile(path, nullptr, kind)) {
        for (const QByteArray &line : contents->split('\n')) {
            const std::optional<Directive> directive = parseLine(line);
            if (!directive)
                continue;
            if (directive->keyword == "host") {
                for (const QByteArray &pattern : directive->arguments) {
                    if (isConcreteHost(pattern))
                        return pattern;
                }
            } else if (directive->keyword == "include" && depth < maximumIncludeDepth) {
                for (const QByteArray &argument : directive->arguments) {
                    if (std::optional<QByteArray> host = hostInInclude(argument, depth))
                        return host;
                }
            }
        }
    }
    m_filesWithoutHost.insert(path, depth);
    return std::nullopt;
}

std::optional<QByteArray> SshConfigReader::hostInInclude(const QByteArray &argument, int depth)
{
    if (argument.isEmpty())
        return std::nullopt;
    const QByteArray pattern = includePattern(argument);
    const auto known = m_includesWithoutHost.constFind(pattern);
    if (known != m_includesWithoutHost.constEnd() && depth >= known.value())
        return std::nullopt;

    for (const QByteArray &path : globbedPaths(pattern)) {
        if (std::optional<QByteArray> host = hostInFile(path, depth + 1))
            return host;
    }
    m_includesWithoutHost.insert(pattern, depth);
    return std::nullopt;
}

// ssh anchors a relative Include path in ~/.ssh and expands a leading "~/".
QByteArray SshConfigReader::includePattern(const QByteArray &argument) const
{
    QByteArray pattern = argument;
    if (!pattern.startsWith('/') && !pattern.startsWith('~'))
        pattern.prepend("~/.ssh/");
    if (pattern == "~" || pattern.startsWith("~/"))
        pattern.replace(0, 1, m_homeDirectory);
    return pattern;
}

} // namespace catalog
