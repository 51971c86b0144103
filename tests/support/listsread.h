#pragma once

#include "app/tolvane.h"

#include <QSignalSpy>

// Until the lists of a dialog just built are in its boxes, at most 30 s: they are read off the
// dialog's thread and handed to it through its event loop, so the signal cannot come before
// this is called. A dialog whose form failed reads none.
inline bool waitForLists(const Tolvane &dialog)
{
    if (!dialog.formError().isEmpty())
        return true;
    QSignalSpy read(&dialog, &Tolvane::listsRead);
    return read.wait(30000);
}
