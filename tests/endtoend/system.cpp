#include "tests/endtoend/system.h"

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
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString passwordDatabaseHome()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}
