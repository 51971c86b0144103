#include "widgets/matchlistwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

MatchListWindow::MatchListWindow(QAbstractItemModel *matches, QWidget *owner)
    : QWidget(owner)
    , m_list(new QListView(this))
    , m_count(new QLabel(this))
{
    setWindowFlags(Qt::ToolTip);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list);
    layout->addWidget(m_count);
    m_list->setObjectName(QStringLiteral("matchList"));
    m_count->setObjectName(QStringLiteral("matchCount"));
    m_count->setContentsMargins(m_list->frameWidth() + 2, 1, 0, 1);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    // Laid out a batch of rows at a time, so that 100,000 matches show as fast as ten.
    m_list->setLayoutMode(QListView::Batched);
    // Scrolling by item would set the scroll bar up from every row laid out so far.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A window of its own takes the application's direction: commands read left to right.
    m_list->setLayoutDirection(Qt::LeftToRight);
    m_list->setModel(matches);
}

QListView *MatchListWindow::list() const
{
    return m_list;
}

void MatchListWindow::setCountText(const QString &text)
{
    m_count->setText(text);
}

void MatchListWindow::showAt(const QComboBox *box)
{
    const int rows = std::min(m_list->model()->rowCount(), box->maxVisibleItems());
    const int frame = 2 * m_list->frameWidth();
    const QSize size(box->width(), rows * m_list->sizeHintForRow(0) + frame + m_count->sizeHint().height());
    QPoint position = box->mapToGlobal(QPoint(0, box->height()));
    if (const QScreen *screen = box->screen()) {
        const QRect available = screen->availableGeometry();
        if (position.y() + size.height() > available.bottom())
            position.setY(box->mapToGlobal(QPoint(0, 0)).y() - size.height());
    }
    setGeometry(QRect(position, size));
    m_list->scrollTo(m_list->currentIndex());
    if (!isVisible())
        show();
}
