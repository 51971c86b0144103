// What a user waits for at start-up, on a real X server: from starting a program to the first
// frame of its window that shows content, to Tolvane's complete lists, and the programs' peak
// memory. A frame shows content once the damage that the X server has reported on a window with
// a WM_CLASS (which the window manager's frames lack) covers at least 90% of the window and the
// window's image then holds at least 16 colours: a cleared background or a bare frame does not
// count. Beside rofi and the fair floor (Qt and the form, shown), a window of one line of text
// shows what any Qt Widgets program that shows text takes. The lists are complete when the real
// dialog, started as the program starts it, says so (tolvane_startup_dialog --lists-read-fd).
// The programs run in interleaved rounds, so that a noisy machine slows each alike, in homes of 0
// to 100,000 hosts; each round gives Tolvane's time divided by each other program's. Run it in
// an X session with a window manager (scripts/bench starts one). Prints the tables.
// Usage: tolvane_first_frame [ROUNDS [LARGEST-HOSTS]]

#include "bench/fixtures.h"
#include "bench/rounds.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The descriptor on which the dialog says that its lists are in.
constexpr int listsReadFd = 3;

struct Program
{
    const char *name;
    QByteArray command; // run by /bin/sh
    // Whether the time is that of the lists, said on listsReadFd, rather than of the first frame
    bool untilListsRead = false;
};

struct Home
{
    int hosts;
    int commands;
    int rounds;
    double frameGoal;
    double listsGoal;
    // Memory above the GL-off floor per byte of the files read; none where the files are too
    // few for what any dialog holds beside them to be told apart.
    double memoryGoal;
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

// At least this many colours in the image, which a cleared background or a frame alone lacks.
bool holdsColours(XImage *image, size_t wanted)
{
    std::vector<unsigned long> seen;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = image->bits_per_pixel == 32
                ? reinterpret_cast<const quint32 *>(image->data + y * image->bytes_per_line)[x]
                : XGetPixel(image, x, y);
            if (std::find(seen.begin(), seen.end(), pixel) == seen.end()) {
                seen.push_back(pixel);
                if (seen.size() >= wanted)
                    return true;
            }
        }
    }
    return false;
}

// A window that the program made, with what has been painted on it so far.
struct Watched
{
    Damage damage;
    XserverRegion painted;
};

// Takes the damage reported on window into what has been painted on it, and tells whether that
// is now a frame with content.
bool showsContent(Display *display, Watched &watched, Window window)
{
    const XserverRegion parts = XFixesCreateRegion(display, nullptr, 0);
    XDamageSubtract(display, watched.damage, None, parts);
    XFixesUnionRegion(display, watched.painted, watched.painted, parts);
    XFixesDestroyRegion(display, parts);
    XWindowAttributes attributes {};
    if (!hasClass(display, window) || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XRectangle whole { 0, 0, static_cast<unsigned short>(attributes.width), static_cast<unsigned short>(attributes.height) };
    const XserverRegion inside = XFixesCreateRegion(display, &whole, 1);
    XFixesIntersectRegion(display, inside, inside, watched.painted);
    int count = 0;
    XRectangle *rectangles = XFixesFetchRegion(display, inside, &count);
    XFixesDestroyRegion(display, inside);
    double covered = 0;
    for (int i = 0; i < count; ++i)
        covered += double(rectangles[i].width) * rectangles[i].height;
    XFree(rectangles);
    if (covered < 0.9 * attributes.width * attributes.height)
        return false;
    XImage *image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool content = holdsColours(image, 16);
    XDestroyImage(image);
    return content;
}

// The peak resident memory of a running program, from /proc: its rusage would not do, since
// the kernel counts there the memory of this process, which the child shared until it ran the
// program.
std::optional<double> peakMiB(pid_t program)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(program));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return std::nullopt;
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
    int listsRead[2] = { -1, -1 };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (program.untilListsRead) {
        if (::pipe2(listsRead, O_CLOEXEC) != 0)
            return std::nullopt;
        posix_spawn_file_actions_adddup2(&actions, listsRead[1], listsReadFd);
    }

    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (listsRead[1] >= 0)
        ::close(listsRead[1]);
    if (spawned != 0) {
        if (listsRead[0] >= 0)
            ::close(listsRead[0]);
        return std::nullopt;
    }

    std::map<Window, Watched> windows;
    std::optional<double> done;
    int status = 0;
    bool ended = false;
    while (!done && timer.elapsed() < 60000) {
        if (!XPending(display)) {
            pollfd ready[2] { { ConnectionNumber(display), POLLIN, 0 }, { listsRead[0], POLLIN, 0 } };
            ::poll(ready, listsRead[0] >= 0 ? 2 : 1, 10);
            if (listsRead[0] >= 0 && ready[1].revents) {
                char said = 0;
                if (::read(listsRead[0], &said, 1) == 1) {
                    done = double(timer.nsecsElapsed()) / 1e6;
                    break;
                }
            }
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double now = double(timer.nsecsElapsed()) / 1e6;
        if (program.untilListsRead)
            continue;
        if (event.type == CreateNotify) {
            const Window window = event.xcreatewindow.window;
            windows[window] = { XDamageCreate(display, window, XDamageReportNonEmpty), XFixesCreateRegion(display, nullptr, 0) };
        } else if (event.type == damageEventBase + XDamageNotify) {
            const auto *damage = reinterpret_cast<const XDamageNotifyEvent *>(&event);
            const auto watched = windows.find(damage->drawable);
            if (watched != windows.end() && showsContent(display, watched->second, damage->drawable))
                done = now;
        }
    }
    if (listsRead[0] >= 0)
        ::close(listsRead[0]);

    const std::optional<double> peak = ended ? std::nullopt : peakMiB(child);
    if (!ended) {
        ::kill(-child, SIGTERM);
        QElapsedTimer ending;
        ending.start();
        while (::waitpid(child, &status, WNOHANG) != child) {
            if (ending.elapsed() > 3000)
                ::kill(-child, SIGKILL);
            ::usleep(1000);
        }
    }
    for (const auto &[window, watched] : windows) {
        XDamageDestroy(display, watched.damage);
        XFixesDestroyRegion(display, watched.painted);
    }
    XSync(display, True);
    if (!done || !peak)
        return std::nullopt;
    return Run { *done, *peak };
}

