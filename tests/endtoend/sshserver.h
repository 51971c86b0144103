#pragma once

#include "tests/endtoend/processgroup.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// OpenSSH's sshd on 127.0.0.1 and a free port, with host and user keys made for this run, that
// lets the current user in with the user key and forwards X11. It works as root and as an
// ordinary user.
class SshServer
{
public:
    SshServer();

    // Empty when the server is up; otherwise what went wrong.
    QString error() const;
    // Whether sessions can have a terminal. sshd running as an ordinary user must leave each
    // terminal as the system made it, which works only where devpts gives new terminals to the
    // tty group (gid=5, as Debian mounts it); some containers mount it without.
    static bool canAllocateTerminals();
    // A client configuration in which the host alias reaches this server as the current user;
    // commands there find the alias in TOLVANE_HOST_ALIAS, which tells aliases of this one server
    // apart.
    QString clientConfiguration(const QString &hostAlias) const;
    // Writes an ssh into folder that runs the real /usr/bin/ssh with -F clientConfigurationFile,
    // since the client reads ~/.ssh/config from the password database's home, not from HOME.
    bool writeClientWrapper(const QString &folder, const QString &clientConfigurationFile) const;

private:
    QString path(const QString &name) const;

    QTemporaryDir m_directory;
    quint16 m_port = 0;
    QString m_error;
    std::unique_ptr<ProcessGroup> m_daemon;
};
