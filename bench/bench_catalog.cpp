// Discovery of config.d and reading a command file, each against its floor: the same bytes read
// into memory (and, for command files, decoded and split at line feeds) with nothing else done.

#include "fixtures.h"

#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"

#include <QDirIterator>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void Discovery(benchmark::State &state)
{
    const catalog::UserPaths paths(BenchHome::shared(int(state.range(0)), 0).path());
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog::destinations(paths));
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

} // namespace

BENCHMARK(Discovery)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Discovery_floor)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommandFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommandFile_floor)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
