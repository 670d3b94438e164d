/*
 * Computes an animal's daily requirements by the NRC 2001 equations, each step a function of the
 * values handed to it. A young calf takes a short path of its own: its energy, protein and intake,
 * then its minerals. For heifers and cows the data force the order: intake needs pregnancy and
 * fat-corrected milk, energy supply needs intake, maintenance needs the supply, and growth needs
 * the energy that maintenance leaves. The protein totals then add up the parts, and the fibre
 * limits and minerals follow from the same intake.
 */
#include "core/nutrition/nrc/nrc2001_model.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_cell_text.h"

namespace navo {

namespace {

using enum Nrc2001Animal;

bool isCow(Nrc2001Animal a) {
    return a == LactatingCow || a == DryCow;
}

// base^exponent for a positive base; 0 otherwise (a weight, gain or energy of 0 or less).
double powPositive(double base, double exponent) {
    // std::pow gives NaN for a negative base with a fractional exponent, and a NaN would spread
    // through every sum that follows.
    return base > 0 ? std::pow(base, exponent) : 0.0;
}

}  // namespace

// The name must match exactly, letter case included. The 0 for any other name has to be guarded
// before a division, as nrc2001Growth does.
double MW_FROM_BREED(std::string_view breed) {
    if (breed == "Ayrshire") return 545;
    if (breed == "Brown Swiss") return 682;
    if (breed == "Guernsey") return 500;
    if (breed == "Holstein") return 682;
    if (breed == "Jersey") return 454;
    if (breed == "Milking Shorthorn") return 568;
    return 0;
}

// A mature weight of 682 kg gives a calf of 42.8 kg.
double CBW_FROM_MW(double matureWeight) {
    return 0.06275 * matureWeight;
}

// Takes ME per kg of dry matter, not a daily amount: 2.5 Mcal/kg gives 1.61. The result is not
// floored, so a very low ME gives a negative NEm.
double nrc2001NEmFromMe(double me) {
    return 1.37 * me - 0.138 * me * me + 0.0105 * me * me * me - 1.12;
}

// Takes a fraction, not a percentage. 0.65 becomes 0.65 x 4.409 = 2.87 Mcal of DE and 2.35 of ME,
// hence an NEm of 1.47.
double nrc2001NEmFromTdn(double tdnFraction) {
    return nrc2001NEmFromMe(tdnFraction * 4.409 * 0.82);
}

// Uses the same ME as nrc2001NEmFromTdn, so the two conversions must change together. A TDN of
// 0.65 gives an NEg of 0.88.
double nrc2001NEgFromTdn(double tdnFraction) {
    const double me = tdnFraction * 4.409 * 0.82;
    return 1.42 * me - 0.174 * me * me + 0.0122 * me * me * me - 1.65;
}

// Before day 190 the day count passes through and no requirement is computed; after day 279 the
// animal is treated as at day 279. For a 45 kg calf at day 250 the conceptus weighs 18 + 60 x
// 0.665 = 57.9 kg, and the needs are 5.43 Mcal of ME, 3.47 of NEL and 313 g of MP.
Nrc2001Pregnancy nrc2001Pregnancy(int daysPregnant, double calfBirthWeight) {
    Nrc2001Pregnancy p;
    p.nDaysPregnant = daysPregnant;
    if (daysPregnant >= 190) {
        const int d = std::min(daysPregnant, 279);
        p.nDaysPregnant = d;
        const double cbw = calfBirthWeight / 45.0;
        p.nConceptusWeight = (18 + (d - 190) * 0.665) * cbw;
        // In grams a day, where the conceptus weight is in kg: 665 g matches its slope of 0.665
        // kg. nrc2001Growth divides by 1000.
        p.nPregnancyGain = 665 * cbw;
        p.nPregnancyMe = ((2 * 0.00159 * d - 0.0352) * cbw) / 0.14;
        p.nPregnancyMp = ((0.69 * d - 69.2) * cbw) / 0.33;
    }
    p.nPregnancyNel = p.nPregnancyMe * 0.64;
    return p;
}

// A crude protein of 3.2 % becomes 2.976 % true protein; a value already true is left alone.
double nrc2001TrueProtein(double proteinPct, bool trueProtein) {
    return trueProtein ? proteinPct : 0.93 * proteinPct;
}

namespace {

// The milk energy's lactose term, Mcal/kg for each % of lactose, and the term taken without a lactose.
constexpr double kLactoseEnergy = 0.0395, kNoLactoseEnergy = 0.192;

}  // namespace

// The lactose percentage, about 4.86, at which the measured term equals the fixed one that
// nrc2001Lactation takes for a lactose of 0.
double nrc2001TakenLactose() {
    return kNoLactoseEnergy / kLactoseEnergy;
}

// 30 kg of milk with 4 % fat, 3 % true protein and 4.8 % lactose holds 0.738 Mcal/kg, so 22.1 Mcal
// of NEL. Its 0.9 kg of protein needs 1343 g of MP. Fat-corrected milk is 12 + 18 = 30 kg, equal
// to the yield because the fat is 4 %.
Nrc2001Lactation nrc2001Lactation(double milkYield, double fatPct, double trueProteinPct, double lactosePct) {
    Nrc2001Lactation l;
    if (milkYield == 0) return l;
    const double lactoseTerm = lactosePct != 0 ? kLactoseEnergy * lactosePct : kNoLactoseEnergy;
    // Dividing by 0.93 turns true protein back into crude protein, undoing nrc2001TrueProtein.
    l.nMilkEnergy = 0.0929 * fatPct + 0.0547 * trueProteinPct / 0.93 + lactoseTerm;
    l.nLactationNel = l.nMilkEnergy * milkYield;
    l.nMilkProteinYield = milkYield * trueProteinPct / 100;
    l.nLactationMp = l.nMilkProteinYield / 0.67 * 1000;
    l.nFcm4 = 0.4 * milkYield + 15 * fatPct / 100 * milkYield;
    return l;
}

// Computes the heifer, lactating and dry predictions whatever the animal, and picks one of them by
// type at the end. The coat and temperature factors enter only the heifer's equation, and only
// before day 259 of pregnancy.
Nrc2001Intake nrc2001DryMatterIntake(const Nrc2001Inputs& in, int daysPregnant, double fcm4,
                                     double weekOfLactation, double heiferDietNEm) {
    Nrc2001Intake r;
    switch (in.cCoatCondition) {
        case Nrc2001Coat::CleanDry:
        case Nrc2001Coat::SomeMud:
            r.nMudIntakeFactor = 1;
            break;
        case Nrc2001Coat::WetMatted:
            r.nMudIntakeFactor = 0.85;
            break;
        case Nrc2001Coat::SnowMud:
            r.nMudIntakeFactor = 0.7;
            break;
    }
    // Each limit belongs to the warmer band, so 5 degrees gives 1.03, except 35, which still gives
    // 0.9. Night cooling matters only above 35.
    const double t = in.nTemperature;
    r.nTempIntakeFactor = t < -15            ? 1.16
                          : t < -5           ? 1.07
                          : t < 5            ? 1.05
                          : t < 15           ? 1.03
                          : t < 25           ? 1.0
                          : t <= 35          ? 0.9
                          : in.lNightCooling ? 0.9
                                             : 0.65;
    r.nHeiferIntakeConst = in.nAgeMonths > 12 ? 0.0869 : 0.1128;
    const double nem = heiferDietNEm;
    // Keeps a poor ration from being divided by a value near 0, which would inflate the predicted
    // intake.
    r.nNEmDivisor = nem < 1 ? 0.95 : nem;
    const double bw = in.nBodyWeight;
    const double d = daysPregnant;
    // A 400 kg heifer of 14 months on a ration with NEm 1.5, clean and at 20 degrees, eats 89.4 x
    // 0.1735 / 1.5 = 10.3 kg. From day 259 the intake is a share of body weight that falls towards
    // calving.
    if (daysPregnant < 259) {
        r.nDmiHeifer = powPositive(bw, 0.75) * (0.2435 * nem - 0.0466 * nem * nem - r.nHeiferIntakeConst) /
                       r.nNEmDivisor * r.nTempIntakeFactor * r.nMudIntakeFactor;
    } else {
        r.nDmiHeifer = (1.71 - 0.69 * std::exp(0.35 * (d - 280))) / 100 * bw;
    }
    // Late pregnancy takes off 0.25 % a day after day 210, so day 250 leaves 90 %. Day 259 is
    // excluded because the other equation has its own decline.
    if (daysPregnant > 210 && daysPregnant < 259) r.nDmiHeifer *= 1 + (210 - d) * 0.0025;
    // The last factor models the slow rise of intake after calving. At 600 kg, 30 kg of corrected
    // milk and week 10 it is 0.928, and the intake is 22.9 x 0.928 = 21.2 kg.
    r.nDmiLactating =
        (0.0968 * powPositive(bw, 0.75) + 0.372 * fcm4) * (1 - std::exp(-0.192 * (weekOfLactation + 3.67)));
    // The share of body weight shrinks as day 280 nears: at day 260 a 600 kg cow eats 1.94 %, or
    // 11.6 kg.
    r.nDmiDry = (1.97 - 0.75 * std::exp(0.16 * (d - 280))) / 100 * bw;
    switch (in.cAnimalType) {
        case LactatingCow:
            r.nDmi = r.nDmiLactating;
            break;
        case DryCow:
            r.nDmi = r.nDmiDry;
            break;
        case ReplacementHeifer:
        case YoungCalf:
            r.nDmi = r.nDmiHeifer;
            break;
    }
    return r;
}

// Sets target weights as shares of mature weight and the daily gain between each pair of stages.
// With 682 kg and first calving at 24 months, breeding falls at 14.8 months and 375 kg. An open
// heifer of 10 months and 280 kg must then gain 95.1 kg in 145.6 days, or 0.65 kg a day.
Nrc2001TargetWeights nrc2001TargetWeights(const Nrc2001Inputs& in, double matureWeight, int daysPregnant,
                                          double conceptusWeight) {
    Nrc2001TargetWeights t;
    const double a = in.nAgeMonths;
    const double interval = in.nCalvingInterval;
    const double bw = in.nBodyWeight;
    t.nAgeCalving1 = in.nAgeFirstCalving;
    t.nAgeCalving2 = t.nAgeCalving1 + interval;
    t.nAgeCalving3 = t.nAgeCalving2 + interval;
    t.nAgeBreeding = t.nAgeCalving1 - 280 / 30.4;
    t.nWeightBreeding = 0.55 * matureWeight;
    t.nWeightCalving1 = 0.82 * matureWeight;
    t.nWeightCalving2 = 0.92 * matureWeight;
    t.nWeightCalving3 = matureWeight;
    // The age tests on this gain and the next keep the divisor positive; once a stage's age has
    // passed, its gain keeps its initial value.
    if (t.nAgeBreeding - a > 0) t.nAdgToBreeding = (t.nWeightBreeding - bw) / ((t.nAgeBreeding - a) * 30.4);
    // The conceptus comes off the body weight because the target is the animal's own weight.
    if (t.nAgeCalving1 - a > 0)
        t.nAdgToCalving1 = (t.nWeightCalving1 - (bw - conceptusWeight)) / ((t.nAgeCalving1 - a) * 30.4);
    if (interval > 0) {
        t.nAdgToCalving2 = (t.nWeightCalving2 - t.nWeightCalving1) / (interval * 30.4);
        t.nAdgToCalving3 = (t.nWeightCalving3 - t.nWeightCalving2) / (interval * 30.4);
    }
    // A heifer's target follows whether she is pregnant, a cow's follows her age. The ages are
    // tested from the oldest down, since a cow past her third calving has passed the earlier
    // limits too.
    if (in.cAnimalType == ReplacementHeifer) {
        t.nTargetAdg = daysPregnant > 0 ? t.nAdgToCalving1 : t.nAdgToBreeding;
    } else if (a >= t.nAgeCalving3) {
        t.nTargetAdg = 0;
    } else if (a >= t.nAgeCalving2) {
        t.nTargetAdg = t.nAdgToCalving3;
    } else if (a >= t.nAgeCalving1) {
        t.nTargetAdg = t.nAdgToCalving2;
    } else if (a >= t.nAgeBreeding) {
        t.nTargetAdg = t.nAdgToCalving1;
    }
    // An animal already heavier than her target would otherwise get a negative gain.
    t.nTargetAdg = std::max(t.nTargetAdg, 0.0);
    return t;
}

// Turns the ration's TDN into discounted TDN, microbial protein, ME and net energies per day. 20
// kg of dry matter at 68 % TDN for a 600 kg cow is 13.6 kg of TDN, 3.2 times the maintenance need
// of 4.24. The discount is then 0.937, and the 12.7 kg left yields about 1657 g of microbial
// protein.
Nrc2001EnergySupply nrc2001EnergySupply(const Nrc2001Inputs& in, double dmi, double negIntake) {
    Nrc2001EnergySupply s;
    const double tdn = in.nRationTdnPct / 100;
    const double tdnPct = in.nRationTdnPct;
    const double fat = in.nRationFatPct;
    s.nTdnIntake = dmi * tdn;
    const double w = in.cAnimalType == YoungCalf           ? in.nCalfWeight
                     : in.cAnimalType == ReplacementHeifer ? 0.96 * in.nBodyWeight
                                                           : in.nBodyWeight;
    const double maintenanceTdn = 0.035 * powPositive(w, 0.75);
    s.nIntakeLevel = maintenanceTdn > 0 ? s.nTdnIntake / maintenanceTdn : 0;
    const double d = std::max((0.18 * tdnPct - 10.3) * (s.nIntakeLevel - 1), 0.0);
    if (tdnPct < 60)
        s.nDiscount = 1;
    else if (tdnPct > 60 && tdnPct - d < 60)
        s.nDiscount = 60 / tdnPct;
    else
        s.nDiscount = (tdnPct - d) / tdnPct;
    if (s.nDiscount < 0) s.nDiscount = 1;
    s.nTdnIntakeDisc = s.nDiscount * s.nTdnIntake;
    s.nMcp = 0.13 * s.nTdnIntakeDisc * 1000;
    const double de = tdn * 4.409;
    double me = 0;
    // A heifer's ME ignores the discount; the others pay for it here, and gain a little from fat
    // above 3 %.
    if (in.cAnimalType == ReplacementHeifer) {
        me = 0.82 * de;
    } else {
        me = 1.01 * de * s.nDiscount - 0.45;
        if (fat > 3) me += 0.0046 * (fat - 3);
    }
    s.nMeIntake = dmi * me;
    double nel = 0.703 * me - 0.19;
    if (fat > 3) nel += ((0.097 * me + 0.19) / 97) * (fat - 3);
    s.nNelIntake = dmi * nel;
    s.nNEmIntake = nrc2001NEmFromMe(me) * dmi;
    if (s.nMeIntake > 0) {
        // Net energy got per unit of ME, for gain and for maintenance. nrc2001Growth and
        // nrc2001Maintenance divide by these to turn net needs back into ME, so both test for 0
        // first.
        s.nKg = negIntake / s.nMeIntake;
        s.nKm = s.nNEmIntake / s.nMeIntake;
    }
    s.nDmiUsed = dmi;
    // 20 kg of dry matter gives 236 g, of which 94.4 g counts as MP supplied in computeNrc2001,
    // while 140.9 g counts as MP needed in nrc2001Maintenance.
    s.nEcp = 11.8 * s.nDmiUsed;
    s.nMpFromEcp = 0.4 * s.nEcp;
    s.nMpEndogenous = s.nMpFromEcp / 0.67;
    return s;
}

// 0.15294 is 0.13 / 0.85, so 0.85 times this result gives back the microbial protein of
// nrc2001EnergySupply up to rounding.
double nrc2001RdpRequirement(const Nrc2001EnergySupply& s) {
    return 0.15294 * s.nTdnIntakeDisc * 1000;
}

// The 0.64 turns microbial crude protein into metabolizable protein: 1657 g gives 1060 g.
double nrc2001MicrobialMp(const Nrc2001EnergySupply& s) {
    const double mcp = std::max(std::min(s.nMcp, 0.85 * nrc2001RdpRequirement(s)), 0.0);
    return 0.64 * mcp;
}

// Works in two passes. The first prices maintenance without weather, to estimate the energy
// retained and so the heat the animal gives off. That heat sets the temperature below which she
// needs extra energy. The second pass adds cold and heat stress and pregnancy, and only then finds
// the energy left for gain.
Nrc2001Maintenance nrc2001Maintenance(const Nrc2001Inputs& in, const Nrc2001Pregnancy& pregnancy,
                                      const Nrc2001EnergySupply& s, double negIntake,
                                      std::optional<double> mpBact, bool wholeAgeDays) {
    Nrc2001Maintenance m;
    const bool heifer = in.cAnimalType == ReplacementHeifer;
    const bool cow = isCow(in.cAnimalType);
    const double bw = in.nBodyWeight;
    const double sbw = 0.96 * bw;
    const double cw = pregnancy.nConceptusWeight;
    m.nNEmCoef = cow ? 0.08 : 0.086;
    // Maps the 1 to 5 condition score onto 1 to 9: 3 becomes 5 and 5 becomes 9. nrc2001Reserves
    // relies on the same scale.
    m.nCs9 = (in.nBodyCondition - 1) * 2 + 1;
    // At score 5 the heifer's factor is 1, at score 3 it is 0.9. Earlier weather below 20 degrees
    // adds to her coefficient, 0.007 at 10 degrees. Cows keep the initial values of both fields.
    if (heifer) {
        m.nCompFactor = 0.8 + (m.nCs9 - 1) * 0.05;
        m.nPrevTempAdj = 0.0007 * (20 - in.nPrevTemperature);
    }
    // A 600 kg cow walking 500 m four times a day spends 0.54 + 0.72 = 1.26 Mcal; hilly ground
    // adds 3.6.
    if (in.lGrazing) {
        m.nActivityNEm = heifer ? 0.0009 * bw + 0.0016 * bw
                                : (in.nWalkDistance / 1000) * in.nOneWayTrips * 0.00045 * bw + 0.0012 * bw;
        if (in.cTopography == Nrc2001Topography::Hilly) m.nActivityNEm += 0.006 * bw;
    }
    // The conceptus comes off the weight because nrc2001Pregnancy prices it separately. Activity
    // is added outside the coefficient, so body condition does not scale it.
    if (heifer)
        m.nNEmBasal =
            powPositive(sbw - cw, 0.75) * (m.nNEmCoef * m.nCompFactor + m.nPrevTempAdj) + m.nActivityNEm;
    else
        m.nNEmBasal = powPositive(bw - cw, 0.75) * m.nNEmCoef * m.nCompFactor + m.nActivityNEm;

    const double dmi = s.nDmiUsed;
    // Net energy per kg of dry matter: NEm for a heifer, NEL for a cow. The divisions by it below
    // test for 0.
    if (dmi > 0) m.nDietNEm = (heifer ? s.nNEmIntake : s.nNelIntake) / dmi;
    m.nDmiBasalMaint = m.nDietNEm > 0 ? m.nNEmBasal / m.nDietNEm : 0;
    m.nNEgSurplus = dmi > 0 ? (dmi - m.nDmiBasalMaint) * negIntake / dmi : 0;
    if (heifer)
        m.nRetainedEnergyEst = m.nNEgSurplus;
    else
        m.nRetainedEnergyEst = dmi > 0 ? (dmi - m.nDmiBasalMaint) * s.nNelIntake / dmi * 0.65 : 0;

    m.nSurfaceArea = 0.09 * powPositive(sbw, 0.67);
    m.nHeatProduction = m.nSurfaceArea > 0 ? (s.nMeIntake - m.nRetainedEnergyEst) / m.nSurfaceArea : 0;
    m.nAgeDays = in.nAgeMonths * 30.4;
    // Rounding can change the insulation band: one month is 30.4 days and takes 6.5, but as 30
    // whole days it takes 2.5.
    if (wholeAgeDays) m.nAgeDays = MROUND2(m.nAgeDays, 0);
    if (m.nAgeDays <= 30)
        m.nTissueInsulation = 2.5;
    else if (m.nAgeDays < 183)
        m.nTissueInsulation = 6.5;
    else if (m.nAgeDays < 363)
        m.nTissueInsulation = 5.1875 + 0.3125 * m.nCs9;
    else
        m.nTissueInsulation = 5.25 + 0.75 * m.nCs9;
    switch (in.cCoatCondition) {
        case Nrc2001Coat::CleanDry:
            m.nCoatFactor = 1.0;
            break;
        case Nrc2001Coat::SomeMud:
            m.nCoatFactor = 0.8;
            break;
        case Nrc2001Coat::WetMatted:
            m.nCoatFactor = 0.5;
            break;
        case Nrc2001Coat::SnowMud:
            m.nCoatFactor = 0.2;
            break;
    }
    // Wind lowers the coat's insulation and hair depth raises it. The floor stops a strong wind
    // from turning the sum negative and eating into the tissue insulation.
    m.nExternalInsulation =
        std::max((7.36 - 0.296 * in.nWindSpeed + 2.55 * in.nHairDepth) * m.nCoatFactor * 0.8, 0.0);
    m.nTotalInsulation = m.nTissueInsulation + m.nExternalInsulation;
    // More insulation or more heat lets the animal stand lower temperatures: 12 and 3 give 39 -
    // 30.6 = 8.4 degrees.
    m.nLowerCritTemp = 39 - m.nTotalInsulation * m.nHeatProduction * 0.85;
    const double t = in.nTemperature;
    // The heat lost is area times the missing degrees over the insulation, as ME. The next
    // statement turns it into the diet's net energy through the ratio of net energy to ME.
    if (m.nLowerCritTemp > t) m.nMeColdStress = m.nSurfaceArea * (m.nLowerCritTemp - t) / m.nTotalInsulation;
    if (s.nMeIntake > 0 && dmi > 0) m.nNEmColdStress = m.nDietNEm / (s.nMeIntake / dmi) * m.nMeColdStress;

    // Heat counts only from 30 degrees up and only if stress was entered; it then adds 7 % or 18 %
    // to the whole requirement.
    if (in.cHeatStress == Nrc2001HeatStress::None || t < 30)
        m.nHeatStressFactor = 1;
    else
        m.nHeatStressFactor = in.cHeatStress == Nrc2001HeatStress::RapidShallow ? 1.07 : 1.18;
    m.nNEmRequirement = (m.nNEmBasal + m.nNEmColdStress) * m.nHeatStressFactor;
    m.nDmiMaint = m.nDietNEm > 0 ? m.nNEmRequirement / m.nDietNEm : 0;
    if (pregnancy.nDaysPregnant > 0 && s.nMeIntake > 0 && dmi > 0)
        m.nDmiPregnancy = pregnancy.nPregnancyMe / (s.nMeIntake / dmi);
    // The same calculation as nNEgSurplus, now with the stress and pregnancy needs taken off. A
    // shortfall becomes 0 on the next line, so growth sees no energy rather than a debt.
    if (dmi > 0) m.nNEgAvailable = (dmi - m.nDmiMaint - m.nDmiPregnancy) * negIntake / dmi;
    m.nNEgAvailable = std::max(m.nNEgAvailable, 0.0);

    // A caller with its own figure for microbial MP can pass it in; computeNrc2001 leaves it out.
    const double bact = mpBact.value_or(nrc2001MicrobialMp(s));
    m.nMpScurf = 0.3 * powPositive(bw - cw, 0.6);
    m.nMpUrine = 4.1 * powPositive(bw - cw, 0.5);
    // 30 g per kg of dry matter, less half of the undigested microbial protein, a quarter of
    // `bact`. 20 kg and 1060 g give 600 - 132.5 = 467.5 g.
    m.nMpFaecal = dmi * 1000 * 0.03 - 0.5 * (bact / 0.8 - bact);
    m.nMpMaintenance = m.nMpScurf + m.nMpUrine + m.nMpFaecal + s.nMpEndogenous;
    m.nMeMaintenance = s.nKm > 0 ? m.nNEmRequirement / s.nKm : 0;
    return m;
}

// Rebuilds the body at all nine condition scores from the present weight and score. A shrunk
// weight of 576 kg at score 5 is 490 kg of empty body with 92 kg of fat and 82 kg of protein,
// about 1324 Mcal. The score is clamped because it indexes the table.
Nrc2001Reserves nrc2001Reserves(double shrunkWeight, int cs9) {
    Nrc2001Reserves r;
    r.aCsWeightRatio = {0.726, 0.794, 0.863, 0.931, 1.0, 1.069, 1.137, 1.206, 1.274};
    const int s = std::clamp(cs9, 1, 9);
    const auto at = [](const std::array<double, 9>& a, int i) { return a[static_cast<std::size_t>(i - 1)]; };
    r.nEbwAtCs5 = shrunkWeight * 0.851 / at(r.aCsWeightRatio, s);
    for (std::size_t i = 0; i < 9; ++i) {
        const double score = static_cast<double>(i + 1);
        r.aCsEbw[i] = r.aCsWeightRatio[i] * r.nEbwAtCs5;
        r.aCsFatFraction[i] = 0.037683 * score;
        r.aCsFatKg[i] = r.aCsFatFraction[i] * r.aCsEbw[i];
        r.aCsProteinFraction[i] = 0.200886 - 0.0066762 * score;
        r.aCsProteinKg[i] = r.aCsProteinFraction[i] * r.aCsEbw[i];
        r.aCsBodyEnergy[i] = 9.4 * r.aCsFatKg[i] + 5.55 * r.aCsProteinKg[i];
    }
    const auto& e = r.aCsBodyEnergy;
    // Two steps on the nine-point scale are one on the five-point scale. Near the ends the step is
    // cut to the table, so score 2 loses only down to 1 and score 8 gains only up to 9.
    r.nBcsLossNel = 0.82 * (at(e, s) - at(e, s >= 3 ? s - 2 : 1));
    r.nBcsGainNel = (0.644 / 0.75) * (at(e, s <= 7 ? s + 2 : 9) - at(e, s));
    return r;
}

// Scales the animal to a reference mature weight of 478 kg, so one set of equations fits every
// breed size. It then finds the energy and protein her target gain needs and the gain her spare
// energy allows.
Nrc2001Growth nrc2001Growth(const Nrc2001Inputs& in, double matureWeight, const Nrc2001TargetWeights& targets,
                            const Nrc2001Pregnancy& pregnancy, double negAvailable, double nemIntake,
                            double negIntake, double kg) {
    Nrc2001Growth g;
    const double mw = matureWeight > 0 ? matureWeight : MW_FROM_BREED(in.cBreed);
    // For 682 kg the ratio is 478 / 654.7 = 0.73, so an open heifer of 400 kg counts as 280 kg.
    g.nSrwRatio = mw > 0 ? 478 / (0.96 * mw) : 0;
    g.nEqsbw = (0.96 * in.nBodyWeight - pregnancy.nConceptusWeight) * g.nSrwRatio;
    g.nEqebw = 0.891 * g.nEqsbw;
    // The model's target is in kg a day, the entered one in grams, hence the 1000. Both become
    // shrunk gain through 0.96.
    g.nSwg = in.lGainFromModel ? 0.96 * targets.nTargetAdg : 0.96 * in.nTargetGain / 1000;
    g.nEbg = 0.956 * g.nSwg;
    g.nRetainedEnergy = 0.0635 * powPositive(g.nEqebw, 0.75) * powPositive(g.nEbg, 1.097);
    g.nNeAllowableSwg =
        13.91 * powPositive(negAvailable, 0.9116) * (g.nEqsbw > 0 ? std::pow(g.nEqsbw, -0.6837) : 0);
    g.nMeAllowableGain = g.nNeAllowableSwg / 0.96;
    if (in.nAgeMonths < in.nAgeFirstCalving)
        g.nMeAllowableGainPreg = g.nMeAllowableGain + pregnancy.nPregnancyGain / 1000;
    else
        g.nMeAllowableGainPreg = g.nEbg / 0.956 + pregnancy.nPregnancyGain / 1000;
    g.nHeiferTargetGain = targets.nTargetAdg;
    g.nHeiferTargetGainPreg = targets.nTargetAdg + pregnancy.nPregnancyGain / 1000;
    if (negIntake > 0)
        g.nNEgRequirement = in.cAnimalType == ReplacementHeifer ? g.nRetainedEnergy
                                                                : nemIntake / negIntake * g.nRetainedEnergy;
    // Net protein for gain falls with the fat in the gain; a heifer far above her mature weight gains so
    // much fat that the equation turns negative, which would take protein off her maintenance: none then.
    g.nNPg = g.nSwg != 0 ? std::max(0.0, g.nSwg * (268 - 29.4 * g.nRetainedEnergy / g.nSwg)) : 0;
    // The line reaches (83.4 - 54.492) / 100 = 0.28908 at 478 kg, so the constant carries it on
    // without a jump. Change either only with the other.
    g.nMpGainEff = g.nEqsbw <= 478 ? (83.4 - 0.114 * g.nEqsbw) / 100 : 0.28908;
    g.nMpGrowth = g.nMpGainEff != 0 ? g.nNPg / g.nMpGainEff : 0;
    g.nMeGrowth = kg > 0 ? g.nNEgRequirement / kg : 0;
    return g;
}

void nrc2001FibreLimits(Nrc2001Totals& t, double dmi, double milkYield, double forageNdfPct,
                        double rationNfcPct) {
    double nfcLowerShare = 30;
    t.nNfcMaxPct = 45;
    // Without milk the upper share can rise to the ration's own NFC, through the last comparison
    // below.
    double yieldNfcMax = rationNfcPct;
    double fatMax = 0;
    if (milkYield > 0) {
        if (milkYield <= 25) {
            nfcLowerShare = 35, yieldNfcMax = 38, fatMax = 4;
        } else if (milkYield <= 35) {
            nfcLowerShare = 38, yieldNfcMax = 40, fatMax = 5;
        } else if (milkYield <= 45) {
            nfcLowerShare = 40, yieldNfcMax = 42, fatMax = 6;
        } else {
            nfcLowerShare = 40, yieldNfcMax = 42, fatMax = 7;
        }
    }
    t.nNfcMinPct = nfcLowerShare;
    t.nFatMin = MROUND(0.02 * dmi * 1000, 2);
    t.nFatMax = MROUND(fatMax / 100 * dmi * 1000, 2);
    struct Band {
        double forage, ndf, adf, nfcMax;
    };
    constexpr Band kBands[] = {
        {19, 25, 17, 44}, {18, 27, 18, 42}, {17, 29, 19, 40}, {16, 31, 20, 38}, {15, 33, 21, 36}};
    t.nNdfMinPct = 0;
    t.nAdfMinPct = 0;
    // The forage NDF has to equal one of the whole numbers 15 to 19. Another value finds no row
    // and leaves the NDF and ADF minimums at 0 and the NFC maximum at its start of 45.
    for (const auto& b : kBands)
        if (forageNdfPct == b.forage) {
            t.nNdfMinPct = b.ndf;
            t.nAdfMinPct = b.adf;
            t.nNfcMaxPct = b.nfcMax;
        }
    if (t.nNfcMaxPct < yieldNfcMax) t.nNfcMaxPct = yieldNfcMax;
    t.nNdfRequirement = MROUND(dmi * t.nNdfMinPct / 100, 2);
    t.nAdfRequirement = MROUND(dmi * t.nAdfMinPct / 100, 2);
    t.nNfcMax = MROUND(dmi * t.nNfcMaxPct / 100, 2);
    t.nNfcMin = MROUND(dmi * nfcLowerShare / 100, 2);
}

namespace {

// The order must be that of Nrc2001Mineral, because mineralRow uses the enumerator as the index.
constexpr std::array<std::pair<const char*, const char*>, 18> kMineralLabels = {{
    {"KALSİYUM, (Ca):", "(g/gün)"},
    {"FOSFOR, (P):", "(g/gün)"},
    {"MAGNEZYUM, (Mg):", "(g/gün)"},
    {"KLOR, (Cl):", "(g/gün)"},
    {"POTASYUM, (K):", "(g/gün)"},
    {"SODYUM, (Na):", "(g/gün)"},
    {"SÜLFÜR, (S):", "(g/gün)"},
    {"KOBALT, (Co):", "(mg/gün)"},
    {"BAKIR, (Cu):", "(mg/gün)"},
    {"İYOT, (I):", "(mg/gün)"},
    {"DEMİR, (Fe):", "(mg/gün)"},
    {"MANGAN, (Mn):", "(mg/gün)"},
    {"SELENYUM, (Se):", "(mg/gün)"},
    {"ÇİNKO, (Zn):", "(mg/gün)"},
    {"MOLİPDEN, (Mo):", "(mg/gün)"},
    {"VİTAMİN-A, (Vit A):", "(1000 IU/gün)"},
    {"VİTAMİN-D, (Vit D):", "(1000 IU/gün)"},
    {"VİTAMİN-E, (Vit E):", "(IU/gün)"},
}};

// The calf's requirement per kg DM on milk alone and with starter (vitamin A apart).
struct CalfConcentration {
    double milk, starter;
};
// Paired with kMineralLabels by position, and in the units of those labels, so the two tables must
// keep one order.
constexpr std::array<CalfConcentration, 18> kCalfTable = {{
    {10, 7},
    {7.5 / 0.9, 4.5 / 0.78},
    {0.7, 1.0},
    {2, 2},
    {6.5, 6.5},
    {1.0, 1.5},
    {2.9, 2},
    {0.1, 0.1},
    {10, 10},
    {0.25, 0.25},
    {100, 50},
    {40, 40},
    {0.3, 0.3},
    {40, 40},
    {0, 0},
    {0, 0},  // vitamin A: 0.11 x calf weight
    {0.6, 0.6},
    {50, 50},
}};

// The one place where a mineral's name becomes a position in the rows.
Nrc2001MineralRow& mineralRow(Nrc2001Minerals& m, Nrc2001Mineral r) {
    return m[static_cast<std::size_t>(r)];
}

// The rows with their labels and units, every value 0.
Nrc2001Minerals labelledMineralRows() {
    Nrc2001Minerals m{};
    for (std::size_t i = 0; i < m.size(); ++i) {
        m[i].label = kMineralLabels[i].first;
        m[i].unit = kMineralLabels[i].second;
    }
    return m;
}

// A young calf's rows: its requirement per kg DM times its intake, on milk alone or with starter;
// vitamin A follows its weight. Its factorial columns stay 0.
void calfMineralTotals(Nrc2001Minerals& m, const Nrc2001Inputs& in, double dmi, double calfStarterDmi) {
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto& c = kCalfTable[i];
        m[i].total = (calfStarterDmi != 0 ? c.starter : c.milk) * dmi;
    }
    // Has to follow the loop, which has just written the table's 0 into this row. A 45 kg calf
    // gets 4.95 thousand IU.
    mineralRow(m, Nrc2001Mineral::VitA).total = 0.11 * in.nCalfWeight;
}

// What the factorial columns read of the animal.
struct MineralAnimal {
    Nrc2001Animal type;
    double bw, bw100, mw;  // body weight, its hundredth, mature weight
    int t;                 // days pregnant
    double dt;             // the same as a number
    bool inMilk;           // a cow in milk: past her day of calving, or giving milk on that day
    double y, temp, dmi, swg;
    double g;   // the gain the growth factors take: the shrunk weight gain / 0.96
    bool late;  // past day 190 of pregnancy
};

MineralAnimal mineralAnimal(const Nrc2001Inputs& in, int daysPregnant, double dmi, double swg) {
    MineralAnimal a{};
    a.type = in.cAnimalType;
    a.bw = in.nBodyWeight;
    a.bw100 = a.bw / 100;
    a.mw = in.nMatureWeight;
    a.t = daysPregnant;
    a.dt = a.t;
    // The terms of a cow in milk follow her milk: on the day of calving (0 days in milk) too, when she
    // gives milk, as her energy and protein count it.
    a.inMilk = in.nDaysInMilk > 0 || (in.cAnimalType == Nrc2001Animal::LactatingCow && in.nMilkYield > 0);
    a.y = in.nMilkYield;
    a.temp = in.nTemperature;
    a.dmi = dmi;
    a.swg = swg;
    // Undoes the 0.96 of nrc2001Growth, giving back the live gain in kg a day.
    a.g = swg / 0.96;
    a.late = a.t > 190;
    return a;
}

void calciumFactors(Nrc2001MineralRow& ca, const MineralAnimal& a, const std::string& breed) {
    // At 600 kg this is 18.6 g in milk and 9.24 g otherwise.
    ca.fecal = a.inMilk ? 3.1 * a.bw100 : 1.54 * a.bw100;
    ca.urinary = 0.08 * a.bw100;
    // The equation gives the amount built up to a given day, so a day's need is the difference
    // between two days: about 7.3 g on day 250.
    if (a.late)
        ca.pregnancy = 0.02456 * std::exp((0.05581 - 0.00007 * a.dt) * a.dt) -
                       0.02456 * std::exp((0.05581 - 0.00007 * (a.dt - 1)) * (a.dt - 1));
    if (a.inMilk) {
        const double perKg = breed == "Holstein" || breed == "Milking Shorthorn" ? 1.22
                             : breed == "Jersey"                                 ? 1.45
                                                                                 : 1.37;
        ca.lactation = perKg * a.y;
    }
    // The weight test is needed because 0 to a negative power is infinite. At 400 kg, with a
    // mature weight of 682 kg, the need is about 11.1 g per kg of gain.
    if (a.bw > 0 && a.swg > 0) ca.growth = 9.83 * std::pow(a.mw, 0.22) * std::pow(a.bw, -0.22) * a.g;
}

void phosphorusFactors(Nrc2001MineralRow& p, const MineralAnimal& a) {
    // Follows the intake, not the body weight: 20 kg of dry matter costs a cow 20 g, a heifer 16
    // g.
    p.fecal = isCow(a.type) ? 1.0 * a.dmi : 0.8 * a.dmi;
    p.urinary = 0.002 * a.bw;
    // Starts on day 190 itself, one day before `late`, and takes the difference between two days
    // as calcium does.
    if (a.t >= 190)
        p.pregnancy = 0.02743 * std::exp((0.05527 - 0.000075 * a.dt) * a.dt) -
                      0.02743 * std::exp((0.05527 - 0.000075 * (a.dt - 1)) * (a.dt - 1));
    if (a.inMilk) p.lactation = 0.9 * a.y;
    if (a.bw > 0 && a.swg > 0) p.growth = (1.2 + 4.635 * std::pow(a.mw, 0.22) * std::pow(a.bw, -0.22)) * a.g;
}

// The factors of a row that follows the simplest pattern (magnesium, manganese): a fecal loss per kg
// of body weight, a need late in pregnancy, one per kg of milk while in milk and one per kg of gain.
struct WeightMilkGain {
    double fecal, latePregnancy, milk, gain;
};

// For magnesium a 600 kg open cow with 30 kg of milk and no gain needs 1.8 + 4.5 = 6.3 g.
void weightMilkGainFactors(Nrc2001MineralRow& r, const MineralAnimal& a, WeightMilkGain k) {
    r.fecal = k.fecal * a.bw;
    r.pregnancy = a.late ? k.latePregnancy : 0;
    if (a.inMilk) r.lactation = k.milk * a.y;
    r.growth = k.gain * a.g;
}

// Magnesium, chlorine, potassium and sodium.
void otherMacroMineralFactors(Nrc2001Minerals& m, const MineralAnimal& a) {
    using enum Nrc2001Mineral;
    weightMilkGainFactors(mineralRow(m, Mg), a,
                          {.fecal = 0.003, .latePregnancy = 0.33, .milk = 0.15, .gain = 0.45});

    auto& cl = mineralRow(m, Cl);
    cl.fecal = 2.25 * a.bw100;
    cl.pregnancy = a.late ? 1 : 0;
    // This milk term, like those of potassium, sodium, iron and zinc, does not test inMilk; a
    // yield of 0 makes it 0.
    cl.lactation = 1.15 * a.y;
    cl.growth = 1.0 * a.g;

    const bool lactating = a.type == LactatingCow;
    auto& k = mineralRow(m, K);
    k.fecal = lactating ? 6.1 * a.dmi : 2.6 * a.dmi;
    k.urinary = 0.038 * a.bw;
    // Sweat losses start at 25 degrees and grow tenfold at 30: 0.24 g, then 2.4 g, at 600 kg.
    // Sodium below uses the same limits.
    k.sweat = a.temp < 25 ? 0 : a.temp < 30 ? 0.04 * a.bw100 : 0.4 * a.bw100;
    k.pregnancy = a.late ? 1.027 : 0;
    k.lactation = 1.5 * a.y;
    k.growth = 1.6 * a.g;

    auto& na = mineralRow(m, Na);
    na.fecal = lactating ? 0.038 * a.bw : 0.015 * a.bw;
    na.sweat = a.temp < 25 ? 0 : a.temp < 30 ? 0.1 * a.bw100 : 0.5 * a.bw100;
    na.pregnancy = a.late ? 1.39 : 0;
    na.lactation = 0.63 * a.y;
    na.growth = 1.4 * a.g;
}

// Copper, iodine, iron, manganese and zinc.
void traceMineralFactors(Nrc2001Minerals& m, const MineralAnimal& a) {
    using enum Nrc2001Mineral;
    auto& cu = mineralRow(m, Cu);
    cu.fecal = 0.0071 * a.bw;
    // Has its own steps instead of `late`: the need begins with the first day of pregnancy and
    // rises at days 100 and 225.
    cu.pregnancy = a.t == 0 ? 0 : a.t < 100 ? 0.5 : a.t < 225 ? 1.5 : 2.0;
    if (a.inMilk) cu.lactation = 0.15 * a.y;
    cu.growth = 1.15 * a.g;

    auto& iodine = mineralRow(m, I);
    // One amount for the whole animal, put in a single column so that the total counts it once: 9
    // mg in milk or 3.6 mg otherwise at 600 kg.
    if (a.inMilk)
        iodine.lactation = 1.5 * a.bw100;
    else
        iodine.other = 0.6 * a.bw100;

    auto& fe = mineralRow(m, Fe);
    fe.pregnancy = a.late ? 18 : 0;
    fe.lactation = 1.0 * a.y;
    fe.growth = 34 * a.g;

    weightMilkGainFactors(mineralRow(m, Mn), a,
                          {.fecal = 0.002, .latePregnancy = 0.3, .milk = 0.03, .gain = 0.7});

    // A 600 kg cow with 30 kg of milk needs 19.8 + 7.2 + 120 = 147 mg before pregnancy and growth.
    auto& zn = mineralRow(m, Zn);
    zn.fecal = 0.033 * a.bw;
    zn.urinary = 0.012 * a.bw;
    zn.pregnancy = a.late ? 12 : 0;
    zn.lactation = 4 * a.y;
    zn.growth = 24 * a.g;
}

// Each row's maintenance and total from its factorial columns; a cow in a later lactation, older than
// her first calving plus one calving interval, has no growth.
void factorialMineralTotals(Nrc2001Minerals& m, const Nrc2001Inputs& in) {
    // With first calving at 24 months and an interval of 13, growth stops from 37 months on,
    // provided the lactation number is above 1.
    const bool noGrowth =
        in.nAgeMonths >= in.nAgeFirstCalving + in.nCalvingInterval && in.nLactationNumber > 1;
    for (auto& r : m) {
        r.maintenance = r.fecal + r.urinary + r.sweat + r.other;
        // Cleared in the row before the sum, so the growth column and the total agree.
        if (noGrowth) r.growth = 0;
        r.total = r.maintenance + r.pregnancy + r.lactation + r.growth;
    }
}

// The rows whose totals follow the body weight or the intake alone: the vitamins, cobalt, sulphur and
// selenium.
void fixedMineralAndVitaminTotals(Nrc2001Minerals& m, const MineralAnimal& a, bool grazing) {
    using enum Nrc2001Mineral;
    const double bw = a.bw;
    const double dmi = a.dmi;
    // In thousands of IU: 48 for a 600 kg heifer up to day 259, 66 for her after that and for
    // cows.
    mineralRow(m, VitA).total = a.type == ReplacementHeifer && a.t <= 259 ? 0.08 * bw : 0.11 * bw;
    mineralRow(m, VitD).total = 0.03 * bw;
    // Grazing lowers the need: at 600 kg a dry cow goes from 960 to 300 IU, the others from 480 to
    // 156.
    if (grazing)
        mineralRow(m, VitE).total = a.type == DryCow ? 0.5 * bw : 0.26 * bw;
    else
        mineralRow(m, VitE).total = a.type == DryCow ? 1.6 * bw : 0.8 * bw;
    mineralRow(m, Co).total = 0.11 * dmi;
    mineralRow(m, S).total = 2 * dmi;
    mineralRow(m, Se).total = 0.3 * dmi;
}

}  // namespace

