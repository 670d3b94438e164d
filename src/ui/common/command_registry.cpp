/*
 * Holds the commands that each owner declares and turns menu layouts into Qt menus and toolbars
 * that run them. Owners first add commands and layouts; a layout passes checkMenuLayout before it
 * is accepted. The build functions then make an action per item, looking a command up under the
 * owner first and under the shell second. Afterwards applyCommandStates asks the enable rules and
 * switches the actions on or off. Actions point at the registry's commands, so the registry must
 * outlive the menus built from it.
 */
#include "ui/common/command_registry.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalBlocker>
#include <QToolBar>
#include <QtGlobal>
#include <algorithm>
#include <set>

#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/turkish_mnemonics.h"

namespace navo {

// The fields are initialised in the order written, so enabledAtStart reads the rule before it is
// moved away. A command without a rule starts enabled; one with a rule starts disabled until
// applyCommandStates asks it.
Command commandOf(const CommandRow& row, CommandAction run, EnableRule enabled) {
    return {.id = std::string(row.id),
            .caption = std::string(row.caption),
            .shortcut = std::string(row.shortcut),
            .icon = std::string(row.icon),
            .statusTip = std::string(row.statusTip),
            .enabledAtStart = !enabled,
            .enabled = std::move(enabled),
            .run = std::move(run)};
}

// An id declared again replaces the old command in its place. A new id is appended, which may move
// the owner's commands in memory, so pointers from find or lookup and menus already built rely on
// nothing more being appended for that owner.
void CommandRegistry::add(std::string_view owner, Command command) {
    auto& commands = owners_[std::string(owner)];
    auto same =
        std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.id == command.id; });
    if (same != commands.end())
        *same = std::move(command);
    else
        commands.push_back(std::move(command));
}

void CommandRegistry::addTable(std::string_view owner, std::initializer_list<TableCommand> table) {
    for (const TableCommand& t : table) add(owner, commandOf(t.row, t.run, t.enabled));
}

// Stops at the first fault and gives its index; for a sound layout the index is the layout's size.
// A level-0 heading, a level-1 heading and a level-2 item are sound in that order, while a level-2
// item straight after the level-0 heading is refused at index 1.
MenuLayoutFault checkMenuLayout(const std::vector<MenuEntry>& layout) {
    std::set<int> numbers;
    bool inNested = false;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const MenuEntry& m = layout[i];
        const auto fault = [i](MenuLayoutCheck check) { return MenuLayoutFault{check, i}; };
        if (m.level < 0 || m.level > 2) return fault(MenuLayoutCheck::LevelOutOfRange);
        if (m.level == 2 && !inNested) return fault(MenuLayoutCheck::NestedItemWithoutHeading);
        if (m.submenu) {
            if (m.level == 2) return fault(MenuLayoutCheck::HeadingTooDeep);
            if (m.text.empty()) return fault(MenuLayoutCheck::HeadingWithoutText);
            if (!m.command.empty()) return fault(MenuLayoutCheck::HeadingWithCommand);
            // Only a level-1 heading opens room for level-2 items; a level-0 heading closes what
            // was open.
            inNested = m.level == 1;
        } else {
            if (m.number != 0 && m.command.empty()) return fault(MenuLayoutCheck::ItemWithoutCommand);
            if (m.number == 0 && !m.command.empty()) return fault(MenuLayoutCheck::SeparatorWithCommand);
            if (m.level < 2) inNested = false;
        }
        // Headings and items share one set of numbers, since insert reports false for a number
        // already there. Zero marks a separator or an unnumbered heading and may repeat.
        if (m.number != 0 && !numbers.insert(m.number).second) return fault(MenuLayoutCheck::DuplicateNumber);
    }
    return {MenuLayoutCheck::Sound, layout.size()};
}

