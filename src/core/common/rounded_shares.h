// Shares rounded together: a column of shares printed with a few decimals adds up to its whole (100.00 %,
// or a mixer's load) by the largest-remainder rule, the one rounding of every share the program shows,
// in the reports and in the ration windows alike.
#pragma once

#include <vector>

namespace navo {

// `values` (none negative) rounded to `decimals` decimals so that they add up to `total` rounded to as
// many: each is cut to the decimals, and the last units still missing go one each to the values that
// lost most by the cut (the earlier of equal ones first). When the values cannot reach the total that
// way, each is rounded on its own.
std::vector<double> partsOfTotal(const std::vector<double>& values, double total, unsigned decimals);
// The shares of `values` in `whole`, scaled to `scale` (100 for percentages, a mixer's capacity for its
// kilograms) and rounded to `decimals` so that they add up to `scale`; zeros when the whole is 0.
std::vector<double> sharesOfWhole(const std::vector<double>& values, double whole, double scale,
                                  unsigned decimals);

}  // namespace navo
