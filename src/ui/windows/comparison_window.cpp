#include "ui/windows/comparison_window.h"

#include <QAction>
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
#include "ui/app/shell_commands.h"
#include "ui/app/shell_window.h"
#include "ui/common/icons.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/frozen_columns.h"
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
          shell.session().problem, shell.session().aNutrientDecimals, NutrientGrid::Window)) {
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
    feedModel_->SORTYMGIR();
    for (EntryGrid* pane : {feeds, nutrientGrid_}) {
        pane->fitColumns();
        if (pane->model()->rowCount() > 0) pane->setCurrentIndex(pane->model()->index(0, 0));
    }
    GIRDEG = false;
}

MAIN_ALGEBRAIC_WINDOW::~MAIN_ALGEBRAIC_WINDOW() = default;

QComboBox* MAIN_ALGEBRAIC_WINDOW::modeCombo() const {
    return header_->modeCombo();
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
    freezeLeadingColumns(*grid, 2);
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
    // `BM_CON_MENU` of the nutrient pane; its row and requirement commands come with the panes' row
    // commands.
    static const std::vector<MenuEntry> nutrients = {
        menuItem(15193, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(15194, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(15195, "PASTE", "&Yapıştır", "Panodan yapıştır"),
    };
    if (activeGrid() == nutrientGrid_) return nutrients;
    static const std::vector<MenuEntry> feeds = {
        menuItem(16866, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(16867, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(16868, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(16873, "YMSTOKKONT", "Stokda &Var/Yok", "Seçili yem maddesinin stokda var/yok durumu..."),
        menuSeparator(),
        menuItem(16875, "YMFIAKAYDISOR", "&Fiyat Değişikliklerini Kaydet"),
    };
    return feeds;
}

void MAIN_ALGEBRAIC_WINDOW::updateMenuStates() {
    if (QAction* a = menuAction("PBCOZUM")) a->setEnabled(problem().results().lCanSolve);
    SETFEEDMODE();
}

void MAIN_ALGEBRAIC_WINDOW::updateContextMenu(const CommandActions& actions) {
    if (auto it = actions.find("YMFIAKAYDISOR"); it != actions.end()) it->second->setEnabled(lPricesEdited);
}

const char* MAIN_ALGEBRAIC_WINDOW::helpTopic() const {
    // The topic of the pane that holds the focus; none when neither does.
    if (grid() && grid()->hasFocus()) return "Yem Maddesi Verileri";
    if (nutrientGrid_ && nutrientGrid_->hasFocus()) return "Besin Maddesi Verileri";
    return nullptr;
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
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid() || feedModel_->rowCount() == 0) return;
    const std::size_t feed = feedModel_->problemRow(current.row());
    problem().setStockFlag(feed, !problem().feedInStock(feed));
    GIRDEG = true;
    BASDURUM();
}

// ---- Write-back moments and the solve

void MAIN_ALGEBRAIC_WINDOW::commitOpenEditors() {
    EntryWindow::commitOpenEditors();
    if (nutrientGrid_) nutrientGrid_->commitOpenEditor();
}

EntryGrid* MAIN_ALGEBRAIC_WINDOW::activeGrid() const {
    return nutrientGrid_ && nutrientGrid_->hasFocus() ? nutrientGrid_ : grid();
}

void MAIN_ALGEBRAIC_WINDOW::writeBack(bool closing) {
    if (closing) YMFIAKAYDISOR();
    GIRDEG = false;
}

void MAIN_ALGEBRAIC_WINDOW::showSolve() {
    // The solve has written the new, previous, saved and current-ration cells and totals; the shares
    // follow the costs, the feeds stand by the new solution and the feed pane takes the focus.
    header_->showShares(problem());
    nutrientGrid_->fitColumns();
    feedModel_->SORTYMGIR();
    grid()->footer()->update();
    if (feedModel_->rowCount() > 0) grid()->setCurrentIndex(feedModel_->index(0, 0));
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

    // The shell's command that opens the window: maximised beside the navigation bar, at most one.
    if (const Command* open = r.find(kShellOwner, "YM_BM_GIRIS")) {
        Command c = *open;
        c.run = [](CommandContext& context) {
            SSHELLWINDOW& shell = context.shell;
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
