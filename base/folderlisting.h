#pragma once

#include <QByteArray>

#include <functional>

namespace base {

// Hands each name in a folder to take, "." and ".." among them, as bytes and in the order
// readdir() gives them, until take returns false. False when the folder cannot be opened.
bool listFolder(const QByteArray &folder, const std::function<bool(const char *name)> &take);

} // namespace base
