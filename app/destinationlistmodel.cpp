#include "app/destinationlistmodel.h"

#include "catalog/localeencoding.h"
#include "catalog/userpaths.h"
#include "catalog/visibletext.h"

#include <QStringList>
#include <QTextDocument>

namespace {

// The file a host came from and what ssh takes for reaching it, one per line. Written as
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
    if (destination.details.matchMayChange)
        lines.append(DestinationListModel::tr("(a Match block may change this)"));
    return Qt::convertFromPlainText(lines.join(QLatin1Char('\n')), Qt::WhiteSpacePre);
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
