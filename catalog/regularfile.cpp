#include "regularfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace catalog {

namespace {

std::optional<QByteArray> failure(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

QString tooLarge()
{
    return QStringLiteral("larger than %1 MiB").arg(maximumFileSize >> 20);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Closes a file descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<QByteArray> readRegularFile(const QByteArray &nativePath, QString *error, PathKind kind)
{
    const QString notRegular = QStringLiteral("not a regular file");
    struct stat status {};
    if (kind == PathKind::Unknown) {
        if (::stat(nativePath.constData(), &status) != 0)
            return failure(error, systemError());
        if (!S_ISREG(status.st_mode))
            return failure(error, notRegular);
    }

    // The path may have been replaced since stat(): O_NONBLOCK keeps a FIFO that appeared in
    // between from blocking open(), and fstat() checks what was really opened.
    const FileDescriptor file(::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        return failure(error, systemError());
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return failure(error, notRegular);

    if (status.st_size > maximumFileSize)
        return failure(error, tooLarge());
    QByteArray contents;
    contents.reserve(static_cast<int>(status.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failure(error, systemError());
        if (contents.size() + count > maximumFileSize)
            return failure(error, tooLarge());
        contents.append(chunk, static_cast<int>(count));
        // A file that has given the size it claims is read through; files that claim no size,
        // as those in /proc do, are read until read() says that they end.
        if (count == 0 || (status.st_size > 0 && contents.size() >= status.st_size))
            return contents;
    }
}

} // namespace catalog
