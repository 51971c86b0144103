#pragma once

#include <QString>

// The option fragments: ready-made pieces of the terminal line, each with one space on either
// side when on and empty when off.
namespace launch::fragments {

// " sudo -S ": sudo reads the password from the terminal's standard input
QString sudo(bool on);
// " --maximize ": xfce4-terminal opens its window maximised
QString maximize(bool on);
// " --hold ": xfce4-terminal keeps its window open after the command has ended
QString hold(bool on);
// " -X ": ssh forwards X11
QString x11Forwarding(bool on);

} // namespace launch::fragments
