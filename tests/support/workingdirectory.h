#pragma once

#include "tests/support/fixturetree.h"

#include <QByteArray>
#include <QString>

// Runs in a fresh working directory for the lifetime of the object, so that ui/ there holds the
// forms under test.
class WorkingDirectory
{
public:
    WorkingDirectory();
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

    // Puts a form into ui/ here; no contents puts a folder in its place.
    void placeForm(const QString &fileName, const QByteArray &contents) const;

    FixtureTree tree;

private:
    QString m_previous;
};

// The project's own main form, ui/tolvane.ui, to be edited into the form under test.
QByteArray projectForm();
