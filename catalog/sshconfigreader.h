#pragma once

#include "regularfile.h"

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
    // file or the budget has run out.
    QByteArray firstHost(const QByteArray &path);

    // Counts a directory entry against the budget; false once the budget has run out.
    bool examineDirectoryEntry();
    // What the budget cut short, in one line, once it has run out.
    std::optional<QString> cutShort() const;
    // How many files were read (each once), for tests and benchmarks.
    int filesRead() const;

    static constexpr int maximumIncludeDepth = 16;

    // A file's Host names (the first concrete one of each Host line) and Include arguments, in
    // file order: all that finding its first host needs.
    struct Directive
    {
        bool isInclude = false;
        QList<QByteArray> arguments;
    };

private:
    std::optional<QByteArray> hostInFile(const QByteArray &path, int depth);
    std::optional<QByteArray> hostInInclude(const QByteArray &argument, int depth);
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
    // each pattern's paths, and the first host of each file and each Include pattern at each
    // depth (a depth can reach fewer nested files than a shallower one).
    QHash<FileIdentity, std::optional<QList<Directive>>> m_directives;
    QHash<QByteArray, QList<QByteArray>> m_expansions;
    QHash<std::pair<FileIdentity, int>, std::optional<QByteArray>> m_fileHosts;
    QHash<std::pair<QByteArray, int>, std::optional<QByteArray>> m_includeHosts;
};

} // namespace catalog
