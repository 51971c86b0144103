#include "tests/support/filtertyping.h"

#include "app/filterpopup.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QTest>

void typeInto(QComboBox *box, const QString &text)
{
    // Focus moves, and leaving a box is seen, only in the active window: the one that is, once
    // the activation of a popup closed meanwhile has come through.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    QTest::keyClicks(box, text);
}

QStringList offered(const QComboBox *box)
{
    const QListView *matches = box->findChild<FilterPopup *>()->matches();
    QStringList texts;
    if (!matches->isVisible())
        return texts;
    for (int row = 0; row < matches->model()->rowCount(); ++row) {
        const QString text = matches->model()->index(row, 0).data().toString();
        texts.append(row == matches->currentIndex().row() ? QLatin1Char('>') + text : text);
    }
    return texts;
}
