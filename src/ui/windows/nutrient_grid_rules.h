// The entry hooks of the nutrient grids, one set for every grid that shows them (the nutrient window,
// the nutrient panes of the combined, compact and comparison windows): the reserved rows refuse typing,
// cut, paste and Delete alike. Which columns take typing, with which key filter and normaliser, is the
// models' column tables'.
#pragma once

#include <functional>

#include "core/entry/cell_rules.h"
#include "core/entry/nutrient_rows.h"
#include "ui/windows/entry_delegate.h"

namespace navo {

class NutrientTableModel;
class Prompter;

// The nutrient grid's hooks: a reserved row warns and refuses every change; a stored limit calls
// `outOfDate` (`BASDURUM`).
EntryHooks nutrientGridHooks(const NutrientTableModel& model, Prompter& prompter,
                             std::function<void()> outOfDate);

}  // namespace navo
