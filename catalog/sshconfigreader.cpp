#include "catalog/sshconfigreader.h"

#include "catalog/sshconfigsyntax.h"

#include <QList>
#include <QSet>

#include <algorithm>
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

using Kind = ConfigDirectives::Kind;

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

} // namespace

// A file as read once, and what tells which hosts may take anything from it.
struct SshConfigReader::ReadFile
{
    QByteArray path; // as first opened
    base::FileIdentity identity;
    ConfigDirectives directives;
    // The lines before the first Host or Match line, then one block from each such line to
    // the next: [first, end) in directives.
    struct Block
    {
        int first = 0;
        int end = 0;
    };
    std::vector<Block> blocks;
    // The blocks that any host may take something from, in order; the others, whose Host line
    // names hosts without a wildcard or negation, by those names: the Host line and the
    // argument that names it, with the block, sorted by name (a hash per file would cost more
    // than the file).
    std::vector<int> openBlocks;
    struct NamedBlock
    {
        int line = 0;
        int argument = 0;
        int block = 0;
    };
    std::vector<NamedBlock> namedBlocks;
    // No Include, and no Host line but "Host *": it says the same to every host.
    bool plain = true;

    ReadFile(QByteArray spelling, base::FileIdentity file, const QByteArray &contents)
        : path(std::move(spelling))
        , identity(file)
        , directives(contents)
        , blocks { Block() }
    {
        for (int i = 0; i < directives.size(); ++i) {
            const Kind kind = directives.kind(i);
            plain = plain && kind != Kind::Include
                && (kind != Kind::Host || (directives.argumentCount(i) == 1 && directives.argument(i, 0) == "*"));
            if (kind == Kind::Host || kind == Kind::Match)
                blocks.push_back({ i, i });
            blocks.back().end = i + 1;
        }
        for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
            if (blocks[b].first == blocks[b].end)
                continue;
            const int head = blocks[b].first;
            bool concrete = b > 0 && directives.kind(head) == Kind::Host;
            for (int i = 0; concrete && i < directives.argumentCount(head); ++i)
                concrete = isConcreteHost(directives.argument(head, i));
            if (!concrete) {
                openBlocks.push_back(b);
                continue;
            }
            for (int i = 0; i < directives.argumentCount(head); ++i)
                namedBlocks.push_back({ head, i, b });
        }
        const auto before = [this](const NamedBlock &a, const NamedBlock &b) {
            return std::make_pair(name(a), a.block) < std::make_pair(name(b), b.block);
        };
        const auto same = [this](const NamedBlock &a, const NamedBlock &b) { return name(a) == name(b) && a.block == b.block; };
        std::sort(namedBlocks.begin(), namedBlocks.end(), before);
        namedBlocks.erase(std::unique(namedBlocks.begin(), namedBlocks.end(), same), namedBlocks.end());
        namedBlocks.shrink_to_fit();
        openBlocks.shrink_to_fit();
        blocks.shrink_to_fit();
    }

    std::string_view name(const NamedBlock &named) const { return directives.argument(named.line, named.argument); }

    // The blocks whose Host line names host, in order.
    QList<int> blocksNaming(const QByteArray &host) const
    {
        const std::string_view wanted(host.constData(), static_cast<std::size_t>(host.size()));
        const auto first = std::lower_bound(namedBlocks.cbegin(), namedBlocks.cend(), wanted,
                                            [this](const NamedBlock &named, std::string_view key) { return name(named) < key; });
        QList<int> naming;
        for (auto named = first; named != namedBlocks.cend() && name(*named) == wanted; ++named)
            naming.append(named->block);
        return naming;
    }

    // Only the hosts that its Host lines name find anything in it.
    bool keyed() const { return openBlocks.empty(); }
};

// The files that an Include pattern names, in ssh's order, prepared once for every host: which
// of them a host's reading must enter, without looking at every file for every host.
struct SshConfigReader::IncludedFiles
{
    QByteArray pattern;
    QList<QByteArray> paths;
    QList<const ReadFile *> files;
    QSet<base::FileIdentity> identities;
    // Positions of the files that any host may take something from, in order; a run of plain
    // files counts as one, at its first position, with what it gives in runs.
    QList<int> open;
    QHash<int, std::shared_ptr<const Summary>> runs;
    // Positions of keyed files, by the names they declare, in order.
    QHash<QByteArray, QList<int>> named;
};

