#include "catalog/hostdetails.h"

#include "base/indextable.h"
#include "catalog/includedfiles.h"
#include "catalog/readfile.h"
#include "catalog/sshconfigsyntax.h"

#include <QList>

#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

namespace catalog {

namespace {

// The fields of HostDetails, in the order of hostDetailKeywords.
constexpr QByteArray HostDetails::*detailFields[] = { &HostDetails::hostName, &HostDetails::user, &HostDetails::port,
                                                      &HostDetails::proxyJump };
static_assert(static_cast<int>(std::size(detailFields)) == hostDetailCount);

static_assert(hostDetailCount <= 8, "a field's bit fits in a byte");
quint8 fieldBit(int field)
{
    return static_cast<quint8>(1u << field);
}

using Kind = ConfigFile::Kind;

// text as held in values: bytes that many hosts share, as "User deploy" may be, are held once.
QByteArray interned(std::string_view text, QSet<QByteArray> &values)
{
    auto known = values.constFind(QByteArray::fromRawData(text.data(), static_cast<int>(text.size())));
    if (known == values.constEnd())
        known = values.insert(bytesOf(text));
    return *known;
}

bool identityBefore(const base::FileIdentity &a, const base::FileIdentity &b)
{
    return a.device < b.device || (a.device == b.device && a.inode < b.inode);
}

// What a list of positions holds at each element: the position, or a named block's or file's.
int position(int value)
{
    return value;
}
int position(const NamedFile &named)
{
    return named.position;
}
template<typename Named>
int position(const Named &named)
{
    return named.block;
}

// Hands visit the positions of a and b, each in order, merged in order, until it returns false.
template<typename First, typename Second, typename Visit>
void forEachMerged(const First &a, const Second &b, Visit visit)
{
    auto nextA = std::cbegin(a);
    auto nextB = std::cbegin(b);
    while (nextA != std::cend(a) || nextB != std::cend(b)) {
        const bool fromB = nextA == std::cend(a) || (nextB != std::cend(b) && position(*nextB) < position(*nextA));
        if (!visit(fromB ? position(*nextB++) : position(*nextA++)))
            return;
    }
}

} // namespace

// What reading a file or pattern gives one host, in ssh's order.
struct HostDetailsFinder::Summary
{
    HostDetails details; // the first value of each
    const void *source = nullptr; // in a host's tables: the file or pattern it is of
    const std::vector<base::FileIdentity> *reached = nullptr; // for a pattern: the files it makes ssh read
    // What it includes, in order, for the files reached through it: most summaries include one
    // part or none, so the first is held here, without a list.
    const Summary *firstNested = nullptr;
    QList<const Summary *> moreNested;
    mutable unsigned search = 0; // the last search of reaches() that met it
    // The fields that a Match block may set before that value, one bit each: with done, it
    // fits where search leaves room.
    quint8 matchFirst = 0;
    bool done = false; // false while it is being worked out: an include loop ends there

    void nest(const Summary *part)
    {
        if (!firstNested)
            firstNested = part;
        else
            moreNested.append(part);
    }

    // What part gives after what is here, as ssh reads on: first value wins; under a Match
    // block nothing is taken for sure.
    void take(const Summary &part, bool inMatch)
    {
        for (int field = 0; field < hostDetailCount; ++field) {
            QByteArray &held = details.*detailFields[field];
            if (!held.isEmpty())
                continue;
            const QByteArray &value = part.details.*detailFields[field];
            if ((part.matchFirst & fieldBit(field)) != 0 || (inMatch && !value.isEmpty()))
                matchFirst |= fieldBit(field);
            if (!inMatch)
                held = value;
        }
    }
    void offer(int field, std::string_view value, bool inMatch, QSet<QByteArray> &values)
    {
        QByteArray &held = details.*detailFields[field];
        if (!held.isEmpty())
            return;
        if (inMatch)
            matchFirst |= fieldBit(field);
        else if (detailFields[field] == &HostDetails::hostName) // most often the host's own
            held = bytesOf(value);
        else
            held = interned(value, values);
    }
};

// What each file and pattern give one host, kept where it was made while the host is asked
// about: two or three summaries a host, too many to allocate one by one. Once the host is
// forgotten, its tables serve the next one, emptied with their room kept.
struct HostDetailsFinder::HostTables
{
    std::deque<Summary> summaries;
    base::IndexTable<std::deque<Summary>, &Summary::source> bySource { summaries };

