// The program's start-up for the benchmark: the real dialog with its real forms, ended as soon as
// it is shown.

#include "app/tolvane.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const Tolvane dialog;
    if (!dialog.formError().isEmpty() || !dialog.isVisible())
        return 1;
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
