#pragma once

#include <QString>
#include <QStringList>

// The command files of the end-to-end tests. Every command writes what it saw into a file in the
// folder that the tests substitute for the word RESULTS.
extern const QString results;
// The destination entry of this computer.
extern const QString localEntry;
// The default command file, offered for every destination after the blank entry.
extern const QStringList defaultCommands;
// The command file of web1, offered after the default commands.
extern const QStringList hostCommands;

// Each default command by the result it writes, in the order of defaultCommands.
enum class DefaultCommand { LocalListed, LocalSudo, Held, Started, LongStarted };
// Each of web1's commands by the result it writes, in the order of hostCommands.
enum class HostCommand { RemotePlain, RemoteSudo, RemoteX11, Special };
