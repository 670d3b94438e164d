// The NRC 1989 dairy model's text reports (mode 2): the requirement report of each animal type and the
// detailed protein report that follows it for a growing animal or a cow.
#pragma once

#include <ctime>
#include <string>

#include "core/nutrition/nrc/nrc89_model.h"

namespace navo {

// The report kinds of the type dialog.
enum class Nrc89ReportKind { Summary = 1, Detailed = 2 };

// The whole report as written at `now`: OUTPUT1, OUTPUT2 or OUTPUT3 by animal type, then OUTPUT4 when
// the kind is detailed and the animal is not a bull (a bull's report is always the summary).
std::string nrc89Report(const Nrc89Result& r, Nrc89ReportKind kind, const std::tm& now);

}  // namespace navo
