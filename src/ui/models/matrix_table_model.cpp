#include "ui/models/matrix_table_model.h"

#include "core/common/utf8_text.h"
#include "core/entry/matrix_rows.h"
#include "core/entry/nutrient_rows.h"
#include "ui/common/qt_text.h"

namespace navo {

MatrixTableModel::MatrixTableModel(ProblemNotifier& notifier,
                                   const std::vector<NutrientDecimals>& descriptions, QObject* parent)
    : RationTableModel(notifier, ProblemPart::Matrix, parent), descriptions_(descriptions) {
    setColumnBuilder(1, [this] { return buildColumns(); });
}

std::vector<GridColumn> MatrixTableModel::buildColumns() const {
    std::vector<GridColumn> columns;
    GridColumn label;
    label.header = fixedHeader(QStringLiteral("\nBesin Maddesi"));
    label.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The label is no cell of the matrix: it can be neither edited nor made current.
    label.selectable = false;
    label.text = [this](const GridCell& cell) -> QVariant {
        return qtText(matrixRowLabel(problem(), static_cast<std::size_t>(cell.row)));
    };
    columns.push_back(label);
    for (std::size_t i = 0; i < problem().feedNames().size(); ++i) {
        GridColumn c;
        c.header = [this, i] { return qtText(matrixFeedCaption(problem(), i)); };
        c.source = i;
        c.editable = Editable::Yes;
        c.parse = [](const QString& stored) -> std::optional<std::string> {
            const std::string text = stored.toStdString();
            return isBlank(text) ? kBlankCell : text;
        };
        // Typed cells keep a sign and the nutrient's decimals; an entry leaves the shown solution as it is.
        c.entry = numberEntry(
            KeyFilter::Signed,
            [this](std::string_view typed, std::size_t row) {
                return matrixCellText(typed, rowDecimals(row));
            },
            TripleRole::None, false);
        c.entry->valueDecimals = [this](std::size_t row) { return rowDecimals(row); };
        columns.push_back(c);
    }
    return columns;
}

std::optional<std::size_t> MatrixTableModel::feedOfColumn(int column) {
    if (column < 1) return std::nullopt;
    return static_cast<std::size_t>(column - 1);
}

unsigned MatrixTableModel::rowDecimals(std::size_t row) const {
    const auto decs = GETAOFDECS(problem().nutrientNames(), descriptions_);
    return row < decs.size() ? decs[row] : kDefaultNutrientDecimals;
}

bool MatrixTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() == 0)
        return RationTableModel::setData(index, value, role);
    const QString typed = value.toString().trimmed();
    if (typed.isEmpty()) return RationTableModel::setData(index, QString(), role);
    const unsigned decimals = rowDecimals(static_cast<std::size_t>(index.row()));
    // A text without a number, a fraction in a nutrient of whole numbers or a number too wide for its
    // cell is refused: the cell keeps its value.
    const std::optional<std::string> stored = typedMatrixCell(typed.toStdString(), decimals);
    if (!stored) return false;
    return RationTableModel::setData(index, qtText(*stored), role);
}

void MatrixTableModel::otherPartChanged(const ProblemChange& change) {
    if (change.part == ProblemPart::Nutrients && change.kind == ChangeKind::Cells)
        refreshColumn(0);  // a renamed nutrient or a new unit relabels its row
    else if (change.part == ProblemPart::Feeds && change.kind == ChangeKind::Cells)
        refreshHeaders();  // a renamed feed recaptions its column
}

}  // namespace navo
