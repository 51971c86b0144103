#pragma once

#include <QByteArray>
#include <QString>

namespace launch {

// What a press of the run button hands to the launch. The destination and the command are bytes:
// those of the file they came from, or typed text in the locale's encoding, which is what the
// shell gets, whatever the box could show of them.
struct LaunchRequest
{
    QByteArray destination; // the local entry's text or an SSH host, verbatim
    QByteArray command; // the command text, verbatim (not trimmed)
    // The option fragments as they stand at the press
    QString runwithsudo;
    QString maxtermwindow;
    QString holdtermwindow;
    QString x11forwarding;
};

} // namespace launch