QString sizeName(const Home &home)
{
    return QString::asprintf("%d, %d", home.hosts, home.commands);
}

enum Measured { TolvaneFrame, TolvaneLists, FloorFrame, TextFloorFrame, RofiFrame, measuredPrograms };

// Each program's runs in one home, a round each.
struct Results
{
    Home home;
    qint64 fileBytes;
    std::vector<std::vector<Run>> runs;

    std::vector<double> column(int program, double Run::*field) const
    {
        std::vector<double> values;
        for (const Run &run : runs[size_t(program)])
            values.push_back(run.*field);
        return values;
    }

    // A's value divided by B's, a ratio a round.
    std::vector<double> ratios(int a, int b, double Run::*field) const
    {
        std::vector<double> values;
        for (size_t round = 0; round < runs[size_t(a)].size(); ++round)
            values.push_back(runs[size_t(a)][round].*field / runs[size_t(b)][round].*field);
        return values;
    }
};

void printFrames(const std::vector<Results> &results, const std::vector<Program> &programs)
{
    std::printf("| hosts, commands | rounds | against | Tolvane's first frame with content | its | ratio, median (range) | goal |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Results &each : results) {
        for (const int other : { FloorFrame, TextFloorFrame, RofiFrame }) {
            const std::vector<double> ratios = each.ratios(TolvaneFrame, other, &Run::milliseconds);
            std::printf("| %s | %d | %s | %.1f ms | %.1f ms | %s | %s |\n", qPrintable(sizeName(each.home)), each.home.rounds,
                        programs[size_t(other)].name, median(each.column(TolvaneFrame, &Run::milliseconds)),
                        median(each.column(other, &Run::milliseconds)), qPrintable(spread(ratios)),
                        qPrintable(verdict(median(ratios), other == RofiFrame ? each.home.frameGoal : 0)));
        }
    }
}

void printLists(const std::vector<Results> &results)
{
    std::printf("| hosts, commands | rounds | Tolvane's complete lists | rofi's first frame with content | ratio, median (range) | goal |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Results &each : results) {
        const std::vector<double> ratios = each.ratios(TolvaneLists, RofiFrame, &Run::milliseconds);
        std::printf("| %s | %d | %.1f ms | %.1f ms | %s | %s |\n", qPrintable(sizeName(each.home)), each.home.rounds,
                    median(each.column(TolvaneLists, &Run::milliseconds)), median(each.column(RofiFrame, &Run::milliseconds)),
                    qPrintable(spread(ratios)), qPrintable(verdict(median(ratios), each.home.listsGoal)));
    }
}

// From 1,000 to 10,000 hosts, each median divided by the smaller home's.
void printGrowth(const std::vector<Results> &results)
{
    const auto find = [&results](int hosts) {
        return std::find_if(results.begin(), results.end(), [hosts](const Results &each) { return each.home.hosts == hosts; });
    };
    const auto small = find(1000);
    const auto large = find(10000);
    if (small == results.end() || large == results.end())
        return;
    const auto growth = [&](int program) {
        return median(large->column(program, &Run::milliseconds)) / median(small->column(program, &Run::milliseconds));
    };
    const double rofi = growth(RofiFrame);
    std::printf("| growth from 1,000 to 10,000 hosts | Tolvane | rofi's first frame with content | goal |\n");
    std::printf("|---|---|---|---|\n");
    for (const auto &[name, program] : { std::pair("first frame with content", int(TolvaneFrame)),
                                         std::pair("complete lists", int(TolvaneLists)) })
        std::printf("| %s | %.2f | %.2f | %s |\n", name, growth(program), rofi, qPrintable(verdict(growth(program), rofi)));
}