// Keeps the address of the layout, not a copy, whether it is accepted or refused. The vector must
// therefore stay in place as long as the registry is used, and a temporary must not be passed.
MenuLayoutCheck CommandRegistry::addLayout(std::string_view owner, const std::vector<MenuEntry>& layout) {
    const MenuLayoutFault fault = checkMenuLayout(layout);
    if (fault.check != MenuLayoutCheck::Sound) {
        qWarning("Menu layout of %s refused: entry %zu is malformed (%d)", std::string(owner).c_str(),
                 fault.entry, static_cast<int>(fault.check));
        refused_.push_back({std::string(owner), fault});
        refusedAt_.push_back(&layout);
        return fault.check;
    }
    layouts_.emplace_back(std::string(owner), &layout);
    return MenuLayoutCheck::Sound;
}

// Compares addresses, so a copy with the same entries does not count as refused.
bool CommandRegistry::isRefused(const std::vector<MenuEntry>& layout) const {
    return std::find(refusedAt_.begin(), refusedAt_.end(), &layout) != refusedAt_.end();
}

namespace {

// The command `id` of `owner` in `owners` (the registry's table, const or not), or null.
template <typename Owners>
auto* ownCommand(Owners& owners, std::string_view owner, std::string_view id) {
    using Found = decltype(&owners.begin()->second.front());
    auto it = owners.find(owner);
    // Found is the pointer type that fits the table, const or not, so Found{} is a null pointer of
    // the same type as the hit below.
    if (it == owners.end()) return Found{};
    for (auto& c : it->second)
        if (c.id == id) return &c;
    return Found{};
}

}  // namespace

// A debug build stops the program here; with NDEBUG the call only warns and returns, and the
// setter that called it changes nothing.
void undeclaredCommand(std::string_view what, std::string_view owner, std::string_view id) {
    const std::string text = std::string(what) + ": " + std::string(owner) + " declared no command " +
                             std::string(id) + " (a misspelt id, or its register function runs later)";
#ifdef NDEBUG
    qWarning("%s", text.c_str());
#else
    qFatal("%s", text.c_str());
#endif
}

// Changes only the rule. The enabledAtStart flag keeps its value, and items already built follow
// the new rule at the next applyCommandStates.
void CommandRegistry::setRule(std::string_view owner, std::string_view id, EnableRule rule) {
    if (Command* c = ownCommand(owners_, owner, id))
        c->enabled = std::move(rule);
    else
        undeclaredCommand("setRule", owner, id);
}

// Built menu items hold a pointer to the command and pass it on when triggered, so they see the
// new action without a rebuild.
void CommandRegistry::setRun(std::string_view owner, std::string_view id, CommandAction run) {
    if (Command* c = ownCommand(owners_, owner, id))
        c->run = std::move(run);
    else
        undeclaredCommand("setRun", owner, id);
}

const Command* CommandRegistry::find(std::string_view owner, std::string_view id) const {
    return ownCommand(owners_, owner, id);
}

// An owner's command hides a shell command of the same id.
const Command* CommandRegistry::lookup(std::string_view owner, std::string_view id) const {
    if (const Command* own = find(owner, id)) return own;
    return owner == kShellOwner ? nullptr : find(kShellOwner, id);
}

// This and the rules below read only the state passed in. A rule returns an optional so that it
// can also give no answer, in which case applyCommandStates leaves the item as it is.
std::optional<bool> whenRationOpen(const CommandState& state) {
    return state.ration.open;
}

std::optional<bool> whenFeedsAndNutrients(const CommandState& state) {
    return state.ration.feedsAndNutrients;
}

std::optional<bool> whenSolvable(const CommandState& state) {
    return state.ration.solvableMatrix;
}

std::optional<bool> whenCanSolve(const CommandState& state) {
    return state.ration.canSolve;
}

std::optional<bool> whenPricesEdited(const CommandState& state) {
    return state.window.pricesEdited;
}

std::optional<bool> whenAnimalDescribed(const CommandState& state) {
    return state.ration.animalDescribed;
}

std::optional<bool> whenSampleFileOpen(const CommandState& state) {
    return state.window.sampleFileOpen;
}

