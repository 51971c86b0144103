#include "catalog/destinations.h"

#include "catalog/localeencoding.h"
#include "catalog/sshconfigreader.h"
#include "catalog/userpaths.h"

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
QList<Destination> sshHosts(const UserPaths &paths, DiscoveryNotes *notes)
{
    const QByteArray directoryPath = QFile::encodeName(paths.sshConfigDirectory());
    const std::unique_ptr<DIR, DirectoryCloser> directory(opendir(directoryPath.constData()));
    if (!directory)
        return {};

    SshConfigReader reader(QFile::encodeName(paths.homeDirectory()));
    const LocaleEncoding encoding;
    QList<Destination> hosts;
    QList<FileIdentity> files;
    while (const dirent *entry = readdir(directory.get())) {
        if (!reader.examineDirectoryEntry())
            break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const QByteArray path = directoryPath + '/' + entry->d_name;
        FileIdentity file;
        std::optional<DeclaredHost> host = reader.declaredHost(path, &file);
        if (!host)
            continue;
        hosts.append({ encoding.decode(host->name), std::move(host->name), QFile::decodeName(path), host->details });
        files.append(file);
    }
    if (!notes)
        return hosts;
    // Whether ssh finds the hosts is only worth telling when the budget gave a whole answer.
    const QByteArray sshConfig = QFile::encodeName(paths.sshConfigFile());
    for (int i = 0; i < hosts.size() && !reader.cutShort(); ++i) {
        if (!reader.sshReads(sshConfig, hosts[i].bytes, files[i]))
            ++notes->hostsSshMisses;
    }
    notes->cutShort = reader.cutShort();
    if (notes->cutShort)
        notes->hostsSshMisses = 0;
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

QList<Destination> destinations(const UserPaths &paths, DiscoveryNotes *notes)
{
    return QList<Destination> { { localDestination(), localDestination().toLatin1(), QString(), HostDetails() } }
    + sshHosts(paths, notes);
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
