// The NASEM 2021 evaluation report as text: the program's titles, then for each chosen section its
// headings, its tables (each line 3 blanks and the row padded or cut to the table's width) and its
// footnotes; every line ends with CR LF.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/nasem/nasem_report.h"

namespace navo {

// The report of `sections` (numbers 1 to 9, in any order; written in section order) of a run's tables,
// for the animal whose type text (as the animal description holds it, "Süt Veren İnek" for a lactating
// cow) is `animalType`, dated `now`. The tables of section 6.3 are never written.
std::string nasemReportText(const NasemReport& report, const std::vector<int>& sections,
                            std::string_view animalType, const std::tm& now);

}  // namespace navo
