/*
 * Shows the ration's feeds in a sorted grid and lets the user add, delete and edit them, switch
 * the entry basis and solve. The model works on the shared ration problem, so commands first turn
 * the grid's current row into the ration's feed index. The constructor wires grid, basis combo and
 * cost bar into the EntryWindow base, which then calls back through beforeSolve(), showSolve(),
 * writeBack() and becamePane(). A save or a solve brings the feed groups up to date, while a close
 * asks about edited prices.
 */
#include "ui/windows/feed_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/dialogs/picker_commands.h"
#include "core/entry/feed_rules.h"
#include "core/entry/price_save.h"
#include "ui/common/icons.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/common/qt_text.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/dialogs/group_dialogs.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/farms/farm_ration_detail.h"
#include "ui/models/feed_table_model.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/row_commands.h"

namespace navo {

namespace {

// Serves both as the window's className and as the owner in the registry. The two must agree, or
// the window would not find its own commands.
constexpr std::string_view kOwner = "BYM_GIR_WIN";
constexpr int kPriceSaveItem = 14976, kSolveItem = 14984;
// Both items run CHANGEFMODE, so the command id alone cannot tell them apart; showEntryMode()
// finds each action by its number.
constexpr int kAsFedItem = 14980, kDryMatterItem = 14982;

}  // namespace

BYM_GIR_WIN::BYM_GIR_WIN(WindowHost& host, QWidget* parent)
    : EntryWindow(host, std::string(kOwner), "Yem Maddesi Verileri", parent),
      model_(std::make_unique<FeedTableModel>(host.problemNotifier())) {
    setWindowIcon(navoIcon("ICON_DEPENSE"));
    setMenuLayouts(windowMenuLayout(), windowToolbar(), feedContextMenu());
    // A feed out of stock takes no typing (a click on it says so in the status bar); a typed
    // current-ration amount leaves the status as it is.
    EntryHooks hooks = feedPaneHooks(*model_, TypedSolveMark::ByRule);
    auto* grid = new EntryGrid(*model_, prompter(), session().uCellClipboard, std::move(hooks), this);
    // The same test as the canEdit hook, inverted, so the cells that refuse typing are the ones
    // reported as out of stock.
    grid->outOfStock = [this](int row) { return !problem().feedInStock(model_->problemRow(row)); };

    // The entry mode, the farm details.
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Yem Mad. giriş modu:", top));
    modeCombo_ = new QComboBox(top);
    modeCombo_->setObjectName("CB_FMODE");
    modeCombo_->setToolTip("Yem maddesi giriş modunu seç");
    // The item data is the basis itself, 1 or 2. setEntryMode() receives it and showEntryMode()
    // searches for it, so the order and texts of the items can change freely.
    modeCombo_->addItem("Havada kuru", 1);
    modeCombo_->addItem("KM esasında", 2);
    row->addWidget(modeCombo_);
    auto* details = new QPushButton("Üretici Detayı", top);
    details->setObjectName("PB_ISLRDETAY");
    details->setToolTip("İşletme - rasyon detay bilgileri gör");
    row->addWidget(details);
    row->addStretch(1);
    connect(details, &QPushButton::clicked, this, [this] { PB_ISLRDETAY(); });
    // `activated` comes from the user's choice and not from setCurrentIndex(), so SETFEEDMODE()
    // can set the combo without starting another conversion.
    connect(modeCombo_, &QComboBox::activated, this,
            [this](int index) { setEntryMode(modeCombo_->itemData(index).toInt()); });

    setContent(grid, new CostStatusBar(true, this), top);

    // `POSTINIT`
    SETFEEDMODE();
    if (problem().results().nSolveCount > 0) COZDURUM();
    // Sorted before the cursor is set, so the cursor lands on the first feed of the sorted list.
    model_->SORTYMGIR();
    grid->fitColumns();
    grid->setCurrentIndex(model_->index(0, 0));
    // `roughage` is still null during construction, so this call uses the ration's feed library. A
    // source assigned later takes effect from the next write-back.
    KABKESYEMEKLE(problem(), roughageSource());
}

BYM_GIR_WIN::~BYM_GIR_WIN() = default;

// Returns the index in the ration, not the grid row, since sorting can make the two differ. It is
// empty without a current cell or without rows, and callers must then do nothing.
std::optional<std::size_t> BYM_GIR_WIN::currentFeed() const {
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid() || model_->rowCount() == 0) return std::nullopt;
    return model_->problemRow(current.row());
}

