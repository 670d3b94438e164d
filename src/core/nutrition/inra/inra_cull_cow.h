// `CULL_COW`: the daily needs of one cull cow finished before slaughter, of a beef breed type (UFV and
// UEB) or a dairy one (UFL and UEL). Its energy need is the sum of four table terms, by weight, gain,
// body condition and age, times a frame-size factor (the form's tables); intake capacity, dry-matter
// intake, PDI and absorbable calcium and phosphorus follow from the weight and the condition.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// The choices of `CULL_COW_FORM` for one breed type, each list with its energy terms.
struct InraCullCowTables {
    std::vector<double> weights, gains, conditions, ages;                  // the list items
    std::vector<double> weightTerms, gainTerms, conditionTerms, ageTerms;  // energy terms per item
    std::vector<double> sizeFactors;  // per frame size "Mini", "Küçük", "Orta", "Yüksek"
};
// The beef breed type's lists and tables ("Etçi ırk"), or the dairy one's ("Sütçü ırk").
const InraCullCowTables& inraCullCowTables(bool beef);
// The frame sizes, in list order.
const std::vector<std::string>& inraCullCowSizes();
// The scale the condition list's scores lie on, as the form's label and the report state it.
inline constexpr InraRange kInraCullCowConditionScale{"Kondisyon skoru ({})", 0, 5};

// What the form confirms: the breed type and the position (from 0) of each list's chosen item.
struct InraCullCowChoice {
    bool beef = true;  // "Etçi ırk"; false for "Sütçü ırk"
    std::size_t weight = 0, gain = 0, condition = 0, age = 0, size = 0;
};

// The form's exported values (`EXPTIPI`, `EXPCA`, `EXPCAA`, `EXPBCS`, `EXPYAS`, `EXPNEU`).
struct InraCullCowInputs {
    std::string cBreedType = "Etçi ırk";  // "Etçi ırk" or "Sütçü ırk"
    double nLiveWeight = 0;               // kg
    double nDailyGain = 0;                // kg/d
    double nBodyCondition = 0;            // 0 to 5
    double nAgeYears = 0;                 // years
    double nEnergyNeed = 0;               // UFV/d (beef) or UFL/d (dairy)
};
// The values of a choice: the items chosen and (W + G + C + A) × S.
InraCullCowInputs inraCullCowInputs(const InraCullCowChoice& choice);

struct InraCullCowResult {
    InraCullCowInputs in;
    bool beef = true;             // cEnergySystem "UFV"; false for "UFL"
    double nIntakeCapacity = 0;   // UEB/d or UEL/d
    double nDryMatterIntake = 0;  // kg DM/d
    double nPdiIntakePart = 0, nPdiWeightPart1 = 0, nPdiWeightPart2 = 0;
    double nPdiNeed = 0;  // g/d
    double nCaAbsorbable = 0, nPAbsorbable = 0;
    double nCaTotal = 0, nPTotal = 0;  // one decimal
};

// IC_CALC, PROT_CALC and MIN_CALC.
InraCullCowResult computeInraCullCow(const InraCullCowInputs& in);
// REQ_CCOW and DESCCULL_COW: the 9 rows and the 5 description lines.
RequirementSet inraCullCowRequirementSet(const InraCullCowResult& r);
// OUTPUT: the report written at `now`.
std::string inraCullCowReport(const InraCullCowResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraCullCowInputs, InraCullCowResult>& inraCullCowModel();

}  // namespace navo
