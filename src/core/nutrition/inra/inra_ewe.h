// `DAIRY_SEWE_SYSTEM`: the daily needs of one milked or suckling ewe, possibly pregnant, gaining and
// grazing, by the INRA 2018 system: energy in UFL, protein in PDI, intake and intake capacity, minerals
// and vitamins; its 20 requirement rows, its 15 to 18 description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// The grazing-distance classes of the form, in the order it lists them.
enum class InraGrazing { Housed, Near, Middle, Far };  // "İçeride", "0<-<5 km", "5-8 km", "Fazla"
// The class as the form lists it and the texts print it.
const char* inraGrazingName(InraGrazing grazing);

// What the form `SEWE_SD_DLG` confirms, as numbers (an empty field is 0).
struct InraEweInputs {
    double nLiveWeight = 0;                              // LW: live weight, kg
    double nDailyGain = 0;                               // ADG: daily gain, g/d
    double nMatureWeight = 0;                            // MW: mature weight, kg
    double nBodyCondition = 0;                           // BCS: body condition score
    double nMilkYield = 0;                               // MY: milk, l/d
    double nMilkFat = 0;                                 // MF: milk fat, g/l
    double nMilkProtein = 0;                             // MP: milk protein, g/l
    double nDaysInMilk = 0;                              // DIM: days since lactation began
    double nWeeksToLambing = 0;                          // WBL: weeks left until lambing, 0 when not pregnant
    double nLitterBirthWeight = 0;                       // BWL: litter weight at birth, kg
    double nLitterGain = 0;                              // GL: daily gain of the litter, kg/d
    double nLitterSize = 0;                              // LS: lambs in the litter
    double nVerticalKm = 0;                              // VD: vertical grazing distance, km (only for Far)
    double nHorizontalKm = 0;                            // HD: horizontal grazing distance, km (only for Far)
    InraGrazing cGrazingDistance = InraGrazing::Housed;  // DIST: the grazing-distance class
    bool lLambsWeaned = false;                           // WEANED: the lambs are weaned
};

// The form's number fields, in the order of its OK check (the two distances last); a refusal names one
// of them.
enum class InraEweField {
    LiveWeight,
    DailyGain,
    MatureWeight,
    Condition,
    MilkYield,
    MilkFat,
    MilkProtein,
    DaysInMilk,
    WeeksToLambing,
    LitterWeight,
    LitterGain,
    LitterSize,
    Vertical,
    Horizontal
};

// The ranges of the form's number fields: wide enough for every ewe of the dairy and meat breeds,
// narrow enough to refuse what no ewe is (a litter gaining 10 kg a day).
inline constexpr InraRange kInraEweWeightRange{"Canlı ağırlık (kg)", 20, 150};
inline constexpr InraRange kInraEweGainRange{"Ort. ağırlık artışı (g/gün)", 0, 500};
inline constexpr InraRange kInraEweMatureWeightRange{"Ergin ağırlık (kg)", 20, 150};
// The condition scores the form takes, as its label says: above about 10 her intake capacity falls
// below 0.
inline constexpr InraRange kInraEweConditionRange{"Vücut kondisyon skoru ({})", 0, 5};
inline constexpr InraRange kInraEweMilkRange{"Süt verimi (lit/gün)", 0, 8};
// Milk fat and protein in grams a litre: below the range lies a percentage typed for g/lit.
inline constexpr InraRange kInraEweFatRange{"Süt yağı (g/lit)", 20, 150,
                                            "Bu alan g/lit cinsindendir: %7.9 = 79 g/lit."};
inline constexpr InraRange kInraEweProteinRange{"Süt proteini (g/lit)", 20, 100,
                                                "Bu alan g/lit cinsindendir: %6.2 = 62 g/lit."};
inline constexpr InraRange kInraEweDaysInMilkRange{"Lak. gün sayısı (gün)", 0, 365};
// The weeks to lambing the form takes: 0 for a ewe that is not pregnant, up to the 21 of a pregnancy.
inline constexpr InraRange kInraEweWeeksToLambingRange{"Doğuma kalan süre (hafta)", 0, 21};
inline constexpr InraRange kInraEweLitterWeightRange{"Doğumda batın ağırlığı (kg)", 0, 30};
inline constexpr InraRange kInraEweLitterGainRange{"Ort. batın ağırlık artışı (kg/gün)", 0, 2};
inline constexpr InraRange kInraEweLitterSizeRange{"Batında kuzu sayısı (adet)", 0, 8};
// The grazing distances of a day's walk ("Fazla"): each vertical one, and the horizontal one.
inline constexpr InraRange kInraEweVerticalRange{"Dikey mesafe (km)", 0, 2};
inline constexpr InraRange kInraEweHorizontalRange{"Yatay mesafe (km)", 0, 20};

