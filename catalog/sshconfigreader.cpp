#include "catalog/sshconfigreader.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>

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

// A line's keyword (lower case) and arguments.
struct Line
{
    QByteArray keyword;
    QList<QByteArray> arguments;
};

// One configuration line as ssh reads it. Nothing for blank lines, comments and lines that ssh
// would reject (no argument, an open quote): they declare nothing.
std::optional<Line> parseLine(QByteArray line)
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
    return Line { keyword->toLower(), *arguments };
}

bool isConcreteHost(const QByteArray &pattern)
{
    return !pattern.isEmpty() && !pattern.startsWith('!') && !pattern.contains('*') && !pattern.contains('?');
}

bool hasGlobCharacters(const QByteArray &component)
{
    return component.contains('*') || component.contains('?') || component.contains('[') || component.contains('\\');
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether name matches a pattern of '*' and '?' wildcards, ignoring ASCII case, as ssh matches
// host patterns.
bool matchesWildcards(const char *name, const char *pattern)
{
    const char *starName = nullptr;
    const char *starPattern = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && asciiLower(*pattern) == asciiLower(*name))) {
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

// Whether a Host line's patterns take in host: one of them matches and no negated one does.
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

// The keywords whose values make up HostDetails.
bool isDetailKeyword(const QByteArray &keyword)
{
    return keyword == "hostname" || keyword == "user" || keyword == "port" || keyword == "proxyjump";
}

using Directive = SshConfigReader::Directive;

// The lines of a file that the reader uses.
QList<Directive> directivesIn(const QByteArray &contents)
{
    QList<Directive> directives;
    for (const QByteArray &text : contents.split('\n')) {
        std::optional<Line> line = parseLine(text);
        if (!line)
            continue;
        if (line->keyword == "host")
            directives.append({ Directive::Kind::Host, std::move(line->arguments) });
        else if (line->keyword == "match")
            directives.append({ Directive::Kind::Match, {} });
        else if (line->keyword == "include")
            directives.append({ Directive::Kind::Include, std::move(line->arguments) });
        else if (isDetailKeyword(line->keyword) && !line->arguments.isEmpty())
            directives.append({ Directive::Kind::Setting, { line->keyword, line->arguments.constFirst() } });
    }
    return directives;
}

HostDetails detailsFor(const QByteArray &host, const QList<Directive> &directives)
{
    HostDetails details;
    const auto setOnce = [](QByteArray &field, const QByteArray &value) {
        if (field.isEmpty())
            field = value;
    };
    bool applies = true;
    for (const Directive &directive : directives) {
        switch (directive.kind) {
        case Directive::Kind::Host:
            applies = hostLineMatches(directive.arguments, host);
            break;
        case Directive::Kind::Match:
            applies = false;
            break;
        case Directive::Kind::Include:
            break;
        case Directive::Kind::Setting:
            if (!applies)
                break;
            const QByteArray &keyword = directive.arguments[0];
            const QByteArray &value = directive.arguments[1];
            if (keyword == "hostname")
                setOnce(details.hostName, value);
            else if (keyword == "user")
                setOnce(details.user, value);
            else if (keyword == "port")
                setOnce(details.port, value);
            else
                setOnce(details.proxyJump, value);
            break;
        }
    }
    return details;
}

} // namespace

SshConfigReader::SshConfigReader(QByteArray homeDirectory, ReadingBudget budget)
    : m_homeDirectory(std::move(homeDirectory))
    , m_left(budget)
{
}

std::optional<DeclaredHost> SshConfigReader::declaredHost(const QByteArray &path, FileIdentity *file)
{
    FileIdentity identity;
    std::optional<DeclaredHost> host = hostInFile(path, 0, &identity);
    if (file)
        *file = identity;
    return host;
}

QByteArray SshConfigReader::firstHost(const QByteArray &path)
{
    const std::optional<DeclaredHost> host = declaredHost(path);
    return host ? host->name : QByteArray();
}

