/*
 * Gives the ration entry windows their common behaviour: layout of grid and cost bar, command
 * states, clipboard, solving, and write-back at save and close. A subclass sets its menu layouts
 * and hands in its grid and cost bar; when its menu is installed the actions are kept, so that
 * notifier signals can refresh their states. Grid changes raise GIRDEG, and the ration problem
 * itself belongs to the session behind the host. Open editors are committed before a solve, save
 * or close, so that the later steps see the typed value. A window that became a pane sends its
 * status and cost displays to its host.
 */
#include "ui/windows/entry_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/app/shell_rules.h"
#include "core/common/messages.h"
#include "core/entry/feed_rules.h"
#include "core/entry/price_save.h"
#include "core/entry/solve_display.h"
#include "core/platform/desktop_programs.h"
#include "core/ration/library_reads.h"
#include "ui/common/problem_notifier.h"
#include "ui/common/progress_box.h"
#include "ui/common/qt_text.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/farms/farm_ration_detail.h"
#include "ui/models/feed_table_model.h"
#include "ui/windows/cost_status_bar.h"

namespace navo {

namespace {

// The layout members are pointers that menuLayout() and its siblings dereference, so they start at
// these empty lists instead of null. A window that sets no layouts then has an empty menu.
const std::vector<MenuEntry> kNoMenu;
const std::vector<ToolbarEntry> kNoToolbar;

}  // namespace

EntryWindow::EntryWindow(WindowHost& host, std::string className, const QString& caption, QWidget* parent)
    : QWidget(parent),
      windowHost_(host),
      className_(std::move(className)),
      menuLayout_(&kNoMenu),
      toolbarLayout_(&kNoToolbar),
      contextMenuLayout_(&kNoMenu) {
    // The parameter `className` has been moved from by now, so the member is read here.
    setObjectName(qtText(className_));
    setWindowTitle(caption);
    // The items of the window's menu and toolbar follow the ration at once: rows added or removed in
    // any window, and the solve state (`lCanSolve`) that the shell's enabling sets after them.
    ProblemNotifier& notifier = host.problemNotifier();
    // followRation() is called virtually when the signal arrives, so a subclass's override runs.
    // With `this` as the context object, Qt drops the connections when the window is destroyed.
    const auto follow = [this] { followRation(); };
    connect(&notifier, &ProblemNotifier::shapeChanged, this, follow);
    connect(&notifier, &ProblemNotifier::resultsChanged, this, follow);
    connect(&notifier, &ProblemNotifier::reset, this, follow);
}

// Keeps the addresses and copies nothing, so the vectors must outlive the window, as
// function-local statics do. bindContextKeys() also relies on the address to recognise the main
// menu among the registered layouts.
void EntryWindow::setMenuLayouts(const std::vector<MenuEntry>& menu, const std::vector<ToolbarEntry>& toolbar,
                                 const std::vector<MenuEntry>& contextMenu) {
    menuLayout_ = &menu;
    toolbarLayout_ = &toolbar;
    contextMenuLayout_ = &contextMenu;
}

// An assigned `roughage` takes precedence and is not owned here. Otherwise the library source is
// built at the first call and kept, so later calls get the same object.
RoughageSource& EntryWindow::roughageSource() {
    if (roughage) return *roughage;
    if (!ownRoughage_) ownRoughage_ = std::make_unique<LibraryRoughageSource>(host().libraryServers());
    return *ownRoughage_;
}

// With no menu installed actions_ is empty and there is nothing to update. The window catches up
// in menuInstalled(), which applies the rules afresh.
void EntryWindow::followRation() {
    if (!actions_.empty()) refreshCommandStates();
}

// Defined here and not in the header, because the header only forward-declares RoughageSource and
// unique_ptr needs the complete type to delete it.
EntryWindow::~EntryWindow() = default;

Session& EntryWindow::session() const {
    return windowHost_.session();
}

RationProblem& EntryWindow::problem() const {
    return windowHost_.session().problem;
}

Prompter& EntryWindow::prompter() const {
    return windowHost_.prompter();
}

// `grid` must not be null, since adoptPane() dereferences it; `costBar` may be. The members are
// set first because watchCosts() reads costBar_ at once.
void EntryWindow::adoptContent(EntryGrid* grid, CostStatusBar* costBar) {
    grid_ = grid;
    costBar_ = costBar;
    if (costBar_) connect(costBar_, &CostStatusBar::solveRequested, this, [this] { PBCOZUM(); });
    watchCosts();
    adoptPane(grid_);
}

// The bar is the context object of the connection, so Qt removes it when the bar is destroyed. The
// last call fills the boxes now, since the signal comes only with the next results.
void EntryWindow::watchCosts() {
    if (!costBar_) return;
    // The cost boxes follow the problem's results: a solve, a load, a current ration's new cost.
    CostStatusBar* bar = costBar_;
    connect(&host().problemNotifier(), &ProblemNotifier::resultsChanged, bar,
            [bar, this] { bar->showCosts(problem()); });
    MALIYETVEFARKLARI();
}

// One window may adopt several grids. They share its single GIRDEG flag, so a change in one of
// them marks the window as a whole as changed.
void EntryWindow::adoptPane(EntryGrid* pane) {
    pane->statusMessage = [this](const QString& text) { statusMessage(text); };
    pane->watchChanges({}, [this] { GIRDEG = true; });
    connect(pane, &EntryGrid::contextMenuWanted, this, &EntryWindow::showContextMenu);
}

void EntryWindow::commitOpenEditors() {
    if (grid_) grid_->commitOpenEditor();
}

// Stretch 1 on the grid and on the block around it gives them the spare height, while the bars
// above keep their natural size. Call this once, and not together with setHostContent(): a widget
// takes a single top-level layout.
void EntryWindow::setContent(EntryGrid* grid, CostStatusBar* costBar, QWidget* top) {
    adoptContent(grid, costBar);
    top_ = top;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    if (costBar_) layout->addWidget(costBar_);
    if (top) layout->addWidget(top);
    // The footer row right under the grid.
    auto* gridAndFooter = new QVBoxLayout;
    gridAndFooter->setSpacing(0);
    gridAndFooter->addWidget(grid_, 1);
    gridAndFooter->addWidget(grid_->footer());
    grid_->footer()->show();
    layout->addLayout(gridAndFooter, 1);
}

// grid_ stays null here, so the default clipboard commands, the default commit and the column
// fitting after a solve do nothing. A subclass with grids inside `body` overrides activeGrid() and
// commitOpenEditors() to reach them.
void EntryWindow::setHostContent(CostStatusBar* costBar, QWidget* top, QWidget* body) {
    costBar_ = costBar;
    top_ = top;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* header = new QHBoxLayout;
    if (costBar_) {
        header->addWidget(costBar_);
        connect(costBar_, &CostStatusBar::solveRequested, this, [this] { PBCOZUM(); });
    }
    watchCosts();
    if (top) header->addWidget(top);
    header->addStretch(1);
    layout->addLayout(header);
    layout->addWidget(body, 1);
}

// host_ is set before becamePane(), so the subclass's hook already sees isPane() true and displays
// redirected to the host. Nothing in this class clears host_ again.
void EntryWindow::becomePane(EntryWindow& host) {
    host_ = &host;
    if (costBar_) costBar_->hide();
    becamePane();
}

// The commit comes first so that writeBack() works on rows that include the value still in the
// editor. Unlike closeEvent(), this neither sets closed_ nor empties the clipboard.
void EntryWindow::handOver(bool closing) {
    if (grid_) grid_->commitOpenEditor();
    writeBack(closing);
}

// ---- Menus

void EntryWindow::menuInstalled(const CommandActions& actions) {
    // Stored even when empty: an empty map is how menuAction() and followRation() know that the
    // window's menu is not shown.
    actions_ = actions;
    if (actions_.empty()) return;
    // The rules go first and the window's own states second, so updateMenuStates() has the last
    // word on an item that both touch.
    refreshCommandStates();
    updateMenuStates();
}

// Collects the facts afresh at each call, so callers need not keep them current. Without an active
// grid, `selection` and `editing` keep their defaults.
CommandState EntryWindow::commandState() const {
    CommandState s{rationCommandFacts(host().rationOpen(), problem())};
    s.window.kind = className_;
    if (const EntryGrid* g = activeGrid()) {
        s.window.selection = g->currentIndex().isValid();
        s.window.editing = g->isEditing();
    }
    s.window.clipboardFull = !std::holds_alternative<std::monostate>(session().uCellClipboard);
    s.window.pricesEdited = problem().lPriceEdited();
    return s;
}

void EntryWindow::refreshCommandStates() const {
    applyCommandStates(host().commands(), className_, commandState(), actions_);
}

// The map holds one action per command id, and the item number is the action's data. If
// CHANGEFMODE is mapped to item 14980 and 14982 is asked for, the first test fails and the loop
// searches the menu that holds 14980 for its sibling.
QAction* EntryWindow::menuAction(std::string_view command, int number) const {
    auto it = actions_.find(command);
    if (it == actions_.end()) return nullptr;
    if (number == 0 || it->second->data().toInt() == number) return it->second;
    // Another item of the same command: found among the actions of the menu that holds the first.
    for (QObject* o : it->second->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            for (QAction* a : menu->actions())
                if (a->data().toInt() == number) return a;
    return nullptr;
}

void EntryWindow::showContextMenu(const QPoint& globalPos) {
    QMenu menu(this);
    // The QPointer becomes null if the window is destroyed, so the handler then does nothing
    // instead of calling through a stale pointer.
    QPointer<EntryWindow> self = this;
    const CommandActions actions = buildCommandContextMenu(host().commands(), className_, contextMenuLayout(),
                                                           &menu, [self](const Command& c) {
                                                               if (self) self->host().runCommand(c, self);
                                                           });
    // These actions are made anew for this popup, so their states have to be set before exec().
    // The menu bar's actions in actions_ are left alone.
    applyCommandStates(host().commands(), className_, commandState(), actions);
    menu.exec(globalPos);
}

// `taken` starts with the keys of the menu on the bar, which for a pane is the host's, and grows
// with each key bound here. A key that occurs in two context layouts is therefore bound once, to
// its first command. Without this Qt would see two active shortcuts on one key as ambiguous and
// trigger neither.
void EntryWindow::bindContextKeys() {
    const CommandRegistry& registry = host().commands();
    const EntryWindow& shown = host_ ? *host_ : *this;
    QSet<QString> taken;
    for (const auto& [key, command] : layoutKeys(registry, shown.menuOwner(), shown.menuLayout()))
        taken.insert(key.toString(QKeySequence::PortableText));
    for (const auto& [owner, layout] : registry.layouts()) {
        // Compared by address: the main menu's layout is registered under the same owner, and its
        // keys already belong to the frame's menu.
        if (owner != className_ || layout == menuLayout_) continue;
        for (const auto& [key, command] : layoutKeys(registry, className_, *layout)) {
            const QString text = key.toString(QKeySequence::PortableText);
            if (taken.contains(text)) continue;
            taken.insert(text);
            auto* action = new QAction(this);
            action->setObjectName(QStringLiteral("contextKey_") + qtText(command->id));
            action->setShortcut(key);
            // The focus is usually in a child such as the grid, so the shortcut must cover
            // children; it stays inactive while the focus is in another window.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(action, &QAction::triggered, this, [this, id = command->id] { runContextKey(id); });
            addAction(action);
        }
    }
}

// The command is looked up again when the key is pressed, and its rule is tested with the facts of
// that moment. A command without a rule gives no answer and runs; an answer of false stops it.
void EntryWindow::runContextKey(const std::string& id) {
    const CommandRegistry& registry = host().commands();
    const Command* command = registry.lookup(className_, id);
    if (!command) return;
    if (const auto on = commandRuleAnswer(registry, className_, id, commandState()); on && !*on) return;
    host().runCommand(*command, this);
}

// Binding waits for the first showing, when the window may already be a pane and must avoid its
// host's keys. The flag keeps later showings from adding the actions twice.
void EntryWindow::showEvent(QShowEvent* event) {
    if (!contextKeysBound_) {
        contextKeysBound_ = true;
        bindContextKeys();
    }
    QWidget::showEvent(event);
}

void EntryWindow::statusMessage(const QString& text) {
    windowHost_.setStatusMessage(text);
}

// ---- Clipboard

void EntryWindow::CUT() {
    if (EntryGrid* g = activeGrid()) g->CUT();
}

void EntryWindow::COPY() {
    if (EntryGrid* g = activeGrid()) g->COPY();
}

void EntryWindow::PASTE() {
    if (EntryGrid* g = activeGrid()) g->PASTE();
}

void EntryWindow::FDELETE() {
    if (EntryGrid* g = activeGrid()) g->FDELETE();
}

// ---- Solve

std::string_view EntryWindow::tooLittleDataMessage() const {
    return kTooLittleData;
}

// Tests lCanSolve itself because the cost bar's button calls it directly, without passing a
// command rule. The open editors are committed before the solve, or it would run on the old value.
bool EntryWindow::PBCOZUM() {
    if (!problem().results().lCanSolve) {
        statusMessage(qtText(tooLittleDataMessage()));
        return false;
    }
    beforeSolve();
    QtProgress progress(this);
    // NotSolvable is still possible after the test above, since beforeSolve() may have changed the
    // ration. A stopped solve returns without a message from here and leaves the display as it
    // was.
    switch (solveFromWindow(problem(), prompter(), progress)) {
        case WindowSolve::NotSolvable:
            statusMessage(qtText(tooLittleDataMessage()));
            return false;
        case WindowSolve::Stopped:
            return false;
        case WindowSolve::Solved:
            break;
    }
    COZDURUM();
    showSolve();
    // Fitted after showSolve(), so the widths suit the new results.
    if (grid_) grid_->fitColumns();
    return true;
}

void EntryWindow::beforeSolve() {
    commitOpenEditors();
}

// A pane passes the call on because becomePane() hid its own bar. COZDURUM() and
// MALIYETVEFARKLARI() choose their bar the same way; with neither host nor bar nothing happens.
void EntryWindow::BASDURUM() {
    if (host_)
        host_->BASDURUM();
    else if (costBar_)
        costBar_->BASDURUM();
}

void EntryWindow::COZDURUM() {
    if (host_)
        host_->COZDURUM();
    else if (costBar_)
        costBar_->COZDURUM(problem());
}

void EntryWindow::MALIYETVEFARKLARI() {
    if (host_)
        host_->MALIYETVEFARKLARI();
    else if (costBar_)
        costBar_->showCosts(problem());
}

// ---- Tools

void EntryWindow::WIN_HESMAK() {
    startDesktopCalculator(prompter());
}

void EntryWindow::CONTEXTHELP() {
    if (const char* topic = helpTopic()) windowHost_.showHelp(topic);
}

void EntryWindow::OHAKKINDA() {
    windowHost_.OHAKKINDA();
}

// ---- Shared steps of the feed windows

void EntryWindow::showFarmRationDetail() {
    if (!host().rationOpen()) return;
    ISLETME_RASYON_DETAY dialog(this, FarmsContext{session().folders, session().farm, prompter()},
                                host().rationFile());
    dialog.exec();
}

bool EntryWindow::convertEntryMode(int mode) {
    return convertEntryMode(mode, kFeedWindowModeTexts);
}

// The editor is committed first, or a value typed in the old basis would be stored after the
// amounts had been converted. GIRDEG is raised only on a real change, so a refusal leaves the
// window's state alone.
bool EntryWindow::convertEntryMode(int mode, const EntryModeTexts& texts) {
    commitOpenEditors();
    const EntryModeChange change =
        changeEntryMode(problem(), mode, mode == 1 ? texts.toAsFed : texts.toDryMatter, texts.noDryMatterRow);
    if (!change.refusal.empty()) prompter().show(MessageKind::Information, "Uyarı...", change.refusal);
    if (change.changed) GIRDEG = true;
    return change.changed;
}

// With mode 2 the as-fed item is unchecked and the dry-matter item checked; while the menu is not
// installed only the combo changes. setCurrentIndex() does not emit `activated`, so a handler on
// that signal is not called back from here.
void EntryWindow::showEntryMode(QComboBox* combo, int asFedItem, int dryMatterItem) {
    const int mode = problem().feedEntryMode();
    if (QAction* a = menuAction("CHANGEFMODE", asFedItem)) a->setChecked(mode == 1);
    if (QAction* a = menuAction("CHANGEFMODE", dryMatterItem)) a->setChecked(mode == 2);
    const int index = combo->findData(mode);
    if (index >= 0) combo->setCurrentIndex(index);
}

void EntryWindow::offerPriceSave() {
    if (!problem().lPriceEdited() || !session().settings.lReadyMatrixSource) return;
    // Yes with a successful write, or any answer but Yes, falls through and clears the flag. Yes
    // with a failed write returns early, so the prices still count as edited and can be offered
    // again.
    if (prompter().ask(MessageKind::Question, "Uyarı...", kPriceSaveQuestion, Buttons::YesNo) ==
            Answer::Yes &&
        saveFeedPrices(problem(), windowHost_.libraryServers(), prompter()) != PriceSaveResult::Written)
        return;
    problem().setPriceEdited(false);
    refreshCommandStates();
}

// The hooks hold the model by reference, so it must exist whenever they are called. Rows arrive as
// shown in the grid and problemRow() maps them to the ration's feeds.
EntryHooks EntryWindow::feedPaneHooks(const FeedTableModel& model, TypedSolveMark mark) {
    EntryHooks hooks;
    hooks.canEdit = [this, &model](int row, int) { return problem().feedInStock(model.problemRow(row)); };
    hooks.afterStore = [this, mark](int, int column, const ColumnRule& rule, StoreKind kind) {
        const bool typed = kind == StoreKind::Typed;
        if (typed && column == FeedTableModel::columnOf(FeedColumn::Price)) {
            problem().setPriceEdited(true);
            refreshCommandStates();
        }
        // With ByRule, a typed value whose rule has marksUnsolved false leaves the status alone,
        // while a paste into the same cell calls BASDURUM(). With Always both call it.
        if (!typed || mark == TypedSolveMark::Always || rule.marksUnsolved) BASDURUM();
    };
    return hooks;
}

// ---- Write-back moments and close

void EntryWindow::SONKONT2() {
    commitOpenEditors();
    writeBack(false);
}

// Inside an MDI frame the subwindow is closed, as closing the content alone would leave its frame
// behind. QMdiSubWindow closes its content in turn, so closeEvent() still runs.
void EntryWindow::CLOSE() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// closed_ makes the closing steps run once even if another close event arrives, so a question in
// writeBack() is not asked twice. The event is accepted in either case: writeBack() cannot veto
// the close.
void EntryWindow::closeEvent(QCloseEvent* event) {
    // `SONKONT`: an open editor is committed, the window's step runs, the clipboard is emptied.
    if (!closed_) {
        closed_ = true;
        commitOpenEditors();
        writeBack(true);
        session().uCellClipboard = DbfValue{};
    }
    event->accept();
}

// ---- Registration

MenuEntry menuSub(int number, std::string_view text, std::string_view hint, int level) {
    return MenuEntry{number, {}, text, hint, level, true};
}

MenuEntry menuItem(int number, std::string_view command, std::string_view text, std::string_view hint,
                   int level) {
    return MenuEntry{number, command, text, hint, level, false};
}

MenuEntry menuSeparator(int level) {
    return MenuEntry{0, {}, {}, {}, level, false};
}

// Gives null when the context has no window or one of another class, so callers must test the
// result.
EntryWindow* entryWindowOf(const CommandContext& context) {
    return qobject_cast<EntryWindow*>(context.window);
}

// `owner` must equal the className given to the window's constructor, because states and keys are
// looked up under that name.
void registerEntryCommands(CommandRegistry& r, std::string_view owner, CommandPlace place,
                           SharedKey helpKeys) {
    r.add(owner, sharedCommand(place, "CLOSE", windowCommand<&EntryWindow::CLOSE>()));
    r.add(owner, sharedCommand("CUT", windowCommand<&EntryWindow::CUT>()));
    r.add(owner, sharedCommand("COPY", windowCommand<&EntryWindow::COPY>()));
    r.add(owner, sharedCommand("PASTE", windowCommand<&EntryWindow::PASTE>()));
    // The lambda drops the bool that PBCOZUM() returns, which a command has no use for.
    r.add(owner, sharedCommand("PBCOZUM", [](CommandContext& c) {
              if (EntryWindow* w = entryWindowOf(c)) w->PBCOZUM();
          }));
    r.add(owner, sharedCommand(place, "WIN_HESMAK", windowCommand<&EntryWindow::WIN_HESMAK>()));
    r.add(owner, sharedCommand(place, "CONTEXTHELP", windowCommand<&EntryWindow::CONTEXTHELP>(), helpKeys));
    r.add(owner, sharedCommand(place, "OHAKKINDA", windowCommand<&EntryWindow::OHAKKINDA>(), helpKeys));
}

}  // namespace navo
