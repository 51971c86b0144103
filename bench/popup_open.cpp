// The first opening of the command box's list after a rebuild, on a real X server: from the
// click on the box, as the dialog receives it, to the map of the list's window that the X
// server reports, with 10 and with 1,000,000 entries, for the project's form and for a user's
// form whose boxes take no typing. The click is a real one (xdotool); the dialogs run in this
// process, so that it knows where each box is, and a thread of its own on a connection of its
// own takes the time of each map as the X server reports it. The rounds are interleaved, so that a noisy
// machine slows each alike. Run it in an X session with a window manager (scripts/bench starts
// one). Prints a table.

#include "bench/benchdialog.h"
#include "bench/rounds.h"
#include "bench/xeventthread.h"

#include "app/tolvane.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <X11/Xlib.h>


namespace {

using Clock = XEventThread::Clock;

// When the box first saw a mouse button go down: a click soon after one on the same place, in
// the dialog of an earlier measure, comes as a double click.
class PressClock : public QObject
{
public:
    using QObject::QObject;

    std::optional<Clock::time_point> pressed() const { return m_pressed; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && !m_pressed)
            m_pressed = Clock::now();
        return false;
    }

private:
    std::optional<Clock::time_point> m_pressed;
};

// Every window that the X server maps, and when it said so, read as it arrives, so that the
// time does not wait for the dialog's event loop.
class MapWatcher
{
public:
    // Whether it watches the X server.
    bool ready() const { return m_events.ready(); }

    std::optional<Clock::time_point> mapped(Window window, Clock::time_point since) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[mappedWindow, when] : m_maps) {
            if (mappedWindow == window && when >= since)
                return when;
        }
        return std::nullopt;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<Window, Clock::time_point>> m_maps;
    // Last, so that its thread ends before what it writes to goes.
    XEventThread m_events { {
        [](Display *display) {
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            return true;
        },
        nullptr,
        [this](Display *, const XEvent &event, Clock::time_point when) {
            if (event.type == MapNotify) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_maps.emplace_back(event.xmap.window, when);
            }
        },
    } };
};

struct Measured
{
    const char *form;
    int entries;
    std::unique_ptr<BenchDialog> dialog;
    std::vector<double> milliseconds;
};

// One click on the box's arrow after a rebuild, until the X server maps the box's list.
std::optional<double> firstOpen(const MapWatcher &maps, const BenchDialog &dialog)
{
    Tolvane *window = dialog.window();
    window->show();
    window->raise();
    window->activateWindow();
    if (!waitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000))
        return std::nullopt;
    settle(200);
    dialog.rebuild();
    QComboBox *box = dialog.commands();
    PressClock clock;
    box->installEventFilter(&clock);

    const QPoint arrow = box->mapToGlobal(QPoint(box->width() - box->height() / 2, box->height() / 2));
    QProcess click;
    click.start(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(arrow.x()), QString::number(arrow.y()),
                                             QStringLiteral("click"), QStringLiteral("1") });
    std::optional<double> opened;
    waitUntil(
        [&] {
            const QWidget *list = box->view()->window();
            if (!clock.pressed() || !list->isVisible())
                return false;
            if (const std::optional<Clock::time_point> mapped = maps.mapped(list->winId(), *clock.pressed()))
                opened = std::chrono::duration<double, std::milli>(*mapped - *clock.pressed()).count();
            return opened.has_value();
        },
        60000);
    click.waitForFinished(5000);
    box->removeEventFilter(&clock);
    box->hidePopup();
    settle(50);
    window->hide();
    return opened;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QApplication application(argc, argv);
    const MapWatcher maps;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !waitUntil([&maps] { return maps.ready(); }, 5000)) {
        std::fprintf(stderr, "popup_open: needs an X server\n");
        return 1;
    }

    // The user's form: the project's, with boxes that take no typing.
    const QTemporaryDir plainForm;
    QFile projectForm(QStringLiteral(PROJECT_SOURCE_DIR "/ui/tolvane.ui"));
    QFile form(plainForm.filePath(QStringLiteral("ui/tolvane.ui")));
    if (!projectForm.open(QIODevice::ReadOnly) || !QDir().mkpath(plainForm.filePath(QStringLiteral("ui")))
        || !form.open(QIODevice::WriteOnly)
        || form.write(projectForm.readAll().replace("<property name=\"editable\"><bool>true</bool></property>", "")) <= 0)
        return 1;
    form.close();

    // 9 lines and 999,999 lines, and the blank entry: 10 and 1,000,000 entries.
    std::vector<Measured> measured;
    for (const auto &[name, directory] : { std::pair("the project's form", QStringLiteral(PROJECT_SOURCE_DIR)),
                                           std::pair("a form whose boxes take no typing", plainForm.path()) }) {
        if (!QDir::setCurrent(directory))
            return 1;
        for (const int lines : { 9, 999999 }) {
            measured.push_back({ name, lines + 1, std::make_unique<BenchDialog>(lines), {} });
            measured.back().dialog->window()->hide();
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (Measured &each : measured) {
            const std::optional<double> opened = firstOpen(maps, *each.dialog);
            if (!opened) {
                std::fprintf(stderr, "popup_open: the list of %s with %d entries did not open\n", each.form, each.entries);
                return 1;
            }
            each.milliseconds.push_back(*opened);
        }
    }

    constexpr double goal = 2.0;
    std::printf("| form | entries | first open after a rebuild, click to map | against 10 entries | ratio | goal |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < measured.size(); i += 2) {
        const Measured &few = measured[i];
        const Measured &many = measured[i + 1];
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(many.milliseconds[size_t(round)] / few.milliseconds[size_t(round)]);
        const double ratio = median(ratios);
        std::printf("| %s | %d | %.1f ms | %.1f ms | %.2f | %s |\n", many.form, many.entries, median(many.milliseconds),
                    median(few.milliseconds), ratio, qPrintable(verdict(ratio, goal)));
    }
    measured.clear();
    return 0;
}
