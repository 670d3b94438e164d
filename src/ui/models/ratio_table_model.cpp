/*
 * Shows the problem's ratio rows in the shared limit-row layout, with limits that may carry a
 * sign. Reading, writing and change notices are left to RationTableModel; this code supplies the
 * columns, the limit parser and the optional pane captions, which headerData substitutes at
 * display time without touching the columns.
 */
#include "ui/models/ratio_table_model.h"

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/entry/ratio_rows.h"
#include "ui/models/limit_row_columns.h"

namespace navo {

namespace {

// A ratio limit: sign kept, 3 decimals; a text that is no number by the one number rule is refused.
std::optional<std::string> parseRatioLimit(const QString& typed) {
    const std::string text = typed.toStdString();
    // Blank has to be caught first: it clears the cell, whereas an empty result from
    // typedNumberCell means refusal.
    if (readTypedNumber(text).status == NumberTextStatus::Blank) return kBlankCell;
    return typedNumberCell(text, NumberSign::Signed,
                           [](std::string_view number) { return ratioLimitText(number); });
}

std::vector<GridColumn> ratioColumns(const RationProblem& problem) {
    return limitRowColumns(
        problem, {columnIndex(RatioColumn::Numerator), "Besin Maddesi\nAdı-I", "Bölünen besin maddesi"},
        {columnIndex(RatioColumn::Denominator), "Besin Maddesi\nAdı-II", "Bölen besin maddesi"},
        {columnIndex(RatioColumn::Fixed), columnIndex(RatioColumn::Lower), columnIndex(RatioColumn::Upper),
         columnIndex(RatioColumn::OptimalValue)},
        parseRatioLimit, [](std::string_view typed, std::size_t) { return ratioLimitText(typed); },
        ProblemPart::Ratios);
}

}  // namespace

RatioTableModel::RatioTableModel(ProblemNotifier& notifier, QObject* parent)
    : RationTableModel(notifier, ProblemPart::Ratios, parent) {
    setColumns(ratioColumns(problem()));
    setPictureColumn(kPictureColumn);
}

void RatioTableModel::usePaneCaptions() {
    // The flag is set before the refresh because headerData reads it when the captions are asked
    // for again.
    paneCaptions_ = true;
    refreshHeaders();
}

QVariant RatioTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (paneCaptions_ && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // columnOf allows for the picture column, so the comparison is with model positions and
        // not with RatioColumn values.
        if (section == columnOf(RatioColumn::Numerator)) return QStringLiteral("Besin Maddesi\nAdı-Pay");
        if (section == columnOf(RatioColumn::Denominator)) return QStringLiteral("Besin Maddesi\nAdı-Payda");
    }
    return RationTableModel::headerData(section, orientation, role);
}

}  // namespace navo
