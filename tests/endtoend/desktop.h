#pragma once

#include "tests/endtoend/processgroup.h"

#include <QProcessEnvironment>
#include <QRect>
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

    // The ids of the visible windows of a class.
    QStringList visibleWindows(const QString &windowClass) const;
    // A window's property as xprop prints it.
    QString windowProperty(const QString &window, const QString &property) const;
    // The text in an xfce4-terminal window, as its Select All and Copy put it on the clipboard.
    std::optional<QString> terminalText(const QString &window) const;
    // Types into a window, as a person does.
    bool typeInto(const QString &window, const QString &text) const;
    // Asks the window manager to close a window, as a person does.
    bool closeWindow(const QString &window) const;
    // A window's frame (its client area and the window manager's decorations), on the screen.
    std::optional<QRect> frame(const QString &window) const;
    // The part of the screen that the window manager gives to windows.
    QRect workArea() const;

private:
    QTemporaryDir m_runtime;
    QString m_display;
    QString m_error;
    std::unique_ptr<ProcessGroup> m_xServer;
    std::unique_ptr<ProcessGroup> m_windowManager;
};
