// The production steps of the animal-level stage: milk fat and yield, gestation, body weight with gut
// fill and the frame and reserve gains.
#include <algorithm>
#include <cmath>

#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

constexpr std::size_t kAA = kAminoAcidCount;

// A zero divisor gives 0, which keeps infinities and NaN out of the variables when a gain or a
// conversion factor is 0.
double ratio(double a, double b) {
    return b == 0 ? 0.0 : a / b;
}

// Day 0 means not pregnant, and the last day of the gestation length still counts as pregnant.
bool pregnant(const NasemAnimal& a) {
    return a.An_GestDay > 0 && a.An_GestDay <= a.An_GestLength;
}

}  // namespace

// Settles milk fat before milk yield, because the yield equation reads the fat chosen here,
// whether entered or predicted.
void nasemMilkYieldStage(NasemState& s) {
    NasemVariables& v = s.v;
    const NasemAnimal& a = s.animal;
    const bool lactating = s.state == AnimalState::LactatingCow;
    // Beyond 375 days in milk the lactation curve stays at its value for day 375.
    v.An_LactDay_MlkPred = std::min(a.An_LactDay, 375.0);
    const double digC160 = v.Dt_DigFAIn_of[static_cast<std::size_t>(FattyAcid::C160)];
    const double digC183 = v.Dt_DigFAIn_of[static_cast<std::size_t>(FattyAcid::C183)];
    const double absIle = v.Abs_AA_g[static_cast<std::size_t>(AminoAcid::Ile)];
    const double absMet = v.Abs_AA_g[static_cast<std::size_t>(AminoAcid::Met)];
    v.Mlk_Fat_g_Pred = lactating
                           ? 453 - 1.42 * v.An_LactDay_MlkPred + 24.52 * (v.Dt_DMIn - v.Dt_FAIn) +
                                 0.41 * digC160 * 1000 + 1.8 * digC183 * 1000 + 1.45 * absIle + 1.34 * absMet
                           : 0.0;
    // The entered fat is a percentage of the entered milk: 40 kg at 3.5 % gives 1.4 kg, or 1400 g.
    v.Trg_Mlk_Fat = a.Trg_MilkProd * a.Trg_MilkFatp / 100;
    v.Trg_Mlk_Fat_g = v.Trg_Mlk_Fat * 1000;
    v.Mlk_Fat_g = s.options.mFat_eqn == 0 ? v.Trg_Mlk_Fat_g : v.Mlk_Fat_g_Pred;
    v.Mlk_Fat = v.Mlk_Fat_g / 1000;

    v.Mlk_Prod_comp = 0;
    if (lactating) {
        // The lactation polynomial is centred on day 137.1; with the day capped at 375, d is at
        // most 237.9.
        const double d = v.An_LactDay_MlkPred - 137.1;
        // The parity term is 0 at an index of 1 and adds 1.567 at 2; an index of 1.7, a group with
        // 30 % first-parity animals, adds about 1.10.
        v.Mlk_Prod_comp = 4.541 + 11.13 * v.Mlk_NP + 2.648 * v.Mlk_Fat + 0.1829 * v.An_DEIn - 0.06257 * d +
                          0.0002766 * d * d + 0.000001603 * d * d * d - 0.000000007397 * d * d * d * d +
                          1.567 * (a.An_Parity_rl - 1);
        // Holstein is the baseline of the equation. The breed is matched by its exact text, and
        // any text other than these two takes the 1.526 deduction.
        if (a.An_Breed == "Jersey")
            v.Mlk_Prod_comp -= 3.4;
        else if (a.An_Breed != "Holstein")
            v.Mlk_Prod_comp -= 1.526;
    }
    // Only a lactating cow has a predicted yield; every other animal keeps the entered one.
    v.Mlk_Prod = lactating && s.options.mProd_eqn == 1 ? v.Mlk_Prod_comp : a.Trg_MilkProd;
    v.An_Preg = pregnant(a) ? 1 : 0;
}

