#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// As Xlib declares them: its header defines names (Status, Bool) that Qt's headers use, so it
// comes after them in the files that use it, and not here.
typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

// A connection of its own to the X server, read by a thread of its own as events arrive, so
// that the time of each is taken when the server sends it, not when an event loop gets to it.
class XEventThread
{
public:
    using Clock = std::chrono::steady_clock;

    // Each runs on the thread.
    struct Handlers
    {
        // Once the connection is open, before any event is read: false when it cannot watch.
        std::function<bool(Display *)> start;
        // Before each wait for more events.
        std::function<void(Display *)> beforeWait;
        // Each event, with the time it was read.
        std::function<void(Display *, const XEvent &, Clock::time_point)> event;
    };

    explicit XEventThread(Handlers handlers);
    ~XEventThread();
    XEventThread(const XEventThread &) = delete;
    XEventThread &operator=(const XEventThread &) = delete;

    // Whether it has started watching.
    bool ready() const;

private:
    void run();

    const Handlers m_handlers;
    std::atomic<bool> m_ready { false };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
