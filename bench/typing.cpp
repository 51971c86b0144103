// Typing into the command box of the real dialog on a real X server, with 100,000 and 1,000,000
// entries: each key is a real one (XTest) and its times run from the press to (a) the typed
// character painted, the first damage on the box's line edit that the X server reports after the
// press, and (b) the list of matches complete, the first damage on the list's window after the
// filter has put the matches of the typed text in it (its model's reset). Against an echo floor,
// a bare line edit, key to its repaint, and a naive scan, a line edit whose list (a
// QStringListModel in a QListView of rows of one height) is filtered with QString::contains on
// every key, synchronously, over the same entries. Those keys come from the dialog's own thread,
// each once the one before is painted, so none comes while that thread is busy. The same word is
// therefore also typed, into the dialog and into the echo floor, by a typist of its own: a thread
// on an X connection of its own that presses a key every 40 ms whatever the dialog is doing, as a
// fast typist does; (c) key to the typed character painted, the first damage on the line edit
// after the paint that shows it began, mean and worst key: whether keys wait for a search. Every
// widget lives in this process, so that it knows where
// each box is; a thread of its own on a connection of its own takes the time of each damage as
// the X server reports it. The rounds are interleaved, so that a noisy machine slows each alike;
// a round's value is the mean (or the worst) over the keys of the typed word. Run it in an X
// session with a window manager (scripts/bench starts one). Prints two tables.
// Usage: tolvane_typing [ROUNDS [LARGEST-ENTRIES]]

#include "bench/benchdialog.h"
#include "bench/rounds.h"
#include "bench/xeventthread.h"

#include "app/tolvane.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>


namespace {

using Clock = XEventThread::Clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Every damage that the X server reports on the windows it is given or that are made after it
// starts, and when it said so, read as it arrives, so that the time does not wait for the event
// loop.
class DamageWatcher
{
public:
    bool ready() const { return m_events.ready(); }

    void watchWindow(WId window)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_toWatch.push_back(Window(window));
    }

    // The first damage on window since then that meets rectangle, in the window's coordinates.
    std::optional<Clock::time_point> damaged(WId window, const QRect &rectangle, Clock::time_point since) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const Reported &report : m_reports) {
            if (report.window == Window(window) && report.when >= since && report.area.intersects(rectangle))
                return report.when;
        }
        return std::nullopt;
    }

    // The latest damage on window that meets rectangle, if any since the reports were forgotten.
    std::optional<Clock::time_point> lastDamaged(WId window, const QRect &rectangle) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::optional<Clock::time_point> last;
        for (const Reported &report : m_reports) {
            if (report.window == Window(window) && report.area.intersects(rectangle) && (!last || report.when > *last))
                last = report.when;
        }
        return last;
    }

    void forgetReports()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.clear();
    }

private:
    struct Reported
    {
        Window window;
        QRect area;
        Clock::time_point when;
    };

    mutable std::mutex m_mutex;
    std::vector<Window> m_toWatch;
    std::vector<Reported> m_reports;
    int m_damageEventBase = 0;
    // Last, so that its thread ends before what it writes to goes.
    XEventThread m_events { {
        [this](Display *display) {
            int errorBase = 0;
            if (!XDamageQueryExtension(display, &m_damageEventBase, &errorBase))
                return false;
            // Windows made from now on, such as a list's, are watched from their start.
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            return true;
        },
        [this](Display *display) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (const Window window : m_toWatch)
                XDamageCreate(display, window, XDamageReportRawRectangles);
            m_toWatch.clear();
        },
        [this](Display *display, const XEvent &event, Clock::time_point when) {
            if (event.type == CreateNotify)
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            if (event.type == m_damageEventBase + XDamageNotify) {
                const auto *damage = reinterpret_cast<const XDamageNotifyEvent *>(&event);
                const QRect area(damage->area.x, damage->area.y, damage->area.width, damage->area.height);
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_reports.push_back({ damage->drawable, area, when });
            }
        },
    } };
};

// Where a word is typed, and where its matches show, if anywhere.
struct Target
{
    QWidget *window;
    QLineEdit *edit;
    // Where the matches show, as X windows and their parts, and when the matches were last put
    // in; nowhere for the echo floor.
    std::function<std::vector<std::pair<WId, QRect>>()> matchesPlaces;
    const Clock::time_point *filtered = nullptr;
};

QRect areaInWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// A bare line edit: what painting a typed character costs at the least.
class EchoFloor : public QWidget
{
public:
    EchoFloor()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        resize(480, 60);
    }

    Target target() { return { this, m_edit, {}, nullptr }; }

