#include "forms/formbuilder.h"

#include "forms/formrules.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QUiLoader>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace forms {

static_assert(largestWidgetSize == QWIDGETSIZE_MAX, "the form check lets a maximum size be as large as a widget may be");

namespace {

// Hides the library paths while a QUiLoader is constructed: its constructor loads every Designer
// plugin that it finds there (whole web engines among them), and the forms use standard widgets
// only. Nothing from outside the program is loaded into it this way, and start-up is faster.
class WithoutLibraryPaths
{
public:
    WithoutLibraryPaths()
        : m_paths(QCoreApplication::libraryPaths())
    {
        QCoreApplication::setLibraryPaths({});
    }
    ~WithoutLibraryPaths() { QCoreApplication::setLibraryPaths(m_paths); }
    WithoutLibraryPaths(const WithoutLibraryPaths &) = delete;
    WithoutLibraryPaths &operator=(const WithoutLibraryPaths &) = delete;

private:
    QStringList m_paths;
};

// A loader that builds the form's top-level widget as the widget given to it, not as a new one.
class OntoWidgetLoader : public QUiLoader
{
public:
    explicit OntoWidgetLoader(QWidget *target)
        : m_target(target)
    {
    }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        if (parent || !m_target)
            return QUiLoader::createWidget(className, parent, name);
        QWidget *root = std::exchange(m_target, nullptr);
        root->setObjectName(name);
        return root;
    }

private:
    QWidget *m_target;
};

// Keeps the loader's own warnings off standard error while it runs: a form that fails is
// reported once, by the caller, with the loader's error string.
class SilencedMessages
{
public:
    SilencedMessages()
        : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {}))
    {
    }
    ~SilencedMessages() { qInstallMessageHandler(m_previous); }
    SilencedMessages(const SilencedMessages &) = delete;
    SilencedMessages &operator=(const SilencedMessages &) = delete;

private:
    QtMessageHandler m_previous;
};

// Texts are data: a label shows its text as it is, whatever the text or its translation holds.
void showTextsPlain(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

// As QDialog chooses its buttons when it is shown: with a default button, the focus goes to it
// rather than to another push button that comes first in the tab chain; without one, the first
// auto-default button in the chain becomes the default.
void chooseDialogButtons(QDialog *dialog)
{
    QWidget *const start = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    const auto named = std::find_if(buttons.cbegin(), buttons.cend(), [](const QPushButton *button) { return button->isDefault(); });
    if (named != buttons.cend()) {
        if (start->focusPolicy() != Qt::NoFocus)
            return;
        QWidget *first = start->nextInFocusChain();
        while (first != start && first->focusPolicy() == Qt::NoFocus)
            first = first->nextInFocusChain();
        if (first != *named && qobject_cast<QPushButton *>(first))
            (*named)->setFocus();
        return;
    }
    for (QWidget *widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain()) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (button && button->autoDefault() && button->focusPolicy() != Qt::NoFocus) {
            button->setDefault(true);
            return;
        }
    }
}

// A window shown before its form was built: its widgets, built hidden, are shown as showing the
// window would have shown them (all that no one hid), now rather than once the event loop runs;
// showing them lays them out, so that the window's first paint holds the whole form.
void settleShownWindow(QWidget *window)
{
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            widget->show();
    }
    if (auto *dialog = qobject_cast<QDialog *>(window))
        chooseDialogButtons(dialog);
}

} // namespace

bool buildForm(const CheckedForm &form, QWidget *target, QString *errorMessage)
{
    QBuffer buffer;
    buffer.setData(form.contents());
    buffer.open(QIODevice::ReadOnly);
    const auto loader = [target] {
        const WithoutLibraryPaths noPlugins;
        return std::make_unique<OntoWidgetLoader>(target);
    }();
    const SilencedMessages silenced;
    if (loader->load(&buffer) != target) {
        *errorMessage = QStringLiteral("%1: %2").arg(form.path(), loader->errorString());
        return false;
    }
    showTextsPlain(target);
    if (target->isVisible())
        settleShownWindow(target);
    return true;
}

bool loadForm(QWidget *target, const QString &path, QString *errorMessage)
{
    const std::optional<CheckedForm> form = CheckedForm::read(path, errorMessage);
    return form && buildForm(*form, target, errorMessage);
}

} // namespace forms
