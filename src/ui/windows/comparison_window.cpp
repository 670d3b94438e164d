#include "ui/windows/comparison_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/entry/compact_rules.h"
#include "core/entry/nutrient_rows.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/library_reads.h"
#include "ui/app/shell_commands.h"
#include "ui/app/shell_window.h"
#include "ui/common/icons.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/nutrient_grid_rules.h"
#include "ui/windows/ration_header.h"

namespace navo {

namespace {

constexpr std::string_view kOwner = "MAIN_ALGEBRAIC_WINDOW";
// The header shows the first nine lines of the animal description.
constexpr int kAnimalLines = 9;

// A pane with its title over the grid and, with `footer`, the grid's footer row.
QGroupBox* paneBox(const QString& title, EntryGrid* grid, bool footer, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(grid, 1);
    if (footer && grid->footer()) {
        layout->addWidget(grid->footer());
        grid->footer()->show();
    }
    return box;
}

}  // namespace

MAIN_ALGEBRAIC_WINDOW::MAIN_ALGEBRAIC_WINDOW(SSHELLWINDOW& shell, QWidget* parent)
    : EntryWindow(shell, std::string(kOwner), "Yem Maddesi + Besin Maddesi Veri Girişi", parent),
      feedModel_(std::make_unique<FeedTableModel>(shell.session().problem)),
      nutrientModel_(std::make_unique<NutrientTableModel>(
          shell.session().problem, shell.session().aNutrientDecimals, NutrientGrid::Window)),
      dialogs_(qtNutrientSideDialogs(this, shell.session())) {
    setWindowIcon(navoIcon("YMBM"));
    EntryGrid* feeds = buildFeedPane();
    nutrientGrid_ = buildNutrientPane();
    header_ = new RationHeader(
        {.animalLines = kAnimalLines, .costBoxes = 7, .sharesInBar = false, .detailsName = "PB_ISLRDETAY"},
        this);
    connect(header_, &RationHeader::detailsRequested, this, [this] { PB_ISLRDETAY(); });
    connect(header_, &RationHeader::entryModeChosen, this, [this](int mode) { setEntryMode(mode); });
    adoptContent(feeds, header_->costBar());
    adoptPane(nutrientGrid_);
    // The pane that takes the focus, or whose context menu is asked for, is the active one.
    for (EntryGrid* pane : {feeds, nutrientGrid_})
        connect(pane, &EntryGrid::contextMenuWanted, this, [this, pane] { active_ = pane; });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (EntryGrid* pane : {grid(), nutrientGrid_})
            if (pane && now && (now == pane || pane->isAncestorOf(now))) active_ = pane;
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(header_);
    layout->addWidget(paneBox("Yem Maddeleri", feeds, true, this), 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(paneBox("Besin Maddeleri", nutrientGrid_, false, this), 1);
    lower->addWidget(header_->sharesPanel());
    layout->addLayout(lower, 1);

    // `POSTINIT`: before any solve the feeds stand by the saved solution when the file has one.
    SETANIDESCS();
    SETFEEDMODE();
    COZDURUM();
    MALIYETVEFARKLARI();
    header_->showShares(problem());
    CONMENU_ENABLE();
    feedModel_->SORTYMGIR();
    for (EntryGrid* pane : {feeds, nutrientGrid_}) {
        pane->fitColumns();
        if (pane->model()->rowCount() > 0) pane->setCurrentIndex(pane->model()->index(0, 0));
    }
    active_ = feeds;
    GIRDEG = false;
}

MAIN_ALGEBRAIC_WINDOW::~MAIN_ALGEBRAIC_WINDOW() = default;

QComboBox* MAIN_ALGEBRAIC_WINDOW::modeCombo() const {
    return header_->modeCombo();
}

bool MAIN_ALGEBRAIC_WINDOW::nutrientPaneActive() const {
    if (grid() && grid()->hasFocus()) return false;
    return (nutrientGrid_ && nutrientGrid_->hasFocus()) || active_ == nutrientGrid_;
}

std::optional<std::size_t> MAIN_ALGEBRAIC_WINDOW::currentRow(bool nutrients) const {
    EntryGrid* g = nutrients ? nutrientGrid_ : grid();
    const QModelIndex current = g->currentIndex();
    if (!current.isValid() || g->model()->rowCount() == 0) return std::nullopt;
    return g->gridModel().problemRow(current.row());
}

RoughageSource& MAIN_ALGEBRAIC_WINDOW::roughageSource() {
    if (roughage) return *roughage;
    if (!ownRoughage_) ownRoughage_ = std::make_unique<LibraryRoughageSource>(shell().libraryServers());
    return *ownRoughage_;
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::buildFeedPane() {
    EntryHooks hooks;
    hooks.canEdit = [this](int row, int) { return problem().feedInStock(feedModel_->problemRow(row)); };
    hooks.afterStore = [this](int, int column, const ColumnRule& rule, StoreKind kind) {
        if (kind == StoreKind::Typed && column == FeedTableModel::columnOf(FeedColumn::Price)) {
            lPricesEdited = true;
            updateMenuStates();
        }
        // A typed current-ration amount leaves the status as it is.
        if (kind != StoreKind::Typed || rule.marksUnsolved) BASDURUM();
    };
    auto* grid = new EntryGrid(*feedModel_, feedEntryRules(), prompter(), session().uCellClipboard,
                               std::move(hooks), this);
    grid->setObjectName("BBROWSER1");
    grid->outOfStock = [this](int row) { return !problem().feedInStock(feedModel_->problemRow(row)); };
    return grid;
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::buildNutrientPane() {
    // The nutrient window's rules: "KM", "DM" and "SU" refuse typing, cut, paste and Delete with their box.
    auto* grid = new EntryGrid(*nutrientModel_, nutrientGridRules(*nutrientModel_), prompter(),
                               session().uCellClipboard,
                               nutrientGridHooks(*nutrientModel_, prompter(), [this] { BASDURUM(); }), this);
    grid->setObjectName("BBROWSER2");
    // Name and unit stay in view when the pane scrolls sideways.
    grid->setFrozenColumns(2);
    return grid;
}

void MAIN_ALGEBRAIC_WINDOW::SETANIDESCS() {
    const auto shown = compactAnimalLines(problem().animalDesc());
    header_->showAnimalLines({shown.begin(), shown.begin() + kAnimalLines});
}

// ---- Menus

const std::vector<MenuEntry>& MAIN_ALGEBRAIC_WINDOW::menuLayout() const {
    return combinedWindowMenu();
}

const std::vector<ToolbarEntry>& MAIN_ALGEBRAIC_WINDOW::toolbarLayout() const {
    return combinedWindowToolbar();
}

const std::vector<MenuEntry>& MAIN_ALGEBRAIC_WINDOW::contextMenuLayout() const {
    return nutrientPaneActive() ? nutrientContextMenu() : feedContextMenu();
}

void MAIN_ALGEBRAIC_WINDOW::updateMenuStates() {
    if (QAction* a = menuAction("PBCOZUM")) a->setEnabled(problem().results().lCanSolve);
    SETFEEDMODE();
}

void MAIN_ALGEBRAIC_WINDOW::updateContextMenu(const CommandActions& actions) {
    if (auto it = actions.find("YMFIAKAYDISOR"); it != actions.end()) it->second->setEnabled(lPricesEdited);
    if (nutrientPaneActive())
        applyNutrientMenuState(actions, menuState_, true,
                               anyRequirementModel(*dialogs_.models, problem().nutrientSystem()));
}

void MAIN_ALGEBRAIC_WINDOW::CONMENU_ENABLE() {
    // The requirement commands wait for a model of the ration's system; the menu is the panes' one.
    menuState_ = nutrientCommandState(problem(), shell().fileCommands().isOpen(),
                                      anyRequirementModel(*dialogs_.models, problem().nutrientSystem()),
                                      NutrientGrid::Pane);
}

const char* MAIN_ALGEBRAIC_WINDOW::helpTopic() const {
    return nutrientPaneActive() ? "Besin Maddesi Verileri" : "Yem Maddesi Verileri";
}

void MAIN_ALGEBRAIC_WINDOW::SETFEEDMODE() {
    showEntryMode(header_->modeCombo(), kCombinedAsFedItem, kCombinedDryMatterItem);
}

// ---- Entry basis and details

void MAIN_ALGEBRAIC_WINDOW::setEntryMode(int mode) {
    convertEntryMode(mode);
    SETFEEDMODE();
}

void MAIN_ALGEBRAIC_WINDOW::CHANGEFMODE() {
    setEntryMode(problem().feedEntryMode() == 1 ? 2 : 1);
}

void MAIN_ALGEBRAIC_WINDOW::PB_ISLRDETAY() {
    showFarmRationDetail();
}

// ---- Feeds

void MAIN_ALGEBRAIC_WINDOW::YMFIAKAYDISOR() {
    offerPriceSave(lPricesEdited);
    updateMenuStates();
}

void MAIN_ALGEBRAIC_WINDOW::YMSTOKKONT() {
    const auto feed = currentRow(false);
    if (!feed) return;
    problem().setStockFlag(*feed, !problem().feedInStock(*feed));
    GIRDEG = true;
    BASDURUM();
}

void MAIN_ALGEBRAIC_WINDOW::YEMMADEKLE() {
    addFeedsToRation(*this, feedPicker, groupQuestion, matcher, roughageSource());
    grid()->setFocus();
}

void MAIN_ALGEBRAIC_WINDOW::YMBMMUHTGOR() {
    if (const auto feed = currentRow(false)) showFeedComposition(*this, *feed, feedViewers);
}

void MAIN_ALGEBRAIC_WINDOW::PBSIL() {
    const bool nutrients = nutrientPaneActive();
    EntryGrid* g = nutrients ? nutrientGrid_ : grid();
    const auto row = currentRow(nutrients);
    if (!row) return;
    const QModelIndex current = g->currentIndex();
    // The reserved nutrient rows are those of the nutrient window: "KM", "DM" and "KMT".
    const bool deleted =
        nutrients ? deleteNutrientAsked(*this, *row, NutrientGrid::Window) : deleteFeedAsked(*this, *row);
    if (deleted) {
        keepCursorAfterDelete(*g, current.row(), current.column());
        if (nutrients) CONMENU_ENABLE();
    }
    g->setFocus();
}

// ---- Nutrients

void MAIN_ALGEBRAIC_WINDOW::BESMADEKLE() {
    addNutrientsToRation(*this, dialogs_);
    CONMENU_ENABLE();
    nutrientGrid_->setFocus();
}

void MAIN_ALGEBRAIC_WINDOW::KMTEMNIPAYS() {
    if (!enterIntakeMargin(*this, dialogs_)) return;
    if (const auto k = problem().nutrientPosition("KMT"))
        nutrientGrid_->setCurrentIndex(nutrientModel_->index(
            nutrientModel_->viewRow(*k), std::max(nutrientGrid_->currentIndex().column(), 0)));
}

void MAIN_ALGEBRAIC_WINDOW::BM_REQ_CALC() {
    const auto out = runRequirementCommand(problem(), *dialogs_.choices, *dialogs_.models, prompter(), false,
                                           RequirementWords::CompactPane);
    if (!out.transferred) return;
    GIRDEG = true;
    SETANIDESCS();
    CONMENU_ENABLE();
    shell().MI_ENADISABLE();
    nutrientGrid_->setFocus();
}

void MAIN_ALGEBRAIC_WINDOW::HTANSHOW() {
    dialogs_.viewers->showAnimalDescription();
}

void MAIN_ALGEBRAIC_WINDOW::RSVERILER() {
    showRationRatios(*this, dialogs_);
}

void MAIN_ALGEBRAIC_WINDOW::HYMADKATILIYOR() {
    if (const auto n = currentRow(true)) showFeedShares(*this, *n, dialogs_);
}

// ---- Write-back moments and the solve

void MAIN_ALGEBRAIC_WINDOW::commitOpenEditors() {
    EntryWindow::commitOpenEditors();
    if (nutrientGrid_) nutrientGrid_->commitOpenEditor();
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::activeGrid() const {
    return nutrientPaneActive() ? nutrientGrid_ : grid();
}

void MAIN_ALGEBRAIC_WINDOW::writeBack(bool closing) {
    if (closing) YMFIAKAYDISOR();
    GIRDEG = false;
}

void MAIN_ALGEBRAIC_WINDOW::showSolve() {
    // The solve has written the new, previous, saved and current-ration cells and totals; the shares
    // follow the costs, the feeds stand by the new solution and the feed pane takes the focus.
    header_->showShares(problem());
    CONMENU_ENABLE();
    nutrientGrid_->fitColumns();
    feedModel_->SORTYMGIR();
    grid()->footer()->update();
    if (feedModel_->rowCount() > 0) grid()->setCurrentIndex(feedModel_->index(0, 0));
    active_ = grid();
    grid()->setFocus();
    // The solve's progress box gives the focus back to the pane that had it when it closes; the feed
    // pane takes it once that is done.
    QTimer::singleShot(0, grid(), [g = QPointer<EntryGrid>(grid())] {
        if (g) g->setFocus();
    });
}

// ---- Registration

void registerComparisonWindowCommands(CommandRegistry& r) {
    registerEntryCommands(r, kOwner);
    const auto on = [](void (MAIN_ALGEBRAIC_WINDOW::*method)()) {
        return [method](CommandContext& c) {
            if (auto* w = qobject_cast<MAIN_ALGEBRAIC_WINDOW*>(c.window)) (w->*method)();
        };
    };
    r.add(kOwner, {.id = "CHANGEFMODE",
                   .caption = "&Havada Kuru",
                   .checkable = true,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::CHANGEFMODE)});
    r.add(kOwner, {.id = "YMSTOKKONT",
                   .caption = "Stokda &Var/Yok",
                   .statusTip = "Seçili yem maddesinin stokda var/yok durumu...",
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::YMSTOKKONT)});
    r.add(kOwner, {.id = "YMFIAKAYDISOR",
                   .caption = "&Fiyat Değişikliklerini Kaydet",
                   .enabledAtStart = false,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::YMFIAKAYDISOR)});
    r.add(
        kOwner,
        {.id = "YEMMADEKLE", .caption = "Yem Maddesi &Ekle", .run = on(&MAIN_ALGEBRAIC_WINDOW::YEMMADEKLE)});
    r.add(kOwner, {.id = "YMBMMUHTGOR",
                   .caption = "BM &Muhtevasını Gör",
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::YMBMMUHTGOR)});
    r.add(kOwner, {.id = "PBSIL", .caption = "&Sil", .run = on(&MAIN_ALGEBRAIC_WINDOW::PBSIL)});
    r.add(kOwner, {.id = "BESMADEKLE",
                   .caption = "Besin Maddesi &Ekle",
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::BESMADEKLE)});
    // The nutrient commands that depend on the ration start disabled; the pane's state enables them.
    r.add(kOwner, {.id = "KMTEMNIPAYS",
                   .caption = "&KMT Emniyet Majları",
                   .enabledAtStart = false,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::KMTEMNIPAYS)});
    r.add(kOwner, {.id = "BM_REQ_CALC",
                   .caption = "NRC-BM İhtiyaç &Tahminleri",
                   .enabledAtStart = false,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::BM_REQ_CALC)});
    r.add(kOwner, {.id = "HTANSHOW",
                   .caption = "&Hayvan Tanımı",
                   .enabledAtStart = false,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::HTANSHOW)});
    r.add(kOwner, {.id = "RSVERILER",
                   .caption = "&Rasyon Düzeltme Verileri",
                   .enabledAtStart = false,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::RSVERILER)});
    r.add(kOwner, {.id = "HYMADKATILIYOR",
                   .caption = "Yem Mad. Katılım &Oranları",
                   .enabledAtStart = false,
                   .run = on(&MAIN_ALGEBRAIC_WINDOW::HYMADKATILIYOR)});

    // The shell's command that opens the window: maximised beside the navigation bar, at most one.
    if (const Command* open = r.find(kShellOwner, "YM_BM_GIRIS")) {
        Command c = *open;
        c.run = [](CommandContext& context) {
            SSHELLWINDOW& shell = context.shell;
            // The decimals of typed nutrient limits come from the ration's own library.
            shell.GETBMDESC();
            QMdiSubWindow* sub = shell.openChildWindow(
                QString::fromUtf8(kOwner.data(), static_cast<qsizetype>(kOwner.size())),
                [&shell] { return new MAIN_ALGEBRAIC_WINDOW(shell); }, SSHELLWINDOW::ChildShow::Maximised);
            // An open window brought forward is maximised again.
            if (sub) sub->showMaximized();
        };
        r.add(kShellOwner, c);
    }
}

}  // namespace navo
