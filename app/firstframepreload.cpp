#include "app/firstframepreload.h"

#include <QFont>
#include <QFontMetrics>
#include <QImageReader>

#include <system_error>

FirstFramePreload::FirstFramePreload()
{
    try {
        m_thread = std::thread([] {
            QFontMetrics(QFont()).height();
            QImageReader::supportedImageFormats();
        });
    } catch (const std::system_error &) {
        // Without a thread, the dialog's thread loads both when it first needs them.
    }
}

FirstFramePreload::~FirstFramePreload()
{
    if (m_thread.joinable())
        m_thread.join();
}
