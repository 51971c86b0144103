#include "tolvane.h"

#include "formloader.h"

#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/userpaths.h"
#include "launch/fragments.h"
#include "launch/launcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <cstdio>
#include <type_traits>

namespace {

void reportError(const QString &message)
{
    std::fprintf(stderr, "tolvane: %s\n", qPrintable(message));
    std::fflush(stderr);
}

} // namespace

Tolvane::Tolvane(QWidget *parent)
    : QDialog(parent)
{
    if (!loadMainForm()) {
        reportError(formErrorMessage);
        return;
    }

    // The order is deliberate: every connection is made after the form has set the initial
    // states, so no slot runs during construction, and the command box starts with the default
    // commands only.
    connect(checkBox_showCommandsDefault, &QCheckBox::toggled, this, &Tolvane::onSelect);
    addDefaultCommands();
    connect(checkBox_sudo, &QCheckBox::toggled, this, &Tolvane::onSudo);
    onSudo();
    connect(checkBox_showCommandsHost, &QCheckBox::toggled, this, &Tolvane::onSelect);
    addDestinations();
    connect(comboBox_destination, QOverload<int>::of(&QComboBox::activated), this, &Tolvane::onSelect);
    connect(checkBox_sshX11Forwarding, &QCheckBox::toggled, this, &Tolvane::x11Forwarding);
    x11Forwarding();
    connect(checkBox_maxTermWindow, &QCheckBox::toggled, this, &Tolvane::terminalMaximize);
    terminalMaximize();
    connect(checkBox_keepTermOpen, &QCheckBox::toggled, this, &Tolvane::terminalHold);
    terminalHold();
    connect(pushButton_go, &QPushButton::clicked, this, &Tolvane::pushButtonRunCommand);
    connect(pushButton_about, &QPushButton::clicked, this, &Tolvane::pushButtonAbout);
    show();
}

QString Tolvane::formError() const
{
    return formErrorMessage;
}

bool Tolvane::loadMainForm()
{
    const QString path = formPath(QStringLiteral("tolvane.ui"));
    if (!loadForm(this, path, &formErrorMessage))
        return false;

    QString missing;
    const auto find = [this, &missing](auto *&widget, const char *objectName) {
        using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(widget)>>;
        widget = findChild<Widget *>(QLatin1String(objectName));
        if (!widget && missing.isEmpty())
            missing = QLatin1String(Widget::staticMetaObject.className()) + QLatin1String(" named ") + QLatin1String(objectName);
    };
    find(comboBox_destination, "comboBox_destination");
    find(comboBox_commands, "comboBox_commands");
    find(checkBox_showCommandsDefault, "checkBox_showCommandsDefault");
    find(checkBox_showCommandsHost, "checkBox_showCommandsHost");
    find(checkBox_sudo, "checkBox_sudo");
    find(checkBox_sshX11Forwarding, "checkBox_sshX11Forwarding");
    find(checkBox_maxTermWindow, "checkBox_maxTermWindow");
    find(checkBox_keepTermOpen, "checkBox_keepTermOpen");
    find(pushButton_go, "pushButton_go");
    find(pushButton_about, "pushButton_about");
    if (!missing.isEmpty())
        formErrorMessage = path + QLatin1String(": the form has no ") + missing;
    return missing.isEmpty();
}

void Tolvane::addDestinations()
{
    comboBox_destination->addItems(catalog::destinations(catalog::UserPaths::current()));
}

void Tolvane::addDefaultCommands()
{
    comboBox_commands->addItem(QString());
    comboBox_commands->addItems(catalog::readCommandFile(catalog::UserPaths::current().defaultCommandFile()));
}

void Tolvane::addHostCommands()
{
    const std::optional<QString> path = catalog::UserPaths::current().hostCommandFile(comboBox_destination->currentText());
    if (path)
        comboBox_commands->addItems(catalog::readCommandFile(*path));
}

void Tolvane::onSelect()
{
    comboBox_commands->clear();
    if (checkBox_showCommandsDefault->isChecked())
        addDefaultCommands();
    if (checkBox_showCommandsHost->isChecked())
        addHostCommands();
    checkBox_sshX11Forwarding->setEnabled(!catalog::isLocalDestination(comboBox_destination->currentText()));
}

void Tolvane::onSudo()
{
    runwithsudo = launch::fragments::sudo(checkBox_sudo->isChecked());
}

void Tolvane::terminalMaximize()
{
    maxtermwindow = launch::fragments::maximize(checkBox_maxTermWindow->isChecked());
}

void Tolvane::terminalHold()
{
    holdtermwindow = launch::fragments::hold(checkBox_keepTermOpen->isChecked());
}

void Tolvane::x11Forwarding()
{
    x11forwarding = launch::fragments::x11Forwarding(checkBox_sshX11Forwarding->isChecked());
}

void Tolvane::pushButtonRunCommand()
{
    launch::run({ comboBox_destination->currentText(), comboBox_commands->currentText(), runwithsudo,
                  maxtermwindow, holdtermwindow, x11forwarding });
}

void Tolvane::pushButtonAbout()
{
    // Replacing the pointer destroys, and so closes, the window of an earlier press.
    aboutWindow = std::make_unique<QDialog>();
    QString error;
    if (!loadForm(aboutWindow.get(), formPath(QStringLiteral("about.ui")), &error)) {
        aboutWindow.reset();
        reportError(error);
        return;
    }
    aboutWindow->show();
}
