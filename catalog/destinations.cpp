#include "catalog/destinations.h"

#include "base/indextable.h"
#include "base/localeencoding.h"
#include "base/localentry.h"
#include "catalog/sshconfigreader.h"
#include "catalog/userpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <utility>
#include <vector>

namespace catalog {

namespace {

// Whether each of hosts from first on is the last of its name: what the reader works out for a
// host is let go after its last view, as a name that several files declare is asked for again.
std::vector<bool> lastOfTheirNames(const QList<Destination> &hosts, int first)
{
    const auto count = static_cast<int>(hosts.size()) - first;
    std::vector<bool> last(static_cast<std::size_t>(count));
    base::IndexTable<QList<Destination>, &Destination::bytes> seen(hosts);
    seen.reserve(static_cast<std::size_t>(count));
    for (int i = static_cast<int>(hosts.size()) - 1; i >= first; --i) {
        if (seen.find(hosts[i].bytes) < 0) {
            seen.insert(i);
            last[static_cast<std::size_t>(i - first)] = true;
        }
    }
    return last;
}

// The hosts of ~/.ssh/config.d, in the order the folder lists them, after those in hosts, then,
// within the same budget and reading each file once, what ssh makes of each. They are added in
// place: a copy of a long list of destinations would cost a copy of each.
void addSshHosts(const UserPaths &paths, SshConfigReader &reader, DiscoveryNotes *notes, const std::function<void(int)> &entriesListed,
                 QList<Destination> &hosts)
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
    const int first = static_cast<int>(hosts.size());
    hosts.reserve(first + static_cast<int>(entries.size()));
    QList<QByteArray> files; // each host's, as bytes: a name need not be valid in the locale
    for (const QByteArray &path : entries) {
        QByteArray host = reader.firstHost(path);
        if (host.isEmpty())
            continue;
        hosts.append({ encoding.decode(host), std::move(host), path, HostDetails() });
        files.append(path);
    }
    DiscoveryNotes found;
    found.cutShort = reader.cutShort();
    if (!found.cutShort) {
        const QByteArray sshConfig = QFile::encodeName(paths.sshConfigFile());
        const std::vector<bool> lastViews = lastOfTheirNames(hosts, first);
        for (int i = 0; i < files.size(); ++i) {
            Destination &host = hosts[first + i];
            const SshView view = reader.sshView(sshConfig, host.bytes, files[i]);
            if (lastViews[static_cast<std::size_t>(i)])
                reader.forget(host.bytes);
            host.details = view.details;
            found.hostsSshMisses += view.readsHostFile ? 0 : 1;
        }
        // Most configurations declare no host outside the folder: the listed ones are then not
        // gathered.
        const QList<QByteArray> outside = reader.hostsDeclaredOutside(sshConfig, directoryPath);
        if (!outside.isEmpty()) {
            QSet<QByteArray> listed;
            for (int i = first; i < hosts.size(); ++i)
                listed.insert(hosts[i].bytes);
            for (const QByteArray &name : outside)
                found.hostsNotListed += listed.contains(name) ? 0 : 1;
        }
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
}

} // namespace

QList<Destination> destinations(const UserPaths &paths, SshConfigReader &reader, DiscoveryNotes *notes, const std::function<void(int)> &entriesListed)
{
    QList<Destination> all { { base::localDestination(), base::localDestination().toLatin1(), QByteArray(), HostDetails() } };
    addSshHosts(paths, reader, notes, entriesListed, all);
    return all;
}

QStringList names(const QList<Destination> &destinations)
{
    QStringList shown;
    shown.reserve(destinations.size());
    for (const Destination &destination : destinations)
        shown.append(destination.name);
    return shown;
}

base::SearchEntries searchEntries(const QList<Destination> &destinations)
{
    const base::LocaleEncoding encoding;
    base::SearchEntries entries { names(destinations), {} };
    entries.details.reserve(static_cast<int>(destinations.size()));
    for (const Destination &destination : destinations) {
        QStringList details;
        for (const QByteArray *value : { &destination.details.hostName, &destination.details.user, &destination.details.proxyJump }) {
            if (!value->isEmpty())
                details.append(encoding.decode(*value));
        }
        if (!destination.file.isEmpty())
            details.append(QFileInfo(QFile::decodeName(destination.file)).fileName());
        entries.details.append(details);
    }
    return entries;
}

} // namespace catalog
