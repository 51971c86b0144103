#include "catalog/sshconfigreader.h"

#include "base/indextable.h"
#include "catalog/readfile.h"
#include "catalog/sshconfigsyntax.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace catalog {

namespace {

using Kind = ConfigFile::Kind;

} // namespace

// A path opened, with its file: none when it could not be opened or read.
struct SshConfigReader::OpenedPath
{
    QByteArray path;
    const ReadFile *file = nullptr;
};

// Every file read and every path opened, each kept where it was made for the reader's life: there
// is a file and a path or two for each host, too many to allocate one by one or to give a node of
// a hash each. They are found by tables of their positions.
struct SshConfigReader::Held
{
    std::deque<ReadFile> files;
    base::IndexTable<std::deque<ReadFile>, &ReadFile::identity> fileOfIdentity { files };
    QSet<base::FileIdentity> unreadableFiles; // opened and found to be regular, but not read
    std::deque<OpenedPath> openedPaths;
    base::IndexTable<std::deque<OpenedPath>, &OpenedPath::path> openedPathOf { openedPaths };
};

SshConfigReader::SshConfigReader(QByteArray homeDirectory, ReadingBudget budget, int readingThreads)
    : m_ledger(budget)
    , m_readAhead(readingThreads)
    , m_expansion(std::move(homeDirectory), m_ledger)
    , m_held(std::make_unique<Held>())
    , m_hostDetails(m_ledger, [this](const ReadFile &file, std::string_view argument) -> const IncludedFiles & {
        return included(file, argument);
    })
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
    const ReadFile *own = read(hostFile, nullptr);
    const ReadFile *config = read(configPath, nullptr);
    return m_hostDetails.view(config, host, own);
}

void SshConfigReader::forget(const QByteArray &host)
{
    m_hostDetails.forget(host);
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
            if (!weigh(m_ledger, file))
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

// Each file is opened (as a path only) to learn which file it is, and read once per identity.
// A path already opened in this start-up is not opened again: the listing, the Includes that
// name its files and the questions about each host all pass through the same files.
const ReadFile *SshConfigReader::read(const QByteArray &path, const IncludeSite *site)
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
const IncludedFiles &SshConfigReader::included(const ReadFile &file, std::string_view argument)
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

std::shared_ptr<const IncludedFiles> SshConfigReader::expanded(const ReadFile &file, const QByteArray &argument,
                                                               const QByteArray &pattern)
{
    const IncludeSite site { file.path, argument };
    auto files = std::make_shared<IncludedFiles>();
    files->pattern = pattern;
    m_expansion.forEachPath(pattern, site, [&](const QByteArray &path) {
        const ReadFile *includedFile = read(path, &site);
        if (!includedFile)
            return;
        // The path as the file was first opened holds the same bytes when it is spelt alike, as
        // the listed files are: this expansion's copy of it is then let go.
        files->paths.append(includedFile->path == path ? includedFile->path : path);
        files->files.append(includedFile);
        m_hostDetails.prepareLast(*files);
    });
    m_hostDetails.finishPreparing(*files);
    return files;
}

} // namespace catalog
