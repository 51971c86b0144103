#pragma once

#include <thread>

// Loads, on a thread of its own, what Qt loads once for the whole process on first use and the
// dialog's first frame waits for: the font database (the first text measured reads the whole
// font configuration, some 2.5 ms) and the image format plugins (Fusion draws a group box's
// frame from an image, and reading it loads every plugin that might read it). The dialog's
// thread meanwhile creates the window and waits for the window manager to frame it; where it
// needs either first, it waits for the lock that Qt holds while loading, and loads nothing
// twice. Make it once the application object exists; it is joined when it goes out of scope,
// before the application object that it uses.
class FirstFramePreload
{
public:
    FirstFramePreload();
    ~FirstFramePreload();
    FirstFramePreload(const FirstFramePreload &) = delete;
    FirstFramePreload &operator=(const FirstFramePreload &) = delete;

private:
    std::thread m_thread;
};
