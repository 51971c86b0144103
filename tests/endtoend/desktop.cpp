#include "tests/endtoend/desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

Desktop::Desktop()
{
    // -displayfd: the server picks a free display and writes its number to standard output.
    const QString displayFile = m_runtime.filePath(QStringLiteral("display"));
    m_xServer = std::make_unique<ProcessGroup>(
        QStringLiteral("Xvfb"),
        QStringList { "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                      QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height()) },
        QProcessEnvironment::systemEnvironment(), displayFile);
    const QDeadlineTimer deadline(20000);
    QByteArray number;
    while (m_xServer->isRunning() && !deadline.hasExpired()) {
        QFile file(displayFile);
        if (file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n')) {
            file.seek(0);
            number = file.readAll().trimmed();
            break;
        }
        QThread::msleep(50);
    }
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start");
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number);

    m_windowManager = std::make_unique<ProcessGroup>(QStringLiteral("xfwm4"),
                                                     QStringList { "--compositor=off", "--sm-client-disable" },
                                                     environment());
    // The window manager is up once it has claimed the screen.
    while (!deadline.hasExpired()) {
        const std::optional<QByteArray> check = x11(QStringLiteral("xprop"), { "-root", "_NET_SUPPORTING_WM_CHECK" });
        if (check && check->contains("window id"))
            return;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("xfwm4 did not manage the screen");
}

QString Desktop::error() const
{
    return m_error;
}

QString Desktop::display() const
{
    return m_display;
}

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

std::optional<QByteArray> Desktop::x11(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    return runHelper(program, arguments, timeoutMs, environment());
}
