#include "core/nutrition/nrc/beef_model.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_cell_text.h"

namespace navo {

namespace {

// The base of the pregnancy and lactation exponentials, as the model has always used it.
constexpr double kEuler = 2.718281828;

// a / b, or 0 when b is 0 or the quotient is not a finite number.
double safeDiv(double a, double b) {
    if (b == 0.0) return 0.0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

// b^e for a base that may be 0 or below: 0 then (weights and gains left 0 or negative).
double positivePow(double b, double e) {
    return b > 0.0 ? std::pow(b, e) : 0.0;
}

double dietMe(double dietTdn) {
    return dietTdn * 4.409 * 0.82;
}

bool isCow(BeefAnimal t) {
    return t == BeefAnimal::LactatingCow || t == BeefAnimal::DryCow || t == BeefAnimal::BreedingHeifer;
}

// LACTATION_REQUIRS: the milk of the day from the curve through the peak, and what the milk takes.
void LACTATION_REQUIRS(BeefResult& r) {
    const BeefInputs& in = r.in;
    double y = 0.0;
    if (in.nPeakWeek > 0 && in.nPeakMilk > 0) {
        const double k = 1.0 / in.nPeakWeek;
        const double a = 1.0 / (in.nPeakMilk * k * kEuler);
        const double t = in.nLactationWeek;
        y = t / (a * std::pow(kEuler, k * t));
    }
    const double years = std::floor(in.nAgeDays / 364.0 + 0.5);
    if (years == 2) y *= 0.74;
    if (years == 3) y *= 0.88;
    r.nMilkYield = r.nMilkProduced = y;
    // Milk of (nearly) no fat and no solids would carry negative energy; it carries none.
    r.nMilkEnergy = std::max(0.0, 0.092 * in.nMilkFat + 0.049 * in.nMilkSnf - 0.0569);
    r.nMilkNE = r.nNEmLactation = r.nMilkEnergy * y;
    r.nMpLactation = (in.nMilkProtein / 100 * y) / 0.65 * 1000;
}

// PREGNANCY_REQUIRS: energy and protein of pregnancy, gain and weight of the conceptus.
void PREGNANCY_REQUIRS(BeefResult& r) {
    const double t = r.in.nDaysPregnant;
    const double t2 = static_cast<double>(static_cast<long long>(r.in.nDaysPregnant) * r.in.nDaysPregnant);
    const double cbw = r.in.nCalfBirthWeight;
    r.nNEmPregnancy = cbw * (0.576 / 0.13) * (0.05855 - 0.0000996 * t) *
                      std::pow(kEuler, (0.03233 - 0.0000275 * t) * t) / 1000;
    r.nMpPregnancy =
        cbw * (0.001669 - 0.00000211 * t) * std::pow(kEuler, (0.0278 - 0.0000176 * t) * t) * 6.25 / 0.65;
    const double growth = std::pow(kEuler, 0.02 * t - 0.0000143 * t2);
    r.nConceptusGain = 18.28 * (0.02 - 0.0000286 * t) * growth * cbw / 1000;
    r.nConceptusWeight = cbw * 0.01828 * growth;
}

// GROWTH_ENPRO_REQUIRS: equivalent weights, retained energy, net protein and MP of the gain. The gain is
// the animal's own, as typed: the conceptus's gain is in the pregnancy energy and protein already.
void GROWTH_ENPRO_REQUIRS(BeefResult& r) {
    const BeefInputs& in = r.in;
    r.nEmptyGain = 0.956 * in.nShrunkGain;
    r.nEqShrunkWeight = in.nShrunkWeight * safeDiv(in.nStandardRefWeight, in.nFinalShrunkWeight);
    r.nEqEmptyWeight = 0.891 * r.nEqShrunkWeight;
    if (in.nAnimalType == BeefAnimal::BreedingHeifer && in.nDaysPregnant > 0)
        r.nEqEmptyWeight -= r.nConceptusWeight;
    r.nRetainedEnergy = 0.0635 * positivePow(r.nEqEmptyWeight, 0.75) * positivePow(r.nEmptyGain, 1.097);
    r.nNEgRequirement = r.nRetainedEnergy;
    // The protein in a gain is never below 0: a cow or bull far above its mature weight would otherwise
    // be charged negative protein for gaining.
    r.nNetProteinGain =
        in.nShrunkGain == 0.0
            ? 0.0
            : std::max(0.0, in.nShrunkGain * (268 - 29.4 * r.nRetainedEnergy / in.nShrunkGain));
    r.nMpGrowth = r.nEqShrunkWeight <= 300 ? r.nNetProteinGain / (0.834 - r.nEqShrunkWeight * 0.00114)
                                           : r.nNetProteinGain / 0.492;
    // The inverse of NRC 2000's gain equation, on the equivalent shrunk weight its constant belongs to,
    // so that the gain asked for comes back.
    r.nPredictedGain = r.nEqShrunkWeight > 0.0 ? 13.91 * positivePow(r.nRetainedEnergy, 0.9116) *
                                                     std::pow(r.nEqShrunkWeight, -0.6837)
                                               : 0.0;
}

double temperatureIntakeFactor(double t, bool nightCooling) {
    if (t >= 35) return nightCooling ? 0.90 : 0.65;
    if (t >= 25) return 0.90;
    if (t >= 15) return 1.00;
    if (t >= 5) return 1.03;
    if (t >= -5) return 1.05;
    if (t >= -15) return 1.07;
    return 1.16;
}

double bodyFatIntakeFactor(double w) {
    if (w <= 350) return 1.00;
    if (w <= 400) return 0.97;
    if (w <= 450) return 0.90;
    if (w <= 500) return 0.82;
    return 0.73;
}

// DMI_REQUIREMENTS: intake by the animal type's equation and its adjustments; TDN, DE, ME and eNDF.
void DMI_REQUIREMENTS(BeefResult& r) {
    BeefInputs& in = r.in;
    r.nTempIntakeFactor = temperatureIntakeFactor(in.nTemperature, in.lNightCooling);
    r.nAdditiveFactor = in.lImplant ? 1.00 : 0.94;
    if (in.nDietNEm < 1) in.nDietNEm = 0.95;
    r.nBodyFatIntakeFactor = bodyFatIntakeFactor(r.nEqEmptyWeight);

    const double nem = in.nDietNEm;
    const double m = positivePow(in.nShrunkWeight, 0.75);
    const double all = r.nBodyFatIntakeFactor * in.nBreedIntakeFactor * r.nAdditiveFactor *
                       r.nTempIntakeFactor * in.nMudIntakeFactor;
    const double environment = r.nTempIntakeFactor * in.nMudIntakeFactor;
    const auto growing = [&](double c) { return m * (0.2435 * nem - 0.0466 * nem * nem - c) / nem * all; };
    const auto cow = [&](double c) {
        return m * (0.04997 * nem * nem + c) / nem * environment + 0.2 * r.nMilkYield;
    };
    const bool late = in.nDaysPregnant >= 90;
    switch (in.nAnimalType) {
        case BeefAnimal::GrowFinish:
            r.nDmi = growing(in.nAgeDays <= 180 ? 0.1128 : 0.0869);
            break;
        case BeefAnimal::LactatingCow:
        case BeefAnimal::DryCow:
            r.nDmi = cow(late ? 0.04631 : 0.0384);
            break;
        case BeefAnimal::BreedingHeifer:
            r.nDmi = late ? cow(0.04631) : growing(0.0869);
            break;
        case BeefAnimal::BreedingBull:
            r.nDmi = growing(0.0869);
            break;
    }
    if (in.lGrazing) {
        // The forage offered, g DM per kg of shrunk weight and day.
        const double offered = safeDiv(1000 * in.nForagePerAnimal, in.nShrunkWeight);
        const double mass = in.nForageMass;
        const bool plenty = offered > 4 * safeDiv(r.nDmi * 1000, in.nShrunkWeight) || mass > 1150;
        if (!plenty) r.nDmi *= (0.17 * mass - 0.000074 * mass * mass + 2.4) / 100;
    }
    r.nTdnIntake = in.nDietTdn * r.nDmi;
    r.nDeIntake = r.nTdnIntake * 4.409;
    r.nMeIntake = r.nDeIntake * 0.82;
    r.nEndfRequirement = (in.nDietEndfPercent / 100) * r.nDmi;
}

double tissueInsulation(int ageDays, double condition) {
    if (ageDays <= 30) return 2.5;
    if (ageDays <= 183) return 6.5;
    if (ageDays <= 363) return 5.1875 + 0.3125 * condition;
    return 5.25 + 0.75 * condition;
}

// ENERGY_REQUIRS: maintenance with its adjustments, activity, heat and cold stress, pregnancy and milk.
void ENERGY_REQUIRS(BeefResult& r) {
    const BeefInputs& in = r.in;
    const BeefAnimal type = in.nAnimalType;
    r.nAdditiveFactor = in.lIonophore ? 1.12 : 1.0;
    r.nLactationMaintFactor = type == BeefAnimal::LactatingCow ? 1.2 : 1.0;
    r.nConditionFactor = 0.8 + (in.nBodyCondition - 1) * 0.05;
    // NRC 2000's maintenance requirement of 0.077 Mcal per kg of metabolic shrunk weight.
    const double a1 =
        0.077 * in.nBreedMaintFactor * r.nLactationMaintFactor * r.nConditionFactor * in.nSexMaintFactor;
    const double a2 = 0.0007 * (20 - in.nPrevMonthTemp);
    r.nNEmBase = positivePow(in.nShrunkWeight, 0.75) * (a1 + a2);
    // Grazing activity as NRC 2000 publishes it, per kg of live weight: the searching that forage of
    // poor TDN asks for each kg of the animal's own intake (none at 90 % TDN or more), and the walking
    // that the terrain asks, the less the more forage the pasture holds (t DM/ha).
    r.nActivityNE = 0.0;
    if (in.lGrazing) {
        const double poorness = std::max(0.0, 0.9 - in.nPastureTdn / 100);
        const double forageTonnes = in.nForageMass / 1000;
        r.nActivityNE = (0.006 * r.nDmi * poorness + 0.05 * in.nTerrainFactor / (forageTonnes + 3)) *
                        in.nLiveWeight / 4.184;
    }
    r.nMaintenanceFeed = safeDiv(r.nNEmBase + r.nActivityNE, in.nDietNEm * r.nAdditiveFactor);
    const double beyond = r.nDmi - r.nMaintenanceFeed;
    const double deposited =
        type == BeefAnimal::LactatingCow ? beyond * in.nDietNEm : beyond * in.nDietNEg + r.nNEmPregnancy;
    r.nSurfaceArea = 0.09 * positivePow(in.nLiveWeight, 0.67);
    r.nHeatProduction = safeDiv(r.nMeIntake - deposited, r.nSurfaceArea);
    r.nExternalInsulation = std::max(
        0.0, (7.36 - 0.296 * in.nWindSpeed + 2.55 * in.nHairDepth) * in.nCoatFactor * in.nHideFactor);
    r.nTissueInsulation = tissueInsulation(in.nAgeDays, in.nBodyCondition);
    r.nInsulation = r.nTissueInsulation + r.nExternalInsulation;
    r.nLowerCriticalTemp = 39 - r.nInsulation * r.nHeatProduction * 0.85;
    r.nColdStressME = in.nTemperature < r.nLowerCriticalTemp
                          ? safeDiv(r.nSurfaceArea * (r.nLowerCriticalTemp - in.nTemperature), r.nInsulation)
                          : 0.0;
    r.nNEmRequirement =
        in.lHeatStress ? r.nNEmBase * in.nHeatStressFactor + r.nActivityNE : r.nNEmBase + r.nActivityNE;
    if (type == BeefAnimal::LactatingCow) r.nNEmRequirement += r.nNEmLactation + r.nNEmPregnancy;
    if (type == BeefAnimal::DryCow || type == BeefAnimal::BreedingHeifer)
        r.nNEmRequirement += r.nNEmPregnancy;
    r.nColdStressNE = 0.576 * r.nColdStressME;
    r.nNEmRequirement += r.nColdStressNE;
    r.NE = TOP_NEREQ_CALC(r, r.nNEmRequirement, r.nNEgRequirement);
}

// PROTEIN_REQUIRS: MP from maintenance, gain, pregnancy and milk, split into RDP, RUP and crude protein.
void PROTEIN_REQUIRS(BeefResult& r) {
    const BeefInputs& in = r.in;
    const double y = in.nMicrobialEfficiency;
    const double m = positivePow(in.nShrunkWeight, 0.75);
    r.nMpMaintenance = (y >= 0.13 ? 3.8 : y >= 0.10 ? 3.52 : 3.25) * m;
    r.nMpRequirement = r.nMpMaintenance + r.nMpGrowth;
    if (in.nDaysPregnant >= 90) r.nMpRequirement += r.nMpPregnancy;
    if (in.nAnimalType == BeefAnimal::LactatingCow && r.nMilkProduced > 0) r.nMpRequirement += r.nMpLactation;
    const double endf = MROUND(safeDiv(r.nEndfRequirement, r.nDmi) * 100, 4);
    const double c = endf >= 20 ? 1.0 : 1 - (20 - endf) * 0.025;
    r.nMicrobialCp = y * (r.nTdnIntake * 1000) * c;
    r.nMicrobialMp = r.nMicrobialCp * 0.64;
    r.nRupRequirement = (r.nMpRequirement - r.nMicrobialMp) / 0.8;
    r.nRdpRequirement = r.nMicrobialCp;
    r.nCpRequirement = r.nRupRequirement + r.nRdpRequirement;
    const double fraction = safeDiv(r.nCpRequirement, r.nDmi * 1000);
    r.nCpFraction = fraction < 0 ? -MROUND(-fraction, 4) : MROUND(fraction, 4);
}

// MIN_REQUIRS_CA and MIN_REQUIRS_P: factorial calcium and phosphorus.
void MIN_REQUIRS_CA_P(BeefResult& r) {
    const BeefInputs& in = r.in;
    const BeefAnimal type = in.nAnimalType;
    const bool latePregnancy = isCow(type) && in.nDaysPregnant >= 192 && in.nDaysPregnant <= 282;
    double ca = 0.0154 * in.nShrunkWeight / 0.5;
    double p = 0.016 * in.nShrunkWeight / 0.68;
    // Every animal charged protein for a gain (heifers, bulls and cows too) also lays down the bone
    // minerals of that gain: 7.1 g of calcium and 3.9 g of phosphorus per 100 g of protein gain, as the
    // published beef requirement functions. Without gain the protein gain is 0 and so is the term.
    ca += r.nNetProteinGain * 0.071 / 0.5;
    p += r.nNetProteinGain * 0.039 / 0.68;
    if (type == BeefAnimal::LactatingCow) {
        ca += r.nMilkProduced * 1.23 / 0.5;
        p += r.nMilkProduced * 0.95 / 0.68;
    }
    if (latePregnancy) {
        ca += in.nCalfBirthWeight * (13.7 / 90) / 0.5;
        p += in.nCalfBirthWeight * (7.6 / 90) / 0.68;
    }
    r.nCalciumRequirement = ca;
    r.nPhosphorusRequirement = p;
}

// VMIN_REQUIRS: magnesium, potassium, sodium and sulfur as dietary levels (% of DM) and vitamins A and D
// as IU per kg DM, each from one column of NRC 2000's table (lactating, gestating or growing animal),
// turned into daily amounts through the intake.
void VMIN_REQUIRS(BeefResult& r) {
    const BeefInputs& in = r.in;
    struct Column {
        double mg, k, na, s, vitA, vitD;
    };
    Column c{0.10, 0.60, 0.06, 0.15, 2200, 275};
    if (in.nAnimalType == BeefAnimal::LactatingCow)
        c = {0.20, 0.70, 0.10, 0.15, 3900, 275};
    else if (in.nDaysPregnant >= 90)
        c = {0.12, 0.60, 0.06, 0.15, 2800, 275};
    else if (in.nAnimalType == BeefAnimal::BreedingBull)
        c.vitA = 3900;
    const auto grams = [&r](double level) { return MROUND(level * r.nDmi / 100 * 1000, 2); };
    r.aMineralVitamin = {grams(c.mg), grams(c.k), grams(c.na), grams(c.s), c.vitA * r.nDmi, c.vitD * r.nDmi};
}

}  // namespace

double NEMA_CALC(double dietTdn) {
    const double me = dietMe(dietTdn);
    return 1.37 * me - 0.138 * me * me + 0.0105 * me * me * me - 1.12;
}

double NEGA_CALC(double dietTdn) {
    const double me = dietMe(dietTdn);
    return 1.42 * me - 0.174 * me * me + 0.0122 * me * me * me - 1.65;
}

double TOP_NEREQ_CALC(BeefResult& r, double nNEm, double nNEg) {
    const double re = r.nRetainedEnergy;
    const double gain = r.in.nShrunkGain;
    const double fatGain = gain * (0.122 * re - 0.146);
    const double proteinGain = gain * (0.248 - 0.0264 * re);
    // Without gain there is no composition to weigh and no energy for gain.
    const double p = safeDiv(5.48 * proteinGain, 5.48 * proteinGain + 9.39 * fatGain);
    const double kG = 0.35 + 0.25 * (1 - p) * (1 - p);
    const double meGain = nNEg == 0.0 ? 0.0 : nNEg / kG;
    const double g = r.in.nDailyGain;
    const double q = g > 1 ? 0.6 : 0.62 - 0.262 * std::exp(-3.175 * g);
    const double kM = 0.287 * q + 0.554;
    r.nMeRequirement = nNEm / kM + meGain;
    double k = 0.65 + 0.247 * (q - 0.63);
    if (g > 1) {
        const double kF = 0.78 * q + 0.006;
        k = (kM * kF * 1.5) / (kF + 0.5 * kM);
    }
    const double total = r.nMeRequirement * k;
    return total < 0 ? -MROUND(-total, 4) : MROUND(total, 4);
}

double PRED_RUMEN_PH(const BeefResult& r) {
    const double x = safeDiv(r.nEndfRequirement, r.nDmi) * 100;
    return x <= 24.5 ? 5.425 + 0.04229 * x : 6.46;
}

BeefResult computeBeef(const BeefInputs& inputs) {
    BeefResult r;
    r.in = inputs;
    const BeefAnimal type = inputs.nAnimalType;
    if (type == BeefAnimal::LactatingCow) LACTATION_REQUIRS(r);
    if (isCow(type) && inputs.nDaysPregnant > 0) PREGNANCY_REQUIRS(r);
    GROWTH_ENPRO_REQUIRS(r);
    DMI_REQUIREMENTS(r);
    ENERGY_REQUIRS(r);
    PROTEIN_REQUIRS(r);
    MIN_REQUIRS_CA_P(r);
    VMIN_REQUIRS(r);
    return r;
}

}  // namespace navo
