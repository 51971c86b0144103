// Whatever a command file holds, reading it must not crash and must give one entry per line:
// no entry holds a line end or white space at either end.

#include "base/visibletext.h"
#include "catalog/commandfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstdint>
#include <cstdlib>

// Decode as a desktop session does, with UTF-8.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("commands.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        std::abort();
    file.close();

    // A byte-order mark that starts the file is dropped before the file is split into lines.
    const size_t start = size >= 3 && data[0] == 0xef && data[1] == 0xbb && data[2] == 0xbf ? 3 : 0;
    int lineEnds = 0;
    for (size_t i = start; i < size; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n')))
            ++lineEnds;
    }
    const catalog::CommandFile commands = catalog::readCommandFile(path);
    const bool unfinishedLastLine = size > start && data[size - 1] != '\n' && data[size - 1] != '\r';
    if (commands.commands.size() + commands.leftOutLines.size() + commands.tooLongLines.size() != lineEnds + (unfinishedLastLine ? 1 : 0))
        std::abort();
    for (int i = 0; i < commands.commands.size(); ++i) {
        const catalog::Command command = commands.commands.at(i);
        if (command.bytesToRun().contains('\n') || command.bytesToRun().contains('\r') || command.text != command.text.trimmed())
            std::abort();
        if (base::firstHiddenCharacter(command.text) || command.text.size() > catalog::maximumCommandLength)
            std::abort();
    }
    return 0;
}
