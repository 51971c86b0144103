#include "tolvane.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    Tolvane dialog;
    if (!dialog.formError().isEmpty()) {
        std::fprintf(stderr, "tolvane: %s\n", qPrintable(dialog.formError()));
        return EXIT_FAILURE;
    }
    return application.exec();
}