    // The summary of source, a file or a pattern, and whether it was there: a new one is
    // claimed before it is worked out, so that an include loop meets it unfinished.
    std::pair<Summary *, bool> claim(const void *source)
    {
        if (const int known = bySource.find(source); known >= 0)
            return { &summaries[static_cast<std::size_t>(known)], true };
        Summary &summary = summaries.emplace_back();
        summary.source = source;
        bySource.insert(static_cast<int>(summaries.size()) - 1);
        return { &summary, false };
    }
    void clear()
    {
        summaries.clear();
        bySource.clear();
    }
};

// Every summary that serves every host, each kept where it was made for the start-up's life:
// what each plain file gives, and what each run of plain files in a pattern gives, numbered in
// the order the runs were made.
struct HostDetailsFinder::Held
{
    std::deque<Summary> plainFiles;
    std::deque<Summary> runs;
};

HostDetailsFinder::HostDetailsFinder(BudgetLedger &ledger, Included included)
    : m_ledger(ledger)
    , m_included(std::move(included))
    , m_held(std::make_unique<Held>())
{
}

HostDetailsFinder::~HostDetailsFinder() = default;

SshView HostDetailsFinder::view(const ReadFile *config, const QByteArray &host, const ReadFile *own)
{
    SshView view;
    Summary taken;
    HostTables *&tables = m_hostTables[host];
    if (!tables)
        tables = spareTables();
    if (config) {
        if (const Summary *fromConfig = fileSummary(*config, host, 0, *tables)) {
            taken.take(*fromConfig, false);
            view.readsHostFile = own && (own->identity == config->identity || reaches(fromConfig, own->identity));
        }
    }
    if (own && !view.readsHostFile) {
        if (const Summary *fromOwn = fileSummary(*own, host, 0, *tables))
            taken.take(*fromOwn, false);
    }
    view.details = taken.details;
    view.details.hostName = withHostExpanded(taken.details.hostName, host);
    view.details.matchMayChange = taken.matchFirst != 0;
    return view;
}

void HostDetailsFinder::forget(const QByteArray &host)
{
    if (HostTables *const tables = m_hostTables.take(host)) {
        tables->clear();
        m_spareTables.push_back(tables);
    }
}

HostDetailsFinder::HostTables *HostDetailsFinder::spareTables()
{
    if (m_spareTables.empty())
        return m_allTables.emplace_back(std::make_unique<HostTables>()).get();
    HostTables *const tables = m_spareTables.back();
    m_spareTables.pop_back();
    return tables;
}

void HostDetailsFinder::prepareLast(IncludedFiles &files)
{
    const int position = static_cast<int>(files.files.size()) - 1;
    const ReadFile &file = *files.files.back();
    files.identities.push_back(file.identity);
    if (file.plain) {
        // A plain file after another goes on with its run, the last one made: no other pattern's
        // files are prepared between the two.
        if (position == 0 || !files.files[position - 1]->plain) {
            m_held->runs.emplace_back().done = true;
            files.open.append(position);
            files.runs.insert(position, static_cast<int>(m_held->runs.size()) - 1);
        }
        if (const Summary *part = plainSummary(file))
            m_held->runs.back().take(*part, false);
    } else if (file.keyed()) {
        const base::Span<ReadFile::NamedBlock> namedBlocks = file.namedBlocks();
        for (std::size_t i = 0; i < namedBlocks.size(); ++i) {
            const std::string_view name = file.name(namedBlocks[i]);
            if (i == 0 || file.name(namedBlocks[i - 1]) != name)
                files.named.emplace_back(name, position);
        }
    } else {
        files.open.append(position);
    }
}

void HostDetailsFinder::finishPreparing(IncludedFiles &files)
{
    std::sort(files.identities.begin(), files.identities.end(), identityBefore);
    files.identities.erase(std::unique(files.identities.begin(), files.identities.end()), files.identities.end());
    files.identities.shrink_to_fit();
    std::stable_sort(files.named.begin(), files.named.end(), namedBefore);
    files.named.shrink_to_fit();
}

// What a plain file gives every host, worked out once.
const HostDetailsFinder::Summary *HostDetailsFinder::plainSummary(const ReadFile &file)
{
    Summary *&known = m_plainSummaries[&file];
    if (!known) {
        known = &m_held->plainFiles.emplace_back();
        summarize(*known, file, QByteArray(), 0, nullptr);
    }
    return known;
}

// What a file gives a host.
const HostDetailsFinder::Summary *HostDetailsFinder::fileSummary(const ReadFile &file, const QByteArray &host, int depth,
                                                                 HostTables &tables)
{
    if (file.plain)
        return plainSummary(file);
    const auto [summary, known] = tables.claim(&file);
    if (known)
        return summary->done ? summary : nullptr;
    summarize(*summary, file, host, depth, &tables);
    return summary;
}

// The lines of the Host blocks of file that match host, and what the Includes there give, in
// order; tables are where what the Includes give host is kept, and a plain file, which has no
// Include, needs none.
void HostDetailsFinder::summarize(Summary &summary, const ReadFile &file, const QByteArray &host, int depth, HostTables *tables)
{
    // A block that names other hosts only is passed over unread.
    forEachMerged(file.openBlocks(), file.blocksNaming(host), [&](int b) {
        if (!weigh(m_ledger, file))
            return false;
        const ReadFile::Block &block = file.blocks()[static_cast<std::size_t>(b)];
        int line = block.first;
        bool applies = true;
        bool inMatch = false;
        if (b > 0) {
            const int head = line++;
            inMatch = file.kind(head) == Kind::Match;
            applies = inMatch || file.hostLineMatches(head, host);
        }
        for (; applies && line < block.end && weigh(m_ledger, file); ++line) {
            if (file.kind(line) == Kind::Setting) {
                summary.offer(file.detail(line), file.argument(line, 0), inMatch, m_bytes);
            } else if (file.kind(line) == Kind::Include && depth < maximumIncludeDepth) {
                for (int i = 0; i < file.argumentCount(line); ++i) {
                    if (const Summary *part = includeSummary(file, file.argument(line, i), host, depth + 1, *tables)) {
                        summary.take(*part, inMatch);
                        summary.nest(part);
                    }
                }
            }
        }
        return !m_ledger.cutShort();
    });
    summary.done = true;
}

// What the files of an Include pattern give a host: those that it may take anything from, in
// order, the rest passed over by their names.
const HostDetailsFinder::Summary *HostDetailsFinder::includeSummary(const ReadFile &file, std::string_view argument,
                                                                    const QByteArray &host, int depth, HostTables &tables)
{
    if (argument.empty())
        return nullptr;
    const IncludedFiles &files = m_included(file, argument);
    const auto [summary, known] = tables.claim(&files);
    if (known)
        return summary->done ? summary : nullptr;
    summary->reached = &files.identities;

    // Until C++20, a lambda captures a structured binding only by an initializer of its own.
    forEachMerged(files.open, files.filesNaming(host), [&, summary = summary](int position) {
        if (!weigh(m_ledger, *files.files[position]))
            return false;
        if (const auto run = files.runs.constFind(position); run != files.runs.constEnd()) {
            summary->take(m_held->runs[static_cast<std::size_t>(*run)], false);
        } else if (const Summary *part = fileSummary(*files.files[position], host, depth, tables)) {
            summary->take(*part, false);
            summary->nest(part);
        }
        return true;
    });
    summary->done = true;
    return summary;
}

bool HostDetailsFinder::reaches(const Summary *summary, const base::FileIdentity &file)
{
    // Each search marks what it has met with a number of its own, so it allocates nothing.
    const unsigned search = ++m_searches;
    std::vector<const Summary *> &pending = m_pending;
    pending.assign(1, summary);
    summary->search = search;
    while (!pending.empty()) {
        const Summary *next = pending.back();
        pending.pop_back();
        if (!m_ledger.spend(&ReadingBudget::linesWeighed, 1, QByteArray()))
            return false;
        if (next->reached && std::binary_search(next->reached->begin(), next->reached->end(), file, identityBefore))
            return true;
        const auto meet = [&](const Summary *part) {
            if (part->search != search) {
                part->search = search;
                pending.push_back(part);
            }
        };
        if (next->firstNested)
            meet(next->firstNested);
        for (const Summary *part : next->moreNested)
            meet(part);
    }
    return false;
}

} // namespace catalog
