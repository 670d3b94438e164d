// `INRA_LAMB_REQ`: the daily needs of a growing or fattening lamb by the INRA 2018 tables: intake,
// energy in UFV, PDI and calcium and phosphorus for each of 32 pairs of live weight and daily gain; its
// 9 requirement rows, its 3 description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// One row of the lamb table.
struct InraLambRow {
    int weight;           // live weight, kg
    int gain;             // daily gain, g/d
    double intake;        // dry-matter intake, kg/d
    double ufv;           // net energy, UFV/d
    double pdi;           // g PDI/d
    double caAbsorbable;  // g/d
    double pAbsorbable;   // g/d
};

// GET_REQ_ARRAY: the 32 rows, by weight and then gain.
std::span<const InraLambRow> inraLambTable();
// The weights of the table, in order, and the gains the table has for `weight`.
std::vector<int> inraLambWeights();
std::vector<int> inraLambGains(int weight);

// What the form `LAMB_GFINISH_DLG` confirms.
struct InraLambInputs {
    int nLiveWeight = 15;  // kg
    int nDailyGain = 100;  // g/d
};

// The message that refuses a pair the table does not hold, or nothing.
std::optional<std::string> inraLambInputsMessage(const InraLambInputs& in);

struct InraLambResult {
    InraLambInputs in;
    InraLambRow row{};    // the table's row of the pair (zeros when the table has none)
    double nCaTotal = 0;  // g/d, absorbable / 0.4
    double nPTotal = 0;   // g/d, absorbable / 0.6
};

InraLambResult computeInraLamb(const InraLambInputs& in);
// NREQ_LAMB and DESC_LAMB: the 9 rows and the 3 description lines.
RequirementSet inraLambRequirementSet(const InraLambResult& r);
// OUTPUT: the report written at `now`.
std::string inraLambReport(const InraLambResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraLambInputs, InraLambResult>& inraLambModel();

}  // namespace navo
