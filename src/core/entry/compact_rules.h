// The rules of the compact four-pane ration window that its panes add to the shared entry rules: which
// feed cells the feed pane shows, the limit rules of the nutrient pane (typed limits keep the row's
// decimals), and the twelve animal-description lines of the header.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/entry/cell_rules.h"
#include "core/ration/ration_problem.h"

namespace navo {

// The feed cells the feed pane shows, in their order (the picture stands after the upper limit).
const std::vector<FeedColumn>& compactFeedCells();

// The rule table of the nutrient pane's limit triple at the given grid columns: unsigned numbers, each
// typed or pasted limit cut to the decimals `decimalsOf(row)` gives and written with 3 decimals.
GridRules nutrientLimitRules(int fixedColumn, int lowerColumn, int upperColumn,
                             std::function<unsigned(std::size_t row)> decimalsOf);

// The header's twelve animal-description lines: the first twelve of `lines`, the rest empty, so a
// shorter description clears the lines a longer one filled before.
std::array<std::string, 12> compactAnimalLines(const std::vector<std::string>& lines);

}  // namespace navo
