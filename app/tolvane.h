#pragma once

#include "catalog/startlists.h"
#include "catalog/userpaths.h"
#include "launch/launchrequest.h"
#include "status/preview.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFuture>
#include <QString>
#include <QList>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>


template<typename T>
class QFutureWatcher;
class CommandListModel;
class DestinationListModel;
class FilterPopup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The launcher's one window: a destination, a command, options, and a button that runs the
// command in a new terminal window, here or on the destination over ssh. What forms and callers
// rely on, and what is free to change: docs/design.md.
class Tolvane : public QDialog
{
    Q_OBJECT

public:
    // The user's files (the SSH configuration, the command files) are those under paths' home,
    // taken once, here; readStartLists reads the lists, off the dialog's thread.
    explicit Tolvane(catalog::UserPaths paths = catalog::UserPaths::current(), QWidget *parent = nullptr,
                     catalog::StartListReader readStartLists = catalog::readStartLists);
    ~Tolvane() override;

    // Why the form could not be loaded, naming the file and, for a missing widget, the widget;
    // empty when it was loaded. The dialog reports it on standard error and is neither wired
    // nor shown when the form failed.
    QString formError() const;

Q_SIGNALS:
    // The destinations and the default commands, read off the dialog's thread from its
    // construction on, are in their boxes.
    void listsRead();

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
    void startReadingLists();
    void awaitLists();
    void takeLists();
    void noteDiscovery(const catalog::DiscoveryNotes &notes);
    void addDefaultCommands();
    void addHostCommands();
    void addCommands(const QString &path);
    catalog::CommandList readCommands(const QString &path, int room);
    void noteLeftOut(const catalog::CommandFile &file, const QString &path);
    QVector<int> chosenDestinationRows() const;
    void keepCommand(const QString &command);
    QString destinationText(int row) const;
    QString commandText() const;
    bool showsCurrentEntry() const;
    QByteArray commandToRun() const;
    launch::LaunchRequest launchRequest() const;
    QList<launch::LaunchRequest> launchRequests(const QVector<int> &rows, const launch::LaunchRequest &request) const;
    status::Press press(int row, const QString &command, bool typed, const launch::LaunchRequest &request) const;
    void showInStatus(const QString &text);

    const catalog::UserPaths userPaths;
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
    // Where the form lets the user type into the destination box: the search of its entries
    FilterPopup *destinationSearch = nullptr;
    // The rows of the matches highlighted in either box's search, or -1
    int highlightedDestination = -1;
    int highlightedCommand = -1;
    // The standard output lines dropped by the latest press that said so
    qint64 droppedOutputLines = 0;
    // For the status area: what start-up cut short, and what the latest rebuild left out
    QStringList startNotes;
    QStringList commandFileNotes;
    // A destination search that matched nothing: nothing runs until the destination is chosen
    QString unmatchedDestination;

    // The lists are read from the dialog's construction on, and taken once it is shown. Until
    // they are in, a rebuild waits for them, and so does a press of Run that ends a destination
    // search; the status area says so when reading takes a while.
    const catalog::StartListReader startListReader;
    QFuture<catalog::StartLists> listsComing;
    QFutureWatcher<catalog::StartLists> *listsWatcher = nullptr;
    const std::shared_ptr<catalog::StartListProgress> readingProgress = std::make_shared<catalog::StartListProgress>();
    bool listsAreRead = false;
    bool rebuildWaits = false;
    bool runWaits = false;
    QString readingNote;

    // The option fragments of the terminal line, in step with their check boxes
    QString runwithsudo;
    QString maxtermwindow;
    QString holdtermwindow;
    QString x11forwarding;

    // Since the latest press of the run button: a second press sooner than a double click's
    // interval is the same press.
    QElapsedTimer sinceRunPressed;

    // The run button's text in the form, shown while one destination is chosen
    std::optional<QString> formRunText;

    // The latest about window; it has no parent, so it outlives a closed main dialog
    std::unique_ptr<QDialog> aboutWindow;

    QString formErrorMessage;
};