private:
    QLineEdit *m_edit = new QLineEdit(this);
};

// A line edit over a list of every entry holding the typed text, filtered on every key.
class NaiveScan : public QWidget
{
public:
    explicit NaiveScan(QStringList entries)
        : m_entries(std::move(entries))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_view);
        m_view->setUniformItemSizes(true);
        m_view->setModel(&m_model);
        m_model.setStringList(m_entries);
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            QStringList matches;
            for (const QString &entry : m_entries) {
                if (entry.contains(text, Qt::CaseInsensitive))
                    matches.append(entry);
            }
            m_model.setStringList(matches);
            m_filtered = Clock::now();
        });
        resize(480, 400);
    }

    Target target()
    {
        return { this, m_edit, [this] { return std::vector { std::pair(winId(), areaInWindow(m_view)) }; }, &m_filtered };
    }

private:
    QStringList m_entries;
    QLineEdit *m_edit = new QLineEdit(this);
    QListView *m_view = new QListView(this);
    QStringListModel m_model;
    Clock::time_point m_filtered;
};

// The matches of a box of the real dialog: its search's list, a window of its own.
class DialogBox
{
public:
    DialogBox(Tolvane *dialog, QComboBox *box)
        : m_dialog(dialog)
        , m_box(box)
        , m_matches(box->lineEdit()->findChild<QListView *>(QStringLiteral("matchList")))
    {
        QObject::connect(m_matches->model(), &QAbstractItemModel::modelReset, m_matches,
                         [this] { m_filtered = Clock::now(); });
    }

    Target target()
    {
        return { m_dialog, m_box->lineEdit(), [this] { return places(); }, &m_filtered };
    }

private:
    // The list's own window; the X server without a compositor also reports the list's paint
    // on the dialog's window where the list lies over it.
    std::vector<std::pair<WId, QRect>> places() const
    {
        const QWidget *list = m_matches->window();
        if (!list->isVisible() || !list->windowHandle())
            return {};
        return { { list->windowHandle()->winId(), QRect(QPoint(0, 0), list->size()) },
                 { m_dialog->winId(), QRect(m_dialog->mapFromGlobal(list->geometry().topLeft()), list->size()) } };
    }

    Tolvane *m_dialog;
    QComboBox *m_box;
    QListView *m_matches;
    Clock::time_point m_filtered;
};

struct KeyTimes
{
    double painted;
    std::optional<double> listed;
};

// A key every 40 ms, a fast typist's pace: quicker than the first key's search of a million
// entries takes, so that keys come while it runs.
constexpr std::chrono::milliseconds typingPace { 40 };

// Key to the character painted, over the keys of a word typed at typingPace.
struct PacedTimes
{
    double mean;
    double worst;
};

KeySym keySymbol(QChar character)
{
    return XStringToKeysym(character == QLatin1Char('-') ? "minus" : QString(character).toLatin1().constData());
}

// When the line edit began each paint that first showed a key's character, for the keys typed
// since it was made. The first damage the X server reports after that is the paint's own: the
// first after the press could be the key before's, painted late, where keys come faster than
// the line edit settles or the dialog's thread is busy between them.
class EditPaints : public QObject
{
public:
    explicit EditPaints(QLineEdit *edit)
        : m_edit(edit)
    {
        connect(edit, &QLineEdit::textEdited, this, [this] { ++m_edited; });
        edit->installEventFilter(this);
    }

    std::optional<Clock::time_point> began(size_t key) const
    {
        return key < m_began.size() ? std::optional(m_began[key]) : std::nullopt;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every key edited since the last paint shows in this one.
        if (watched == m_edit && event->type() == QEvent::Paint)
            m_began.resize(m_edited, Clock::now());
        return false;
    }

private:
    const QLineEdit *m_edit;
    size_t m_edited = 0;
    std::vector<Clock::time_point> m_began;
};

// Presses keys at fixed times from a thread of its own on an X connection of its own, as a
// person types: a key comes at its time whatever the dialog's thread is doing, and waits in the
// X server's queue while that thread is busy.
class PacedKeys
{
public:
    PacedKeys(std::vector<KeyCode> codes, std::chrono::milliseconds pace)
        : m_codes(std::move(codes))
        , m_pace(pace)
        , m_thread([this] { run(); })
    {
    }

    ~PacedKeys()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    PacedKeys(const PacedKeys &) = delete;
    PacedKeys &operator=(const PacedKeys &) = delete;

    // Whether its thread is done pressing: every key, or none if it could not reach the X server.
    bool finished() const { return m_finished; }

    // When each key was pressed so far.
    std::vector<Clock::time_point> presses() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_presses;
    }

