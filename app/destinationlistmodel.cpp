#include "app/destinationlistmodel.h"

#include "app/matchdelegate.h"

#include "catalog/localeencoding.h"
#include "catalog/userpaths.h"
#include "catalog/visibletext.h"

#include <QStringList>
#include <QTextDocument>

namespace {

// The file a host came from and what it declares about reaching it, one per line. Written as
// rich text with everything escaped, so that no file can make the tooltip render markup.
QString toolTip(const catalog::Destination &destination)
{
    if (destination.file.isEmpty())
        return DestinationListModel::tr("This computer");
    const catalog::LocaleEncoding encoding;
    QStringList lines { catalog::visibleText(catalog::UserPaths::current().shownPath(destination.file)) };
    const auto add = [&lines, &encoding](const char *keyword, const QByteArray &value) {
        if (!value.isEmpty())
            lines.append(QLatin1String(keyword) + QLatin1String(": ") + catalog::visibleText(encoding.decode(value)));
    };
    add("HostName", destination.details.hostName);
    add("User", destination.details.user);
    add("Port", destination.details.port);
    add("ProxyJump", destination.details.proxyJump);
    return Qt::convertFromPlainText(lines.join(QLatin1Char('\n')), Qt::WhiteSpacePre);
}

// Whom ssh logs in as and where, as user@hostname, as far as the host's file says; nothing
// where it says neither.
QString userAtHostName(const catalog::Destination &destination)
{
    const catalog::HostDetails &details = destination.details;
    if (details.hostName.isEmpty() && details.user.isEmpty())
        return {};
    const catalog::LocaleEncoding encoding;
    const QString hostName = details.hostName.isEmpty() ? destination.name : encoding.decode(details.hostName);
    return catalog::visibleText(details.user.isEmpty() ? hostName : encoding.decode(details.user) + QLatin1Char('@') + hostName);
}

} // namespace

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
    case Qt::UserRole:
        return destination.bytes;
    case Qt::ToolTipRole:
        return toolTip(destination);
    case MatchDelegate::AsideRole:
        return userAtHostName(destination);
    default:
        return {};
    }
}

void DestinationListModel::append(const QList<catalog::Destination> &destinations)
{
    if (destinations.isEmpty())
        return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + static_cast<int>(destinations.size()) - 1);
    m_destinations.append(destinations);
    endInsertRows();
}

const QList<catalog::Destination> &DestinationListModel::destinations() const
{
    return m_destinations;
}
