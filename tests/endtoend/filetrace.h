#pragma once

#include <QString>
#include <QStringList>

// What an strace log of the file calls (strace -f -e trace=execve,open,...) says one program did
// under a folder; the programs it started count once they run something else.
struct FileTrace
{
    int reads = 0; // files opened under the folder for reading only
    QStringList changes; // every other call under the folder, as strace logged it
};

FileTrace readFileTrace(const QString &logFile, const QString &folder, const QString &program);
