#include "app/tolvane.h"

#include "base/localeencoding.h"
#include "base/localentry.h"
#include "base/visibletext.h"
#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/startlists.h"
#include "catalog/userpaths.h"
#include "forms/checkedform.h"
#include "forms/formbuilder.h"
#include "forms/formpath.h"
#include "launch/fragments.h"
#include "launch/launchjob.h"
#include "launch/standardoutput.h"
#include "launch/terminalline.h"
#include "status/notes.h"
#include "status/preview.h"
#include "widgets/boxsetup.h"
#include "widgets/commandlistmodel.h"
#include "widgets/destinationlistmodel.h"
#include "widgets/filterpopup.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>

namespace {

void reportError(const QString &message)
{
    std::fprintf(stderr, "tolvane: %s\n", qPrintable(message));
    std::fflush(stderr);
}

// The empty entry that the command box starts with.
catalog::CommandList emptyCommand()
{
    catalog::CommandList entries;
    entries.append(catalog::Command());
    return entries;
}

} // namespace

Tolvane::Tolvane(catalog::UserPaths paths, QWidget *parent, catalog::StartListReader readStartLists)
    : QDialog(parent)
    , userPaths(std::move(paths))
    , startListReader(std::move(readStartLists))
{
    startReadingLists();
    if (!loadMainForm()) {
        hide();
        reportError(formErrorMessage);
        return;
    }

    // The order is deliberate: every connection is made after the form has set the initial
    // states, so no slot runs during construction, and the command box starts with the default
    // commands only, once they are read. The dialog shows the local entry alone; the lists are
    // read meanwhile, off this thread.
    connect(checkBox_showCommandsDefault, &QCheckBox::toggled, this, &Tolvane::onSelect);
    commandList->append(emptyCommand());
    connect(checkBox_sudo, &QCheckBox::toggled, this, &Tolvane::onSudo);
    onSudo();
    connect(checkBox_showCommandsHost, &QCheckBox::toggled, this, &Tolvane::onSelect);
    destinationList->setDestinations({ { base::localDestination(), base::localDestination().toLatin1(), QByteArray(), catalog::HostDetails() } });
    connect(comboBox_destination, QOverload<int>::of(&QComboBox::activated), this, &Tolvane::onSelect);
    if (destinationSearch)
        connect(destinationSearch, &FilterPopup::picked, this, &Tolvane::onSelect);
    connect(checkBox_sshX11Forwarding, &QCheckBox::toggled, this, &Tolvane::x11Forwarding);
    x11Forwarding();
    connect(checkBox_maxTermWindow, &QCheckBox::toggled, this, &Tolvane::terminalMaximize);
    terminalMaximize();
    connect(checkBox_keepTermOpen, &QCheckBox::toggled, this, &Tolvane::terminalHold);
    terminalHold();
    connect(pushButton_go, &QPushButton::clicked, this, &Tolvane::pushButtonRunCommand);
    connect(pushButton_about, &QPushButton::clicked, this, &Tolvane::pushButtonAbout);

    if (plainTextEdit_status) {
        connect(comboBox_destination, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Tolvane::showStatus);
        connect(comboBox_commands, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Tolvane::showStatus);
        connect(comboBox_commands, &QComboBox::editTextChanged, this, &Tolvane::showStatus);
        connect(checkBox_sudo, &QCheckBox::toggled, this, &Tolvane::showStatus);
        showStatus();
    }
    // A form that gives no size is shown only now, at the size its layout asks for.
    show();
    awaitLists();
}

// The boxes' searches are destroyed with the boxes, after this object, and the dialog's closing
// on the way still reaches them: they must no longer reach this object's slots by then.
Tolvane::~Tolvane()
{
    for (FilterPopup *search : findChildren<FilterPopup *>())
        search->disconnect(this);
}

QString Tolvane::formError() const
{
    return formErrorMessage;
}

bool Tolvane::loadMainForm()
{
    const QString path = forms::formPath(QStringLiteral("tolvane.ui"));
    const std::optional<forms::CheckedForm> form = forms::CheckedForm::read(path, &formErrorMessage);
    if (!form)
        return false;
    // The window manager takes milliseconds to frame a new window: where the form gives the
    // dialog its size, the dialog goes on screen at once, with its title, and its widgets are
    // built meanwhile.
    if (const std::optional<QString> title = form->windowTitle())
        setWindowTitle(*title);
    if (const std::optional<QSize> size = form->windowSize()) {
        resize(*size);
        show();
    }
    if (!forms::buildForm(*form, this, &formErrorMessage))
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
    if (!missing.isEmpty()) {
        formErrorMessage = path + QLatin1String(": the form has no ") + missing;
        return false;
    }
    plainTextEdit_status = findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit_status"));
    prepareBoxes();
    return true;
}

