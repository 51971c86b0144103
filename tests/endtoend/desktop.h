#pragma once

#include "tests/endtoend/processgroup.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// An X server on a free display with the Xfce window manager (compositor off), so that
// maximised and kept-open windows are real window states.
class Desktop
{
public:
    static constexpr QSize screenSize { 1280, 800 };

    Desktop();

    // Empty when the desktop came up; otherwise what went wrong.
    QString error() const;
    QString display() const;
    // The system environment with this desktop's DISPLAY and a private runtime folder.
    QProcessEnvironment environment() const;

    // xdotool, xprop and friends, run against this display.
    std::optional<QByteArray> x11(const QString &program, const QStringList &arguments, int timeoutMs = 10000) const;

private:
    QTemporaryDir m_runtime;
    QString m_display;
    QString m_error;
    std::unique_ptr<ProcessGroup> m_xServer;
    std::unique_ptr<ProcessGroup> m_windowManager;
};
