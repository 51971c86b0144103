// Discovery of config.d and reading a command file, each against its floor: the same bytes read
// into memory (and, for command files, decoded and split at line feeds) with nothing else done.
// And discovery with the set-up pass for four Include shapes, whose growth the report sets
// beside the plain home's.
// And finding and ranking the entries of a list for each key of a typed word, against a plain
// case-insensitive scan of the same list for each text that the typing makes.

#include "bench/fixtures.h"

#include "base/entrysearch.h"
#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// The destinations as a start-up finds them, with a reader of their own let go at once.
QList<catalog::Destination> discovered(const catalog::UserPaths &paths)
{
    catalog::SshConfigReader reader(QFile::encodeName(paths.homeDirectory()));
    return catalog::destinations(paths, reader, nullptr);
}

void Discovery(benchmark::State &state)
{
    const catalog::UserPaths paths(BenchHome::shared(int(state.range(0)), 0).path());
    for (auto _ : state)
        benchmark::DoNotOptimize(discovered(paths));
}

void Discovery_floor(benchmark::State &state)
{
    const QString directory = BenchHome::shared(int(state.range(0)), 0).sshConfigDirectory();
    for (auto _ : state) {
        qint64 bytes = 0;
        QDirIterator entries(directory, QDir::Files | QDir::Hidden);
        while (entries.hasNext()) {
            QFile file(entries.next());
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void CommandFile(benchmark::State &state)
{
    const QString path = BenchHome::shared(0, int(state.range(0))).defaultCommandFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog::readCommandFile(path));
}

void CommandFile_floor(benchmark::State &state)
{
    const QString path = BenchHome::shared(0, int(state.range(0))).defaultCommandFile();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n')));
    }
}

// Homes of N config.d files, included at the top of ~/.ssh/config so that start-up also works
// out what ssh makes of each host, in one of the Include shapes that a reader must keep linear.
enum class IncludeShape {
    SharedFolder, // each includes a shared folder of N files whose last one names a host
    WholeFolder, // each includes all of config.d, then names a host of its own
    SharedFolderPerHost, // each host's block includes a shared folder of N files
    Itself, // each includes itself under three Host lines
};

QString includeHome(IncludeShape shape, int files)
{
    static std::map<std::pair<IncludeShape, int>, std::unique_ptr<QTemporaryDir>> homes;
    std::unique_ptr<QTemporaryDir> &home = homes[{ shape, files }];
    if (home)
        return home->path();
    home = std::make_unique<QTemporaryDir>();
    QDir().mkpath(home->filePath(QStringLiteral(".ssh/config.d")));
    QDir().mkpath(home->filePath(QStringLiteral(".ssh/shared")));
    const auto write = [&](const QString &relativePath, const QByteArray &contents) {
        QFile file(home->filePath(relativePath));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write %s", qPrintable(relativePath));
    };
    write(QStringLiteral(".ssh/config"), "Include config.d/*\n");
    for (int i = 0; i < files; ++i) {
        const QString name = QString::number(i).rightJustified(5, QLatin1Char('0'));
        const QByteArray host = "host-" + name.toLatin1();
        const QByteArray self = "  Include config.d/" + name.toLatin1() + '\n';
        switch (shape) {
        case IncludeShape::SharedFolder:
            write(QStringLiteral(".ssh/shared/") + name, i + 1 == files ? "Host shared-last\n" : "User deploy\n");
            write(QStringLiteral(".ssh/config.d/") + name, "Include shared/*\n");
            break;
        case IncludeShape::WholeFolder:
            write(QStringLiteral(".ssh/config.d/") + name, "Include config.d/*\nHost " + host + '\n');
            break;
        case IncludeShape::SharedFolderPerHost:
            write(QStringLiteral(".ssh/shared/") + name, "User deploy\n");
            write(QStringLiteral(".ssh/config.d/") + name, "Host " + host + "\n  Include shared/*\n");
            break;
        case IncludeShape::Itself:
            write(QStringLiteral(".ssh/config.d/") + name, "Host a-" + host + '\n' + self + "Host b-" + host + '\n' + self + "Host c-" + host + '\n' + self);
            break;
        }
    }
    return home->path();
}

template<IncludeShape shape>
void IncludeShapeDiscovery(benchmark::State &state)
{
    const catalog::UserPaths paths(includeHome(shape, int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(discovered(paths));
}

// 100,000 commands after a blank entry, as the command box holds them: the search reads them
// from the list, the floor from their texts; and 100,000 hosts with what their files say.
const catalog::CommandList &commandList()
{
    static const catalog::CommandList list = [] {
        catalog::CommandList made;
        made.append(catalog::Command());
        made.append(catalog::readCommandFile(BenchHome::shared(0, 100000).defaultCommandFile()).commands);
        return made;
    }();
    return list;
}

const base::SearchEntries &commandEntries()
{
    static const base::SearchEntries entries = commandList().searchEntries();
    return entries;
}

const base::SearchEntries &commandTexts()
{
    static const base::SearchEntries entries { commandList().texts(), {} };
    return entries;
}

const base::SearchEntries &hostEntries()
{
    static const base::SearchEntries entries = [] {
        base::SearchEntries made;
        for (int i = 0; i < 100000; ++i) {
            const QString name = QStringLiteral("host-%1").arg(i);
            made.names.append(name);
            made.details.append({ QStringLiteral("192.0.2.%1").arg(i % 250), QStringLiteral("deploy"), name });
        }
        return made;
    }();
    return entries;
}

// Each text a key makes: "service-" matches every command, then ever fewer; "host-4711" the
// same of the hosts, and "deploy 4711" every host by its User, then a few by name.
QStringList typing(const QString &word)
{
    QStringList texts;
    for (int length = 1; length <= word.size(); ++length)
        texts.append(word.left(length));
    return texts;
}

void find(benchmark::State &state, const base::SearchEntries &entries, const QString &word, bool narrowing)
{
    const QStringList texts = typing(word);
    base::EntrySearch search;
    search.setEntries(entries);
    for (auto _ : state) {
        for (const QString &text : texts) {
            if (!narrowing)
                search.find(QString());
            benchmark::DoNotOptimize(search.find(text).data());
        }
    }
}

void scan(benchmark::State &state, const base::SearchEntries &entries, const QString &word)
{
    const QStringList texts = typing(word);
    for (auto _ : state) {
        for (const QString &text : texts) {
            QVector<int> rows;
            for (int row = 0; row < entries.names.size(); ++row) {
                if (entries.names[row].contains(text, Qt::CaseInsensitive))
                    rows.append(row);
            }
            benchmark::DoNotOptimize(rows.data());
        }
    }
}

const QString command = QStringLiteral("service-4711");
const QString host = QStringLiteral("host-4711");
const QString userAndHost = QStringLiteral("deploy 4711");

void FindCommands(benchmark::State &state) { find(state, commandEntries(), command, true); }
void FindCommands_floor(benchmark::State &state) { scan(state, commandTexts(), command); }
void FindCommandsFresh(benchmark::State &state) { find(state, commandEntries(), command, false); }
void FindCommandsFresh_floor(benchmark::State &state) { scan(state, commandTexts(), command); }
void FindHosts(benchmark::State &state) { find(state, hostEntries(), host, true); }
void FindHosts_floor(benchmark::State &state) { scan(state, hostEntries(), host); }
void FindHostsByUser(benchmark::State &state) { find(state, hostEntries(), userAndHost, true); }
void FindHostsByUser_floor(benchmark::State &state) { scan(state, hostEntries(), userAndHost); }

} // namespace

BENCHMARK(FindCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(FindCommands_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(FindCommandsFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(FindCommandsFresh_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(FindHosts)->Unit(benchmark::kMillisecond);
BENCHMARK(FindHosts_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(FindHostsByUser)->Unit(benchmark::kMillisecond);
BENCHMARK(FindHostsByUser_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(IncludeShapeDiscovery<IncludeShape::SharedFolder>)->Name("IncludeSharedFolder")->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(IncludeShapeDiscovery<IncludeShape::WholeFolder>)->Name("IncludeWholeFolder")->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(IncludeShapeDiscovery<IncludeShape::SharedFolderPerHost>)
    ->Name("IncludeSharedFolderPerHost")
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(IncludeShapeDiscovery<IncludeShape::Itself>)->Name("IncludeItself")->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(Discovery)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Discovery_floor)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommandFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommandFile_floor)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
