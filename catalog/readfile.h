#pragma once

#include "base/packedarrays.h"
#include "base/regularfile.h"
#include "catalog/readingbudget.h"
#include "catalog/sshconfigsyntax.h"

#include <QByteArray>

#include <algorithm>
#include <string_view>
#include <utility>

namespace catalog {

// A configuration file as read once in a start-up, known by its identity rather than its
// spelling, and what tells which hosts may take anything from it.
struct ReadFile : ConfigFile
{
    QByteArray path; // as first opened
    base::FileIdentity identity;

    ReadFile(QByteArray spelling, base::FileIdentity file, ConfigFile scanned)
        : ConfigFile(std::move(scanned))
        , path(std::move(spelling))
        , identity(file)
    {
    }

    // The blocks whose Host line names host, in order, as a range of namedBlocks.
    base::Span<NamedBlock> blocksNaming(const QByteArray &host) const
    {
        const std::string_view wanted(host.constData(), static_cast<std::size_t>(host.size()));
        const NamedBlock *const begin = namedBlocks().begin();
        const NamedBlock *const end = namedBlocks().end();
        const NamedBlock *first = std::lower_bound(begin, end, wanted,
                                                   [this](const NamedBlock &named, std::string_view key) { return name(named) < key; });
        const NamedBlock *last = first;
        while (last != end && name(*last) == wanted)
            ++last;
        return { first, last };
    }

    // Only the hosts that its Host lines name find anything in it.
    bool keyed() const { return openBlocks().empty(); }
};

// An argument of a file's line, held in bytes of its own.
inline QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

// Spends from ledger one line or included file of file weighed for hosts.
inline bool weigh(BudgetLedger &ledger, const ReadFile &file)
{
    return ledger.spend(&ReadingBudget::linesWeighed, 1, file.path);
}

} // namespace catalog
