// The base of the ration entry windows (feeds, groups, nutrients, ratios, matrix): an MDI child content
// widget with its grid, its cost and status bar, its main menu (shown by the frame while the window is
// active, see WindowMenu) and context menu built from the command registry, and the commands every such
// window has: the clipboard on the current cell, the solve step, the status button, the calculator, the
// window's help topic, the about box, and the write-back moments `SONKONT2` (the shell's save) and
// `SONKONT` (close).
//
// A window class registers its commands under its class name (registerEntryCommands gives the shared
// ones) and gives its menu layouts; commands it does not have go to the shell.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/common/help_key.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/common/window_menu.h"
#include "ui/windows/entry_grid.h"

class QAction;
class QComboBox;
class QMdiSubWindow;

namespace navo {

class CostStatusBar;
class FeedTableModel;
struct EntryModeTexts;
class Prompter;
class RationProblem;
class RoughageSource;
struct Session;

class EntryWindow : public QWidget,
                    public WindowMenu,
                    public PendingEditsWindow,
                    public HostedWindow,
                    public HelpTopicOwner {
    Q_OBJECT
  public:
    // `className` names the window's commands and its MDI child; `caption` is the window title.
    EntryWindow(WindowHost& host, std::string className, const QString& caption, QWidget* parent = nullptr);
    ~EntryWindow() override;

    // The program the window asks for what it needs.
    WindowHost& host() const override { return windowHost_; }
    Session& session() const;
    RationProblem& problem() const;
    Prompter& prompter() const;
    EntryGrid* grid() const { return grid_; }
    CostStatusBar* costBar() const { return costBar_; }
    // The row of controls between the cost bar and the grid (null when the window has none).
    QWidget* topBar() const { return top_; }

    // ---- Panes: a window shown as a pane of a combined window (`host`). Its cost bar is hidden and the
    // solve state and costs it shows go to the host's bar; the host hands its rows over and shows solves.
    void becomePane(EntryWindow& host);
    bool isPane() const { return host_ != nullptr; }
    // The window's write-back step with an open editor committed first (SONKONT2 or SONKONT of a pane).
    void handOver(bool closing);
    // Whether the window, as a pane, has a step left to run at a save (`closing` false) or a close: its
    // rows changed, or (for a pane with a close question) something the close still has to ask about.
    virtual bool hasWriteBack(bool closing) const {
        (void)closing;
        return GIRDEG;
    }
    // The window shows a solve's results (after a solve that its host ran).
    void showSolveResults() { showSolve(); }
    // The help topic of CONTEXTHELP.
    const char* helpTopic() const override = 0;

    // ---- WindowMenu
    std::string_view menuOwner() const override { return className_; }
    const std::vector<MenuEntry>& menuLayout() const override { return *menuLayout_; }
    const std::vector<ToolbarEntry>& toolbarLayout() const override { return *toolbarLayout_; }
    void menuInstalled(const CommandActions& actions) override;
    // "Kaydet" and "Farklı Kaydet" keep their keys while the window's menu is shown.
    std::vector<std::string_view> shellKeys() const override { return {"KAYDET", "FKAYDET"}; }
    // The action of one of the window's items while its menu is shown (null otherwise); with `number`
    // the item of that number (two items may run one command).
    QAction* menuAction(std::string_view command, int number = 0) const;
    // The context menu of the grid.
    virtual const std::vector<MenuEntry>& contextMenuLayout() const { return *contextMenuLayout_; }
    // What the rules of the window's commands look at: the open ration and the window's own facts.
    virtual CommandState commandState() const;

    // ---- Commands every entry window has.
    void CUT();
    void COPY();
    void PASTE();
    void FDELETE();
    void CLEAR() { FDELETE(); }
    // The solve step: returns true when the problem took a solve's results.
    bool PBCOZUM();
    // `BASDURUM`: the shown solution is out of date.
    void BASDURUM();
    // `COZDURUM`: the status button shows the last solve's state.
    void COZDURUM();
    // `MALIYETVEFARKLARI`: the cost boxes.
    void MALIYETVEFARKLARI();
    // `WIN_HESMAK`: starts the desktop's calculator.
    void WIN_HESMAK();
    // `CONTEXTHELP`: the window's help topic.
    void CONTEXTHELP();
    // `OHAKKINDA`: the about box.
    void OHAKKINDA();
    // `CLOSE`: closes the window (its MDI child).
    void CLOSE();
    // The farm and ration details of the open ration (`PB_ISLRDETAY`, `PBUDETAY`).
    void showFarmRationDetail();

    // `GIRDEG`: the grid's rows changed (through the grid's change watch, and the window's own steps).
    bool GIRDEG = false;
    // The roughage feeds that the feed and group commands and the standard groups ask about; null: the
    // ration's feed library (tests put a fake in).
    RoughageSource* roughage = nullptr;

  public slots:
    // `SONKONT2`: the shell's save asks the window to hand over what it holds: an open cell editor is
    // committed, then the window's own step (writeBack).
    void SONKONT2();

  public:
    // ---- PendingEditsWindow: the shell's save runs the window's `SONKONT2`.
    void writeBackPendingEdits() override { SONKONT2(); }

  protected:
    // The window's main menu, toolbar and grid context menu: layouts that live as long as the program.
    // Until they are set, the window has none.
    void setMenuLayouts(const std::vector<MenuEntry>& menu, const std::vector<ToolbarEntry>& toolbar,
                        const std::vector<MenuEntry>& contextMenu);
    // Before the solve step: open editors are committed.
    virtual void beforeSolve();
    // Puts the grid and the cost bar into the window (the bar above the grid, `top` between them).
    void setContent(EntryGrid* grid, CostStatusBar* costBar, QWidget* top = nullptr);
    // The same for a window without a grid of its own (a combined window): `body` under the cost bar.
    void setHostContent(CostStatusBar* costBar, QWidget* top, QWidget* body);
    // Takes the grid and the cost bar as the window's own (their signals, the change watch, the context
    // menu) without laying them out: for windows that arrange several panes themselves.
    void adoptContent(EntryGrid* grid, CostStatusBar* costBar);
    // Takes a further grid of the window as one of its panes: its status messages, its change watch and
    // its context menu are the window's.
    void adoptPane(EntryGrid* pane);
    // The grid the clipboard commands act on: the window's grid, or the pane that holds the focus.
    virtual EntryGrid* activeGrid() const { return grid_; }
    // Commits every open cell editor of the window (before a solve, a save or a close).
    virtual void commitOpenEditors();
    // The window's part of SONKONT2 and SONKONT (the automatic groups, the price question ...).
    virtual void writeBack(bool closing) { (void)closing; }
    // After the solve step found results: the window shows them (sorts, rebuilds, footers).
    virtual void showSolve() {}
    // The window has just become a pane of a host: it takes its pane options (texts, rules, captions).
    virtual void becamePane() {}
    // The message of a solve refused for too little data.
    virtual std::string_view tooLittleDataMessage() const;
    // Sets the states of the window's menu items that no rule decides (called when its menu is
    // installed, after the rules).
    virtual void updateMenuStates() {}
    // Applies the rules of the window's commands to its menu again, after a fact they look at changed.
    void refreshCommandStates() const;
    void statusMessage(const QString& text);
    // `roughage`, or a source over the ration's feed library made when first asked.
    RoughageSource& roughageSource();
    // Switches the feeds' entry basis (1 as fed, 2 dry matter) with their amounts, or names the reason
    // it cannot in the feed window's words (or in `texts`); an open editor is committed first. True when
    // the basis changed.
    bool convertEntryMode(int mode);
    bool convertEntryMode(int mode, const EntryModeTexts& texts);
    // The check marks of the entry-basis items `asFedItem` and `dryMatterItem` and the basis combo show
    // the ration's basis.
    void showEntryMode(QComboBox* combo, int asFedItem, int dryMatterItem);
    // Offers to write the typed prices into the feed library when the ration's prices were edited; the
    // ration's flag is cleared once the prices are written or declined. The price-save items follow.
    void offerPriceSave();
    // When a typed value of a feed pane marks the shown solution out of date: as its cell's rule says
    // (a typed current-ration amount does not), or after every typed value.
    enum class TypedSolveMark { ByRule, Always };
    // The hooks of a feed pane over `model`: a feed out of stock takes no typing; a typed price marks
    // the ration's prices edited and updates the price-save items; a cut, paste or Delete, and a typed
    // value as `mark` says, mark the shown solution out of date (`BASDURUM`).
    EntryHooks feedPaneHooks(const FeedTableModel& model, TypedSolveMark mark);

    void closeEvent(QCloseEvent* event) override;
    // At the first showing the window takes the keys of its context menus (bindContextKeys).
    void showEvent(QShowEvent* event) override;

    // The ration changed shape or its solve state (rows added or removed in any window): while the
    // window's menu is shown its items take the new facts. A window that keeps facts of its own
    // computes them again first.
    virtual void followRation();

  private:
    void showContextMenu(const QPoint& globalPos);
    // The keys that the items of the window's context menus show (Ctrl+X, Ctrl+C, Ctrl+V) run their
    // commands while the focus is in the window, as the items do: the menu that the frame shows for the
    // window (for a pane, its host's) may hold no such item. A key that menu takes is left to it.
    void bindContextKeys();
    // A context menu's command run by its key: nothing while its rule has it off.
    void runContextKey(const std::string& id);
    // The cost bar shows the costs now and again whenever the problem's results change.
    void watchCosts();

    WindowHost& windowHost_;
    std::string className_;
    EntryGrid* grid_ = nullptr;
    CostStatusBar* costBar_ = nullptr;
    QWidget* top_ = nullptr;
    EntryWindow* host_ = nullptr;
    CommandActions actions_;
    const std::vector<MenuEntry>* menuLayout_;
    const std::vector<ToolbarEntry>* toolbarLayout_;
    const std::vector<MenuEntry>* contextMenuLayout_;
    std::unique_ptr<RoughageSource> ownRoughage_;
    bool closed_ = false;
    bool contextKeysBound_ = false;
};

// Rows of an entry window's menu layouts: a submenu heading (level 0 on the bar, 1 nested), an item
// with its own text and hint (level 1, or 2 in a nested submenu), a separator.
MenuEntry menuSub(int number, std::string_view text, std::string_view hint = {}, int level = 0);
MenuEntry menuItem(int number, std::string_view command, std::string_view text = {},
                   std::string_view hint = {}, int level = 1);
MenuEntry menuSeparator(int level = 1);

// The shared commands of an entry window class, registered under `owner` (the window's class name) as
// the windows of `place` word them: CLOSE, CUT, COPY, PASTE, PBCOZUM, WIN_HESMAK, CONTEXTHELP and
// OHAKKINDA, the last two with `helpKeys`.
void registerEntryCommands(CommandRegistry& registry, std::string_view owner,
                           CommandPlace place = CommandPlace::EntryWindow,
                           SharedKey helpKeys = SharedKey::Bound);

// The window that a command of an entry window runs on.
EntryWindow* entryWindowOf(const CommandContext& context);

}  // namespace navo
