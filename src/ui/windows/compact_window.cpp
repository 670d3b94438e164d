#include "ui/windows/compact_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/entry/compact_rules.h"
#include "core/entry/feed_rules.h"
#include "core/entry/nutrient_rows.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/library_reads.h"
#include "ui/common/icons.h"
#include "ui/common/problem_notifier.h"
#include "ui/common/qt_text.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/group_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/group_window.h"
#include "ui/windows/nutrient_grid_rules.h"
#include "ui/windows/ration_header.h"

namespace navo {

namespace {

constexpr std::string_view kOwner = "NQVZ_COMPACT_WIN";

int feedCol(FeedColumn c) {
    return FeedTableModel::columnOf(c);
}

// Hides every column of `grid` but the picture column and `shown`.
void showOnly(EntryGrid* grid, int pictureColumn, std::initializer_list<int> shown) {
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        bool visible = c == pictureColumn;
        for (int s : shown) visible = visible || s == c;
        grid->setColumnHidden(c, !visible);
    }
}

// A pane with its title over the grid and the grid's footer row.
QWidget* paneBox(const QString& title, QWidget* content, QWidget* footer, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(content, 1);
    if (footer) {
        layout->addWidget(footer);
        footer->show();
    }
    return box;
}

bool holds(const EntryGrid* grid, const QWidget* focus) {
    return grid && focus && (focus == grid || grid->isAncestorOf(focus));
}

}  // namespace

NQVZ_COMPACT_WIN::NQVZ_COMPACT_WIN(WindowHost& host, QWidget* parent)
    : RationPaneWindow(host, kOwner, "Dörtlü Veri Giriş Penceresi", NutrientGrid::Compact, parent),
      groupModel_(std::make_unique<GroupTableModel>(host.problemNotifier())),
      ratioModel_(std::make_unique<RatioTableModel>(host.problemNotifier())) {
    setWindowIcon(navoIcon("NVTTOD"));
    askIntakePercent = qtIntakePercentAsk(*this);
    EntryGrid* feeds = buildFeedPane();
    nutrientGrid_ = buildNutrientPane();
    groupGrid_ = buildGroupPane();
    ratioGrid_ = buildRatioPane();
    header_ = new RationHeader({.animalLines = 12,
                                .costBoxes = 3,
                                .sharesInBar = false,
                                .modeCaption = "Yem Mad. Giriş:",
                                .modeTip = "Yem maddesi giriş esası",
                                .roughageTip = "Kaba yem tüketimi (% KMT)",
                                .concentrateCaption = "Kasif Yem (%):",
                                .concentrateTip = "Kesif yem tüketimi (% KMT)"},
                               this);
    // The shares follow every solve, as the cost boxes do.
    connect(&host.problemNotifier(), &ProblemNotifier::resultsChanged, header_,
            [this] { header_->showShares(problem()); });
    connect(header_, &RationHeader::detailsRequested, this, [this] { PBUDETAY(); });
    connect(header_, &RationHeader::entryModeChosen, this, [this](int mode) { setEntryMode(mode); });
    // The pane whose context menu is asked for becomes the active one before the menu is built.
    for (EntryGrid* pane : {feeds, nutrientGrid_, groupGrid_, ratioGrid_})
        connect(pane, &EntryGrid::contextMenuWanted, this, [this, pane] {
            active_ = pane;
            pane->setFocus();
        });
    adoptContent(feeds, header_->costBar());
    for (EntryGrid* pane : {nutrientGrid_, groupGrid_, ratioGrid_}) adoptPane(pane);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (EntryGrid* pane : {grid(), nutrientGrid_, groupGrid_, ratioGrid_})
            if (holds(pane, now)) active_ = pane;
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(header_);
    auto* panes = new QGridLayout;
    panes->addWidget(paneBox("Yem Maddeleri", feeds, feeds->footer(), this), 0, 0);
    panes->addWidget(paneBox("Besin Maddeleri", nutrientGrid_, nullptr, this), 0, 1);
    panes->addWidget(paneBox("Yem Maddesi Grupları", groupGrid_, nullptr, this), 1, 0);
    panes->addWidget(paneBox("Besin Maddesi Oranları", ratioGrid_, nullptr, this), 1, 1);
    // The upper panes take 222 of the 315 units the template gives the panes, the lower ones 93.
    panes->setRowStretch(0, 222);
    panes->setRowStretch(1, 93);
    panes->setColumnStretch(0, 496);
    panes->setColumnStretch(1, 392);
    layout->addLayout(panes, 1);

    // `POSTINIT`
    SETFEEDMODE();
    SETANIDESCS();
    if (problem().results().nSolveCount > 0) COZDURUM();
    KABKESYEMEKLE(problem(), roughageSource());
    header_->showShares(problem());
    CONMENU_ENABLE();
    feedModel_->SORTYMGIR();
    for (EntryGrid* pane : {feeds, nutrientGrid_, groupGrid_, ratioGrid_}) {
        fitPane(*pane);
        if (pane->model()->rowCount() > 0) pane->setCurrentIndex(pane->model()->index(0, 0));
    }
    active_ = feeds;
    feeds->setFocus();
    // Nothing is marked changed by opening the window.
    GIRDEG = false;
}

