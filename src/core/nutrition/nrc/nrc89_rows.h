// The NRC 1989 dairy model's requirement rows and animal-description lines (mode 1).
#pragma once

#include <string>
#include <vector>

#include "core/nutrition/nrc/nrc89_model.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// REQ_DAIRY / REQ_GROW_BULL: dry-matter intake fixed, every other requirement a lower limit, "KM" (and
// the cow's "DCAD") without limits; 15 rows for the cow and the growing animal, 14 for the bull.
std::vector<RequirementRow> nrc89Rows(const Nrc89Result& r);
// DESC_DAIRY / DESC_GROWING / DESC_BULL: the lines that describe the animal.
std::vector<std::string> nrc89Description(const Nrc89Result& r);
// The rows and the description together.
RequirementSet nrc89RequirementSet(const Nrc89Result& r);

// The text of a growing animal's sex and breed-size class 1 to 4 ("DİŞİ BÜYÜK IRK" ...); empty otherwise.
std::string nrc89ClassText(int sexSizeClass);

}  // namespace navo
