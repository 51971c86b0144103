#pragma once

#include <QString>

#include <optional>

namespace catalog {

// The files of one user that the launcher reads, all under a home directory.
class UserPaths
{
public:
    explicit UserPaths(QString homeDirectory);

    // The current user's: HOME when it is set, else the password database's home directory.
    static UserPaths current();

    QString homeDirectory() const;
    // ~/.ssh/config.d: one SSH host per file
    QString sshConfigDirectory() const;
    // ~/.ssh/config: what ssh reads first, and where it learns of config.d
    QString sshConfigFile() const;
    // ~/.config/tolvane/
    QString configDirectory() const;
    // ~/.config/tolvane/commands.txt: the commands offered for every destination
    QString defaultCommandFile() const;
    // The command file of a destination: its text as one file name in the configuration
    // directory. A text that is no single file name there (it holds a slash or is "." or "..")
    // has none, so a destination can never point the launcher at another file.
    std::optional<QString> hostCommandFile(const QString &destination) const;

    // A path as the user knows it: under the home directory, written with ~.
    QString shownPath(const QString &path) const;

private:
    QString m_homeDirectory;
};

} // namespace catalog
