/*
 * Starts the program on the given desktop, finds its dialog by the window title and drives it
 * through xdotool. The constructor stores the window id that activate() and clickRun() rely on, so
 * error() must be empty before input is sent. The choosing and typing methods are built from key()
 * and type(), and stop with false at the first step that fails. Only a reference to the desktop is
 * kept, so the desktop must outlive the session.
 */
#include "tests/endtoend/launchersession.h"

#include <QFile>
#include <QTest>

LauncherSession::LauncherSession(const Desktop &desktop, const QStringList &command,
                                 const QProcessEnvironment &environment, const QString &standardOutputFile)
    : m_desktop(desktop)
    , m_program(std::make_unique<ProcessGroup>(command.value(0), command.mid(1), environment, standardOutputFile))
{
    // One dialog is on the desktop at a time. A search fails outright when a window that it
    // looks at goes away meanwhile, as an earlier test's terminal may: it is asked again.
    std::optional<QByteArray> window;
    const auto appeared = [&] {
        window = m_desktop.x11(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--name", "^Tolvane$" });
        return window && !window->trimmed().isEmpty();
    };
    if (!QTest::qWaitFor(appeared, 60000)) {
        m_error = QStringLiteral("the dialog did not appear");
        return;
    }
    // xdotool prints one id a line; the first is taken.
    m_window = QString::fromLatin1(window->trimmed().split('\n').constFirst());
    // Under a wrapper such as strace this pid differs from that of m_program, which is the
    // wrapper. It is 0 when xdotool cannot tell.
    m_dialogProcess = m_desktop.x11(QStringLiteral("xdotool"), { "getwindowpid", m_window }).value_or("0").trimmed().toLongLong();
}

QString LauncherSession::error() const
{
    return m_error;
}

qint64 LauncherSession::processId() const
{
    return m_dialogProcess;
}

bool LauncherSession::waitForExit(int timeoutMs)
{
    // This waits for the program that was started, which under a wrapper is the wrapper and not
    // the dialog.
    return m_program->process().waitForFinished(timeoutMs);
}

int LauncherSession::exitCode() const
{
    const QProcess &process = m_program->process();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool LauncherSession::activate() const
{
    // --sync returns only once the window is active; keys sent earlier could land in another
    // window.
    return m_desktop.x11(QStringLiteral("xdotool"), { "windowactivate", "--sync", m_window }).has_value();
}

bool LauncherSession::key(const QString &keys) const
{
    // A mnemonic clicks its button only after a 100 ms animation; keys come slower than that.
    return activate() && m_desktop.x11(QStringLiteral("xdotool"), QStringList { "key", "--delay", "150" } + keys.split(QLatin1Char(' '))).has_value();
}

bool LauncherSession::type(const QString &text) const
{
    return activate() && m_desktop.x11(QStringLiteral("xdotool"), { "type", "--delay", "30", "--", text }).has_value();
}

bool LauncherSession::chooseDestination(const QString &text) const
{
    return key(QStringLiteral("alt+d")) && type(text) && key(QStringLiteral("Return"));
}

bool LauncherSession::chooseCommand(int index) const
{
    // Index 2 sends "alt+c Down Down" and index 0 only "alt+c", so the steps count from the entry
    // that is current when the box takes the focus.
    QStringList keys { QStringLiteral("alt+c") };
    for (int i = 0; i < index; ++i)
        keys.append(QStringLiteral("Down"));
    return key(keys.join(QLatin1Char(' ')));
}

bool LauncherSession::typeCommand(const QString &command) const
{
    // The old text is selected and deleted first, since typing alone could add to it.
    return key(QStringLiteral("alt+c ctrl+a BackSpace")) && type(command);
}

bool LauncherSession::clickRun(int clicks) const
{
    const std::optional<QByteArray> geometry = m_desktop.x11(QStringLiteral("xdotool"), { "getwindowgeometry", "--shell", m_window });
    if (!geometry || !activate())
        return false;
    // Both stay 0 if xdotool's WIDTH= and HEIGHT= lines are missing, and then no click is made. A
    // 400x300 dialog is clicked at 350,275, counted from its own top left corner.
    int width = 0;
    int height = 0;
    for (const QByteArray &line : geometry->split('\n')) {
        if (line.startsWith("WIDTH="))
            width = line.mid(6).toInt();
        else if (line.startsWith("HEIGHT="))
            height = line.mid(7).toInt();
    }
    // The run button sits in the bottom right-hand corner of the dialog.
    return width > 0 && height > 0
        && m_desktop.x11(QStringLiteral("xdotool"), { "mousemove", "--window", m_window, QString::number(width - 50),
                                                      QString::number(height - 25), "click", "--repeat", QString::number(clicks),
                                                      "--delay", "80", "1" })
               .has_value();
}

QList<qint64> LauncherSession::runningShells() const
{
    const QString pid = QString::number(m_dialogProcess);
    // The kernel lists here the children of the main thread, separated by spaces. A child that has
    // ended stays listed until it is reaped, and the empty part after the last space is skipped.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> shells;
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                shells.append(child.trimmed().toLongLong());
        }
    }
    return shells;
}
