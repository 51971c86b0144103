#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// A program started in a process group of its own, so that it and everything it starts can be
// stopped together, by its process id, however the test ends.
class ProcessGroup
{
public:
    ProcessGroup(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                 const QString &standardOutputFile = QString());
    ~ProcessGroup();
    ProcessGroup(const ProcessGroup &) = delete;
    ProcessGroup &operator=(const ProcessGroup &) = delete;

    // Whether the program is started and its group exists.
    bool started() const;
    qint64 processId() const;
    bool isRunning() const;
    QProcess &process();
    const QProcess &process() const;
    // Sends SIGTERM to the whole group, then SIGKILL to what is left after a grace period.
    void stop();

private:
    QProcess m_process;
};
