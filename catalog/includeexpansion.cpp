/*
 * Turns an Include argument into a pattern and walks that pattern over the file system, handing
 * each path found to a visitor. pattern() anchors the argument, forEachPath() splits the result at
 * slashes, and expandFrom() recurses through the components, appending literal ones untested and
 * matching the others against listed(). Listings are kept for the object's life and charged to the
 * shared ledger, so once it is cut short, wildcard components yield nothing.
 */
#include "catalog/includeexpansion.h"

#include "base/folderlisting.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>

namespace catalog {

namespace {

bool hasGlobCharacters(const QByteArray &component)
{
    // A backslash counts too: fnmatch() reads it as an escape, so such a component must be matched
    // against names, not appended as it stands.
    return component.contains('*') || component.contains('?') || component.contains('[') || component.contains('\\');
}

} // namespace

IncludeExpansion::IncludeExpansion(QByteArray homeDirectory, BudgetLedger &ledger)
    : m_homeDirectory(std::move(homeDirectory))
    , m_ledger(ledger)
{
}

void IncludeExpansion::forEachPath(const QByteArray &pattern, const IncludeSite &site, const PathVisitor &visit)
{
    QByteArray absolute = pattern;
    if (absolute.startsWith('~')) {
        const auto slash = absolute.indexOf('/');
        // For "~ann/conf" slash is 4, so user is "ann" and "/conf" is kept; without a slash, -1
        // takes the whole rest.
        const QByteArray user = absolute.mid(1, slash < 0 ? -1 : slash - 1);
        const passwd *entry = user.isEmpty() ? nullptr : ::getpwnam(user.constData());
        absolute = (entry ? QByteArray(entry->pw_dir) : m_homeDirectory) + (slash < 0 ? QByteArray() : absolute.mid(slash));
    }
    if (absolute.startsWith('/')) {
        QList<QByteArray> components = absolute.split('/');
        components.removeAll(QByteArray());
        expandFrom(QByteArray(), components, 0, site, visit);
    }
}

void IncludeExpansion::expandFrom(const QByteArray &directory, const QList<QByteArray> &components, int next,
                                  const IncludeSite &site, const PathVisitor &visit)
{
    if (next == components.size()) {
        struct stat status {};
        // lstat() does not follow a final link, so a dangling one counts as existing.
        if (::lstat(directory.constData(), &status) == 0)
            visit(directory);
        return;
    }
    const QByteArray &component = components[next];
    if (!hasGlobCharacters(component)) {
        expandFrom(directory + '/' + component, components, next + 1, site, visit);
        return;
    }
    const QList<QByteArray> *names = listed(directory.isEmpty() ? QByteArray("/") : directory, &site);
    if (!names || m_ledger.cutShort())
        return;
    // The matches are copied out because the recursion below may list further folders, and
    // inserting into m_listings can invalidate names.
    QList<QByteArray> matches;
    for (const QByteArray &name : *names) {
        if (::fnmatch(component.constData(), name.constData(), FNM_PERIOD) == 0)
            matches.append(name);
    }
    std::sort(matches.begin(), matches.end());
    // As glob(3) does, only a literal last component is looked up: a name just listed exists.
    const bool last = next + 1 == components.size();
    for (const QByteArray &name : matches) {
        if (last)
            visit(directory + '/' + name);
        else
            expandFrom(directory + '/' + name, components, next + 1, site, visit);
    }
}

const QList<QByteArray> *IncludeExpansion::listed(const QByteArray &folder, const IncludeSite *site)
{
    auto known = m_listings.find(folder);
    if (known == m_listings.end()) {
        QList<QByteArray> names;
        const bool opened = base::listFolder(folder, [&](const char *name) {
            if (!m_ledger.spend(&ReadingBudget::directoryEntries, 1, folder, site))
                return false;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                names.append(QByteArray(name));
            return true;
        });
        // A failure is kept as well, as nullopt, so the folder is not tried again.
        known = m_listings.insert(folder, opened ? std::optional<QList<QByteArray>>(names) : std::nullopt);
    }
    return known->has_value() ? &**known : nullptr;
}

QByteArray IncludeExpansion::pattern(const QByteArray &argument) const
{
    QByteArray anchored = argument;
    if (!anchored.startsWith('/') && !anchored.startsWith('~'))
        anchored.prepend("~/.ssh/");
    if (anchored == "~" || anchored.startsWith("~/"))
        anchored.replace(0, 1, m_homeDirectory);
    return anchored;
}

} // namespace catalog