bool SshConfigReader::sshReads(const QByteArray &configPath, const QByteArray &host, const FileIdentity &file)
{
    if (m_reachedFrom != configPath) {
        m_reached.clear();
        m_reachedFrom = configPath;
        followIncludes(configPath, {}, 0);
    }
    const QList<Condition> conditions = m_reached.value(file);
    return std::any_of(conditions.cbegin(), conditions.cend(), [&host](const Condition &condition) {
        return std::all_of(condition.cbegin(), condition.cend(),
                           [&host](const QList<QByteArray> &patterns) { return hostLineMatches(patterns, host); });
    });
}

// Each file is followed once under each condition it is reached under.
void SshConfigReader::followIncludes(const QByteArray &path, const Condition &condition, int depth)
{
    FileIdentity identity;
    const QList<Directive> *directives = directivesOf(path, &identity);
    if (!directives)
        return;
    QList<Condition> &conditions = m_reached[identity];
    if (conditions.contains(condition))
        return;
    conditions.append(condition);

    Condition current = condition;
    for (const Directive &directive : *directives) {
        if (directive.kind == Directive::Kind::Host) {
            current = condition;
            if (directive.arguments != QList<QByteArray> { "*" })
                current.append(directive.arguments);
        } else if (directive.kind == Directive::Kind::Match) {
            current = condition;
        } else if (directive.kind == Directive::Kind::Include && depth < maximumIncludeDepth) {
            for (const QByteArray &argument : directive.arguments) {
                if (argument.isEmpty())
                    continue;
                for (const QByteArray &included : expanded(includePattern(argument)))
                    followIncludes(included, current, depth + 1);
            }
        }
    }
}

bool SshConfigReader::examineDirectoryEntry()
{
    return spend(m_left.directoryEntries, 1, "directory entries", QByteArray());
}

std::optional<QString> SshConfigReader::cutShort() const
{
    return m_cutShort;
}

int SshConfigReader::filesRead() const
{
    return m_filesRead;
}

bool SshConfigReader::spend(qint64 &left, qint64 amount, const char *what, const QByteArray &where)
{
    if (m_cutShort)
        return false;
    if (left >= amount) {
        left -= amount;
        return true;
    }
    left = 0;
    m_cutShort = QStringLiteral("reading the SSH configuration stopped when its budget of %1 ran out%2")
                     .arg(QLatin1String(what), where.isEmpty() ? QString() : QStringLiteral(", at ") + QString::fromLocal8Bit(where));
    return false;
}

// Each file is opened (as a path only) to learn which file it is, and read once per identity.
// A path already opened in this start-up is not opened again: the answer about ~/.ssh/config
// passes through the files of config.d a second time.
const QList<SshConfigReader::Directive> *SshConfigReader::directivesOf(const QByteArray &path, FileIdentity *identity)
{
    if (const auto opened = m_openedPaths.constFind(path); opened != m_openedPaths.constEnd()) {
        *identity = *opened;
        const auto known = m_directives.constFind(*identity);
        return known->has_value() ? &**known : nullptr;
    }
    if (!spend(m_left.filesOpened, 1, "files opened", path))
        return nullptr;
    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file)
        return nullptr;
    *identity = file->identity();
    auto known = m_directives.find(*identity);
    if (known == m_directives.end()) {
        // A file bigger than what is left of the budget is read as far as the budget goes.
        const qint64 left = m_left.bytesRead;
        const RegularFile::Contents contents = file->read(left);
        ++m_filesRead;
        if (contents.overLimit && left < maximumFileSize) {
            spend(m_left.bytesRead, left + 1, "bytes read", path);
            return nullptr;
        }
        spend(m_left.bytesRead, contents.bytesRead, "bytes read", path);
        std::optional<QList<Directive>> directives;
        if (contents.bytes)
            directives = directivesIn(*contents.bytes);
        known = m_directives.insert(*identity, directives);
    }
    m_openedPaths.insert(path, *identity);
    return known->has_value() ? &**known : nullptr;
}

