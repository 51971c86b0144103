/*
 * Runs an sshd of its own on the loopback address, with keys made for it, and writes the client
 * settings that reach it under an alias. The constructor goes from keys to port to configuration
 * to daemon, each needing the one before, and stops at the first failure with the reason in
 * m_error. clientConfiguration() uses the port and key files made there, and writeClientWrapper()
 * makes a plain "ssh" command use such a configuration.
 */
#include "tests/endtoend/sshserver.h"

#include "tests/endtoend/system.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A short write counts as a failure, and the permissions are set on the file whether it is new or
// was there before.
bool writeFile(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.setPermissions(permissions);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ssh-keygen writes two files, the private key at the path and the public one at the path with
// ".pub" added.
bool makeKey(const QString &path)
{
    return runHelper(QStringLiteral("ssh-keygen"), { "-q", "-t", "ed25519", "-N", "", "-C", "tolvane-test", "-f", path }).has_value();
}

// Port 0 lets the system pick a free one. The probe closes on return, which leaves the port for
// sshd to bind; 0 means that none was found.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

SshServer::SshServer()
{
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The order of the tests matters: the user's key pair must exist before its public half is
    // copied into authorized_keys.
    if (!m_directory.isValid() || !makeKey(path(QStringLiteral("host_key"))) || !makeKey(path(QStringLiteral("user_key")))
        || !writeFile(path(QStringLiteral("authorized_keys")), readFile(path(QStringLiteral("user_key.pub"))), ownerOnly)) {
        m_error = QStringLiteral("cannot make the server's keys");
        return;
    }
    m_port = freePort();
    const QByteArray configuration = QStringLiteral(
        "ListenAddress 127.0.0.1\n"
        "AcceptEnv TOLVANE_HOST_ALIAS\n"
        "Port %1\n"
        "HostKey %2/host_key\n"
        "PidFile %2/sshd.pid\n"
        "AuthorizedKeysFile %2/authorized_keys\n"
        "StrictModes no\n"
        "UsePAM no\n"
        "PasswordAuthentication no\n"
        "KbdInteractiveAuthentication no\n"
        "PermitRootLogin prohibit-password\n"
        "X11Forwarding yes\n"
        // sshd's xauth and the X clients of a session keep their cookies here, not in the home
        "SetEnv XAUTHORITY=%2/Xauthority\n"
        "LogLevel ERROR\n").arg(m_port).arg(m_directory.path()).toLocal8Bit();
    // For a port other than 22, ssh looks up the host as "[address]:port". With this entry the
    // strict host key check of the client passes without a question.
    const QByteArray knownHosts = "[127.0.0.1]:" + QByteArray::number(m_port) + ' ' + readFile(path(QStringLiteral("host_key.pub")));
    if (!writeFile(path(QStringLiteral("sshd_config")), configuration, ownerOnly)
        || !writeFile(path(QStringLiteral("known_hosts")), knownHosts, ownerOnly)) {
        m_error = QStringLiteral("cannot write the server's configuration");
        return;
    }
    // As root, sshd wants its privilege separation folder; as a user it does without.
    if (::geteuid() == 0)
        ::mkdir("/run/sshd", 0755);

    // -D keeps sshd in the foreground, so the process group holds the daemon itself and
    // isRunning() tells whether it is alive. -e sends its log to standard error.
    m_daemon = std::make_unique<ProcessGroup>(QStringLiteral("/usr/sbin/sshd"),
                                              QStringList { "-D", "-e", "-f", path(QStringLiteral("sshd_config")) },
                                              QProcessEnvironment::systemEnvironment());
    // sshd writes its pid file once it listens.
    const auto listening = [this] { return QFile::exists(path(QStringLiteral("sshd.pid"))) || !m_daemon->isRunning(); };
    // The wait also ends when sshd exits, so the pid file is looked for once more.
    if (!QTest::qWaitFor(listening, 20000) || !QFile::exists(path(QStringLiteral("sshd.pid"))))
        m_error = QStringLiteral("sshd did not start listening on port %1").arg(m_port);
}

QString SshServer::error() const
{
    return m_error;
}

bool SshServer::canAllocateTerminals()
{
    if (::geteuid() == 0)
        return true;
    // sshd gives each new terminal to the group tty. Without root it cannot change the group, so
    // /dev/pts must already be mounted to create terminals with it.
    const group *tty = ::getgrnam("tty");
    QFile mounts(QStringLiteral("/proc/mounts"));
    if (!tty || !mounts.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &mount : mounts.readAll().split('\n')) {
        // "devpts /dev/pts devpts rw,gid=5,mode=620 0 0" has the mount point in field 1 and the
        // options in field 3. Comparing whole options keeps gid=5 from matching gid=50.
        const QList<QByteArray> fields = mount.split(' ');
        if (fields.size() > 3 && fields[1] == "/dev/pts" && fields[3].split(',').contains("gid=" + QByteArray::number(tty->gr_gid)))
            return true;
    }
    return false;
}

QString SshServer::clientConfiguration(const QString &hostAlias) const
{
    // The alias fills both %1 places: the name that ssh is called with, and the variable that the
    // server's AcceptEnv lets through to the session.
    return QStringLiteral("Host %1\n"
                          "  HostName 127.0.0.1\n"
                          "  Port %2\n"
                          "  User %3\n"
                          "  IdentityFile %4/user_key\n"
                          "  IdentitiesOnly yes\n"
                          "  UserKnownHostsFile %4/known_hosts\n"
                          "  StrictHostKeyChecking yes\n"
                          "  LogLevel ERROR\n"
                          "  SetEnv TOLVANE_HOST_ALIAS=%1\n")
        .arg(hostAlias).arg(m_port).arg(userName(), m_directory.path());
}

bool SshServer::writeClientWrapper(const QString &folder, const QString &clientConfigurationFile) const
{
    // The script stands in for ssh only where PATH finds this folder before /usr/bin. The real ssh
    // is called by its full path, so the script does not call itself, and "$@" passes the
    // arguments on unchanged.
    return writeFile(folder + QStringLiteral("/ssh"),
              "#!/bin/sh\nexec /usr/bin/ssh -F '" + QFile::encodeName(clientConfigurationFile) + "' \"$@\"\n",
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString SshServer::path(const QString &name) const
{
    return m_directory.filePath(name);
}
