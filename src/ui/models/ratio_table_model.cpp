#include "ui/models/ratio_table_model.h"

#include "core/common/utf8_text.h"
#include "core/entry/ratio_rows.h"
#include "ui/models/limit_row_columns.h"

namespace navo {

namespace {

// A typed ratio limit: sign kept, 3 decimals; a text without a number is refused.
std::optional<std::string> parseRatioLimit(const QString& typed) {
    const std::string text = typed.trimmed().toStdString();
    if (text.empty()) return kBlankCell;
    std::string cell = ratioLimitText(text);
    if (isBlank(cell)) return std::nullopt;
    return cell;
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
    paneCaptions_ = true;
    refreshHeaders();
}

QVariant RatioTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (paneCaptions_ && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == columnOf(RatioColumn::Numerator)) return QStringLiteral("Besin Maddesi\nAdı-Pay");
        if (section == columnOf(RatioColumn::Denominator)) return QStringLiteral("Besin Maddesi\nAdı-Payda");
    }
    return RationTableModel::headerData(section, orientation, role);
}

}  // namespace navo
