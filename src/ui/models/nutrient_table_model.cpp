/*
 * Adapts the problem's nutrient rows to a grid whose limit cells obey each nutrient's own
 * decimals. A typed limit passes through setData, which checks the row, normalises the text and
 * hands the result to the base class; the parser then has only to tell blank from number. The
 * decimals are looked up again on each call from the nutrient names and the library descriptions,
 * so this model has no cached list to keep up to date.
 */
#include "ui/models/nutrient_table_model.h"

#include "core/common/number_entry_rule.h"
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

}  // namespace

std::vector<GridColumn> NutrientTableModel::nutrientColumns() const {
    return limitRowColumns(
        problem(), {columnIndex(NutrientColumn::Name), "Besin Maddesi\nAdı", "Besin maddesi adı"},
        {columnIndex(NutrientColumn::Unit), " \nBirim", "Birim"},
        {columnIndex(NutrientColumn::Fixed), columnIndex(NutrientColumn::Lower),
         columnIndex(NutrientColumn::Upper), columnIndex(NutrientColumn::OptimalValue)},
        storedNumberParser(),
        [this](std::string_view typed, std::size_t row) {
            // The row is resolved when the text is entered, so the formatting follows the nutrient
            // then in that row.
            return nutrientLimitText(typed, rowDecimals(row));
        },
        ProblemPart::Nutrients, [this](std::size_t row) { return rowDecimals(row); });
}

NutrientTableModel::NutrientTableModel(ProblemNotifier& notifier,
                                       const std::vector<NutrientDecimals>& descriptions, NutrientGrid grid,
                                       QObject* parent)
    : RationTableModel(notifier, ProblemPart::Nutrients, parent), descriptions_(descriptions), grid_(grid) {
    setColumns(nutrientColumns());
    setPictureColumn(kPictureColumn);
}

std::vector<unsigned> NutrientTableModel::decimals() const {
    return GETAOFDECS(problem().nutrientNames(), descriptions_);
}

std::optional<std::string_view> NutrientTableModel::limitRefusal(int row) const {
    // A row outside the problem gets no reason, which setData reads as not refused.
    if (row < 0 || static_cast<std::size_t>(row) >= problem().nutrientCount()) return std::nullopt;
    return limitEntryRefusal(problem().nutrientCell(static_cast<std::size_t>(row), NutrientColumn::Name),
                             problem().nutrientSystem(), grid_);
}

unsigned NutrientTableModel::rowDecimals(std::size_t row) const {
    const auto decs = decimals();
    // With 12 entries in the list, rows 0 to 11 use their own and row 12 gets the default.
    return row < decs.size() ? decs[row] : kDefaultNutrientDecimals;
}

bool NutrientTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::EditRole && index.isValid() && column(index.column()).editable == Editable::Yes) {
        // Checked before the blank case, so a reserved row cannot be cleared either.
        if (limitRefusal(index.row())) return false;
        const QString typed = value.toString().trimmed();
        // Blanks alone count as empty after trimming; the parser turns the empty text into
        // kBlankCell.
        if (typed.isEmpty()) return RationTableModel::setData(index, QString(), role);
        const unsigned decimals = rowDecimals(static_cast<std::size_t>(index.row()));
        // A text without a number, a fraction in a nutrient of whole numbers or a number too wide for
        // its cell is refused, so the cell keeps its value.
        const std::optional<std::string> stored = typedNumberCell(
            typed.toStdString(), NumberSign::Unsigned,
            [decimals](std::string_view number) { return nutrientLimitText(number, decimals); },
            NumberUnit::Plain, decimals);
        // A normalised text containing '*' is turned down too, so stars are not stored in place of
        // a number.
        if (!stored || stored->find('*') != std::string::npos) return false;
        return RationTableModel::setData(index, qtText(*stored), role);
    }
    return RationTableModel::setData(index, value, role);
}

}  // namespace navo
