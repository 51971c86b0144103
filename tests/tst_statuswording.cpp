// What the status area says, told the facts: a press's preview on one destination or several,
// why a command does not run, and the notes of what start-up and a command file left out.

#include "status/notes.h"
#include "status/preview.h"

#include "support/scopedlocale.h"

#include <QtTest>

using status::Press;

// These types are used as table columns below, and QTest stores table values in QVariants, which
// need the metatypes.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(catalog::Destination)
Q_DECLARE_METATYPE(catalog::DiscoveryNotes)
Q_DECLARE_METATYPE(catalog::CommandFile)

namespace {

// The plainest press, from which the other helpers start. Fields not set here keep their defaults,
// so a row shows just the facts that matter to its sentence.
Press localPress(const QString &command)
{
    Press press;
    press.destination = QStringLiteral("Local (On this Computer)");
    press.command = command;
    return press;
}

// Without an address the preview names the destination alone, with no empty parentheses after it.
Press hostPress(const QString &command, const QString &address = QString())
{
    Press press = localPress(command);
    press.destination = QStringLiteral("web1");
    press.address = address;
    press.onHost = true;
    return press;
}

// Takes its press by value and returns the changed copy, so that it can be wrapped around another
// helper inside a table row.
Press withSudo(Press press)
{
    press.sudo = true;
    return press;
}

// Marks the command as typed by the user and not taken from a list. That decides whether a hidden
// character stops the command or is merely spelt out.
Press typed(Press press)
{
    press.typed = true;
    return press;
}

// The name is web1 in every case and only the details vary. An empty string stands for a detail
// that the configuration does not declare.
catalog::Destination host(const char *hostName, const char *user, const char *port, bool matchMayChange = false)
{
    catalog::Destination destination { QStringLiteral("web1"), "web1", "/home/u/.ssh/config.d/web1", {} };
    destination.details.hostName = hostName;
    destination.details.user = user;
    destination.details.port = port;
    destination.details.matchMayChange = matchMayChange;
    return destination;
}

// The lists hold line numbers. With both lists empty and the other arguments left at their
// defaults, this is a file from which nothing was left out.
catalog::CommandFile commandFile(QList<int> leftOut, QList<int> tooLong, int beyondTheLimit = 0, bool overReadLimit = false)
{
    catalog::CommandFile file;
    file.leftOutLines = std::move(leftOut);
    file.tooLongLines = std::move(tooLong);
    file.linesBeyondTheLimit = beyondTheLimit;
    file.overReadLimit = overReadLimit;
    return file;
}

} // namespace

