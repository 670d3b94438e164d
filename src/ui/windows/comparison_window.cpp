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
#include "core/entry/feed_rules.h"
#include "core/entry/nutrient_rows.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/library_reads.h"
#include "ui/common/icons.h"
#include "ui/common/window_host.h"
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

MAIN_ALGEBRAIC_WINDOW::MAIN_ALGEBRAIC_WINDOW(WindowHost& host, QWidget* parent)
    : RationPaneWindow(host, kOwner, "Yem Maddesi + Besin Maddesi Veri Girişi", NutrientGrid::Window,
                       parent) {
    setWindowIcon(navoIcon("YMBM"));
    EntryGrid* feeds = buildFeedPane();
    nutrientGrid_ = buildNutrientPane();
    header_ = new RationHeader({.animalLines = kAnimalLines,
                                .costBoxes = 7,
                                .sharesInBar = false,
                                .detailsName = "PB_ISLRDETAY",
                                .modeCaption = "Yem mad. giriş modu:",
                                .modeTip = "Yem maddesi giriş modu."},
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
    header_->showShares(problem());
    CONMENU_ENABLE();
    feedModel_->SORTYMGIR();
    for (EntryGrid* pane : {feeds, nutrientGrid_}) {
        fitPane(*pane);
        if (pane->model()->rowCount() > 0) pane->setCurrentIndex(pane->model()->index(0, 0));
    }
    active_ = feeds;
    GIRDEG = false;
}

MAIN_ALGEBRAIC_WINDOW::~MAIN_ALGEBRAIC_WINDOW() = default;

bool MAIN_ALGEBRAIC_WINDOW::nutrientPaneActive() const {
    if (grid() && grid()->hasFocus()) return false;
    return (nutrientGrid_ && nutrientGrid_->hasFocus()) || active_ == nutrientGrid_;
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::buildFeedPane() {
    // A typed current-ration amount leaves the status as it is.
    auto* grid = new EntryGrid(*feedModel_, prompter(), session().uCellClipboard,
                               feedPaneHooks(*feedModel_, TypedSolveMark::ByRule), this);
    grid->setObjectName("BBROWSER1");
    // The saved-difference footer stands before the first solve too.
    feedModel_->setFooterRule(FeedGrid::Comparison);
    grid->outOfStock = [this](int row) { return !problem().feedInStock(feedModel_->problemRow(row)); };
    return grid;
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::buildNutrientPane() {
    // The nutrient window's rules: "KM", "DM" and "SU" refuse typing, cut, paste and Delete with their box.
    auto* grid = new EntryGrid(*nutrientModel_, prompter(), session().uCellClipboard,
                               nutrientGridHooks(*nutrientModel_, prompter(), [this] { BASDURUM(); }), this);
    grid->setObjectName("BBROWSER2");
    // Name and unit stay in view when the pane scrolls sideways.
    grid->setFrozenColumns(2);
    return grid;
}

// ---- Menus

const std::vector<MenuEntry>& MAIN_ALGEBRAIC_WINDOW::contextMenuLayout() const {
    return nutrientPaneActive() ? nutrientContextMenu() : feedContextMenu();
}

void MAIN_ALGEBRAIC_WINDOW::updateMenuStates() {
    SETFEEDMODE();
}

const char* MAIN_ALGEBRAIC_WINDOW::helpTopic() const {
    return nutrientPaneActive() ? "Besin Maddesi Verileri" : "Yem Maddesi Verileri";
}

// ---- Details and panes

void MAIN_ALGEBRAIC_WINDOW::PB_ISLRDETAY() {
    showFarmRationDetail();
}

void MAIN_ALGEBRAIC_WINDOW::focusPane(bool nutrients) {
    active_ = nutrients ? nutrientGrid_ : grid();
    active_->setFocus();
}

void MAIN_ALGEBRAIC_WINDOW::PBSIL() {
    const bool nutrients = nutrientPaneActive();
    EntryGrid* g = nutrients ? nutrientGrid_ : grid();
    const auto row = currentRowOf(g);
    if (!row) return;
    const QModelIndex current = g->currentIndex();
    // The reserved nutrient rows are those of the nutrient window: "KM", "DM" and "KMT".
    const bool deleted =
        nutrients ? deleteNutrientAsked(*this, *row, NutrientGrid::Window) : deleteFeedAsked(*this, *row);
    if (deleted) {
        keepCursorAfterDelete(*g, current.row(), current.column());
        if (nutrients) CONMENU_ENABLE();
    }
    focusPane(nutrients);
}

// ---- Write-back moments and the solve

void MAIN_ALGEBRAIC_WINDOW::commitOpenEditors() {
    EntryWindow::commitOpenEditors();
    if (nutrientGrid_) nutrientGrid_->commitOpenEditor();
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::activeGrid() const {
    return nutrientPaneActive() ? nutrientGrid_ : grid();
}

void MAIN_ALGEBRAIC_WINDOW::beforeSolve() {
    EntryWindow::beforeSolve();
    KABKESYEMEKLE(problem(), roughageSource());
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
    fitPane(*nutrientGrid_);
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
    for (const auto* layout : {&feedContextMenu(), &nutrientContextMenu()}) r.addLayout(kOwner, *layout);
    r.setRule(kOwner, "PBCOZUM", whenCanSolve);
    registerRationPaneCommands(r, kOwner);

    // The shell's command that opens the window: maximised beside the navigation bar, at most one.
    r.setRun(kShellOwner, "YM_BM_GIRIS", [](CommandContext& context) {
        WindowHost& host = context.host;
        // The decimals of typed nutrient limits come from the ration's own library.
        host.GETBMDESC();
        QMdiSubWindow* sub = host.openChildWindow(
            QString::fromUtf8(kOwner.data(), static_cast<qsizetype>(kOwner.size())),
            [&host] { return new MAIN_ALGEBRAIC_WINDOW(host); }, ChildShow::Maximised);
        // An open window brought forward is maximised again.
        if (sub) sub->showMaximized();
    });
}

}  // namespace navo
