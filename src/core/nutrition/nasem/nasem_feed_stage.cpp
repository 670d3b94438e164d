// The feed-level stage: feed composition derivations, per-feed intakes and diet totals.
#include <cmath>

#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

using C = FdCode;

// a / b, 0 when b is 0.
double ratio(double a, double b) {
    // The test is for exact zero, so a tiny non-zero divisor still divides; an empty diet or a
    // feed with no dry matter gives 0 instead of infinity or NaN.
    return b == 0 ? 0.0 : a / b;
}

// NDF digestibility from lignin, % of NDF.
double ligninNdfDigestibility(double ndf, double lg, double zeroNdf) {
    // zeroNdf replaces a zero NDF only as the divisor; the ndf - lg term keeps the real value, so
    // a feed with neither NDF nor lignin comes out 0. With NDF 40 and lignin 4, lg / n is 0.1, its
    // power about 0.215, and the result 0.75 * 36 * 0.785 / 40 * 100, about 53. Without lignin it
    // is 75.
    const double n = ndf == 0 ? zeroNdf : ndf;
    return 0.75 * (ndf - lg) * (1 - std::pow(lg / n, 0.667)) / n * 100;
}

}  // namespace

// Returns energy per kg of dry matter, which the caller multiplies by the feed's intake. The row
// must already hold Fd_NPNCP and Fd_NPN from feedComposition and Fd_RUP and Fd_RDP from
// feedProteinIntakes, because the equations read them. Six categories return from an equation of
// their own; the rest fall through to the nutrient equation after the switch.
double nasemBaseDigestibleEnergy(const NasemFeedRow& r) {
    const NasemFeed& f = r.feed;
    const double fa = f[C::Fd_FA], cp = f[C::Fd_CP], ash = f[C::Fd_Ash];
    // A missing fat digestibility counts as 0, so fat then adds nothing in the equations that use
    // dcFA. Animal protein and calf liquid feeds do not use it.
    const double dcFA = f.dcFAMissing ? 0.0 : f[C::Fd_dcFA];
    switch (f.category) {
        case FeedCategory::AnimalProtein:
            return 0.73 * fa * 0.094 + (r.Fd_RDP + r.Fd_RUP * f[C::Fd_dcRUP] / 100) * 0.056 +
                   0.96 * (100 - fa / 1.06 - cp - ash) * 0.04 - 0.318;
        case FeedCategory::FatSupplement:
            return fa * dcFA / 100 * 0.094 + (100 - ash - (fa / 1.06) * 0.96) * 0.043 - 0.318;
        case FeedCategory::FattyAcidSupplement:
            return fa * dcFA / 100 * 0.094 - 0.318;
        case FeedCategory::CalfLiquid:
            return (0.094 * fa + 0.057 * cp + 0.04 * (100 - ash - cp - fa)) * 0.95;
        case FeedCategory::Sugar:
            // All organic matter counts as one fraction: with 5 % ash, 95 * 0.04 * 0.96 - 0.318
            // gives 3.33.
            return (100 - ash) * 0.04 * 0.96 - 0.318;
        case FeedCategory::VitaminMineral:
            // Without non-protein nitrogen the result is exactly 0, so the fixed deduction of
            // 0.318 does not give a plain mineral a negative energy.
            return r.Fd_NPN > 0 ? cp * 0.089 - 0.318 : 0.0;
        // These two are listed instead of using a default, which lets the compiler warn when a
        // category is added but not handled here.
        case FeedCategory::Pasture:
        case FeedCategory::Other:
            break;
    }
    const double ndf = f[C::Fd_NDF], lg = f[C::Fd_Lg], st = f[C::Fd_St];
    const double npncp = r.Fd_NPNCP, rup = r.Fd_RUP;
    // The tiny divisor keeps the quotient finite for a feed without NDF; with zero lignin too, the
    // whole fibre term is 0.
    const double lgNdf = lg / (ndf == 0 ? 1e-9 : ndf);
    // The terms are digestible NDF, starch, fat, residual organic matter, true protein and
    // non-protein nitrogen. In the residual, NPN is removed at its own mass, not as crude protein:
    // with CP 20 and NPNCP 2.81, the amount taken off is 20 - (2.81 - 1) = 18.19.
    return 0.75 * (ndf - lg) * (1 - std::pow(lgNdf, 0.667)) * 0.042 + st * f[C::Fd_dcSt] / 100 * 0.0423 +
           fa * dcFA / 100 * 0.094 +
           (100 - fa / 1.06 - ash - ndf - st - (cp - (npncp - npncp / 2.81))) * 0.96 * 0.04 +
           ((cp - rup / 100 * cp) + rup / 100 * cp * f[C::Fd_dcRUP] / 100 - npncp) * 0.0565 + npncp * 0.0089 -
           0.318;
}

