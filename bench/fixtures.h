#pragma once

#include <QString>
#include <QTemporaryDir>

// A home folder for benchmarks: SSH hosts, one file each, included by ~/.ssh/config, and a
// default command file.
class BenchHome
{
public:
    BenchHome(int hosts, int defaultCommands);

    // One home of each size for the whole run, made when first asked for.
    static const BenchHome &shared(int hosts, int defaultCommands);

    QString path() const;
    QString sshConfigDirectory() const;
    QString defaultCommandFile() const;
    // The bytes of every file in the home: what a program that reads them all reads.
    qint64 fileBytes() const;

private:
    QTemporaryDir m_directory;
};
