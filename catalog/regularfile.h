#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace catalog {

// Reads the whole of a regular file, following symbolic links. Anything else (a directory, FIFO,
// socket, device or dangling link) is refused without being opened for reading, so a hostile
// path can never block the caller. On failure *error, when given, says why.
std::optional<QByteArray> readRegularFile(const QByteArray &nativePath, QString *error = nullptr);

} // namespace catalog