NQVZ_COMPACT_WIN::~NQVZ_COMPACT_WIN() {
    // The panes go before the window's own connections do: the focus moves while they go are not watched.
    disconnect(focusWatch_);
}

EntryGrid* NQVZ_COMPACT_WIN::buildFeedPane() {
    // Every typed value marks the shown solution out of date, a current-ration amount too.
    auto* grid = new EntryGrid(*feedModel_, prompter(), session().uCellClipboard,
                               feedPaneHooks(*feedModel_, TypedSolveMark::Always), this);
    grid->setObjectName("BBROWSER1");
    grid->outOfStock = [this](int row) { return !problem().feedInStock(feedModel_->problemRow(row)); };
    // The pane shows 8 of the feed row's cells and the picture.
    std::vector<int> shown;
    for (FeedColumn cell : compactFeedCells()) shown.push_back(feedCol(cell));
    for (int c = 0; c < feedModel_->columnCount(); ++c)
        grid->setColumnHidden(c, c != FeedTableModel::kPictureColumn &&
                                     std::find(shown.begin(), shown.end(), c) == shown.end());
    return grid;
}

EntryGrid* NQVZ_COMPACT_WIN::buildNutrientPane() {
    // The nutrient grids' rules: the reserved rows refuse typing, cut, paste and Delete with their box.
    auto* grid = new EntryGrid(*nutrientModel_, prompter(), session().uCellClipboard,
                               nutrientGridHooks(*nutrientModel_, prompter(), [this] { BASDURUM(); }), this);
    grid->setObjectName("BBROWSER2");
    // Name, unit, the limits, the picture, the solution and the shadow price.
    showOnly(grid, NutrientTableModel::kPictureColumn,
             {0, 1, NutrientTableModel::columnOf(NutrientColumn::Fixed),
              NutrientTableModel::columnOf(NutrientColumn::Lower),
              NutrientTableModel::columnOf(NutrientColumn::Upper),
              NutrientTableModel::columnOf(NutrientColumn::OptimalValue),
              NutrientTableModel::columnOf(NutrientColumn::ShadowPrice)});
    return grid;
}

EntryGrid* NQVZ_COMPACT_WIN::buildGroupPane() {
    EntryHooks hooks;
    // Only the limits set the status back; a typed name leaves the shown solution as it is.
    hooks.afterStore = [this](int, int, const ColumnRule& rule, StoreKind kind) {
        if (kind != StoreKind::Typed || rule.marksUnsolved) BASDURUM();
    };
    auto* grid = new EntryGrid(*groupModel_, prompter(), session().uCellClipboard, std::move(hooks), this);
    grid->setObjectName("BBROWSER3");
    showOnly(grid, GroupTableModel::kPictureColumn,
             {GroupTableModel::columnOf(GroupColumn::Name), GroupTableModel::columnOf(GroupColumn::Fixed),
              GroupTableModel::columnOf(GroupColumn::Lower), GroupTableModel::columnOf(GroupColumn::Upper),
              GroupTableModel::columnOf(GroupColumn::OptimalAmount),
              GroupTableModel::columnOf(GroupColumn::IntakeShare),
              GroupTableModel::columnOf(GroupColumn::ShadowPrice)});
    return grid;
}

