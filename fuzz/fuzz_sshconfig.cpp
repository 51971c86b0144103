// The input is a config.d entry followed by up to seven more files, each after a line "----",
// stored as ~/.ssh/f1 ... ~/.ssh/f7 where the first file can Include them. Whatever the files
// hold, the reader must end, not crash, and name either no host or a concrete one.

#include "catalog/sshconfigreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int includedFiles = 7;

// Absolute paths and ~user would reach the machine's own files, which are not under test.
bool reachesOutsideTheTree(const QByteArray &input)
{
    for (int i = 0; i < input.size(); ++i) {
        const bool tokenStart = i == 0 || QByteArray(" \t\r\n=\"'").contains(input[i - 1]);
        if (tokenStart && input[i] == '/')
            return true;
        if (input[i] == '~' && (i + 1 == input.size() || input[i + 1] != '/'))
            return true;
    }
    return false;
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir home;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    if (reachesOutsideTheTree(input))
        return 0;

    QList<QByteArray> parts;
    int start = 0;
    for (int separator; parts.size() < includedFiles && (separator = input.indexOf("\n----\n", start)) >= 0; start = separator + 6)
        parts.append(input.mid(start, separator - start));
    parts.append(input.mid(start));

    QDir().mkpath(home.filePath(QStringLiteral(".ssh/config.d")));
    writeFile(home.filePath(QStringLiteral(".ssh/config.d/entry")), parts.value(0));
    for (int i = 1; i <= includedFiles; ++i)
        writeFile(home.filePath(QStringLiteral(".ssh/f%1").arg(i)), parts.value(i));

    catalog::SshConfigReader reader(QFile::encodeName(home.path()));
    const QByteArray host = reader.firstHost(QFile::encodeName(home.filePath(QStringLiteral(".ssh/config.d/entry"))));
    if (!host.isEmpty() && (host.startsWith('!') || host.contains('*') || host.contains('?')))
        std::abort();
    return 0;
}
