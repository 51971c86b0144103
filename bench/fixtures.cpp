/*
 * Builds a throwaway home folder on disk and hands out its paths and total size. The constructor
 * makes the folders first, then writes the files into them; the path methods work from the
 * temporary directory alone, so the constructor can already use them.
 */
#include "bench/fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <map>
#include <memory>

namespace {

// Does not create parent folders; a failed open or short write ends the program through qFatal.
void write(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

BenchHome::BenchHome(int hosts, int defaultCommands)
{
    QDir().mkpath(sshConfigDirectory());
    QDir().mkpath(m_directory.filePath(QStringLiteral(".config/tolvane")));
    // Set up as the README says, so that ssh and other readers of its configuration find the hosts.
    write(m_directory.filePath(QStringLiteral(".ssh/config")), "Include config.d/*\n");
    for (int i = 0; i < hosts; ++i) {
        const QByteArray name = "host-" + QByteArray::number(i);
        write(sshConfigDirectory() + QLatin1Char('/') + QString::fromLatin1(name),
              "# " + name + "\nHost " + name + "\n    HostName 192.0.2." + QByteArray::number(i % 250) +
                  "\n    User deploy\n    Port 22\n");
    }
    QByteArray commands;
    for (int i = 0; i < defaultCommands; ++i)
        commands += "journalctl --unit service-" + QByteArray::number(i) + " --since today --no-pager\n";
    write(defaultCommandFile(), commands);
}

const BenchHome &BenchHome::shared(int hosts, int defaultCommands)
{
    static std::map<std::pair<int, int>, std::unique_ptr<BenchHome>> homes;
    // A new size inserts a null pointer, filled below; later calls with the same pair get the same
    // home, which lives until the program exits.
    std::unique_ptr<BenchHome> &home = homes[{ hosts, defaultCommands }];
    if (!home)
        home = std::make_unique<BenchHome>(hosts, defaultCommands);
    return *home;
}

QString BenchHome::path() const
{
    return m_directory.path();
}

QString BenchHome::sshConfigDirectory() const
{
    return m_directory.filePath(QStringLiteral(".ssh/config.d"));
}

QString BenchHome::defaultCommandFile() const
{
    return m_directory.filePath(QStringLiteral(".config/tolvane/commands.txt"));
}

qint64 BenchHome::fileBytes() const
{
    qint64 bytes = 0;
    // Hidden is needed because everything written lies under .ssh and .config.
    QDirIterator files(path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}
