#pragma once

#include "catalog/commandfile.h"
#include "catalog/destinations.h"

#include <QString>
#include <QStringList>

namespace status {

// What the status area says while the lists are read: how many host files there are, once
// ~/.ssh/config.d is listed (hostFiles > 0).
QString readingHosts(int hostFiles);

// What reading the SSH configuration at start-up left out or found amiss, a line each, for the
// hosts listed besides the local entry.
QStringList discoveryNotes(const catalog::DiscoveryNotes &notes, int hostsListed);

// What a command file left out of the list, a line each; shownPath names the file.
QStringList commandFileNotes(const catalog::CommandFile &file, const QString &shownPath);

} // namespace status
