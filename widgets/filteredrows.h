#pragma once

#include "base/entrysearch.h"

#include <QAbstractListModel>
#include <QVector>

class QComboBox;

// The rows of the box's model that match, best first, showing what the box's own list shows
// and where the search found them.
class FilteredRows : public QAbstractListModel
{
    Q_OBJECT

public:
    FilteredRows(const QComboBox *box, const base::EntrySearch *search, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // A row that the box offers greyed is offered greyed here, and cannot be picked.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setRows(QVector<int> rows);
    int boxRow(int row) const;

private:
    const QComboBox *m_box;
    const base::EntrySearch *m_search;
    QVector<int> m_rows;
};
