// The NRC 2001 dairy model's requirement rows and animal-description lines (mode 1): 22 rows for a
// lactating or dry cow, 18 for a replacement heifer, 16 for a young calf.
#pragma once

#include <string>
#include <vector>

#include "core/nutrition/nrc/nrc2001_model.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// A lower and an upper limit after the limit rules: the cows' NFC margin (a minimum at or above its
// maximum is lowered by a tenth) and the cap (a lower limit above the upper becomes the upper, as every
// mineral row's requirement past its upper limit does).
struct Nrc2001Limit {
    double lower = 0;
    double upper = 0;
    bool capped = false;  // the lower limit was cut to the upper
};
// `requirement` against `upper`; `margin` the cows' NFC tenth.
Nrc2001Limit nrc2001Limit(double requirement, double upper, bool margin);

// The dietary amount of a mineral or vitamin row's total requirement: the absorbable totals of Ca, P,
// Mg, Cl, K and Na divided by their absorption coefficients (0.4, 0.67, 0.294, 0.9), the others as they
// are.
double nrc2001DietaryRequirement(const Nrc2001Minerals& m, Nrc2001Mineral row);

// Appends the row `name` with both limits after `nrc2001Limit`; a capped row is also named in the set's
// capped rows.
void addNrc2001LimitRow(RequirementSet& set, const char* name, const char* unit, double requirement,
                        double upper, bool margin);
// Appends the first rows of a cow or heifer: the intake "KMT" as the fixed value, "KM" and "TSBM"
// without limits, then the energy row `energyName` with its requirement as the lower limit.
void addNrc2001IntakeEnergyRows(RequirementSet& set, double dmi, const char* energyName, double energy);
// Appends the protein rows "HP", "RDP" and "RUP", their requirements as lower limits.
void addNrc2001ProteinRows(RequirementSet& set, double cp, double rdp, double rup);
// Appends the fat row "HY" with its lower and upper limits, each cell blank where its limit is 0.
void addNrc2001FatRow(RequirementSet& set, double lower, double upper);
// Appends the mineral rows from calcium to sulphur and the vitamin rows: each mineral's dietary amount
// (a calf's table amount as it is) as its lower limit and, except for chlorine, its share of the
// `intake` (calcium's `calciumShare`) as its upper limit. The heifer's list has chlorine before
// potassium and sodium, the others after them.
void addNrc2001MineralRows(RequirementSet& set, const Nrc2001Minerals& m, Nrc2001Animal animal, double intake,
                           double calciumShare);
// Appends the rows "VIT-A" and "VIT-D" (in IU, from thousands) and "VIT-E".
void addNrc2001VitaminRows(RequirementSet& set, const Nrc2001Minerals& m);

// `REQ_LCATLE`, `REQ_DRYCATLE`, `REQ_RHEIFER`, `REQ_CALF`: the rows, the description and the names of
// the capped rows.
RequirementSet nrc2001RequirementSet(const Nrc2001Result& r);
// `DESC_LCATLE`, `DESC_DRYCATLE`, `DESC_RHEIFER`, `DESC_CALF`.
std::vector<std::string> nrc2001Description(const Nrc2001Result& r);
// The heifer's gain as her description and report show it: the typed gain, or the computed target in
// g/day when none was typed.
double nrc2001ShownHeiferGain(const Nrc2001Result& r);

}  // namespace navo
