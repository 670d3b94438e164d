// The command registry: every command a menu, toolbar, key or navigation-bar item can send, with its
// caption, key, icon, status tip, enabling rule and action, kept per owner. The shell owns the commands
// every window may send; a window class registers its own under its class name, and a window's lookup
// takes its own command before the shell's, so ids such as `CLOSE` or `CUT` may repeat across owners.
// Beside the commands it keeps the requirement models that the model areas plug in for the nutrient
// windows.
#pragma once

#include <QKeySequence>
#include <QObject>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/app/shell_rules.h"
#include "core/entry/nutrient_rows.h"
#include "core/entry/requirement_transfer.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace navo {

class WindowHost;
struct Session;

// The owner name of the shell's own commands; windows register under their class name.
inline constexpr std::string_view kShellOwner = "SSHELLWINDOW";

// The actions of a built menu, by command id.
using CommandActions = std::map<std::string, QAction*, std::less<>>;

// What the active window tells the rules of its commands.
struct WindowFacts {
    std::string_view kind{};     // the window's class name; empty while no window is active
    bool selection = false;      // a cell of its grid is current
    bool editing = false;        // a cell editor is open
    bool clipboardFull = false;  // the shared cell clipboard holds a value
    bool pricesEdited = false;   // prices were typed since the last price save
    // A nutrient grid's commands as the window last took them (after opening, a solve, a transfer).
    NutrientMenuState nutrients{};
    bool readOnly = false;     // nothing of the window's table may change (a read-only library)
    bool rowsFixed = false;    // its rows may not be inserted, picked or moved (a fixed library or list)
    bool rowPicked = false;    // a row is picked to be moved: the move can follow
    bool dcadColumns = false;  // its table has the columns of the cation-anion difference
    bool calculator = false;   // the desktop has a calculator program to start
    bool edited = false;       // its text was edited since it last opened a file
    // A sample-ration window's facts: its file is open, its animal is described, it lists feeds.
    bool sampleFileOpen = false;
    bool sampleAnimal = false;
    bool sampleFeeds = false;
    bool connected = false;  // the update window is connected to its server
    bool busy = false;       // the window runs a transfer
};

// What an enabling rule looks at: the open ration's facts and the active window's.
struct CommandState {
    RationCommandFacts ration;
    WindowFacts window{};
};

// What an action runs on: the program's host, and the window whose menu sent it (null for the shell's
// own menu, toolbar, keys and navigation bar).
struct CommandContext {
    WindowHost& host;
    QWidget* window = nullptr;
};

// A rule's answer: on, off, or nothing to leave the command as it is.
using EnableRule = std::function<std::optional<bool>(const CommandState& state)>;
using CommandAction = std::function<void(CommandContext& context)>;

// The window class of a method without arguments.
template <typename>
struct MethodWindow;
template <typename R, typename W>
struct MethodWindow<R (W::*)()> {
    using type = W;
};

// The action of a command that runs `method` (a window's method without arguments, its result unused)
// on the window of its class whose menu sent the command, or on the host when the class is the host's
// (the shell's); for any other window nothing runs. For example `windowCommand<&W::PBSIL>()`.
template <auto method>
CommandAction windowCommand() {
    using W = typename MethodWindow<decltype(method)>::type;
    return [](CommandContext& c) {
        W* window = nullptr;
        if constexpr (std::is_base_of_v<WindowHost, W>)
            window = dynamic_cast<W*>(&c.host);
        else
            window = qobject_cast<W*>(c.window);
        if (window) (void)(window->*method)();
    };
}

struct Command {
    std::string id{};         // the command's name, as menus, keys and the navigation bar send it
    std::string caption{};    // the menu text, "&" before the mnemonic letter
    std::string shortcut{};   // Qt key text ("Ctrl+K"), several separated by ";"; empty for none
    std::string icon{};       // the toolbar picture: a theme name ("document-open") or a program icon
    std::string statusTip{};  // shown in the status bar while the item is highlighted
    bool enabledAtStart = true;
    bool checkable = false;
    // Applied by the shell's enabling after every change of the open ration; empty: never changed by it.
    EnableRule enabled{};
    // Items of the command, by item number, that follow a rule of their own (two items that run one
    // command, each on under its own condition); the other items follow `enabled`.
    std::map<int, EnableRule> itemRules{};
    // Empty: the command has no action in this registry (a window gives it one); its items stay off.
    CommandAction run{};
    // Whether the action can run with what the host was given (a dialog, a report writer); empty: yes.
    std::function<bool(const WindowHost& host)> ready{};
};

