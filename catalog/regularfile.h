#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace catalog {

// Reads the whole of a regular file, following symbolic links. Anything else (a directory, FIFO,
// socket, device or dangling link) is refused without being opened for reading, so a hostile
// path can never block the caller, and so is a file larger than maximumFileSize (some files in
// /proc claim a size of 0 and never end). On failure *error, when given, says why.
constexpr qint64 maximumFileSize = 256 * 1024 * 1024;

// What the caller knows of a path before it is read.
enum class PathKind {
    Unknown, // checked with stat() before it is opened: opening a device can have side effects
    ListedAsRegularFile, // a directory listing said so (not a link): no device node can pass as one
};

std::optional<QByteArray> readRegularFile(const QByteArray &nativePath, QString *error = nullptr,
                                          PathKind kind = PathKind::Unknown);

} // namespace catalog