std::optional<bool> whenSampleAnimal(const CommandState& state) {
    return state.window.sampleAnimal;
}

std::optional<bool> whenSampleFeeds(const CommandState& state) {
    return state.window.sampleFeeds;
}

std::optional<bool> whenSampleComplete(const CommandState& state) {
    return state.window.sampleFileOpen && state.window.sampleAnimal && state.window.sampleFeeds;
}

// A rule for the item's number goes before the command's general rule, and its answer stands even
// when it is empty. An empty function stored for the item counts as no rule. Shell commands are
// not searched here, so another owner's menu gets no answer for them.
std::optional<bool> commandRuleAnswer(const CommandRegistry& registry, std::string_view owner,
                                      std::string_view id, const CommandState& state, int item) {
    const Command* c = registry.find(owner, id);
    if (!c) return std::nullopt;
    if (auto own = c->itemRules.find(item); own != c->itemRules.end() && own->second)
        return own->second(state);
    return c->enabled ? c->enabled(state) : std::nullopt;
}

// Relies on two marks that buildMenuItems leaves on each action: the item number in data(), which
// selects the item rule, and the command id as object name, by which further items of the same
// command are found in the menus that hold the action. Each of those is asked with its own number.
void applyCommandStates(const CommandRegistry& registry, std::string_view owner, const CommandState& state,
                        const CommandActions& actions) {
    const auto apply = [&](std::string_view id, QAction* action) {
        if (const auto on = commandRuleAnswer(registry, owner, id, state, action->data().toInt()))
            action->setEnabled(*on);
    };
    for (const auto& [id, action] : actions) {
        const Command* c = registry.find(owner, id);
        // Passes over commands without any rule, and those found only under the shell, so their
        // items keep the state they have.
        if (!c || (!c->enabled && c->itemRules.empty())) continue;
        apply(id, action);
        // Other items of the same command (an item may be given twice with its own text) follow too.
        for (QObject* o : action->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o))
                for (QAction* other : menu->actions())
                    if (other != action && other->objectName() == action->objectName()) apply(id, other);
    }
}

const std::vector<Command>& CommandRegistry::commands(std::string_view owner) const {
    // Static, so the reference returned for an unknown owner stays valid after the call.
    static const std::vector<Command> none;
    auto it = owners_.find(owner);
    return it == owners_.end() ? none : it->second;
}

namespace {

// A command's keys: several are separated by ";" ("Alt+F4;Ctrl+F4").
QList<QKeySequence> commandKeys(const Command& command) {
    QList<QKeySequence> keys;
    for (const QString& key : qtText(command.shortcut).split(';', Qt::SkipEmptyParts))
        keys.push_back(QKeySequence(key.trimmed()));
    return keys;
}

// A standard icon name (with a dash) from the desktop theme or our own drawing of it; a name without a
// dash is one of the program's own icons.
QIcon commandIcon(const std::string& name) {
    return name.find('-') == std::string::npos ? navoIcon(name) : themeIcon(name);
}

}  // namespace

