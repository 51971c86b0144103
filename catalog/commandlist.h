#pragma once

#include "base/entrysearch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>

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
// ASCII, whose decoded text is kept. A list appended to another is shared by it, not copied:
// a million entries read off the dialog's thread reach its box without a copy.
class CommandList
{
public:
    int size() const { return m_size; }
    bool isEmpty() const { return size() == 0; }
    // Makes room for that many entries more.
    void reserve(int entries);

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
    // Keeps the entries that other holds too, compared by the bytes that run, in their order.
    void keepHeldBy(const CommandList &other);

private:
    // 8 bytes: no file is read beyond base::maximumFileSize, so a start and a length fit in 32
    // bits.
    struct Entry
    {
        quint32 start;
        quint32 length : 31;
        quint32 decoded : 1; // its text is kept in its part's texts
    };
    // Entries appended one by one, with the files that they are read from, in runs (a part holds
    // the lines of one file, or of a few), and the texts of those that are not ASCII, in order.
    struct Part
    {
        QVector<Entry> entries;
        QVector<QByteArray> files;
        QVector<int> fileStarts; // the first entry of each file's run
        QVector<QString> texts;
        QVector<int> decodedEntries; // the entry of each of texts

        void add(const QByteArray &file, qint64 start, int length);
        void addDecoded(const QByteArray &file, qint64 start, int length, QString text);
        // The entry of from as an entry of its own.
        void addCopy(const Part &from, int entry);
        int fileIndex(int entry) const; // of an entry that is not empty
        QString text(int entry) const;
        QByteArray bytesToRun(int entry) const;
    };

    // The part that holds row, and the entry's place in it.
    std::pair<const Part *, int> find(int row) const;
    // The part that entries are appended to: a new one after a part shared with another list.
    Part &partToAppendTo();

    QVector<Part> m_parts;
    QVector<int> m_starts; // the first row of each part
    int m_size = 0;
    bool m_lastPartShared = false;
};

} // namespace catalog
