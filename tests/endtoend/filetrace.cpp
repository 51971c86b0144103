/*
 * Goes through an strace log once, in order, and sorts the calls that name a path under the folder
 * into a count of reads and a list of changes. The order matters, because an execve decides
 * whether later lines of the same process count.
 */
#include "tests/endtoend/filetrace.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

FileTrace readFileTrace(const QString &logFile, const QString &folder, const QString &program)
{
    FileTrace trace;
    QFile log(logFile);
    if (!log.open(QIODevice::ReadOnly)) {
        // A missing log is reported as a change, so that it cannot pass for a program that touched
        // nothing.
        trace.changes.append(QStringLiteral("(no trace in %1)").arg(logFile));
        return trace;
    }
    // '12 openat(AT_FDCWD, "/a", O_RDONLY) = 3' splits into 12, openat and the rest; signal and
    // exit lines do not match.
    const QRegularExpression call(QStringLiteral(R"(^(\d+) +(\w+)\((.*))"));
    const QRegularExpression writing(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC"));
    QSet<QString> otherPrograms; // processes that the program started, once they run something else
    for (const QByteArray &rawLine : log.readAll().split('\n')) {
        const QRegularExpressionMatch match = call.match(QString::fromUtf8(rawLine));
        if (!match.hasMatch() || otherPrograms.contains(match.captured(1)))
            continue;
        const QString name = match.captured(2);
        const QString arguments = match.captured(3);
        if (name == QLatin1String("execve")) {
            if (!arguments.startsWith(QLatin1Char('"') + program + QLatin1Char('"')))
                otherPrograms.insert(match.captured(1));
            continue;
        }
        if (!arguments.contains(QLatin1Char('"') + folder))
            continue;
        if (name.startsWith(QLatin1String("open")) && !writing.match(arguments).hasMatch())
            ++trace.reads;
        else
            trace.changes.append(QString::fromUtf8(rawLine));
    }
    return trace;
}
