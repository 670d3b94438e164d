// The NRC 2000 beef model's text reports (mode 2): one for growing and finishing cattle, one for
// lactating and dry cows, one for breeding heifers and one for breeding bulls.
#pragma once

#include <ctime>
#include <string>

#include "core/nutrition/nrc/beef_model.h"

namespace navo {

// OUTPUT1 to OUTPUT4 by animal type, as written at `now`: the animal, its requirements and the gain and
// rumen pH the model expects.
std::string beefReport(const BeefResult& r, const std::tm& now);

}  // namespace navo
