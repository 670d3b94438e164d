// `INRA_DAIRY_COW`: the daily needs of one dairy cow, lactating or dry, by the INRA 2018 system: energy
// in UFL, protein in PDI, intake capacity in UEL, minerals and vitamins; its 19 requirement rows, its
// 14 description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// What the form `SVEREN_INEK_DLG` confirms, as numbers (an empty field is 0).
struct InraDairyCowInputs {
    int nParity = 2;                // IPARITE: 1 first calving, 2 more than one
    int nLactState = 1;             // ISVOKUR: 1 lactating, 2 dry
    int nActivity = 1;              // IAKTIV: 1 tied, 2 loose housed, 3 flat, 4 hilly, 5 mountain pasture
    double nAgeMonths = 40;         // SYAS: age, months
    double nBodyWeight = 0;         // SAGIR: live weight, kg
    double nBodyCondition = 2.5;    // SVKSKORU: body condition score at calving, 0 to 5
    double nMilkYield = 0;          // SSVERIM: milk, kg/d
    double nPeakMilk = 45;          // SPSVERIM: peak milk yield, kg/d
    double nMilkFat = 38;           // SSYAGI: milk fat, g/kg
    double nMilkProtein = 33;       // SSPROTE: milk protein, g/kg
    double nLactationWeek = 0;      // SWOL: weeks since calving
    double nInseminationWeek = 13;  // STOHASIM: lactation week of insemination; 0 for none
    double nCalfBirthWeight = 42;   // SBUDOGAG: expected calf birth weight, kg
};

// The form's ten number fields, in the order of its save check; a refusal names one of them.
enum class InraDairyCowField {
    Weight,
    Insemination,
    MilkYield,
    PeakMilk,
    Age,
    Condition,
    CalfWeight,
    Fat,
    Protein,
    Week
};
// The activities of the form's list, `nActivity` 1 to 5 in this order.
inline constexpr const char* kInraDairyCowActivities[] = {
    "Ahırda: bağlı", "Ahırda: serbest", "Merada: düz arazi", "Merada: tepelik/uzun mes.", "Merada: dağlık"};

// The last week of a pregnancy the model takes: past it the potential milk and the intake capacity of
// its curves turn negative (a first-calving cow's potential milk falls to -2.8e8 kg by week 46).
inline constexpr int kInraDairyCowLastPregnancyWeek = 41;
// The ranges of the form's number fields: wide enough for every dairy cow, narrow enough to refuse what
// no cow is.
// The live weights of a cow the form takes: below 200 kg the magnesium need turns negative (a cow of
// 59 kg giving 79 kg of milk), above 1200 kg lies no dairy cow.
inline constexpr InraRange kInraDairyCowWeightRange{"Ağırlık (kg)", 200, 1200};
// The condition scores the form takes, as its label says (25, a slip for 2.5, leaves no intake).
inline constexpr InraRange kInraDairyCowConditionRange{"Kondisyon skoru ({})", 0, 5};
// The milk yields the form takes.
inline constexpr InraRange kInraDairyCowMilkRange{"Süt verimi (kg/gün)", 0, 99.9};
// The peak yields the form takes: no cow's lactation curve peaks higher.
inline constexpr InraRange kInraDairyCowPeakMilkRange{"PSV (kg/gün)", 0, 80};
// The ages the form takes: from a heifer in her first pregnancy to an old cow; the growth terms of a
// younger animal are no cow's.
inline constexpr InraRange kInraDairyCowAgeRange{"Yaş (ay)", 18, 240};
// The calf birth weights the form takes.
inline constexpr InraRange kInraDairyCowCalfWeightRange{"Buzağı doğum ağırlığı (kg)", 15, 80};
// Milk fat and protein in grams a kilogram: below 15 lies a percentage typed for g/kg (3.8 for 38 g/kg
// halves the lactation energy), above the range no cow's milk.
inline constexpr InraRange kInraDairyCowFatRange{"Süt yağı (g/kg)", 15, 90,
                                                 "Bu alan g/kg cinsindendir: %3.8 = 38 g/kg."};
