#pragma once

#include "base/filedescriptor.h"
#include "launch/launchrequest.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace launch {

// One press of the run button. start() writes each destination and a line feed to standard
// output, checks the requests and starts their terminal line in /bin/sh (a window with a tab per
// request), and returns at once: the
// first xfce4-terminal becomes the terminal server and keeps its shell until its last window
// closes, which may be hours. The shell is reaped whenever it exits; then, or at once when it
// was not started, the job reports through finished and deletes itself. A job destroyed before
// (the program quitting) leaves the shell and its terminal running.
class LaunchJob : public QObject
{
    Q_OBJECT

public:
    // One request per destination, the same command and options for each.
    explicit LaunchJob(QList<LaunchRequest> requests, QObject *parent = nullptr);
    ~LaunchJob() override;

    void start();

Q_SIGNALS:
    // failure: what kept the command from running (a destination that may not be run, too many
    // destinations, a command too long to run, no xfce4-terminal on the search path, a shell that does not start) or the
    // status of a shell that failed, in one line that is also written to standard error; empty
    // when the shell exited with status 0.
    void finished(const QString &failure);

private:
    void watchShell();
    void reapShell();
    void finish(const QString &failure);

    QList<LaunchRequest> m_requests;
    pid_t m_shell = -1;
    base::FileDescriptor m_shellExit; // a pidfd, readable once the shell has exited
    std::unique_ptr<QSocketNotifier> m_exitNotifier;
    // Where the kernel has no pidfd (before 5.3), the shell is asked after now and then.
    std::unique_ptr<QTimer> m_exitPoll;
};

} // namespace launch
