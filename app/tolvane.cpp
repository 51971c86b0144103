#include "app/tolvane.h"

#include "app/commandlistmodel.h"
#include "app/destinationlistmodel.h"
#include "app/filterpopup.h"
#include "app/formloader.h"

#include "catalog/commandfile.h"
#include "catalog/destinations.h"
#include "catalog/localeencoding.h"
#include "catalog/userpaths.h"
#include "catalog/visibletext.h"
#include "launch/fragments.h"
#include "launch/launcher.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

#include <cstdio>
#include <type_traits>
#include <utility>

namespace {

void reportError(const QString &message)
{
    std::fprintf(stderr, "tolvane: %s\n", qPrintable(message));
    std::fflush(stderr);
}

// Where ssh goes for a host, as user@hostname:port, as far as the host's file says; nothing when
// it says none of them.
QString address(const catalog::Destination &destination)
{
    const catalog::HostDetails &details = destination.details;
    if (details.hostName.isEmpty() && details.user.isEmpty() && details.port.isEmpty())
        return {};
    const catalog::LocaleEncoding encoding;
    QString hostName = details.hostName.isEmpty() ? destination.name : encoding.decode(details.hostName);
    if (!details.port.isEmpty() && hostName.contains(QLatin1Char(':')))
        hostName = QLatin1Char('[') + hostName + QLatin1Char(']');
    QString text = hostName;
    if (!details.user.isEmpty())
        text.prepend(encoding.decode(details.user) + QLatin1Char('@'));
    if (!details.port.isEmpty())
        text += QLatin1Char(':') + encoding.decode(details.port);
    return catalog::visibleText(text);
}

// A host is found by its name, and also by what its file says about reaching it and by the
// file's own name.
catalog::SearchEntries searchEntries(const QList<catalog::Destination> &destinations)
{
    const catalog::LocaleEncoding encoding;
    catalog::SearchEntries entries { catalog::names(destinations), {} };
    entries.details.reserve(static_cast<int>(destinations.size()));
    for (const catalog::Destination &destination : destinations) {
        QStringList details;
        for (const QByteArray *value : { &destination.details.hostName, &destination.details.user, &destination.details.proxyJump }) {
            if (!value->isEmpty())
                details.append(encoding.decode(*value));
        }
        if (!destination.file.isEmpty())
            details.append(QFileInfo(destination.file).fileName());
        entries.details.append(details);
    }
    return entries;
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

    if (plainTextEdit_status) {
        connect(comboBox_destination, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Tolvane::showStatus);
        connect(comboBox_commands, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Tolvane::showStatus);
        connect(comboBox_commands, &QComboBox::editTextChanged, this, &Tolvane::showStatus);
        connect(checkBox_sudo, &QCheckBox::toggled, this, &Tolvane::showStatus);
        showStatus();
    }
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
    if (!missing.isEmpty()) {
        formErrorMessage = path + QLatin1String(": the form has no ") + missing;
        return false;
    }
    plainTextEdit_status = findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit_status"));
    prepareBoxes();
    return true;
}

// Both boxes run what they show. Where the form lets the user type into them, typing filters
// their entries (filterpopup.h), and none of the box's own handling of typed text is left: no
// completion offers an entry in place of typed text, and its matching of typed text to an entry
// (case-insensitive, when editing ends) and its insertion on Enter are cut off. Both boxes get
// their entries from plain list models, shown in rows of one height and laid out a hundred rows
// at a time, so that filling a box costs little more than reading its entries, and its popup
// opens as fast with a million entries as with ten while the rest is laid out in the background,
// whether the form lets the user type into the box or not.
void Tolvane::prepareBoxes()
{
    destinationList = new DestinationListModel(this);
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
    const auto prepare = [](QComboBox *box, FilterPopup::TypedText typedText, std::function<catalog::SearchEntries()> entries) {
        QLineEdit *edit = box->lineEdit();
        if (!edit)
            return;
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
        disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
        new FilterPopup(box, typedText, std::move(entries));
    };
    prepare(comboBox_destination, FilterPopup::TypedText::Refused, [this] { return searchEntries(destinationList->destinations()); });
    prepare(comboBox_commands, FilterPopup::TypedText::Kept, [this] { return catalog::SearchEntries { commandList->texts(), {} }; });
}

// Each entry keeps the bytes that the file spells the host with, which are what runs.
void Tolvane::addDestinations()
{
    catalog::DiscoveryNotes notes;
    destinationList->append(catalog::destinations(catalog::UserPaths::current(), &notes));
    if (notes.cutShort) {
        reportError(*notes.cutShort);
        startNotes.append(tr("Not every SSH host is listed: %1.").arg(*notes.cutShort));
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
}

void Tolvane::addDefaultCommands()
{
    commandList->append({ catalog::Command() });
    addCommands(catalog::UserPaths::current().defaultCommandFile());
}

void Tolvane::addHostCommands()
{
    const std::optional<QString> path = catalog::UserPaths::current().hostCommandFile(destinationText());
    if (path)
        addCommands(*path);
}

// The box holds at most catalog::maximumCommands entries, whatever the files hold.
void Tolvane::addCommands(const QString &path)
{
    const catalog::CommandFile file = catalog::readCommandFile(path, catalog::maximumCommands - commandList->rowCount());
    commandList->append(file.commands);
    if (file.linesBeyondTheLimit > 0) {
        commandFileNotes.append(tr("Left out of the list: the last %1 lines of %2, beyond %3 entries.")
                                    .arg(QString::number(file.linesBeyondTheLimit), catalog::UserPaths::current().shownPath(path),
                                         QString::number(catalog::maximumCommands)));
    }
    if (!file.leftOutLines.isEmpty()) {
        const QString note = file.leftOutLines.size() == 1
            ? tr("Left out of the list: %1, line %2 holds a hidden or control character: the box would show "
                 "another command than the one that runs.")
            : tr("Left out of the list: %1, lines %2 hold a hidden or control character: the box would show "
                 "another command than the one that runs.");
        commandFileNotes.append(note.arg(catalog::UserPaths::current().shownPath(path), lineNumbers(file.leftOutLines)));
    }
}

void Tolvane::onSelect()
{
    commandList->clear();
    commandFileNotes.clear();
    if (checkBox_showCommandsDefault->isChecked())
        addDefaultCommands();
    if (checkBox_showCommandsHost->isChecked())
        addHostCommands();
    checkBox_sshX11Forwarding->setEnabled(!catalog::isLocalDestination(destinationText()));
    showStatus();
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

// The current entry's text: where the box lets the user type, what was typed only searches.
QString Tolvane::destinationText() const
{
    return comboBox_destination->itemText(comboBox_destination->currentIndex());
}

// The command text: what the box shows, or the current entry's whole text where the box shows
// it cut: a line edit holds at most maxLength() characters, and a box without one shows the
// popup's shortened text.
QString Tolvane::commandText() const
{
    const int row = comboBox_commands->currentIndex();
    const catalog::Command *entry = row >= 0 && row < commandList->rowCount() ? &commandList->command(row) : nullptr;
    const QLineEdit *edit = comboBox_commands->lineEdit();
    if (!edit)
        return entry ? entry->text : QString();
    const QString shown = edit->text();
    const bool cut = entry && !edit->isModified() && shown.size() == edit->maxLength() && entry->text.startsWith(shown);
    return cut ? entry->text : shown;
}

// The entry's own bytes while the box shows it unchanged; typed text in the locale's encoding.
QByteArray Tolvane::commandToRun() const
{
    const QString text = commandText();
    const int row = comboBox_commands->currentIndex();
    if (row >= 0 && row < commandList->rowCount() && commandList->command(row).text == text)
        return commandList->command(row).bytesToRun();
    return catalog::LocaleEncoding().encode(text);
}

// The launch waits for the shell, which may wait for the terminal window to close. Meanwhile
// the dialog is disabled, so that it keeps painting while no key or click can reach it, then or
// afterwards.
void Tolvane::pushButtonRunCommand()
{
    const QPointer<QWidget> focused = focusWidget();
    setEnabled(false);
    const std::optional<QString> failure
        = launch::run({ comboBox_destination->currentData().toByteArray(), commandToRun(), runwithsudo, maxtermwindow,
                        holdtermwindow, x11forwarding });
    // Input that arrived at the very end is dropped too, while the dialog is still disabled.
    QCoreApplication::processEvents();
    setEnabled(true);
    if (focused)
        focused->setFocus();
    if (failure)
        showInStatus(tr("Not run: %1").arg(*failure));
}

void Tolvane::showStatus()
{
    if (!plainTextEdit_status)
        return;
    const int row = comboBox_destination->currentIndex();
    QString destination = catalog::visibleText(destinationText());
    const QList<catalog::Destination> &destinations = destinationList->destinations();
    if (const QString where = row >= 0 && row < destinations.size() ? address(destinations[row]) : QString(); !where.isEmpty())
        destination += QStringLiteral(" (%1)").arg(where);
    // A command of megabytes is shown in part: the rest would only slow every change.
    constexpr int shownAtMost = 10000;
    const QString command = commandText();
    QString shownCommand = command.isEmpty() ? tr("(no command)") : catalog::visibleText(QStringView(command).left(shownAtMost));
    if (command.size() > shownAtMost)
        shownCommand += tr("⟨and %1 more characters⟩").arg(command.size() - shownAtMost);
    showInStatus(checkBox_sudo->isChecked() ? tr("Runs on %1 with sudo: %2").arg(destination, shownCommand)
                                            : tr("Runs on %1: %2").arg(destination, shownCommand));
}

// The notes of the latest rebuild stay below whatever is shown.
void Tolvane::showInStatus(const QString &text)
{
    if (plainTextEdit_status)
        plainTextEdit_status->setPlainText((QStringList { text } + startNotes + commandFileNotes).join(QLatin1Char('\n')));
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
