// Start-up as whole processes, offscreen: the real dialog against the floor that only loads and
// shows the same form. Each iteration starts one process and waits for it; the time is its wall
// time and the counter peak_KiB its peak resident memory.

#include "bench/fixtures.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

void runProcesses(benchmark::State &state, const char *program, const BenchHome &userHome)
{
    // Both programs read ui/tolvane.ui from the project.
    if (::chdir(PROJECT_SOURCE_DIR) != 0) {
        state.SkipWithError("cannot enter the project folder");
        return;
    }
    QList<QByteArray> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (!QByteArray(*variable).startsWith("HOME=") && !QByteArray(*variable).startsWith("QT_QPA_PLATFORM="))
            environment.append(*variable);
    }
    environment << "QT_QPA_PLATFORM=offscreen" << "HOME=" + QFile::encodeName(userHome.path());
    std::vector<char *> envp;
    for (QByteArray &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char *argv[] = { const_cast<char *>(program), nullptr };

    long peakKiB = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pid_t child = 0;
        if (posix_spawn(&child, program, nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        rusage usage {};
        ::wait4(child, &status, 0, &usage);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_KiB"] = double(peakKiB);
}

void Startup(benchmark::State &state)
{
    runProcesses(state, STARTUP_TOLVANE, BenchHome::shared(int(state.range(0)), int(state.range(1))));
}

void Startup_floor(benchmark::State &state)
{
    runProcesses(state, STARTUP_FLOOR, BenchHome::shared(int(state.range(0)), int(state.range(1))));
}

} // namespace

// Arguments: hosts in config.d, lines in the default command file.
BENCHMARK(Startup)->Args({ 0, 0 })->Args({ 1000, 10000 })->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Startup_floor)->Args({ 0, 0 })->Args({ 1000, 10000 })->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
