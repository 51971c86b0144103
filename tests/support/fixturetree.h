#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A temporary directory tree for fixtures, removed with the object.
class FixtureTree
{
public:
    FixtureTree();

    QString path(const QString &relativePath = QString()) const;
    // Writes a file, creating the folders on the way.
    void write(const QString &relativePath, const QByteArray &contents) const;
    void makeDirectory(const QString &relativePath) const;
    void makeFifo(const QString &relativePath) const;
    void makeSymbolicLink(const QString &target, const QString &relativePath) const;

private:
    QTemporaryDir m_directory;
};

// Sets (or, given nothing, unsets) an environment variable for the lifetime of the object, then
// restores it.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_previous;
};
