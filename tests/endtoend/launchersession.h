#pragma once

#include "tests/endtoend/desktop.h"
#include "tests/endtoend/processgroup.h"

#include <QList>
#include <QString>

#include <memory>

// The real tolvane running on the test desktop, driven with X input as a person drives it.
class LauncherSession
{
public:
    // command: the tolvane executable and its arguments, or a program that runs it, such as strace.
    LauncherSession(const Desktop &desktop, const QStringList &command, const QProcessEnvironment &environment,
                    const QString &standardOutputFile);

    // Empty when the dialog is on the screen; otherwise what went wrong.
    QString error() const;
    // The dialog's own process.
    qint64 processId() const;
    // Waits until the program has ended by itself.
    bool waitForExit(int timeoutMs);
    // The exit status of a program that ended normally, else -1.
    int exitCode() const;

    // Key presses and typing go to the dialog, which is activated first: a new terminal window
    // takes the focus.
    bool key(const QString &keys) const;
    bool type(const QString &text) const;
    // Chooses a destination by typing part of its text into the destination box, which offers
    // the entries holding it, and Enter, which picks the first of them.
    bool chooseDestination(const QString &text) const;
    // Chooses an entry of the command box by its index.
    bool chooseCommand(int index) const;
    // Types a command into the command box, replacing its text.
    bool typeCommand(const QString &command) const;
    // Clicks the run button with the mouse, clicks times 80 ms apart (twice: a double click).
    bool clickRun(int clicks = 1) const;

    // The shells that the dialog has started and not yet reaped.
    QList<qint64> runningShells() const;

private:
    bool activate() const;

    const Desktop &m_desktop;
    QString m_window;
    qint64 m_dialogProcess = 0;
    QString m_error;
    std::unique_ptr<ProcessGroup> m_program;
};