// Both boxes run what they show. Where the form lets the user type into them, typing filters
// their entries (widgets/filterpopup.h). Both get their entries from plain list models, set up
// for long lists.
void Tolvane::prepareBoxes()
{
    destinationList = new DestinationListModel(userPaths, this);
    comboBox_destination->setModel(destinationList);
    commandList = new CommandListModel(this);
    comboBox_commands->setModel(commandList);
    for (QComboBox *box : { comboBox_destination, comboBox_commands })
        prepareForLongLists(box);
    destinationSearch = addSearch(comboBox_destination, FilterPopup::TypedText::Refused, [this] {
        return [destinations = destinationList->destinations()] { return catalog::searchEntries(destinations); };
    });
    const FilterPopup *commandSearch = addSearch(comboBox_commands, FilterPopup::TypedText::Kept, [this] {
        return [commands = commandList->commands()] { return commands.searchEntries(); };
    });
    // The status area previews the highlighted match: what would run if it were chosen.
    if (commandSearch) {
        connect(commandSearch, &FilterPopup::highlighted, this, [this](int row) {
            highlightedCommand = row;
            showStatus();
        });
    }
    if (destinationSearch) {
        destinationSearch->setMarkLimit(launch::maximumDestinations);
        connect(destinationSearch, &FilterPopup::highlighted, this, [this](int row) {
            highlightedDestination = row;
            showStatus();
        });
        connect(destinationSearch, &FilterPopup::nothingMatched, this, [this](const QString &typed) {
            unmatchedDestination = typed;
            showStatus();
        });
        connect(comboBox_destination->lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!unmatchedDestination.isEmpty()) {
                unmatchedDestination.clear();
                showStatus();
            }
        });
    }
    // The preview comes first and the notes follow, each wrapped between words.
    if (plainTextEdit_status)
        plainTextEdit_status->setWordWrapMode(QTextOption::WordWrap);
}

// The lists are read from the dialog's first step, off its thread, while the form is loaded and
// the first frame painted, neither of which waits for them. The box starts with the empty entry
// alone: the room left beside it is known before the box is.
void Tolvane::startReadingLists()
{
    listsComing = catalog::startReading(startListReader, userPaths, catalog::maximumCommands - emptyCommand().size(), readingProgress);
}

// The lists come whole, each handed to its box in one step, so that no box ever shows half a
// list; whatever the user did meanwhile is then applied to them.
void Tolvane::awaitLists()
{
    listsWatcher = new QFutureWatcher<catalog::StartLists>(this);
    connect(listsWatcher, &QFutureWatcherBase::finished, this, &Tolvane::takeLists);
    for (FilterPopup *search : findChildren<FilterPopup *>())
        search->setEntriesComing(true);
    auto *noteTimer = new QTimer(this);
    connect(noteTimer, &QTimer::timeout, this, [this, noteTimer] {
        if (listsAreRead) {
            noteTimer->deleteLater();
            return;
        }
        if (const QString note = status::readingHosts(readingProgress->hostFilesListed.load()); note != readingNote) {
            readingNote = note;
            showStatus();
        }
    });
    noteTimer->start(200);
    listsWatcher->setFuture(listsComing);
}

void Tolvane::takeLists()
{
    const catalog::StartLists lists = listsWatcher->result();
    // The future holds the lists too: once the boxes have them, nothing else does.
    listsComing = QFuture<catalog::StartLists>();
    listsWatcher->deleteLater();
    listsWatcher = nullptr;
    listsAreRead = true;
    readingNote.clear();
    // Each entry keeps the bytes that the file spells the host with, which are what runs.
    destinationList->setDestinations(lists.destinations);
    noteDiscovery(lists.notes);
    if (rebuildWaits) {
        onSelect();
    } else {
        commandList->append(lists.defaultCommands.commands);
        noteLeftOut(lists.defaultCommands, userPaths.defaultCommandFile());
    }
    for (FilterPopup *search : findChildren<FilterPopup *>())
        search->setEntriesComing(false);
    showStatus();
    Q_EMIT listsRead();
    if (runWaits) {
        runWaits = false;
        pushButtonRunCommand();
    }
}

void Tolvane::noteDiscovery(const catalog::DiscoveryNotes &notes)
{
    for (const std::optional<QString> &cut : { notes.cutShort, notes.sshViewCutShort }) {
        if (cut)
            reportError(*cut);
    }
    startNotes.append(status::discoveryNotes(notes, destinationList->rowCount() - 1));
}

void Tolvane::addDefaultCommands()
{
    commandList->append(emptyCommand());
    addCommands(userPaths.defaultCommandFile());
}

