#include "app/programstart.h"

#include "app/firstframepreload.h"
#include "app/standardstreams.h"
#include "app/tolvane.h"
#include "app/translations.h"

#include <QApplication>

#include <cstdlib>

int runProgram(int &argc, char **argv, const std::function<void(const Tolvane &dialog)> &whenShown)
{
    guardStandardStreams();

    // Tolvane draws nothing with OpenGL. Unless the user chose a GL integration, none is loaded,
    // which spares the GLX and driver set-up of the first window. Qt reads the variable when it
    // creates that window, in the dialog's constructor; it is gone again before any press, so
    // that the commands get the environment as it was.
    const char glIntegration[] = "QT_XCB_GL_INTEGRATION";
    const bool glIntegrationChosen = qEnvironmentVariableIsSet(glIntegration);
    if (!glIntegrationChosen)
        qputenv(glIntegration, "none");
    QApplication application(argc, argv);
    const FirstFramePreload preload;
    // The user's language as Qt reads it: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. Standard error
    // stays English, for the scripts that read it.
    const Translations translations;

    const Tolvane dialog;
    if (!glIntegrationChosen)
        qunsetenv(glIntegration);
    if (!dialog.formError().isEmpty())
        return EXIT_FAILURE;
    if (whenShown)
        whenShown(dialog);
    return application.exec();
}
