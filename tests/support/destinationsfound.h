#pragma once

#include "catalog/destinations.h"

#include <QList>

// The destinations that a reader of its own finds for paths, as catalog::destinations() gives
// them, the reader let go at once: its budget and its threads are the start-up's unless given.
QList<catalog::Destination> destinationsFound(const catalog::UserPaths &paths, catalog::DiscoveryNotes *notes = nullptr,
                                              catalog::ReadingBudget budget = catalog::ReadingBudget(),
                                              int readingThreads = catalog::defaultReadingThreads());
