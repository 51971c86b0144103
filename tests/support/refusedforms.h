#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

// Forms that the form check refuses.

// Files that a hostile form names: opened, a FIFO would block start-up and /dev/zero exhaust memory.
QByteArrayList namedFiles();

// A way around a list of refusals: what the form holds, and the refusal of it.
struct Bypass
{
    const char *what;
    QByteArray form;
    QString error;
};

// Each names the files above where it can, and acts where it cannot.
QList<Bypass> bypasses();

// A table of a row for each form, placed as ui/tolvane.ui, that cannot be read or that the
// check refuses, the bypasses among them: the columns form (none puts a folder in its place)
// and error (what the refusal starts with).
void refusedFormTable();
