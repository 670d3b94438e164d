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

using InraYoungGoatRefusal = InraRefusal<InraYoungGoatField>;
// Why OK refuses the inputs, or nothing: the calcium and phosphorus terms need a live weight and an
// adult weight above 0; a young goat weighs no more than her adult weight; a weight that leaves no
// intake.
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
