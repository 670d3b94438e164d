// `INRA_GROWFINISH`: the daily needs of one growing or finishing bovine of one of 14 reference types by
// the INRA 2018 system: the composition of its gain, energy (UFV above 1.0 kg/d of gain, else UFL),
// intake capacity (UEB or UEL), protein, minerals and vitamins; its 19 rows, 4 lines and its report.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// One row of `GCURV_PARMS_REFANIMS` and of `IC_PARMS`: a reference type's growth curve, its body
// composition at the two reference weights and its intake-capacity curve.
struct InraReferenceAnimal {
    const char* caption;    // the type form's button text
    double w1, w2;          // initial and final live weight of the reference period, kg
    double b, k;            // Gompertz growth-curve parameter and rate (per day)
    double fill1, fill2;    // gut fill at w1 and w2, % of live weight
    double lipid1, lipid2;  // body lipid at w1 and w2, % of empty-body weight
    double icA, icB;        // intake capacity a × W^b
};
// The 14 reference types, type n at index n - 1.
const std::array<InraReferenceAnimal, 14>& inraReferenceAnimals();

// What the two forms confirm.
struct InraGrowFinishInputs {
    int nRefType = 1;         // reference type 1 to 14 (`INRA_TS_FORM`)
    double nAgeMonths = 0;    // age, months
    double nBodyWeight = 0;   // live weight, kg
    double nDailyGain = 0;    // live-weight gain, kg/d
    std::string cRefCaption;  // the reference type's caption, as the report names it
};

// The composition of gain (`GCOMP_CALC`): the empty-body weight follows one power law EBW = a × W^b
// through the type's two reference points, so an empty-body gain is b × a × W^(b-1) × gain; the lipid
// gain scales the reference curve's lipid gain by the ratio of the empty-body gains to the power 1.78.
struct InraGainComposition {
    double nAsymptoticWeight = 0;                  // w1 × e^B, kg
    double nRefDailyGain = 0;                      // the reference curve's gain at the animal's weight, kg/d
    double nRefEbwInitial = 0, nRefEbwFinal = 0;   // empty-body weights at w1 and w2, kg
    double nEbwExponent = 0, nEbwCoefficient = 0;  // b and a of the power law
    double nMeanLipidFraction = 0;                 // mean lipid share of the two reference points
    double nRefEbwGain = 0, nEbwGain = 0;          // empty-body gains of the reference and the animal
    double nRefLipidGain = 0, nLipidGain = 0;      // lipid gains, kg/d
    double nProteinGain = 0;                       // 21.7 % of the fat-free empty-body gain, kg/d
};
InraGainComposition inraGainComposition(int refType, double weight, double gain);

// The animal form's three number fields, in the order of its check; a refusal names one of them.
enum class InraGrowFinishField { Age, Weight, Gain };

// The ages the animal form takes, for every type: younger is a calf on milk, older an adult.
inline constexpr InraRange kInraGrowFinishAgeRange{"Yaş (ay)", 3, 48};
// The gains the animal form takes: from the least its two decimals can hold (a growing animal gains) to
// the fastest growth of any beef type.
inline constexpr InraRange kInraGrowFinishGainRange{"Ağırlık Artışı (kg/gün)", 0.01, 2.5};
// The live weights the animal form takes for reference type `refType`: from two thirds of the type's
// initial reference weight (rounded down to 10 kg) to 100 kg past its final one, which lies below the
// type's asymptotic weight for every type.
InraRange inraGrowFinishWeightRange(int refType);

// The animal form's three number fields, every one required; the weight's range is that of the
// animal's reference type.
InraFields<InraGrowFinishField> inraGrowFinishFields(const InraGrowFinishInputs& in);

using InraGrowFinishRefusal = InraRefusal<InraGrowFinishField>;
// Why the animal form refuses its inputs, or nothing: an age, weight or gain outside its range, or a
// lipid gain outside (0, empty-body gain), as a gain far above the type's reference curve near its
// asymptotic weight gives.
std::optional<InraGrowFinishRefusal> inraGrowFinishInputsMessage(const InraGrowFinishInputs& in);

struct InraGrowFinishResult {
    InraGrowFinishInputs in;
    bool lHighGain = false;  // gain above 1.0 kg/d: UFV and UEB, else UFL and UEL
    InraGainComposition gain;
    double nNeMaintenance = 0, nEnergyRetained = 0, nMetabolisability = 0, nKm = 0, nKl = 0;
    double nMeMaintenance = 0, nMeGrowth = 0;
    double nNemfTotal = 0, nUfvTotal = 0;  // high gain
    double nNelTotal = 0, nUflTotal = 0;   // gain of 1.0 kg/d or less
    double nUfvMaintenance = 0, nUfvGrowth = 0, nUfvRecommended = 0;
    double nIntakeCapacity = 0;  // UEB/d or UEL/d
    double nDmi = 0;             // kg DM/d
    double nPdiUrinary = 0, nPdiScurf = 0, nPdiFaecal = 0, nPdiMaintenance = 0;
    double nPdiEfficiency = 0;  // by the weight's band above w1
    double nPdiTotal = 0;       // g/d
    double nCaAbsorbable = 0, nCaTotal = 0, nPAbsorbable = 0, nPTotal = 0;
    double nMgAbsorbable = 0, nMgAbsCoef = 0, nMgTotal = 0;
    double nNa = 0, nCl = 0, nK = 0, nS = 0;
    double nVitA = 0, nVitD = 0, nVitE = 0;
};

// GCOMP_CALC, CALC_EN_REQ, CALC_IC, CALC_MP_REQ and CALC_MIN_WIT on accepted inputs.
InraGrowFinishResult computeInraGrowFinish(const InraGrowFinishInputs& in);
// REQ_GROW_FINISH and DESC_GROW_FINISH: the 19 rows and the 4 description lines.
RequirementSet inraGrowFinishRequirementSet(const InraGrowFinishResult& r);
// OUTPUT: the report written at `now`.
std::string inraGrowFinishReport(const InraGrowFinishResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraGrowFinishInputs, InraGrowFinishResult>& inraGrowFinishModel();

}  // namespace navo
