#pragma once

#include "base/regularfile.h"
#include "catalog/hostdetails.h"
#include "catalog/includedfiles.h"
#include "catalog/includeexpansion.h"
#include "catalog/readahead.h"
#include "catalog/readingbudget.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace catalog {

struct ReadFile;

// Reads OpenSSH client configuration files as ssh(1) reads them, as far as needed to find the
// first host that a file declares and what ssh takes for it. Include is followed in place, at
// most 16 levels deep, so an include loop ends there; its patterns are expanded as glob(3)
// expands them for ssh (includeexpansion.h), its lines read as ssh reads them
// (sshconfigsyntax.h), and what ssh takes for each host is worked out from the files read
// (hostdetails.h). One reader serves one start-up, within one budget: each file is read at most
// once, known by its identity rather than its spelling, each folder listed once and each pattern
// expanded once, so the work grows linearly however the includes fan out or loop.
class SshConfigReader
{
public:
    // homeDirectory stands for "~" and anchors relative Include paths under ~/.ssh; files are
    // read ahead by readingThreads threads (ReadAhead), with the same results for any number.
    explicit SshConfigReader(QByteArray homeDirectory, ReadingBudget budget = ReadingBudget(),
                             int readingThreads = defaultReadingThreads());
    ~SshConfigReader();
    SshConfigReader(const SshConfigReader &) = delete;
    SshConfigReader &operator=(const SshConfigReader &) = delete;

    // The first concrete host name (no wildcard, not negated) that the file at path declares
    // with Host, as the file spells it; empty when it declares none, is no readable regular
    // file or the budget has run out.
    QByteArray firstHost(const QByteArray &path);

    // The names in a folder, in the order the folder lists them; nothing when it cannot be
    // listed. Once the budget runs out, the names listed until then.
    std::optional<QList<QByteArray>> folderEntries(const QByteArray &folder);

    // Starts reading the files at paths ahead, in their order, as far as the budget left may
    // reach: the reader is expected to read them next, in about that order.
    void readAhead(QList<QByteArray> paths);

    // What ssh makes of the configuration at configPath when asked for host, whose file is
    // hostFile: whether it reads that file, and the HostName, User, Port and ProxyJump it takes
    // (HostDetailsFinder::view()). What is worked out for host alone is kept for the next
    // question about it, until forget(host).
    SshView sshView(const QByteArray &configPath, const QByteArray &host, const QByteArray &hostFile);
    // Lets go of what sshView() worked out for host alone, once nothing more is asked about it.
    void forget(const QByteArray &host);

    // The concrete host names, in order and each once, that configPath declares itself or
    // through Includes of files outside folder.
    QList<QByteArray> hostsDeclaredOutside(const QByteArray &configPath, const QByteArray &folder);

    // What the budget cut short, in one line, once it has run out.
    std::optional<QString> cutShort() const;
    // How many files were read (each once) and how many lines weighed for hosts, for tests
    // and benchmarks.
    int filesRead() const;
    qint64 linesWeighed() const;

private:
    struct OpenedPath;
    struct Held;

    QByteArray hostInFile(const ReadFile &file, int depth);
    QByteArray hostInInclude(const ReadFile &file, std::string_view argument, int depth);
    const ReadFile *read(const QByteArray &path, const IncludeSite *site);
    const IncludedFiles &included(const ReadFile &file, std::string_view argument);
    std::shared_ptr<const IncludedFiles> expanded(const ReadFile &file, const QByteArray &argument, const QByteArray &pattern);

    BudgetLedger m_ledger;
    ReadAhead m_readAhead;
    IncludeExpansion m_expansion; // spends from m_ledger
    std::unique_ptr<Held> m_held; // where every ReadFile and path opened lives
    HostDetailsFinder m_hostDetails; // spends from m_ledger, and prepares each pattern's files
    int m_filesRead = 0;
    // What else is known per start-up: what each Include pattern reaches, and the first host of
    // each file that includes others and of each pattern at each depth (a depth can reach fewer
    // nested files than a shallower one). A file is read once per identity and a pattern
    // expanded once, so where each is held stands for its identity or pattern, in fewer bytes.
    QHash<QByteArray, std::shared_ptr<const IncludedFiles>> m_included;
    QHash<QByteArray, std::shared_ptr<const IncludedFiles>> m_spelledIncludes; // by Include argument
    QHash<std::pair<const ReadFile *, int>, QByteArray> m_fileHosts;
    QHash<std::pair<const IncludedFiles *, int>, QByteArray> m_includeHosts;
};

} // namespace catalog
