#pragma once

#include "catalog/destinations.h"
#include "catalog/userpaths.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <vector>

// The entries of the destination box: the name shown, the bytes that ssh gets (BytesRole), a
// tooltip and accessible description naming the host's file (under paths' home, written with ~)
// and what it declares for reaching the host, and the host's user@hostname for the list of
// matches (MatchDelegate::AsideRole), each made when it is asked for. A host that no terminal
// line may name is listed greyed and cannot be chosen; its tooltip and description say why. A
// plain list, so that 10,000 hosts cost no item objects.
class DestinationListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { BytesRole = Qt::UserRole };

    explicit DestinationListModel(catalog::UserPaths paths, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Shows destinations, which begin with the rows shown so far: only rows after them are
    // added. The list is shared, not copied, so that 100,000 hosts cost the dialog's thread
    // nothing when they arrive.
    void setDestinations(const QList<catalog::Destination> &destinations);
    const QList<catalog::Destination> &destinations() const;
    // Why the destination of a row cannot be run on, translated; empty when it can.
    QString refusal(int row) const;

private:
    bool isRefused(int row) const;

    catalog::UserPaths m_paths;
    QList<catalog::Destination> m_destinations;
    // By row, computed once it is asked for: the popup asks for the flags of every row shown.
    enum class Refused : qint8 { Unknown, No, Yes };
    mutable std::vector<Refused> m_refused;
};
