/*
 * Makes blocking calls of two asynchronous starts: a launch job is awaited in a running event loop
 * until its finished signal, a shell with waitpid().
 */
#include "tests/support/finishedlaunch.h"

#include "launch/launcher.h"
#include "launch/launchjob.h"

#include <QTest>

#include <cerrno>
#include <variant>

#include <sys/wait.h>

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
    // The lambda writes to locals of this function. The owner is declared after them, so it is
    // destroyed first and takes an unreported job along before they go.
    QObject::connect(job, &launch::LaunchJob::finished, job, [&](const QString &failure) {
        outcome = failure;
        reported = true;
    });
    job->start();
    if (!QTest::qWaitFor([&reported] { return reported; }, timeoutMs))
        qWarning("the launch did not report within %d ms", timeoutMs);
    return outcome;
}

std::optional<QString> runInShell(const QByteArray &line, const QByteArray &shell)
{
    const std::variant<pid_t, QString> started = launch::startShell(line, shell);
    if (const QString *failure = std::get_if<QString>(&started))
        return *failure;
    // Repeated only when a signal interrupts the wait; another error ends it.
    while (::waitpid(std::get<pid_t>(started), nullptr, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
}
