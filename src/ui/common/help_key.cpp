#include "ui/common/help_key.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <utility>

#include "core/app/help.h"
#include "ui/common/application_filter.h"
#include "ui/common/window_host.h"

namespace navo {

namespace {

struct ProgramHelp {
    const void* owner = nullptr;
    std::function<void(const char*)> show;
};

ProgramHelp& programHelp() {
    static ProgramHelp help;
    return help;
}

// The topic of `w` when it names one with a section of its own; else null.
const char* ownTopic(const QWidget* w) {
    if (const auto* owner = dynamic_cast<const HelpTopicOwner*>(w))
        if (const char* topic = owner->helpTopic(); topic && hasHelpSection(topic)) return topic;
    return nullptr;
}

// The topic of the window current in an MDI area of `window`: the program's message boxes belong to the
// main window, though the window inside it that asked them is the one the user works in.
const char* currentChildTopic(const QWidget* window) {
    for (const QMdiArea* area : window->findChildren<QMdiArea*>()) {
        if (area->window() != window || !area->isVisible()) continue;
        if (const QMdiSubWindow* child = area->currentSubWindow())
            if (const char* topic = ownTopic(child->widget())) return topic;
    }
    return nullptr;
}

}  // namespace

const char* dialogHelpTopic(const QWidget* dialog) {
    for (const QWidget* w = dialog; w; w = w->parentWidget()) {
        if (const char* topic = ownTopic(w)) return topic;
        if (w != dialog && w->isWindow())
            if (const char* topic = currentChildTopic(w)) return topic;
    }
    return "HelpIndex";
}

bool openDialogHelp(QWidget* dialog) {
    const char* topic = dialogHelpTopic(dialog);
    if (WindowHost* host = hostOf(dialog)) {
        host->showHelp(topic);
        return true;
    }
    const ProgramHelp& help = programHelp();
    if (!help.show) return false;
    help.show(topic);
    return true;
}

void setProgramHelp(const void* owner, std::function<void(const char* topic)> help) {
    programHelp() = {owner, std::move(help)};
}

void dropProgramHelp(const void* owner) {
    if (programHelp().owner == owner) programHelp() = {};
}

void DialogHelpKey::install() {
    installApplicationFilter<DialogHelpKey>();
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return false;
    auto* dialog = qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window());
    if (!dialog) return false;
    // A held key opens the help once.
    if (key->isAutoRepeat() || openDialogHelp(dialog)) {
        key->accept();
        return true;
    }
    return false;
}

}  // namespace navo
