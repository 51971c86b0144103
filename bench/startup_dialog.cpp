// The program's start-up for the benchmarks: the real dialog with its real forms, started as the
// program starts it (runProgram(): guarded standard streams, no GL integration unless one is
// chosen, what the first frame needs loaded beside it, the user's language). Alone, it ends as
// soon as its lists are in. With --lists-read-fd N it writes one byte to descriptor N once they
// are in and stays until it is ended, so that a benchmark on X can take the time of the complete
// lists from outside.

#include "app/programstart.h"
#include "app/tolvane.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char *argv[])
{
    const int listsReadFd = argc == 3 && std::strcmp(argv[1], "--lists-read-fd") == 0 ? std::atoi(argv[2]) : -1;
    return runProgram(argc, argv, [listsReadFd](const Tolvane &dialog) {
        if (listsReadFd < 0) {
            QObject::connect(&dialog, &Tolvane::listsRead, QCoreApplication::instance(), &QCoreApplication::quit);
            return;
        }
        QObject::connect(&dialog, &Tolvane::listsRead, QCoreApplication::instance(), [listsReadFd] {
            const char read = 'r';
            if (::write(listsReadFd, &read, 1) != 1)
                QCoreApplication::exit(EXIT_FAILURE);
        });
    });
}
