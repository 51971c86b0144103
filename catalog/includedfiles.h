#pragma once

#include "base/packedarrays.h"
#include "base/regularfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace catalog {

struct ReadFile;

// How deep Include is followed in place: an include loop ends there.
inline constexpr int maximumIncludeDepth = 16;

// A file of an Include pattern that declares a host by name, at its position in the pattern: the
// name is seen in the file's own bytes, which live as long as the reader. They are searched by a
// hash of the name first, which lies beside the others, so that a search of many files reads
// few of their names, each in a file of its own.
struct NamedFile
{
    explicit NamedFile(std::string_view declared, int at = 0)
        : name(declared)
        , hash(static_cast<quint32>(std::hash<std::string_view>()(declared)))
        , position(at)
    {
    }

    std::string_view name;
    quint32 hash = 0;
    int position = 0;
};

inline bool namedBefore(const NamedFile &a, const NamedFile &b)
{
    return a.hash < b.hash || (a.hash == b.hash && a.name < b.name);
}

// The files that an Include pattern names, in ssh's order, prepared once for every host
// (HostDetailsFinder::prepareLast()): which of them a host's reading must enter, without looking
// at every file for every host.
struct IncludedFiles
{
    QByteArray pattern;
    QList<QByteArray> paths;
    QList<const ReadFile *> files;
    std::vector<base::FileIdentity> identities; // sorted, each once
    // Positions of the files that any host may take something from, in order; a run of plain
    // files counts as one, at its first position, with what it gives in runs (the number that
    // HostDetailsFinder gave it).
    QList<int> open;
    QHash<int, int> runs;
    // Positions of keyed files with the names they declare, sorted by name (by its hash first),
    // then position: a table of lists by name would cost more than the names.
    std::vector<NamedFile> named;

    base::Span<NamedFile> filesNaming(const QByteArray &host) const
    {
        // Most names are declared by one file: the end of their run is found by walking on
        // rather than by a second search.
        const NamedFile wanted(std::string_view(host.constData(), static_cast<std::size_t>(host.size())));
        const NamedFile *const end = named.data() + named.size();
        const NamedFile *const first = std::lower_bound(named.data(), end, wanted, namedBefore);
        const NamedFile *last = first;
        while (last != end && !namedBefore(wanted, *last))
            ++last;
        return { first, last };
    }
};

} // namespace catalog
