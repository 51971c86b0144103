#include "tests/endtoend/processgroup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <signal.h>

namespace {

// Whether a process of the group is still alive. A zombie is not: it holds no window and no
// file any more, and only its parent can reap it.
bool groupHasLiveMembers(qint64 group)
{
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &name : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // After the command name in parentheses: state, parent, process group.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group && fields[0] != "Z")
            return true;
    }
    return false;
}

} // namespace

ProcessGroup::ProcessGroup(const QString &program, const QStringList &arguments,
                           const QProcessEnvironment &environment, const QString &standardOutputFile)
{
    m_process.setProcessEnvironment(environment);
    m_process.setInputChannelMode(QProcess::ManagedInputChannel);
    if (!standardOutputFile.isEmpty())
        m_process.setStandardOutputFile(standardOutputFile);
    m_process.setProcessChannelMode(standardOutputFile.isEmpty() ? QProcess::ForwardedChannels : QProcess::ForwardedErrorChannel);
    // setsid makes the program the leader of a new session and process group; it does not fork,
    // since a child of QProcess is no group leader, so the group id is the program's own pid.
    // setpriv has the program killed should the test itself be killed before it can stop it.
    m_process.start(QStringLiteral("setpriv"),
                    QStringList { "--pdeathsig", "KILL", "--", "setsid", program } + arguments);
    m_process.waitForStarted(10000);
    m_process.closeWriteChannel();
}

ProcessGroup::~ProcessGroup()
{
    stop();
}

bool ProcessGroup::started() const
{
    return m_process.processId() > 0;
}

qint64 ProcessGroup::processId() const
{
    return m_process.processId();
}

bool ProcessGroup::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

QProcess &ProcessGroup::process()
{
    return m_process;
}

const QProcess &ProcessGroup::process() const
{
    return m_process;
}

void ProcessGroup::stop()
{
    const qint64 group = m_process.processId();
    if (group <= 0)
        return;
    ::kill(-static_cast<pid_t>(group), SIGTERM);
    if (!m_process.waitForFinished(3000))
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    m_process.waitForFinished(3000);
    // Members of the group that outlive its leader get the same treatment, and are waited for:
    // a dialog that is still on the screen would be found by the next test.
    ::kill(-static_cast<pid_t>(group), SIGKILL);
    const QDeadlineTimer deadline(3000);
    while (groupHasLiveMembers(group) && !deadline.hasExpired())
        QThread::msleep(20);
}
