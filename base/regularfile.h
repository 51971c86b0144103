#pragma once

#include "base/filedescriptor.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace base {

// Some files in /proc claim a size of 0 and never end: no file is read beyond this size.
constexpr qint64 maximumFileSize = 256 * 1024 * 1024;

// Which file a path leads to, however it is spelt.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    bool operator==(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
};

// uint in Qt 5, size_t in Qt 6.
using HashValue = decltype(qHash(quint64()));

inline HashValue qHash(const FileIdentity &identity, HashValue seed = 0)
{
    return ::qHash(identity.device, seed) ^ ::qHash(identity.inode);
}

// A regular file, links to it followed, that is opened for reading only once it was seen to be
// one through the same handle: the path is opened with O_PATH, which neither blocks on a FIFO nor
// reaches a device's driver, checked with fstat(), and only then reopened for reading through
// /proc/thread-self/fd. No path that is swapped meanwhile can make it open anything else. A
// directory, FIFO, socket, device or dangling link is refused. It is read by the thread that
// opened it: a thread may have a table of descriptors of its own.
class RegularFile
{
public:
    // On failure *error, when given, says why.
    static std::optional<RegularFile> open(const QByteArray &nativePath, QString *error = nullptr);

    FileIdentity identity() const;
    // What reading it gave.
    struct Contents
    {
        std::optional<QByteArray> bytes; // nothing when it could not be read whole
        qint64 bytesRead = 0;
        bool overLimit = false; // it holds more than the limit
        QString error; // why it could not be read
    };
    // Reads it whole, refusing a file larger than limit (at most maximumFileSize), reopened
    // through descriptorFolder when one is given (openDescriptorFolder()).
    Contents read(qint64 limit = maximumFileSize, const FileDescriptor *descriptorFolder = nullptr) const;

private:
    RegularFile(FileDescriptor pathDescriptor, FileIdentity identity, qint64 size);
    int reopened(const FileDescriptor *descriptorFolder) const;

    FileDescriptor m_pathDescriptor;
    FileIdentity m_identity;
    qint64 m_size;
};

// This thread's folder of descriptors, /proc/thread-self/fd, opened for a run of many files: a
// checked handle is reopened through it by its number alone, without walking /proc and the
// thread's own folder again for each. It stands for the table of descriptors of the thread that
// opened it: another thread, which may have a table of its own, or a child made by fork(), opens
// its own.
FileDescriptor openDescriptorFolder();

// Opens and reads a regular file in one step.
std::optional<QByteArray> readRegularFile(const QByteArray &nativePath, QString *error = nullptr);

} // namespace base
