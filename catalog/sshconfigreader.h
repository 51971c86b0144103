#pragma once

#include "catalog/regularfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace catalog {

// What reading the SSH configuration may do in one start-up, whatever the files hold: enough
// for 100,000 host files of ordinary size, and no more, so that no file or Include pattern can
// hang start-up or exhaust memory.
struct ReadingBudget
{
    qint64 filesOpened = 250'000;
    qint64 bytesRead = qint64(512) << 20; // 512 MiB
    qint64 directoryEntries = 250'000;
};

// How a file tells ssh to reach a host, as far as it says: each value as the file spells it,
// empty where the file declares none for the host.
struct HostDetails
{
    QByteArray hostName;
    QByteArray user;
    QByteArray port;
    QByteArray proxyJump;

    bool operator==(const HostDetails &other) const
    {
        return hostName == other.hostName && user == other.user && port == other.port && proxyJump == other.proxyJump;
    }
};

// The first host of a file, and what the file that declares it says about reaching it.
struct DeclaredHost
{
    QByteArray name;
    HostDetails details;
};

// Reads OpenSSH client configuration files as ssh(1) reads them, as far as needed to find the
// first host that a file declares. Include is followed in place, at most 16 levels deep, so an
// include loop ends there; its patterns are expanded here, one path component at a time and in
// sorted order, as glob(3) expands them for ssh. One reader serves one start-up, within one
// budget: each file is read at most once, known by its identity rather than its spelling, and
// each pattern is expanded once, so the work grows linearly however the includes fan out or loop.
class SshConfigReader
{
public:
    // homeDirectory stands for "~" and anchors relative Include paths under ~/.ssh.
    explicit SshConfigReader(QByteArray homeDirectory, ReadingBudget budget = ReadingBudget());

    // The first concrete host name (no wildcard, not negated) that the file at path declares
    // with Host, as the file spells it, or nothing when it declares none, is no readable regular
    // file or the budget has run out. Its details are those that the file declaring it gives,
    // taken as ssh takes them: the first value wins, from the lines before any Host line and from
    // the Host blocks that match the name; Match blocks, which only ssh can evaluate, count for
    // nothing. *file, when given, becomes the identity of the file at path.
    std::optional<DeclaredHost> declaredHost(const QByteArray &path, FileIdentity *file = nullptr);
    // The name alone; empty when there is none.
    QByteArray firstHost(const QByteArray &path);

    // Whether ssh, asked for host and reading its configuration from configPath, goes on to read
    // the file through its Includes: at the top level, or in a Host block that matches host (in
    // each file on the way). A Match block is taken to match, since only ssh can tell. The
    // Includes of configPath are followed once, and later questions about the same configuration
    // are answered from what they reached.
    bool sshReads(const QByteArray &configPath, const QByteArray &host, const FileIdentity &file);

    // Counts a directory entry against the budget; false once the budget has run out.
    bool examineDirectoryEntry();
    // What the budget cut short, in one line, once it has run out.
    std::optional<QString> cutShort() const;
    // How many files were read (each once), for tests and benchmarks.
    int filesRead() const;

    static constexpr int maximumIncludeDepth = 16;

    // The lines of a file that finding its first host, that host's details and what its Includes
    // reach need, in file order. Host lists its patterns, Include its paths, Setting its keyword
    // (one of those in HostDetails, in lower case) and value.
    struct Directive
    {
        enum class Kind { Host, Match, Include, Setting };
        Kind kind = Kind::Host;
        QList<QByteArray> arguments;
    };
    // The Host blocks that must all match for a line to apply, one pattern list each; none at
    // the top level.
    using Condition = QList<QList<QByteArray>>;

private:
    std::optional<DeclaredHost> hostInFile(const QByteArray &path, int depth, FileIdentity *file);
    std::optional<DeclaredHost> hostInInclude(const QByteArray &argument, int depth);
    void followIncludes(const QByteArray &path, const Condition &condition, int depth);
    const QList<Directive> *directivesOf(const QByteArray &path, FileIdentity *identity);
    const QList<QByteArray> &expanded(const QByteArray &pattern);
    void expandFrom(const QByteArray &directory, const QList<QByteArray> &components, int next, QList<QByteArray> *paths);
    QByteArray includePattern(const QByteArray &argument) const;
    bool spend(qint64 &left, qint64 amount, const char *what, const QByteArray &where);

    QByteArray m_homeDirectory;
    ReadingBudget m_left;
    std::optional<QString> m_cutShort;
    int m_filesRead = 0;
    // What is known per start-up: each file's directives (nothing for one that cannot be read),
    // the identity of each path opened, each pattern's paths, the first host of each file and
    // each Include pattern at each depth (a depth can reach fewer nested files than a shallower
    // one), and the files that the configuration of sshReads() reaches, each with the conditions
    // under which it does.
    QHash<FileIdentity, std::optional<QList<Directive>>> m_directives;
    QHash<QByteArray, FileIdentity> m_openedPaths;
    QHash<QByteArray, QList<QByteArray>> m_expansions;
    QHash<std::pair<FileIdentity, int>, std::optional<DeclaredHost>> m_fileHosts;
    QHash<std::pair<QByteArray, int>, std::optional<DeclaredHost>> m_includeHosts;
    std::optional<QByteArray> m_reachedFrom;
    QHash<FileIdentity, QList<Condition>> m_reached;
};

} // namespace catalog
