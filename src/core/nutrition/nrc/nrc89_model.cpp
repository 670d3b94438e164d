/*
 * Computes daily requirements of energy, dry matter, minerals, vitamins, fibre and protein for one
 * animal. computeNrc89 copies the inputs into the result, neutralises those that don't apply to
 * the animal type, and passes that one Nrc89Result by reference through the steps. Energy comes
 * first, by one of two routes (growing animal or bull, or cow), because the protein step builds on
 * the intake, TDN and NEL it leaves there. Ratios stay fractions until the last step turns them
 * into percentages. Nothing here validates before computing, so a caller is expected to ask
 * nrc89InputsComplete first.
 */
#include "core/nutrition/nrc/nrc89_model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace navo {

namespace {

// The parity factor of the cow's maintenance energy, minerals and protein: first and second
// pregnancies need more.
double parityFactor(int parity) {
    return parity == 1 ? 1.2 : parity == 2 ? 1.1 : 1.0;
}

// Growing animal and mature bull: energy, intake, minerals, vitamins and fibre (fractions kept).
void growingOrBull(Nrc89Result& r) {
    const Nrc89Inputs& in = r.in;
    const double w = in.nLiveWeight;
    const double w75 = std::pow(w, 0.75);
    const double gainKg = in.nDailyGain / 1000;
    const bool growing = in.nAnimalType == Nrc89Animal::Growing;

    r.nNemRequired = 0.086 * w75;
    // The bull keeps this fixed density; only a growing animal's is derived from its weight.
    double me = 2.0;
    if (growing) {
        // NEg coefficient, exponent and mature weight of the sex and breed-size class.
        struct Class {
            double a, b, matureWeight;
        };
        static constexpr Class kClasses[] = {
            {0.035, 1.119, 800}, {0.025, 1.097, 600}, {0.025, 1.097, 1000}, {0.035, 1.097, 800}};
        // The class is 1-based and indexes the table unchecked, so it must be 1 to 4, which
        // nrc89InputsComplete demands of a growing animal.
        const Class& c = kClasses[in.nSexSizeClass - 1];
        // The gain must be above 0: at 0 the next line would divide 0 by 0, and a negative base
        // with a fractional exponent gives NaN.
        r.nNegRequired = c.a * w75 * std::pow(gainKg, c.b) + gainKg;
        r.nNegPerKgGain = r.nNegRequired / gainKg;
        // The ME density falls from 2.67 to 2.0 while the animal grows from 1/8 to 3/4 of its mature weight.
        const double share = w / c.matureWeight;
        // The three branches meet at their limits. A 300 kg animal of class 2 has a share of 300 /
        // 600 = 0.5, so its ME is 2.67 - 0.67 * 0.375 / 0.625 = 2.268.
        if (share < 0.125)
            me = 2.67;
        else if (share <= 0.75)
            me = 2.67 - 0.67 * (share - 0.125) / (0.75 - 0.125);
        else
            me = 2.0;
    }
    // The ratio is applied before the cubics below, so both net energy densities follow the
    // adjusted ME. For an ME of 2.0 they give 1.152 for maintenance and about 0.592 for gain.
    me *= in.nEnergyConcRatio;
    r.nMeDensity = me;
    r.nNemDensity = 1.37 * me - 0.138 * me * me + 0.0105 * me * me * me - 1.12;
    r.nNegDensity = 1.42 * me - 0.174 * me * me + 0.0122 * me * me * me - 1.65;

    // Intake is the sum of two portions, since the same feed yields less net energy for gain than
    // for maintenance.
    const double dmForGain = growing ? r.nNegRequired / r.nNegDensity : 0.0;
    r.nDmIntake = r.nNemRequired / r.nNemDensity + dmForGain;
    r.nMeRequired = me * r.nDmIntake;
    // This inverts the relation cow() uses, ME = 1.01 * DE - 0.45.
    r.nDeDensity = (me + 0.45) / 1.01;
    r.nDeRequired = r.nDmIntake * r.nDeDensity;
    r.nTdnRequired = r.nDeRequired / 4.409;
    r.nTdnPercentDm = r.nTdnRequired / r.nDmIntake;

    r.nVitARequired = 42.4 * w;
    r.nVitDRequired = 6.6 * w;

    const double g = in.nDailyGain;
    if (w < 90) {
        r.nCaRequired = r.nPRequired = 0;
    } else if (w <= 250) {
        r.nCaRequired = 8 + 0.0367 * w + 0.00848 * g;
        r.nPRequired = 0.884 + 0.05 * w + 0.00486 * g;
    } else if (w <= 400) {
        r.nCaRequired = 13.4 + 0.0184 * w + 0.00717 * g;
        r.nPRequired = 7.27 + 0.0215 * w + 0.00602 * g;
    } else {
        r.nCaRequired = 25.4 + 0.00092 * w + 0.00361 * g;
        r.nPRequired = 13.5 + 0.00207 * w + 0.00829 * g;
    }
    // The bull's minerals depend on weight alone and replace whatever the weight bands above gave.
    if (!growing) {
        r.nCaRequired = 0.0154 * w / 0.38;
        r.nPRequired = 0.0125 * w / 0.5;
    }

    r.nDigestibleDm = r.nTdnRequired * (1 - 0.08);
    r.nIndigestibleDm = r.nDmIntake - r.nDigestibleDm;
    r.nDmIntakePercentBw = r.nDmIntake / w;
    r.nCaPercentDm = r.nCaRequired / (r.nDmIntake * 1000);
    r.nPPercentDm = r.nPRequired / (r.nDmIntake * 1000);
    r.nVitAPerKgDm = r.nVitARequired / r.nDmIntake;
    r.nVitDPerKgDm = r.nVitDRequired / r.nDmIntake;
    r.nNdfRequired = (growing ? 0.30 : 0.33) * r.nDmIntake;
    r.nAdfRequired = (growing ? 0.20 : 0.21) * r.nDmIntake;
}

// Pregnant or lactating cow: factorial energy (maintenance, milk, pregnancy, gain), the intake that
// the milk's energy density calls for, and the weight loss that an energy shortfall causes.
void cow(Nrc89Result& r) {
    // Not const, unlike in the other steps: an energy shortfall writes the resulting weight loss
    // back into the inputs, where absorbedProtein reads it.
    Nrc89Inputs& in = r.in;
    const double w = in.nLiveWeight;
    const double w75 = std::pow(w, 0.75);
    const double milk = in.nMilkYield;
    const double cover = in.nEnergyCoverRatio;
    const double f = parityFactor(in.nParity);
    const bool lateGestation = in.nDaysPregnant > 210;

    const double milkNelPerKg = 0.3512 + 0.0962 * in.nMilkFat;
    const double sizeFactor = w == 600 ? 1.0 : w75 / std::pow(600.0, 0.75);
    // 10 and 40 kg of milk of 0.74 Mcal NEL/kg, scaled to the cow's size and her milk.
    const double milkStep = sizeFactor * 0.74 / milkNelPerKg;
    // For a 600 kg cow with 4 % fat, milkNelPerKg is 0.736 and milkStep about 1.005, so the limits
    // are about 10.05 and 40.2 kg. Milk of 25 kg then gives 1.42 + 0.01 * 14.87, about 1.57, and
    // the slope reaches exactly 1.72 at the upper limit.
    const double low = 10 * milkStep;
    const double high = 40 * milkStep;
    double nel;
    if (milk == 0)
        nel = 1.25;
    else if (milk < low)
        nel = 1.42;
    else if (milk <= high)
        nel = 1.42 + 0.01 * (milk - low) / milkStep;
    else
        nel = 1.72;
    // A restricted intake overrides the density chosen from the milk, even for a dry cow; the
    // concentration ratio still applies afterwards.
    if (cover < 1) nel = 1.67;
    nel *= in.nEnergyConcRatio;
    r.nNelDensity = nel;
    r.nTdnPercentDm = (nel + 0.12) / 2.45;
    r.nDeDensityCow = 4.409 * r.nTdnPercentDm;
    r.nMeDensityCow = -0.45 + 1.01 * r.nDeDensityCow;

    // Maintenance and milk: the energy of each, carried by dry matter of the diet's densities.
    r.nNelMaintenance = f * 0.08 * w75;
    const double nelMilk = milkNelPerKg * milk;
    // An intermediate amount covering maintenance and milk only. Pregnancy and gain are added to
    // the energy totals below, and the final intake is derived again from the TDN.
    const double dm = (r.nNelMaintenance + nelMilk) / nel;
    double tdn = dm * r.nTdnPercentDm;
    double me = dm * r.nMeDensityCow;
    double de = dm * r.nDeDensityCow;
    double nelTotal = r.nNelMaintenance + nelMilk;
    if (lateGestation) {
        tdn += 0.0106 * w75;
        nelTotal += 0.024 * w75;
        me += 0.04 * w75;
        de += 0.046 * w75;
    }
    // Only a gain adds energy here; a negative change leaves these totals as they are.
    if (in.nWeightChange > 0) {
        tdn += 2.26 * in.nWeightChange;
        nelTotal += 5.12 * in.nWeightChange;
        me += 8.55 * in.nWeightChange;
        de += 9.96 * in.nWeightChange;
    }

    // Converts milk to a 4 % fat equivalent: at 4 % the factor is 0.4 + 0.6 = 1, so the kilograms
    // stay unchanged.
    const double fcm = milk * (0.4 + 0.15 * in.nMilkFat);
    const double gestationBase = lateGestation ? 1.23 * w : 0.0;
    r.nCaMaintenance = f * 0.0154 * w / 0.38;
    r.nPMaintenance = f * 0.0143 * w / 0.5;
    // These totals already contain the maintenance parts stored above, so the two must not be
    // added together.
    r.nCaRequired = (f * 0.0154 * w + 1.22 * fcm + 0.0078 * gestationBase) / 0.38;
    r.nPRequired = (f * 0.0143 * w + 0.99 * fcm + 0.0047 * gestationBase) / 0.5;
    r.nVitARequired = 76 * w;
    r.nVitDRequired = 30 * w;

    // An intake that meets only part of the NEL requirement: the body makes up the rest (4.92 Mcal NEL
    // per kg lost), and the energy requirements shrink to what the intake supplies.
    if (cover < 1) in.nWeightChange = (cover * nelTotal - nelTotal) / 4.92;
    r.nNelRequired = nelTotal * cover;
    r.nMeRequiredCow = me * cover;
    r.nDeRequiredCow = de * cover;
    r.nTdnRequired = tdn * cover;

    r.nDigestibleDm = r.nTdnRequired * (1 - 0.08);
    r.nDmIntake = r.nTdnRequired / r.nTdnPercentDm;
    r.nDmIntakePercentBw = r.nDmIntake / w;
    r.nIndigestibleDm = r.nDmIntake - r.nDigestibleDm;
    r.nCaPercentDm = r.nCaRequired / (r.nDmIntake * 1000);
    r.nPPercentDm = r.nPRequired / (r.nDmIntake * 1000);
    r.nVitAPerKgDm = r.nVitARequired / r.nDmIntake;
    r.nVitDPerKgDm = r.nVitDRequired / r.nDmIntake;
    r.nNdfRequired = (milk == 0 ? 0.33 : 0.25) * r.nDmIntake;
    r.nAdfRequired = (milk == 0 ? 0.21 : 0.17) * r.nDmIntake;
}

// The absorbed-protein model: the absorbed requirement, the bacterial protein the energy feeds, the RDP
// and RUP that cover both, the crude protein with its limits, and where the intake protein goes.
void absorbedProtein(Nrc89Result& r) {
    // Must run after growingOrBull or cow, whose intake, indigestible matter, TDN, NEL and NEg per
    // kg of gain it reads. Protein amounts are in grams, dry matter in kilograms.
    const Nrc89Inputs& in = r.in;
    const double w = in.nLiveWeight;
    const auto type = in.nAnimalType;
    const double dmGrams = r.nDmIntake * 1000;

    r.nScurfProtein = 0.2 * std::pow(w, 0.6);
    r.nEndogenousUrinaryProtein = 2.75 * std::pow(w, 0.5);
    r.nAbsScurfProtein = r.nScurfProtein / 0.67;
    r.nAbsUrinaryProtein = r.nEndogenousUrinaryProtein / 0.67;
    const double factor = type == Nrc89Animal::Cow ? parityFactor(in.nParity) : 1.0;
    r.nAbsMaintenanceProtein = factor * (r.nAbsScurfProtein + r.nAbsUrinaryProtein);
    r.nMetabolicFecalProtein = r.nIndigestibleDm * 0.09 * 1000;

    // At 4 % fat the share is 0.035, so 30 kg of milk carries 1050 g net and needs 1500 g
    // absorbed.
    r.nMilkProteinShare = (1.9 + 0.4 * in.nMilkFat) / 100;
    r.nNetMilkProtein = in.nMilkYield * r.nMilkProteinShare * 1000;
    r.nAbsLactationProtein = r.nNetMilkProtein / 0.7;
    r.nNetPregnancyProtein = in.nDaysPregnant > 210 ? 1.136 * std::pow(w, 0.7) : 0.0;
    r.nAbsPregnancyProtein = r.nNetPregnancyProtein / 0.5;
    // Only a growing animal gets past this test, as computeNrc89 sets the cow's gain to 0;
    // nNegPerKgGain is computed for that type alone.
    if (in.nDailyGain != 0 && type != Nrc89Animal::Bull) {
        r.nNetGrowthProtein = (211 - 26.2 * r.nNegPerKgGain) * in.nDailyGain / 1000;
        r.nAbsGrowthProtein = r.nNetGrowthProtein / 0.5;
    }
    // The protein credited to weight loss stops growing at a loss of about 0.73 kg (187.5 / 256).
    r.nWeightChangeProtein = std::max(256 * in.nWeightChange, -187.5);
    r.nAbsProteinRequired = r.nAbsMaintenanceProtein + r.nAbsLactationProtein + r.nMetabolicFecalProtein +
                            r.nAbsPregnancyProtein + r.nAbsGrowthProtein + r.nWeightChangeProtein;

    r.nBactCrudeProtein = type == Nrc89Animal::Cow ? 6.25 * (-30.93 + 11.45 * r.nNelRequired)
                                                   : 6.25 * (-31.86 + 26.12 * r.nTdnRequired);
    r.nRumenAvailableProtein = r.nBactCrudeProtein / 0.9;
    r.nBactTrueProtein = r.nBactCrudeProtein * 0.8;
    r.nDigestibleBactProtein = r.nBactTrueProtein * 0.8;
    r.nUndigestedBactProtein = r.nBactTrueProtein - r.nDigestibleBactProtein;
    r.nNucleicProtein = r.nBactCrudeProtein - r.nBactTrueProtein;
    r.nDigestibleNucleicProtein = r.nNucleicProtein * 1.0;
    r.nUndigestedNucleicProtein = r.nNucleicProtein - r.nDigestibleNucleicProtein;

    // Undegraded protein has to supply what the digestible bacterial protein leaves uncovered.
    r.nDigestibleRupRequired = r.nAbsProteinRequired - r.nDigestibleBactProtein;
    r.nRupRequired = r.nDigestibleRupRequired / 0.8;
    r.nRupPercentDm = r.nRupRequired / dmGrams;
    r.nUndigestedRup = r.nRupRequired - r.nDigestibleRupRequired;

    r.nRumenEffluxProtein = r.nRumenAvailableProtein * (1 - 0.9);
    r.nLactationProteinExcess = r.nAbsLactationProtein - r.nNetMilkProtein;
    r.nPregnancyProteinExcess = r.nAbsPregnancyProtein - r.nNetPregnancyProtein;
    r.nGrowthProteinExcess = r.nAbsGrowthProtein - r.nNetGrowthProtein;

    // 15 % of the intake returns to the rumen, so intake × 1.15 = rumen-available protein + RUP.
    r.nProteinIntake = (r.nRumenAvailableProtein + r.nRupRequired) / (1 + 0.15);
    r.nProteinIntakePercentDm = r.nProteinIntake / dmGrams;
    r.nRumenInfluxProtein = 0.15 * r.nProteinIntake;
    r.nRdpRequired = r.nRumenAvailableProtein - r.nRumenInfluxProtein;
    r.nRdpPercentDm = r.nRdpRequired / dmGrams;
    r.nRupShareOfIntake = r.nRupRequired / r.nProteinIntake;
    r.nAbsToIntakePercent = r.nAbsProteinRequired / r.nProteinIntake;

    // The crude protein lies halfway between the intake and what a 33 % RUP share would ask.
    r.nCpByRupRule = nrc89CpByRupRule(r.nRdpRequired, r.nRupRequired, r.nRupShareOfIntake);
    // Continuing those numbers, the RUP share is 0.359, the rule asks 1000 / 0.33 = 3030.3 g, and
    // the midpoint is 2906.5 g.
    r.nCpRequired = r.nProteinIntake + 0.5 * (r.nCpByRupRule - r.nProteinIntake);
    double cpShare = r.nCpRequired / dmGrams;
    if (type == Nrc89Animal::Growing) {
        if (cpShare > 0.16)
            cpShare = 0.16;
        else if (cpShare < 0.12)
            cpShare = 0.12;
    } else if (type == Nrc89Animal::Cow && in.nMilkYield == 0) {
        // A dry cow gets this share whatever was computed; a milking cow's share is left
        // unlimited.
        cpShare = 0.12;
    } else if (type == Nrc89Animal::Bull && cpShare < 0.10) {
        cpShare = 0.10;
    }
    r.nCpPercentDm = cpShare;
    // Recomputed so that grams and share agree after the limits: 6 kg of dry matter capped at 0.16
    // gives 960 g.
    r.nCpRequired = r.nDmIntake * cpShare * 1000;

    r.nFecalProtein =
        r.nUndigestedBactProtein + r.nUndigestedNucleicProtein + r.nUndigestedRup + r.nMetabolicFecalProtein;
    // The influx is subtracted because it returns to the rumen, and the scurf because it is part
    // of maintenance but has its own share. This closes the balance: milk, pregnancy, growth,
    // weight change, scurf, urine and faeces together equal the intake, so a change to one term
    // must be matched elsewhere.
    r.nUrinaryProtein = r.nRumenEffluxProtein + r.nDigestibleNucleicProtein + r.nAbsMaintenanceProtein +
                        r.nLactationProteinExcess + r.nPregnancyProteinExcess + r.nGrowthProteinExcess -
                        r.nRumenInfluxProtein - r.nScurfProtein;

    const double intake = r.nProteinIntake;
    r.nNetMilkToIntakePercent = r.nNetMilkProtein / intake;
    r.nNetPregnancyToIntakePercent = r.nNetPregnancyProtein / intake;
    r.nNetGrowthToIntakePercent = r.nNetGrowthProtein / intake;
    r.nWeightChangeToIntakePercent = r.nWeightChangeProtein / intake;
    r.nScurfToIntakePercent = r.nScurfProtein / intake;
    r.nUrinaryToIntakePercent = r.nUrinaryProtein / intake;
    r.nFecalToIntakePercent = r.nFecalProtein / intake;

    r.nIntestinalTrueProteinNrc = r.nBactTrueProtein + r.nRupRequired;
    r.nIntestinalCrudeProteinNrc = r.nBactCrudeProtein + r.nRupRequired;
    const double d = 0.92 * r.nTdnRequired;
    r.nDigestibleMatter = d;
    // Four alternative estimates of the intestinal protein, stored side by side; no requirement
    // above depends on them.
    r.nIntestinalProteinTamminga = (32.3 * d - 8.63) * 6.25;
    r.nIntestinalProteinRohr = (40.11 * d - 40.56) * 6.25;
    r.nIntestinalProteinJournet = (22.62 * d + 0.687 * r.nRupRequired / 6.25 + 4.3) * 6.25;
    r.nIntestinalProteinVerite = (23.85 * d + 0.6 * r.nRupRequired / 6.25 + 8.6) * 6.25;
}

// The fractions become percentages, once.
void scalePercents(Nrc89Result& r) {
    // Must run after all calculations, since the protein rules compare fractions such as 0.33 and
    // 0.16. A new ratio meant as a percentage has to join this list; nMilkProteinShare is not in
    // it and stays a fraction.
    for (double* p :
         {&r.nAbsToIntakePercent, &r.nCpPercentDm, &r.nRdpPercentDm, &r.nWeightChangeToIntakePercent,
          &r.nFecalToIntakePercent, &r.nProteinIntakePercentDm, &r.nNetMilkToIntakePercent,
          &r.nNetGrowthToIntakePercent, &r.nScurfToIntakePercent, &r.nRupPercentDm, &r.nRupShareOfIntake,
          &r.nUrinaryToIntakePercent, &r.nNetPregnancyToIntakePercent, &r.nTdnPercentDm, &r.nCaPercentDm,
          &r.nPPercentDm, &r.nDmIntakePercentBw})
        *p *= 100;
}

}  // namespace