EntryGrid* NQVZ_COMPACT_WIN::buildRatioPane() {
    EntryHooks hooks;
    hooks.afterStore = [this](int, int, const ColumnRule&, StoreKind) { BASDURUM(); };
    auto* grid = new EntryGrid(*ratioModel_, prompter(), session().uCellClipboard, std::move(hooks), this);
    grid->setObjectName("BBROWSER4");
    ratioModel_->usePaneCaptions();
    // Both nutrient names stay in view.
    grid->setFrozenColumns(2);
    showOnly(
        grid, RatioTableModel::kPictureColumn,
        {RatioTableModel::columnOf(RatioColumn::Numerator),
         RatioTableModel::columnOf(RatioColumn::Denominator), RatioTableModel::columnOf(RatioColumn::Fixed),
         RatioTableModel::columnOf(RatioColumn::Lower), RatioTableModel::columnOf(RatioColumn::Upper),
         RatioTableModel::columnOf(RatioColumn::OptimalValue),
         RatioTableModel::columnOf(RatioColumn::ShadowPrice)});
    return grid;
}

QString NQVZ_COMPACT_WIN::animalLine(int i) const {
    return header_->animalLine(i);
}

// ---- Panes

EntryGrid* NQVZ_COMPACT_WIN::paneGrid(Pane pane) const {
    switch (pane) {
        case Pane::Feeds:
            return grid();
        case Pane::Nutrients:
            return nutrientGrid_;
        case Pane::Groups:
            return groupGrid_;
        case Pane::Ratios:
            return ratioGrid_;
    }
    return grid();
}

NQVZ_COMPACT_WIN::Pane NQVZ_COMPACT_WIN::activePane() const {
    // The focus moves, or a context menu is asked for, set the active pane (a click on a frozen column
    // leaves the focus where it was).
    for (Pane pane : {Pane::Nutrients, Pane::Groups, Pane::Ratios})
        if (active_ == paneGrid(pane)) return pane;
    return Pane::Feeds;
}

void NQVZ_COMPACT_WIN::activatePane(Pane pane) {
    active_ = paneGrid(pane);
    active_->setFocus();
}

EntryGrid* NQVZ_COMPACT_WIN::activeGrid() const {
    return paneGrid(activePane());
}

std::optional<std::size_t> NQVZ_COMPACT_WIN::currentRow(Pane pane) const {
    return currentRowOf(paneGrid(pane));
}

void NQVZ_COMPACT_WIN::focusPane(bool nutrients) {
    activatePane(nutrients ? Pane::Nutrients : Pane::Feeds);
}

// ---- Menus

const std::vector<MenuEntry>& NQVZ_COMPACT_WIN::contextMenuLayout() const {
    switch (activePane()) {
        case Pane::Feeds:
            return feedContextMenu();
        case Pane::Nutrients:
            return nutrientContextMenu();
        case Pane::Groups:
            return groupContextMenu();
        case Pane::Ratios:
            return ratioContextMenu();
    }
    return feedContextMenu();
}

void NQVZ_COMPACT_WIN::updateMenuStates() {
    SETFEEDMODE();
}

const char* NQVZ_COMPACT_WIN::helpTopic() const {
    switch (activePane()) {
        case Pane::Feeds:
            return "Yem Maddesi Verileri";
        case Pane::Nutrients:
            return "Besin Maddesi Verileri";
        case Pane::Groups:
            return "Yem Maddesi Grupları";
        case Pane::Ratios:
            return "Besin Maddesi Oranları";
    }
    return nullptr;
}

void NQVZ_COMPACT_WIN::PBUDETAY() {
    showFarmRationDetail();
}

// ---- Rows of the active pane

void NQVZ_COMPACT_WIN::PBSIL() {
    const Pane pane = activePane();
    EntryGrid* g = paneGrid(pane);
    const auto row = currentRow(pane);
    if (!row) return;
    const QModelIndex current = g->currentIndex();
    bool deleted = false;
    switch (pane) {
        case Pane::Feeds:
            deleted = deleteFeedAsked(*this, *row);
            break;
        case Pane::Nutrients:
            deleted = deleteNutrientAsked(*this, *row, NutrientGrid::Compact);
            if (deleted) CONMENU_ENABLE();
            break;
        case Pane::Groups:
            deleted = deleteGroupAsked(*this, *row);
            break;
        case Pane::Ratios:
            deleted = deleteRatioAsked(*this, *row);
            break;
    }
    if (deleted) keepCursorAfterDelete(*g, current.row(), current.column());
    activatePane(pane);
}

