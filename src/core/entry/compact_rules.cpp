#include "core/entry/compact_rules.h"

#include "core/entry/nutrient_rows.h"

namespace navo {

const std::vector<FeedColumn>& compactFeedCells() {
    static const std::vector<FeedColumn> cells{
        FeedColumn::Name,  FeedColumn::Price,         FeedColumn::Fixed,       FeedColumn::Lower,
        FeedColumn::Upper, FeedColumn::OptimalAmount, FeedColumn::AsFedAmount, FeedColumn::MaximumPrice};
    return cells;
}

GridRules nutrientLimitRules(int fixedColumn, int lowerColumn, int upperColumn,
                             std::function<unsigned(std::size_t row)> decimalsOf) {
    const Normaliser normalise = [decimalsOf = std::move(decimalsOf)](std::string_view typed,
                                                                      std::size_t row) {
        return nutrientLimitText(typed, decimalsOf(row));
    };
    const auto limit = [&](int column, TripleRole role) {
        return ColumnRule{
            .column = column, .role = role, .filter = KeyFilter::Unsigned, .normalise = normalise};
    };
    GridRules rules;
    rules.columns = {limit(fixedColumn, TripleRole::Fixed), limit(lowerColumn, TripleRole::Lower),
                     limit(upperColumn, TripleRole::Upper)};
    rules.fixedColumn = fixedColumn;
    rules.lowerColumn = lowerColumn;
    rules.upperColumn = upperColumn;
    return rules;
}

std::array<std::string, 12> compactAnimalLines(const std::vector<std::string>& lines) {
    std::array<std::string, 12> shown{};
    for (std::size_t i = 0; i < shown.size() && i < lines.size(); ++i) shown[i] = lines[i];
    return shown;
}

}  // namespace navo
