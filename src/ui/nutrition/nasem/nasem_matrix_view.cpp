/*
 * Builds a modal, read-only table that sets feed records against nutrient columns.
 * showNasemFeedMatrix() creates the dialog, fills it through POSTINIT() and waits in exec() until
 * it is closed. POSTINIT() reads the nutrient list first, because both the row contents and the
 * captions depend on it. Each row is a flat list of values, and matrixColumns() addresses them by
 * position, so the columns and the rows have to be built from the same list.
 */
#include "ui/nutrition/nasem/nasem_matrix_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

#include "core/nutrition/nasem/nasem_matrix.h"
#include "ui/common/dialog_base.h"
#include "ui/common/grid_style.h"
#include "ui/common/icons.h"
#include "ui/models/column_fit.h"
#include "ui/models/grid_table_model.h"

namespace navo {

namespace {

// Odd rows (the first, the third ...) are shaded.
const QColor kShadedRow{128, 128, 128};

std::vector<GridColumn> matrixColumns(const std::vector<NasemMatrixColumn>& nutrients) {
    std::vector<GridColumn> columns;
    const auto& lead = nasemMatrixLeadCaptions();
    // cell.row counts from zero: rows 0 and 2 get the grey, while row 1 gets an invalid QVariant
    // and so no colour of its own.
    auto shade = [](const GridCell& cell) -> QVariant {
        return cell.row % 2 == 0 ? QVariant(kShadedRow) : QVariant();
    };
    for (std::size_t c = 0; c < lead.size(); ++c) {
        GridColumn column;
        // Every caption starts a new line: the descriptive captions stand on the header's second line.
        column.header = fixedHeader("\n" + QString::fromStdString(lead[c]));
        column.source = c;
        const bool number = c == 1 || c == 5 || c == 6;
        column.alignment = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        column.background = shade;
        columns.push_back(std::move(column));
    }
    for (std::size_t k = 0; k < nutrients.size(); ++k) {
        GridColumn column;
        column.header = fixedHeader(QString::fromStdString(nutrients[k].code) + ",\n" +
                                    QString::fromStdString(nutrients[k].unit));
        // Nutrient values follow the descriptive ones in each row: with 7 lead captions, nutrient
        // k = 2 would be read from position 9.
        column.source = lead.size() + k;
        column.background = shade;
        columns.push_back(std::move(column));
    }
    return columns;
}

// The grid's model over its own copy of the rows.
class MatrixModel : public GridTableModel {
  public:
    MatrixModel(std::unique_ptr<GridRowSource> rows, QObject* parent)
        : GridTableModel(std::move(rows), parent) {}
};

}  // namespace

NSM_OMAT_SHOW_WIND::NSM_OMAT_SHOW_WIND(QWidget* owner) : QDialog(owner) {
    setObjectName("NSM_OMAT_SHOW_WIND");
    setWindowTitle("NASEM Rasyon Yem Maddeleri Matrisi");
    setWindowIcon(navoIcon("NVTTOD"));
    resize(1340, 530);

    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    styleGridCaptions(*grid_, "QTableView { gridline-color: rgb(190, 190, 190); }");

    auto* ok = new QPushButton("&Tamam", this);
    ok->setObjectName("PB_OKEY");
    ok->setToolTip("Tamam");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    letTabLeaveGrids(*this);
}

void NSM_OMAT_SHOW_WIND::POSTINIT(const std::vector<NasemLibraryRecord>& records,
                                  ReferenceMatrixServers& servers) {
    // Without a nutrient list the empty vector stands in, so width shrinks to the number of lead
    // captions and matrixColumns() adds no further columns.
    const std::vector<NasemMatrixColumn> nutrients =
        nasemMatrixColumns(servers).value_or(std::vector<NasemMatrixColumn>{});
    std::vector<std::vector<std::string>> rows;
    for (const auto& record : records) rows.push_back(nasemMatrixRow(record, nutrients));
    const std::size_t width = nasemMatrixLeadCaptions().size() + nutrients.size();
    // The view lets go of the old model before that is deleted, so a second call can refill the
    // grid; on the first call model_ is null and the delete does nothing. The new model has its
    // columns before the view receives it, and fitColumns() needs both.
    grid_->setModel(nullptr);
    delete model_;
    model_ = new MatrixModel(std::make_unique<GridListSource>(width, std::move(rows)), this);
    model_->setColumns(matrixColumns(nutrients));
    grid_->setModel(model_);
    fitColumns(*grid_, {});
    grid_->setFocus();
}

void showNasemFeedMatrix(QWidget* owner, const std::vector<NasemLibraryRecord>& records,
                         ReferenceMatrixServers& servers) {
    NSM_OMAT_SHOW_WIND view(owner);
    view.POSTINIT(records, servers);
    view.exec();
}

}  // namespace navo
