/*
 * Opens a connection of its own on the thread and passes its events to the handlers until the
 * destructor sets the stop flag and joins.
 */
#include "bench/xeventthread.h"

#include <utility>

#include <X11/Xlib.h>

#include <poll.h>

XEventThread::XEventThread(Handlers handlers)
    : m_handlers(std::move(handlers))
    , m_thread([this] { run(); })
{
}

XEventThread::~XEventThread()
{
    m_stop = true;
    m_thread.join();
}

bool XEventThread::ready() const
{
    return m_ready;
}

void XEventThread::run()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    if (!m_handlers.start(display)) {
        XCloseDisplay(display);
        return;
    }
    // Waits until the server has handled what start() requested, so that ready() does not tell too
    // early.
    XSync(display, False);
    m_ready = true;
    while (!m_stop) {
        if (m_handlers.beforeWait)
            m_handlers.beforeWait(display);
        XFlush(display);
        if (!XPending(display)) {
            // The 5 ms limit lets the loop notice m_stop without events.
            pollfd connection { ConnectionNumber(display), POLLIN, 0 };
            ::poll(&connection, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        m_handlers.event(display, event, Clock::now());
    }
    XCloseDisplay(display);
}