inline constexpr InraRange kInraDairyCowProteinRange{"Süt proteini (g/kg)", 15, 70,
                                                     "Bu alan g/kg cinsindendir: %3.3 = 33 g/kg."};
// The weeks since calving and the week of insemination the form takes: up to a lactation of two years.
inline constexpr InraRange kInraDairyCowWeekRange{"Laktasyon (hafta)", 0, 104};
inline constexpr InraRange kInraDairyCowInseminationRange{"Tohumlama / aşım (hafta)", 0, 104};

// PW: the lactation week less the insemination week, plus 1; 0 without an insemination week.
double inraDairyCowPregnancyWeek(const InraDairyCowInputs& in);

// Whether the cow as typed reads the field: the milk's fat and protein only when she gives milk (a dry
// cow's milk fat is not checked, and may be left blank); every other field always.
bool inraDairyCowReads(InraDairyCowField field, const InraDairyCowInputs& in);
// The form's ten number fields for the cow as typed (inraDairyCowReads).
InraFields<InraDairyCowField> inraDairyCowFields(const InraDairyCowInputs& in);

using InraDairyCowRefusal = InraRefusal<InraDairyCowField>;
// Why "Kaydet" refuses the inputs, or nothing: the first field the cow reads (inraDairyCowReads), in the
// order of the save check, outside its range; a pregnancy week past `kInraDairyCowLastPregnancyWeek`, beyond
// any gestation; inputs inside the ranges that still leave an intake capacity or a magnesium absorption
// coefficient of 0 or less (a peak yield far above any cow's, late in a long lactation), which no ration
// could meet.
std::optional<InraDairyCowRefusal> inraDairyCowInputsMessage(const InraDairyCowInputs& in);

struct InraDairyCowResult {
    InraDairyCowInputs in;
    double nActivityFactor = 0;  // 0.95 to 1.3 by the activity
    double nPregnancyWeek = 0;   // PW: lactation week - insemination week + 1 (0 without insemination)
    double nMineralWeek = 0;     // PW raised to at least 1, as the mineral terms and the texts use it
    double nUflMaintenance = 0, nUflGrowth = 0, nUflLactation = 0, nUflPregnancy = 0;
    double nUflTotal = 0;  // UFL/d
    double nPdiUrinary = 0, nPdiScurf = 0, nPdiFaecal = 0;
    double nPdiMaintenance = 0, nPdiGrowth = 0, nPdiLactation = 0, nPdiPregnancy = 0;
    double nPdiTotal = 0;          // g PDI/d
    double nDmi = 0;               // kg DM/d, 2.5 % of the live weight
    double nMilkPotentialNow = 0;  // kg/d this lactation week
    double nIntakeCapacity = 0;    // UEL/d
    double nCaAbsorbable = 0, nCaTotal = 0, nPAbsorbable = 0, nPTotal = 0;  // g/d
    double nMgAbsorbable = 0, nMgAbsCoef = 0, nMgTotal = 0;                 // g/d
    double nNa = 0, nK = 0, nCl = 0, nS = 0;                                // g/d
    double nVitA = 0, nVitD = 0, nVitE = 0;                                 // IU/d
};

// CALC_UFL_REQ, CALC_PDI_REQ, CALC_IC and MIN_VIT_REQ on the confirmed inputs.
InraDairyCowResult computeInraDairyCow(const InraDairyCowInputs& in);
// REQ_DAIRY_CATLE and DESC_LACT_COW: the 19 rows and the 14 description lines.
RequirementSet inraDairyCowRequirementSet(const InraDairyCowResult& r);
// OUTPUT: the report written at `now`.
std::string inraDairyCowReport(const InraDairyCowResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraDairyCowInputs, InraDairyCowResult>& inraDairyCowModel();

}  // namespace navo
