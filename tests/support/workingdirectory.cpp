/*
 * Moves the process into a temporary tree and back, and supplies forms.
 */
#include "tests/support/workingdirectory.h"

#include <QDir>
#include <QFile>

WorkingDirectory::WorkingDirectory()
    : m_previous(QDir::currentPath())
{
    QDir::setCurrent(tree.path());
}

WorkingDirectory::~WorkingDirectory()
{
    // The body runs before the members are destroyed, so the process has left the folder when tree
    // goes.
    QDir::setCurrent(m_previous);
}

void WorkingDirectory::placeForm(const QString &fileName, const QByteArray &contents) const
{
    // A null array and an empty one count alike.
    if (contents.isEmpty())
        tree.makeDirectory(QStringLiteral("ui/") + fileName);
    else
        tree.write(QStringLiteral("ui/") + fileName, contents);
}

QByteArray projectForm()
{
    QFile form(QStringLiteral(TOLVANE_SOURCE_DIR "/ui/tolvane.ui"));
    if (!form.open(QIODevice::ReadOnly))
        qFatal("cannot read the project's form");
    return form.readAll();
}
