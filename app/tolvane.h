#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CommandListModel;
class DestinationListModel;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The launcher's one window: a destination, a command, options, and a button that runs the
// command in a new terminal window, here or on the destination over ssh.
class Tolvane : public QDialog
{
    Q_OBJECT

public:
    explicit Tolvane(QWidget *parent = nullptr);

    // Why the form could not be loaded, naming the file and, for a missing widget, the widget;
    // empty when it was loaded. The dialog reports it on standard error and is neither wired
    // nor shown when the form failed.
    QString formError() const;

private Q_SLOTS:
    void onSelect();
    void onSudo();
    void terminalMaximize();
    void terminalHold();
    void x11Forwarding();
    void pushButtonRunCommand();
    void pushButtonAbout();
    void showStatus();

private:
    bool loadMainForm();
    void prepareBoxes();
    void addDestinations();
    void addDefaultCommands();
    void addHostCommands();
    void addCommands(const QString &path);
    QString destinationText() const;
    QString commandText() const;
    bool showsCurrentEntry() const;
    QByteArray commandToRun() const;
    std::optional<QString> commandRefusal() const;
    void showInStatus(const QString &text);

    QComboBox *comboBox_destination = nullptr;
    QComboBox *comboBox_commands = nullptr;
    QCheckBox *checkBox_showCommandsDefault = nullptr;
    QCheckBox *checkBox_showCommandsHost = nullptr;
    QCheckBox *checkBox_sudo = nullptr;
    QCheckBox *checkBox_sshX11Forwarding = nullptr;
    QCheckBox *checkBox_maxTermWindow = nullptr;
    QCheckBox *checkBox_keepTermOpen = nullptr;
    QPushButton *pushButton_go = nullptr;
    QPushButton *pushButton_about = nullptr;
    // Optional: what will run, and what went wrong, where the form has a place for it
    QPlainTextEdit *plainTextEdit_status = nullptr;

    CommandListModel *commandList = nullptr;
    DestinationListModel *destinationList = nullptr;
    // For the status area: what start-up cut short, and what the latest rebuild left out
    QStringList startNotes;
    QStringList commandFileNotes;

    // The option fragments of the terminal line, in step with their check boxes
    QString runwithsudo;
    QString maxtermwindow;
    QString holdtermwindow;
    QString x11forwarding;

    // The latest about window; it has no parent, so it outlives a closed main dialog
    std::unique_ptr<QDialog> aboutWindow;

    QString formErrorMessage;
};
