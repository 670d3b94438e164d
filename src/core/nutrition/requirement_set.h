// What a requirement model hands back in mode 1: its requirement rows, the lines that describe the
// animal, the rows whose lower limit was capped and, for the beef model, its combined net-energy
// requirement; and the pieces rows are built of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/model_record.h"
#include "core/ration/ration_problem.h"

namespace navo {

// How a requirement model is run: 1 requirement rows for the ration, 2 a text report in the report pad.
enum class ModelMode { Rows = 1, Report = 2 };

struct RequirementSet {
    std::vector<RequirementRow> rows;  // ABMREQM: in the order they stand in the nutrient list
    std::vector<std::string> lines;    // AANIDESC: the animal-description lines
    std::optional<double> beefNE;      // NE: the beef model's combined net-energy requirement
    // The rows whose lower limit was cut to their upper limit, by name: a requirement at or above what
    // the ration may hold would leave the ration unsolvable.
    std::vector<std::string> capped = {};
    // The animal's record that the transfer of these rows writes into the ration (the NRC models); the
    // transfer of rows without one (INRA, NASEM) empties the ration's record.
    std::optional<ModelRecord> record = {};
};

// The daily units of the requirement rows, as the nutrient list shows them.
inline constexpr const char* kKgDay = "Kg/Gün";
inline constexpr const char* kMcalDay = "Mcal/Gün";
inline constexpr const char* kGDay = "g/Gün";
inline constexpr const char* kIuDay = "IU/Gün";

// The column of a requirement row that holds a model's value.
enum class LimitColumn { None, Fixed, Lower, Upper };

// A requirement row: name padded to 15, unit padded to 11, and `value` written to three decimals into
// `column` (`requirementCell`); the other cells blank (all three for LimitColumn::None).
RequirementRow requirementRow(std::string_view name, std::string_view unit, LimitColumn column,
                              double value = 0);
// The same row with `cell`, a number cell already written, in `column`.
RequirementRow requirementRowOfCell(std::string_view name, std::string_view unit, LimitColumn column,
                                    std::string cell);

// A description line: `label` followed by `value` as T(w,d).
std::string descriptionLine(std::string_view label, double value, unsigned w, unsigned d);

}  // namespace navo
