// The floor of start-up: QUiLoader loads ui/tolvane.ui and the form is shown, nothing else; it
// ends as soon as it is shown.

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
    QUiLoader loader;
    const std::unique_ptr<QWidget> window(loader.load(&form));
    if (!window)
        return 1;
    window->show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
