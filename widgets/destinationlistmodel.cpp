/*
 * Serves a list of destinations to a view, working out the texts of a row only when a role asks
 * for them. The destinations are one list that only grows at its end; beside it runs a cache of
 * the same length, telling by row whether the host is refused. Both flags, which greys a row, and
 * the tooltip read that cache, while the reason itself is worked out anew each time. Verdict and
 * reason both come from hostRefusal, so a greyed row has an explanation that agrees with it.
 */
#include "widgets/destinationlistmodel.h"

#include "widgets/matchdelegate.h"

#include "base/localeencoding.h"
#include "base/localentry.h"
#include "base/visibletext.h"
#include "launch/terminalline.h"

#include <QFile>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// The file a host came from and what ssh takes for reaching it, one per line.
QString details(const catalog::Destination &destination, const catalog::UserPaths &paths)
{
    if (destination.file.isEmpty())
        return DestinationListModel::tr("This computer");
    const base::LocaleEncoding encoding;
    QStringList lines { base::visibleText(paths.shownPath(QFile::decodeName(destination.file))) };
    // Values that the file leaves out get no line: a host with only a user and a port gives three
    // lines, the file, User and Port.
    const auto add = [&lines, &encoding](const char *keyword, const QByteArray &value) {
        if (!value.isEmpty())
            lines.append(QLatin1String(keyword) + QLatin1String(": ") + base::visibleText(encoding.decode(value)));
    };
    add("HostName", destination.details.hostName);
    add("User", destination.details.user);
    add("Port", destination.details.port);
    add("ProxyJump", destination.details.proxyJump);
    if (destination.details.matchMayChange)
        lines.append(DestinationListModel::tr("(a Match block may change this)"));
    return lines.join(QLatin1Char('\n'));
}

// No value means that the host can be run on. This computer is let through before the rules for
// host names are applied.
std::optional<launch::HostNameRefusal> hostRefusal(const catalog::Destination &destination)
{
    if (base::isLocalDestination(destination.bytes))
        return std::nullopt;
    return launch::hostNameRefusal(destination.bytes);
}

QString reasonText(const launch::HostNameRefusal &refusal)
{
    using Reason = launch::HostNameRefusal::Reason;
    switch (refusal.reason) {
    case Reason::Empty:
        return DestinationListModel::tr("it has no name");
    case Reason::TooLong:
        return DestinationListModel::tr("its name is longer than %1 bytes").arg(launch::maximumHostNameBytes);
    case Reason::NotUtf8:
        return DestinationListModel::tr("its name is not valid UTF-8");
    case Reason::LeadingDash:
        return DestinationListModel::tr("its name starts with \u201c-\u201d, which ssh would take for an option");
    case Reason::Character:
        // The character is one UCS-4 code point, which may take two QChars.
        return DestinationListModel::tr("its name holds \u201c%1\u201d, which a host name cannot hold")
            .arg(base::visibleText(QString::fromUcs4(&refusal.character, 1)));
    }
    return {};
}

// Whom ssh logs in as and where, as user@hostname, as far as the host's file says; nothing
// where it says neither.
QString userAtHostName(const catalog::Destination &destination)
{
    const catalog::HostDetails &details = destination.details;
    if (details.hostName.isEmpty() && details.user.isEmpty())
        return {};
    const base::LocaleEncoding encoding;
    // Where only the user is declared, the entry's own name stands for the host: web1 with the
    // user ann gives ann@web1. With only a host name there is no @ at all.
    const QString hostName = details.hostName.isEmpty() ? destination.name : encoding.decode(details.hostName);
    return base::visibleText(details.user.isEmpty() ? hostName : encoding.decode(details.user) + QLatin1Char('@') + hostName);
}

} // namespace

DestinationListModel::DestinationListModel(catalog::UserPaths paths, QObject *parent)
    : QAbstractListModel(parent)
    , m_paths(std::move(paths))
{
}

int DestinationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_destinations.size());
}

QVariant DestinationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_destinations.size())
        return {};
    const catalog::Destination &destination = m_destinations[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return destination.name;
    case BytesRole:
        return destination.bytes;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        // What a screen reader says of the entry is what the tooltip shows the mouse.
        QString text = details(destination, m_paths);
        if (isRefused(index.row()))
            text += QLatin1Char('\n') + tr("Nothing can run on this host: %1.").arg(refusal(index.row()));
        // A tooltip is rich text: written with everything escaped, no file can make it render markup.
        return role == Qt::ToolTipRole ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
    }
    case MatchDelegate::AsideRole:
        return userAtHostName(destination);
    default:
        return {};
    }
}

void DestinationListModel::setDestinations(const QList<catalog::Destination> &destinations)
{
    Q_ASSERT(std::equal(m_destinations.cbegin(), m_destinations.cend(), destinations.cbegin()));
    // The new list begins with the rows held, so an equal size brings nothing new, and an
    // insertion of no rows must not be announced.
    if (destinations.size() <= m_destinations.size())
        return;
    // With 10 rows held and 25 given, rows 10 to 24 are announced.
    beginInsertRows(QModelIndex(), rowCount(), static_cast<int>(destinations.size()) - 1);
    m_destinations = destinations;
    // Verdicts already reached stay, and the new rows start as Unknown. The cache has to grow
    // before endInsertRows, as a view may ask for the flags of the new rows at once.
    m_refused.resize(static_cast<size_t>(destinations.size()), Refused::Unknown);
    endInsertRows();
}

const QList<catalog::Destination> &DestinationListModel::destinations() const
{
    return m_destinations;
}

Qt::ItemFlags DestinationListModel::flags(const QModelIndex &index) const
{
    // Without ItemIsEnabled the row cannot be picked, which is also what FilterPopup tests before
    // it chooses a match.
    if (index.isValid() && index.row() < m_destinations.size() && isRefused(index.row()))
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index);
}

// The row must be in range, which data and flags check before they call this.
bool DestinationListModel::isRefused(int row) const
{
    // A reference, so that the verdict below is written into the cache, from a const method too.
    Refused &refused = m_refused[static_cast<size_t>(row)];
    if (refused == Refused::Unknown)
        refused = hostRefusal(m_destinations[row]) ? Refused::Yes : Refused::No;
    return refused == Refused::Yes;
}

QString DestinationListModel::refusal(int row) const
{
    // A row out of range, such as the -1 of a box with no current entry, gets the same empty text
    // as a host that can be run on.
    if (row < 0 || row >= m_destinations.size())
        return {};
    const std::optional<launch::HostNameRefusal> found = hostRefusal(m_destinations[row]);
    return found ? reasonText(*found) : QString();
}