double nrc89CpByRupRule(double rdp, double rup, double rupShareOfIntake) {
    return rupShareOfIntake < 0.33 ? rdp / (1 - 0.33) : rup / 0.33;
}

bool nrc89InputsComplete(const Nrc89Inputs& in) {
    // Both end up as divisors, weight directly and the ratio through the energy densities.
    if (in.nLiveWeight == 0 || in.nEnergyConcRatio == 0) return false;
    switch (in.nAnimalType) {
        case Nrc89Animal::Growing:
            return in.nDailyGain != 0 && in.nSexSizeClass >= 1 && in.nSexSizeClass <= 4;
        case Nrc89Animal::Cow:
            // Parity 0 would otherwise pass silently with a factor of 1.0.
            return in.nParity != 0;
        case Nrc89Animal::Bull:
            return true;
    }
    return false;
}

Nrc89Result computeNrc89(const Nrc89Inputs& inputs) {
    Nrc89Result r;
    // The caller's inputs stay untouched; the result's copy shows the values actually used,
    // including a computed weight loss.
    r.in = inputs;
    Nrc89Inputs& in = r.in;
    if (in.nAnimalType != Nrc89Animal::Cow) {
        in.nEnergyCoverRatio = 1;
        // absorbedProtein reads these for every type, so leftover cow entries would add milk or
        // pregnancy protein to a growing animal or bull.
        in.nMilkYield = in.nMilkFat = in.nDaysPregnant = in.nWeightChange = 0;
        if (in.nAnimalType == Nrc89Animal::Bull) in.nDailyGain = 0;
        growingOrBull(r);
    } else {
        // The cover ratio counts only under status 2 and the weight change only under status 3;
        // both must be settled before cow() runs.
        if (in.nIntakeStatus != 2) in.nEnergyCoverRatio = 1;
        if (in.nIntakeStatus != 3) in.nWeightChange = 0;
        in.nDailyGain = 0;
        cow(r);
    }
    absorbedProtein(r);
    scalePercents(r);
    return r;
}

}  // namespace navo