// A command's texts as one row of a window's command table: id, caption, key, icon and status tip.
struct CommandRow {
    std::string_view id;
    std::string_view caption;
    std::string_view shortcut{};
    std::string_view icon{};
    std::string_view statusTip{};
};

// The command of a table row with its action; with an enabling rule it starts off until the rule says.
Command commandOf(const CommandRow& row, CommandAction run, EnableRule enabled = {});

// One command of a window's table: its row, its action (none: another folder gives it one) and its
// enabling rule.
struct TableCommand {
    CommandRow row;
    CommandAction run{};
    EnableRule enabled{};
};

struct MenuEntry;

// What a check of a menu layout finds: a sound layout, or the kind of its first faulty entry.
enum class MenuLayoutCheck {
    Sound,
    LevelOutOfRange,           // a level other than 0, 1 or 2
    HeadingTooDeep,            // a submenu heading at level 2 (submenus nest one deep)
    HeadingWithoutText,        // a submenu heading with no text to show
    HeadingWithCommand,        // a submenu heading that names a command
    ItemWithoutCommand,        // an item with a number but no command
    SeparatorWithCommand,      // a command without an item number
    NestedItemWithoutHeading,  // a level-2 entry with no level-1 heading above it
    DuplicateNumber,           // two entries with one item number
};

// The first fault of `layout` and the index of its entry; Sound and the layout's size when it has none.
struct MenuLayoutFault {
    MenuLayoutCheck check = MenuLayoutCheck::Sound;
    std::size_t entry = 0;
};
MenuLayoutFault checkMenuLayout(const std::vector<MenuEntry>& layout);

// A layout the registry refused, with its owner and its fault.
struct RefusedLayout {
    std::string owner;
    MenuLayoutFault fault;
};

// What a requirement model plugs in: its run, with the window that owns its dialogs and the session it
// reads and writes (the model's inputs and its requirement-system tag). Nothing when the user cancelled.
using RequirementModelRun = std::function<std::optional<RequirementResult>(QWidget* owner, Session& session)>;
// What a chooser plugs in: its dialog's number, 0 when cancelled.
using RequirementChooserRun = std::function<int(QWidget* owner)>;

// The requirement models and their choosers that the model areas plug in beside their commands; the
// nutrient windows and the report commands run what their host's registry holds.
struct RequirementModelPlugins {
    std::map<RequirementModelId, RequirementModelRun> models;
    RequirementChooserRun chooseNrcModel;   // `NRC_REPORT_DLG`
    RequirementChooserRun chooseInraType;   // `INRA_TYPE_SELECT_DLG`
    RequirementChooserRun chooseSheepKind;  // `DAIRY_OR_GFINS_DLG`
    RequirementChooserRun chooseGoatKind;   // `SVEREN_GROW_DLG`
};

class CommandRegistry {
  public:
    // Adds `owner`'s command, replacing one of the same id that the owner registered before.
    void add(std::string_view owner, Command command);
    // Gives the owner's command of that id its enabling rule (a window whose items follow a rule that
    // the shared declaration leaves out); an undeclared id fails as in `setRun`.
    void setRule(std::string_view owner, std::string_view id, EnableRule rule);
    // Gives the owner's command of that id its action (a shell command that a window's folder opens).
    // An id the owner never declared is a fault of the program's registration: a debug build stops there
    // with a message that names it, a release build warns in the log and leaves the registry as it was.
    void setRun(std::string_view owner, std::string_view id, CommandAction run);
    // The owner's own command of that id, or null.
    const Command* find(std::string_view owner, std::string_view id) const;
    // The command a window of `owner` runs for `id`: its own, else the shell's; null when neither has one.
    const Command* lookup(std::string_view owner, std::string_view id) const;
    // The commands `owner` registered, in the order of registration.
    const std::vector<Command>& commands(std::string_view owner) const;
    // Adds the commands of `owner`'s table, in its order.
    void addTable(std::string_view owner, std::initializer_list<TableCommand> table);
    // Registers a menu or context-menu layout of `owner` (a layout that lives as long as the program).
    // A malformed layout is refused here, when the program starts, and a menu built from it stays empty;
    // a sound one is kept for the checks over every layout of the program.
    MenuLayoutCheck addLayout(std::string_view owner, const std::vector<MenuEntry>& layout);
    // The layouts registered and accepted, with their owners, in the order of registration.
    const std::vector<std::pair<std::string, const std::vector<MenuEntry>*>>& layouts() const {
        return layouts_;
    }
    const std::vector<RefusedLayout>& refusedLayouts() const { return refused_; }
    bool isRefused(const std::vector<MenuEntry>& layout) const;
    // The requirement models the areas plugged in with their commands.
    RequirementModelPlugins& requirementModels() { return requirementModels_; }
    const RequirementModelPlugins& requirementModels() const { return requirementModels_; }