// A calf's rows come straight from its table. For the others the columns are filled first and then
// summed. `swg` is the shrunk gain in kg a day, and `calfStarterDmi` is read only for a calf.
Nrc2001Minerals nrc2001Minerals(const Nrc2001Inputs& in, int daysPregnant, double dmi, double swg,
                                double calfStarterDmi) {
    Nrc2001Minerals m = labelledMineralRows();
    if (in.cAnimalType == YoungCalf) {
        calfMineralTotals(m, in, dmi, calfStarterDmi);
        return m;
    }
    const MineralAnimal a = mineralAnimal(in, daysPregnant, dmi, swg);
    calciumFactors(mineralRow(m, Nrc2001Mineral::Ca), a, in.cBreed);
    phosphorusFactors(mineralRow(m, Nrc2001Mineral::P), a);
    otherMacroMineralFactors(m, a);
    traceMineralFactors(m, a);
    factorialMineralTotals(m, in);
    // Must follow factorialMineralTotals, which writes the total of every row and would reset
    // these to the sum of their empty columns.
    fixedMineralAndVitaminTotals(m, a, in.lGrazing);
    return m;
}

// The limits themselves belong to the colder step: exactly 15 degrees gives 0.13. nrc2001Calf adds
// 1 and multiplies maintenance by the sum, so 1.34 more than doubles it.
double nrc2001CalfColdFactor(double t) {
    if (t > 15) return 0;
    if (t > 10) return 0.13;
    if (t > 5) return 0.27;
    if (t > 0) return 0.40;
    if (t > -5) return 0.54;
    if (t > -10) return 0.68;
    if (t > -15) return 0.81;
    if (t > -20) return 0.94;
    if (t > -25) return 1.08;
    if (t > -30) return 1.21;
    return 1.34;
}

