/*
 * Brings up an Xvfb display with xfwm4 on it, then acts on its windows by running small X
 * command-line tools and parsing what they print. The display number has to be known first, since
 * environment() hands it to the window manager and, through x11(), to each tool. A start that
 * fails is kept as text in m_error, so error() is to be asked before anything else is used. Window
 * ids travel as the strings that xdotool printed.
 */
#include "tests/endtoend/desktop.h"

#include "tests/endtoend/system.h"

#include <QFile>
#include <QMap>
#include <QTest>

Desktop::Desktop()
{
    // -displayfd: the server picks a free display and writes its number to standard output.
    const QString displayFile = m_runtime.filePath(QStringLiteral("display"));
    // Members are destroyed in reverse order of declaration: the window manager stops first, then
    // this server, and m_runtime with the display file goes last.
    m_xServer = std::make_unique<ProcessGroup>(
        QStringLiteral("Xvfb"),
        QStringList { "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                      QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height()) },
        QProcessEnvironment::systemEnvironment(), displayFile);
    QByteArray number;
    // The file may be read while the server is still writing it, so a number counts only with its
    // newline: "9" alone could be the start of "99". A server that exits ends the wait early.
    const auto displayWritten = [&] {
        QFile file(displayFile);
        const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (written.endsWith('\n'))
            number = written.trimmed();
        return !number.isEmpty() || !m_xServer->isRunning();
    };
    // The wait also succeeds when the server has exited, and then only the empty number shows the
    // failure.
    if (!QTest::qWaitFor(displayWritten, 20000) || number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start");
        return;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number);

    // The window manager is up once it has claimed the screen; on a loaded machine it has been
    // seen to take more than 20 s, and to exit at once, unable to open the display that Xvfb had
    // just reported: one that exits is started again, twice at most.
    int starts = 0;
    const auto startWindowManager = [this, &starts] {
        ++starts;
        m_windowManager = std::make_unique<ProcessGroup>(QStringLiteral("xfwm4"),
                                                         QStringList { "--compositor=off", "--sm-client-disable" },
                                                         environment());
    };
    startWindowManager();
    // The reply is judged by its text: a property that is set prints as "window id # 0x...", and
    // one that is not set yet prints without those words.
    const auto managing = [this, &starts, &startWindowManager] {
        const std::optional<QByteArray> check = x11(QStringLiteral("xprop"), { "-root", "_NET_SUPPORTING_WM_CHECK" });
        if (check && check->contains("window id"))
            return true;
        if (!m_windowManager->isRunning() && starts < 3)
            startWindowManager();
        return false;
    };
    if (!QTest::qWaitFor(managing, 60000))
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
    // A platform chosen for the test program itself, such as offscreen, would keep Qt programs
    // from opening windows on this display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    return environment;
}

std::optional<QByteArray> Desktop::x11(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    return runHelper(program, arguments, timeoutMs, environment());
}

namespace {

// The numbers after the '=' of a line that xprop prints for a list of cardinals.
QList<int> cardinals(const QString &printed)
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 25, 1" gives 1, 1, 25, 1. Text without '=' gives an
    // empty list, which is why callers check the size before indexing.
    QList<int> values;
    for (const QString &value : printed.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(value.trimmed().toInt());
    return values;
}

} // namespace

QStringList Desktop::visibleWindows(const QString &windowClass) const
{
    // A search that fails and one that finds nothing both give an empty list.
    const std::optional<QByteArray> found = x11(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--class", windowClass });
    return found ? QString::fromLatin1(*found).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

QString Desktop::windowProperty(const QString &window, const QString &property) const
{
    return QString::fromLatin1(x11(QStringLiteral("xprop"), { "-id", window, property }).value_or(QByteArray()));
}

std::optional<QString> Desktop::terminalText(const QString &window) const
{
    // The keys go to whichever window has the focus, hence the activation first. The terminal owns
    // the clipboard after the copy and serves its text on request, so it must still be open when
    // the helper reads it.
    if (!x11(QStringLiteral("xdotool"), { "windowactivate", "--sync", window })
        || !x11(QStringLiteral("xdotool"), { "key", "--delay", "150", "ctrl+shift+a", "ctrl+shift+c" }))
        return std::nullopt;
    const std::optional<QByteArray> text = x11(QStringLiteral(TOLVANE_CLIPBOARD_TEXT), {});
    return text ? std::optional<QString>(QString::fromUtf8(*text)) : std::nullopt;
}

bool Desktop::typeInto(const QString &window, const QString &text) const
{
    // "--" ends the options, so that text with a leading '-' is typed and not parsed.
    return x11(QStringLiteral("xdotool"), { "windowactivate", "--sync", window })
        && x11(QStringLiteral("xdotool"), { "type", "--delay", "30", "--", text });
}

bool Desktop::closeWindow(const QString &window) const
{
    // True means that the request was sent, not that the window has gone: its program may still
    // ask or take its time.
    return x11(QStringLiteral("wmctrl"), { "-i", "-c", window }).has_value();
}

std::optional<QRect> Desktop::frame(const QString &window) const
{
    // The order is left, right, top, bottom.
    const QList<int> extents = cardinals(windowProperty(window, QStringLiteral("_NET_FRAME_EXTENTS")));
    // xwininfo gives the client area's absolute position and size.
    const QString geometry = QString::fromLatin1(x11(QStringLiteral("xwininfo"), { "-id", window }).value_or(QByteArray()));
    QMap<QString, int> client;
    // Lines are keyed by what stands before the first colon. Values that are no number become 0,
    // which does no harm because only the four keys below are looked up.
    for (const QString &line : geometry.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        client.insert(line.section(QLatin1Char(':'), 0, 0).trimmed(), line.section(QLatin1Char(':'), 1).trimmed().toInt());
    if (extents.size() != 4 || !client.contains(QStringLiteral("Width")))
        return std::nullopt;
    // With extents 1, 1, 25, 1, a client area of 640x480 at 100,200 has a frame of 642x506 at
    // 99,175.
    return QRect(client.value(QStringLiteral("Absolute upper-left X")) - extents[0],
                 client.value(QStringLiteral("Absolute upper-left Y")) - extents[2],
                 client.value(QStringLiteral("Width")) + extents[0] + extents[1],
                 client.value(QStringLiteral("Height")) + extents[2] + extents[3]);
}

QRect Desktop::workArea() const
{
    // The property holds four numbers for each virtual desktop, and the first four are taken.
    // Without them the result is a null rectangle.
    const QList<int> area = cardinals(QString::fromLatin1(x11(QStringLiteral("xprop"), { "-root", "_NET_WORKAREA" }).value_or(QByteArray())));
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}
