#include "app/tolvane.h"

#include "app/formloader.h"

#include "base/localeencoding.h"
#include "base/localentry.h"
#include "base/regularfile.h"
#include "base/visibletext.h"
#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/sshconfigreader.h"
#include "catalog/startlists.h"
#include "catalog/userpaths.h"
#include "launch/fragments.h"
#include "launch/launchjob.h"
#include "launch/standardoutput.h"
#include "launch/terminalline.h"
#include "widgets/commandlistmodel.h"
#include "widgets/destinationlistmodel.h"
#include "widgets/filterpopup.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyleHints>
#include <QTextDocument>
#include <QThreadPool>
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

// Where ssh goes for a host, as user@hostname:port, as far as its configuration says; nothing
// when it says none of them.
QString address(const catalog::Destination &destination)
{
    const catalog::HostDetails &details = destination.details;
    if (details.hostName.isEmpty() && details.user.isEmpty() && details.port.isEmpty())
        return {};
    const base::LocaleEncoding encoding;
    QString hostName = details.hostName.isEmpty() ? destination.name : encoding.decode(details.hostName);
    if (!details.port.isEmpty() && hostName.contains(QLatin1Char(':')))
        hostName = QLatin1Char('[') + hostName + QLatin1Char(']');
    QString text = hostName;
    if (!details.user.isEmpty())
        text.prepend(encoding.decode(details.user) + QLatin1Char('@'));
    if (!details.port.isEmpty())
        text += QLatin1Char(':') + encoding.decode(details.port);
    text = base::visibleText(text);
    if (details.matchMayChange)
        text += QLatin1Char(' ') + Tolvane::tr("(a Match block may change this)");
    return text;
}

// A host is found by its name, and also by what its file says about reaching it and by the
// file's own name.
base::SearchEntries searchEntries(const QList<catalog::Destination> &destinations)
{
    const base::LocaleEncoding encoding;
    base::SearchEntries entries { catalog::names(destinations), {} };
    entries.details.reserve(static_cast<int>(destinations.size()));
    for (const catalog::Destination &destination : destinations) {
        QStringList details;
        for (const QByteArray *value : { &destination.details.hostName, &destination.details.user, &destination.details.proxyJump }) {
            if (!value->isEmpty())
                details.append(encoding.decode(*value));
        }
        if (!destination.file.isEmpty())
            details.append(QFileInfo(QFile::decodeName(destination.file)).fileName());
        entries.details.append(details);
    }
    return entries;
}

// What the status area says while the lists are read: how many host files there are, once
// ~/.ssh/config.d is listed.
QString readingText(int hostFiles)
{
    if (hostFiles <= 0)
        return Tolvane::tr("Reading SSH hosts\u2026");
    return hostFiles == 1 ? Tolvane::tr("Reading 1 SSH host\u2026") : Tolvane::tr("Reading %Ln SSH hosts\u2026", nullptr, hostFiles);
}

QString lineNumbers(const QList<int> &numbers)
{
    constexpr int shownAtMost = 5;
    QStringList shown;
    for (int i = 0; i < numbers.size() && i < shownAtMost; ++i)
        shown.append(QString::number(numbers[i]));
    QString text = shown.join(QLatin1String(", "));
    if (numbers.size() > shownAtMost)
        text += Tolvane::tr(" and %n more", nullptr, static_cast<int>(numbers.size()) - shownAtMost);
    return text;
}

// A command is laid out left to right in the order the shell reads it, whatever its letters:
// right-to-left runs stand where they are read. A line edit takes its direction from its text (a
// text that starts with a right-to-left letter is laid out from the right) and has no setter for
// it but the key that switches it, which it keeps whatever text it is given. A text set rather
// than typed (a pick, a rebuild) is shown from its start, where a long command's start is.
void layOutLeftToRight(QComboBox *box, QLineEdit *edit)
{
    box->view()->setLayoutDirection(Qt::LeftToRight);
    edit->setLayoutDirection(Qt::LeftToRight);
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &leftToRight);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified())
            edit->home(false);
    });
}

