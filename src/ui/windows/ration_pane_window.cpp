#include "ui/windows/ration_pane_window.h"

#include <QAction>
#include <QComboBox>
#include <algorithm>

#include "core/app/session.h"
#include "core/entry/compact_rules.h"
#include "core/entry/requirement_transfer.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/ration_header.h"

namespace navo {

RationPaneWindow::RationPaneWindow(WindowHost& host, std::string_view owner, const QString& title,
                                   NutrientGrid nutrientGrid, QWidget* parent)
    : EntryWindow(host, std::string(owner), title, parent),
      feedModel_(std::make_unique<FeedTableModel>(host.problemNotifier())),
      nutrientModel_(std::make_unique<NutrientTableModel>(host.problemNotifier(),
                                                          host.session().aNutrientDecimals, nutrientGrid)),
      dialogs_(qtNutrientSideDialogs(this, host.session())) {
    // The menu and toolbar of the ration-pane windows; the context menu is the feed pane's, and each
    // window gives its other panes theirs.
    setMenuLayouts(combinedWindowMenu(), combinedWindowToolbar(), feedContextMenu());
}

RationPaneWindow::~RationPaneWindow() = default;

QComboBox* RationPaneWindow::modeCombo() const {
    return header_->modeCombo();
}

std::optional<std::size_t> RationPaneWindow::currentRowOf(const EntryGrid* pane) {
    const QModelIndex current = pane->currentIndex();
    if (!current.isValid() || pane->model()->rowCount() == 0) return std::nullopt;
    return pane->gridModel().sourceRow(current.row());
}

void RationPaneWindow::fitPane(EntryGrid& pane) {
    pane.setTypedRoom("00000.000");
    pane.fitColumns();
}

void RationPaneWindow::SETANIDESCS() {
    // The header shows as many of the lines as it has.
    const auto shown = compactAnimalLines(problem().animalDesc());
    header_->showAnimalLines({shown.begin(), shown.end()});
}

void RationPaneWindow::SETFEEDMODE() {
    showEntryMode(header_->modeCombo(), kCombinedAsFedItem, kCombinedDryMatterItem);
}

CommandState RationPaneWindow::commandState() const {
    CommandState s = EntryWindow::commandState();
    s.window.nutrients = menuState_;
    return s;
}

void RationPaneWindow::CONMENU_ENABLE() {
    // The menu is the panes' one.
    menuState_ = navo::nutrientMenuState(problem(), host().rationOpen(), NutrientGrid::Pane);
}

// ---- Entry basis

void RationPaneWindow::setEntryMode(int mode) {
    convertEntryMode(mode);
    // The combo and the check marks show the mode the ration has, changed or not; the limit columns
    // widen for their new unit headings ("Kg KM").
    SETFEEDMODE();
    fitPane(*grid());
}

void RationPaneWindow::CHANGEFMODE() {
    setEntryMode(problem().feedEntryMode() == 1 ? 2 : 1);
}

// ---- Feeds

void RationPaneWindow::YMFIAKAYDISOR() {
    offerPriceSave();
    updateMenuStates();
}

void RationPaneWindow::YMSTOKKONT() {
    const auto feed = currentRowOf(grid());
    if (!feed) return;
    problem().setStockFlag(*feed, !problem().feedInStock(*feed));
    GIRDEG = true;
    BASDURUM();
}

void RationPaneWindow::YEMMADEKLE() {
    // New feeds can make the ration solvable: the shell's enabling follows the new rows by itself.
    addFeedsToRation(*this, feedPicker, groupQuestion, matcher, roughageSource());
    focusPane(false);
}

void RationPaneWindow::YMBMMUHTGOR() {
    if (const auto feed = currentRowOf(grid())) showFeedComposition(*this, *feed, feedViewers);
}

// ---- Nutrients

void RationPaneWindow::BESMADEKLE() {
    addNutrientsToRation(*this, dialogs_);
    CONMENU_ENABLE();
    focusPane(true);
}

void RationPaneWindow::KMTEMNIPAYS() {
    if (!enterIntakeMargin(*this, dialogs_)) return;
    if (const auto k = problem().nutrientPosition("KMT"))
        nutrientGrid_->setCurrentIndex(nutrientModel_->index(
            nutrientModel_->viewRow(*k), std::max(nutrientGrid_->currentIndex().column(), 0)));
}

void RationPaneWindow::BM_REQ_CALC() {
    const auto out = runRequirementCommand(problem(), *dialogs_.choices, *dialogs_.models, prompter(), false,
                                           requirementWords());
    if (!out.transferred) return;
    GIRDEG = true;
    // New limits: the shown solution is no longer the ration's.
    BASDURUM();
    SETANIDESCS();
    CONMENU_ENABLE();
    updateMenuStates();
    focusPane(true);
}

void RationPaneWindow::HTANSHOW() {
    dialogs_.viewers->showAnimalDescription();
}

void RationPaneWindow::RSVERILER() {
    showRationRatios(*this, dialogs_);
}

void RationPaneWindow::HYMADKATILIYOR() {
    if (const auto n = currentRowOf(nutrientGrid_)) showFeedShares(*this, *n, dialogs_);
}

// ---- Registration

void registerRationPaneCommands(CommandRegistry& r, std::string_view owner) {
    r.addLayout(owner, combinedWindowMenu());
    addFeedPaneCommands<RationPaneWindow>(r, owner);
    r.add(owner, {.id = "YEMMADEKLE",
                  .caption = "Yem Maddesi &Ekle",
                  .run = windowCommand<&RationPaneWindow::YEMMADEKLE>()});
    r.add(owner, {.id = "YMBMMUHTGOR",
                  .caption = "BM &Muhtevasını Gör",
                  .run = windowCommand<&RationPaneWindow::YMBMMUHTGOR>()});
    r.add(owner, sharedCommand("PBSIL", windowCommand<&RationPaneWindow::PBSIL>()));
    r.add(owner, {.id = "BESMADEKLE",
                  .caption = "Besin Maddesi &Ekle",
                  .run = windowCommand<&RationPaneWindow::BESMADEKLE>()});
    // The nutrient commands that depend on the ration start disabled; their rules read the pane's state.
    r.add(owner, {.id = "KMTEMNIPAYS",
                  .caption = "K&MT Emniyet Marjları",
                  .enabledAtStart = false,
                  .run = windowCommand<&RationPaneWindow::KMTEMNIPAYS>()});
    r.add(owner, {.id = "BM_REQ_CALC",
                  .caption = "NRC-BM İhtiyaç &Tahminleri",
                  .enabledAtStart = false,
                  .run = windowCommand<&RationPaneWindow::BM_REQ_CALC>()});
    r.add(owner, {.id = "HTANSHOW",
                  .caption = "&Hayvan Tanımı",
                  .enabledAtStart = false,
                  .run = windowCommand<&RationPaneWindow::HTANSHOW>()});
    r.add(owner, {.id = "RSVERILER",
                  .caption = "&Rasyon Düzeltme Verileri",
                  .enabledAtStart = false,
                  .run = windowCommand<&RationPaneWindow::RSVERILER>()});
    r.add(owner, {.id = "HYMADKATILIYOR",
                  .caption = "Yem Mad. Katılım &Oranları",
                  .enabledAtStart = false,
                  .run = windowCommand<&RationPaneWindow::HYMADKATILIYOR>()});
    setNutrientCommandRules(r, owner);
}

}  // namespace navo
