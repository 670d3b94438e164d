#include "ui/windows/matrix_window.h"

#include <QItemSelectionModel>

#include <algorithm>

#include "core/app/session.h"
#include "core/entry/matrix_rows.h"
#include "ui/common/icons.h"
#include "ui/common/window_host.h"
#include "ui/models/matrix_table_model.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/nutrient_grid_rules.h"

namespace navo {

BAMAT_GIR_WIN::BAMAT_GIR_WIN(WindowHost& host, QWidget* parent)
    : EntryWindow(host, "BAMAT_GIR_WIN", "Yem Maddesi & Besin Maddesi Matrisi Yazımı", parent),
      model_(std::make_unique<MatrixTableModel>(host.problemNotifier(), host.session().aNutrientDecimals)),
      dialogs_(qtNutrientSideDialogs(this, host.session())) {
    setWindowIcon(navoIcon("HALICO"));
    setMenuLayouts(matrixWindowMenu(), matrixWindowToolbar(), matrixContextMenu());
    auto* grid = new EntryGrid(*model_, prompter(), session().uCellClipboard, {}, this);
    setContent(grid, nullptr);
    // The label column never holds the cursor: a move onto it goes to the first feed instead.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid() && now.column() == 0 && model_->columnCount() > 1)
                    this->grid()->setCurrentIndex(model_->index(now.row(), 1));
            });
    grid->fitColumns();
    if (model_->columnCount() > 1) grid->setCurrentIndex(model_->index(0, 1));
}

BAMAT_GIR_WIN::~BAMAT_GIR_WIN() = default;

void BAMAT_GIR_WIN::GOTOP() {
    goToRow(0);
}

void BAMAT_GIR_WIN::GOPREVIOUS() {
    goToRow(grid()->currentIndex().row() - 1);
}

void BAMAT_GIR_WIN::GONEXT() {
    goToRow(grid()->currentIndex().row() + 1);
}

void BAMAT_GIR_WIN::GOBOTTOM() {
    goToRow(model_->rowCount() - 1);
}

void BAMAT_GIR_WIN::goToRow(int row) {
    if (model_->rowCount() == 0) return;
    row = std::clamp(row, 0, model_->rowCount() - 1);
    grid()->setCurrentIndex(model_->index(row, std::max(grid()->currentIndex().column(), 1)));
}

void BAMAT_GIR_WIN::BMBAGLA() {
    const auto feed = MatrixTableModel::feedOfColumn(grid()->currentIndex().column());
    if (!feed) return;
    if (navo::BMBAGLA(problem(), *feed, *dialogs_.chooser, *dialogs_.macroValue, session().aNutrientDecimals,
                      prompter()))
        GIRDEG = true;
    grid()->setFocus();
}

}  // namespace navo
