/*
 * Turns launches and started shells into blocking calls for tests. A launch job runs while the
 * event loop is kept turning, until it signals its end or the time is up; a shell is waited for
 * with waitpid(), which has no time limit.
 */
#include "tests/support/finishedlaunch.h"

#include "launch/launchjob.h"
#include "launch/shellstart.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <variant>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program that uses it.
extern char **environ;

namespace {

// Until the process exits, its status not looked at.
void waitFor(pid_t process)
{
    // A signal can interrupt the wait with EINTR, so it is repeated; another failure ends the
    // loop.
    while (::waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

QString finishedLaunch(const launch::LaunchRequest &request, int timeoutMs)
{
    return finishedLaunch(QList<launch::LaunchRequest> { request }, timeoutMs);
}

QString finishedLaunch(const QList<launch::LaunchRequest> &requests, int timeoutMs)
{
    QString outcome = QStringLiteral("(no report)");
    bool reported = false;
    // Owns a job that never reports; one that reports deletes itself.
    QObject owner;
    auto *job = new launch::LaunchJob(requests, &owner);
    // The lambda writes to locals by reference. The owner is declared after them and so destroyed
    // first, with a job that never reported, so no late report reaches dead variables.
    QObject::connect(job, &launch::LaunchJob::finished, job, [&](const QString &failure) {
        outcome = failure;
        reported = true;
    });
    job->start();
    if (!QTest::qWaitFor([&reported] { return reported; }, timeoutMs))
        qWarning("the launch did not report within %d ms", timeoutMs);
    return outcome;
}

std::optional<QString> runInShell(const QByteArray &line)
{
    const std::variant<pid_t, QString> started = launch::startShell(line);
    if (const QString *failure = std::get_if<QString>(&started))
        return *failure;
    waitFor(std::get<pid_t>(started));
    return std::nullopt;
}

std::optional<QString> runInLoginShell(const QByteArray &line, const QByteArray &shell)
{
    QByteArray program = shell;
    QByteArray dashC("-c");
    QByteArray command = line;
    char *arguments[] = { program.data(), dashC.data(), command.data(), nullptr };
    pid_t process = 0;
    // posix_spawn() returns its error number rather than setting errno.
    if (const int error = ::posix_spawn(&process, program.constData(), nullptr, nullptr, arguments, environ); error != 0)
        return QStringLiteral("cannot start %1: %2").arg(QString::fromLocal8Bit(shell), QString::fromLocal8Bit(std::strerror(error)));
    waitFor(process);
    return std::nullopt;
}