// A long command is shown by its start and its end, the count of what lies between them in the
// middle: showing it all would only slow every change, and its end is where a "; touch X" hides.
QString shownInPart(const QString &command)
{
    constexpr int shownAtEachEnd = 5000;
    const auto size = command.size();
    if (size <= 2 * shownAtEachEnd)
        return base::visibleText(command);
    // Neither end starts or ends inside a surrogate pair.
    auto startEnd = shownAtEachEnd;
    if (command[startEnd - 1].isHighSurrogate())
        --startEnd;
    auto endStart = size - shownAtEachEnd;
    if (command[endStart].isLowSurrogate())
        ++endStart;
    return base::visibleText(QStringView(command).left(startEnd))
        + Tolvane::tr("⟨%n characters not shown⟩", nullptr, static_cast<int>(endStart - startEnd))
        + base::visibleText(QStringView(command).mid(endStart));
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
    const QString path = formPath(QStringLiteral("tolvane.ui"));
    const std::optional<Form> form = Form::read(path, &formErrorMessage);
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
    if (!form->build(this, &formErrorMessage))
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
// their entries (widgets/filterpopup.h), and none of the box's own handling of typed text is left: no
// completion offers an entry in place of typed text, and its matching of typed text to an entry
// (case-insensitive, when editing ends) and its insertion on Enter are cut off. Both boxes get
// their entries from plain list models, shown in rows of one height and laid out a hundred rows
// at a time, so that filling a box costs little more than reading its entries, and its popup
// opens as fast with a million entries as with ten while the rest is laid out in the background,
// whether the form lets the user type into the box or not.
void Tolvane::prepareBoxes()
{
    destinationList = new DestinationListModel(userPaths, this);
    comboBox_destination->setModel(destinationList);
    commandList = new CommandListModel(this);
    comboBox_commands->setModel(commandList);
    for (QComboBox *box : { comboBox_destination, comboBox_commands }) {
        if (auto *list = qobject_cast<QListView *>(box->view())) {
            list->setUniformItemSizes(true);
            list->setLayoutMode(QListView::Batched);
            list->setBatchSize(100);
            // Scrolling by item sets the scroll bar up from every row laid out so far, at each
            // opening; scrolling by pixel needs only the row height.
            list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            // The layout starts over when the entries change, rather than when the list is next
            // opened: starting over after a million rows costs milliseconds.
            connect(box->model(), &QAbstractItemModel::rowsInserted, list, &QListView::doItemsLayout);
        }
        // Styles such as Fusion open the list of a box that takes no typing over the box, sized
        // to every entry, measuring the text of each first: seconds with a million entries. It
        // drops down as an editable box's does, showing at most maxVisibleItems rows.
        if (!box->isEditable())
            box->setStyleSheet(box->styleSheet() + QStringLiteral("\nQComboBox { combobox-popup: 0; }"));
    }
    const auto prepare = [](QComboBox *box, FilterPopup::TypedText typedText, FilterPopup::EntriesSource entries) -> FilterPopup * {
        QLineEdit *edit = box->lineEdit();
        if (!edit)
            return nullptr;
        layOutLeftToRight(box, edit);
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
        disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
        return new FilterPopup(box, typedText, std::move(entries));
    };
    destinationSearch = prepare(comboBox_destination, FilterPopup::TypedText::Refused, [this] {
        return [destinations = destinationList->destinations()] { return searchEntries(destinations); };
    });
    const FilterPopup *commandSearch = prepare(comboBox_commands, FilterPopup::TypedText::Kept, [this] {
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
    // The lists are handed over before the reader that read them is torn down, on the worker.
    QFutureInterface<catalog::StartLists> reading;
    reading.reportStarted();
    listsComing = reading.future();
    QThreadPool::globalInstance()->start([reading, read = startListReader, paths = userPaths, progress = readingProgress,
                                          room = catalog::maximumCommands - emptyCommand().size()]() mutable {
        catalog::StartLists lists = read(paths, room, progress.get());
        const std::shared_ptr<const catalog::SshConfigReader> reader = std::move(lists.reader);
        reading.reportResult(lists);
        reading.reportFinished();
    });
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
        if (const QString note = readingText(readingProgress->hostFilesListed.load()); note != readingNote) {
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
    if (rebuildWaits)
        onSelect();
    else
        appendCommands(userPaths.defaultCommandFile(), lists.defaultCommands);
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
    if (notes.cutShort) {
        reportError(*notes.cutShort);
        startNotes.append(tr("Not every SSH host is listed: %1.").arg(*notes.cutShort));
    }
    if (notes.sshViewCutShort) {
        reportError(*notes.sshViewCutShort);
        startNotes.append(tr("Which files ssh reads, and what it takes for each host, is not known: %1.").arg(*notes.sshViewCutShort));
    }
    if (notes.hostsSshMisses > 0) {
        const int hosts = destinationList->rowCount() - 1;
        const QString line = QStringLiteral("Include config.d/*");
        startNotes.append(notes.hostsSshMisses == hosts
                              ? tr("ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line "
                                   "\u201c%1\u201d at the top of ~/.ssh/config.")
                                    .arg(line)
                              : tr("ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the "
                                   "line \u201c%1\u201d at the top of ~/.ssh/config.",
                                   nullptr, notes.hostsSshMisses)
                                    .arg(line));
    }
    if (notes.hostsNotListed > 0)
        startNotes.append(notes.hostsNotListed == 1
                              ? tr("1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.")
                              : tr("%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.",
                                   nullptr, notes.hostsNotListed));
}

void Tolvane::addDefaultCommands()
{
    commandList->append(emptyCommand());
    addCommands(userPaths.defaultCommandFile());
}

// Destinations chosen together are offered the entries that each one's own file holds, in the
// first one's order, so that none is offered a command from another's list. The entries of the
// other files compare by the bytes that run, which are what their text is shown from.
void Tolvane::addHostCommands()
{
    const QVector<int> rows = chosenDestinationRows();
    const std::optional<QString> path = userPaths.hostCommandFile(destinationText(rows.first()));
    if (!path)
        return;
    if (rows.size() == 1) {
        addCommands(*path);
        return;
    }
    catalog::CommandFile first = catalog::readCommandFile(*path, catalog::maximumCommands - commandList->rowCount());
    noteLeftOut(first, *path);
    for (const int row : rows.mid(1)) {
        const std::optional<QString> otherPath = userPaths.hostCommandFile(destinationText(row));
        if (!otherPath)
            return;
        const catalog::CommandFile other = catalog::readCommandFile(*otherPath, catalog::maximumCommands);
        noteLeftOut(other, *otherPath);
        QSet<QByteArray> held;
        for (int i = 0; i < other.commands.size(); ++i)
            held.insert(other.commands.bytesToRun(i));
        first.commands.keepWhere([&held](const QByteArray &bytes) { return held.contains(bytes); });
    }
    commandList->append(first.commands);
}

// The box holds at most catalog::maximumCommands entries, whatever the files hold.
void Tolvane::addCommands(const QString &path)
{
    appendCommands(path, catalog::readCommandFile(path, catalog::maximumCommands - commandList->rowCount()));
}

void Tolvane::appendCommands(const QString &path, const catalog::CommandFile &file)
{
    commandList->append(file.commands);
    noteLeftOut(file, path);
}

void Tolvane::noteLeftOut(const catalog::CommandFile &file, const QString &path)
{
    const QString shownPath = userPaths.shownPath(path);
    if (file.overReadLimit) {
        commandFileNotes.append(tr("Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.")
                                    .arg(shownPath, QString::number(base::maximumFileSize >> 20)));
    }
    if (!file.tooLongLines.isEmpty()) {
        const QString note = file.tooLongLines.size() == 1
            ? tr("Left out of the list: %1, line %2 is longer than the box can show (%3 characters).")
            : tr("Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).");
        commandFileNotes.append(note.arg(shownPath, lineNumbers(file.tooLongLines), QString::number(catalog::maximumCommandLength)));
    }
    if (file.linesBeyondTheLimit > 0) {
        commandFileNotes.append(tr("Left out of the list: the last %1 lines of %2, beyond %3 entries.")
                                    .arg(QString::number(file.linesBeyondTheLimit), shownPath,
                                         QString::number(catalog::maximumCommands)));
    }
    if (!file.leftOutLines.isEmpty()) {
        const QString note = file.leftOutLines.size() == 1
            ? tr("Left out of the list: %1, line %2 holds a hidden or control character: the box would show "
                 "another command than the one that runs.")
            : tr("Left out of the list: %1, lines %2 hold a hidden or control character: the box would show "
                 "another command than the one that runs.");
        commandFileNotes.append(note.arg(shownPath, lineNumbers(file.leftOutLines)));
    }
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

// Why a command is not run on a destination, if it is not. Typed text: a character that the box
// does not show as what runs (as a command file line with it is left out), or one that the
// locale's encoding cannot write, which would run as a '?', a glob. On a host, any text: a
// character whose bytes hold ASCII punctuation, which a host's shell reading bytes runs as that
// punctuation.
std::optional<QString> Tolvane::commandRefusal(const QString &text, bool typed, const QString &destination) const
{
    const base::LocaleEncoding encoding;
    if (typed) {
        if (const std::optional<char32_t> hidden = base::firstHiddenCharacter(text))
            return tr("the command holds %1, a character that shows as nothing, as a space or as something other "
                      "than what runs.")
                .arg(base::codePointMarker(*hidden));
        if (const std::optional<char32_t> unwritable = encoding.firstUnwritable(text))
            return tr("%1 (%2) cannot be written in this locale's encoding, %3.")
                .arg(QString::fromUcs4(&*unwritable, 1), base::codePointMarker(*unwritable), QString::fromLatin1(encoding.name()));
    }
    if (base::isLocalDestination(destination))
        return std::nullopt;
    if (const std::optional<char32_t> hiding = encoding.firstHidingPunctuation(text))
        return tr("%1 (%2) is written in this locale's encoding, %3, with a byte of ASCII punctuation, which a shell "
                  "on the host that reads bytes would run as that punctuation.")
            .arg(QString::fromUcs4(&*hiding, 1), base::codePointMarker(*hiding), QString::fromLatin1(encoding.name()));
    return std::nullopt;
}

launch::LaunchRequest Tolvane::launchRequest() const
{
    return { comboBox_destination->currentData(DestinationListModel::BytesRole).toByteArray(), commandToRun(), runwithsudo,
             maxtermwindow, holdtermwindow, x11forwarding };
}

// A request for each destination of the press, in the box's order, the same command
// for each as request has.
QList<launch::LaunchRequest> Tolvane::launchRequests(const launch::LaunchRequest &request) const
{
    QList<launch::LaunchRequest> requests;
    for (const int row : chosenDestinationRows()) {
        requests.append(request);
        requests.last().destination = destinationList->destinations().at(row).bytes;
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
        if (const std::optional<QString> refusal = commandRefusal(commandText(), !showsCurrentEntry(), destinationText(row))) {
            showInStatus(tr("Not run: %1").arg(*refusal));
            return;
        }
    }
    if (sinceRunPressed.isValid() && sinceRunPressed.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    sinceRunPressed.start();
    auto *job = new launch::LaunchJob(launchRequests(launchRequest()), this);
    connect(job, &launch::LaunchJob::finished, this, [this](const QString &failure) {
        if (!failure.isEmpty())
            showInStatus(tr("Not run: %1").arg(failure));
    });
    job->start();
    // The lines go to standard output without waiting for its reader; one that reads nothing
    // makes them wait, up to a limit, then go.
    if (const qint64 dropped = launch::standardOutput().droppedLines(); dropped > droppedOutputLines) {
        droppedOutputLines = dropped;
        showInStatus(tr("Nothing reads standard output: %n of its lines were dropped.", nullptr, static_cast<int>(dropped)));
    }
}

void Tolvane::showStatus()
{
    if (!plainTextEdit_status)
        return;
    if (!unmatchedDestination.isEmpty()) {
        showInStatus(tr("No destination matches \u201c%1\u201d: choose one to run the command.")
                         .arg(base::visibleText(unmatchedDestination)));
        return;
    }
    // A highlighted match is previewed as if it were chosen.
    const int row = highlightedDestination >= 0 ? highlightedDestination : comboBox_destination->currentIndex();
    launch::LaunchRequest request = launchRequest();
    if (highlightedDestination >= 0)
        request.destination = destinationList->destinations().at(row).bytes;
    QString command = commandText();
    bool typed = !showsCurrentEntry();
    if (highlightedCommand >= 0) {
        command = commandList->command(highlightedCommand).text;
        request.command = commandList->command(highlightedCommand).bytesToRun();
        typed = false;
    }
    const QVector<int> rows = chosenDestinationRows();
    const QString shown = highlightedDestination < 0 && rows.size() > 1 ? severalPreview(rows, command, typed, request)
                                                                          : preview(row, command, typed, request);
    showInStatus(highlightedDestination >= 0 || highlightedCommand >= 0 ? tr("Highlighted: %1").arg(shown) : shown);
}

// "3 destinations", then what a press would do on each, and whether their one line fits.
QString Tolvane::severalPreview(const QVector<int> &rows, const QString &command, bool typed, const launch::LaunchRequest &request) const
{
    const QList<launch::LaunchRequest> requests = launchRequests(request);
    QStringList lines { tr("%n destinations", nullptr, static_cast<int>(rows.size())) };
    for (int tab = 0; tab < rows.size(); ++tab)
        lines.append(preview(rows[tab], command, typed, requests[tab]));
    if (launch::isTooLongToRun(requests))
        lines.append(tr("Too long to run on %n destinations", nullptr, static_cast<int>(rows.size())));
    return lines.join(QLatin1Char('\n'));
}

// What a press would do with the destination of the row and the command.
QString Tolvane::preview(int row, const QString &command, bool typed, const launch::LaunchRequest &request) const
{
    QString destination = base::visibleText(comboBox_destination->itemText(row));
    const QList<catalog::Destination> &destinations = destinationList->destinations();
    if (const QString where = row >= 0 && row < destinations.size() ? address(destinations[row]) : QString(); !where.isEmpty())
        destination += QStringLiteral(" (%1)").arg(where);
    if (const QString refusal = destinationList->refusal(row); !refusal.isEmpty())
        return tr("Cannot run on %1: %2.").arg(destination, refusal);
    if (const std::optional<QString> refusal = commandRefusal(command, typed, comboBox_destination->itemText(row)))
        return tr("Does not run on %1: %2").arg(destination, *refusal);
    if (launch::isTooLongToRun(request))
        return tr("Too long to run (%1 bytes)").arg(request.command.size());
    const bool sudo = checkBox_sudo->isChecked();
    if (command.isEmpty())
        return sudo ? tr("Opens a shell on %1 as root").arg(destination) : tr("Opens a shell on %1").arg(destination);
    return sudo ? tr("Runs on %1 with sudo: %2").arg(destination, shownInPart(command))
                : tr("Runs on %1: %2").arg(destination, shownInPart(command));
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
    if (!loadForm(aboutWindow.get(), formPath(QStringLiteral("about.ui")), &error)) {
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
