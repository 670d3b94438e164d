/*
 * Shows the ration's nutrients in an editable grid and keeps the cursor, the command states and
 * the animal lines in step with what the commands change. Commands hand the work on the ration to
 * shared helpers and the dialogs, then refresh what the window shows. CONMENU_ENABLE is the
 * meeting point: it recomputes the menu facts, which commandState adds to the base window's facts
 * for the command rules to read. Typed limits and transferred requirements both go through
 * BASDURUM.
 */
#include "ui/windows/nutrient_window.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_tools.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/evaluators.h"
#include "core/ration/library_reads.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/window_host.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/nutrient_grid_rules.h"
#include "ui/windows/row_commands.h"

namespace navo {

BBM_GIR_WIN::BBM_GIR_WIN(WindowHost& host, QWidget* parent)
    : EntryWindow(host, "BBM_GIR_WIN", "Besin Maddesi Verileri", parent),
      model_(std::make_unique<NutrientTableModel>(host.problemNotifier(), host.session().aNutrientDecimals)),
      dialogs_(qtNutrientSideDialogs(this, host.session())) {
    setWindowIcon(navoIcon("ICON_COMPTES"));
    setMenuLayouts(nutrientWindowMenu(), nutrientWindowToolbar(), nutrientContextMenu());
    auto* grid = new EntryGrid(*model_, prompter(), session().uCellClipboard,
                               nutrientGridHooks(*model_, prompter(), [this] { BASDURUM(); }), this);
    // Until this pointer is set, followRation does nothing, so a ration change during the earlier
    // set-up cannot reach CONMENU_ENABLE, which uses the panel.
    animal_ = new AnimalDescriptionPanel(this);
    connect(animal_->modelButton(), &QPushButton::clicked, this, &BBM_GIR_WIN::BM_REQ_CALC);
    setContent(grid, new CostStatusBar(false, this), animal_);

    // `POSTINIT`
    COZDURUM();
    if (problem().results().lCurrentRationExists) MC_MEVRASMALIYETI(problem());
    animal_->setLines(problem().animalDesc());
    CONMENU_ENABLE();
    grid->fitColumns();
    grid->setCurrentIndex(model_->index(0, 0));
}

BBM_GIR_WIN::~BBM_GIR_WIN() = default;

std::optional<std::size_t> BBM_GIR_WIN::currentNutrient() const {
    const QModelIndex i = grid()->currentIndex();
    if (!i.isValid()) return std::nullopt;
    // Grid rows and problem rows are numbered separately, so the row is translated before the
    // range check. With 12 nutrients, 0 to 11 pass and anything higher gives nothing.
    const std::size_t n = model_->problemRow(i.row());
    if (n >= problem().nutrientCount()) return std::nullopt;
    return n;
}

// ---- Commands

void BBM_GIR_WIN::BESMADEKLE() {
    addNutrientsToRation(*this, dialogs_);
    CONMENU_ENABLE();
    grid()->setFocus();
}

void BBM_GIR_WIN::PBSIL() {
    const auto n = currentNutrient();
    // Taken before the deletion: a QModelIndex is a plain copy of a position, so its row and
    // column still name the deleted row's old place afterwards.
    const QModelIndex current = grid()->currentIndex();
    if (!n || !deleteNutrientAsked(*this, *n, model_->gridKind())) return;
    // The row that followed takes the cursor; after the last row, the new last one.
    keepCursorAfterDelete(*grid(), current.row(), current.column());
    CONMENU_ENABLE();
    grid()->setFocus();
}

void BBM_GIR_WIN::KMTEMNIPAYS() {
    if (!enterIntakeMargin(*this, dialogs_)) return;
    // The position found is the problem's, so viewRow turns it into a grid row. With no current
    // cell, column() is -1 and max raises it to 0.
    if (const auto k = problem().nutrientPosition("KMT"))
        grid()->setCurrentIndex(
            model_->index(model_->viewRow(*k), std::max(grid()->currentIndex().column(), 0)));
}

// Also runs from the panel's model button. Without a transfer it returns before touching the
// change flag, the solve state or the animal lines.
void BBM_GIR_WIN::BM_REQ_CALC() {
    const auto out = runRequirementCommand(problem(), *dialogs_.choices, *dialogs_.models, prompter(), true);
    if (!out.transferred) return;
    GIRDEG = true;
    // New limits: the shown solution is no longer the ration's.
    BASDURUM();
    animal_->setLines(problem().animalDesc());
    CONMENU_ENABLE();
    grid()->setFocus();
}

void BBM_GIR_WIN::HTANSHOW() {
    dialogs_.viewers->showAnimalDescription();
}

void BBM_GIR_WIN::RSVERILER() {
    showRationRatios(*this, dialogs_);
}

void BBM_GIR_WIN::HYMADKATILIYOR() {
    if (const auto n = currentNutrient()) showFeedShares(*this, *n, dialogs_);
}

void BBM_GIR_WIN::becamePane() {
    // The grid kind has to change first, because CONMENU_ENABLE computes the menu facts from it.
    model_->setGridKind(NutrientGrid::Pane);
    animal_->hide();
    CONMENU_ENABLE();
}

// ---- Menu states

void BBM_GIR_WIN::CONMENU_ENABLE() {
    // The facts are stored before the rule is asked, since commandState copies menuState_; in the
    // other order the button would follow the previous state. If the rule gives no answer, the
    // button stays as it was.
    menuState_ = nutrientMenuState(problem(), host().rationOpen(), model_->gridKind());
    // The model button runs the requirement command: on while either family's item is.
    if (const auto on = commandRuleAnswer(host().commands(), menuOwner(), "BM_REQ_CALC", commandState()))
        animal_->modelButton()->setEnabled(*on);
    refreshCommandStates();
}

CommandState BBM_GIR_WIN::commandState() const {
    CommandState s = EntryWindow::commandState();
    s.window.nutrients = menuState_;
    return s;
}

}  // namespace navo
