#include "tests/support/finishedlaunch.h"

#include "launch/launchjob.h"

#include <QTest>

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
    QObject::connect(job, &launch::LaunchJob::finished, job, [&](const QString &failure) {
        outcome = failure;
        reported = true;
    });
    job->start();
    if (!QTest::qWaitFor([&reported] { return reported; }, timeoutMs))
        qWarning("the launch did not report within %d ms", timeoutMs);
    return outcome;
}
