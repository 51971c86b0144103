/*
 * Maps each match to a row of the box's model and passes questions about it on to that model. Only
 * row numbers are held, so they mean something only while the box's rows stay as they were when
 * searched.
 */
#include "widgets/filteredrows.h"

#include "widgets/matchdelegate.h"

#include <QComboBox>

#include <utility>

FilteredRows::FilteredRows(const QComboBox *box, const base::EntrySearch *search, QObject *parent)
    : QAbstractListModel(parent)
    , m_box(box)
    , m_search(search)
{
}

int FilteredRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant FilteredRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // The search knows entries by the box's rows, not by their places among the matches.
    if (role == MatchDelegate::MatchedTextRole)
        return QVariant::fromValue(m_search->matchedText(boxRow(index.row())));
    return m_box->model()->index(boxRow(index.row()), m_box->modelColumn()).data(role);
}

Qt::ItemFlags FilteredRows::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    return m_box->model()->flags(m_box->model()->index(boxRow(index.row()), m_box->modelColumn()));
}

void FilteredRows::setRows(QVector<int> rows)
{
    // A reset makes a view forget its current index, so a match is highlighted only after this
    // call.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int FilteredRows::boxRow(int row) const
{
    return m_rows.at(row);
}
