#include "app/destinationlistmodel.h"

#include "catalog/localeencoding.h"
#include "catalog/visibletext.h"

#include <QStringList>
#include <QTextDocument>

#include <utility>

namespace {

// The file a host came from and what it declares about reaching it, one per line.
QString details(const catalog::Destination &destination, const catalog::UserPaths &paths)
{
    if (destination.file.isEmpty())
        return DestinationListModel::tr("This computer");
    const catalog::LocaleEncoding encoding;
    QStringList lines { catalog::visibleText(paths.shownPath(destination.file)) };
    const auto add = [&lines, &encoding](const char *keyword, const QByteArray &value) {
        if (!value.isEmpty())
            lines.append(QLatin1String(keyword) + QLatin1String(": ") + catalog::visibleText(encoding.decode(value)));
    };
    add("HostName", destination.details.hostName);
    add("User", destination.details.user);
    add("Port", destination.details.port);
    add("ProxyJump", destination.details.proxyJump);
    return lines.join(QLatin1Char('\n'));
}

// Written as rich text with everything escaped, so that no file can make the tooltip render markup.
QString toolTip(const catalog::Destination &destination, const catalog::UserPaths &paths)
{
    return Qt::convertFromPlainText(details(destination, paths), Qt::WhiteSpacePre);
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
        return toolTip(destination, m_paths);
    // What a screen reader says of the entry, as the tooltip shows it to the mouse.
    case Qt::AccessibleDescriptionRole:
        return details(destination, m_paths);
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
