// What a user waits for at start-up, on a real X server: from starting a program to the first
// paint of its window, and the program's peak memory. The first paint is the first XDamage
// report on a window that has a WM_CLASS, which the window manager's frames lack. The programs
// run in interleaved rounds, so that a noisy machine slows each alike, in homes of 0, 1,000 and
// 10,000 hosts; each round gives Tolvane's time divided by each other program's.
// Run it in an X session with a window manager (scripts/bench starts one). Prints a table.

#include "bench/fixtures.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Program
{
    const char *name;
    QByteArray command; // run by /bin/sh
};

struct Home
{
    int hosts;
    int commands;
    double goalAgainstRofi;
    double goalAgainstFloor;
};

struct Run
{
    double milliseconds = 0;
    double peakMiB = 0;
};

// Windows come and go while the programs end; errors about windows already gone mean nothing.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

bool hasClass(Display *display, Window window)
{
    XClassHint hint {};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool named = hint.res_class && *hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return named;
}

std::optional<Run> measure(Display *display, int damageEventBase, const Program &program, const BenchHome &home)
{
    XSync(display, True);
    QList<QByteArray> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (!QByteArray(*variable).startsWith("HOME="))
            environment.append(*variable);
    }
    environment.append("HOME=" + QFile::encodeName(home.path()));
    std::vector<char *> envp;
    for (QByteArray &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const QByteArray script = "exec " + program.command + " >/dev/null 2>&1";
    char *argv[] = { const_cast<char *>("sh"), const_cast<char *>("-c"), const_cast<char *>(script.constData()), nullptr };
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/bin/sh", nullptr, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return std::nullopt;

    std::vector<Damage> damages;
    std::optional<double> painted;
    int status = 0;
    bool ended = false;
    while (!painted && timer.elapsed() < 30000) {
        if (!XPending(display)) {
            pollfd connection { ConnectionNumber(display), POLLIN, 0 };
            ::poll(&connection, 1, 10);
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            damages.push_back(XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
        } else if (event.type == damageEventBase + XDamageNotify) {
            const auto *damage = reinterpret_cast<const XDamageNotifyEvent *>(&event);
            if (hasClass(display, damage->drawable))
                painted = double(timer.nsecsElapsed()) / 1e6;
        }
    }

    rusage usage {};
    if (!ended) {
        ::kill(-child, SIGTERM);
        QElapsedTimer ending;
        ending.start();
        while (::wait4(child, &status, WNOHANG, &usage) != child) {
            if (ending.elapsed() > 3000)
                ::kill(-child, SIGKILL);
            ::usleep(1000);
        }
    }
    for (const Damage damage : damages)
        XDamageDestroy(display, damage);
    XSync(display, True);
    if (!painted)
        return std::nullopt;
    return Run { *painted, double(usage.ru_maxrss) / 1024 };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString spread(const std::vector<double> &values)
{
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return QString::asprintf("%.2f (%.2f-%.2f)", median(values), *lowest, *highest);
}

QString verdict(double ratio, double goal)
{
    return goal > 0 ? QString::asprintf("<= %g %s", goal, ratio <= goal ? "ok" : "MISSED") : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    Display *display = XOpenDisplay(nullptr);
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (!display || !XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
        std::fprintf(stderr, "first_frame: needs an X server with the DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Both Qt programs read ui/tolvane.ui from the project.
    if (::chdir(PROJECT_SOURCE_DIR) != 0)
        return 1;

    const QList<Program> programs {
        { "Tolvane", TOLVANE_EXECUTABLE },
        { "fair floor", STARTUP_FLOOR " --stay" },
        { "fair floor, GL off", "env QT_XCB_GL_INTEGRATION=none " STARTUP_FLOOR " --stay" },
        { "rofi -show ssh", "rofi -show ssh" },
    };
    const QList<Home> homes { { 0, 0, 1.0, 1.05 }, { 1000, 10000, 1.0, 0 }, { 10000, 100000, 1.2, 1.3 } };

    std::printf("| hosts, commands | against | Tolvane | it | ratio, median (range) | goal | Tolvane's peak memory | its | ratio | goal |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Home &size : homes) {
        const BenchHome home(size.hosts, size.commands);
        std::vector<std::vector<Run>> runs(programs.size());
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < programs.size(); ++i) {
                const std::optional<Run> run = measure(display, damageEventBase, programs[i], home);
                if (!run) {
                    std::fprintf(stderr, "first_frame: %s showed no window\n", programs[i].name);
                    return 1;
                }
                runs[i].push_back(*run);
            }
        }
        const auto column = [&runs](int program, double Run::*field) {
            std::vector<double> values;
            for (const Run &run : runs[program])
                values.push_back(run.*field);
            return values;
        };
        for (int i = 1; i < programs.size(); ++i) {
            std::vector<double> timeRatios;
            std::vector<double> memoryRatios;
            for (int round = 0; round < rounds; ++round) {
                timeRatios.push_back(runs[0][round].milliseconds / runs[i][round].milliseconds);
                memoryRatios.push_back(runs[0][round].peakMiB / runs[i][round].peakMiB);
            }
            const bool rofi = i == programs.size() - 1;
            const bool fairFloor = i == 1;
            const double timeGoal = rofi ? size.goalAgainstRofi : fairFloor ? size.goalAgainstFloor : 0;
            std::printf("| %d, %d | %s | %.1f ms | %.1f ms | %s | %s | %.1f MiB | %.1f MiB | %.2f | %s |\n", size.hosts,
                        size.commands, programs[i].name, median(column(0, &Run::milliseconds)),
                        median(column(i, &Run::milliseconds)), qPrintable(spread(timeRatios)),
                        qPrintable(verdict(median(timeRatios), timeGoal)), median(column(0, &Run::peakMiB)),
                        median(column(i, &Run::peakMiB)), median(memoryRatios),
                        qPrintable(verdict(median(memoryRatios), fairFloor ? 1.1 : 0)));
        }
    }
    XCloseDisplay(display);
    return 0;
}
