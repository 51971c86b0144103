/*
 * Draws one row of the match list in two passes: the style paints everything but the text, then a
 * QTextLayout paints the text, since bold and dimmed stretches need formats of their own. paint()
 * fills its option through initStyleOption(), so a check mark is already there when the style is
 * asked where the text goes. Marks, matched parts and the aside are read anew at each paint.
 */
#include "widgets/matchdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <utility>

namespace {

// Between the name and what is shown beside it.
const QString asideSeparator = QStringLiteral("   ");

QTextLayout::FormatRange formatted(int start, int length, const QTextCharFormat &format)
{
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = length;
    range.format = format;
    return range;
}

} // namespace

MatchDelegate::MatchDelegate(std::function<bool(const QModelIndex &)> isMarked, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_isMarked(std::move(isMarked))
{
}

void MatchDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The function must not be empty: calling an empty std::function throws.
    if (m_isMarked(index)) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = Qt::Checked;
    }
}

void MatchDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // Measured while the item still has its text and check mark, as a style may lay the row out by
    // both.
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QString text = item.text;
    // The style paints the background, selection and focus; the text is painted here.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QVector<QTextLayout::FormatRange> formats;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The parts count from the start of the name, which stays first in the text, so they need no
    // shift.
    for (const base::MatchedText &part : index.data(MatchedTextRole).value<QVector<base::MatchedText>>())
        formats.append(formatted(part.start, part.length, bold));
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
        : item.state & QStyle::State_Active                                  ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QColor colour = item.palette.color(group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    if (const QString aside = index.data(AsideRole).toString(); !aside.isEmpty()) {
        QColor dimmed = colour;
        // Multiplied before dividing, as 3 / 5 alone is 0 in integers: an opaque 255 becomes 153.
        dimmed.setAlpha(dimmed.alpha() * 3 / 5);
        QTextCharFormat dimmedFormat;
        dimmedFormat.setForeground(dimmed);
        text += asideSeparator;
        // The start is taken between the two appends: a name of 4 characters and the separator's 3
        // put the aside at 7.
        formats.append(formatted(static_cast<int>(text.size()), static_cast<int>(aside.size()), dimmedFormat));
        text += aside;
    }

    QTextLayout layout(text, item.font);
    QTextOption textOption;
    // Only one line is created below, so text too wide for the row is clipped, not wrapped.
    textOption.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textArea.width());
    layout.endLayout();

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    painter->save();
    painter->setClipRect(textArea);
    // Colours the name, bold parts included; the aside's own foreground overrides it.
    painter->setPen(colour);
    layout.draw(painter, QPointF(textArea.left() + margin, textArea.top() + (textArea.height() - line.height()) / 2));
    painter->restore();
}
