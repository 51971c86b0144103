#pragma once

#include "catalog/destinations.h"

#include <QList>
#include <QString>

#include <optional>

namespace status {

// Where ssh goes for a host, as user@hostname:port, as far as its configuration says, every
// invisible character spelt out; empty when it says none of them.
QString address(const catalog::Destination &destination);

// Why a command is not run on a destination, if it is not. Typed text: a character that the box
// does not show as what runs (as a command file line with it is left out), or one that the
// locale's encoding cannot write, which would run as a '?', a glob. On a host, any text: a
// character whose bytes hold ASCII punctuation, which a host's shell reading bytes runs as that
// punctuation.
std::optional<QString> commandRefusal(const QString &command, bool typed, bool onHost);

// What a press would do on one destination, as the dialog knows it.
struct Press
{
    QString destination; // as the box shows it
    QString address; // address(), or empty
    QString destinationRefusal; // why nothing may run there, translated; empty when it may
    QString command; // as the box shows it
    bool typed = false; // whether the command is typed text rather than an entry
    bool onHost = false;
    bool sudo = false;
    // The bytes of a command whose terminal line the system would refuse to start
    std::optional<int> tooLongBytes;
};

// "Runs on web1 (deploy@192.0.2.10): uptime", or why it does not.
QString preview(const Press &press);
// "3 destinations", then the preview of each, and whether their one line fits.
QString preview(const QList<Press> &presses, bool tooLongTogether);

// A highlighted match's preview, as if it were chosen.
QString highlighted(const QString &preview);
// A destination search that matched nothing.
QString noDestinationMatches(const QString &typed);
// What kept a press from running.
QString notRun(const QString &why);
// A press found standard output full, and dropped lines in all.
QString droppedOutputLines(qint64 lines);

} // namespace status
