/*
 * Puts shell scripts ahead of the real programs in PATH and reads back what they were called with.
 * Each script writes its arguments, ended by NUL bytes, to a file in calls named after the
 * program, so the last call replaces earlier ones. Tests steer the terminal script through the
 * files held and released, which it polls.
 */
#include "tests/support/standins.h"

#include <QDir>
#include <QFile>

namespace {

std::optional<QByteArray> prependedToPath(const QString &directory)
{
    return QFile::encodeName(directory) + ':' + qgetenv("PATH");
}

} // namespace

// The path of m_tree is used to build m_path, so m_tree must be declared first.
StandIns::StandIns()
    : m_path("PATH", prependedToPath(m_tree.path(QStringLiteral("bin"))))
{
    const auto standIn = [this](const QString &program, const QByteArray &afterwards) {
        const QByteArray record = QFile::encodeName(m_tree.path(QStringLiteral("calls/") + program));
        m_tree.write(QStringLiteral("bin/") + program,
                     "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record + "'\n" + afterwards);
        QFile::setPermissions(m_tree.path(QStringLiteral("bin/") + program),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    const QByteArray started = QFile::encodeName(m_tree.path(QStringLiteral("calls/xfce4-terminal-started")));
    const QByteArray held = QFile::encodeName(m_tree.path(QStringLiteral("held")));
    const QByteArray released = QFile::encodeName(m_tree.path(QStringLiteral("released")));
    // The start is noted before the wait, so held terminals count too. The wait ends after 1200
    // rounds of 0.05 s, about 60 s, even without a release.
    standIn(QStringLiteral("xfce4-terminal"),
            "echo >> '" + started + "'\necho 'xfce4-terminal ran'\n"
            "i=0\nwhile [ -e '" + held + "' ] && [ ! -e '" + released + "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done\n");
    standIn(QStringLiteral("sudo"), "[ \"$1\" = -S ] && shift\nexec \"$@\"\n");
    standIn(QStringLiteral("bash"), QByteArray());
    // The scripts' redirections create files but not the folder.
    m_tree.makeDirectory(QStringLiteral("calls"));
}

std::optional<QStringList> StandIns::arguments(const QString &program) const
{
    const std::optional<QByteArrayList> bytes = argumentBytes(program);
    if (!bytes)
        return std::nullopt;
    QStringList arguments;
    for (const QByteArray &argument : *bytes)
        arguments.append(QString::fromLocal8Bit(argument));
    return arguments;
}

std::optional<QByteArrayList> StandIns::argumentBytes(const QString &program) const
{
    QFile record(m_tree.path(QStringLiteral("calls/") + program));
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "a\0b\0" splits into "a", "b" and an empty field after the last NUL, which is dropped.
    QByteArrayList fields = record.readAll().split('\0');
    fields.removeLast();
    return fields;
}

// Also resets terminalsStarted(), whose file lies in calls; held and released lie outside and
// stay.
void StandIns::forgetCalls() const
{
    QDir calls(m_tree.path(QStringLiteral("calls")));
    for (const QString &name : calls.entryList(QDir::Files))
        calls.remove(name);
}

void StandIns::holdTerminals() const
{
    m_tree.write(QStringLiteral("held"), QByteArray());
}

void StandIns::releaseTerminals() const
{
    m_tree.write(QStringLiteral("released"), QByteArray());
}

int StandIns::terminalsStarted() const
{
    QFile started(m_tree.path(QStringLiteral("calls/xfce4-terminal-started")));
    return started.open(QIODevice::ReadOnly) ? static_cast<int>(started.readAll().count('\n')) : 0;
}
