#pragma once

#include "base/entrysearch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace catalog {

// One entry of a command list: the text that the box shows, and the bytes of the file's line,
// which are what runs, whatever the locale can decode.
struct Command
{
    QString text;
    // Null for an ASCII line, whose bytes are its text's.
    QByteArray bytes;

    QByteArray bytesToRun() const { return bytes.isNull() ? text.toLatin1() : bytes; }
};

// The entries of a command list, kept as slices of the files that they were read from: a list of
// a million costs little more than its file, where a string of its own for each entry would
// cost three times the file. An entry's text is made when asked for, but for a line that is not
// ASCII, whose decoded text is kept.
class CommandList
{
public:
    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void reserve(int entries) { m_entries.reserve(entries); }

    Command at(int row) const;
    Command operator[](int row) const { return at(row); }
    QString text(int row) const;
    QByteArray bytesToRun(int row) const;
    // The first row whose text is text, or -1.
    int indexOf(const QString &text) const;
    QStringList texts() const;
    // The entries for a search, each ASCII line a slice of the files' bytes, which it shares.
    base::SearchEntries searchEntries() const;

    // An ASCII line, its bytes [start, start + length) of file, which the list then shares.
    void appendAscii(const QByteArray &file, qint64 start, int length);
    // A line of other bytes, with its text as decoded.
    void appendDecoded(const QByteArray &file, qint64 start, int length, QString text);
    void append(const Command &command);
    void append(const CommandList &other);
    void clear();
    // Keeps the entries whose bytes keep says yes to, in their order.
    void keepWhere(const std::function<bool(const QByteArray &bytes)> &keep);

private:
    // 16 bytes: no file is read beyond base::maximumFileSize, so a start fits in 32 bits.
    struct Entry
    {
        int file = 0; // in m_files
        int length = 0;
        quint32 start = 0;
        int text = -1; // in m_texts; -1 for an ASCII line
    };

    int fileIndex(const QByteArray &file);
    QByteArray bytes(const Entry &entry) const;

    QVector<QByteArray> m_files;
    QVector<Entry> m_entries;
    QVector<QString> m_texts;
};

} // namespace catalog
