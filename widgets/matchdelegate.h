#pragma once

#include "base/entrysearch.h"

#include <QStyledItemDelegate>
#include <QVector>

#include <functional>

// Paints a row of the list of matches: the parts of the entry's name that the search found in
// bold, and beside the name, dimmed, what else the entry is known by (a host's user@hostname).
// A marked row shows a check mark. It only paints: the row keeps the size that the style gives
// it, so that the list's rows stay of one height.
class MatchDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Role {
        MatchedTextRole = Qt::UserRole + 1, // QVector<base::MatchedText>: where the name matched
        AsideRole, // QString: shown dimmed after the name; none for an empty one
    };

    // isMarked says which rows are marked, as they are painted.
    explicit MatchDelegate(std::function<bool(const QModelIndex &)> isMarked, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // What paint() shows of the row: the style's option for it, with a check mark where the row
    // is marked.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool(const QModelIndex &)> m_isMarked;
};

Q_DECLARE_METATYPE(base::MatchedText)