// What reading a file or pattern gives one host, in ssh's order.
struct SshConfigReader::Summary
{
    HostDetails details; // the first value of each
    unsigned matchFirst = 0; // the fields that a Match block may set before that value
    const QSet<base::FileIdentity> *reached = nullptr; // for a pattern: the files it makes ssh read
    QList<const Summary *> nested; // what it includes, for the files reached through it
    bool done = false; // false while it is being worked out: an include loop ends there

    // What part gives after what is here, as ssh reads on: first value wins; under a Match
    // block nothing is taken for sure.
    void take(const Summary &part, bool inMatch)
    {
        for (int field = 0; field < hostDetailCount; ++field) {
            QByteArray &held = details.*detailFields[field];
            if (!held.isEmpty())
                continue;
            const QByteArray &value = part.details.*detailFields[field];
            if ((part.matchFirst & (1u << field)) != 0 || (inMatch && !value.isEmpty()))
                matchFirst |= 1u << field;
            if (!inMatch)
                held = value;
        }
    }
    void offer(int field, std::string_view value, bool inMatch)
    {
        QByteArray &held = details.*detailFields[field];
        if (!held.isEmpty())
            return;
        if (inMatch)
            matchFirst |= 1u << field;
        else
            held = bytesOf(value);
    }
};

namespace {

// The positions of a and b, each in order, merged in order.
template<typename First, typename Second>
QList<int> merged(const First &a, const Second &b)
{
    QList<int> positions;
    positions.reserve(static_cast<int>(a.size() + b.size()));
    std::merge(a.cbegin(), a.cend(), b.cbegin(), b.cend(), std::back_inserter(positions));
    return positions;
}

} // namespace

SshConfigReader::SshConfigReader(QByteArray homeDirectory, ReadingBudget budget, int readingThreads)
    : m_ledger(budget)
    , m_readAhead(readingThreads)
    , m_expansion(std::move(homeDirectory), m_ledger)
{
}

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
    m_readAhead.start(std::move(paths), m_ledger.left(&ReadingBudget::filesOpened), m_ledger.left(&ReadingBudget::bytesRead));
}