// Works out the uterus and gravid uterus weights, derives their daily gains from those weights,
// and then the energy, protein and amino acids of the gain. Body_NP_CP must be set beforehand.
void nasemGestationStage(NasemState& s) {
    NasemVariables& v = s.v;
    const NasemAnimal& a = s.animal;
    const bool preg = pregnant(a);
    // Excludes a pregnant animal, so the growth and involution branches below never both apply.
    const bool involuting = a.An_GestDay <= 0 && a.An_LactDay > 0 && a.An_LactDay < 100;
    const double uterKsyn = 0.0242 - 3.53e-5 * a.An_GestDay;
    const double grUterKsyn = 0.0243 - 2.45e-5 * a.An_GestDay;
    const double openUterus = 0.204;

    v.Uter_Wtpart = a.Fet_BWbrth * 0.2311;
    // The following tests overwrite this starting weight in turn; the last one keeps an animal
    // that has calved from falling below the open uterus weight.
    v.Uter_Wt = a.An_AgeDay < 240 ? 0.0 : openUterus;
    // Works back from the weight at term: on the last day the exponent is 0 and the uterus has its
    // full Uter_Wtpart, about 10.17 kg for a 44 kg calf.
    if (preg) v.Uter_Wt = v.Uter_Wtpart * std::exp(-uterKsyn * (a.An_GestLength - a.An_GestDay));
    // Shrinks from the weight at calving towards the open weight: after a 44 kg calf, about 1.55
    // kg remain on day 10.
    if (involuting) v.Uter_Wt = (v.Uter_Wtpart - openUterus) * std::exp(-0.2 * a.An_LactDay) + openUterus;
    if (a.An_Parity_rl > 0 && v.Uter_Wt < openUterus) v.Uter_Wt = openUterus;

    v.GrUter_Wtpart = a.Fet_BWbrth * 1.816;
    v.GrUter_Wt = v.Uter_Wt;
    if (preg) v.GrUter_Wt = v.GrUter_Wtpart * std::exp(-grUterKsyn * (a.An_GestLength - a.An_GestDay));
    // The gravid uterus includes the uterus itself, so it may not weigh less.
    if (v.GrUter_Wt < v.Uter_Wt) v.GrUter_Wt = v.Uter_Wt;

    v.Uter_BWgain = 0;
    if (preg) v.Uter_BWgain = uterKsyn * v.Uter_Wt;
    if (involuting) v.Uter_BWgain = -0.2 * v.Uter_Wt;
    v.GrUter_BWgain = 0;
    if (preg) v.GrUter_BWgain = grUterKsyn * v.GrUter_Wt;
    // With no conceptus after calving, both gains are the same loss and Conc_BWgain comes out as
    // 0.
    if (involuting) v.GrUter_BWgain = v.Uter_BWgain;
    v.Conc_BWgain = v.GrUter_BWgain - v.Uter_BWgain;
    v.Gest_REgain = v.GrUter_BWgain * 0.95;
    v.Gest_NCPgain_g = v.GrUter_BWgain * 0.123 * 1000;
    v.Gest_NPgain_g = v.Gest_NCPgain_g * v.Body_NP_CP;
    v.Gest_NPuse_g = v.Gest_NPgain_g;  // other maternal tissues gain no protein
    v.Gest_CPuse_g = ratio(v.Gest_NPuse_g, v.Body_NP_CP);
    // Reset before the loop adds to it, so that a second run on the same state does not
    // accumulate.
    v.Gest_EAA_g = 0;
    for (std::size_t i = 0; i < kAA; ++i) {
        v.Gest_AA_g[i] = v.Gest_NPuse_g * (kNasem_Body_AA_TP[i] / 100);
        v.Gest_EAA_g += v.Gest_AA_g[i];
    }
}

