/*
 * Lists the destinations for a set of user paths through an SshConfigReader that lives for one
 * call, so no two calls share a reader.
 */
#include "tests/support/destinationsfound.h"

#include "catalog/userpaths.h"

#include <QFile>

QList<catalog::Destination> destinationsFound(const catalog::UserPaths &paths, catalog::DiscoveryNotes *notes,
                                              catalog::ReadingBudget budget, int readingThreads)
{
    catalog::SshConfigReader reader(QFile::encodeName(paths.homeDirectory()), budget, readingThreads);
    return catalog::destinations(paths, reader, notes);
}