// The fill unit of a ewe's intake capacity: INRA gives a sheep's capacity, and a feed's fill for sheep,
// in sheep fill units (UEM), not in the cattle fill units (UEL) of the cows and goats.
inline constexpr const char* kInraEweFillUnit = "UEM";

// Whether the ewe as typed reads the field: the milk's fat and protein only when she gives milk or
// suckles her lambs with a litter-gain lactation energy above 0 (her litter gaining, not weaned), the
// mature weight only when she gains, the days in milk only when she is milked or her litter gains with
// the lambs not weaned, the litter's birth weight and gain only with lambs in the litter, the two
// distances only for "Fazla"; every other field always. A field she does not read prints "—" in the
// description and the report.
bool inraEweReads(InraEweField field, const InraEweInputs& in);
// The form's number fields for the ewe as typed (inraEweReads). With no lambs in the litter (a litter
// size of 0, or one that is no number, which its own range check then refuses) the weeks to lambing, the
// litter's birth weight and its gain may be blank or 0.
InraFields<InraEweField> inraEweFields(const InraEweInputs& in);

using InraEweRefusal = InraRefusal<InraEweField>;
// Why OK refuses the inputs, or nothing: the first field she reads (inraEweReads), in the order of the
// OK check, outside its range; with a litter size of 0, weeks to lambing, a litter birth weight or a
// litter gain above 0, which contradict it; a litter gain whose lactation energy stands for more milk
// than the yield box takes (named with the fat, protein and days in milk that chose it); inputs inside the
// ranges that still give an intake capacity of 0 or less (a light ewe at condition 5 late in pregnancy with
// many lambs), or a magnesium absorption coefficient of 0 or less (a yield whose potassium outruns her
// intake), named in the message, for no ration could meet them.
std::optional<InraEweRefusal> inraEweInputsMessage(const InraEweInputs& in);

struct InraEweResult {
    InraEweInputs in;
    double nDaysPregnant = 0;  // DP: (21 - WBL) × 7 when pregnant, else 0
    // The yield her litter-gain lactation energy stands for by the milk equation, l/d, while her lambs
    // suckle (her litter gaining, not weaned); else 0.
    double nMilkEquivalent = 0;
    // MY as every lactation term reads it, l/d: the yield typed, or nMilkEquivalent where that is not
    // smaller (her lactation energy and protein then by the litter-gain equations).
    double nMilkYield = 0;
    bool lMilkFromLitterGain = false;  // nMilkYield is taken from the litter's gain
    // The litter gain, kg/d, at which the lactation-week rules gave a ewe whose typed yield measures her
    // lactation her capacity (the gain whose lactation energy equals her milk's on nCapacityReadingDay),
    // where that raised it above the base and was taken; nothing otherwise.
    std::optional<double> nCapacityLitterGain;
    double nCapacityReadingDay = 0;  // day 60 from her fourth week on, in weeks 1 to 3 her own day or 60
    double nUflMaint = 0, nUflActivity = 0, nUflPregnancy = 0, nUflLactation = 0, nUflGain = 0;
    double nUflTotal = 0;  // UFL/d
    double nIntake = 0;    // DMI: kg DM/d
    double nPdiFaecal = 0, nPdiUrinary = 0, nPdiScurf = 0, nPdiMaint = 0, nPdiMetabolic = 0;
    double nPdiPregnancy = 0, nPdiLactation = 0, nPdiGain = 0;
    double nPdiTotal = 0;                                             // g PDI/d
    double nCaAbs = 0, nCaTotal = 0, nPAbs = 0, nPTotal = 0;          // g/d
    double nCaAbsPregnancy = 0, nPAbsPregnancy = 0;                   // g/d, within nCaAbs and nPAbs
    double nMgAbs = 0, nMgAbsCoef = 0, nMgTotal = 0;                  // g/d
    double nPotassium = 0, nSodium = 0, nChlorine = 0, nSulphur = 0;  // g/d
    double nVitA = 0, nVitD = 0, nVitE = 0;                           // IU/d
    double nIntakeCapacity = 0;                                       // UEM/d: sheep fill units
};

// MAINT_REQ, PROT_REQ, MIN_REQ, WIT_REQ and IC_CALC, in that order, on the confirmed inputs.
InraEweResult computeInraEwe(const InraEweInputs& in);
// NREQ_SEWE and DESC_SUCKLING_EWE: the 20 rows and the description lines (two more for "Fazla", one more
// for a ewe whose capacity was taken at the litter gain her typed milk stands for).
RequirementSet inraEweRequirementSet(const InraEweResult& r);
// OUTPUT: the report written at `now`.
std::string inraEweReport(const InraEweResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraEweInputs, InraEweResult>& inraEweModel();

}  // namespace navo
