#include "catalog/sshconfigreader.h"

#include "base/indextable.h"
#include "catalog/sshconfigsyntax.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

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

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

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

// A file of an Include pattern that declares a host by name, at its position in the pattern: the
// name is seen in the file's own bytes, which live as long as the reader. They are searched by a
// hash of the name first, which lies beside the others, so that a search of many files reads
// few of their names, each in a file of its own.
struct NamedFile
{
    explicit NamedFile(std::string_view declared, int at = 0)
        : name(declared)
        , hash(static_cast<quint32>(std::hash<std::string_view>()(declared)))
        , position(at)
    {
    }

    std::string_view name;
    quint32 hash = 0;
    int position = 0;
};

bool namedBefore(const NamedFile &a, const NamedFile &b)
{
    return a.hash < b.hash || (a.hash == b.hash && a.name < b.name);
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

// A file as read once, and what tells which hosts may take anything from it.
struct SshConfigReader::ReadFile : ConfigFile
{
    QByteArray path; // as first opened
    base::FileIdentity identity;

    ReadFile(QByteArray spelling, base::FileIdentity file, ConfigFile scanned)
        : ConfigFile(std::move(scanned))
        , path(std::move(spelling))
        , identity(file)
    {
    }

    // The blocks whose Host line names host, in order, as a range of namedBlocks.
    base::Span<NamedBlock> blocksNaming(const QByteArray &host) const
    {
        const std::string_view wanted(host.constData(), static_cast<std::size_t>(host.size()));
        const NamedBlock *const begin = namedBlocks().begin();
        const NamedBlock *const end = namedBlocks().end();
        const NamedBlock *first = std::lower_bound(begin, end, wanted,
                                                   [this](const NamedBlock &named, std::string_view key) { return name(named) < key; });
        const NamedBlock *last = first;
        while (last != end && name(*last) == wanted)
            ++last;
        return { first, last };
    }

    // Only the hosts that its Host lines name find anything in it.
    bool keyed() const { return openBlocks().empty(); }
};

// The files that an Include pattern names, in ssh's order, prepared once for every host: which
// of them a host's reading must enter, without looking at every file for every host.
struct SshConfigReader::IncludedFiles
{
    QByteArray pattern;
    QList<QByteArray> paths;
    QList<const ReadFile *> files;
    std::vector<base::FileIdentity> identities; // sorted, each once
    // Positions of the files that any host may take something from, in order; a run of plain
    // files counts as one, at its first position, with what it gives in runs.
    QList<int> open;
    QHash<int, const Summary *> runs;
    // Positions of keyed files with the names they declare, sorted by name (by its hash first),
    // then position: a table of lists by name would cost more than the names.
    std::vector<NamedFile> named;

    base::Span<NamedFile> filesNaming(const QByteArray &host) const
    {
        // Most names are declared by one file: the end of their run is found by walking on
        // rather than by a second search.
        const NamedFile wanted(std::string_view(host.constData(), static_cast<std::size_t>(host.size())));
        const NamedFile *const end = named.data() + named.size();
        const NamedFile *const first = std::lower_bound(named.data(), end, wanted, namedBefore);
        const NamedFile *last = first;
        while (last != end && !namedBefore(wanted, *last))
            ++last;
        return { first, last };
    }
};

// What reading a file or pattern gives one host, in ssh's order.
struct SshConfigReader::Summary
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
struct SshConfigReader::HostTables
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

// A path opened, with its file: none when it could not be opened or read.
struct SshConfigReader::OpenedPath
{
    QByteArray path;
    const ReadFile *file = nullptr;
};

// Every file read, every path opened and every summary that serves every host, each kept where
// it was made for the reader's life: there is a file and a path or two for each host, too many
// to allocate one by one or to give a node of a hash each. Files and paths are found by tables
// of their positions.
struct SshConfigReader::Held
{
    std::deque<ReadFile> files;
    base::IndexTable<std::deque<ReadFile>, &ReadFile::identity> fileOfIdentity { files };
    QSet<base::FileIdentity> unreadableFiles; // opened and found to be regular, but not read
    std::deque<OpenedPath> openedPaths;
    base::IndexTable<std::deque<OpenedPath>, &OpenedPath::path> openedPathOf { openedPaths };
    std::deque<Summary> summaries;
};

SshConfigReader::SshConfigReader(QByteArray homeDirectory, ReadingBudget budget, int readingThreads)
    : m_ledger(budget)
    , m_readAhead(readingThreads)
    , m_expansion(std::move(homeDirectory), m_ledger)
    , m_held(std::make_unique<Held>())
{
}

SshConfigReader::~SshConfigReader() = default;

QByteArray SshConfigReader::firstHost(const QByteArray &path)
{
    const ReadFile *file = read(path, nullptr);
    return file ? hostInFile(*file, 0) : QByteArray();
}

std::optional<QList<QByteArray>> SshConfigReader::folderEntries(const QByteArray &folder)
{
    const QList<QByteArray> *names = m_expansion.listed(folder, nullptr);
    return names ? std::optional<QList<QByteArray>>(*names) : std::nullopt;
}

void SshConfigReader::readAhead(QList<QByteArray> paths)
{
    // Each of them is opened, read and asked about, by path and by identity: the tables grow
    // once, not step by step.
    const auto files = static_cast<int>(std::min<qint64>(paths.size(), m_ledger.left(&ReadingBudget::filesOpened)));
    m_held->openedPathOf.reserve(m_held->openedPaths.size() + static_cast<std::size_t>(files));
    m_held->fileOfIdentity.reserve(m_held->files.size() + static_cast<std::size_t>(files));
    m_readAhead.start(std::move(paths), m_ledger.left(&ReadingBudget::filesOpened), m_ledger.left(&ReadingBudget::bytesRead));
}

SshView SshConfigReader::sshView(const QByteArray &configPath, const QByteArray &host, const QByteArray &hostFile)
{
    SshView view;
    Summary taken;
    HostTables *&tables = m_hostTables[host];
    if (!tables)
        tables = spareTables();
    const ReadFile *own = read(hostFile, nullptr);
    if (const ReadFile *config = read(configPath, nullptr)) {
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

void SshConfigReader::forget(const QByteArray &host)
{
    if (HostTables *const tables = m_hostTables.take(host)) {
        tables->clear();
        m_spareTables.push_back(tables);
    }
}

SshConfigReader::HostTables *SshConfigReader::spareTables()
{
    if (m_spareTables.empty())
        return m_allTables.emplace_back(std::make_unique<HostTables>()).get();
    HostTables *const tables = m_spareTables.back();
    m_spareTables.pop_back();
    return tables;
}

QList<QByteArray> SshConfigReader::hostsDeclaredOutside(const QByteArray &configPath, const QByteArray &folder)
{
    QList<QByteArray> hosts;
    QSet<QByteArray> known;
    QSet<base::FileIdentity> visitedFiles;
    QSet<QByteArray> visitedPatterns;
    const QByteArray inFolder = folder + '/';
    const std::function<void(const ReadFile &, int)> visit = [&](const ReadFile &file, int depth) {
        if (visitedFiles.contains(file.identity))
            return;
        visitedFiles.insert(file.identity);
        for (int d = 0; d < file.size(); ++d) {
            if (!weigh(file))
                return;
            if (file.kind(d) == Kind::Host) {
                for (int i = 0; i < file.argumentCount(d); ++i) {
                    const QByteArray pattern = bytesOf(file.argument(d, i));
                    if (isConcreteHost(pattern) && !known.contains(pattern)) {
                        known.insert(pattern);
                        hosts.append(pattern);
                    }
                }
            } else if (file.kind(d) == Kind::Include && depth < maximumIncludeDepth) {
                for (int a = 0; a < file.argumentCount(d); ++a) {
                    const IncludedFiles &files = included(file, file.argument(d, a));
                    if (visitedPatterns.contains(files.pattern))
                        continue;
                    visitedPatterns.insert(files.pattern);
                    for (int i = 0; i < files.files.size(); ++i) {
                        if (!files.paths[i].startsWith(inFolder))
                            visit(*files.files[i], depth + 1);
                    }
                }
            }
        }
    };
    if (const ReadFile *config = read(configPath, nullptr))
        visit(*config, 0);
    return hosts;
}

std::optional<QString> SshConfigReader::cutShort() const
{
    return m_ledger.cutShort();
}

int SshConfigReader::filesRead() const
{
    return m_filesRead;
}

qint64 SshConfigReader::linesWeighed() const
{
    return m_ledger.spent(&ReadingBudget::linesWeighed);
}

bool SshConfigReader::weigh(const ReadFile &file)
{
    return m_ledger.spend(&ReadingBudget::linesWeighed, 1, file.path);
}

// Each file is opened (as a path only) to learn which file it is, and read once per identity.
// A path already opened in this start-up is not opened again: the listing, the Includes that
// name its files and the questions about each host all pass through the same files.
const SshConfigReader::ReadFile *SshConfigReader::read(const QByteArray &path, const IncludeSite *site)
{
    Held &held = *m_held;
    if (const int opened = held.openedPathOf.find(path); opened >= 0)
        return held.openedPaths[static_cast<std::size_t>(opened)].file;
    if (!m_ledger.spend(&ReadingBudget::filesOpened, 1, path, site))
        return nullptr;
    const auto remember = [&held, &path](const ReadFile *file) {
        held.openedPaths.push_back({ path, file });
        held.openedPathOf.insert(static_cast<int>(held.openedPaths.size()) - 1);
        return file;
    };
    ReadAhead::Opened opened = m_readAhead.take(path);
    if (!opened.identity)
        return remember(nullptr);
    const base::FileIdentity identity = *opened.identity;
    if (const int known = held.fileOfIdentity.find(identity); known >= 0)
        return remember(&held.files[static_cast<std::size_t>(known)]);
    if (held.unreadableFiles.contains(identity))
        return remember(nullptr);
    // A file bigger than what is left of the budget is read as far as the budget goes.
    const qint64 left = m_ledger.left(&ReadingBudget::bytesRead);
    ReadAhead::Scanned contents = opened.scan(left);
    ++m_filesRead;
    if (contents.overLimit && left < base::maximumFileSize) {
        m_ledger.spend(&ReadingBudget::bytesRead, left + 1, path, site);
        return nullptr;
    }
    m_ledger.spend(&ReadingBudget::bytesRead, contents.bytesRead, path, site);
    if (!contents.config) {
        held.unreadableFiles.insert(identity);
        return remember(nullptr);
    }
    held.files.emplace_back(path, identity, std::move(*contents.config));
    held.fileOfIdentity.insert(static_cast<int>(held.files.size()) - 1);
    return remember(&held.files.back());
}

QByteArray SshConfigReader::hostInFile(const ReadFile &file, int depth)
{
    const auto key = std::make_pair(&file, depth);
    if (const auto known = m_fileHosts.constFind(key); known != m_fileHosts.constEnd())
        return *known;

    // A file without an Include names its first host in its own lines, found again at each
    // question for less than a table entry: only the others are kept.
    bool includes = false;
    QByteArray host;
    for (int d = 0; d < file.size(); ++d) {
        if (file.kind(d) == Kind::Host) {
            int concrete = 0;
            while (concrete < file.argumentCount(d) && !isConcreteHost(file.argument(d, concrete)))
                ++concrete;
            if (concrete == file.argumentCount(d))
                continue;
            host = bytesOf(file.argument(d, concrete));
            break;
        }
        if (file.kind(d) != Kind::Include || depth >= maximumIncludeDepth)
            continue;
        includes = true;
        for (int i = 0; i < file.argumentCount(d); ++i) {
            if (!(host = hostInInclude(file, file.argument(d, i), depth)).isEmpty())
                break;
        }
        // Once the budget has run out, a host after a cut Include might not be the first.
        if (m_ledger.cutShort())
            return {};
        if (!host.isEmpty())
            break;
    }
    if (includes)
        m_fileHosts.insert(key, host);
    return host;
}

QByteArray SshConfigReader::hostInInclude(const ReadFile &file, std::string_view argument, int depth)
{
    if (argument.empty())
        return {};
    const IncludedFiles &files = included(file, argument);
    const auto key = std::make_pair(&files, depth);
    if (const auto known = m_includeHosts.constFind(key); known != m_includeHosts.constEnd())
        return *known;

    QByteArray host;
    for (const ReadFile *includedFile : files.files) {
        if (!(host = hostInFile(*includedFile, depth + 1)).isEmpty() || m_ledger.cutShort())
            break;
    }
    if (m_ledger.cutShort())
        return {};
    m_includeHosts.insert(key, host);
    return host;
}

// Each pattern is expanded and its files read once, whichever file or depth names it.
// Each spelling of an argument is turned into its pattern once, as every host's question passes
// through it.
const SshConfigReader::IncludedFiles &SshConfigReader::included(const ReadFile &file, std::string_view argument)
{
    if (const auto spelt = m_spelledIncludes.constFind(QByteArray::fromRawData(argument.data(), static_cast<int>(argument.size())));
        spelt != m_spelledIncludes.constEnd())
        return **spelt;
    const QByteArray spelling = bytesOf(argument);
    const QByteArray pattern = m_expansion.pattern(spelling);
    auto known = m_included.constFind(pattern);
    if (known == m_included.constEnd())
        known = m_included.insert(pattern, expanded(file, spelling, pattern));
    m_spelledIncludes.insert(spelling, *known);
    return **known;
}

std::shared_ptr<const SshConfigReader::IncludedFiles> SshConfigReader::expanded(const ReadFile &file, const QByteArray &argument,
                                                                                const QByteArray &pattern)
{
    const IncludeSite site { file.path, argument };
    auto files = std::make_shared<IncludedFiles>();
    files->pattern = pattern;
    Summary *run = nullptr;
    m_expansion.forEachPath(pattern, site, [&](const QByteArray &path) {
        const ReadFile *includedFile = read(path, &site);
        if (!includedFile)
            return;
        const int position = static_cast<int>(files->files.size());
        // The path as the file was first opened holds the same bytes when it is spelt alike, as
        // the listed files are: this expansion's copy of it is then let go.
        files->paths.append(includedFile->path == path ? includedFile->path : path);
        files->files.append(includedFile);
        files->identities.push_back(includedFile->identity);
        if (!includedFile->plain)
            run = nullptr;
        if (includedFile->plain) {
            if (!run) {
                run = &m_held->summaries.emplace_back();
                run->done = true;
                files->open.append(position);
                files->runs.insert(position, run);
            }
            if (const Summary *part = plainSummary(*includedFile))
                run->take(*part, false);
        } else if (includedFile->keyed()) {
            const base::Span<ReadFile::NamedBlock> namedBlocks = includedFile->namedBlocks();
            for (std::size_t i = 0; i < namedBlocks.size(); ++i) {
                const std::string_view name = includedFile->name(namedBlocks[i]);
                if (i == 0 || includedFile->name(namedBlocks[i - 1]) != name)
                    files->named.emplace_back(name, position);
            }
        } else {
            files->open.append(position);
        }
    });
    std::sort(files->identities.begin(), files->identities.end(), identityBefore);
    files->identities.erase(std::unique(files->identities.begin(), files->identities.end()), files->identities.end());
    files->identities.shrink_to_fit();
    std::stable_sort(files->named.begin(), files->named.end(), namedBefore);
    files->named.shrink_to_fit();
    return files;
}

// What a plain file gives every host, worked out once.
const SshConfigReader::Summary *SshConfigReader::plainSummary(const ReadFile &file)
{
    Summary *&known = m_plainSummaries[&file];
    if (!known) {
        known = &m_held->summaries.emplace_back();
        summarize(*known, file, QByteArray(), 0, nullptr);
    }
    return known;
}

// What a file gives a host.
const SshConfigReader::Summary *SshConfigReader::fileSummary(const ReadFile &file, const QByteArray &host, int depth,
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
void SshConfigReader::summarize(Summary &summary, const ReadFile &file, const QByteArray &host, int depth, HostTables *tables)
{
    // A block that names other hosts only is passed over unread.
    forEachMerged(file.openBlocks(), file.blocksNaming(host), [&](int b) {
        if (!weigh(file))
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
        for (; applies && line < block.end && weigh(file); ++line) {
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
const SshConfigReader::Summary *SshConfigReader::includeSummary(const ReadFile &file, std::string_view argument,
                                                                const QByteArray &host, int depth, HostTables &tables)
{
    if (argument.empty())
        return nullptr;
    const IncludedFiles &files = included(file, argument);
    const auto [summary, known] = tables.claim(&files);
    if (known)
        return summary->done ? summary : nullptr;
    summary->reached = &files.identities;

    // Until C++20, a lambda captures a structured binding only by an initializer of its own.
    forEachMerged(files.open, files.filesNaming(host), [&, summary = summary](int position) {
        if (!weigh(*files.files[position]))
            return false;
        if (const auto run = files.runs.constFind(position); run != files.runs.constEnd()) {
            summary->take(**run, false);
        } else if (const Summary *part = fileSummary(*files.files[position], host, depth, tables)) {
            summary->take(*part, false);
            summary->nest(part);
        }
        return true;
    });
    summary->done = true;
    return summary;
}

bool SshConfigReader::reaches(const Summary *summary, const base::FileIdentity &file)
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
