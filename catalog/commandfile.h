#pragma once

#include "catalog/commandlist.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace catalog {

struct CommandFile
{
    CommandList commands;
    // The numbers (from 1) of the lines left out because they hold a hidden character
    // (visibletext.h): the box would show another command than the one that runs.
    QList<int> leftOutLines;
    // The numbers of the lines left out because they are longer than a box can show.
    QList<int> tooLongLines;
    // The lines after the last entry that the list had room for.
    int linesBeyondTheLimit = 0;
    // Whether the file was not read because it is larger than any file is read (regularfile.h).
    bool overReadLimit = false;

    QStringList texts() const;
};

// The most characters (UTF-16 code units) that a box can show of an entry: QLineEdit's limit.
constexpr int maximumCommandLength = 32767;

// The commands of a command file: one per line, spaces and tabs trimmed, blank lines kept as
// empty entries. Lines end at LF, CRLF or a lone CR; a byte-order mark that starts the file is
// dropped. The file is decoded with the locale's encoding, bytes that are not valid in it
// becoming replacement characters in the text (not in the bytes). A path that names no readable
// regular file yields no commands. Lines that hold a hidden character, or more than
// maximumCommandLength characters, are left out and counted. At most maximumEntries are taken:
// a file of nothing but line ends would otherwise fill memory with blank entries.
constexpr int maximumCommands = 1'000'000;
CommandFile readCommandFile(const QString &path, int maximumEntries = maximumCommands);

} // namespace catalog
