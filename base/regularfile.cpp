#include "base/regularfile.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

std::nullopt_t failure(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

QString tooLarge(qint64 limit)
{
    return limit >= (1 << 20) ? QStringLiteral("larger than %1 MiB").arg(limit >> 20) : QStringLiteral("larger than %1 bytes").arg(limit);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

FileDescriptor openDescriptorFolder()
{
    return FileDescriptor(::open("/proc/thread-self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

std::optional<RegularFile> RegularFile::open(const QByteArray &nativePath, QString *error)
{
    FileDescriptor path(::open(nativePath.constData(), O_PATH | O_CLOEXEC));
    if (!path.isValid())
        return failure(error, systemError());
    struct stat status {};
    if (::fstat(path.get(), &status) != 0)
        return failure(error, systemError());
    if (!S_ISREG(status.st_mode))
        return failure(error, QStringLiteral("not a regular file"));
    return RegularFile(std::move(path), { static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino) },
                       static_cast<qint64>(status.st_size));
}

RegularFile::RegularFile(FileDescriptor pathDescriptor, FileIdentity identity, qint64 size)
    : m_pathDescriptor(std::move(pathDescriptor))
    , m_identity(identity)
    , m_size(size)
{
}

FileIdentity RegularFile::identity() const
{
    return m_identity;
}

int RegularFile::reopened(const FileDescriptor *descriptorFolder) const
{
    // Reopening the checked handle through /proc opens that very inode.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (descriptorFolder && descriptorFolder->isValid()) {
        char handle[16] = {};
        std::to_chars(handle, handle + sizeof handle - 1, m_pathDescriptor.get());
        return ::openat(descriptorFolder->get(), handle, flags);
    }
    const QByteArray path = "/proc/thread-self/fd/" + QByteArray::number(m_pathDescriptor.get());
    return ::open(path.constData(), flags);
}

RegularFile::Contents RegularFile::read(qint64 limit, const FileDescriptor *descriptorFolder) const
{
    limit = std::min(limit, maximumFileSize);
    Contents outcome;
    const auto fail = [&outcome](const QString &why) {
        outcome.error = why;
        return outcome;
    };
    if (m_size > limit) {
        outcome.overLimit = true;
        return fail(tooLarge(limit));
    }
    const FileDescriptor file(reopened(descriptorFolder));
    if (!file.isValid())
        return fail(systemError());

    // Read straight into the contents: a file that claims a size is read into one allocation of
    // it and read through once it has given that much; one that claims none, as files in /proc
    // do, grows twofold until read() says that it ends.
    constexpr qint64 firstStep = 16 * 1024;
    QByteArray contents;
    qint64 filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            // One byte beyond the limit is room enough to see that a file holds more.
            const qint64 room = m_size > 0 ? m_size : std::min(std::max(firstStep, 2 * filled), limit + 1);
            if (room == filled) {
                outcome.bytes = std::move(contents);
                return outcome;
            }
            // Reserved first: growing by resize() alone may allocate more than asked.
            contents.reserve(static_cast<int>(room));
            contents.resize(static_cast<int>(room));
        }
        const ssize_t count = ::read(file.get(), contents.data() + filled, static_cast<size_t>(contents.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return fail(systemError());
        filled += count;
        outcome.bytesRead = filled;
        if (filled > limit) {
            outcome.overLimit = true;
            return fail(tooLarge(limit));
        }
        if (count == 0) {
            // It ended short of the room made for it: only what it holds is kept.
            contents.truncate(static_cast<int>(filled));
            contents.squeeze();
            outcome.bytes = std::move(contents);
            return outcome;
        }
    }
}

std::optional<QByteArray> readRegularFile(const QByteArray &nativePath, QString *error)
{
    const std::optional<RegularFile> file = RegularFile::open(nativePath, error);
    if (!file)
        return std::nullopt;
    RegularFile::Contents contents = file->read();
    if (!contents.bytes && error)
        *error = contents.error;
    return std::move(contents.bytes);
}

} // namespace base
