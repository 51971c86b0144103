#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The words that xfce4-terminal makes of its -e argument, split by GLib as the terminal splits
// it. A line that GLib refuses gives no words, and a warning that says why: a line that it
// accepts always gives one at least.
QByteArrayList terminalWords(const QByteArray &commandLine);
