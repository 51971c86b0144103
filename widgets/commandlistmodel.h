#pragma once

#include "catalog/commandfile.h"

#include <QAbstractListModel>

// The entries of the command box: what it shows, and the bytes that run (BytesRole). A plain
// list, so that filling the box with a long command file costs little more than reading it.
class CommandListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { BytesRole = Qt::UserRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void clear();
    void append(const catalog::CommandList &commands);
    catalog::Command command(int row) const;
    // The first row whose entry is text, or -1.
    int row(const QString &text) const;
    const catalog::CommandList &commands() const;

    // How much of an entry the popup list shows.
    static constexpr int shownLength = 300;

private:
    catalog::CommandList m_commands;
};
