/*
 * Holds commands as slices of the file bytes they came from, so that a plain ASCII line needs no
 * string of its own. Entries live in parts; m_starts gives the row at which each part begins and
 * m_size the total, and these change together. Appending goes through partToAppendTo(), and
 * reading a row through find() to the part that holds its bytes. An entry that had to be decoded
 * also stores its text.
 */
#include "catalog/commandlist.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace catalog {

namespace {

// A list of at least this many entries is shared by the list it is appended to; a shorter one
// is copied, so that appending many short lists makes no long list of parts.
constexpr int sharedPartSize = 1024;

} // namespace

void CommandList::reserve(int entries)
{
    Part &part = partToAppendTo();
    // The container's reserve takes a total, so the entries already held are added: with 10 held,
    // reserve(5) asks for 15.
    part.entries.reserve(part.entries.size() + entries);
}

Command CommandList::at(int row) const
{
    const auto [part, entry] = find(row);
    // Bytes stay null for an entry that was not decoded, and append(const Command &) goes by that
    // to store it as plain bytes again.
    return { part->text(entry), part->entries.at(entry).decoded ? part->bytesToRun(entry) : QByteArray() };
}

QString CommandList::text(int row) const
{
    const auto [part, entry] = find(row);
    return part->text(entry);
}

QByteArray CommandList::bytesToRun(int row) const
{
    const auto [part, entry] = find(row);
    return part->bytesToRun(entry);
}

int CommandList::indexOf(const QString &text) const
{
    int row = 0;
    for (const Part &part : m_parts) {
        for (int i = 0; i < part.entries.size(); ++i, ++row) {
            const Entry &entry = part.entries.at(i);
            // Plain entries are compared in place, one byte to one UTF-16 unit, without building a
            // QString. Length zero is tested before fileIndex(), as a blank entry may have no file
            // to look up.
            const bool same = entry.decoded ? part.text(i) == text
                                            : static_cast<int>(entry.length) == text.size()
                    && (entry.length == 0
                        || QLatin1String(part.files.at(part.fileIndex(i)).constData() + entry.start, static_cast<int>(entry.length)) == text);
            if (same)
                return row;
        }
    }
    return -1;
}

QStringList CommandList::texts() const
{
    QStringList shown;
    shown.reserve(size());
    for (const Part &part : m_parts) {
        for (int i = 0; i < part.entries.size(); ++i)
            shown.append(part.text(i));
    }
    return shown;
}

base::SearchEntries CommandList::searchEntries() const
{
    base::SearchEntries entries;
    entries.slices.reserve(size());
    for (const Part &part : m_parts) {
        const auto firstFile = static_cast<int>(entries.buffers.size());
        entries.buffers += part.files;
        for (int i = 0; i < part.entries.size(); ++i) {
            const Entry &entry = part.entries.at(i);
            if (!entry.decoded && entry.length > 0) {
                // fileIndex() counts within its part, so it is shifted by the buffers already
                // gathered: after a part with 2 files, file 0 of the next is buffer 2.
                entries.slices.append({ firstFile + part.fileIndex(i), entry.start, static_cast<int>(entry.length) });
                continue;
            }
            entries.slices.append({ -1, static_cast<quint32>(entries.names.size()), 0 });
            entries.names.append(part.text(i));
        }
    }
    return entries;
}

void CommandList::appendAscii(const QByteArray &file, qint64 start, int length)
{
    partToAppendTo().add(file, start, length);
    // Counted only after partToAppendTo(), which records the size so far as the first row of a
    // part it opens.
    ++m_size;
}

void CommandList::appendDecoded(const QByteArray &file, qint64 start, int length, QString text)
{
    partToAppendTo().addDecoded(file, start, length, std::move(text));
    ++m_size;
}

void CommandList::append(const Command &command)
{
    if (command.bytes.isNull())
        appendAscii(command.text.toLatin1(), 0, static_cast<int>(command.text.size()));
    else
        appendDecoded(command.bytes, 0, static_cast<int>(command.bytes.size()), command.text);
}

void CommandList::append(const CommandList &other)
{
    for (const Part &part : other.m_parts) {
        const auto entries = static_cast<int>(part.entries.size());
        if (entries >= sharedPartSize) {
            m_parts.append(part);
            m_starts.append(m_size);
            // Makes the next append open a new part, as adding to this one would first copy the
            // entries it shares.
            m_lastPartShared = true;
        } else {
            Part &into = partToAppendTo();
            for (int i = 0; i < entries; ++i)
                into.addCopy(part, i);
        }
        m_size += entries;
    }
}

void CommandList::clear()
{
    m_parts.clear();
    m_starts.clear();
    m_size = 0;
    m_lastPartShared = false;
}

