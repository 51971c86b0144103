/*
 * Passes names straight from the directory stream to a callback, and closes the stream on every
 * way out.
 */
#include "base/folderlisting.h"

#include <cstring>
#include <memory>

#include <dirent.h>

namespace base {

bool listFolder(const QByteArray &folder, const std::function<bool(const char *name)> &take)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(::opendir(folder.constData()), ::closedir);
    if (!listing)
        return false;
    while (const dirent *entry = ::readdir(listing.get())) {
        // The next readdir() may overwrite the name: take must copy what it keeps.
        if (!take(entry->d_name))
            break;
    }
    return true;
}

} // namespace base