namespace {

// A submenu of `parent`, a menu or a menu bar.
QMenu* addSubmenu(QWidget* parent, const QString& text) {
    if (auto* bar = qobject_cast<QMenuBar*>(parent)) return bar->addMenu(text);
    // The cast is unchecked: a parent that is no menu bar must be a QMenu.
    return static_cast<QMenu*>(parent)->addMenu(text);
}

// The keys of the items of `layout`, in Qt's portable text ("Alt+G").
QSet<QString> itemKeyTexts(const CommandRegistry& registry, std::string_view owner,
                           const std::vector<MenuEntry>& layout) {
    QSet<QString> keys;
    // Uses layoutKeys, so the set holds just the keys that items really get, with duplicates and
    // unknown commands already dropped.
    for (const auto& [key, command] : layoutKeys(registry, owner, layout))
        keys.insert(key.toString(QKeySequence::PortableText));
    return keys;
}

// The text of a heading on a menu bar. Where Alt and its mnemonic letter is the key of an item of the
// same menu (a heading on G beside "Programı Güncelle" on Alt+G), the key keeps running the item and the
// heading shows its text without the mnemonic: it opens by F10 or the mouse.
QString barHeadingText(std::string_view text, const QSet<QString>& itemKeys) {
    QString shown = qtText(text);
    const QChar letter = mnemonicOf(shown);
    if (letter.isNull()) return shown;
    // The round trip through QKeySequence gives the same spelling as the item keys, so the lookup
    // compares like with like.
    const QString altKey = QKeySequence(QStringLiteral("Alt+") + letter).toString(QKeySequence::PortableText);
    if (!itemKeys.contains(altKey)) return shown;
    // Removes the single ampersand that marks the mnemonic and steps over a doubled one, which
    // stands for a literal ampersand: "A && &B" becomes "A && B".
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown.at(i) != QLatin1Char('&')) continue;
        if (shown.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        shown.remove(i, 1);
        break;
    }
    return shown;
}

// The items of a layout built into `root` (a context menu or a menu bar): level-0 headings open
// submenus of the root, level-1 headings submenus of those; entries outside any heading go into the
// root itself, so a layout of any shape builds.
CommandActions buildMenuItems(const CommandRegistry& registry, std::string_view owner,
                              const std::vector<MenuEntry>& layout, QWidget* root,
                              const std::function<void(const Command&)>& trigger) {
    CommandActions actions;
    // A refused layout builds nothing, and the empty result tells the caller that there are no
    // actions.
    if (registry.isRefused(layout)) return actions;
    QSet<QString> usedKeys;
    const bool onBar = qobject_cast<QMenuBar*>(root) != nullptr;
    // Only headings on a menu bar open by Alt and their letter, so a context menu needs no check
    // for clashes.
    const QSet<QString> itemKeys = onBar ? itemKeyTexts(registry, owner, layout) : QSet<QString>{};
    QMenu* top = nullptr;
    QMenu* nested = nullptr;
    for (const MenuEntry& m : layout) {
        if (m.submenu) {
            if (m.level <= 0) {
                top = addSubmenu(root, onBar ? barHeadingText(m.text, itemKeys) : qtText(m.text));
                nested = nullptr;
            } else {
                nested = addSubmenu(top ? static_cast<QWidget*>(top) : root, qtText(m.text));
            }
            (nested ? nested : top)->menuAction()->setStatusTip(qtText(m.hint));
            continue;
        }
        // Level 0 goes to the root, level 2 into the open nested submenu, and the rest into the
        // top submenu, or into the root when none is open. After a level-0 and a level-1 heading,
        // a level-2 item lands in the nested submenu and a following level-1 item in the top one.
        QWidget* into = m.level <= 0 ? root : m.level >= 2 && nested ? nested : top ? top : root;
        // Done after the target is chosen: an item of level 0 or 1 ends the nested submenu, so a
        // later level-2 entry does not slip back into it.
        if (m.level < 2) nested = nullptr;
        if (m.number == 0) {
            auto* separator = new QAction(into);
            separator->setSeparator(true);
            into->addAction(separator);
            continue;
        }
        const Command* command = registry.lookup(owner, m.command);
        // An id found neither under the owner nor under the shell leaves its item out without a
        // message.
        if (!command) continue;
        // An item may give its own text and hint (two items of one command, a window's own wording).
        auto* a = new QAction(qtText(m.text.empty() ? std::string_view(command->caption) : m.text), into);
        into->addAction(a);
        a->setObjectName(qtText(command->id));
        a->setStatusTip(qtText(m.hint.empty() ? std::string_view(command->statusTip) : m.hint));
        a->setData(m.number);
        a->setCheckable(command->checkable);
        // A command may answer several keys; a key an earlier item took stays with that item.
        QList<QKeySequence> keys;
        for (const QKeySequence& key : commandKeys(*command)) {
            const QString text = key.toString(QKeySequence::PortableText);
            // Qt treats a shortcut shared by two enabled actions as ambiguous and triggers
            // neither, so each key is given out once per menu.
            if (usedKeys.contains(text)) continue;
            usedKeys.insert(text);
            keys.push_back(key);
        }
        if (!keys.isEmpty()) {
            a->setShortcuts(keys);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        a->setEnabled(command->enabledAtStart);
        if (command->checkable) {
            // The command sets its check mark itself from the mark the item had when it was chosen,
            // so Qt's own toggle on a click is undone first: a click and a call behave alike.
            QObject::connect(a, &QAction::triggered, a, [a, trigger, command](bool checked) {
                {
                    // Blocked only within this inner block, so that undoing the toggle emits
                    // nothing while the mark the command sets afterwards does. A click on an
                    // unchecked item arrives here as checked, is set back to unchecked, and the
                    // command then decides.
                    const QSignalBlocker quiet(a);
                    a->setChecked(!checked);
                }
                trigger(*command);
            });
        } else {
            // Captures the command by pointer and the trigger by copy; the pointer must stay valid
            // as long as the action lives.
            QObject::connect(a, &QAction::triggered, a, [trigger, command] { trigger(*command); });
        }
        actions.emplace(command->id, a);
    }
    return actions;
}

}  // namespace