private:
    void run()
    {
        if (Display *display = XOpenDisplay(nullptr)) {
            const Clock::time_point start = Clock::now();
            for (size_t key = 0; key < m_codes.size(); ++key) {
                std::unique_lock<std::mutex> lock(m_mutex);
                // Woken early only to stop.
                if (m_wake.wait_until(lock, start + m_pace * int(key), [this] { return m_stop; }))
                    break;
                m_presses.push_back(Clock::now());
                lock.unlock();
                XTestFakeKeyEvent(display, m_codes[key], True, CurrentTime);
                XTestFakeKeyEvent(display, m_codes[key], False, CurrentTime);
                XFlush(display);
            }
            XCloseDisplay(display);
        }
        m_finished = true;
    }

    const std::vector<KeyCode> m_codes;
    const std::chrono::milliseconds m_pace;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::vector<Clock::time_point> m_presses;
    std::atomic<bool> m_finished { false };
    // Last, so that it starts once the rest is made.
    std::thread m_thread;
};

class Typist
{
public:
    explicit Typist(DamageWatcher &damages)
        : m_display(XOpenDisplay(nullptr))
        , m_damages(damages)
    {
    }

    ~Typist()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool ready() const { return m_display && m_damages.ready(); }

    // Types word into the target's line edit, in place of its text, one key at a time; the
    // mean times of its keys.
    std::optional<KeyTimes> type(const Target &target, const QString &word)
    {
        if (!takeFocus(target))
            return std::nullopt;
        QWidget *window = target.window;
        double painted = 0;
        double listed = 0;
        for (const QChar character : word) {
            const QRect editArea = areaInWindow(target.edit);
            // A paint may reach the X server as several rectangles, reported one by one: the
            // last of the key before could come in after the next press, and be taken for its
            // paint. Each key waits until the line edit has had none for a while.
            waitForQuietEdit(window, editArea);
            const Clock::time_point pressed = Clock::now();
            if (!press(keySymbol(character)))
                return std::nullopt;
            std::optional<Clock::time_point> characterPainted;
            std::optional<Clock::time_point> matchesListed;
            const bool done = waitUntil(
                [&] {
                    if (!characterPainted)
                        characterPainted = m_damages.damaged(window->winId(), editArea, pressed);
                    if (target.matchesPlaces && !matchesListed && *target.filtered >= pressed) {
                        for (const auto &[place, area] : target.matchesPlaces()) {
                            const std::optional<Clock::time_point> when = m_damages.damaged(place, area, *target.filtered);
                            if (when && (!matchesListed || *when < *matchesListed))
                                matchesListed = when;
                        }
                    }
                    return characterPainted && (!target.matchesPlaces || matchesListed);
                },
                60000);
            if (!done) {
                putAway(window);
                return std::nullopt;
            }
            painted += millisecondsBetween(pressed, *characterPainted);
            if (matchesListed)
                listed += millisecondsBetween(pressed, *matchesListed);
        }
        leave(window);
        const double keys = double(word.size());
        return KeyTimes { painted / keys, target.matchesPlaces ? std::optional(listed / keys) : std::nullopt };
    }

    // Types word into the target's line edit, in place of its text, a key every typingPace from
    // a typist of its own, whatever this thread is doing: the times of its keys.
    std::optional<PacedTimes> typePaced(const Target &target, const QString &word)
    {
        if (!takeFocus(target))
            return std::nullopt;
        QWidget *window = target.window;
        std::vector<KeyCode> codes;
        for (const QChar character : word) {
            const KeyCode code = XKeysymToKeycode(m_display, keySymbol(character));
            if (!code)
                return std::nullopt;
            codes.push_back(code);
        }
        const QRect editArea = areaInWindow(target.edit);
        // As before each key above, but only before the first: these come too fast to wait
        // between them, and EditPaints tells their paints apart instead.
        waitForQuietEdit(window, editArea);
        EditPaints paints(target.edit);
        std::vector<double> times;
        {
            PacedKeys keys(std::move(codes), typingPace);
            // Until each key's character is painted and, for a list, the last key's matches are
            // in, so that no search is left running into the next measure.
            const bool done = waitUntil(
                [&] {
                    if (!keys.finished())
                        return false;
                    const std::vector<Clock::time_point> presses = keys.presses();
                    if (presses.size() < size_t(word.size()))
                        return true;
                    for (size_t key = times.size(); key < presses.size(); ++key) {
                        const std::optional<Clock::time_point> began = paints.began(key);
                        const std::optional<Clock::time_point> painted
                            = began ? m_damages.damaged(window->winId(), editArea, *began) : std::nullopt;
                        if (!painted)
                            return false;
                        times.push_back(millisecondsBetween(presses[key], *painted));
                    }
                    return !target.filtered || *target.filtered >= presses.back();
                },
                60000);
            if (!done || times.size() < size_t(word.size())) {
                putAway(window);
                return std::nullopt;
            }
        }
        leave(window);
        double sum = 0;
        for (const double time : times)
            sum += time;
        return PacedTimes { sum / double(times.size()), *std::max_element(times.begin(), times.end()) };
    }

