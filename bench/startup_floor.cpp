// The floor of start-up: QUiLoader loads ui/tolvane.ui and the form is shown, nothing else. Its
// loader is made with the library paths hidden, as Tolvane makes its own, so that neither loads
// a Designer plugin. It ends as soon as it is shown, or with --stay once it is closed.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QUiLoader>
#include <QWidget>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QFile form(QStringLiteral("ui/tolvane.ui"));
    if (!form.open(QIODevice::ReadOnly))
        return 1;
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QUiLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    const std::unique_ptr<QWidget> window(loader.load(&form));
    if (!window)
        return 1;
    window->show();
    if (!QCoreApplication::arguments().contains(QLatin1String("--stay")))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
