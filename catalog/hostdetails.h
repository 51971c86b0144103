#pragma once

#include "base/regularfile.h"
#include "catalog/readingbudget.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace catalog {

struct IncludedFiles;
struct ReadFile;

// How ssh reaches a host, as far as the files say: each value as a file spells it, empty where
// none is declared for the host.
struct HostDetails
{
    QByteArray hostName;
    QByteArray user;
    QByteArray port;
    QByteArray proxyJump;
    // A Match block, which only ssh can evaluate, could set one of these before the value shown
    bool matchMayChange = false;

    bool operator==(const HostDetails &other) const
    {
        return hostName == other.hostName && user == other.user && port == other.port && proxyJump == other.proxyJump
            && matchMayChange == other.matchMayChange;
    }
};

// What ssh, asked for a host, makes of its configuration.
struct SshView
{
    bool readsHostFile = false; // its reading reaches the file that declares the host
    HostDetails details;
};

// What ssh takes for each host asked about, worked out from the files of one start-up as ssh
// reads them: the first value of each detail in its order of reading, Includes in place. Host
// patterns match as ssh matches them: byte for byte, with '*', '?' and '!'. A Match block is
// taken to match for what it includes and to maybe set what it declares. What each file and
// pattern give every host is worked out once; what they give a host alone is kept for the next
// question about it, until forget(host). Every line and included file weighed spends from the
// start-up's budget.
class HostDetailsFinder
{
public:
    // The files that an Include argument of a file names, read, and prepared here as they were
    // read (prepareLast()).
    using Included = std::function<const IncludedFiles &(const ReadFile &file, std::string_view argument)>;

    HostDetailsFinder(BudgetLedger &ledger, Included included);
    ~HostDetailsFinder();
    HostDetailsFinder(const HostDetailsFinder &) = delete;
    HostDetailsFinder &operator=(const HostDetailsFinder &) = delete;

    // What ssh makes of config, when there is one, when asked for host, whose file is own, when
    // there is one: whether it reads own, and the details it takes (config with its Includes in
    // place, then own when ssh does not reach it), with %h in HostName standing for host.
    SshView view(const ReadFile *config, const QByteArray &host, const ReadFile *own);
    // Lets go of what view() worked out for host alone, once nothing more is asked about it:
    // kept for every host, it would be most of what the start-up holds.
    void forget(const QByteArray &host);

    // Prepares the file last added to files for every host's questions, as soon as it is read:
    // where it lies among those that any host may take from, or under the names it declares.
    // Files are added to one pattern at a time, the patterns' expansions never nested.
    void prepareLast(IncludedFiles &files);
    // Once files holds all that its pattern names.
    void finishPreparing(IncludedFiles &files);

private:
    struct Summary;
    struct HostTables;
    struct Held;

    const Summary *plainSummary(const ReadFile &file);
    const Summary *fileSummary(const ReadFile &file, const QByteArray &host, int depth, HostTables &tables);
    void summarize(Summary &summary, const ReadFile &file, const QByteArray &host, int depth, HostTables *tables);
    const Summary *includeSummary(const ReadFile &file, std::string_view argument, const QByteArray &host, int depth,
                                  HostTables &tables);
    bool reaches(const Summary *summary, const base::FileIdentity &file);
    HostTables *spareTables();

    BudgetLedger &m_ledger;
    const Included m_included;
    std::unique_ptr<Held> m_held; // where every Summary that serves every host lives
    // What each plain file gives every host, and what each file and pattern give each host asked
    // for and not forgotten.
    QHash<const ReadFile *, Summary *> m_plainSummaries;
    QHash<QByteArray, HostTables *> m_hostTables;
    std::vector<std::unique_ptr<HostTables>> m_allTables; // those of m_hostTables, and spares
    std::vector<HostTables *> m_spareTables;
    // The details' values that many hosts share (User, Port, ProxyJump), each held once; a
    // host's name and HostName are most often its own, and are not looked up here.
    QSet<QByteArray> m_bytes;
    // For reaches(): the number of its last search, and what is left to visit.
    unsigned m_searches = 0;
    std::vector<const Summary *> m_pending;
};

} // namespace catalog
