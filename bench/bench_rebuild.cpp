// The command box in the real dialog with the real form, offscreen:
// - a rebuild with 100,000 and 1,000,000 entries, against reading the same file into a
//   string list with a plain loop, which any rebuild must do;
// - the first opening of the command popup after a rebuild with 100,000 and 1,000,000 entries,
//   against the same with 10, each after the rebuilds of both boxes (the opening is some 70,000
//   instructions at any size: what differs is what the caches hold once a long list is rebuilt);
// - the same first opening with one entry of 1 MB among 100, against a short entry in its place;
// - typing a word into the command box of 100,000 entries, each key filtering them, until the
//   list shows the last key's matches, against a plain scan of the same list for each text that
//   the typing makes.

#include "bench/benchdialog.h"

#include "app/tolvane.h"

#include "catalog/commandfile.h"
#include "catalog/userpaths.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// One dialog for each number of commands for the whole run; destroyed in main(), before the
// application object.
std::map<int, std::unique_ptr<BenchDialog>> dialogs;

const BenchDialog &dialog(int commands)
{
    std::unique_ptr<BenchDialog> &made = dialogs[commands];
    if (!made)
        made = std::make_unique<BenchDialog>(commands);
    return *made;
}

void Rebuild(benchmark::State &state)
{
    const int commands = int(state.range(0));
    const BenchDialog &rebuilt = dialog(commands);
    for (auto _ : state) {
        rebuilt.rebuild();
        benchmark::DoNotOptimize(rebuilt.commands()->count());
    }
    if (rebuilt.commands()->count() != commands + 1)
        state.SkipWithError("the rebuild did not add every command");
}

void Rebuild_floor(benchmark::State &state)
{
    const QString path = dialog(int(state.range(0))).commandFile();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromLocal8Bit(file.readAll());
        QStringList lines;
        int start = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\n')) {
                lines.append(text.mid(start, i - start));
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(lines.size());
    }
}

// Each opening follows the rebuilds of both lists, the opened box's last, so that the measure
// and its floor open their popups after the same work, whatever of it the caches still hold.
void openPopupAfterRebuilds(benchmark::State &state, const BenchDialog &opened, const BenchDialog &other)
{
    for (auto _ : state) {
        state.PauseTiming();
        other.rebuild();
        opened.rebuild();
        state.ResumeTiming();
        opened.commands()->showPopup();
        opened.commands()->hidePopup();
    }
}

void PopupOpen(benchmark::State &state)
{
    openPopupAfterRebuilds(state, dialog(int(state.range(0))), dialog(10));
}

// The same opening with 10 entries.
void PopupOpen_floor(benchmark::State &state)
{
    openPopupAfterRebuilds(state, dialog(10), dialog(int(state.range(0))));
}

// The measure opens the box whose 100 entries hold one of 1 MB, the floor the box that holds a
// short entry in its place.
void openPopupWithLongEntry(benchmark::State &state, bool opensTheLongEntry)
{
    const BenchDialog withLongEntry(100, "echo " + QByteArray(1 << 20, 'x'));
    const BenchDialog withShortEntry(100, "echo short");
    if (opensTheLongEntry)
        openPopupAfterRebuilds(state, withLongEntry, withShortEntry);
    else
        openPopupAfterRebuilds(state, withShortEntry, withLongEntry);
}

void PopupOpenLongEntry(benchmark::State &state)
{
    openPopupWithLongEntry(state, true);
}

void PopupOpenLongEntry_floor(benchmark::State &state)
{
    openPopupWithLongEntry(state, false);
}

// Matches "service-" in every entry, then ever fewer: 11,111 entries, 1,111, 111, 11.
const QString typedWord = QStringLiteral("service-4711");

void press(QComboBox *box, int key, const QString &text = QString())
{
    QKeyEvent pressed(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &pressed);
    QKeyEvent released(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &released);
}

// The entries that hold text, as a plain scan finds them.
int plainMatches(const QStringList &entries, const QString &text)
{
    return static_cast<int>(std::count_if(entries.cbegin(), entries.cend(),
                                          [&text](const QString &entry) { return entry.contains(text, Qt::CaseInsensitive); }));
}

// Each time after a rebuild, so that the first key also takes in the new entries, and until the
// list shows the last key's matches: a long list is searched off the dialog's thread.
void Filter(benchmark::State &state)
{
    const BenchDialog &typedInto = dialog(int(state.range(0)));
    QComboBox *commands = typedInto.commands();
    const QListView *matches = commands->lineEdit()->findChild<QListView *>(QStringLiteral("matchList"));
    const int lastMatches = plainMatches(catalog::readCommandFile(typedInto.commandFile()).texts(), typedWord);
    QApplication::setActiveWindow(typedInto.window());
    commands->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        press(commands, Qt::Key_Escape);
        commands->clearEditText();
        typedInto.rebuild();
        state.ResumeTiming();
        for (const QChar c : typedWord)
            press(commands, c.unicode(), c);
        QElapsedTimer waited;
        waited.start();
        QTimer wakesTheWait;
        wakesTheWait.start(100);
        while (!matches->isVisible() || matches->model()->rowCount() != lastMatches) {
            if (waited.elapsed() > 60000) {
                state.SkipWithError("the list never showed the matches of the last key");
                return;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    if (commands->currentText() != typedWord)
        state.SkipWithError("the typing did not reach the command box");
}

void Filter_floor(benchmark::State &state)
{
    const QStringList entries = QStringList { QString() } + catalog::readCommandFile(dialog(int(state.range(0))).commandFile()).texts();
    for (auto _ : state) {
        for (int length = 1; length <= typedWord.size(); ++length) {
            const QString text = typedWord.left(length);
            QVector<int> rows;
            for (int row = 0; row < entries.size(); ++row) {
                if (entries[row].contains(text, Qt::CaseInsensitive))
                    rows.append(row);
            }
            benchmark::DoNotOptimize(rows.data());
        }
    }
}

} // namespace

// 999,999 lines and the blank entry make the 1,000,000 entries that the box holds at most.
BENCHMARK(Rebuild)->Arg(100000)->Arg(999999)->Unit(benchmark::kMillisecond);
BENCHMARK(Rebuild_floor)->Arg(100000)->Arg(999999)->Unit(benchmark::kMillisecond);
// Each opening follows a rebuild, outside the time measured but not outside the run's: a fixed
// number of them keeps a run of the million entries short.
BENCHMARK(PopupOpen)->Arg(100000)->Arg(999999)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(PopupOpen_floor)->Arg(100000)->Arg(999999)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(PopupOpenLongEntry)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(PopupOpenLongEntry_floor)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_floor)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dialogs.clear();
    return 0;
}