// Each test hands made-up facts to a function of the status namespace and mostly compares whole
// sentences, so a change of wording has to be made here as well. Nothing is read from the user's
// own configuration.
class TestStatusWording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preview_data()
    {
        QTest::addColumn<Press>("press");
        QTest::addColumn<QString>("expected");

        QTest::newRow("local command") << localPress(QStringLiteral("ls -la")) << QStringLiteral("Runs on Local (On this Computer): ls -la");
        QTest::newRow("with sudo") << withSudo(localPress(QStringLiteral("apt update")))
                                   << QStringLiteral("Runs on Local (On this Computer) with sudo: apt update");
        QTest::newRow("host with its address") << hostPress(QStringLiteral("uptime"), QStringLiteral("deploy@192.0.2.10"))
                                               << QStringLiteral("Runs on web1 (deploy@192.0.2.10): uptime");
        // An empty command is a valid press: it opens a shell, so the sentence changes and no
        // colon with nothing after it is left.
        QTest::newRow("empty command opens a shell") << hostPress(QString()) << QStringLiteral("Opens a shell on web1");
        QTest::newRow("shell with sudo is root's") << withSudo(hostPress(QString())) << QStringLiteral("Opens a shell on web1 as root");
        // Single spaces stay as they are, but a run of three is counted, since the status area
        // could show it as one. U+202E turns the direction of the text after it, so it is named
        // and never passed on.
        QTest::newRow("invisible characters spelt out")
            << localPress(QStringLiteral("echo   a\tb\u202E")) << QStringLiteral("Runs on Local (On this Computer): echo⟨3 spaces⟩a⟨tab⟩b⟨U+202E⟩");
        // The helper always names web1, so a lambda called on the spot makes the press and changes
        // its destination. A name is cleaned in the same way as a command.
        QTest::newRow("destination's control characters spelt out")
            << [] { Press press = hostPress(QStringLiteral("ls")); press.destination = QStringLiteral("web\x1b"); return press; }()
            << QStringLiteral("Runs on web⟨U+001B⟩: ls");

        // A refusal takes the place of the command, which is not shown at all. The reason is given
        // without a full stop, and the preview adds it.
        Press refused = hostPress(QStringLiteral("ls"));
        refused.destinationRefusal = QStringLiteral("its name holds a space");
        QTest::newRow("refused destination") << refused << QStringLiteral("Cannot run on web1: its name holds a space.");
        QTest::newRow("typed hidden character") << typed(hostPress(QStringLiteral("echo a\u200Bb")))
                                                << QStringLiteral("Does not run on web1: the command holds ⟨U+200B⟩, a character that "
                                                                  "shows as nothing, as a space or as something other than what runs.");
        // The same command as in the row above, but not marked as typed. It runs, and the
        // character is spelt out so that it can be seen.
        QTest::newRow("an entry's hidden character is the file's, shown")
            << hostPress(QStringLiteral("echo a\u200Bb")) << QStringLiteral("Runs on web1: echo a⟨U+200B⟩b");
        // A tooLongBytes above zero replaces the whole sentence: neither the destination nor the
        // command is mentioned.
        Press tooLong = localPress(QStringLiteral("x"));
        tooLong.tooLongBytes = 200000;
        QTest::newRow("too long to run") << tooLong << QStringLiteral("Too long to run (200000 bytes)");

        // 5000, 3 and 5000 characters make 10,003. The first and the last 5000 are shown, so
        // exactly the three in the middle are counted as left out.
        const QString longCommand = QString(5000, QLatin1Char('a')) + QString(3, QLatin1Char('b')) + QString(5000, QLatin1Char('c'));
        QTest::newRow("long command shown by its ends")
            << localPress(longCommand)
            << QStringLiteral("Runs on Local (On this Computer): ") + QString(5000, QLatin1Char('a')) + QStringLiteral("⟨3 characters not shown⟩")
                + QString(5000, QLatin1Char('c'));
        // Neither end may split a surrogate pair: the pair that straddles the cut is left out whole.
        const QString emoji = QStringLiteral("\U0001F600");
        // Each emoji takes two UTF-16 units, so the length is 4999 + 2 + 2 + 2 + 4999 = 10,004. A
        // cut after 5000 units from either end would fall inside an emoji. Each end therefore
        // stops at 4999, and the note counts 6 units: two emoji and two letters.
        const QString pairs = QString(4999, QLatin1Char('a')) + emoji + QString(2, QLatin1Char('b')) + emoji + QString(4999, QLatin1Char('c'));
        QTest::newRow("long command cut between characters")
            << localPress(pairs)
            << QStringLiteral("Runs on Local (On this Computer): ") + QString(4999, QLatin1Char('a')) + QStringLiteral("⟨6 characters not shown⟩")
                + QString(4999, QLatin1Char('c'));
        // The border case: two ends of 5000 cover the whole command, so there is nothing to leave
        // out and no note.
        QTest::newRow("command of exactly 10,000 characters is shown whole")
            << localPress(QString(10000, QLatin1Char('z'))) << QStringLiteral("Runs on Local (On this Computer): ") + QString(10000, QLatin1Char('z'));
    }

    void preview()
    {
        QFETCH(Press, press);
        QFETCH(QString, expected);
        QCOMPARE(status::preview(press), expected);
    }

    void severalDestinations()
    {
        // The two presses differ in kind and address, so the expected text also shows that the
        // lines keep the order of the list.
        const QList<Press> presses { hostPress(QStringLiteral("uptime"), QStringLiteral("192.0.2.10")), localPress(QStringLiteral("uptime")) };
        QCOMPARE(status::preview(presses, false),
                 QStringLiteral("2 destinations\nRuns on web1 (192.0.2.10): uptime\nRuns on Local (On this Computer): uptime"));
        // With the flag set the sentence about length has to come last. Only that line is
        // compared, so this check says nothing about the lines before it.
        QCOMPARE(status::preview(presses, true).split(QLatin1Char('\n')).last(), QStringLiteral("Too long to run on 2 destinations"));
    }

    void address_data()
    {
        QTest::addColumn<catalog::Destination>("destination");
        QTest::addColumn<QString>("expected");

        // An empty result is what lets the preview leave out the parentheses.
        QTest::newRow("nothing declared") << host("", "", "") << QString();
        QTest::newRow("host name") << host("192.0.2.10", "", "") << QStringLiteral("192.0.2.10");
        // With no host name declared, ssh connects to the name itself, so the user is put before
        // web1.
        QTest::newRow("user alone goes to the name") << host("", "deploy", "") << QStringLiteral("deploy@web1");
        QTest::newRow("user, host name and port") << host("192.0.2.10", "deploy", "2222") << QStringLiteral("deploy@192.0.2.10:2222");
        // The brackets keep the colons of the address apart from the colon before the port. The
        // next row has no port and so needs none.
        QTest::newRow("IPv6 address with a port") << host("2001:db8::1", "", "22") << QStringLiteral("[2001:db8::1]:22");
        QTest::newRow("IPv6 address without a port") << host("2001:db8::1", "", "") << QStringLiteral("2001:db8::1");
        // The values are still shown, as they are the best known, and the remark is added after
        // them.
        QTest::newRow("Match may change it") << host("192.0.2.10", "", "", true)
                                             << QStringLiteral("192.0.2.10 (a Match block may change this)");
        // Printed raw, this sequence would clear a terminal. Only the escape character is spelt
        // out; the rest is harmless text without it and stays as written.
        QTest::newRow("control character spelt out") << host("evil\x1b[2J", "", "") << QStringLiteral("evil⟨U+001B⟩[2J");
    }

    void address()
    {
        QFETCH(catalog::Destination, destination);
        QFETCH(QString, expected);
        QCOMPARE(status::address(destination), expected);
    }

    // The locale's encoding decides what typed text may run: a character it cannot write would run
    // as a '?'; on a host, one whose bytes hold ASCII punctuation would run as that punctuation.
    void commandRefusalInTheLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("onHost");
        QTest::addColumn<QString>("expected");

        QTest::newRow("UTF-8 writes everything") << QByteArray("C.UTF-8") << QStringLiteral("echo ж") << true << true << QString();
        // The Cyrillic letter has no place in Latin-1. The message gives both the letter and its
        // code point, so that it can be found even where it is not displayed.
        QTest::newRow("Latin-1 cannot write ж") << QByteArray("en_US.ISO-8859-1") << QStringLiteral("echo ж") << true << false
                                                << QStringLiteral("ж (⟨U+0436⟩) cannot be written in this locale's encoding, ISO-8859-1.");
        // The same command in the same locale, but not typed: an entry is not written anew from
        // text, so the encoding cannot spoil it.
        QTest::newRow("an entry runs as its bytes") << QByteArray("en_US.ISO-8859-1") << QStringLiteral("echo ж") << false << false << QString();
        // The second byte of this character is 0x60, the backquote, with which a shell begins a
        // command substitution. The command is refused although it is an entry, since on a host
        // the bytes themselves are the danger.
        QTest::newRow("Big5 trail byte is a backquote, on a host")
            << QByteArray("zh_TW.BIG5") << QStringLiteral("echo 亡") << false << true
            << QStringLiteral("亡 (⟨U+4EA1⟩) is written in this locale's encoding, Big5, with a byte of ASCII punctuation, which a "
                              "shell on the host that reads bytes would run as that punctuation.");
        // Big5 can write the character, so the check on typed text passes, and the check on bytes
        // applies to hosts only.
        QTest::newRow("Big5 locally: bash reads it in the locale") << QByteArray("zh_TW.BIG5") << QStringLiteral("echo 亡") << true << false << QString();
    }

    void commandRefusalInTheLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, command);
        QFETCH(bool, typed);
        QFETCH(bool, onHost);
        QFETCH(QString, expected);
        // Has to be a named object: it must live until commandRefusal() has looked at the locale,
        // and a temporary would be gone at the end of this line.
        const ScopedLocale scoped(locale);
        // Not every machine has these locales. The skip ends the test for this row only, and the
        // other rows still run.
        if (!scoped.isSet())
            QSKIP("the locale cannot be built here");
        // An empty expected text stands for no refusal, which value_or() turns into an empty
        // string.
        QCOMPARE(status::commandRefusal(command, typed, onHost).value_or(QString()), expected);
    }

    void readingHosts_data()
    {
        QTest::addColumn<int>("hostFiles");
        QTest::addColumn<QString>("expected");
        // -1 stands for a number that is not known yet. It gives the same words as zero, so no
        // figure is shown before there is one to count.
        QTest::newRow("not listed yet") << -1 << QStringLiteral("Reading SSH hosts…");
        QTest::newRow("none") << 0 << QStringLiteral("Reading SSH hosts…");
        QTest::newRow("one") << 1 << QStringLiteral("Reading 1 SSH host…");
        // The digits are grouped as the locale in use does it, so the expected text is built with
        // QLocale and not written out.
        QTest::newRow("many") << 10000 << QStringLiteral("Reading %1 SSH hosts…").arg(QLocale().toString(10000));
    }

    void readingHosts()
    {
        QFETCH(int, hostFiles);
        QFETCH(QString, expected);
        QCOMPARE(status::readingHosts(hostFiles), expected);
    }

    void discoveryNotes_data()
    {
        QTest::addColumn<catalog::DiscoveryNotes>("notes");
        QTest::addColumn<int>("hostsListed");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("nothing to say") << catalog::DiscoveryNotes() << 3 << QStringList();
        // Both cuts are reported, each in a sentence of its own: the first concerns the list of
        // hosts, the second what ssh would read. The reasons come without a full stop.
        catalog::DiscoveryNotes cut;
        cut.cutShort = QStringLiteral("the budget of 250,000 files ran out in ~/.ssh/config.d/x");
        cut.sshViewCutShort = QStringLiteral("the budget ran out");
        QTest::newRow("cut short, twice") << cut << 3
                                          << QStringList { QStringLiteral("Not every SSH host is listed: the budget of 250,000 files ran out in ~/.ssh/config.d/x."),
                                                           QStringLiteral("Which files ssh reads, and what it takes for each host, is not "
                                                                          "known: the budget ran out.") };
        catalog::DiscoveryNotes missesAll;
        missesAll.hostsSshMisses = 3;
        // Three hosts are missed and three are listed, so the note can speak of none of them and
        // needs no number.
        QTest::newRow("ssh misses every host") << missesAll << 3
                                               << QStringList { QStringLiteral("ssh itself does not read ~/.ssh/config.d, so it knows none of these "
                                                                               "hosts: add the line “Include config.d/*” at the top of ~/.ssh/config.") };
        // The same notes with five hosts listed: now 3 of 5 are missed, so the wording gives the
        // number.
        QTest::newRow("ssh misses some") << missesAll << 5
                                         << QStringList { QStringLiteral("ssh itself does not read the files of 3 of these hosts in ~/.ssh/config.d: "
                                                                         "add the line “Include config.d/*” at the top of ~/.ssh/config.") };
        catalog::DiscoveryNotes oneNotListed;
        oneNotListed.hostsNotListed = 1;
        // Zero hosts listed does not silence this note. One host takes the singular, is, and the
        // four of the next row take are.
        QTest::newRow("one not listed") << oneNotListed << 0
                                        << QStringList { QStringLiteral("1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in "
                                                                        "~/.ssh/config.d.") };
        catalog::DiscoveryNotes someNotListed;
        someNotListed.hostsNotListed = 4;
        QTest::newRow("some not listed") << someNotListed << 0
                                         << QStringList { QStringLiteral("4 hosts in ~/.ssh/config are not listed: Tolvane lists one host per file "
                                                                         "in ~/.ssh/config.d.") };
    }

    void discoveryNotes()
    {
        QFETCH(catalog::DiscoveryNotes, notes);
        QFETCH(int, hostsListed);
        QFETCH(QStringList, expected);
        QCOMPARE(status::discoveryNotes(notes, hostsListed), expected);
    }

    void commandFileNotes_data()
    {
        QTest::addColumn<catalog::CommandFile>("file");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("nothing left out") << commandFile({}, {}) << QStringList();
        // One line takes the singular throughout: line, holds.
        QTest::newRow("one hidden line") << commandFile({ 4 }, {})
                                         << QStringList { QStringLiteral("Left out of the list: ~/.config/tolvane/web1, line 4 holds a hidden or "
                                                                         "control character: the box would show another command than the one "
                                                                         "that runs.") };
        // Seven lines were left out. The first five are named, and the remaining 7 - 5 = 2 are
        // only counted, which keeps the note short for a file with many such lines.
        QTest::newRow("many hidden lines, five named")
            << commandFile({ 1, 2, 3, 4, 5, 6, 7 }, {})
            << QStringList { QStringLiteral("Left out of the list: ~/.config/tolvane/web1, lines 1, 2, 3, 4, 5 and 2 more hold a hidden or "
                                            "control character: the box would show another command than the one that runs.") };
        // Two lines are fewer than five, so both are named and no count of further ones follows.
        QTest::newRow("too long lines") << commandFile({}, { 2, 9 })
                                        << QStringList { QStringLiteral("Left out of the list: ~/.config/tolvane/web1, lines 2, 9 are longer "
                                                                        "than the box can show (32767 characters).") };
        QTest::newRow("beyond the limit") << commandFile({}, {}, 12)
                                          << QStringList { QStringLiteral("Left out of the list: the last 12 lines of ~/.config/tolvane/web1, "
                                                                          "beyond 1000000 entries.") };
        // The file is not read at all in this case, so the note speaks of the whole file and names
        // no lines.
        QTest::newRow("larger than any file is read")
            << commandFile({}, {}, 0, true)
            << QStringList { QStringLiteral("Left out of the list: all of ~/.config/tolvane/web1, which is larger than 256 MiB, more than "
                                            "any file is read.") };
        // The notes have a fixed order: lines that are too long, then lines beyond the limit, then
        // hidden characters. It follows neither the line numbers, 1 and 3, nor the order of the
        // helper's arguments.
        QTest::newRow("each in its order") << commandFile({ 3 }, { 1 }, 2)
                                           << QStringList { QStringLiteral("Left out of the list: ~/.config/tolvane/web1, line 1 is longer than "
                                                                           "the box can show (32767 characters)."),
                                                            QStringLiteral("Left out of the list: the last 2 lines of ~/.config/tolvane/web1, "
                                                                           "beyond 1000000 entries."),
                                                            QStringLiteral("Left out of the list: ~/.config/tolvane/web1, line 3 holds a hidden "
                                                                           "or control character: the box would show another command than the "
                                                                           "one that runs.") };
    }

    void commandFileNotes()
    {
        QFETCH(catalog::CommandFile, file);
        QFETCH(QStringList, expected);
        // The path is handed over as text to show and appears in the notes exactly so, with its
        // tilde.
        QCOMPARE(status::commandFileNotes(file, QStringLiteral("~/.config/tolvane/web1")), expected);
    }

    void shortLines()
    {
        QCOMPARE(status::highlighted(QStringLiteral("Runs on web1: ls")), QStringLiteral("Highlighted: Runs on web1: ls"));
        // What was typed into the destination box is spelt out like a command: the tab at its end
        // would otherwise be invisible, and the reason for the failed match with it.
        QCOMPARE(status::noDestinationMatches(QStringLiteral("wbe\t")), QStringLiteral("No destination matches “wbe⟨tab⟩”: choose one to run the command."));
        QCOMPARE(status::notRun(QStringLiteral("no xfce4-terminal")), QStringLiteral("Not run: no xfce4-terminal"));
        QCOMPARE(status::droppedOutputLines(3), QStringLiteral("Nothing reads standard output: 3 of its lines were dropped."));
    }
};

// The functions tested return strings and show nothing, so the test runs without a display.
QTEST_GUILESS_MAIN(TestStatusWording)
#include "tst_statuswording.moc"
