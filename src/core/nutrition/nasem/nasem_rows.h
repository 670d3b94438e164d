// The requirement rows a NASEM 2021 evaluation hands to the open least-cost problem: the daily intake,
// energy, fibre, protein, mineral and vitamin limits of the evaluated animal, taken from the run's
// result and scaled to the ration's dry-matter intake.
#pragma once

#include <string_view>
#include <vector>

#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// The rows of the animal whose type text is `animalType` ("Buzağı", "Düve", "Süt Veren İnek",
// "Kurudaki İnek", blanks around it ignored), from `result` and the intake `dmi` (kg DM/d). The lower
// limits are the evaluated ration's own daily supply (the vitamins' the animal's requirement); six
// minerals also get a maximum, and a supply above it is cut to it. Every other type ("Diğer") gives
// no rows.
std::vector<RequirementRow> nasemRequirementRows(const NasemResult& result, double dmi,
                                                 std::string_view animalType);

// The same rows as a requirement set: the rows, the animal-description lines `lines` and the names of
// the minerals whose lower limit was cut to their maximum.
RequirementSet nasemRequirementSet(const NasemResult& result, double dmi, std::string_view animalType,
                                   std::vector<std::string> lines);

}  // namespace navo