void NQVZ_COMPACT_WIN::PBEKLE() {
    if (activePane() == Pane::Ratios) {
        if (addRatioAsked(*this, *dialogs_.chooser) == RatioAdd::Added)
            ratioGrid_->setCurrentIndex(ratioModel_->index(ratioModel_->rowCount() - 1,
                                                           RatioTableModel::columnOf(RatioColumn::Fixed)));
        activatePane(Pane::Ratios);
        return;
    }
    if (const auto g = defineGroup(*this, std::nullopt, definer))
        groupGrid_->setCurrentIndex(groupModel_->index(static_cast<int>(*g), 0));
    activatePane(Pane::Groups);
}

void NQVZ_COMPACT_WIN::GRPBELIRLE() {
    // An empty pane makes a new group; an existing group keeps its name.
    if (const auto g = defineGroup(*this, currentRow(Pane::Groups), definer))
        groupGrid_->setCurrentIndex(groupModel_->index(static_cast<int>(*g), 0));
    activatePane(Pane::Groups);
}

void NQVZ_COMPACT_WIN::YZDEGRPGIR() {
    enterGroupIntakePercent(*this, *groupGrid_, askIntakePercent, "Henüz bir grup eklenmedi!");
}

// ---- Write-back moments and the solve

void NQVZ_COMPACT_WIN::commitOpenEditors() {
    for (EntryGrid* pane : {grid(), nutrientGrid_, groupGrid_, ratioGrid_})
        if (pane) pane->commitOpenEditor();
}

void NQVZ_COMPACT_WIN::beforeSolve() {
    EntryWindow::beforeSolve();
    writeBack(false);
}

void NQVZ_COMPACT_WIN::writeBack(bool closing) {
    // The automatic roughage and concentrate groups are made whole again (a deleted one comes back).
    if (GIRDEG) KABKESYEMEKLE(problem(), roughageSource());
    if (closing) YMFIAKAYDISOR();
    GIRDEG = false;
}

void NQVZ_COMPACT_WIN::showSolve() {
    // The panes' models show the results the solve wrote; the nutrient commands follow the new state,
    // the feed pane sorts and takes the focus.
    CONMENU_ENABLE();
    for (EntryGrid* pane : {nutrientGrid_, groupGrid_, ratioGrid_}) fitPane(*pane);
    feedModel_->SORTYMGIR();
    grid()->footer()->update();
    if (feedModel_->rowCount() > 0) grid()->setCurrentIndex(feedModel_->index(0, 0));
    activatePane(Pane::Feeds);
    // The solve's progress box gives the focus back to the pane that had it when it closes; the feed
    // pane takes it once that is done.
    QTimer::singleShot(0, grid(), [g = QPointer<EntryGrid>(grid())] {
        if (g) g->setFocus();
    });
}

// ---- Registration

void registerCompactWindowCommands(CommandRegistry& r) {
    registerEntryCommands(r, kOwner);
    for (const auto* layout :
         {&feedContextMenu(), &nutrientContextMenu(), &groupContextMenu(), &ratioContextMenu()})
        r.addLayout(kOwner, *layout);
    r.setRule(kOwner, "PBCOZUM", whenCanSolve);
    registerRationPaneCommands(r, kOwner);
    r.add(kOwner, sharedCommand("PBEKLE", windowCommand<&NQVZ_COMPACT_WIN::PBEKLE>()));
    r.add(kOwner, {.id = "GRPBELIRLE",
                   .caption = "Grup Yem Mad. &Belirle",
                   .run = windowCommand<&NQVZ_COMPACT_WIN::GRPBELIRLE>()});
    r.add(kOwner, {.id = "YZDEGRPGIR",
                   .caption = "Grup % KMT Mik. Hesapla",
                   .run = windowCommand<&NQVZ_COMPACT_WIN::YZDEGRPGIR>()});

    // The shell's command that opens the window: full width, maximised, at most one.
    r.setRun(kShellOwner, "KMPKTPENCERE", [](CommandContext& context) {
        WindowHost& host = context.host;
        host.openChildWindow(
            "NQVZ_COMPACT_WIN", [&host] { return new NQVZ_COMPACT_WIN(host); },
            ChildShow::MaximisedFullWidth);
    });
}

}  // namespace navo
