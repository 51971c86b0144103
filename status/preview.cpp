/*
 * Words what a press of the run button would do, or why it would not run. preview() for one press
 * asks for a refused destination, a refused command, excess length and an empty command, in that
 * order, and the first that applies decides the sentence; the overload for several presses gathers
 * these sentences under a heading. Destination names and commands go through base::visibleText
 * before they are shown. No state is kept between calls.
 */
#include "status/preview.h"

#include "base/localeencoding.h"
#include "base/visibletext.h"

#include <QCoreApplication>
#include <QStringList>
#include <QStringView>

namespace status {

namespace {

// The texts are the dialog's, translated in its context.
class Dialog
{
    Q_DECLARE_TR_FUNCTIONS(Tolvane)
};

// A long command is shown by its start and its end, the count of what lies between them in the
// middle: showing it all would only slow every change, and its end is where a "; touch X" hides.
QString shownInPart(const QString &command)
{
    // Counted in UTF-16 units: a command of 10000 is shown whole, one of 12000 as its first 5000,
    // a marker for 2000 and its last 5000.
    constexpr int shownAtEachEnd = 5000;
    const auto size = command.size();
    if (size <= 2 * shownAtEachEnd)
        return base::visibleText(command);
    // Neither end starts or ends inside a surrogate pair.
    auto startEnd = shownAtEachEnd;
    // With a high surrogate at index 4999 its other half would fall into the hidden part, so the
    // start shrinks to 4999 units and the whole pair is counted as not shown.
    if (command[startEnd - 1].isHighSurrogate())
        --startEnd;
    auto endStart = size - shownAtEachEnd;
    // The mirror case: a low surrogate at the cut belongs to a pair begun in the hidden part, so
    // the end starts one unit later.
    if (command[endStart].isLowSurrogate())
        ++endStart;
    return base::visibleText(QStringView(command).left(startEnd))
        + Dialog::tr("⟨%n characters not shown⟩", nullptr, static_cast<int>(endStart - startEnd))
        + base::visibleText(QStringView(command).mid(endStart));
}

} // namespace

// Builds user@host:port from the parts that are set. An empty result means that there is nothing
// to add to the name, and preview() then leaves out the parentheses.
QString address(const catalog::Destination &destination)
{
    const catalog::HostDetails &details = destination.details;
    if (details.hostName.isEmpty() && details.user.isEmpty() && details.port.isEmpty())
        return {};
    const base::LocaleEncoding encoding;
    // The configured values are bytes to be decoded, while the name that stands in for a missing
    // host name is already text.
    QString hostName = details.hostName.isEmpty() ? destination.name : encoding.decode(details.hostName);
    // A colon in the host name would run into the one before the port: ::1 with port 2222 becomes
    // [::1]:2222, and without a port stays ::1. The user is put in front afterwards, outside the
    // brackets.
    if (!details.port.isEmpty() && hostName.contains(QLatin1Char(':')))
        hostName = QLatin1Char('[') + hostName + QLatin1Char(']');
    QString text = hostName;
    if (!details.user.isEmpty())
        text.prepend(encoding.decode(details.user) + QLatin1Char('@'));
    if (!details.port.isEmpty())
        text += QLatin1Char(':') + encoding.decode(details.port);
    // Done once all configured parts are joined, and before the translated remark is added.
    text = base::visibleText(text);
    if (details.matchMayChange)
        text += QLatin1Char(' ') + Dialog::tr("(a Match block may change this)");
    return text;
}

// Gives the first reason against the command, or nothing when it may run. Only typed text is
// checked for hidden characters and for whether the locale can write it.
std::optional<QString> commandRefusal(const QString &command, bool typed, bool onHost)
{
    const base::LocaleEncoding encoding;
    if (typed) {
        // Asked before the next check, whose message quotes the character itself: a hidden one
        // would not be seen there, so it is named by its code point marker alone.
        if (const std::optional<char32_t> hidden = base::firstHiddenCharacter(command))
            return Dialog::tr("the command holds %1, a character that shows as nothing, as a space or as something other "
                              "than what runs.")
                .arg(base::codePointMarker(*hidden));
        if (const std::optional<char32_t> unwritable = encoding.firstUnwritable(command))
            return Dialog::tr("%1 (%2) cannot be written in this locale's encoding, %3.")
                .arg(QString::fromUcs4(&*unwritable, 1), base::codePointMarker(*unwritable), QString::fromLatin1(encoding.name()));
    }
    if (!onHost)
        return std::nullopt;
    // Applies to typed commands and to those from a file alike, but only when they go to a host.
    if (const std::optional<char32_t> hiding = encoding.firstHidingPunctuation(command))
        return Dialog::tr("%1 (%2) is written in this locale's encoding, %3, with a byte of ASCII punctuation, which a shell "
                          "on the host that reads bytes would run as that punctuation.")
            .arg(QString::fromUcs4(&*hiding, 1), base::codePointMarker(*hiding), QString::fromLatin1(encoding.name()));
    return std::nullopt;
}

QString preview(const Press &press)
{
    QString destination = base::visibleText(press.destination);
    if (!press.address.isEmpty())
        destination += QStringLiteral(" (%1)").arg(press.address);
    // Comes before the command is looked at, so a press with both a bad destination and a bad
    // command reports the destination.
    if (!press.destinationRefusal.isEmpty())
        return Dialog::tr("Cannot run on %1: %2.").arg(destination, press.destinationRefusal);
    if (const std::optional<QString> refusal = commandRefusal(press.command, press.typed, press.onHost))
        return Dialog::tr("Does not run on %1: %2").arg(destination, *refusal);
    if (press.tooLongBytes)
        return Dialog::tr("Too long to run (%1 bytes)").arg(*press.tooLongBytes);
    // Only a command of no characters counts as a shell; one of spaces is previewed as a command.
    if (press.command.isEmpty())
        return press.sudo ? Dialog::tr("Opens a shell on %1 as root").arg(destination) : Dialog::tr("Opens a shell on %1").arg(destination);
    // One arg() call with both values keeps a "%1" or "%2" inside the command as text; chained
    // calls would replace it.
    return press.sudo ? Dialog::tr("Runs on %1 with sudo: %2").arg(destination, shownInPart(press.command))
                      : Dialog::tr("Runs on %1: %2").arg(destination, shownInPart(press.command));
}

QString preview(const QList<Press> &presses, bool tooLongTogether)
{
    const int count = static_cast<int>(presses.size());
    QStringList lines { Dialog::tr("%n destinations", nullptr, count) };
    // A press that cannot run still gets its line, with its own reason, so three presses give the
    // heading and three previews in their order.
    for (const Press &press : presses)
        lines.append(preview(press));
    // One terminal line carries the tabs of all requests, so presses that each fit alone can still
    // be too long together.
    if (tooLongTogether)
        lines.append(Dialog::tr("Too long to run on %n destinations", nullptr, count));
    return lines.join(QLatin1Char('\n'));
}

QString highlighted(const QString &preview)
{
    return Dialog::tr("Highlighted: %1").arg(preview);
}

QString noDestinationMatches(const QString &typed)
{
    return Dialog::tr("No destination matches \u201c%1\u201d: choose one to run the command.").arg(base::visibleText(typed));
}

QString notRun(const QString &why)
{
    return Dialog::tr("Not run: %1").arg(why);
}

QString droppedOutputLines(qint64 lines)
{
    // tr() takes the count for %n as an int, hence the cast.
    return Dialog::tr("Nothing reads standard output: %n of its lines were dropped.", nullptr, static_cast<int>(lines));
}

} // namespace status
