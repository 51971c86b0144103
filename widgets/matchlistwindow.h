#pragma once

#include <QWidget>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QListView;

// The window of the list of matches under a box: the matches, and a last line that counts them.
// A window of its own that never takes the focus, like a tooltip, so that the keyboard stays with
// the box. Its list is named "matchList" and its last line "matchCount".
class MatchListWindow : public QWidget
{
    Q_OBJECT

public:
    // The window is a child of owner, which outlives it.
    MatchListWindow(QAbstractItemModel *matches, QWidget *owner);

    QListView *list() const;
    void setCountText(const QString &text);
    // Under the box, as wide as it, as many rows as the box's own list shows at most and the
    // count below them; above the box where the screen ends below it. The highlighted match is
    // scrolled into sight.
    void showAt(const QComboBox *box);

private:
    QListView *m_list;
    QLabel *m_count;
};
