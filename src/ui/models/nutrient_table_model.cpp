#include "ui/models/nutrient_table_model.h"

#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"
#include "ui/models/limit_row_columns.h"

namespace navo {

namespace {

// The parser of a cell that setData has already normalised: blank stays blank, a number is kept.
CellParser storedNumberParser() {
    return [](const QString& typed) -> std::optional<std::string> {
        const std::string text = typed.toStdString();
        if (isBlank(text)) return kBlankCell;
        return text;
    };
}

std::vector<GridColumn> nutrientColumns() {
    const auto nameColumn = [](NutrientColumn source, const char* caption, const char* description) {
        GridColumn c;
        c.header = fixedHeader(QString::fromUtf8(caption));
        c.source = columnIndex(source);
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c.description = QString::fromUtf8(description);
        return c;
    };
    std::vector<GridColumn> columns{
        nameColumn(NutrientColumn::Name, "Besin Maddesi\nAdı", "Besin maddesi adı"),
        nameColumn(NutrientColumn::Unit, " \nBirim", "Birim")};
    const LimitRowCells cells{columnIndex(NutrientColumn::Fixed), columnIndex(NutrientColumn::Lower),
                              columnIndex(NutrientColumn::Upper), columnIndex(NutrientColumn::OptimalValue)};
    auto rest = limitRowColumns(cells, storedNumberParser(), [](const RationProblem& p, std::size_t n) {
        return limitRowPicture(
            p, p.nutrientCell(n, NutrientColumn::Fixed), p.nutrientCell(n, NutrientColumn::Lower),
            p.nutrientCell(n, NutrientColumn::Upper), p.nutrientCell(n, NutrientColumn::OptimalValue));
    });
    columns.insert(columns.end(), rest.begin(), rest.end());
    return columns;
}

}  // namespace

NutrientTableModel::NutrientTableModel(RationProblem& problem,
                                       const std::vector<NutrientDecimals>& descriptions, NutrientGrid grid,
                                       QObject* parent)
    : RationTableModel(problem, ProblemPart::Nutrients, parent), descriptions_(descriptions), grid_(grid) {
    setColumns(nutrientColumns());
}

int NutrientTableModel::columnOf(NutrientColumn c) {
    const int cell = static_cast<int>(columnIndex(c));
    return cell < kPictureColumn ? cell : cell + 1;
}

std::vector<unsigned> NutrientTableModel::decimals() const {
    return GETAOFDECS(problem().nutrientNames(), descriptions_);
}

std::optional<std::string_view> NutrientTableModel::limitRefusal(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= problem().nutrientCount()) return std::nullopt;
    return limitEntryRefusal(problem().nutrientCell(static_cast<std::size_t>(row), NutrientColumn::Name),
                             problem().nutrientSystem(), grid_);
}

std::string NutrientTableModel::typedLimit(int row, const QString& typed) const {
    const auto decs = decimals();
    const unsigned d =
        row >= 0 && static_cast<std::size_t>(row) < decs.size() ? decs[static_cast<std::size_t>(row)] : 4u;
    return nutrientLimitText(typed.toStdString(), d);
}

bool NutrientTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::EditRole && index.isValid() && column(index.column()).editable == Editable::Yes) {
        if (limitRefusal(index.row())) return false;
        const QString typed = value.toString().trimmed();
        if (typed.isEmpty()) return RationTableModel::setData(index, QString(), role);
        const std::string stored = typedLimit(index.row(), typed);
        // A text without a number is refused, so the cell keeps its value.
        if (isBlank(stored) || stored.find('*') != std::string::npos) return false;
        return RationTableModel::setData(index, qtText(stored), role);
    }
    return RationTableModel::setData(index, value, role);
}

std::size_t NutrientTableModel::problemRowCount() const {
    return problem().nutrientCount();
}

std::string NutrientTableModel::cellText(std::size_t row, std::size_t source) const {
    return problem().nutrientCell(row, static_cast<NutrientColumn>(source));
}

void NutrientTableModel::writeCell(std::size_t row, std::size_t source, std::string text) {
    problem().setNutrientCell(row, static_cast<NutrientColumn>(source), std::move(text));
}

void NutrientTableModel::otherPartChanged(const ProblemChange& change) {
    // The pictures follow the solve's state, which a solve without an optimum changes alone.
    if (change.part == ProblemPart::Results) refreshColumn(kPictureColumn);
}

}  // namespace navo
