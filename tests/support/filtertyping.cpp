#include "tests/support/filtertyping.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

template<typename Widget>
Widget *popupPart(const QComboBox *box, const char *name)
{
    Widget *found = box->lineEdit() ? box->lineEdit()->findChild<Widget *>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("the box %s has no %s", qPrintable(box->objectName()), name);
    return found;
}

} // namespace

void typeInto(QComboBox *box, const QString &text)
{
    // Focus moves, and leaving a box is seen, only in the active window: the one that is, once
    // the activation of a popup closed meanwhile has come through.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    QTest::keyClicks(box, text);
}

QListView *matchList(const QComboBox *box)
{
    return popupPart<QListView>(box, "matchList");
}

QLabel *matchCount(const QComboBox *box)
{
    return popupPart<QLabel>(box, "matchCount");
}

QStringList offered(const QComboBox *box)
{
    const QListView *matches = matchList(box);
    QStringList texts;
    if (!matches->isVisible())
        return texts;
    for (int row = 0; row < matches->model()->rowCount(); ++row) {
        const QString text = matches->model()->index(row, 0).data().toString();
        texts.append(row == matches->currentIndex().row() ? QLatin1Char('>') + text : text);
    }
    return texts;
}
