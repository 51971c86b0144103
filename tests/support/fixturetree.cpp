/*
 * Builds fixtures under one temporary directory and changes environment variables for a scope. The
 * tree's methods resolve names through path(), create the folders needed and abort the run through
 * qFatal() on failure, so callers have no result to check. ScopedEnvironment objects for one
 * variable must end in reverse order, as each puts back what it found.
 */
#include "tests/support/fixturetree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

FixtureTree::FixtureTree()
{
    if (!m_directory.isValid())
        qFatal("cannot create a temporary directory: %s", qPrintable(m_directory.errorString()));
}

QString FixtureTree::path(const QString &relativePath) const
{
    return relativePath.isEmpty() ? m_directory.path() : m_directory.filePath(relativePath);
}

void FixtureTree::write(const QString &relativePath, const QByteArray &contents) const
{
    const QString filePath = path(relativePath);
    QDir().mkpath(QFileInfo(filePath).path());
    QFile file(filePath);
    // A failed write() returns -1, which equals no size, so one comparison covers short and failed
    // writes.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write fixture %s", qPrintable(filePath));
}

void FixtureTree::makeDirectory(const QString &relativePath) const
{
    if (!QDir().mkpath(path(relativePath)))
        qFatal("cannot create fixture folder %s", qPrintable(relativePath));
}

void FixtureTree::makeFifo(const QString &relativePath) const
{
    const QString fifoPath = path(relativePath);
    QDir().mkpath(QFileInfo(fifoPath).path());
    if (::mkfifo(QFile::encodeName(fifoPath).constData(), 0600) != 0)
        qFatal("cannot create FIFO %s", qPrintable(fifoPath));
}

void FixtureTree::makeSymbolicLink(const QString &target, const QString &relativePath) const
{
    const QString linkPath = path(relativePath);
    QDir().mkpath(QFileInfo(linkPath).path());
    // The target is stored as given, not resolved in the tree: "a" in the link "sub/l" means
    // "sub/a", and need not exist.
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()) != 0)
        qFatal("cannot create link %s", qPrintable(linkPath));
}

// Only the pointer to the name is kept, so the name must outlive the object. qgetenv() gives an
// empty value for unset and empty variables alike; m_wasSet tells them apart.
ScopedEnvironment::ScopedEnvironment(const char *name, const std::optional<QByteArray> &value)
    : m_name(name)
    , m_wasSet(qEnvironmentVariableIsSet(name))
    , m_previous(qgetenv(name))
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_wasSet)
        qputenv(m_name, m_previous);
    else
        qunsetenv(m_name);
}
