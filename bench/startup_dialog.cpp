// The program's start-up for the benchmarks: the real dialog with its real forms, started as
// app/main.cpp starts it (guarded standard streams, no GL integration unless one is chosen, what
// the first frame needs loaded beside it, the user's language). Alone, it ends as soon as its
// lists are in. With --lists-read-fd N it writes one byte to descriptor N once they are in and
// stays until it is ended, so that a benchmark on X can take the time of the complete lists from
// outside.

#include "app/firstframepreload.h"
#include "app/standardstreams.h"
#include "app/tolvane.h"
#include "app/translations.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char *argv[])
{
    guardStandardStreams();
    const int listsReadFd = argc == 3 && std::strcmp(argv[1], "--lists-read-fd") == 0 ? std::atoi(argv[2]) : -1;

    const char glIntegration[] = "QT_XCB_GL_INTEGRATION";
    const bool glIntegrationChosen = qEnvironmentVariableIsSet(glIntegration);
    if (!glIntegrationChosen)
        qputenv(glIntegration, "none");
    QApplication application(argc, argv);
    const FirstFramePreload preload;
    const Translations translations;
    const Tolvane dialog;
    if (!glIntegrationChosen)
        qunsetenv(glIntegration);
    if (!dialog.formError().isEmpty() || !dialog.isVisible())
        return EXIT_FAILURE;
    if (listsReadFd < 0) {
        QObject::connect(&dialog, &Tolvane::listsRead, &application, &QCoreApplication::quit);
    } else {
        QObject::connect(&dialog, &Tolvane::listsRead, &application, [listsReadFd] {
            const char read = 'r';
            if (::write(listsReadFd, &read, 1) != 1)
                QCoreApplication::exit(EXIT_FAILURE);
        });
    }
    return application.exec();
}
