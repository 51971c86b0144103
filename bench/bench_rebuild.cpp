// A rebuild of the command box with 100,000 default commands, in the real dialog with the real
// form, against its floor: clearing a plain combo box and adding the same entries, prepared.
// And the first opening of the command popup after a rebuild with one entry of 1 MB among 100,
// against the same with a short entry in its place. And typing a word into the command box of
// 100,000 entries, each key filtering them, against a plain scan of the same list for each
// text that the typing makes.

#include "fixtures.h"

#include "tolvane.h"

#include "catalog/commandfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int commandCount = 100000;

struct Dialog
{
    Dialog()
        : home(0, commandCount)
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        dialog = std::make_unique<Tolvane>();
        if (!dialog->formError().isEmpty())
            qFatal("%s", qPrintable(dialog->formError()));
    }
    BenchHome home;
    std::unique_ptr<Tolvane> dialog;
};

// Made in main(), after the application object and destroyed before it.
Dialog *fixture = nullptr;

Dialog &dialog()
{
    return *fixture;
}

// Toggling a show box rebuilds the command box: read the file, clear, add every entry.
void Rebuild(benchmark::State &state)
{
    auto *showHost = dialog().dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_showCommandsHost"));
    auto *commands = dialog().dialog->findChild<QComboBox *>(QStringLiteral("comboBox_commands"));
    for (auto _ : state) {
        showHost->toggle();
        benchmark::DoNotOptimize(commands->count());
    }
    if (commands->count() != commandCount + 1)
        state.SkipWithError("the rebuild did not add every command");
}

// The floor: a plain combo box cleared and given the same entries, prepared.
void Rebuild_floor(benchmark::State &state)
{
    QComboBox commands;
    const QStringList prepared = QStringList { QString() } + catalog::readCommandFile(dialog().home.defaultCommandFile()).texts();
    for (auto _ : state) {
        commands.clear();
        commands.addItems(prepared);
        benchmark::DoNotOptimize(commands.count());
    }
}

void popupOpen(benchmark::State &state, const QByteArray &lastEntry)
{
    const BenchHome home(0, 100);
    QFile commandFile(home.defaultCommandFile());
    if (!commandFile.open(QIODevice::Append) || commandFile.write(lastEntry + '\n') != lastEntry.size() + 1)
        qFatal("cannot write %s", qPrintable(home.defaultCommandFile()));
    commandFile.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    const Tolvane dialog;
    auto *showDefault = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_showCommandsDefault"));
    auto *commands = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_commands"));
    for (auto _ : state) {
        state.PauseTiming();
        showDefault->toggle();
        showDefault->toggle();
        state.ResumeTiming();
        commands->showPopup();
        commands->hidePopup();
    }
    qputenv("HOME", QFile::encodeName(fixture->home.path()));
}

void PopupOpen(benchmark::State &state)
{
    popupOpen(state, "echo " + QByteArray(1 << 20, 'x'));
}

void PopupOpen_floor(benchmark::State &state)
{
    popupOpen(state, "echo short");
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

// Each time after a rebuild, so that the first key also takes in the new entries.
void Filter(benchmark::State &state)
{
    auto *showHost = dialog().dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_showCommandsHost"));
    auto *commands = dialog().dialog->findChild<QComboBox *>(QStringLiteral("comboBox_commands"));
    QApplication::setActiveWindow(dialog().dialog.get());
    commands->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        press(commands, Qt::Key_Escape);
        showHost->toggle();
        state.ResumeTiming();
        for (const QChar c : typedWord)
            press(commands, c.unicode(), c);
    }
    if (commands->currentText() != typedWord)
        state.SkipWithError("the typing did not reach the command box");
}

void Filter_floor(benchmark::State &state)
{
    const QStringList entries = QStringList { QString() } + catalog::readCommandFile(dialog().home.defaultCommandFile()).texts();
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

BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(Rebuild_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(PopupOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(PopupOpen_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_floor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Dialog dialogUnderTest;
    fixture = &dialogUnderTest;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
