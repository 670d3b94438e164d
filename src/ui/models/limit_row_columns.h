// The columns of the nutrient and ratio grids: two name columns, then the limit triple
// (fixed, lower, upper) that the user types, the picture of the limit that holds the row after a solve,
// and the eight result columns (solution, shadow price, previous and saved solution, current ration,
// each with its difference).
#pragma once

#include <cstddef>
#include <vector>

#include "core/ration/ration_problem.h"
#include "ui/models/grid_column.h"

namespace navo {

// The cells of a limit row: the triple and the first result cell, the other seven following in order
// (shadow price, previous, difference, saved, difference, current, difference).
struct LimitRowCells {
    std::size_t fixed, lower, upper, solution;
};

// A name column: the cell it shows, its caption and the caption's tooltip.
struct NameColumn {
    std::size_t source;
    const char* caption;
    const char* description;
};

// The fourteen columns of the rows of `part` (the nutrients or the ratios): the two name columns, three typed
// limits with `parse` (their entry rules: number keys without sign, `normalise`, the row's own decimals
// `valueDecimals` where they differ from the cell's), the picture of the limit
// that holds the row, the eight results. A result marked as breaking its limit ("*") is drawn in the warning
// colour in the solution, previous-solution and saved-solution columns.
std::vector<GridColumn> limitRowColumns(const RationProblem& problem, const NameColumn& first,
                                        const NameColumn& second, const LimitRowCells& cells,
                                        CellParser parse, Normaliser normalise, ProblemPart part,
                                        RowDecimals valueDecimals = {});

// The model column of the picture, when the two name columns come first.
inline constexpr int kLimitPictureColumn = 5;

}  // namespace navo
