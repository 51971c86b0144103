/*
 * Chooses between a form on disk and the built-in copy.
 */
#include "forms/formpath.h"

#include <QFileInfo>

namespace forms {

QString formPath(const QString &fileName)
{
    const QString path = QStringLiteral("ui/") + fileName;
    const QFileInfo onDisk(path);
    // exists() follows links and is false for a dangling one, which still counts as on disk.
    return onDisk.exists() || onDisk.isSymLink() ? path : QLatin1Char(':') + path;
}

} // namespace forms
