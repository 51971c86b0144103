#include "catalog/commandlist.h"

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
    part.entries.reserve(part.entries.size() + entries);
}

Command CommandList::at(int row) const
{
    const auto [part, entry] = find(row);
    if (entry->text < 0)
        return { part->text(*entry), QByteArray() };
    return { part->texts.at(entry->text), part->bytesToRun(*entry) };
}

QString CommandList::text(int row) const
{
    const auto [part, entry] = find(row);
    return part->text(*entry);
}

QByteArray CommandList::bytesToRun(int row) const
{
    const auto [part, entry] = find(row);
    return part->bytesToRun(*entry);
}

int CommandList::indexOf(const QString &text) const
{
    int row = 0;
    for (const Part &part : m_parts) {
        for (const Entry &entry : part.entries) {
            const bool same = entry.text >= 0
                ? part.texts.at(entry.text) == text
                : entry.length == text.size()
                    && (entry.length == 0 || QLatin1String(part.files.at(entry.file).constData() + entry.start, entry.length) == text);
            if (same)
                return row;
            ++row;
        }
    }
    return -1;
}

QStringList CommandList::texts() const
{
    QStringList shown;
    shown.reserve(size());
    for (const Part &part : m_parts) {
        for (const Entry &entry : part.entries)
            shown.append(part.text(entry));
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
        for (const Entry &entry : part.entries) {
            if (entry.text < 0 && entry.length > 0) {
                entries.slices.append({ firstFile + entry.file, entry.start, entry.length });
                continue;
            }
            entries.slices.append({ -1, static_cast<quint32>(entries.names.size()), 0 });
            entries.names.append(entry.text < 0 ? QString() : part.texts.at(entry.text));
        }
    }
    return entries;
}

void CommandList::appendAscii(const QByteArray &file, qint64 start, int length)
{
    Part &part = partToAppendTo();
    part.entries.append({ length == 0 ? 0 : part.fileIndex(file), length, static_cast<quint32>(start), -1 });
    ++m_ends.last();
}

void CommandList::appendDecoded(const QByteArray &file, qint64 start, int length, QString text)
{
    Part &part = partToAppendTo();
    part.entries.append({ part.fileIndex(file), length, static_cast<quint32>(start), static_cast<int>(part.texts.size()) });
    part.texts.append(std::move(text));
    ++m_ends.last();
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
            const int end = size() + entries;
            m_parts.append(part);
            m_ends.append(end);
            m_lastPartShared = true;
            continue;
        }
        Part &into = partToAppendTo();
        const auto textOffset = static_cast<int>(into.texts.size());
        into.texts += part.texts;
        for (const Entry &entry : part.entries) {
            into.entries.append({ entry.length == 0 ? 0 : into.fileIndex(part.files.at(entry.file)), entry.length, entry.start,
                                  entry.text < 0 ? -1 : entry.text + textOffset });
        }
        m_ends.last() += entries;
    }
}

void CommandList::clear()
{
    m_parts.clear();
    m_ends.clear();
    m_lastPartShared = false;
}

void CommandList::keepWhere(const std::function<bool(const QByteArray &bytes)> &keep)
{
    int end = 0;
    for (int i = 0; i < m_parts.size(); ++i) {
        QVector<Entry> &entries = m_parts[i].entries;
        int kept = 0;
        for (int e = 0; e < entries.size(); ++e) {
            if (keep(m_parts.at(i).bytesToRun(entries.at(e))))
                entries[kept++] = entries.at(e);
        }
        entries.resize(kept);
        m_ends[i] = end += kept;
    }
}

std::pair<const CommandList::Part *, const CommandList::Entry *> CommandList::find(int row) const
{
    Q_ASSERT(row >= 0 && row < size());
    const auto part = static_cast<int>(std::upper_bound(m_ends.cbegin(), m_ends.cend(), row) - m_ends.cbegin());
    const int first = part == 0 ? 0 : m_ends.at(part - 1);
    const Part &holder = m_parts.at(part);
    return { &holder, &holder.entries.at(row - first) };
}

CommandList::Part &CommandList::partToAppendTo()
{
    if (m_parts.isEmpty() || m_lastPartShared) {
        const int end = size();
        m_parts.append(Part());
        m_ends.append(end);
        m_lastPartShared = false;
    }
    return m_parts.last();
}

// A part holds the lines of one file or a few, each file's bytes shared, not copied, and held
// once for the run of its lines.
int CommandList::Part::fileIndex(const QByteArray &file)
{
    if (!files.isEmpty() && files.last().constData() == file.constData() && files.last().size() == file.size())
        return static_cast<int>(files.size()) - 1;
    files.append(file);
    return static_cast<int>(files.size()) - 1;
}

QString CommandList::Part::text(const Entry &entry) const
{
    if (entry.text >= 0)
        return texts.at(entry.text);
    if (entry.length == 0)
        return QString();
    return QString::fromLatin1(files.at(entry.file).constData() + entry.start, entry.length);
}

QByteArray CommandList::Part::bytesToRun(const Entry &entry) const
{
    return entry.length == 0 ? QByteArray() : QByteArray(files.at(entry.file).constData() + entry.start, entry.length);
}

} // namespace catalog
