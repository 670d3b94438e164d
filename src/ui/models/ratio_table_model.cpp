#include "ui/models/ratio_table_model.h"

#include "core/common/utf8_text.h"
#include "core/entry/nutrient_rows.h"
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

std::vector<GridColumn> ratioColumns() {
    const auto nameColumn = [](RatioColumn source, const char* caption, const char* description) {
        GridColumn c;
        c.header = fixedHeader(QString::fromUtf8(caption));
        c.source = columnIndex(source);
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c.description = QString::fromUtf8(description);
        return c;
    };
    std::vector<GridColumn> columns{
        nameColumn(RatioColumn::Numerator, "Besin Maddesi\nAdı-I", "Bölünen besin maddesi"),
        nameColumn(RatioColumn::Denominator, "Besin Maddesi\nAdı-II", "Bölen besin maddesi")};
    const LimitRowCells cells{columnIndex(RatioColumn::Fixed), columnIndex(RatioColumn::Lower),
                              columnIndex(RatioColumn::Upper), columnIndex(RatioColumn::OptimalValue)};
    auto rest = limitRowColumns(cells, parseRatioLimit, [](const RationProblem& p, std::size_t r) {
        return limitRowPicture(p, p.ratioCell(r, RatioColumn::Fixed), p.ratioCell(r, RatioColumn::Lower),
                               p.ratioCell(r, RatioColumn::Upper), p.ratioCell(r, RatioColumn::OptimalValue));
    });
    columns.insert(columns.end(), rest.begin(), rest.end());
    return columns;
}

}  // namespace

RatioTableModel::RatioTableModel(RationProblem& problem, QObject* parent)
    : RationTableModel(problem, ProblemPart::Ratios, parent) {
    setColumns(ratioColumns());
}

int RatioTableModel::columnOf(RatioColumn c) {
    const int cell = static_cast<int>(columnIndex(c));
    return cell < kPictureColumn ? cell : cell + 1;
}

std::size_t RatioTableModel::problemRowCount() const {
    return problem().ratioCount();
}

std::string RatioTableModel::cellText(std::size_t row, std::size_t source) const {
    return problem().ratioCell(row, static_cast<RatioColumn>(source));
}

void RatioTableModel::writeCell(std::size_t row, std::size_t source, std::string text) {
    problem().setRatioCell(row, static_cast<RatioColumn>(source), std::move(text));
}

void RatioTableModel::otherPartChanged(const ProblemChange& change) {
    if (change.part == ProblemPart::Results) refreshColumn(kPictureColumn);
}

}  // namespace navo
