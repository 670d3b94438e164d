// The columns that the nutrient and ratio grids share after their two name columns: the limit triple
// (fixed, lower, upper) that the user types, the picture of the limit that holds the row after a solve,
// and the eight result columns (solution, shadow price, previous and saved solution, current ration,
// each with its difference).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/entry/feed_picture.h"
#include "ui/models/grid_column.h"

namespace navo {

// The cells of a limit row: the triple and the first result cell, the other seven following in order
// (shadow price, previous, difference, saved, difference, current, difference).
struct LimitRowCells {
    std::size_t fixed, lower, upper, solution;
};

// Which picture a row shows: none, the down arrow or the up arrow.
using RowLimitPicture = std::function<LimitPicture(const RationProblem& problem, std::size_t row)>;

// The twelve columns: three typed limits with `parse`, the picture column, the eight results. A result
// marked as breaking its limit ("*") is drawn in the warning colour in the solution, previous-solution
// and saved-solution columns.
std::vector<GridColumn> limitRowColumns(const LimitRowCells& cells, CellParser parse,
                                        RowLimitPicture picture);

// The model column of the picture, when the two name columns come first.
inline constexpr int kLimitPictureColumn = 5;

}  // namespace navo
