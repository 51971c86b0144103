#include "destinations.h"

#include "localeencoding.h"
#include "sshconfigreader.h"
#include "userpaths.h"

#include <QFile>

#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>

namespace catalog {

namespace {

struct DirectoryCloser
{
    void operator()(DIR *directory) const { closedir(directory); }
};

// The hosts of ~/.ssh/config.d. The directory is read with readdir() rather than QDir so that
// the listing order is kept and names that are not valid in the locale's encoding still open.
QList<Destination> sshHosts(const UserPaths &paths, QString *cutShort)
{
    const QByteArray directoryPath = QFile::encodeName(paths.sshConfigDirectory());
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(directoryPath.constData()));
    if (!directory)
        return {};

    SshConfigReader reader(QFile::encodeName(paths.homeDirectory()));
    const LocaleEncoding encoding;
    QList<Destination> hosts;
    while (const dirent *entry = readdir(directory.get())) {
        if (!reader.examineDirectoryEntry())
            break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        QByteArray host = reader.firstHost(directoryPath + '/' + entry->d_name);
        if (!host.isEmpty())
            hosts.append({ encoding.decode(host), std::move(host) });
    }
    if (cutShort && reader.cutShort())
        *cutShort = *reader.cutShort();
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

bool isLocalDestination(const QByteArray &destination)
{
    return destination == localDestination().toLatin1();
}

QList<Destination> destinations(const UserPaths &paths, QString *cutShort)
{
    return QList<Destination> { { localDestination(), localDestination().toLatin1() } } + sshHosts(paths, cutShort);
}

QStringList names(const QList<Destination> &destinations)
{
    QStringList shown;
    shown.reserve(destinations.size());
    for (const Destination &destination : destinations)
        shown.append(destination.name);
    return shown;
}

} // namespace catalog
