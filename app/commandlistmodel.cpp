/*
 * Serves commands to Qt views as a flat list of their texts, which grows at its end and is emptied
 * whole.
 */
#include "commandlistmodel.h"

int CommandListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_commands.size());
}

QVariant CommandListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_commands.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_commands[index.row()].text;
}

void CommandListModel::clear()
{
    // With no rows the range below would be 0 to -1, which beginRemoveRows does not take.
    if (m_commands.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
    m_commands.clear();
    endRemoveRows();
}

void CommandListModel::append(const QList<catalog::Command> &commands)
{
    if (commands.isEmpty())
        return;
    // The last row is inclusive: 2 commands added to 3 become rows 3 to 4.
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + static_cast<int>(commands.size()) - 1);
    m_commands.append(commands);
    endInsertRows();
}

// The row must exist, and the reference lasts only until the list changes.
const catalog::Command &CommandListModel::command(int row) const
{
    return m_commands.at(row);
}
