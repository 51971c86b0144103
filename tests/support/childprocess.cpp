/*
 * Runs the work in a forked child and carries its result back over a pipe: a line with the growth
 * of peak memory, then the failure text. The parent reads to end of file, reaps the child and lets
 * its wait status override the text after a signal or a failed change of user.
 */
#include "tests/support/childprocess.h"

#include "base/filedescriptor.h"

#include <QByteArray>

#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

qint64 peakResidentKiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void writeAll(int fd, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        // write() may take only part of the bytes, so the rest is offered again.
        const ssize_t n = ::write(fd, next, left);
        if (n <= 0)
            return;
        next += n;
        left -= static_cast<size_t>(n);
    }
}

} // namespace

ChildOutcome runInChild(const std::function<QString()> &work, bool asNobody)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return { QStringLiteral("cannot make a pipe"), 0 };
    base::FileDescriptor readEnd(channel[0]);
    base::FileDescriptor writeEnd(channel[1]);
    const pid_t child = ::fork();
    if (child < 0)
        return { QStringLiteral("cannot fork"), 0 };

    if (child == 0) {
        readEnd = base::FileDescriptor();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The group goes first: after setuid() the process may no longer change it.
        if (asNobody && ::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            std::_Exit(2);
        const qint64 before = peakResidentKiB();
        const QString failure = work();
        const qint64 extra = peakResidentKiB() - before;
        // Growth of 512 with the failure "no file" travels as "512\nno file"; success leaves
        // nothing after the newline.
        writeAll(writeEnd.get(), QByteArray::number(extra) + '\n' + failure.toUtf8());
        // Skips exit handlers and the flushing of stdio buffers, both copied from the parent.
        std::_Exit(failure.isEmpty() ? 0 : 1);
    }

    // While the parent held its own write end, read() would never see end of file.
    writeEnd = base::FileDescriptor();
    QByteArray report;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(readEnd.get(), buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<int>(n));
    readEnd = base::FileDescriptor();
    int status = 0;
    ::waitpid(child, &status, 0);

    ChildOutcome outcome;
    const auto lineEnd = report.indexOf('\n');
    outcome.extraMemoryKiB = report.left(lineEnd).toLongLong();
    outcome.failure = QString::fromUtf8(report.mid(lineEnd + 1));
    if (WIFSIGNALED(status))
        outcome.failure = QStringLiteral("the work died of signal %1").arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) == 2)
        outcome.failure = QStringLiteral("cannot become nobody");
    return outcome;
}
