#include "ui/windows/matrix_window.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/entry/matrix_rows.h"
#include "ui/common/icons.h"
#include "ui/models/matrix_table_model.h"

namespace navo {

BAMAT_GIR_WIN::BAMAT_GIR_WIN(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(prompter),
      dialogs_(qtNutrientSideDialogs(this, session)) {
    setObjectName("BAMAT_GIR_WIN");
    setWindowTitle("Yem Maddesi & Besin Maddesi Matrisi Yazımı");
    setWindowIcon(navoIcon("HALICO"));
    model_ = new MatrixTableModel(session_.problem, session_.aNutrientDecimals, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionsMovable(false);
    // The label column never holds the cursor: a move onto it goes to the first feed instead.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                if (now.isValid() && now.column() == 0 && model_->columnCount() > 1)
                    grid_->setCurrentIndex(model_->index(now.row(), 1));
            });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    if (model_->rowCount() > 0 && model_->columnCount() > 1) grid_->setCurrentIndex(model_->index(0, 1));
}

BAMAT_GIR_WIN::~BAMAT_GIR_WIN() = default;

void BAMAT_GIR_WIN::BMBAGLA() {
    const auto feed = MatrixTableModel::feedOfColumn(grid_->currentIndex().column());
    if (!feed) return;
    navo::BMBAGLA(session_.problem, *feed, *dialogs_.chooser, *dialogs_.macroValue);
    grid_->setFocus();
}

}  // namespace navo