SshView SshConfigReader::sshView(const QByteArray &configPath, const QByteArray &host, const QByteArray &hostFile)
{
    SshView view;
    Summary taken;
    const ReadFile *own = read(hostFile, nullptr);
    if (const ReadFile *config = read(configPath, nullptr)) {
        if (const Summary *fromConfig = fileSummary(*config, host, 0)) {
            taken.take(*fromConfig, false);
            view.readsHostFile = own && (own->identity == config->identity || reaches(fromConfig, own->identity));
        }
    }
    if (own && !view.readsHostFile) {
        if (const Summary *fromOwn = fileSummary(*own, host, 0))
            taken.take(*fromOwn, false);
    }
    view.details = taken.details;
    view.details.hostName = withHostExpanded(taken.details.hostName, host);
    view.details.matchMayChange = taken.matchFirst != 0;
    return view;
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
        const ConfigDirectives &directives = file.directives;
        for (int d = 0; d < directives.size(); ++d) {
            if (!weigh(file))
                return;
            if (directives.kind(d) == Kind::Host) {
                for (int i = 0; i < directives.argumentCount(d); ++i) {
                    const QByteArray pattern = bytesOf(directives.argument(d, i));
                    if (isConcreteHost(pattern) && !known.contains(pattern)) {
                        known.insert(pattern);
                        hosts.append(pattern);
                    }
                }
            } else if (directives.kind(d) == Kind::Include && depth < maximumIncludeDepth) {
                for (int a = 0; a < directives.argumentCount(d); ++a) {
                    const IncludedFiles &files = included(file, bytesOf(directives.argument(d, a)));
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
    if (const auto opened = m_openedPaths.constFind(path); opened != m_openedPaths.constEnd())
        return opened->get();
    if (!m_ledger.spend(&ReadingBudget::filesOpened, 1, path, site))
        return nullptr;
    const ReadAhead::Opened opened = m_readAhead.take(path);
    const std::optional<base::RegularFile> &file = opened.file;
    if (!file) {
        m_openedPaths.insert(path, nullptr);
        return nullptr;
    }
    auto known = m_files.find(file->identity());
    if (known == m_files.end()) {
        // A file bigger than what is left of the budget is read as far as the budget goes.
        const qint64 left = m_ledger.left(&ReadingBudget::bytesRead);
        const base::RegularFile::Contents contents = opened.read(left);
        ++m_filesRead;
        if (contents.overLimit && left < base::maximumFileSize) {
            m_ledger.spend(&ReadingBudget::bytesRead, left + 1, path, site);
            return nullptr;
        }
        m_ledger.spend(&ReadingBudget::bytesRead, contents.bytesRead, path, site);
        std::shared_ptr<const ReadFile> read;
        if (contents.bytes)
            read = std::make_shared<const ReadFile>(path, file->identity(), *contents.bytes);
        known = m_files.insert(file->identity(), read);
    }
    m_openedPaths.insert(path, *known);
    return known->get();
}

QByteArray SshConfigReader::hostInFile(const ReadFile &file, int depth)
{
    const auto key = std::make_pair(file.identity, depth);
    if (const auto known = m_fileHosts.constFind(key); known != m_fileHosts.constEnd())
        return *known;

    QByteArray host;
    const ConfigDirectives &directives = file.directives;
    for (int d = 0; d < directives.size(); ++d) {
        if (directives.kind(d) == Kind::Host) {
            int concrete = 0;
            while (concrete < directives.argumentCount(d) && !isConcreteHost(directives.argument(d, concrete)))
                ++concrete;
            if (concrete == directives.argumentCount(d))
                continue;
            host = bytesOf(directives.argument(d, concrete));
            break;
        }
        if (directives.kind(d) != Kind::Include || depth >= maximumIncludeDepth)
            continue;
        for (int i = 0; i < directives.argumentCount(d); ++i) {
            if (!(host = hostInInclude(file, bytesOf(directives.argument(d, i)), depth)).isEmpty())
                break;
        }
        // Once the budget has run out, a host after a cut Include might not be the first.
        if (m_ledger.cutShort())
            return {};
        if (!host.isEmpty())
            break;
    }
    m_fileHosts.insert(key, host);
    return host;
}

QByteArray SshConfigReader::hostInInclude(const ReadFile &file, const QByteArray &argument, int depth)
{
    if (argument.isEmpty())
        return {};
    const IncludedFiles &files = included(file, argument);
    const auto key = std::make_pair(files.pattern, depth);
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
const SshConfigReader::IncludedFiles &SshConfigReader::included(const ReadFile &file, const QByteArray &argument)
{
    const QByteArray pattern = m_expansion.pattern(argument);
    if (const auto known = m_included.constFind(pattern); known != m_included.constEnd())
        return **known;

    const IncludeSite site { file.path, argument };
    auto files = std::make_shared<IncludedFiles>();
    files->pattern = pattern;
    std::shared_ptr<Summary> run;
    for (const QByteArray &path : m_expansion.paths(pattern, site)) {
        const ReadFile *includedFile = read(path, &site);
        if (!includedFile)
            continue;
        const int position = static_cast<int>(files->files.size());
        files->paths.append(path);
        files->files.append(includedFile);
        files->identities.insert(includedFile->identity);
        if (!includedFile->plain)
            run.reset();
        if (includedFile->plain) {
            if (!run) {
                run = std::make_shared<Summary>();
                run->done = true;
                files->open.append(position);
                files->runs.insert(position, run);
            }
            if (const Summary *part = fileSummary(*includedFile, QByteArray(), 0))
                run->take(*part, false);
        } else if (includedFile->keyed()) {
            const std::vector<ReadFile::NamedBlock> &namedBlocks = includedFile->namedBlocks;
            for (std::size_t i = 0; i < namedBlocks.size(); ++i) {
                const std::string_view name = includedFile->name(namedBlocks[i]);
                if (i == 0 || includedFile->name(namedBlocks[i - 1]) != name)
                    files->named[bytesOf(name)].append(position);
            }
        } else {
            files->open.append(position);
        }
    }
    return **m_included.insert(pattern, files);
}

// What a file gives a host: the lines of the Host blocks that match it, and what the Includes
// there give, in order. A plain file gives every host the same, so it is worked out once.
const SshConfigReader::Summary *SshConfigReader::fileSummary(const ReadFile &file, const QByteArray &host, int depth)
{
    const auto key = std::make_pair(file.identity, file.plain ? QByteArray() : host);
    if (const auto known = m_fileSummaries.constFind(key); known != m_fileSummaries.constEnd())
        return (*known)->done ? known->get() : nullptr;
    const auto summary = std::make_shared<Summary>();
    m_fileSummaries.insert(key, summary);

    // A block that names other hosts only is passed over unread.
    for (const int b : merged(file.openBlocks, file.blocksNaming(host))) {
        if (!weigh(file))
            break;
        const ReadFile::Block &block = file.blocks[b];
        int line = block.first;
        bool applies = true;
        bool inMatch = false;
        const ConfigDirectives &directives = file.directives;
        if (b > 0) {
            const int head = line++;
            inMatch = directives.kind(head) == Kind::Match;
            applies = inMatch || directives.hostLineMatches(head, host);
        }
        for (; applies && line < block.end && weigh(file); ++line) {
            if (directives.kind(line) == Kind::Setting) {
                summary->offer(directives.detail(line), directives.argument(line, 0), inMatch);
            } else if (directives.kind(line) == Kind::Include && depth < maximumIncludeDepth) {
                for (int i = 0; i < directives.argumentCount(line); ++i) {
                    if (const Summary *part = includeSummary(file, bytesOf(directives.argument(line, i)), host, depth + 1)) {
                        summary->take(*part, inMatch);
                        summary->nested.append(part);
                    }
                }
            }
        }
        if (m_ledger.cutShort())
            break;
    }
    summary->done = true;
    return summary.get();
}

// What the files of an Include pattern give a host: those that it may take anything from, in
// order, the rest passed over by their names.
const SshConfigReader::Summary *SshConfigReader::includeSummary(const ReadFile &file, const QByteArray &argument,
                                                                const QByteArray &host, int depth)
{
    if (argument.isEmpty())
        return nullptr;
    const IncludedFiles &files = included(file, argument);
    const auto key = std::make_pair(files.pattern, host);
    if (const auto known = m_includeSummaries.constFind(key); known != m_includeSummaries.constEnd())
        return (*known)->done ? known->get() : nullptr;
    const auto summary = std::make_shared<Summary>();
    summary->reached = &files.identities;
    m_includeSummaries.insert(key, summary);

    for (const int position : merged(files.open, files.named.value(host))) {
        if (!weigh(*files.files[position]))
            break;
        if (const auto run = files.runs.constFind(position); run != files.runs.constEnd()) {
            summary->take(**run, false);
        } else if (const Summary *part = fileSummary(*files.files[position], host, depth)) {
            summary->take(*part, false);
            summary->nested.append(part);
        }
    }
    summary->done = true;
    return summary.get();
}

bool SshConfigReader::reaches(const Summary *summary, const base::FileIdentity &file)
{
    QList<const Summary *> pending { summary };
    QSet<const Summary *> seen { summary };
    while (!pending.isEmpty()) {
        const Summary *next = pending.takeLast();
        if (!m_ledger.spend(&ReadingBudget::linesWeighed, 1, QByteArray()))
            return false;
        if (next->reached && next->reached->contains(file))
            return true;
        for (const Summary *part : next->nested) {
            if (!seen.contains(part)) {
                seen.insert(part);
                pending.append(part);
            }
        }
    }
    return false;
}

} // namespace catalog
