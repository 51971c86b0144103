#pragma once

#include <QString>
#include <QTemporaryDir>

// A home folder for benchmarks: SSH hosts, one file each, and a default command file.
class BenchHome
{
public:
    BenchHome(int hosts, int defaultCommands);

    QString path() const;
    QString sshConfigDirectory() const;
    QString defaultCommandFile() const;

private:
    QTemporaryDir m_directory;
};
