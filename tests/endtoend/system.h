#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// What the tests ask of the system they run on.

// Runs a short helper program to its end, at most timeoutMs. Its standard output, or nothing
// when it failed, could not start or did not end in time.
std::optional<QByteArray> runHelper(const QString &program, const QStringList &arguments, int timeoutMs = 10000,
                                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The current user's name and home directory in the password database, which is where ssh and
// sshd look, whatever HOME says.
QString userName();
QString passwordDatabaseHome();

// Whether a process that this user can see holds the file at path open: a result that a
// command writes is whole once its writer let go of it.
bool isOpenInAnyProcess(const QString &path);
