#pragma once

#include <QString>

#include <functional>

// What a piece of work did in a child process of its own.
struct ChildOutcome
{
    QString failure; // empty when the work succeeded
    qint64 extraMemoryKiB = 0; // how much the child's peak resident memory grew while it worked
};

// Runs work in a forked child, so that a crash, a hang or a memory blow-up stays there and its
// memory can be measured alone. The work returns an empty string on success, else what failed.
// As root, asNobody drops the child to the unprivileged user nobody first, so that permissions
// apply. The child dies with the test if the test is stopped.
ChildOutcome runInChild(const std::function<QString()> &work, bool asNobody = false);
