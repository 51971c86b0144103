#pragma once

#include <QByteArray>
#include <QString>

namespace launch {

// Whether the locale's encoding can hold a byte of printable ASCII inside a character (Big5,
// GBK, GB18030, Shift_JIS): a shell reading bytes, or one that reads characters and meets an
// escape put after a lead byte, would read a '`' or '\' that the box does not show.
bool localeHidesAsciiInCharacters();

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
    // Whether the locale's characters can hold ASCII bytes, as it is when the request is made:
    // then a command that is not ASCII travels as octal escapes only (terminalline.cpp).
    bool asciiInCharacters = localeHidesAsciiInCharacters();
};

} // namespace launch
