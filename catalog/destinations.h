#pragma once

#include "base/entrysearch.h"
#include "catalog/sshconfigreader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace catalog {

class UserPaths;

// One entry of the destination box.
struct Destination
{
    QString name; // as the box shows it, decoded in the locale's encoding
    QByteArray bytes; // as the file spells it: what ssh gets, whatever the locale can decode
    // The entry of ~/.ssh/config.d that declares it, as the file system spells it (its bytes are
    // those the reader opened, shared); empty for this computer.
    QByteArray file;
    HostDetails details; // what ssh takes for the host, as far as its configuration says

    bool operator==(const Destination &other) const
    {
        return name == other.name && bytes == other.bytes && file == other.file && details == other.details;
    }
};

// What finding the destinations learnt beside them.
struct DiscoveryNotes
{
    // What the start-up budget cut short (readingbudget.h) while the hosts were listed, in
    // one line.
    std::optional<QString> cutShort;
    // What it cut short once every host was listed, while working out what ssh makes of them:
    // hostsSshMisses and hostsNotListed are then unknown (0), and details may be missing.
    std::optional<QString> sshViewCutShort;
    // How many of the SSH hosts ssh itself would not find in their file: reading ~/.ssh/config
    // for the host, with its Includes, it never reaches the host's entry of ~/.ssh/config.d.
    int hostsSshMisses = 0;
    // How many concrete host names ~/.ssh/config declares itself, or through Includes of files
    // outside ~/.ssh/config.d, that are not listed.
    int hostsNotListed = 0;
    // How much the reading took, for tests and benchmarks: files read, each once, and lines
    // weighed for hosts (sshconfigreader.h).
    int filesRead = 0;
    qint64 linesWeighed = 0;
};

// The local entry, then the first host that each entry of ~/.ssh/config.d declares, in the order
// the directory lists them, read by reader, which keeps what it read for its caller to let go.
// Entries that are no readable regular file or declare no host add nothing; a missing or
// unreadable directory adds no hosts. Reading stops when the work it may do at start-up has run
// out (readingbudget.h); what was found is kept. Each host's details are those ssh would take
// (SshConfigReader::sshView()). *notes, when given, says what was cut, how many hosts ssh would
// miss and how many it knows that are not listed. entriesListed, when given, is told how many
// entries ~/.ssh/config.d has as soon as it is listed.
QList<Destination> destinations(const UserPaths &paths, SshConfigReader &reader, DiscoveryNotes *notes,
                                const std::function<void(int)> &entriesListed = {});

// The names of the destinations, in their order.
QStringList names(const QList<Destination> &destinations);

// What the destinations are found by: each by its name, and also by what its file says about
// reaching it (HostName, User, ProxyJump) and by the file's own name.
base::SearchEntries searchEntries(const QList<Destination> &destinations);

} // namespace catalog