    // Hides the window and takes the focus away from this process, so that the next window
    // shown gets it as a user's click gives it, with the application's activation; a window
    // shown again while the X focus was left on it would get no activation at all.
    void putAway(QWidget *window)
    {
        window->hide();
        XSetInputFocus(m_display, PointerRoot, RevertToPointerRoot, CurrentTime);
        XFlush(m_display);
        waitUntil([] { return !QGuiApplication::focusWindow(); }, 1000);
    }

private:
    // Shows the target's window and gives its line edit the focus, its text selected, so that
    // the first key types over it: whether it could.
    bool takeFocus(const Target &target)
    {
        QWidget *window = target.window;
        window->show();
        window->raise();
        window->activateWindow();
        if (!waitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000))
            return false;
        // A click on the line edit, as a user's, until the window and the edit have the focus:
        // the window manager may not have placed the window yet.
        QElapsedTimer sinceClicked;
        const bool focused = waitUntil(
            [&] {
                if (window->isActiveWindow() && target.edit->hasFocus())
                    return true;
                if (!sinceClicked.isValid() || sinceClicked.elapsed() > 200) {
                    const QPoint centre = target.edit->mapToGlobal(target.edit->rect().center());
                    XTestFakeMotionEvent(m_display, -1, centre.x(), centre.y(), CurrentTime);
                    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
                    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
                    XFlush(m_display);
                    sinceClicked.start();
                }
                return false;
            },
            10000);
        if (!focused) {
            putAway(window);
            return false;
        }
        m_damages.watchWindow(window->winId());
        settle(200);
        target.edit->selectAll();
        return true;
    }

    // Until the line edit has had no damage reported for a while; then forgets the reports.
    void waitForQuietEdit(QWidget *window, const QRect &editArea)
    {
        waitUntil(
            [&] {
                const std::optional<Clock::time_point> last = m_damages.lastDamaged(window->winId(), editArea);
                return !last || Clock::now() - *last > std::chrono::milliseconds(20);
            },
            1000);
        m_damages.forgetReports();
    }

    // Closes what the typing opened and puts the window away.
    void leave(QWidget *window)
    {
        press(XK_Escape);
        settle(100);
        putAway(window);
    }

    bool press(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (!code)
            return false;
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
        return true;
    }

    Display *m_display;
    DamageWatcher &m_damages;
};

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(QString::fromUtf8(line));
    }
    return lines;
}

