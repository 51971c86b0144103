#include "destinations.h"

#include "sshconfigreader.h"
#include "userpaths.h"

#include <QFile>

#include <cstring>
#include <memory>

#include <dirent.h>

namespace catalog {

namespace {

struct DirectoryCloser
{
    void operator()(DIR *directory) const { closedir(directory); }
};

// The hosts of ~/.ssh/config.d. The directory is read with readdir() rather than QDir so that
// the listing order is kept and names that are not valid in the locale's encoding still open.
QStringList sshHosts(const UserPaths &paths)
{
    const QByteArray directoryPath = QFile::encodeName(paths.sshConfigDirectory());
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(directoryPath.constData()));
    if (!directory)
        return {};

    SshConfigReader reader(QFile::encodeName(paths.homeDirectory()));
    QStringList hosts;
    while (const dirent *entry = readdir(directory.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const PathKind kind = entry->d_type == DT_REG ? PathKind::ListedAsRegularFile : PathKind::Unknown;
        const QString host = reader.firstHost(directoryPath + '/' + entry->d_name, kind);
        if (!host.isEmpty())
            hosts.append(host);
    }
    return hosts;
}

} // namespace

QString localDestination()
{
    return QStringLiteral("Local (On this Computer)");
}

bool isLocalDestination(const QString &destination)
{
    return destination == localDestination();
}

QStringList destinations(const UserPaths &paths)
{
    return QStringList { localDestination() } + sshHosts(paths);
}

} // namespace catalog
