/*
 * Builds the launcher's paths by appending fixed suffixes to one home directory, without checking
 * that anything exists there. The home is given by the caller or found by current(), which turns
 * to the password database when HOME is unset or empty.
 */
#include "catalog/userpaths.h"

#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace catalog {

namespace {

QString passwordDatabaseHome()
{
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when it has no fixed limit, hence the fallback size. The strings of entry
    // lie in this buffer, so pw_dir is copied into a QString before it goes.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_dir);
}

} // namespace

UserPaths::UserPaths(QString homeDirectory)
    : m_homeDirectory(std::move(homeDirectory))
{
}

UserPaths UserPaths::current()
{
    const QString home = qEnvironmentVariable("HOME");
    return UserPaths(home.isEmpty() ? passwordDatabaseHome() : home);
}

QString UserPaths::homeDirectory() const
{
    return m_homeDirectory;
}

QString UserPaths::sshConfigDirectory() const
{
    return m_homeDirectory + QStringLiteral("/.ssh/config.d");
}

QString UserPaths::sshConfigFile() const
{
    return m_homeDirectory + QStringLiteral("/.ssh/config");
}

QString UserPaths::configDirectory() const
{
    return m_homeDirectory + QStringLiteral("/.config/tolvane/");
}

QString UserPaths::defaultCommandFile() const
{
    return configDirectory() + QStringLiteral("commands.txt");
}

std::optional<QString> UserPaths::hostCommandFile(const QString &destination) const
{
    // An empty text would name the configuration directory itself.
    if (destination.isEmpty() || destination.contains(QLatin1Char('/'))
        || destination == QLatin1String(".") || destination == QLatin1String(".."))
        return std::nullopt;
    return configDirectory() + destination;
}

QString UserPaths::shownPath(const QString &path) const
{
    // The added slash keeps siblings out: with home /home/u, /home/u/x becomes ~/x but /home/u2/x
    // stays whole, as does /home/u itself.
    return path.startsWith(m_homeDirectory + QLatin1Char('/')) ? QLatin1Char('~') + path.mid(m_homeDirectory.size()) : path;
}

} // namespace catalog
