#pragma once

#include "catalog/readingbudget.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace catalog {

// Include arguments as ssh turns them into paths: anchored in ~/.ssh, "~" expanded, then the
// pattern expanded here, one path component at a time and in sorted order, as glob(3) expands
// it for ssh. Each folder is listed once per start-up, within the budget, whether the listing
// of config.d or a pattern asks.
class IncludeExpansion
{
public:
    // homeDirectory stands for "~"; listing spends directory entries from ledger.
    IncludeExpansion(QByteArray homeDirectory, BudgetLedger &ledger);

    // The pattern that an Include argument stands for: a relative path anchored in ~/.ssh, a
    // leading "~/" expanded.
    QByteArray pattern(const QByteArray &argument) const;

    // Hands visit the existing paths that a pattern names, one by one in sorted order, as
    // glob(3) gives them (GLOB_TILDE): a component with wildcards matches the entries of its
    // directory, a name starting with '.' only where the component does too. Each path is made
    // as it is visited: a folder of many files is not held twice, as names and as paths.
    using PathVisitor = std::function<void(const QByteArray &path)>;
    void forEachPath(const QByteArray &pattern, const IncludeSite &site, const PathVisitor &visit);

    // The names in a folder, in the order readdir() gives them and as bytes, valid in the
    // locale or not; nothing when it cannot be listed. Once the budget runs out, the names
    // listed until then.
    const QList<QByteArray> *listed(const QByteArray &folder, const IncludeSite *site);

private:
    void expandFrom(const QByteArray &directory, const QList<QByteArray> &components, int next, const IncludeSite &site,
                    const PathVisitor &visit);

    QByteArray m_homeDirectory;
    BudgetLedger &m_ledger;
    QHash<QByteArray, std::optional<QList<QByteArray>>> m_listings;
};

} // namespace catalog
