/*
 * Puts the real dialog over a prepared home and returns from construction only once listsRead has
 * fired, so callers start from complete lists. Setup failures end the process through qFatal.
 */
#include "bench/benchdialog.h"

#include "app/tolvane.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>

BenchDialog::BenchDialog(int commands, const QByteArray &lastEntry)
    : m_home(0, commands)
{
    // Must precede the dialog, which reads this file; the expected size + 1 counts the newline.
    if (!lastEntry.isEmpty()) {
        QFile commandFile(m_home.defaultCommandFile());
        if (!commandFile.open(QIODevice::Append) || commandFile.write(lastEntry + '\n') != lastEntry.size() + 1)
            qFatal("cannot write %s", qPrintable(m_home.defaultCommandFile()));
    }
    m_dialog = std::make_unique<Tolvane>(catalog::UserPaths(m_home.path()));
    if (!m_dialog->formError().isEmpty())
        qFatal("%s", qPrintable(m_dialog->formError()));
    // The lists are read off the dialog's thread and come through its event loop.
    QEventLoop untilRead;
    QObject::connect(m_dialog.get(), &Tolvane::listsRead, &untilRead, &QEventLoop::quit);
    untilRead.exec();
}

// Defined here because unique_ptr needs the complete Tolvane to delete it; the header only
// declares it.
BenchDialog::~BenchDialog() = default;

QComboBox *BenchDialog::commands() const
{
    return m_dialog->findChild<QComboBox *>(QStringLiteral("comboBox_commands"));
}

void BenchDialog::rebuild() const
{
    // A toggle changes the state on every call, whereas setting a fixed value would signal only
    // once.
    m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_showCommandsHost"))->toggle();
}

QString BenchDialog::commandFile() const
{
    return m_home.defaultCommandFile();
}

Tolvane *BenchDialog::window() const
{
    return m_dialog.get();
}

bool waitUntil(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // A condition that already holds returns true without processing events, even with a zero
    // limit.
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void settle(int milliseconds)
{
    // The condition never holds, so the full time passes.
    waitUntil([] { return false; }, milliseconds);
}