// One box of one size: the dialog's, and the floors' in the same rounds.
struct Measured
{
    int entries;
    const char *box;
    QString word;
    Target tolvane;
    Target naive;
    Target echo;
    std::vector<double> tolvanePainted, echoPainted, tolvaneListed, naiveListed;
    std::vector<PacedTimes> tolvanePaced, echoPaced;
};

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int largest = argc > 2 ? std::atoi(argv[2]) : 1000000;
    // As the program starts, and the same for the floors.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    // A blinking cursor would paint the line edits between keys.
    QApplication::setCursorFlashTime(0);
    DamageWatcher damages;
    Typist typist(damages);
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !waitUntil([&damages] { return damages.ready(); }, 5000)
        || !typist.ready()) {
        std::fprintf(stderr, "typing: needs an X server with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    if (!QDir::setCurrent(QStringLiteral(PROJECT_SOURCE_DIR)))
        return 1;

    EchoFloor echo;
    std::vector<std::unique_ptr<BenchDialog>> dialogs;
    std::vector<std::unique_ptr<DialogBox>> boxes;
    std::vector<std::unique_ptr<NaiveScan>> scans;
    std::vector<Measured> measured;
    for (const int entries : { 100000, 1000000 }) {
        if (entries > largest)
            continue;
        // With the blank entry, the box holds entries rows.
        dialogs.push_back(std::make_unique<BenchDialog>(entries - 1));
        const BenchDialog &dialog = *dialogs.back();
        typist.putAway(dialog.window());
        boxes.push_back(std::make_unique<DialogBox>(dialog.window(), dialog.commands()));
        scans.push_back(std::make_unique<NaiveScan>(fileLines(dialog.commandFile())));
        measured.push_back({ entries, "command", QStringLiteral("service-4711"), boxes.back()->target(), scans.back()->target(),
                             echo.target(), {}, {}, {}, {}, {}, {} });
    }

    for (int round = 0; round < rounds; ++round) {
        for (Measured &each : measured) {
            const std::optional<KeyTimes> tolvane = typist.type(each.tolvane, each.word);
            const std::optional<KeyTimes> naive = tolvane ? typist.type(each.naive, each.word) : std::nullopt;
            const std::optional<KeyTimes> echoed = naive ? typist.type(each.echo, each.word) : std::nullopt;
            if (!echoed) {
                std::fprintf(stderr, "typing: a key into the %s box with %d entries was not painted\n", each.box, each.entries);
                return 1;
            }
            each.tolvanePainted.push_back(tolvane->painted);
            each.echoPainted.push_back(echoed->painted);
            each.tolvaneListed.push_back(*tolvane->listed);
            each.naiveListed.push_back(*naive->listed);
            // After the measures above, so that theirs stay as they were without it.
            const std::optional<PacedTimes> tolvanePaced = typist.typePaced(each.tolvane, each.word);
            const std::optional<PacedTimes> echoPaced = tolvanePaced ? typist.typePaced(each.echo, each.word) : std::nullopt;
            if (!echoPaced) {
                std::fprintf(stderr, "typing: a key from the typist of its own into the %s box with %d entries was not painted\n",
                             each.box, each.entries);
                return 1;
            }
            each.tolvanePaced.push_back(*tolvanePaced);
            each.echoPaced.push_back(*echoPaced);
        }
    }

    const auto ratios = [](const std::vector<double> &measures, const std::vector<double> &floors) {
        std::vector<double> values;
        for (size_t round = 0; round < measures.size(); ++round)
            values.push_back(measures[round] / floors[round]);
        return values;
    };
    // A typed character paints within twice a bare line edit's time, however fast the keys come.
    constexpr double paintedGoal = 2.0;
    std::printf("| entries | box, typed | measure, mean a key | Tolvane | against | it | ratio, median (range) | goal |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Measured &each : measured) {
        const std::vector<double> painted = ratios(each.tolvanePainted, each.echoPainted);
        const std::vector<double> listed = ratios(each.tolvaneListed, each.naiveListed);
        constexpr double listedGoal = 0.3;
        std::printf("| %d | %s, \"%s\" | key to the character painted | %.1f ms | echo floor | %.1f ms | %s | %s |\n",
                    each.entries, each.box, qPrintable(each.word), median(each.tolvanePainted), median(each.echoPainted),
                    qPrintable(spread(painted)), qPrintable(verdict(median(painted), paintedGoal)));
        const QString listedVerdict = verdict(median(listed), each.entries >= 1000000 ? listedGoal : 0);
        std::printf("| %d | %s, \"%s\" | key to the list of matches | %.1f ms | naive scan | %.1f ms | %s | %s |\n", each.entries,
                    each.box, qPrintable(each.word), median(each.tolvaneListed), median(each.naiveListed),
                    qPrintable(spread(listed)), qPrintable(listedVerdict));
    }
    // The paint's goal holds for the mean key as for the keys above; the worst of a word's keys
    // is one key, which a hiccup of the machine alone can double, and has none.
    std::printf("\n| entries | box, typed | measure, a key every %d ms from a typist of its own | Tolvane | against | it | ratio, median (range) | goal |\n",
                int(typingPace.count()));
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Measured &each : measured) {
        const std::tuple<const char *, double PacedTimes::*, double> rows[]
            = { { "mean", &PacedTimes::mean, paintedGoal }, { "worst", &PacedTimes::worst, 0 } };
        for (const auto &[name, of, goal] : rows) {
            std::vector<double> tolvane, echoed;
            for (size_t round = 0; round < each.tolvanePaced.size(); ++round) {
                tolvane.push_back(each.tolvanePaced[round].*of);
                echoed.push_back(each.echoPaced[round].*of);
            }
            const std::vector<double> paced = ratios(tolvane, echoed);
            std::printf("| %d | %s, \"%s\" | key to the character painted, %s key | %.2f ms | echo floor, typed alike | %.2f ms | %s | %s |\n",
                        each.entries, each.box, qPrintable(each.word), name, median(tolvane), median(echoed),
                        qPrintable(spread(paced)), qPrintable(verdict(median(paced), goal)));
        }
    }
    measured.clear();
    scans.clear();
    boxes.clear();
    dialogs.clear();
    return 0;
}