void nasemBodyGainStage(NasemState& s) {
    NasemVariables& v = s.v;
    const NasemAnimal& a = s.animal;
    const bool calf = s.isCalf();
    const bool cow = s.state == AnimalState::LactatingCow || s.state == AnimalState::DryCow;

    v.An_BWnp = a.An_BW - v.GrUter_Wt;
    // The default; each later test that holds replaces it, so the order of the tests decides the
    // result.
    v.An_GutFill_BW = 0.06;
    // On milk alone the larger fill also needs a calf above 16 % of mature weight, which is 112 kg
    // at a mature 700 kg; a lighter one keeps 0.06.
    if (calf && v.Dt_DMIn_ClfLiq > 0.01 && v.Dt_DMIn_ClfStrt <= 0.01 && a.An_BW > 0.16 * a.An_BW_mature)
        v.An_GutFill_BW = 0.09;                                                               // milk only
    if (calf && v.Dt_DMIn_ClfLiq > 0.01 && v.Dt_DMIn_ClfStrt > 0.01) v.An_GutFill_BW = 0.07;  // and starter
    if (calf && v.Dt_DMIn_ClfLiq < 0.01) v.An_GutFill_BW = 0.15;                              // weaned
    if (s.state == AnimalState::Heifer) v.An_GutFill_BW = 0.15;
    if (cow && a.An_Parity_rl > 0) v.An_GutFill_BW = 0.18;
    v.An_GutFill_Wt = v.An_GutFill_BW * v.An_BWnp;
    // Gut fill is figured on the weight without the gravid uterus but taken from the whole weight:
    // a 600 kg cow with a 50 kg gravid uterus has 99 kg of fill and 501 kg empty.
    v.An_BW_empty = a.An_BW - v.An_GutFill_Wt;
    v.An_BWmature_empty = a.An_BW_mature * (1 - 0.18);

    v.Frm_Gain = a.Trg_FrmGain;
    v.Rsrv_Gain = a.Trg_RsrvGain;
    v.Body_Gain = v.Frm_Gain + v.Rsrv_Gain;
    v.An_BWgain = v.Body_Gain + v.Conc_BWgain;
    // With both liquid feed and starter the factor is a fixed 0.91, not one minus the gut fill.
    v.Frm_Gain_empty = v.Dt_DMIn_ClfLiq > 0 && v.Dt_DMIn_ClfStrt > 0 ? v.Frm_Gain * 0.91
                                                                     : v.Frm_Gain * (1 - v.An_GutFill_BW);
    v.Rsrv_Gain_empty = v.Rsrv_Gain;
    v.Body_Gain_empty = v.Frm_Gain_empty + v.Rsrv_Gain_empty;
    // The calf equations hold for a growing calf only: a calf losing weight retains no energy and
    // gains no fat with its frame.
    const bool losing = v.Body_Gain_empty < 0;
    // A negative base with a fractional exponent would give NaN, hence the guard on the gain and
    // the floor of 0 on the weight.
    v.An_REgain_Calf =
        losing ? 0.0 : std::pow(v.Body_Gain_empty, 1.1) * std::pow(std::max(v.An_BW_empty, 0.0), 0.205);

    const double maturity = ratio(a.An_BW, a.An_BW_mature);
    if (calf)
        v.FatGain_FrmGain = losing ? 0.0 : 0.0786 + 0.037 * v.An_REgain_Calf;
    else
        v.FatGain_FrmGain = 0.067 + 0.375 * maturity;
    v.Frm_Fatgain = v.FatGain_FrmGain * v.Frm_Gain_empty;
    v.Rsrv_Fatgain = 0.622 * v.Rsrv_Gain_empty;
    v.Body_Fatgain = v.Frm_Fatgain + v.Rsrv_Fatgain;

    v.CPGain_FrmGain = 0.201 - 0.081 * maturity;
    v.NPGain_FrmGain = v.CPGain_FrmGain * v.Body_NP_CP;
    // The calf equation works in grams and is divided into kilograms; at zero gain, ratio returns
    // 0 and no protein is gained.
    v.Frm_NPgain =
        calf ? (166.22 * v.Body_Gain_empty + 6.13 * ratio(v.An_REgain_Calf, v.Body_Gain_empty)) / 1000
             : v.NPGain_FrmGain * v.Frm_Gain_empty;
    v.Frm_NPgain_g = v.Frm_NPgain * 1000;
    v.Frm_CPgain = ratio(v.Frm_NPgain, v.Body_NP_CP);
    v.Frm_CPgain_g = v.Frm_CPgain * 1000;
    v.NPGain_RsrvGain = 0.068 * v.Body_NP_CP;
    v.Rsrv_NPgain = v.NPGain_RsrvGain * v.Rsrv_Gain_empty;
    v.Rsrv_NPgain_g = v.Rsrv_NPgain * 1000;
    v.Rsrv_CPgain = v.CPGain_FrmGain * v.Rsrv_Gain_empty;
    v.Rsrv_CPgain_g = v.Rsrv_CPgain * 1000;
    v.Body_NPgain = v.Frm_NPgain + v.Rsrv_NPgain;
    v.Body_CPgain = ratio(v.Body_NPgain, v.Body_NP_CP);
    v.Body_NPgain_g = v.Body_NPgain * 1000;
    v.Body_CPgain_g = v.Body_CPgain * 1000;
    for (std::size_t i = 0; i < kAA; ++i) v.Body_AAGain_g[i] = v.Body_NPgain_g * (kNasem_Body_AA_TP[i] / 100);
}

}  // namespace navo
