// `GOAT_GROW`: the daily needs of one growing young goat by the INRA 2018 system: intake, intake
// capacity, energy in UFL, protein in PDI and calcium and phosphorus; its 10 requirement rows, its 7
// description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/inra/inra_goat.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// The sex of a young goat; it changes only the texts.
enum class InraGoatSex { Female, Male };
// "Dişi" or "Erkek".
const char* inraGoatSexName(InraGoatSex sex);

// What the form `GROW_YGOAT_WIND` confirms, as numbers.
struct InraYoungGoatInputs {
    double nAgeMonths = 0;    // age, months
    double nLiveWeight = 0;   // W: live weight, kg
    double nDailyGain = 0;    // G: live-weight gain, kg/d
    double nAdultWeight = 0;  // M: adult weight, kg
    InraGoatSex cSex = InraGoatSex::Female;
    InraGoatBreed cBreed = InraGoatBreed::Alpine;
};

// The form's number fields, in the order of its OK check; a refusal names one of them.
enum class InraYoungGoatField { Age, LiveWeight, DailyGain, AdultWeight };

// The ranges of the form's number fields: from a newborn kid to a goat of three years, wide enough for
// every breed (a dwarf goat's adult weight to a large dairy buck's), narrow enough to refuse what no kid
// is (a kid of 0.5 kg).
inline constexpr InraRange kInraYoungGoatAgeRange{"Yaş (ay)", 0, 36};
inline constexpr InraRange kInraYoungGoatWeightRange{"Ağırlık (kg)", 5, 120};
inline constexpr InraRange kInraYoungGoatGainRange{"Ağırlık artışı (kg/gün)", 0, 0.5};
inline constexpr InraRange kInraYoungGoatAdultWeightRange{"Ergin ağırlık (kg)", 20, 120};

// The form's four number fields, every one required.
InraFields<InraYoungGoatField> inraYoungGoatFields(const InraYoungGoatInputs& in);

using InraYoungGoatRefusal = InraRefusal<InraYoungGoatField>;
// Why OK refuses the inputs, or nothing: the first field, in the order of the OK check, outside its
// range; a young goat weighing more than her adult weight.
std::optional<InraYoungGoatRefusal> inraYoungGoatInputsMessage(const InraYoungGoatInputs& in);

struct InraYoungGoatResult {
    InraYoungGoatInputs in;
    double nAgeDays = 0;                             // A: age, days
    double nUFLMaint = 0, nUFLGrowth = 0, nUFL = 0;  // UFL/d
    double nDMI = 0;                                 // kg DM/d
    double nPDIFaecal = 0, nPDIUrinary = 0, nPDIScurf = 0, nPDIMaint = 0, nPDIGrowth = 0;
    double nPDI = 0;                                // g PDI/d
    double nCaAbs = 0, nPAbs = 0, nCa = 0, nP = 0;  // g/d
    double nUEL = 0;                                // UEL/d
};

// ENERGY_REQ2, PROT_REQ, MIN_CALC and ICAP, in that order, on the confirmed inputs.
InraYoungGoatResult computeInraYoungGoat(const InraYoungGoatInputs& in);
// NREQ_GROWG and DESC_KECI: the 10 rows and the 7 description lines.
RequirementSet inraYoungGoatRequirementSet(const InraYoungGoatResult& r);
// OUTPUT: the report written at `now`.
std::string inraYoungGoatReport(const InraYoungGoatResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraYoungGoatInputs, InraYoungGoatResult>& inraYoungGoatModel();

}  // namespace navo