void CommandList::keepWhere(const std::function<bool(const QByteArray &bytes)> &keep)
{
    m_size = 0;
    for (int p = 0; p < m_parts.size(); ++p) {
        const Part &part = m_parts.at(p);
        Part kept;
        for (int i = 0; i < part.entries.size(); ++i) {
            if (keep(part.bytesToRun(i)))
                kept.addCopy(part, i);
        }
        // The start is the number kept so far, so it is set before this part is counted. An
        // emptied part stays in place: parts of 3, 2 and 4 entries that lose the middle one start
        // at 0, 3 and 3.
        m_starts[p] = m_size;
        m_size += static_cast<int>(kept.entries.size());
        m_parts[p] = std::move(kept);
    }
}

// Matches by the bytes to run, not by text, since different invalid bytes can decode to the same
// replacement characters.
void CommandList::keepHeldBy(const CommandList &other)
{
    QSet<QByteArray> held;
    held.reserve(other.size());
    for (int row = 0; row < other.size(); ++row)
        held.insert(other.bytesToRun(row));
    keepWhere([&held](const QByteArray &bytes) { return held.contains(bytes); });
}

// With starts 0, 3 and 3, the upper bound of row 3 is 3, giving part 2, entry 0; that of row 2 is
// 1, giving part 0, entry 2.
std::pair<const CommandList::Part *, int> CommandList::find(int row) const
{
    Q_ASSERT(row >= 0 && row < size());
    // The last part that starts at row or before it: an empty part starts where the next one does.
    const auto part = static_cast<int>(std::upper_bound(m_starts.cbegin(), m_starts.cend(), row) - m_starts.cbegin()) - 1;
    return { &m_parts.at(part), row - m_starts.at(part) };
}

CommandList::Part &CommandList::partToAppendTo()
{
    if (m_parts.isEmpty() || m_lastPartShared) {
        m_parts.append(Part());
        m_starts.append(m_size);
        m_lastPartShared = false;
    }
    return m_parts.last();
}

// A part holds the lines of one file or a few, each file's bytes shared, not copied, and held
// once for the run of its lines.
void CommandList::Part::add(const QByteArray &file, qint64 start, int length)
{
    const bool sameFile = !files.isEmpty() && files.last().constData() == file.constData() && files.last().size() == file.size();
    if (length > 0 && !sameFile) {
        files.append(file);
        // Taken before the entry is appended, so it is that entry's own index: a second file first
        // used by the fourth entry makes the starts 0 and 3.
        fileStarts.append(static_cast<int>(entries.size()));
    }
    // A length is an int, so it fits in 31 bits.
    entries.append({ static_cast<quint32>(start), static_cast<quint32>(length) & 0x7fffffffu, 0 });
}

void CommandList::Part::addDecoded(const QByteArray &file, qint64 start, int length, QString text)
{
    add(file, start, length);
    entries.last().decoded = 1;
    // Indexes are appended in rising order, in step with texts, which lets text() search them by
    // halves: with 2 and 7 held, entry 7 is at position 1 in both.
    decodedEntries.append(static_cast<int>(entries.size()) - 1);
    texts.append(std::move(text));
}

void CommandList::Part::addCopy(const Part &from, int entry)
{
    const Entry &copied = from.entries.at(entry);
    const QByteArray file = copied.length == 0 ? QByteArray() : from.files.at(from.fileIndex(entry));
    if (copied.decoded)
        addDecoded(file, copied.start, static_cast<int>(copied.length), from.text(entry));
    else
        add(file, copied.start, static_cast<int>(copied.length));
}

// Meant for entries with a length: a blank one adds no file, so blanks ahead of the first file
// have no index here.
int CommandList::Part::fileIndex(int entry) const
{
    if (files.size() == 1)
        return 0;
    return static_cast<int>(std::upper_bound(fileStarts.cbegin(), fileStarts.cend(), entry) - fileStarts.cbegin()) - 1;
}

QString CommandList::Part::text(int entry) const
{
    const Entry &held = entries.at(entry);
    if (held.decoded)
        return texts.at(static_cast<int>(std::lower_bound(decodedEntries.cbegin(), decodedEntries.cend(), entry) - decodedEntries.cbegin()));
    if (held.length == 0)
        return QString();
    return QString::fromLatin1(files.at(fileIndex(entry)).constData() + held.start, static_cast<int>(held.length));
}

QByteArray CommandList::Part::bytesToRun(int entry) const
{
    const Entry &held = entries.at(entry);
    if (held.length == 0)
        return QByteArray();
    return QByteArray(files.at(fileIndex(entry)).constData() + held.start, static_cast<int>(held.length));
}

} // namespace catalog