// Goes through the layout in the same order as buildMenuItems and gives a key to the first command
// that claims it: if two items both have Alt+G, only the first appears. The commands in the result
// point into the registry.
std::vector<std::pair<QKeySequence, const Command*>> layoutKeys(const CommandRegistry& registry,
                                                                std::string_view owner,
                                                                const std::vector<MenuEntry>& layout) {
    std::vector<std::pair<QKeySequence, const Command*>> keys;
    QSet<QString> taken;
    for (const MenuEntry& m : layout) {
        if (m.submenu || m.command.empty()) continue;
        const Command* c = registry.lookup(owner, m.command);
        if (!c) continue;
        for (const QKeySequence& key : commandKeys(*c)) {
            const QString text = key.toString(QKeySequence::PortableText);
            if (taken.contains(text)) continue;
            taken.insert(text);
            keys.emplace_back(key, c);
        }
    }
    return keys;
}

// The given menu is the root, so level-0 items go straight into it and headings keep their
// mnemonics.
CommandActions buildCommandContextMenu(const CommandRegistry& registry, std::string_view owner,
                                       const std::vector<MenuEntry>& layout, QMenu* menu,
                                       const std::function<void(const Command&)>& trigger) {
    return buildMenuItems(registry, owner, layout, menu, trigger);
}

// Toolbar buttons reuse the actions of the menu, so enabling, check marks and shortcuts stay the
// same in both. A toolbar entry whose command has no menu item is therefore left out, and the menu
// has to be built first.
CommandActions buildCommandMenu(const CommandRegistry& registry, std::string_view owner,
                                const std::vector<MenuEntry>& layout, QMenuBar* menuBar,
                                const std::vector<ToolbarEntry>& toolbarLayout, QToolBar* toolbar,
                                const std::function<void(const Command&)>& trigger) {
    CommandActions actions = buildMenuItems(registry, owner, layout, menuBar, trigger);
    if (!toolbar) return actions;
    for (const ToolbarEntry& b : toolbarLayout) {
        if (b.command.empty()) {
            toolbar->addSeparator();
            continue;
        }
        auto it = actions.find(b.command);
        if (it == actions.end()) continue;
        QAction* a = it->second;
        // The lookup cannot fail here, because the action exists only if the same lookup found the
        // command. The icon is set on the shared action and so belongs to the menu item too.
        a->setIcon(commandIcon(registry.lookup(owner, b.command)->icon));
        a->setToolTip(qtText(b.tip));
        toolbar->addAction(a);
    }
    return actions;
}

}  // namespace navo