// Destinations chosen together are offered the entries that each one's own file holds, in the
// first one's order, so that none is offered a command from another's list.
void Tolvane::addHostCommands()
{
    const QVector<int> rows = chosenDestinationRows();
    const std::optional<QString> path = userPaths.hostCommandFile(destinationText(rows.first()));
    if (!path)
        return;
    catalog::CommandList commands = readCommands(*path, catalog::maximumCommands - commandList->rowCount());
    for (const int row : rows.mid(1)) {
        const std::optional<QString> otherPath = userPaths.hostCommandFile(destinationText(row));
        if (!otherPath)
            return;
        commands.keepHeldBy(readCommands(*otherPath, catalog::maximumCommands));
    }
    commandList->append(commands);
}

// The box holds at most catalog::maximumCommands entries, whatever the files hold.
void Tolvane::addCommands(const QString &path)
{
    commandList->append(readCommands(path, catalog::maximumCommands - commandList->rowCount()));
}

// The entries of a command file, what it left out noted for the status area.
catalog::CommandList Tolvane::readCommands(const QString &path, int room)
{
    const catalog::CommandFile file = catalog::readCommandFile(path, room);
    noteLeftOut(file, path);
    return file.commands;
}

void Tolvane::noteLeftOut(const catalog::CommandFile &file, const QString &path)
{
    commandFileNotes.append(status::commandFileNotes(file, userPaths.shownPath(path)));
}

void Tolvane::onSelect()
{
    if (!listsAreRead) {
        rebuildWaits = true;
        return;
    }
    const QString command = commandText();
    unmatchedDestination.clear();
    commandList->clear();
    commandFileNotes.clear();
    if (checkBox_showCommandsDefault->isChecked())
        addDefaultCommands();
    if (checkBox_showCommandsHost->isChecked())
        addHostCommands();
    keepCommand(command);
    const QVector<int> rows = chosenDestinationRows();
    checkBox_sshX11Forwarding->setEnabled(std::any_of(rows.cbegin(), rows.cend(), [this](int row) {
        return !base::isLocalDestination(destinationText(row));
    }));
    if (!formRunText)
        formRunText = pushButton_go->text();
    pushButton_go->setText(rows.size() > 1 ? tr("&Run on %n", nullptr, static_cast<int>(rows.size())) : *formRunText);
    showStatus();
}

// The rows of the destinations that a press runs on: those chosen together in the box's search,
// or else its current entry.
QVector<int> Tolvane::chosenDestinationRows() const
{
    const QVector<int> together = destinationSearch ? destinationSearch->chosenTogether() : QVector<int>();
    return together.isEmpty() ? QVector<int> { comboBox_destination->currentIndex() } : together;
}