std::optional<DeclaredHost> SshConfigReader::hostInFile(const QByteArray &path, int depth, FileIdentity *file)
{
    const QList<Directive> *directives = directivesOf(path, file);
    if (!directives)
        return std::nullopt;
    const auto key = std::make_pair(*file, depth);
    if (const auto known = m_fileHosts.constFind(key); known != m_fileHosts.constEnd())
        return *known;

    std::optional<DeclaredHost> host;
    for (const Directive &directive : *directives) {
        if (directive.kind == Directive::Kind::Host) {
            const auto concrete = std::find_if(directive.arguments.cbegin(), directive.arguments.cend(), isConcreteHost);
            if (concrete == directive.arguments.cend())
                continue;
            host = DeclaredHost { *concrete, detailsFor(*concrete, *directives) };
            break;
        }
        if (directive.kind != Directive::Kind::Include || depth >= maximumIncludeDepth)
            continue;
        for (const QByteArray &argument : directive.arguments) {
            if ((host = hostInInclude(argument, depth)))
                break;
        }
        // Once the budget has run out, a host after a cut Include might not be the first.
        if (m_cutShort)
            return std::nullopt;
        if (host)
            break;
    }
    m_fileHosts.insert(key, host);
    return host;
}

std::optional<DeclaredHost> SshConfigReader::hostInInclude(const QByteArray &argument, int depth)
{
    if (argument.isEmpty())
        return std::nullopt;
    const QByteArray pattern = includePattern(argument);
    const auto key = std::make_pair(pattern, depth);
    if (const auto known = m_includeHosts.constFind(key); known != m_includeHosts.constEnd())
        return *known;

    std::optional<DeclaredHost> host;
    FileIdentity identity;
    for (const QByteArray &path : expanded(pattern)) {
        if ((host = hostInFile(path, depth + 1, &identity)) || m_cutShort)
            break;
    }
    if (m_cutShort)
        return std::nullopt;
    m_includeHosts.insert(key, host);
    return host;
}

// The existing paths that a pattern names, in sorted order, as glob(3) gives them (GLOB_TILDE):
// a component with wildcards matches the entries of its directory, a name starting with '.'
// only where the component does too.
const QList<QByteArray> &SshConfigReader::expanded(const QByteArray &pattern)
{
    auto known = m_expansions.find(pattern);
    if (known != m_expansions.end())
        return *known;

    QByteArray absolute = pattern;
    if (absolute.startsWith('~')) {
        const auto slash = absolute.indexOf('/');
        const QByteArray user = absolute.mid(1, slash < 0 ? -1 : slash - 1);
        const passwd *entry = user.isEmpty() ? nullptr : ::getpwnam(user.constData());
        absolute = (entry ? QByteArray(entry->pw_dir) : m_homeDirectory) + (slash < 0 ? QByteArray() : absolute.mid(slash));
    }
    QList<QByteArray> paths;
    if (absolute.startsWith('/')) {
        QList<QByteArray> components = absolute.split('/');
        components.removeAll(QByteArray());
        expandFrom(QByteArray(), components, 0, &paths);
    }
    return *m_expansions.insert(pattern, paths);
}

void SshConfigReader::expandFrom(const QByteArray &directory, const QList<QByteArray> &components, int next,
                                 QList<QByteArray> *paths)
{
    if (next == components.size()) {
        struct stat status {};
        if (::lstat(directory.constData(), &status) == 0)
            paths->append(directory);
        return;
    }
    const QByteArray &component = components[next];
    if (!hasGlobCharacters(component)) {
        expandFrom(directory + '/' + component, components, next + 1, paths);
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::opendir(directory.isEmpty() ? "/" : directory.constData()), ::closedir);
    if (!listing)
        return;
    QList<QByteArray> matches;
    while (const dirent *entry = ::readdir(listing.get())) {
        if (!examineDirectoryEntry())
            return;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (::fnmatch(component.constData(), entry->d_name, FNM_PERIOD) == 0)
            matches.append(QByteArray(entry->d_name));
    }
    std::sort(matches.begin(), matches.end());
    for (const QByteArray &name : matches)
        expandFrom(directory + '/' + name, components, next + 1, paths);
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
