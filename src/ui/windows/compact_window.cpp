#include "ui/windows/compact_window.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/entry/compact_rules.h"
#include "core/entry/nutrient_rows.h"
#include "ui/app/shell_commands.h"
#include "ui/app/shell_window.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/ration_header.h"

namespace navo {

namespace {

constexpr std::string_view kOwner = "NQVZ_COMPACT_WIN";
constexpr int kAsFedItem = 4773, kDryMatterItem = 4775, kPriceSaveContextItem = 16875;

int feedCol(FeedColumn c) {
    return FeedTableModel::columnOf(c);
}

int nutrientCol(NutrientColumn c) {
    return NutrientTableModel::columnOf(c);
}

// The feed pane's rules: the feed window's typed columns without the current-ration amount, which the
// pane does not show.
GridRules feedPaneRules() {
    GridRules r;
    const auto number = [](FeedColumn c, TripleRole role) {
        return ColumnRule{.column = feedCol(c),
                          .role = role,
                          .filter = KeyFilter::Unsigned,
                          .normalise = unsignedNormaliser(3)};
    };
    r.columns = {number(FeedColumn::Price, TripleRole::None), number(FeedColumn::Fixed, TripleRole::Fixed),
                 number(FeedColumn::Lower, TripleRole::Lower), number(FeedColumn::Upper, TripleRole::Upper)};
    r.fixedColumn = feedCol(FeedColumn::Fixed);
    r.lowerColumn = feedCol(FeedColumn::Lower);
    r.upperColumn = feedCol(FeedColumn::Upper);
    return r;
}

// A pane with its title over the grid and the grid's footer row.
QWidget* paneBox(const QString& title, QWidget* content, QWidget* footer, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    if (content) layout->addWidget(content, 1);
    if (footer) {
        layout->addWidget(footer);
        footer->show();
    }
    if (!content) layout->addStretch(1);
    return box;
}

}  // namespace

NQVZ_COMPACT_WIN::NQVZ_COMPACT_WIN(SSHELLWINDOW& shell, QWidget* parent)
    : EntryWindow(shell, std::string(kOwner), "Dörtlü Veri Giriş Penceresi", parent),
      feedModel_(std::make_unique<FeedTableModel>(shell.session().problem)),
      nutrientModel_(std::make_unique<NutrientTableModel>(
          shell.session().problem, shell.session().aNutrientDecimals, NutrientGrid::Pane)) {
    setWindowIcon(navoIcon("NVTTOD"));
    EntryGrid* feeds = buildFeedPane();
    nutrientGrid_ = buildNutrientPane();
    header_ = new RationHeader({.animalLines = 12}, this);
    modeCombo_ = header_->modeCombo();
    connect(header_, &RationHeader::detailsRequested, this, [this] { PBUDETAY(); });
    connect(header_, &RationHeader::entryModeChosen, this, [this](int mode) { setEntryMode(mode); });
    adoptContent(feeds, header_->costBar());
    adoptPane(nutrientGrid_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(header_);
    auto* panes = new QGridLayout;
    panes->addWidget(paneBox("Yem Maddeleri", feeds, feeds->footer(), this), 0, 0);
    panes->addWidget(paneBox("Besin Maddeleri", nutrientGrid_, nullptr, this), 0, 1);
    // The places of the feed-group and ratio panes.
    panes->addWidget(paneBox("Yem Maddesi Grupları", nullptr, nullptr, this), 1, 0);
    panes->addWidget(paneBox("Besin Maddesi Oranları", nullptr, nullptr, this), 1, 1);
    panes->setRowStretch(0, 3);
    panes->setRowStretch(1, 1);
    layout->addLayout(panes, 1);

    // `POSTINIT`
    SETFEEDMODE();
    SETANIDESCS();
    MALIYETVEFARKLARI();
    if (problem().results().nSolveCount > 0) COZDURUM();
    feedModel_->SORTYMGIR();
    feeds->fitColumns();
    nutrientGrid_->fitColumns();
    if (nutrientModel_->rowCount() > 0) nutrientGrid_->setCurrentIndex(nutrientModel_->index(0, 0));
    if (feedModel_->rowCount() > 0) feeds->setCurrentIndex(feedModel_->index(0, 0));
    feeds->setFocus();
}

NQVZ_COMPACT_WIN::~NQVZ_COMPACT_WIN() = default;

EntryGrid* NQVZ_COMPACT_WIN::buildFeedPane() {
    EntryHooks hooks;
    hooks.canEdit = [this](int row, int) {
        const std::size_t p = feedModel_->problemRow(row);
        const auto& flags = problem().stockFlags();
        return p >= flags.size() || flags[p];
    };
    hooks.afterStore = [this](int, int column, const ColumnRule&, StoreKind kind) {
        if (kind == StoreKind::Typed && column == feedCol(FeedColumn::Price)) {
            lPricesEdited = true;
            updateMenuStates();
        }
        BASDURUM();
    };
    auto* grid = new EntryGrid(*feedModel_, feedPaneRules(), prompter(), session().uCellClipboard,
                               std::move(hooks), this);
    grid->setObjectName("BBROWSER1");
    grid->outOfStock = [this](int row) {
        const std::size_t p = feedModel_->problemRow(row);
        const auto& flags = problem().stockFlags();
        return p < flags.size() && !flags[p];
    };
    // The pane shows 8 of the feed row's cells and the picture.
    const auto& shown = compactFeedCells();
    for (int c = 0; c < feedModel_->columnCount(); ++c) {
        bool visible = c == FeedTableModel::kPictureColumn;
        for (FeedColumn cell : shown) visible = visible || feedCol(cell) == c;
        grid->setColumnHidden(c, !visible);
    }
    return grid;
}

EntryGrid* NQVZ_COMPACT_WIN::buildNutrientPane() {
    EntryHooks hooks;
    // The reserved rows take no typing, cut, paste or Delete; each refusal shows the pane's box.
    const auto allowed = [this](int row, int) {
        if (const auto refusal = nutrientModel_->limitRefusal(row)) {
            prompter().show(MessageKind::Information, "Uyarı...", *refusal);
            return false;
        }
        return true;
    };
    hooks.canEdit = allowed;
    hooks.canChange = allowed;
    hooks.afterStore = [this](int, int, const ColumnRule&, StoreKind) { BASDURUM(); };
    GridRules rules =
        nutrientLimitRules(nutrientCol(NutrientColumn::Fixed), nutrientCol(NutrientColumn::Lower),
                           nutrientCol(NutrientColumn::Upper), [this](std::size_t row) {
                               const auto decimals = nutrientModel_->decimals();
                               return row < decimals.size() ? decimals[row] : kDefaultNutrientDecimals;
                           });
    auto* grid = new EntryGrid(*nutrientModel_, std::move(rules), prompter(), session().uCellClipboard,
                               std::move(hooks), this);
    grid->setObjectName("BBROWSER2");
    // The pane shows name, unit, the limits, the picture, the solution and the shadow price.
    const int solution = nutrientCol(NutrientColumn::OptimalValue);
    const int shadow = nutrientCol(NutrientColumn::ShadowPrice);
    for (int c = 0; c < nutrientModel_->columnCount(); ++c)
        grid->setColumnHidden(c, c > NutrientTableModel::kPictureColumn && c != solution && c != shadow);
    return grid;
}

QString NQVZ_COMPACT_WIN::animalLine(int i) const {
    return header_->animalLine(i);
}

void NQVZ_COMPACT_WIN::SETANIDESCS() {
    const auto shown = compactAnimalLines(problem().animalDesc());
    header_->showAnimalLines({shown.begin(), shown.end()});
}

// ---- Menus

const std::vector<MenuEntry>& NQVZ_COMPACT_WIN::menuLayout() const {
    static const std::vector<MenuEntry> layout = {
        menuSub(4763, "&Pencere"),
        menuItem(4764, "WINDOWCASCADE", "&Küçült"),
        menuItem(4765, "WINDOWTILE", "&Diz..."),
        menuSeparator(),
        menuItem(4767, "CLOSE", "Ka&pat..."),
        menuSub(4768, "&Araçlar"),
        menuItem(4769, "PBCOZUM", "&Çözüm"),
        menuItem(4771, "WIN_HESMAK", "&Hesap Makinesi"),
        menuSub(4772, "Giriş Modu"),
        menuItem(kAsFedItem, "CHANGEFMODE", "&Havada Kuru"),
        menuItem(kDryMatterItem, "CHANGEFMODE", "&KM Esasında"),
        menuSub(4776, "&Yardım"),
        menuItem(4777, "HELPINDEX", "&İndeks"),
        menuItem(4778, "HELPCONTENTS", "İçin&dekiler"),
        menuItem(4779, "CONTEXTHELP", "İl&gili Yardım"),
        menuSeparator(),
        menuItem(4781, "OHAKKINDA", "&Hakkında..."),
    };
    return layout;
}

const std::vector<ToolbarEntry>& NQVZ_COMPACT_WIN::toolbarLayout() const {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Kapat"},
        {},
        {"PBCOZUM", "Çözüm"},
        {"WIN_HESMAK", "Hesap makinesi"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return toolbar;
}

const std::vector<MenuEntry>& NQVZ_COMPACT_WIN::contextMenuLayout() const {
    // `BM_CON_MENU` of the nutrient pane; its row and requirement commands come with the pane's row commands.
    static const std::vector<MenuEntry> nutrients = {
        menuItem(15193, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(15194, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(15195, "PASTE", "&Yapıştır", "Panodan yapıştır"),
    };
    if (activeGrid() == nutrientGrid_) return nutrients;
    // `YM_CON_MENU`; adding, deleting and the composition come with the pane's row commands.
    static const std::vector<MenuEntry> layout = {
        menuItem(16866, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(16867, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(16868, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(16870, "YEMMADEKLE", "Yem Maddesi &Ekle", "Referans matristen yem maddesi ekle"),
        menuItem(16871, "PBSIL", "Yem Maddesi &Sil", "Seçili yem maddesini sil"),
        menuSeparator(),
        menuItem(16873, "YMSTOKKONT", "Stokda &Var/Yok", "Seçili yem maddesinin stokda var/yok durumu..."),
        menuSeparator(),
        menuItem(kPriceSaveContextItem, "YMFIAKAYDISOR", "&Fiyat Değişikliklerini Kaydet"),
        menuSeparator(),
        menuItem(16877, "YMBMMUHTGOR", "BM &Muhtevasını Gör",
                 "Seçili yem maddesinin besin maddesi muhtevasını gör"),
    };
    return layout;
}

void NQVZ_COMPACT_WIN::updateMenuStates() {
    if (QAction* a = menuAction("YMFIAKAYDISOR")) a->setEnabled(lPricesEdited);
    SETFEEDMODE();
}

void NQVZ_COMPACT_WIN::updateContextMenu(const CommandActions& actions) {
    if (auto it = actions.find("YMFIAKAYDISOR"); it != actions.end()) it->second->setEnabled(lPricesEdited);
    // Adding, deleting and the composition come with the pane's row commands.
    for (const char* later : {"YEMMADEKLE", "PBSIL", "YMBMMUHTGOR"})
        if (auto it = actions.find(later); it != actions.end()) it->second->setEnabled(false);
}

const char* NQVZ_COMPACT_WIN::helpTopic() const {
    // The topic of the pane that holds the focus; none when no pane does.
    if (grid() && grid()->hasFocus()) return "Yem Maddesi Verileri";
    if (nutrientGrid_ && nutrientGrid_->hasFocus()) return "Besin Maddesi Verileri";
    return nullptr;
}

void NQVZ_COMPACT_WIN::SETFEEDMODE() {
    showEntryMode(modeCombo_, kAsFedItem, kDryMatterItem);
}

// ---- Entry basis

void NQVZ_COMPACT_WIN::setEntryMode(int mode) {
    convertEntryMode(mode);
    // The combo and the check marks show the mode the ration has, changed or not.
    SETFEEDMODE();
}

void NQVZ_COMPACT_WIN::CHANGEFMODE() {
    setEntryMode(problem().feedEntryMode() == 1 ? 2 : 1);
}

void NQVZ_COMPACT_WIN::PBUDETAY() {
    showFarmRationDetail();
}

// ---- Prices back to the library

void NQVZ_COMPACT_WIN::YMFIAKAYDISOR() {
    offerPriceSave(lPricesEdited);
    updateMenuStates();
}

// ---- Stock

void NQVZ_COMPACT_WIN::YMSTOKKONT() {
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid() || feedModel_->rowCount() == 0) return;
    const std::size_t feed = feedModel_->problemRow(current.row());
    const auto& flags = problem().stockFlags();
    problem().setStockFlag(feed, feed < flags.size() && !flags[feed]);
    GIRDEG = true;
    BASDURUM();
}

// ---- Write-back moments and the solve

void NQVZ_COMPACT_WIN::commitOpenEditors() {
    EntryWindow::commitOpenEditors();
    if (nutrientGrid_) nutrientGrid_->commitOpenEditor();
}

EntryGrid* NQVZ_COMPACT_WIN::activeGrid() const {
    return nutrientGrid_ && nutrientGrid_->hasFocus() ? nutrientGrid_ : grid();
}

void NQVZ_COMPACT_WIN::writeBack(bool closing) {
    if (closing) YMFIAKAYDISOR();
    GIRDEG = false;
}

void NQVZ_COMPACT_WIN::showSolve() {
    // `ADDSOLUTION` of the nutrient pane is the model's refresh; the feed pane sorts and takes the focus.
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

void registerCompactWindowCommands(CommandRegistry& r) {
    registerEntryCommands(r, kOwner);
    const auto on = [](void (NQVZ_COMPACT_WIN::*method)()) {
        return [method](CommandContext& c) {
            if (auto* w = qobject_cast<NQVZ_COMPACT_WIN*>(c.window)) (w->*method)();
        };
    };
    r.add(kOwner, {.id = "CHANGEFMODE",
                   .caption = "&Havada Kuru",
                   .checkable = true,
                   .run = on(&NQVZ_COMPACT_WIN::CHANGEFMODE)});
    r.add(kOwner, {.id = "YMSTOKKONT",
                   .caption = "Stokda &Var/Yok",
                   .statusTip = "Seçili yem maddesinin stokda var/yok durumu...",
                   .run = on(&NQVZ_COMPACT_WIN::YMSTOKKONT)});
    for (const char* later : {"YEMMADEKLE", "PBSIL", "YMBMMUHTGOR"})
        r.add(kOwner, {.id = later, .enabledAtStart = false});
    r.add(kOwner, {.id = "YMFIAKAYDISOR",
                   .caption = "&Fiyat Değişikliklerini Kaydet",
                   .enabledAtStart = false,
                   .run = on(&NQVZ_COMPACT_WIN::YMFIAKAYDISOR)});

    // The shell's command that opens the window: full width, maximised, at most one.
    if (const Command* open = r.find(kShellOwner, "KMPKTPENCERE")) {
        Command c = *open;
        c.run = [](CommandContext& context) {
            SSHELLWINDOW& shell = context.shell;
            shell.openChildWindow(
                "NQVZ_COMPACT_WIN", [&shell] { return new NQVZ_COMPACT_WIN(shell); },
                SSHELLWINDOW::ChildShow::MaximisedFullWidth);
        };
        r.add(kShellOwner, c);
    }
}

}  // namespace navo