// The command survives a rebuild, so that one command runs on one host after another: an equal
// entry of the new list becomes current, and so runs as its file's bytes; an editable box keeps
// any other text as it was typed, and a box that takes no typing shows its first entry.
void Tolvane::keepCommand(const QString &command)
{
    const int row = commandList->row(command);
    if (row >= 0)
        comboBox_commands->setCurrentIndex(row);
    else if (comboBox_commands->isEditable())
        comboBox_commands->setEditText(command);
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

// A destination entry's text: what the box shows may be a search, or several names.
QString Tolvane::destinationText(int row) const
{
    return comboBox_destination->itemText(row);
}

// The command text: what the box shows, or the current entry's whole text where the box shows
// the popup's shortened text. No entry is longer than a line edit holds (maximumCommandLength).
QString Tolvane::commandText() const
{
    if (const QLineEdit *edit = comboBox_commands->lineEdit())
        return edit->text();
    const int row = comboBox_commands->currentIndex();
    return row >= 0 && row < commandList->rowCount() ? commandList->command(row).text : QString();
}

// Whether the box shows the current entry unchanged, whose bytes are what runs.
bool Tolvane::showsCurrentEntry() const
{
    const int row = comboBox_commands->currentIndex();
    return row >= 0 && row < commandList->rowCount() && commandList->command(row).text == commandText();
}

// The entry's own bytes while the box shows it unchanged; typed text in the locale's encoding.
QByteArray Tolvane::commandToRun() const
{
    if (showsCurrentEntry())
        return comboBox_commands->itemData(comboBox_commands->currentIndex(), CommandListModel::BytesRole).toByteArray();
    return base::LocaleEncoding().encode(commandText());
}

launch::LaunchRequest Tolvane::launchRequest() const
{
    return { comboBox_destination->currentData(DestinationListModel::BytesRole).toByteArray(), commandToRun(), runwithsudo,
             maxtermwindow, holdtermwindow, x11forwarding };
}

// A request for the destination of each row, the same command for each as request has.
QList<launch::LaunchRequest> Tolvane::launchRequests(const QVector<int> &rows, const launch::LaunchRequest &request) const
{
    QList<launch::LaunchRequest> requests;
    const QList<catalog::Destination> &destinations = destinationList->destinations();
    for (const int row : rows) {
        requests.append(request);
        if (row >= 0 && row < destinations.size())
            requests.last().destination = destinations.at(row).bytes;
    }
    return requests;
}

// A press starts a job and returns: the shell that the job starts may last until its terminal
// window closes. A second press is a second job, unless it comes within a double click's
// interval of the first, as the second click of a double click does.
void Tolvane::pushButtonRunCommand()
{
    // A destination search still under way ends as leaving the box ends it; one that matched
    // nothing runs nothing.
    // Before the hosts are in, such a search waits for them, and so does the press.
    if (!listsAreRead && destinationSearch && destinationSearch->isSearching()) {
        runWaits = true;
        return;
    }
    if (destinationSearch)
        destinationSearch->finishSearch();
    if (!unmatchedDestination.isEmpty())
        return;
    for (const int row : chosenDestinationRows()) {
        const bool onHost = !base::isLocalDestination(destinationText(row));
        if (const std::optional<QString> refusal = status::commandRefusal(commandText(), !showsCurrentEntry(), onHost)) {
            showInStatus(status::notRun(*refusal));
            return;
        }
    }
    if (sinceRunPressed.isValid() && sinceRunPressed.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    sinceRunPressed.start();
    auto *job = new launch::LaunchJob(launchRequests(chosenDestinationRows(), launchRequest()), this);
    connect(job, &launch::LaunchJob::finished, this, [this](const QString &failure) {
        if (!failure.isEmpty())
            showInStatus(status::notRun(failure));
    });
    job->start();
    // The lines go to standard output without waiting for its reader; one that reads nothing
    // makes them wait, up to a limit, then go.
    if (const qint64 dropped = launch::standardOutput().droppedLines(); dropped > droppedOutputLines) {
        droppedOutputLines = dropped;
        showInStatus(status::droppedOutputLines(dropped));
    }
}

void Tolvane::showStatus()
{
    if (!plainTextEdit_status)
        return;
    if (!unmatchedDestination.isEmpty()) {
        showInStatus(status::noDestinationMatches(unmatchedDestination));
        return;
    }
    // A highlighted match is previewed as if it were chosen.
    const QVector<int> rows = highlightedDestination >= 0 ? QVector<int> { highlightedDestination } : chosenDestinationRows();
    launch::LaunchRequest request = launchRequest();
    QString command = commandText();
    bool typed = !showsCurrentEntry();
    if (highlightedCommand >= 0) {
        command = commandList->command(highlightedCommand).text;
        request.command = commandList->command(highlightedCommand).bytesToRun();
        typed = false;
    }
    const QList<launch::LaunchRequest> requests = launchRequests(rows, request);
    QList<status::Press> presses;
    for (int tab = 0; tab < rows.size(); ++tab)
        presses.append(press(rows[tab], command, typed, requests[tab]));
    const QString shown = presses.size() > 1 ? status::preview(presses, launch::isTooLongToRun(requests)) : status::preview(presses.first());
    showInStatus(highlightedDestination >= 0 || highlightedCommand >= 0 ? status::highlighted(shown) : shown);
}

// What a press would do with the destination of the row and the command.
status::Press Tolvane::press(int row, const QString &command, bool typed, const launch::LaunchRequest &request) const
{
    const QList<catalog::Destination> &destinations = destinationList->destinations();
    status::Press press;
    press.destination = destinationText(row);
    press.address = row >= 0 && row < destinations.size() ? status::address(destinations[row]) : QString();
    press.destinationRefusal = destinationList->refusal(row);
    press.command = command;
    press.typed = typed;
    press.onHost = !base::isLocalDestination(press.destination);
    press.sudo = checkBox_sudo->isChecked();
    if (launch::isTooLongToRun(request))
        press.tooLongBytes = static_cast<int>(request.command.size());
    return press;
}

// The notes of the latest rebuild stay below whatever is shown.
void Tolvane::showInStatus(const QString &text)
{
    if (!plainTextEdit_status)
        return;
    QStringList lines { text };
    if (!readingNote.isEmpty())
        lines.append(readingNote);
    plainTextEdit_status->setPlainText((lines + startNotes + commandFileNotes).join(QLatin1Char('\n')));
}

void Tolvane::pushButtonAbout()
{
    // Replacing the pointer destroys, and so closes, the window of an earlier press.
    aboutWindow = std::make_unique<QDialog>();
    QString error;
    if (!forms::loadForm(aboutWindow.get(), forms::formPath(QStringLiteral("about.ui")), &error)) {
        aboutWindow.reset();
        reportError(error);
        return;
    }
    // The form's text leaves the version open, so that a release changes only CMake's project().
    if (auto *version = aboutWindow->findChild<QLabel *>(QStringLiteral("label_version"));
        version && version->text().contains(QLatin1String("%1")))
        version->setText(version->text().arg(QLatin1String(TOLVANE_VERSION)));
    aboutWindow->show();
}
