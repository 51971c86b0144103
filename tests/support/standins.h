#pragma once

#include "tests/support/fixturetree.h"

#include <QByteArrayList>
#include <QStringList>

#include <optional>

// Stand-ins for the programs that a launch calls, first on PATH while the object lives:
// xfce4-terminal (also prints "xfce4-terminal ran" on stdout), sudo (then runs the rest of its
// command line after -S) and bash. Each records the arguments that it was called with.
class StandIns
{
public:
    StandIns();

    // The arguments of the last call of program, or nothing when it was not called.
    std::optional<QStringList> arguments(const QString &program) const;
    // The same, byte for byte.
    std::optional<QByteArrayList> argumentBytes(const QString &program) const;
    void forgetCalls() const;

    // From now on xfce4-terminal stays until releaseTerminals(), at most a minute, as the first
    // one started (the terminal server) stays until its window closes.
    void holdTerminals() const;
    void releaseTerminals() const;
    // How many times xfce4-terminal has been started since the last forgetCalls().
    int terminalsStarted() const;

private:
    FixtureTree m_tree;
    ScopedEnvironment m_path;
};
