/*
 * Answers questions about the running system by blocking until a child process ends, or by reading
 * the password database or /proc. No state is kept between calls, so each answer holds only for
 * the moment it was taken.
 */
#include "tests/endtoend/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

std::optional<QByteArray> runHelper(const QString &program, const QStringList &arguments, int timeoutMs,
                                    const QProcessEnvironment &environment)
{
    QProcess helper;
    helper.setProcessEnvironment(environment);
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(program, arguments);
    // This is also false when the program could not start; after a timeout, the kill and second
    // wait end the child before its QProcess is destroyed.
    if (!helper.waitForFinished(timeoutMs)) {
        helper.kill();
        helper.waitForFinished(1000);
        return std::nullopt;
    }
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return std::nullopt;
    return helper.readAllStandardOutput();
}

QString userName()
{
    // The entry is in storage that a later getpwuid may overwrite, so its text is copied at once.
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString passwordDatabaseHome()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

bool isOpenInAnyProcess(const QString &path)
{
    // Links in /proc name resolved paths, so symbolic links in path must be resolved before
    // comparing.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &process : processes) {
        if (!process.front().isDigit())
            continue;
        // A process that has ended or belongs to another user lists no entries here, and is passed
        // over.
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process));
        // Every kind of entry: each is a link, and QDir would sort those to files among Files.
        for (const QString &descriptor : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(descriptors.filePath(descriptor)) == file)
                return true;
        }
    }
    return false;
}