// Energy comes first, intake is energy over a density, and protein needs the intake. A 50 kg calf
// gaining 500 g on replacement milk in the warm has an NEm of 1.62, needs 3.35 Mcal of ME, eats
// 3.35 / 4.75 = 0.70 kg and needs about 212 g of crude protein.
Nrc2001Calf nrc2001Calf(const Nrc2001Inputs& in) {
    Nrc2001Calf c;
    const double w = in.nCalfWeight;
    const double adg = in.nTargetGain;
    c.nCalfColdFactor = nrc2001CalfColdFactor(in.nCalfTemperature);
    c.nCalfNEm = 0.086 * powPositive(w, 0.75) * (1 + c.nCalfColdFactor);
    c.nSwg = 0.96 * adg / 1000;
    // The calf's energy of gain is an equation of its live gain (kg/day), as the calf model states it;
    // the shrunk gain is what the minerals read.
    const double gainTerm = powPositive(w, 0.355) * powPositive(adg / 1000, 1.2);
    c.nCalfNEg = 0.69 * 0.84 * gainTerm;
    // Reads c.nDmi by reference when called, so each case must set the intake before it calls
    // this. The 6.25 turns grams of nitrogen into protein.
    const auto protein = [&] {
        return 6.25 * ((0.2 * w + adg * 30 / 1000 + 1.9 * c.nDmi) / 0.8 - 1.9 * c.nDmi);
    };
    switch (in.cCalfFeeding) {
        case Nrc2001CalfFeeding::ReplacementMilk:
        case Nrc2001CalfFeeding::VealMilk:
            // Maintenance ME is NEm over 0.86 (0.1 BW^0.75 in the warm), so cold raises it as it does NEm.
            c.nCalfMe = c.nCalfNEm / 0.86 + 0.84 * gainTerm;
            c.nCalfDe = c.nCalfMe / (in.cCalfFeeding == Nrc2001CalfFeeding::VealMilk ? 0.93 : 0.96);
            c.nDmi = c.nCalfMe / 4.75;
            c.nCalfCp = protein() / 0.93;
            break;
        case Nrc2001CalfFeeding::MilkAndStarter:
            c.nCalfMe = c.nCalfNEm / 0.825 + c.nCalfNEg / 0.652;
            c.nCalfDe = c.nCalfMe / 0.96;
            c.nDmi = c.nCalfMe / 4.75;
            c.nCalfCp = protein() / 0.8645;
            // Besides the amount itself, a value other than 0 makes calfMineralTotals use the
            // starter column.
            c.nCalfStarterDmi = 0.4 * c.nDmi;
            break;
        case Nrc2001CalfFeeding::Weaned: {
            c.nCalfMe = c.nCalfNEm / 0.75 + c.nCalfNEg / 0.57;
            // The inverse of ME = 1.01 x DE - 0.45.
            c.nCalfDe = (c.nCalfMe + 0.45) / 1.01;
            // Heavier calves get a lower energy density, so more dry matter for the same energy.
            // 80 and 100 kg belong to the lighter band, 60 and 90 to the heavier.
            const double density = w < 60 ? 3.2 : w <= 80 ? 3.1 : w < 90 ? 3.0 : w <= 100 ? 2.9 : 2.8;
            c.nDmi = c.nCalfMe / density;
            c.nCalfCp = protein() / 0.75;
            break;
        }
    }
    return c;
}

