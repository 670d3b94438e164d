// `DAIRY_GOAT`: the daily needs of one lactating and/or pregnant goat by the INRA 2018 system: intake,
// intake capacity in UEL, energy in UFL, protein in PDI, minerals and vitamins; its 19 requirement rows,
// its description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// The reference breeds of the goat models.
enum class InraGoatBreed { Alpine, Saanen };
// The breed's name as the forms and reports show it.
const char* inraGoatBreedName(InraGoatBreed breed);
// The dairy goat's grazing as the form lists it and the texts print it: "Otlak (var)" or "İçeride (yok)".
const char* inraGoatGrazingName(bool grazing);

// Days in a month of age.
inline constexpr double kInraGoatDaysPerMonth = 30.416;

// What the form `DAIRY_GOAT_DWIND` confirms, as numbers (an empty field is 0).
struct InraDairyGoatInputs {
    double nAgeMonths = 0;                         // age, months
    double nLiveWeight = 0;                        // BW: live weight, kg
    double nDailyGain = 0;                         // live-weight gain, kg/d
    double nMilkYield = 0;                         // MY: milk, kg/d
    double nMilkFat = 0;                           // milk fat, g/kg
    double nMilkProtein = 0;                       // milk protein, g/kg
    double nUpDist = 0;                            // vertical distance walked upwards, km (grazing only)
    double nDownDist = 0;                          // vertical distance walked downwards, km (grazing only)
    double nHorizDist = 0;                         // horizontal distance walked, km (grazing only)
    double nGestDays = 0;                          // DG: days of pregnancy
    int nGestNo = 0;                               // pregnancies so far, 0 to 3 (3: three or more)
    InraGoatBreed cBreed = InraGoatBreed::Alpine;  // reference breed
    bool lGrazing = false;                         // the goat grazes
    double nLactWeek = 0;                          // week of lactation
    double nConcentrate = 0;                       // concentrate in the ration, kg DM/d
    double nRationCP = 0;                          // crude protein of the ration, g/kg DM
    int nLitterSize = 0;                           // kids carried, 0 to 3
};

// The ranges the dairy goat's form takes. Past 150 days of pregnancy, the model's gestation, the intake
// factor of a goat in milk collapses and the pregnancy energy grows without bound (an overdue goat is
// entered at 150); the weight, the milk and the lactation week bound a goat that exists ("6o" typed for
// 60 kg reads as 6).
inline constexpr double kInraDairyGoatLightest = 20;   // kg
inline constexpr double kInraDairyGoatHeaviest = 120;  // kg
inline constexpr double kInraDairyGoatMostMilk = 12;   // kg/d
inline constexpr double kInraDairyGoatLastLactationWeek = 104;
inline constexpr double kInraDairyGoatGestationDays = 150;

// The message that refuses the inputs at OK, or nothing: an input outside its range above, or inputs
// that still give a magnesium absorption coefficient at or below 0 (named in the message).
std::optional<InraInputMessage<InraDairyGoatInputs>> inraDairyGoatInputsMessage(
    const InraDairyGoatInputs& in);

struct InraDairyGoatResult {
    InraDairyGoatInputs in;
    double nAgeDays = 0;         // t: age, days
    double nWeeksToKidding = 0;  // (148 - DG) / 7, one decimal
    double nDMI = 0;             // KMT, kg DM/d, as the protein step leaves it
    double nUFLMaint = 0, nUFLMilk = 0, nStdMilk = 0, nUFLActivity = 0, nUFLGrowth = 0, nUFLPreg = 0;
    double nUFL = 0;  // UFL/d
    double nPDIFaecal = 0, nPDIUrinary = 0, nPDIScurf = 0, nPDIMaint = 0;
    double nPDIMilk = 0, nPDIGrowth = 0, nPDIPreg = 0;
    double nPDI = 0;                                // g PDI/d
    double nCaAbs = 0, nCa = 0, nPAbs = 0, nP = 0;  // g/d
    double nMgAbs = 0, nMgAbsCoef = 0, nMg = 0;     // g/d
    double nK = 0, nNa = 0, nCl = 0, nS = 0;        // g/d
    double nVitA = 0, nVitD = 0, nVitE = 0;         // IU/d
    double nUEL = 0;                                // UEL/d
};

// DMI_CALC, ENERGY_REQ, PROT_REQ, MIN_VIT_REQ and IC_CALC, in that order, on the confirmed inputs.
InraDairyGoatResult computeInraDairyGoat(const InraDairyGoatInputs& in);
// NREQ_KECI and DESC_KECI: the 19 rows and the description lines (three more for a grazing goat).
RequirementSet inraDairyGoatRequirementSet(const InraDairyGoatResult& r);
// OUTPUT: the report written at `now`.
std::string inraDairyGoatReport(const InraDairyGoatResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraDairyGoatInputs, InraDairyGoatResult>& inraDairyGoatModel();

}  // namespace navo
