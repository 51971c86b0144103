#pragma once

#include <QString>

namespace launch {

// What a press of the run button hands to the launch.
struct LaunchRequest
{
    QString destination; // the local entry's text or an SSH host, verbatim
    QString command; // the command text, verbatim (not trimmed)
    // The option fragments as they stand at the press
    QString runwithsudo;
    QString maxtermwindow;
    QString holdtermwindow;
    QString x11forwarding;
};

} // namespace launch