// Tolvane's peak is that of the dialog whose lists are in, since the first frame comes before.
void printMemory(const std::vector<Results> &results)
{
    std::printf("| hosts, commands | bytes of the home's files | Tolvane's peak memory, lists in | GL-off floor's | ratio | "
                "above it, per byte read | goal | rofi's | ratio |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Results &each : results) {
        const double tolvane = median(each.column(TolvaneLists, &Run::peakMiB));
        const double floor = median(each.column(FloorFrame, &Run::peakMiB));
        const double perByte = (tolvane - floor) * 1024 * 1024 / double(std::max<qint64>(each.fileBytes, 1));
        // Where no goal applies, the files are too few for the figure to mean anything.
        const QString perByteText = each.home.memoryGoal > 0 ? QString::asprintf("%.2f", perByte) : QString();
        std::printf("| %s | %lld | %.1f MiB | %.1f MiB | %.2f | %s | %s | %.1f MiB | %.2f |\n", qPrintable(sizeName(each.home)),
                    static_cast<long long>(each.fileBytes), tolvane, floor,
                    median(each.ratios(TolvaneLists, FloorFrame, &Run::peakMiB)), qPrintable(perByteText),
                    qPrintable(verdict(perByte, each.home.memoryGoal)),
                    median(each.column(RofiFrame, &Run::peakMiB)), median(each.ratios(TolvaneLists, RofiFrame, &Run::peakMiB)));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int largestHosts = argc > 2 ? std::atoi(argv[2]) : 100000;
    Display *display = XOpenDisplay(nullptr);
    int damageEventBase = 0;
    int damageErrorBase = 0;
    int fixesEventBase = 0;
    int fixesErrorBase = 0;
    if (!display || !XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)
        || !XFixesQueryExtension(display, &fixesEventBase, &fixesErrorBase)) {
        std::fprintf(stderr, "first_frame: needs an X server with the DAMAGE and XFIXES extensions\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Both Qt programs read ui/tolvane.ui from the project.
    if (::chdir(PROJECT_SOURCE_DIR) != 0)
        return 1;

    std::vector<Program> programs(measuredPrograms);
    programs[TolvaneFrame] = { "Tolvane", TOLVANE_EXECUTABLE };
    programs[TolvaneLists] = { "Tolvane, lists in", STARTUP_DIALOG " --lists-read-fd " + QByteArray::number(listsReadFd), true };
    // Both floors start without a GL integration, as Tolvane does unless the user chose one.
    const QByteArray withoutGl = "env QT_XCB_GL_INTEGRATION=none ";
    programs[FloorFrame] = { "fair floor, GL off", withoutGl + STARTUP_FLOOR " --stay" };
    programs[TextFloorFrame] = { "one line of text, GL off", withoutGl + TEXT_FLOOR };
    programs[RofiFrame] = { "rofi -show ssh", "rofi -show ssh" };
    // The largest home takes seconds a run, and is made once: it gets a third of the rounds.
    const QList<Home> homes { { 0, 0, rounds, 1.05, 0, 0 },
                              { 1000, 10000, rounds, 1.0, 1.0, 0 },
                              { 10000, 100000, rounds, 1.0, 1.0, 2.5 },
                              { 100000, 1000000, std::max(1, rounds / 3), 1.0, 1.2, 2.5 } };

    std::vector<Results> results;
    for (const Home &size : homes) {
        if (size.hosts > largestHosts)
            continue;
        const BenchHome home(size.hosts, size.commands);
        Results measured { size, home.fileBytes(), std::vector<std::vector<Run>>(measuredPrograms) };
        for (int round = 0; round < size.rounds; ++round) {
            for (size_t i = 0; i < programs.size(); ++i) {
                const std::optional<Run> run = measure(display, damageEventBase, programs[i], home);
                if (!run) {
                    std::fprintf(stderr, "first_frame: %s did not finish at %d hosts\n", programs[i].name, size.hosts);
                    return 1;
                }
                measured.runs[i].push_back(*run);
            }
        }
        results.push_back(std::move(measured));
    }
    XCloseDisplay(display);

    printFrames(results, programs);
    std::printf("\n");
    printLists(results);
    std::printf("\n");
    printGrowth(results);
    std::printf("\n");
    printMemory(results);
    return 0;
}
