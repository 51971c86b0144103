#include "standardstreams.h"
#include "tolvane.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    guardStandardStreams();
    QApplication application(argc, argv);

    const Tolvane dialog;
    if (!dialog.formError().isEmpty())
        return EXIT_FAILURE;
    return application.exec();
}
