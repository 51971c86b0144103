#pragma once

#include <QString>
#include <QStringList>

namespace catalog {

// The commands of a command file: one per line, white space trimmed, blank lines kept as empty
// entries. Lines end at LF, CRLF or a lone CR. The file is decoded with the locale's encoding,
// bytes that are not valid in it becoming replacement characters. A path that names no readable
// regular file yields no commands.
QStringList readCommandFile(const QString &path);

} // namespace catalog
