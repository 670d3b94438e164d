// The NRC 2000 beef model's requirement rows and animal-description lines (mode 1).
#pragma once

#include <string>
#include <vector>

#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// RR_GROW_FINISH, RR_BEEF_COW, RR_PREG_RHEIFER, RR_GBREED_BULL: intake fixed, "KM" and "TSBM" without
// limits, every other requirement a lower limit; 18 rows, 17 for the cows (no NE_K), the heifer's E_NDF
// after RUP.
std::vector<RequirementRow> beefRows(const BeefResult& r);
// DESC_GROW_FINISH, DESC_BEEF_COW, DESC_PREG_RHEIFERS, DESC_BREED_BULL: the lines that describe the animal.
std::vector<std::string> beefDescription(const BeefResult& r);
// The rows, the description and the combined net energy together.
RequirementSet beefRequirementSet(const BeefResult& r);

}  // namespace navo