Nrc2001Result computeNrc2001(const Nrc2001Inputs& inputs) {
    Nrc2001Result r;
    r.in = inputs;
    // Refers to the copy inside the result, so the day count written back below is what the later
    // steps read through `in`.
    const Nrc2001Inputs& in = r.in;
    if (in.cAnimalType == YoungCalf) {
        r.calf = nrc2001Calf(in);
        r.minerals = nrc2001Minerals(in, 0, r.calf.nDmi, r.calf.nSwg, r.calf.nCalfStarterDmi);
        return r;
    }
    const double mw = in.nMatureWeight > 0 ? in.nMatureWeight : MW_FROM_BREED(in.cBreed);
    r.pregnancy = nrc2001Pregnancy(in.nDaysPregnant, in.nCalfBirthWeight);
    // Stores the count capped at 279, so the inputs handed back agree with the results.
    r.in.nDaysPregnant = r.pregnancy.nDaysPregnant;
    const int days = r.pregnancy.nDaysPregnant;
    r.lactation = nrc2001Lactation(in.nMilkYield, in.nMilkFat,
                                   nrc2001TrueProtein(in.nMilkProtein, in.lTrueProtein), in.nMilkLactose);
    r.targets = nrc2001TargetWeights(in, mw, days, r.pregnancy.nConceptusWeight);
    r.nDietNEmFromTdn = nrc2001NEmFromTdn(in.nRationTdnPct / 100);
    r.intake = nrc2001DryMatterIntake(in, days, r.lactation.nFcm4, in.nDaysInMilk / 7, r.nDietNEmFromTdn);
    const double dmi = r.intake.nDmi;
    r.nNEgIntake = nrc2001NEgFromTdn(in.nRationTdnPct / 100) * dmi;
    r.supply = nrc2001EnergySupply(in, dmi, r.nNEgIntake);
    r.maintenance = nrc2001Maintenance(in, r.pregnancy, r.supply, r.nNEgIntake);
    r.reserves = nrc2001Reserves(0.96 * in.nBodyWeight, r.maintenance.nCs9);
    r.growth = nrc2001Growth(in, mw, r.targets, r.pregnancy, r.maintenance.nNEgAvailable, r.supply.nNEmIntake,
                             r.nNEgIntake, r.supply.nKg);

    Nrc2001Totals& t = r.totals;
    t.nMpRequirement = r.maintenance.nMpMaintenance + r.lactation.nLactationMp + r.growth.nMpGrowth +
                       r.pregnancy.nPregnancyMp;
    t.nRdpRequirement = nrc2001RdpRequirement(r.supply);
    // The same bound as in nrc2001MicrobialMp, which maintenance has already used; the two must
    // stay alike.
    t.nMcp = std::max(std::min(r.supply.nMcp, 0.85 * t.nRdpRequirement), 0.0);
    t.nMpMicrobial = 0.64 * t.nMcp;
    // What feed protein that escapes the rumen must still supply. A need of 2000 g less 1060
    // microbial and 94.4 endogenous leaves 845.6 g, and dividing by 0.8 gives 1057 g. A surplus
    // gives 0, not a negative requirement.
    t.nMpRup = t.nMpRequirement - (t.nMpMicrobial + r.supply.nMpFromEcp);
    t.nRupRequirement = std::max(t.nMpRup / 0.8, 0.0);
    t.nCpRequirement = t.nRdpRequirement + t.nRupRequirement;
    // A cow's energy needs add up in one unit, NEL. A heifer's stay apart as NEm and NEg, and only
    // their ME equivalents are summed.
    if (isCow(in.cAnimalType)) {
        t.nNelRequirement =
            r.maintenance.nNEmRequirement + r.lactation.nLactationNel + r.pregnancy.nPregnancyNel;
    } else {
        t.nHeiferNEm = r.maintenance.nNEmRequirement;
        t.nHeiferNEg = r.growth.nNEgRequirement;
        t.nHeiferMe = r.maintenance.nMeMaintenance + r.growth.nMeGrowth + r.pregnancy.nPregnancyMe;
    }
    nrc2001FibreLimits(t, dmi, in.nMilkYield, in.nForageNdfPct);
    r.minerals = nrc2001Minerals(in, days, r.supply.nDmiUsed, r.growth.nSwg, 0);
    return r;
}

}  // namespace navo