  private:
    std::map<std::string, std::vector<Command>, std::less<>> owners_;
    std::vector<std::pair<std::string, const std::vector<MenuEntry>*>> layouts_;
    std::vector<RefusedLayout> refused_;
    std::vector<const std::vector<MenuEntry>*> refusedAt_;
    RequirementModelPlugins requirementModels_;
};

// A command id used where nobody declared it (`what`: the function that met it): a fault of the
// program's registration. A debug build stops with a message that names it; a release build warns in
// the log.
void undeclaredCommand(std::string_view what, std::string_view owner, std::string_view id);

// The enabling rules that many commands share.
// On while a ration file is open.
std::optional<bool> whenRationOpen(const CommandState& state);
// On while the open ration has at least two feeds and two nutrients.
std::optional<bool> whenFeedsAndNutrients(const CommandState& state);
// On while the open ration's matrix can be solved.
std::optional<bool> whenSolvable(const CommandState& state);
// On while a window's solve may run (the problem's `lCanSolve`).
std::optional<bool> whenCanSolve(const CommandState& state);
// On while the window holds typed prices not yet saved.
std::optional<bool> whenPricesEdited(const CommandState& state);
// On while the ration holds an animal description.
std::optional<bool> whenAnimalDescribed(const CommandState& state);
// The sample-ration windows' rules: on while the window's file is open; its animal is described; it
// lists feeds; all three (a save under another name).
std::optional<bool> whenSampleFileOpen(const CommandState& state);
std::optional<bool> whenSampleAnimal(const CommandState& state);
std::optional<bool> whenSampleFeeds(const CommandState& state);
std::optional<bool> whenSampleComplete(const CommandState& state);

// What the rule of `owner`'s command `id` answers for `state`: the rule of item `item` when the command
// gives that item one, else the command's own; nothing when no rule decides. A button that runs the
// command takes its state from it.
std::optional<bool> commandRuleAnswer(const CommandRegistry& registry, std::string_view owner,
                                      std::string_view id, const CommandState& state, int item = 0);

// Sets every action of `actions` whose command `owner` registered with an enabling rule to the rule's
// answer for `state`: the one place where a command's item is switched on or off by its rule.
void applyCommandStates(const CommandRegistry& registry, std::string_view owner, const CommandState& state,
                        const CommandActions& actions);

// One row of a menu layout: a submenu heading, a separator or an item that names its command.
struct MenuEntry {
    int number = 0;              // the item number; 0 for a separator
    std::string_view command{};  // the item's command; empty for a submenu heading or a separator
    std::string_view text{};     // a submenu heading's text; for an item, its own text (else the command's)
    std::string_view hint{};     // a submenu heading's status tip; for an item, its own (else the command's)
    int level = 1;               // 0: a top-level submenu, 1: an item of it, 2: an item of a nested one
    bool submenu = false;
};

// One toolbar button (an empty command: a separator) with its tip.
struct ToolbarEntry {
    std::string_view command{};
    std::string_view tip{};
};

// The keys of the items of `layout`, each with the command `owner` looks up for it, in layout order; a
// key that two items give stays with the first, as it does on a built menu.
std::vector<std::pair<QKeySequence, const Command*>> layoutKeys(const CommandRegistry& registry,
                                                                std::string_view owner,
                                                                const std::vector<MenuEntry>& layout);

// Builds the items of `layout` (level 1 and 2 entries, submenus nested) into a context menu; the same
// rules as buildCommandMenu. Level-0 headings open submenus of `menu`; entries before the first heading
// (a layout without one) go into `menu` itself.
CommandActions buildCommandContextMenu(const CommandRegistry& registry, std::string_view owner,
                                       const std::vector<MenuEntry>& layout, QMenu* menu,
                                       const std::function<void(const Command&)>& trigger);

// Builds `layout` into `menuBar` from the commands `owner` looks up, and `toolbar` (when given) over the
// same actions. Each action carries its command id as object name and item number as data; where two
// items share a key the first keeps it. A triggered action calls `trigger` with its resolved command.
// Items whose command nobody registered are left out. Any layout builds without fault: entries outside
// a heading go onto the bar itself; a layout the registry refused builds nothing.
CommandActions buildCommandMenu(const CommandRegistry& registry, std::string_view owner,
                                const std::vector<MenuEntry>& layout, QMenuBar* menuBar,
                                const std::vector<ToolbarEntry>& toolbarLayout, QToolBar* toolbar,
                                const std::function<void(const Command&)>& trigger);

}  // namespace navo
