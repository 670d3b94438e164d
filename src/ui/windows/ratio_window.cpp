/*
 * Shows the ration's nutrient ratios in an editable grid and lets the user add, delete and solve
 * them. Stored cells go through BASDURUM, and after a solve a standalone window recomputes the
 * current ration's ratios, while a pane leaves them alone. Adding and deleting ask through shared
 * helpers, then place the cursor and give the grid the focus.
 */
#include "ui/windows/ratio_window.h"

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/entry/ratio_rows.h"
#include "core/entry/solve_display.h"
#include "core/ration/evaluators.h"
#include "ui/common/icons.h"
#include "ui/common/window_host.h"
#include "ui/models/ratio_table_model.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/nutrient_grid_rules.h"
#include "ui/windows/row_commands.h"

namespace navo {

namespace {

constexpr std::string_view kWarning = "Uyarı...";

}  // namespace

BBMO_GIR_WIN::BBMO_GIR_WIN(WindowHost& host, QWidget* parent)
    : EntryWindow(host, "BBMO_GIR_WIN", "Besin Maddesi Oran Verileri Girişi", parent),
      model_(std::make_unique<RatioTableModel>(host.problemNotifier())),
      dialogs_(qtNutrientSideDialogs(this, host.session())) {
    setWindowIcon(navoIcon("ICON_AA"));
    setMenuLayouts(ratioWindowMenu(), ratioWindowToolbar(), ratioContextMenu());
    // Just the store hook is set: no row is refused by a hook here, unlike in the nutrient grids.
    EntryHooks hooks;
    hooks.afterStore = [this](int, int, const ColumnRule&, StoreKind) { BASDURUM(); };
    auto* grid = new EntryGrid(*model_, prompter(), session().uCellClipboard, std::move(hooks), this);
    // Both nutrient names of a ratio stay in view when the grid scrolls sideways.
    grid->setFrozenColumns(2);
    setContent(grid, new CostStatusBar(false, this));

    // `POSTINIT`
    if (problem().results().nSolveCount > 0) COZDURUM();
    grid->fitColumns();
    grid->setCurrentIndex(model_->index(0, 0));
}

BBMO_GIR_WIN::~BBMO_GIR_WIN() = default;

std::string_view BBMO_GIR_WIN::tooLittleDataMessage() const {
    return kTooLittleDataGiven;
}

void BBMO_GIR_WIN::showSolve() {
    // The ratios of the current ration with their own 4 decimals, in place of the evaluators' 3; a pane
    // keeps the 3 of the shared solve step.
    if (!isPane() && problem().results().lCurrentRationExists) {
        MCBMOHESABI(problem());
        GIRDEG = true;
    }
}

void BBMO_GIR_WIN::becamePane() {
    model_->usePaneCaptions();
}

void BBMO_GIR_WIN::PBEKLE() {
    // The new ratio is expected in the last row: if the count is now 5, the cursor goes to row 4,
    // in the Fixed column. With any other outcome the cursor stays put.
    if (addRatioAsked(*this, *dialogs_.chooser) == RatioAdd::Added)
        grid()->setCurrentIndex(
            model_->index(model_->rowCount() - 1, RatioTableModel::columnOf(RatioColumn::Fixed)));
    grid()->setFocus();
}

void BBMO_GIR_WIN::PBSIL() {
    const QModelIndex current = grid()->currentIndex();
    // With nothing to delete, no question is asked and the focus is not moved.
    if (model_->rowCount() == 0 || !current.isValid()) return;
    // The ration is addressed by the translated problem row, but the cursor by the grid row and
    // column read before the deletion.
    if (deleteRatioAsked(*this, model_->problemRow(current.row())))
        keepCursorAfterDelete(*grid(), current.row(), current.column());
    grid()->setFocus();
}

}  // namespace navo
