// The program's start-up for the benchmark: the real dialog with its real forms, ended as soon as
// its lists are in.

#include "app/tolvane.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const Tolvane dialog;
    if (!dialog.formError().isEmpty() || !dialog.isVisible())
        return 1;
    QObject::connect(&dialog, &Tolvane::listsRead, &application, &QCoreApplication::quit);
    return application.exec();
}
