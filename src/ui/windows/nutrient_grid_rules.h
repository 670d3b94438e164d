// The entry rules of the nutrient-side grids, one set for every grid that shows them (the nutrient,
// ratio and matrix windows here, the nutrient and ratio panes of the combined, compact and comparison
// windows): which columns take typing, with which key filter and normaliser, where the limit triple lies,
// and, for the nutrient grids, the reserved rows that refuse typing, cut, paste and Delete alike.
#pragma once

#include <functional>

#include "core/entry/cell_rules.h"
#include "core/entry/nutrient_rows.h"
#include "ui/windows/entry_delegate.h"

namespace navo {

class MatrixTableModel;
class NutrientTableModel;
class Prompter;

// The nutrient grid: the triple typed without sign, kept to the row's decimals and written with 3.
GridRules nutrientGridRules(const NutrientTableModel& model);
// The nutrient grid's hooks: a reserved row warns and refuses every change; a stored limit calls
// `outOfDate` (`BASDURUM`).
EntryHooks nutrientGridHooks(const NutrientTableModel& model, Prompter& prompter,
                             std::function<void()> outOfDate);

// The ratio grid: the triple cut to 3 decimals, a sign kept.
GridRules ratioGridRules();
// The matrix grid: every feed column, a leading minus allowed, kept to the row's decimals and written
// with 4; an edit leaves the shown solution as it is.
GridRules matrixGridRules(const MatrixTableModel& model);

}  // namespace navo
