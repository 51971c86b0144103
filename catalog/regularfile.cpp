#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace catalog {

namespace {

void fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::optional<QByteArray> readRegularFile(const QByteArray &nativePath, QString *error)
{
    struct stat status {};
    if (::stat(nativePath.constData(), &status) != 0) {
        fail(error, systemError());
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        fail(error, QStringLiteral("not a regular file"));
        return std::nullopt;
    }

    // The path may have been replaced since stat(): O_NONBLOCK keeps a FIFO that appeared in
    // between from blocking open(), and fstat() checks what was really opened.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        fail(error, systemError());
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(error, file.errorString());
        return std::nullopt;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        fail(error, QStringLiteral("not a regular file"));
        return std::nullopt;
    }

    QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    return contents;
}

} // namespace catalog