// ---- Menus

const std::vector<MenuEntry>& BYM_GIR_WIN::windowMenuLayout() {
    // Static, so its address stays the same for the window's pointer and for the registry. The
    // level gives the nesting: the heading at level 1 opens a submenu whose items have level 2,
    // and the next heading at level 0 starts a new menu on the bar.
    static const std::vector<MenuEntry> layout = {
        menuSub(14962, "&Pencere", "Alt pencereyi düzenle"),
        menuItem(14963, "WINDOWCASCADE", "&Küçült", "Yem maddesi veri giriş penceresini küçült"),
        menuItem(14964, "WINDOWTILE", "&Diz...", "Yem maddesi veri giriş penceresini dizili olarak düzenle"),
        menuSeparator(),
        menuItem(14966, "CLOSE", "Ka&pat...", "Yem maddesi veri giriş penceresini kapat"),
        menuSub(14967, "Ya&zım", "Yazım işlemleri"),
        menuItem(14968, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(14969, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(14970, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(14972, "YEMMADEKLE", "Yem Maddesi &Ekle", "Referans matristen yem maddesi ekle"),
        menuItem(14973, "PBSIL", "Yem Maddesi &Sil", "Seçili yem maddesini sil"),
        menuSeparator(),
        menuItem(14975, "YMSTOKKONT", "Stokda &Var/Yok", "Seçili yem maddesinin stokda var/yok durumu..."),
        menuItem(kPriceSaveItem, "YMFIAKAYDISOR", "&Fiyat Değişikliklerini Kaydet"),
        menuSeparator(),
        menuItem(14978, "YMBMMUHTGOR", "BM &Muhtevasını Gör",
                 "Seçili yem maddesinin besin maddesi muhtevasını gör"),
        menuSub(14979, "&Giriş Modu", {}, 1),
        menuItem(kAsFedItem, "CHANGEFMODE", "&Havada Kuru", "Havada kuru giriş (ön seçimli)", 2),
        menuSeparator(2),
        menuItem(kDryMatterItem, "CHANGEFMODE", "&KM Esasında", "Kuru madde esasında giriş", 2),
        menuSub(14983, "&Araçlar"),
        menuItem(kSolveItem, "PBCOZUM", "&Çözüm", "Çözüm iste"),
        menuSeparator(),
        menuItem(14986, "WIN_HESMAK", "&Hesap Makinesi", "Hesap makinesini çağır"),
        menuSub(14987, "&Yardım", "Yardım"),
        menuItem(14988, "HELPINDEX", "&İndeks", "Yardım indeksi"),
        menuItem(14989, "HELPCONTENTS", "İçin&dekiler", "İçindekiler listesini çağır"),
        menuItem(14990, "CONTEXTHELP", "İl&gili Yardım", "İlgili yardım"),
        menuSeparator(),
        menuItem(14992, "OHAKKINDA", "&Hakkında..", "NAVO_Qvz 2.7 hakkında"),
    };
    return layout;
}

const std::vector<ToolbarEntry>& BYM_GIR_WIN::windowToolbar() {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Pencereyi kapat"},
        {},
        {"CUT", "Kes"},
        {"COPY", "Kopyala"},
        {"PASTE", "Yapıştır"},
        {},
        {"YEMMADEKLE", "Yem maddesi ekle"},
        {"PBSIL", "Seçili yem maddesini sil"},
        {},
        {"PBCOZUM", "Çözüm"},
        {"WIN_HESMAK", "Hesap makinesi"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return toolbar;
}

// The check marks belong to the newly installed actions, so they are set again at each
// installation.
void BYM_GIR_WIN::updateMenuStates() {
    SETFEEDMODE();
}

void BYM_GIR_WIN::SETFEEDMODE() {
    showEntryMode(modeCombo_, kAsFedItem, kDryMatterItem);
}

// ---- Entry basis

void BYM_GIR_WIN::setEntryMode(int mode) {
    // A refusal names its reason in words that depend on whether the window stands alone or is a
    // pane. If the user picks 2 and is refused, the ration still has 1, and the combo goes back to
    // it below.
    convertEntryMode(mode, isPane() ? kFeedPaneModeTexts : kFeedWindowModeTexts);
    // The combo and the check marks show the mode the ration has, changed or not.
    SETFEEDMODE();
}

void BYM_GIR_WIN::CHANGEFMODE() {
    // The two items toggle, whichever is chosen.
    setEntryMode(problem().feedEntryMode() == 1 ? 2 : 1);
}

// ---- Feeds

void BYM_GIR_WIN::YEMMADEKLE() {
    addFeedsToRation(*this, picker, groupQuestion, matcher, roughageSource());
    grid()->setFocus();
}

// The cursor is read before the delete, because the row may be gone afterwards. With the cursor on
// row 3, column 2, those numbers are handed on to place it again; a declined delete leaves it
// where it was.
void BYM_GIR_WIN::PBSIL() {
    const auto feed = currentFeed();
    const QModelIndex current = grid()->currentIndex();
    if (feed && deleteFeedAsked(*this, *feed))
        keepCursorAfterDelete(*grid(), current.row(), current.column());
}

void BYM_GIR_WIN::YMSTOKKONT() {
    const auto feed = currentFeed();
    if (!feed) return;
    // The flag is written straight to the problem and not through a grid cell, so GIRDEG is raised
    // by hand.
    problem().setStockFlag(*feed, !problem().feedInStock(*feed));
    GIRDEG = true;
}

void BYM_GIR_WIN::YMBMMUHTGOR() {
    if (const auto feed = currentFeed()) showFeedComposition(*this, *feed, viewers);
}

void BYM_GIR_WIN::PB_ISLRDETAY() {
    showFarmRationDetail();
}

// ---- Prices back to the library

void BYM_GIR_WIN::YMFIAKAYDISOR() {
    offerPriceSave();
}

// ---- Write-back moments and the solve

void BYM_GIR_WIN::beforeSolve() {
    // The roughage and concentrate groups of a ration whose feeds came after the window opened are made
    // before the solve, so that it gives their shares.
    EntryWindow::beforeSolve();
    // Runs after the commit, so the groups are made from the values just typed. As with a save,
    // this clears GIRDEG.
    writeBack(false);
}

// A close only offers the price save: it makes no groups and leaves GIRDEG as it is. With
// `closing` false the groups are completed and the flag falls, so hasWriteBack() by default
// reports nothing until the next change.
void BYM_GIR_WIN::writeBack(bool closing) {
    if (closing) {
        YMFIAKAYDISOR();
        return;
    }
    KABKESYEMEKLE(problem(), roughageSource());
    GIRDEG = false;
}

// The footer rule is the one thing that changes here; hiding the cost bar is done by becomePane().
void BYM_GIR_WIN::becamePane() {
    model_->setFooterRule(FeedGrid::Pane);
}

// The order can change with the new results, so the rows are sorted first and the cursor then
// moves to the top row. The footer is repainted explicitly to show the new totals.
void BYM_GIR_WIN::showSolve() {
    model_->SORTYMGIR();
    grid()->setCurrentIndex(model_->index(0, 0));
    grid()->footer()->update();
}

// ---- Registration

void registerFeedWindowCommands(CommandRegistry& r) {
    // Adds the shared commands first, PBCOZUM among them, so that the rule set below refers to a
    // registered command.
    registerEntryCommands(r, kOwner, CommandPlace::FeedWindow);
    r.addLayout(kOwner, BYM_GIR_WIN::windowMenuLayout());
    // Registering the context menu as well lets bindContextKeys() find the keys its items show.
    r.addLayout(kOwner, feedContextMenu());
    r.setRule(kOwner, "PBCOZUM", whenCanSolve);
    r.add(kOwner, sharedCommand("YEMMADEKLE", windowCommand<&BYM_GIR_WIN::YEMMADEKLE>()));
    r.add(kOwner, sharedCommand("PBSIL", windowCommand<&BYM_GIR_WIN::PBSIL>()));
    addFeedPaneCommands<BYM_GIR_WIN>(r, kOwner);
    r.add(kOwner, {.id = "YMBMMUHTGOR",
                   .caption = "BM &Muhtevasını Gör",
                   .statusTip = "Seçili yem maddesinin besin maddesi muhtevasını gör",
                   .run = windowCommand<&BYM_GIR_WIN::YMBMMUHTGOR>()});

    // The shell's command that opens the window.
    r.setRun(kShellOwner, "YM_GIRIS", [](CommandContext& context) {
        WindowHost& host = context.host;
        // The window is passed as a factory, which leaves its creation to the host. The lambda
        // keeps a reference to the host, since the command context lasts only for the call.
        host.openChildWindow(
            "BYM_GIR_WIN", [&host] { return new BYM_GIR_WIN(host); }, ChildShow::Tiled);
    });
}

}  // namespace navo
