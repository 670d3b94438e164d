// Total net energy of a beef ration: the maintenance ("NE_Y") and gain ("NE_K") requirements replaced
// by one "NE_T" row, with conversion factors that depend on the desired daily gain. The solve does
// not use it; it is offered to the optimisers as a step on the problem copy.
#pragma once

#include <optional>

#include "core/optimiser/programme.h"

namespace navo {

// x (a metabolisable energy) as total net energy at the daily gain g, 4 decimals.
double TOP_NEREQ_CALC(double x, double g);
// A maintenance value a and a gain value b as total net energy at the daily gain g, 4 decimals.
double TOP_NEREQ_CALC2(double a, double b, double g);
// The q for which the maintenance efficiency equals a / b; nothing when b is 0 (or either value is not
// a finite number), which the caller must treat as a failure rather than a value.
std::optional<double> CALC_Q(double a, double b);

// Replaces the limits of "NE_Y" and "NE_K" by a nutrient "NE_T" appended to the copy, whose lower limit
// is `neTotalLimit` (computed from the two lower limits when it is 0, and stored back) and whose
// coefficients come from "ME_RU" or else from the two net-energy rows. Does nothing without both
// rows or a positive gain, or when no upper limit can be formed from the limits given. The new
// nutrient belongs to no row of the ration problem.
void ADD_NE_TOT(ProblemCopy& copy, double gain, double& neTotalLimit);

}  // namespace navo
