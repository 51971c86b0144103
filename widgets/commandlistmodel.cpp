#include "widgets/commandlistmodel.h"

int CommandListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_commands.size());
}

// An editable box takes its text from the edit role, the popup list from the display role,
// which is shortened: laying out a whole entry of megabytes would freeze the popup, and no
// screen shows more of it.
QVariant CommandListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_commands.size())
        return {};
    if (role == BytesRole)
        return m_commands.bytesToRun(index.row());
    const QString text = m_commands.text(index.row());
    if (role == Qt::EditRole)
        return text;
    if (role == Qt::DisplayRole)
        return text.size() > shownLength ? text.left(shownLength) + QChar(0x2026) : text;
    return {};
}

void CommandListModel::clear()
{
    if (m_commands.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
    m_commands.clear();
    endRemoveRows();
}

void CommandListModel::append(const catalog::CommandList &commands)
{
    if (commands.isEmpty())
        return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + static_cast<int>(commands.size()) - 1);
    m_commands.append(commands);
    endInsertRows();
}

catalog::Command CommandListModel::command(int row) const
{
    return m_commands.at(row);
}

int CommandListModel::row(const QString &text) const
{
    return m_commands.indexOf(text);
}

const catalog::CommandList &CommandListModel::commands() const
{
    return m_commands;
}
