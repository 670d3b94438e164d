// The current ration's evaluation: its cost, nutrient supply, nutrient ratios and feed-group amounts,
// computed from the as-fed amounts of the feed rows' current-ration column and written into columns 12
// and 13 of the nutrient, ratio and group rows; and the dry-matter intake value of the intake row.
#pragma once

#include <vector>

#include "core/ration/ration_problem.h"

namespace navo {

// nCurrentRationCost := sum over feeds with a current amount of (amount x price), rounded per feed.
void MC_MEVRASMALIYETI(RationProblem& p);
// Supply of the current ration, one number per nutrient: the intake row gets the total dry matter,
// the dry-matter row 0, every other nutrient the sum of value x kg dry matter.
std::vector<double> MC_MEVRASBESINLERI(const RationProblem& p);
// Nutrient rows: column 12 the supply, column 13 optimal value minus supply.
void MC_BMHESABI(RationProblem& p);
// Ratio rows: column 12 the current ratio, column 13 optimal ratio minus it; sets lRatiosChanged.
void MC_BMOHESABI(RationProblem& p);
// Group rows: column 12 the group's current amount in kg DM (as fed x DM% / 100 over its members),
// column 13 optimal amount minus it.
void MC_GRPHESABI(RationProblem& p);

// The dry-matter intake value of the intake row ("KMT", else "DMI"); 0 without one.
// Fixed; else lower alone; else the mean of both limits.
double ACTKMTDEGERI3(const RationProblem& p);
// Fixed; else lower; else the saved value; else, after a solve, the optimal value.
double ACTKMTDEGERI(const RationProblem& p);
// Fixed; else lower.
double ACTKMTDEGERI2(const RationProblem& p);

}  // namespace navo
