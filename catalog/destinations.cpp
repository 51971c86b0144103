#include "catalog/destinations.h"

#include "base/localeencoding.h"
#include "base/localentry.h"
#include "catalog/sshconfigreader.h"
#include "catalog/userpaths.h"

#include <QFile>
#include <QSet>

#include <functional>
#include <utility>

namespace catalog {

namespace {

// The hosts of ~/.ssh/config.d, in the order the folder lists them, then, within the same
// budget and reading each file once, what ssh makes of each.
QList<Destination> sshHosts(const UserPaths &paths, SshConfigReader &reader, DiscoveryNotes *notes, const std::function<void(int)> &entriesListed)
{
    const QByteArray directoryPath = QFile::encodeName(paths.sshConfigDirectory());
    const base::LocaleEncoding encoding;
    // A missing or unreadable folder lists no host; ~/.ssh/config may still know some.
    QList<QByteArray> entries;
    for (const QByteArray &entry : reader.folderEntries(directoryPath).value_or(QList<QByteArray>()))
        entries.append(directoryPath + '/' + entry);
    if (entriesListed)
        entriesListed(static_cast<int>(entries.size()));
    reader.readAhead(entries);
    QList<Destination> hosts;
    QList<QByteArray> files; // each host's, as bytes: a name need not be valid in the locale
    for (const QByteArray &path : entries) {
        QByteArray host = reader.firstHost(path);
        if (host.isEmpty())
            continue;
        hosts.append({ encoding.decode(host), std::move(host), QFile::decodeName(path), HostDetails() });
        files.append(path);
    }
    DiscoveryNotes found;
    found.cutShort = reader.cutShort();
    if (!found.cutShort) {
        const QByteArray sshConfig = QFile::encodeName(paths.sshConfigFile());
        for (int i = 0; i < hosts.size(); ++i) {
            const SshView view = reader.sshView(sshConfig, hosts[i].bytes, files[i]);
            hosts[i].details = view.details;
            found.hostsSshMisses += view.readsHostFile ? 0 : 1;
        }
        QSet<QByteArray> listed;
        for (const Destination &host : hosts)
            listed.insert(host.bytes);
        for (const QByteArray &name : reader.hostsDeclaredOutside(sshConfig, directoryPath))
            found.hostsNotListed += listed.contains(name) ? 0 : 1;
        // What is not worked out whole is not told.
        if ((found.sshViewCutShort = reader.cutShort())) {
            found.hostsSshMisses = 0;
            found.hostsNotListed = 0;
        }
    }
    found.filesRead = reader.filesRead();
    found.linesWeighed = reader.linesWeighed();
    if (notes)
        *notes = found;
    return hosts;
}

} // namespace

QList<Destination> destinations(const UserPaths &paths, SshConfigReader &reader, DiscoveryNotes *notes, const std::function<void(int)> &entriesListed)
{
    return QList<Destination> { { base::localDestination(), base::localDestination().toLatin1(), QString(), HostDetails() } }
    + sshHosts(paths, reader, notes, entriesListed);
}

QList<Destination> destinations(const UserPaths &paths, DiscoveryNotes *notes, ReadingBudget budget, int readingThreads)
{
    SshConfigReader reader(QFile::encodeName(paths.homeDirectory()), budget, readingThreads);
    return destinations(paths, reader, notes);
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
