/*
 * Turns what reading the SSH configuration and a command file left out into translated sentences
 * for the status area. The functions work from their arguments alone and keep nothing between
 * calls. A note is appended only when its count, list or optional reports something, so an empty
 * result means that there is nothing to tell. Source texts with their own singular are chosen here
 * rather than left to the translation.
 */
#include "status/notes.h"

#include "base/regularfile.h"

#include <QCoreApplication>
#include <QList>

namespace status {

namespace {

// The texts are the dialog's, translated in its context.
class Dialog
{
    // Gives the class a static tr() that looks texts up in the context Tolvane; under another name
    // the lookup would find no translation and show the source text.
    Q_DECLARE_TR_FUNCTIONS(Tolvane)
};

// "3, 7, 12", at most five of them and the count of the rest.
QString lineNumbers(const QList<int> &numbers)
{
    // Seven numbers 1 to 7 give "1, 2, 3, 4, 5 and 2 more"; exactly five give no tail, so the
    // count of the rest is at least 1.
    constexpr int shownAtMost = 5;
    QStringList shown;
    for (int i = 0; i < numbers.size() && i < shownAtMost; ++i)
        shown.append(QString::number(numbers[i]));
    QString text = shown.join(QLatin1String(", "));
    if (numbers.size() > shownAtMost)
        text += Dialog::tr(" and %n more", nullptr, static_cast<int>(numbers.size()) - shownAtMost);
    return text;
}

} // namespace

QString readingHosts(int hostFiles)
{
    // Zero or less stands for a count that is not known yet, so the text names no number.
    if (hostFiles <= 0)
        return Dialog::tr("Reading SSH hosts\u2026");
    return hostFiles == 1 ? Dialog::tr("Reading 1 SSH host\u2026") : Dialog::tr("Reading %Ln SSH hosts\u2026", nullptr, hostFiles);
}

QStringList discoveryNotes(const catalog::DiscoveryNotes &notes, int hostsListed)
{
    QStringList lines;
    if (notes.cutShort)
        lines.append(Dialog::tr("Not every SSH host is listed: %1.").arg(*notes.cutShort));
    if (notes.sshViewCutShort)
        lines.append(Dialog::tr("Which files ssh reads, and what it takes for each host, is not known: %1.").arg(*notes.sshViewCutShort));
    // hostsListed only chooses the wording: 4 missed of 4 listed says that ssh knows none of them,
    // 3 of 4 gives the count.
    if (notes.hostsSshMisses > 0) {
        // Put in as %1, so that a translation cannot alter the line that the user is to copy. In
        // the counted text tr() fills %n first and leaves %1 for arg().
        const QString line = QStringLiteral("Include config.d/*");
        lines.append(notes.hostsSshMisses == hostsListed
                         ? Dialog::tr("ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line "
                                      "\u201c%1\u201d at the top of ~/.ssh/config.")
                               .arg(line)
                         : Dialog::tr("ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the "
                                      "line \u201c%1\u201d at the top of ~/.ssh/config.",
                                      nullptr, notes.hostsSshMisses)
                               .arg(line));
    }
    if (notes.hostsNotListed > 0)
        lines.append(notes.hostsNotListed == 1
                         ? Dialog::tr("1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.")
                         : Dialog::tr("%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.",
                                      nullptr, notes.hostsNotListed));
    return lines;
}

QStringList commandFileNotes(const catalog::CommandFile &file, const QString &shownPath)
{
    QStringList lines;
    if (file.overReadLimit) {
        // The shift turns bytes into whole MiB, rounding down. Both values go into one arg() call,
        // which fills the places in a single pass, so a "%2" in the path stays as it is.
        lines.append(Dialog::tr("Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.")
                         .arg(shownPath, QString::number(base::maximumFileSize >> 20)));
    }
    if (!file.tooLongLines.isEmpty()) {
        // Both texts take the same three arguments in the same order, so the one arg() call below
        // serves either.
        const QString note = file.tooLongLines.size() == 1
            ? Dialog::tr("Left out of the list: %1, line %2 is longer than the box can show (%3 characters).")
            : Dialog::tr("Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).");
        lines.append(note.arg(shownPath, lineNumbers(file.tooLongLines), QString::number(catalog::maximumCommandLength)));
    }
    if (file.linesBeyondTheLimit > 0) {
        // Here the count is %1 and the path %2, the other way round from the other notes.
        lines.append(Dialog::tr("Left out of the list: the last %1 lines of %2, beyond %3 entries.")
                         .arg(QString::number(file.linesBeyondTheLimit), shownPath, QString::number(catalog::maximumCommands)));
    }
    if (!file.leftOutLines.isEmpty()) {
        const QString note = file.leftOutLines.size() == 1
            ? Dialog::tr("Left out of the list: %1, line %2 holds a hidden or control character: the box would show "
                         "another command than the one that runs.")
            : Dialog::tr("Left out of the list: %1, lines %2 hold a hidden or control character: the box would show "
                         "another command than the one that runs.");
        lines.append(note.arg(shownPath, lineNumbers(file.leftOutLines)));
    }
    return lines;
}

} // namespace status
