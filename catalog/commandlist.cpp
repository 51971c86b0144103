#include "catalog/commandlist.h"

#include <utility>

namespace catalog {

Command CommandList::at(int row) const
{
    const Entry &entry = m_entries.at(row);
    if (entry.text < 0)
        return { text(row), QByteArray() };
    return { m_texts.at(entry.text), bytes(entry) };
}

QString CommandList::text(int row) const
{
    const Entry &entry = m_entries.at(row);
    if (entry.text >= 0)
        return m_texts.at(entry.text);
    if (entry.length == 0)
        return QString();
    return QString::fromLatin1(m_files.at(entry.file).constData() + entry.start, entry.length);
}

QByteArray CommandList::bytesToRun(int row) const
{
    const Entry &entry = m_entries.at(row);
    return entry.length == 0 ? QByteArray() : bytes(entry);
}

int CommandList::indexOf(const QString &text) const
{
    for (int row = 0; row < size(); ++row) {
        const Entry &entry = m_entries.at(row);
        const bool same = entry.text >= 0
            ? m_texts.at(entry.text) == text
            : entry.length == text.size()
                && (entry.length == 0 || QLatin1String(m_files.at(entry.file).constData() + entry.start, entry.length) == text);
        if (same)
            return row;
    }
    return -1;
}

QStringList CommandList::texts() const
{
    QStringList shown;
    shown.reserve(size());
    for (int row = 0; row < size(); ++row)
        shown.append(text(row));
    return shown;
}

base::SearchEntries CommandList::searchEntries() const
{
    base::SearchEntries entries;
    entries.buffers = m_files;
    entries.slices.reserve(size());
    for (const Entry &entry : m_entries) {
        if (entry.text < 0 && entry.length > 0) {
            entries.slices.append({ entry.file, entry.start, entry.length });
            continue;
        }
        entries.slices.append({ -1, static_cast<quint32>(entries.names.size()), 0 });
        entries.names.append(entry.text < 0 ? QString() : m_texts.at(entry.text));
    }
    return entries;
}

void CommandList::appendAscii(const QByteArray &file, qint64 start, int length)
{
    m_entries.append({ length == 0 ? 0 : fileIndex(file), length, static_cast<quint32>(start), -1 });
}

void CommandList::appendDecoded(const QByteArray &file, qint64 start, int length, QString text)
{
    m_entries.append({ fileIndex(file), length, static_cast<quint32>(start), static_cast<int>(m_texts.size()) });
    m_texts.append(std::move(text));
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
    m_entries.reserve(m_entries.size() + other.m_entries.size());
    QVector<int> files;
    files.reserve(other.m_files.size());
    for (const QByteArray &file : other.m_files)
        files.append(fileIndex(file));
    const int textOffset = static_cast<int>(m_texts.size());
    m_texts += other.m_texts;
    for (const Entry &entry : other.m_entries)
        m_entries.append({ entry.length == 0 ? 0 : files.at(entry.file), entry.length, entry.start,
                           entry.text < 0 ? -1 : entry.text + textOffset });
}

void CommandList::clear()
{
    m_files.clear();
    m_entries.clear();
    m_texts.clear();
}

void CommandList::keepWhere(const std::function<bool(const QByteArray &bytes)> &keep)
{
    int kept = 0;
    for (int row = 0; row < size(); ++row) {
        if (keep(bytesToRun(row)))
            m_entries[kept++] = m_entries.at(row);
    }
    m_entries.resize(kept);
}

// A list holds the lines of one file or a few, each file's bytes shared, not copied, and held
// once for the run of its lines.
int CommandList::fileIndex(const QByteArray &file)
{
    if (!m_files.isEmpty() && m_files.last().constData() == file.constData() && m_files.last().size() == file.size())
        return static_cast<int>(m_files.size()) - 1;
    m_files.append(file);
    return static_cast<int>(m_files.size()) - 1;
}

QByteArray CommandList::bytes(const Entry &entry) const
{
    return QByteArray(m_files.at(entry.file).constData() + entry.start, entry.length);
}

} // namespace catalog