namespace {

// NDF digestibility: from lignin, or from the in-vitro digestibility where the option asks.
void feedNdfDigestibility(NasemState& s) {
    // Fd_DigNDFIn_Base is later computed from the TT_dcFdNDF_Base set here, so this runs before
    // the intakes.
    const NasemVariables& v = s.v;
    for (NasemFeedRow& r : s.feeds) {
        const NasemFeed& f = r.feed;
        r.TT_dcFdNDF_Lg = ligninNdfDigestibility(f[C::Fd_NDF], f[C::Fd_Lg], v.e_MinusSix);
        r.TT_dcFdNDF_Base = r.TT_dcFdNDF_Lg;
        const double dndf48 = f[C::Fd_DNDF48];
        // A zero DNDF48 means no in-vitro value, and the lignin estimate stays. Otherwise a DNDF48
        // of 50 gives 12 + 30.5 = 42.5. TT_dcFdNDF_48h is written only inside this branch and
        // keeps its earlier value elsewhere.
        if (s.options.Use_DNDF_IV != 0 && dndf48 != 0) {
            r.TT_dcFdNDF_48h = 12 + 0.61 * dndf48;
            // Option 2 takes the in-vitro value for any feed that has one; option 1 does so only
            // for feeds with some forage in them, that is Fd_Conc below 100.
            if (s.options.Use_DNDF_IV == 2 || (s.options.Use_DNDF_IV == 1 && f.Fd_Conc < 100))
                r.TT_dcFdNDF_Base = r.TT_dcFdNDF_48h;
        }
    }
}

// ADF to NDF of the diet from the shares (Fd_DMInp still holds each feed's share as a fraction).
void dietAdfToNdf(NasemState& s) {
    // Both sums carry the same weights, so the scale of the shares cancels out. Shares 0.6 and 0.4
    // with ADF 25 and 5 and NDF 40 and 10 give 17 / 28, about 0.61.
    double adf = 0, ndf = 0;
    for (const NasemFeedRow& r : s.feeds) {
        adf += r.feed[C::Fd_ADF] * r.Fd_DMInp;
        ndf += r.feed[C::Fd_NDF] * r.Fd_DMInp;
    }
    s.v.Dt_ADF_NDF = ratio(adf, ndf);
}

// Gross energy; the calf's liquid feeds by their own equation and energy values.
void feedGrossEnergy(NasemState& s) {
    // Reads the En_ energy values, so nasemNutrientEnergyValues must have filled them, and needs
    // Fd_DMInp as a fraction.
    NasemVariables& v = s.v;
    const bool calf = s.isCalf();
    v.Dt_DMIn_ClfLiq = 0;
    v.Dt_MEIn_ClfLiq = 0;
    for (NasemFeedRow& r : s.feeds) {
        const NasemFeed& f = r.feed;
        const double cp = f[C::Fd_CP], fa = f[C::Fd_FA], ash = f[C::Fd_Ash];
        // Both the animal and the category must fit here. The liquid-feed protein and base energy
        // intakes further down go by the category alone.
        const bool calfLiquid = calf && f.category == FeedCategory::CalfLiquid;
        if (calfLiquid) {
            // The remainder after ash, protein and fat is all valued as residual organic matter,
            // so any starch or NDF listed for a liquid feed has no term of its own.
            r.Fd_GE = cp / 100 * v.En_CP + fa / 100 * v.En_FA + (100 - ash - cp - fa) / 100 * v.En_rOM;
        } else {
            const double st = f[C::Fd_St], ndfF = f[C::Fd_NDF];
            r.Fd_GE = cp / 100 * v.En_CP + fa / 100 * v.En_FA + st / 100 * v.En_St + ndfF / 100 * v.En_NDF +
                      (100 - cp - fa - st - ndfF - ash) / 100 * v.En_rOM;
        }
        // The target intake is used because Dt_DMIn is assigned only afterwards, in
        // calfIntakeSplit. Digestible energy is 95 % of gross and metabolizable 96 % of that: a
        // gross energy of 5 gives 4.75, then 4.56.
        r.Fd_DMIn_ClfLiq = calfLiquid ? v.Trg_Dt_DMIn * r.Fd_DMInp : 0.0;
        r.Fd_DE_ClfLiq = calfLiquid ? 0.95 * r.Fd_GE : 0.0;
        r.Fd_ME_ClfLiq = r.Fd_DE_ClfLiq * 0.96;
        v.Dt_DMIn_ClfLiq += r.Fd_DMIn_ClfLiq;
        // Energy per kg times kg, so the total is weighted by intake.
        v.Dt_MEIn_ClfLiq += r.Fd_ME_ClfLiq * r.Fd_DMIn_ClfLiq;
    }
}

// The calf's intake of liquid feed, forage and starter, and the diet's intake (the target).
void calfIntakeSplit(NasemState& s) {
    // Runs for every animal, not just calves, and must follow feedGrossEnergy, which sums
    // Dt_DMIn_ClfLiq.
    NasemVariables& v = s.v;
    v.Dt_DMIn_ClfFor = 0;
    for (NasemFeedRow& r : s.feeds) {
        r.Dt_DMIn_ClfLiq = v.Dt_DMIn_ClfLiq;
        r.Fd_DMIn_ClfFor = (1 - r.feed.Fd_Conc / 100) * v.Trg_Dt_DMIn * r.Fd_DMInp;
        v.Dt_DMIn_ClfFor += r.Fd_DMIn_ClfFor;
    }
    // Starter is what remains of the target: with a target of 2 kg, 1 kg of liquid and 0.2 kg of
    // forage it is 0.8 kg.
    v.Dt_DMIn_ClfStrt = v.Trg_Dt_DMIn - v.Dt_DMIn_ClfLiq - v.Dt_DMIn_ClfFor;
    // This assignment gives feedIntakes the diet intake it multiplies the shares by, and later
    // totals are divided by it.
    v.Dt_DMIn = v.Trg_Dt_DMIn;
}

// The feed's intake and its composition derivations.
void feedComposition(NasemFeedRow& r, double dietDmIn) {
    const NasemFeed& f = r.feed;
    // Fd_DMInp must still be a fraction; feedIntakes turns it into a percentage once all feeds are
    // done.
    r.Fd_DMIn = r.Fd_DMInp * dietDmIn;
    // 7 kg of dry matter at 35 % DM is 20 kg as fed; a feed with a DM of 0 gets 0.
    r.Fd_AFIn = ratio(r.Fd_DMIn, f[C::Fd_DM] / 100);
    r.Fd_For = 100 - f.Fd_Conc;
    // Holds the forage percentage itself, not a flag. Both limits are strict: a feed of exactly 50
    // % forage or 71 % dry matter counts as not wet.
    r.Fd_ForWet = (r.Fd_For > 50 && f[C::Fd_DM] < 71) ? r.Fd_For : 0.0;
    r.Fd_Past = f.category == FeedCategory::Pasture ? 100.0 : 0.0;
    r.Fd_ForNDF = (1 - f.Fd_Conc / 100) * f[C::Fd_NDF];
    r.Fd_NDFnf = f[C::Fd_NDF] - f[C::Fd_NDFIP];
    // With CP 16 and 25 % of it non-protein, NPNCP is 4, the nitrogen 0.64, its dry mass about
    // 1.42 and true protein 12.
    r.Fd_NPNCP = f[C::Fd_CP] * f[C::Fd_NPN_CP] / 100;
    r.Fd_NPN = r.Fd_NPNCP / 6.25;
    r.Fd_NPNDM = r.Fd_NPNCP / 2.81;
    r.Fd_TP = f[C::Fd_CP] - r.Fd_NPNCP;
    // The fat of a fatty-acid supplement counts in full; other fat is divided by 1.06, so 5 %
    // becomes about 4.72 %.
    r.Fd_fHydr_FA = f.category == FeedCategory::FattyAcidSupplement ? 1.0 : 1 / 1.06;
    r.Fd_FAhydr = f[C::Fd_FA] * r.Fd_fHydr_FA;
    // Found by difference and not floored, so analyses adding up to more than 100 leave a negative
    // value here. The floor is applied to the diet total in dietComposition.
    r.Fd_rOM =
        100 - f[C::Fd_Ash] - f[C::Fd_NDF] - f[C::Fd_St] - f[C::Fd_FA] * r.Fd_fHydr_FA - r.Fd_TP - r.Fd_NPNDM;
}

// Fibre, carbohydrate and class intakes of the feed.
void feedFibreIntakes(NasemFeedRow& r) {
    const NasemFeed& f = r.feed;
    const double dm = r.Fd_DMIn;
    r.Fd_ADFIn = f[C::Fd_ADF] / 100 * dm;
    r.Fd_NDFIn = f[C::Fd_NDF] / 100 * dm;
    // A share of the NDF intake from the line above, using the digestibility that
    // feedNdfDigestibility chose.
    r.Fd_DigNDFIn_Base = r.TT_dcFdNDF_Base / 100 * r.Fd_NDFIn;
    r.Fd_StIn = f[C::Fd_St] / 100 * dm;
    r.Fd_WSCIn = f[C::Fd_WSC] / 100 * dm;
    r.Fd_LgIn = f[C::Fd_Lg] / 100 * dm;
    r.Fd_ForIn = r.Fd_For / 100 * dm;
    r.Fd_ForWetIn = r.Fd_ForWet / 100 * dm;
    r.Fd_PastIn = r.Fd_Past / 100 * dm;
}

// Protein intakes of the feed; fraction B escapes undegraded by the passage rates of forage and
// concentrate.
void feedProteinIntakes(NasemFeedRow& r) {
    const NasemFeed& f = r.feed;
    const double dm = r.Fd_DMIn;
    r.Fd_CPIn = f[C::Fd_CP] / 100 * dm;
    r.Fd_TPIn = r.Fd_TP / 100 * dm;
    r.Fd_NPNCPIn = r.Fd_CPIn * f[C::Fd_NPN_CP] / 100;
    // 0.16 is 1 / 6.25, the usual nitrogen share of crude protein, matching the division in
    // feedComposition.
    r.Fd_NPNIn = r.Fd_NPNCPIn * 0.16;
    r.Fd_NPNDMIn = r.Fd_NPNCPIn / 2.81;
    r.Fd_CPAIn = r.Fd_CPIn * f[C::Fd_CPARU_A] / 100;
    r.Fd_CPBIn = r.Fd_CPIn * f[C::Fd_CPBRU_B] / 100;
    r.Fd_CPCIn = r.Fd_CPIn * f[C::Fd_CPCRU_C] / 100;
    r.Fd_CPIn_ClfLiq = f.category == FeedCategory::CalfLiquid ? dm * f[C::Fd_CP] / 100 : 0.0;

    const double kd = f[C::Fd_KdRUP];
    // Each part escapes in the ratio kp / (kd + kp), where kd is the degradation rate and kp the
    // passage rate. With illustrative rates of 5 for passage and 10 for degradation, 5 / 15 or a
    // third escapes. Forage and concentrate parts are weighted by Fd_For and Fd_Conc, which add up
    // to 100.
    r.Fd_RUPBIn = r.Fd_CPBIn * r.Fd_For / 100 * kNasem_KpFor / (kd + kNasem_KpFor) +
                  r.Fd_CPBIn * f.Fd_Conc / 100 * kNasem_KpConc / (kd + kNasem_KpConc);
    // Fraction A counts without its NPN and only by kNasem_fCPAdu, while fraction C escapes whole.
    // The intercept is spread over the feeds by crude protein, so together they add kNasem_IntRUP
    // * Dt_CPIn / kNasem_refCPIn. A single feed's result may be negative; dietIntakes floors only
    // the sum.
    r.Fd_RUPIn = (r.Fd_CPAIn - r.Fd_NPNCPIn) * kNasem_fCPAdu + r.Fd_RUPBIn + r.Fd_CPCIn +
                 kNasem_IntRUP / kNasem_refCPIn * r.Fd_CPIn;
    // Positive protein intake implies a non-zero dm, which makes the division possible. Fd_RDP is
    // found by difference, so the two always add up to the feed's CP here.
    if (r.Fd_CPIn > 0) {
        r.Fd_RUP = r.Fd_RUPIn / dm * 100;
        r.Fd_RDP = f[C::Fd_CP] - r.Fd_RUP;
    } else {
        r.Fd_RUP = 0;
        r.Fd_RDP = 0;
    }
}

// Fatty acids, ash and gross energy of the feed, and its base digestible energy: every feed's is
// computed, by its category or from its nutrients.
void feedFatAndEnergyIntakes(NasemFeedRow& r) {
    // Must come after feedProteinIntakes, whose Fd_RUP and Fd_RDP enter the base energy, and after
    // feedGrossEnergy, which sets Fd_GE.
    const NasemFeed& f = r.feed;
    const double dm = r.Fd_DMIn;
    r.Fd_FAIn = f[C::Fd_FA] / 100 * dm;
    r.Fd_FAhydrIn = r.Fd_FAhydr / 100 * dm;
    // Relies on the fatty-acid values lying side by side from Fd_C120_FA on, in the order of
    // FattyAcid, since dietComposition picks the sums by that enumeration. They are percentages of
    // the fat, hence the factor Fd_FAIn instead of dm.
    for (std::size_t a = 0; a < kFattyAcidCount; ++a)
        r.Fd_FAIn_of[a] = f.values[static_cast<std::size_t>(C::Fd_C120_FA) + a] / 100 * r.Fd_FAIn;
    r.Fd_AshIn = f[C::Fd_Ash] / 100 * dm;
    r.Fd_GEIn = r.Fd_GE * dm;

    // Overwrites any Fd_DE_base the feed came with.
    r.feed[C::Fd_DE_base] = nasemBaseDigestibleEnergy(r);
    r.Fd_DEIn_base = r.feed[C::Fd_DE_base] * dm;
    const bool liquid = f.category == FeedCategory::CalfLiquid;
    // One of the two is always 0, so together they equal Fd_DEIn_base.
    r.Fd_DEIn_base_ClfLiq = liquid ? r.Fd_DEIn_base : 0.0;
    r.Fd_DEIn_base_ClfDry = liquid ? 0.0 : r.Fd_DEIn_base;
}

// Each feed's intakes; then the diet's dry and as-fed intake and each feed's share of it, %.
void feedIntakes(NasemState& s) {
    NasemVariables& v = s.v;
    for (NasemFeedRow& r : s.feeds) {
        // The order matters: feedComposition sets the intake and contents that the other three
        // read.
        feedComposition(r, v.Dt_DMIn);
        feedFibreIntakes(r);
        feedProteinIntakes(r);
        feedFatAndEnergyIntakes(r);
    }
    v.Dt_DMInSum = 0;
    v.Dt_AFIn = 0;
    for (const NasemFeedRow& r : s.feeds) {
        // Equals Dt_DMIn only when the shares add up to 1.
        v.Dt_DMInSum += r.Fd_DMIn;
        v.Dt_AFIn += r.Fd_AFIn;
    }
    // From here on Fd_DMInp is a percentage: 5 kg of a 20 kg diet becomes 25, not 0.25. It must
    // stay the last step, and running the stage again on the same state needs the fractions set
    // anew.
    for (NasemFeedRow& r : s.feeds) r.Fd_DMInp = ratio(r.Fd_DMIn, v.Dt_DMIn) * 100;
}

// The diet's intakes: the feeds' sums.
void dietIntakes(NasemState& s) {
    NasemVariables& v = s.v;
    // The loop only adds, so the totals must start from 0 on each run.
    v.Dt_NDFIn = v.Dt_NDFnfIn = v.Dt_ADFIn = v.Dt_LgIn = v.Dt_ForNDFIn = v.Dt_DigNDFIn_Base = 0;
    v.Dt_ForWetIn = v.Dt_PastIn = v.Dt_ForIn = v.Dt_StIn = v.Dt_WSCIn = v.Dt_CPIn = v.Dt_CPIn_ClfLiq = 0;
    v.Dt_TPIn = v.Dt_NPNCPIn = v.Dt_NPNIn = v.Dt_NPNDMIn = v.Dt_CPAIn = v.Dt_CPCIn = v.Dt_RUPBIn = 0;
    v.Dt_FAIn = v.Dt_FAhydrIn = v.Dt_AshIn = v.Dt_GEIn = v.Dt_DEIn_base_ClfLiq = v.Dt_DEIn_base_ClfDry = 0;
    v.Dt_FAIn_of.fill(0);
    // Kept apart so that the floor applies to the whole diet: feeds of -0.05 and 0.4 give 0.35,
    // not 0.4.
    double rupIn = 0;
    for (const NasemFeedRow& r : s.feeds) {
        v.Dt_NDFIn += r.Fd_NDFIn;
        // This and the forage NDF below are held per feed only as a percentage of dry matter, so
        // they are turned into kg here.
        v.Dt_NDFnfIn += r.Fd_NDFnf / 100 * r.Fd_DMIn;
        v.Dt_ADFIn += r.Fd_ADFIn;
        v.Dt_LgIn += r.Fd_LgIn;
        v.Dt_ForNDFIn += r.Fd_ForNDF / 100 * r.Fd_DMIn;
        v.Dt_DigNDFIn_Base += r.Fd_DigNDFIn_Base;
        v.Dt_ForWetIn += r.Fd_ForWetIn;
        v.Dt_PastIn += r.Fd_PastIn;
        v.Dt_ForIn += r.Fd_ForIn;
        v.Dt_StIn += r.Fd_StIn;
        v.Dt_WSCIn += r.Fd_WSCIn;
        v.Dt_CPIn += r.Fd_CPIn;
        v.Dt_CPIn_ClfLiq += r.Fd_CPIn_ClfLiq;
        v.Dt_TPIn += r.Fd_TPIn;
        v.Dt_NPNCPIn += r.Fd_NPNCPIn;
        v.Dt_NPNIn += r.Fd_NPNIn;
        v.Dt_NPNDMIn += r.Fd_NPNDMIn;
        v.Dt_CPAIn += r.Fd_CPAIn;
        v.Dt_CPCIn += r.Fd_CPCIn;
        v.Dt_RUPBIn += r.Fd_RUPBIn;
        rupIn += r.Fd_RUPIn;
        v.Dt_FAIn += r.Fd_FAIn;
        v.Dt_FAhydrIn += r.Fd_FAhydrIn;
        for (std::size_t a = 0; a < kFattyAcidCount; ++a) v.Dt_FAIn_of[a] += r.Fd_FAIn_of[a];
        v.Dt_AshIn += r.Fd_AshIn;
        v.Dt_GEIn += r.Fd_GEIn;
        v.Dt_DEIn_base_ClfLiq += r.Fd_DEIn_base_ClfLiq;
        v.Dt_DEIn_base_ClfDry += r.Fd_DEIn_base_ClfDry;
    }
    // Everything that is not pasture, taken from the summed intake and not from the target.
    v.Dt_PastSupplIn = v.Dt_DMInSum - v.Dt_PastIn;
    // The diet's undegraded protein is the feeds' sum; a diet cannot supply less than none.
    v.Dt_RUPIn = rupIn < 0 ? 0.0 : rupIn;
}

// The diet's fatty-acid classes and residual organic matter, and its composition in % of dry matter.
void dietComposition(NasemVariables& v) {
    auto fa = [&](FattyAcid a) { return v.Dt_FAIn_of[static_cast<std::size_t>(a)]; };
    v.Dt_UFAIn = fa(FattyAcid::C161) + fa(FattyAcid::C181t) + fa(FattyAcid::C181c) + fa(FattyAcid::C182) +
                 fa(FattyAcid::C183);
    v.Dt_MUFAIn = fa(FattyAcid::C161) + fa(FattyAcid::C181t) + fa(FattyAcid::C181c);
    // By difference this is C182 plus C183. Saturated fat is likewise the remainder, so fat not
    // assigned to one of the five unsaturated classes counts as saturated.
    v.Dt_PUFAIn = v.Dt_UFAIn - v.Dt_MUFAIn;
    v.Dt_SatFAIn = v.Dt_FAIn - v.Dt_UFAIn;
    v.Dt_rOMIn = v.Dt_DMIn - v.Dt_AshIn - v.Dt_NDFIn - v.Dt_StIn - v.Dt_FAhydrIn - v.Dt_TPIn - v.Dt_NPNDMIn;
    // The floor must come before Dt_rOM is derived below, so that the percentage cannot go
    // negative either.
    if (v.Dt_rOMIn < 0) v.Dt_rOMIn = 0;

    const double dmIn = v.Dt_DMIn;
    auto percent = [&](double amount) { return ratio(amount, dmIn) * 100; };
    // Dry matter over as-fed weight: 20 kg out of 50 kg is 40 %.
    v.Dt_DM = ratio(dmIn, v.Dt_AFIn) * 100;
    v.Dt_NDF = percent(v.Dt_NDFIn);
    v.Dt_ForNDF = percent(v.Dt_ForNDFIn);
    v.Dt_WSC = percent(v.Dt_WSCIn);
    v.Dt_rOM = percent(v.Dt_rOMIn);
    v.Dt_FA = percent(v.Dt_FAIn);
    v.Dt_CP = percent(v.Dt_CPIn);
    v.Dt_ForWet = percent(v.Dt_ForWetIn);
    v.Dt_For = percent(v.Dt_ForIn);
}

// The feed's minerals (g/d from % DM, mg/d from mg/kg) and vitamins.
void feedMineralIntakes(NasemFeedRow& r) {
    const NasemFeed& f = r.feed;
    const double dm = r.Fd_DMIn;
    // 20 kg of dry matter at 0.7 % is 0.14 kg, or 140 g.
    auto grams = [&](C c) { return dm * f[c] / 100 * 1000; };
    r.Fd_CaIn = grams(C::Fd_Ca);
    r.Fd_PIn = grams(C::Fd_P);
    r.Fd_NaIn = grams(C::Fd_Na);
    r.Fd_MgIn = grams(C::Fd_Mg);
    // Magnesium from mineral feeds is also kept apart, while Fd_MgIn still includes it.
    r.Fd_MgIn_min = f.category == FeedCategory::VitaminMineral ? r.Fd_MgIn : 0.0;
    r.Fd_KIn = grams(C::Fd_K);
    r.Fd_ClIn = grams(C::Fd_Cl);
    r.Fd_SIn = grams(C::Fd_S);
    // From here on contents are per kg of dry matter, so multiplying by kg is enough.
    r.Fd_CoIn = dm * f[C::Fd_Co];
    r.Fd_CrIn = dm * f[C::Fd_Cr];
    r.Fd_CuIn = dm * f[C::Fd_Cu];
    r.Fd_FeIn = dm * f[C::Fd_Fe];
    r.Fd_IIn = dm * f[C::Fd_I];
    r.Fd_MnIn = dm * f[C::Fd_Mn];
    r.Fd_SeIn = dm * f[C::Fd_Se];
    r.Fd_ZnIn = dm * f[C::Fd_Zn];
    r.Fd_VitAIn = dm * f[C::Fd_VitA];
    r.Fd_VitDIn = dm * f[C::Fd_VitD];
    r.Fd_VitEIn = dm * f[C::Fd_VitE];
    r.Fd_CholineIn = dm * f[C::Fd_Choline];
    r.Fd_BiotinIn = dm * f[C::Fd_Biotin];
    r.Fd_NiacinIn = dm * f[C::Fd_Niacin];
    r.Fd_B_CaroteneIn = dm * f[C::Fd_BCarotn];
}

// Adds the feed's minerals and vitamins to the diet's.
void addMineralIntakes(NasemVariables& v, const NasemFeedRow& r) {
    // Only adds: mineralIntakes must have cleared the totals and feedMineralIntakes filled the
    // row. A nutrient added there also needs a line here and a reset.
    v.Dt_CaIn += r.Fd_CaIn;
    v.Dt_PIn += r.Fd_PIn;
    v.Dt_NaIn += r.Fd_NaIn;
    v.Dt_MgIn += r.Fd_MgIn;
    v.Dt_MgIn_min += r.Fd_MgIn_min;
    v.Dt_KIn += r.Fd_KIn;
    v.Dt_ClIn += r.Fd_ClIn;
    v.Dt_SIn += r.Fd_SIn;
    v.Dt_CoIn += r.Fd_CoIn;
    v.Dt_CrIn += r.Fd_CrIn;
    v.Dt_CuIn += r.Fd_CuIn;
    v.Dt_FeIn += r.Fd_FeIn;
    v.Dt_IIn += r.Fd_IIn;
    v.Dt_MnIn += r.Fd_MnIn;
    v.Dt_SeIn += r.Fd_SeIn;
    v.Dt_ZnIn += r.Fd_ZnIn;
    v.Dt_VitAIn += r.Fd_VitAIn;
    v.Dt_VitDIn += r.Fd_VitDIn;
    v.Dt_VitEIn += r.Fd_VitEIn;
    v.Dt_CholineIn += r.Fd_CholineIn;
    v.Dt_BiotinIn += r.Fd_BiotinIn;
    v.Dt_NiacinIn += r.Fd_NiacinIn;
    v.Dt_B_CaroteneIn += r.Fd_B_CaroteneIn;
}

// Minerals and vitamins of each feed and of the diet.
void mineralIntakes(NasemState& s) {
    NasemVariables& v = s.v;
    v.Dt_CaIn = v.Dt_PIn = v.Dt_NaIn = v.Dt_MgIn = v.Dt_MgIn_min = v.Dt_KIn = v.Dt_ClIn = v.Dt_SIn = 0;
    v.Dt_CoIn = v.Dt_CrIn = v.Dt_CuIn = v.Dt_FeIn = v.Dt_IIn = v.Dt_MnIn = v.Dt_SeIn = v.Dt_ZnIn = 0;
    v.Dt_VitAIn = v.Dt_VitDIn = v.Dt_VitEIn = v.Dt_CholineIn = v.Dt_BiotinIn = v.Dt_NiacinIn = 0;
    v.Dt_B_CaroteneIn = 0;
    for (NasemFeedRow& r : s.feeds) {
        feedMineralIntakes(r);
        addMineralIntakes(v, r);
    }
}

// The diet's minerals (% DM for the macro minerals, mg/kg for the others) and vitamins, per kg.
void dietMineralContents(NasemVariables& v) {
    const double dmIn = v.Dt_DMIn;
    // The reverse of the grams conversion: 140 g in 20 kg is 7 g per kg, or 0.7 %.
    auto macro = [&](double grams) { return ratio(grams, dmIn) / 1000 * 100; };
    v.Dt_Ca = macro(v.Dt_CaIn);
    v.Dt_P = macro(v.Dt_PIn);
    v.Dt_Na = macro(v.Dt_NaIn);
    v.Dt_Mg = macro(v.Dt_MgIn);
    v.Dt_K = macro(v.Dt_KIn);
    v.Dt_Cl = macro(v.Dt_ClIn);
    v.Dt_S = macro(v.Dt_SIn);
    v.Dt_Co = ratio(v.Dt_CoIn, dmIn);
    v.Dt_Cr = ratio(v.Dt_CrIn, dmIn);
    v.Dt_Cu = ratio(v.Dt_CuIn, dmIn);
    v.Dt_Fe = ratio(v.Dt_FeIn, dmIn);
    v.Dt_I = ratio(v.Dt_IIn, dmIn);
    v.Dt_Mn = ratio(v.Dt_MnIn, dmIn);
    v.Dt_Se = ratio(v.Dt_SeIn, dmIn);
    v.Dt_Zn = ratio(v.Dt_ZnIn, dmIn);
    v.Dt_VitA = ratio(v.Dt_VitAIn, dmIn);
    v.Dt_VitD = ratio(v.Dt_VitDIn, dmIn);
    v.Dt_VitE = ratio(v.Dt_VitEIn, dmIn);
    v.Dt_Choline = ratio(v.Dt_CholineIn, dmIn);
    v.Dt_Biotin = ratio(v.Dt_BiotinIn, dmIn);
    v.Dt_Niacin = ratio(v.Dt_NiacinIn, dmIn);
    v.Dt_B_Carotene = ratio(v.Dt_B_CaroteneIn, dmIn);
}

}  // namespace

// The order is binding: digestibilities and energy values come before the intakes, calfIntakeSplit
// sets the diet intake that feedIntakes needs, and the composition steps divide totals already
// summed. Shares must arrive as fractions and leave as percentages.
void nasemFeedLevelStage(NasemState& s) {
    feedNdfDigestibility(s);
    dietAdfToNdf(s);
    nasemNutrientEnergyValues(s.v);
    feedGrossEnergy(s);
    calfIntakeSplit(s);
    feedIntakes(s);
    dietIntakes(s);
    dietComposition(s.v);
    mineralIntakes(s);
    dietMineralContents(s.v);
}

// Copies the constants into the state, where feedGrossEnergy reads them; it has to run before that
// step.
void nasemNutrientEnergyValues(NasemVariables& v) {
    v.En_FA = kNasem_En_FA;
    v.En_CP = kNasem_En_CP;
    v.En_NDF = kNasem_En_NDF;
    v.En_NPNCP = kNasem_En_NPNCP;
    v.En_rOM = kNasem_En_rOM;
    v.En_St = kNasem_En_St;
}

}  // namespace navo
