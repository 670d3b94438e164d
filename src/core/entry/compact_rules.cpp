/*
 * Supplies the compact window's fixed feed cell order and fits a description of any length to
 * twelve lines.
 */
#include "core/entry/compact_rules.h"

namespace navo {

const std::vector<FeedColumn>& compactFeedCells() {
    static const std::vector<FeedColumn> cells{
        FeedColumn::Name,  FeedColumn::Price,         FeedColumn::Fixed,       FeedColumn::Lower,
        FeedColumn::Upper, FeedColumn::OptimalAmount, FeedColumn::AsFedAmount, FeedColumn::MaximumPrice};
    return cells;
}

std::array<std::string, 12> compactAnimalLines(const std::vector<std::string>& lines) {
    std::array<std::string, 12> shown{};
    // Both bounds are needed: 15 lines lose the last three, 5 lines leave seven entries empty.
    for (std::size_t i = 0; i < shown.size() && i < lines.size(); ++i) shown[i] = lines[i];
    return shown;
}

}  // namespace navo
