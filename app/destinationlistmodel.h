#pragma once

#include "catalog/destinations.h"

#include <QAbstractListModel>
#include <QList>

// The entries of the destination box: the name shown, the bytes that ssh gets (Qt::UserRole),
// a tooltip naming the host's file and what it declares for reaching the host, and the host's
// user@hostname for the list of matches (MatchDelegate::AsideRole), each made when it is shown. A plain list, so that 10,000 hosts cost no item objects.
class DestinationListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void append(const QList<catalog::Destination> &destinations);
    const QList<catalog::Destination> &destinations() const;

private:
    QList<catalog::Destination> m_destinations;
};
