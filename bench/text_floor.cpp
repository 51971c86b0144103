// The least that a Qt Widgets program showing text puts on screen: one line of text at the
// dialog's size, no form, nothing read. Beside rofi it shows what Qt's start-up, its first text
// and the window manager's framing of a managed window cost any such program.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Tolvane"));
    label.resize(480, 500);
    label.show();
    return application.exec();
}
