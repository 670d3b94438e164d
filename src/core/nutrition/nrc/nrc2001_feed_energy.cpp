/*
 * Turns a feed's analysis into energy in two stages. The maintenance stage finds digestible
 * fractions, TDN and DE; the intake stage takes that DE with a discount and gives ME and the net
 * energies. The discount comes from a whole diet's TDN and intake multiple, so a caller computes
 * it between the two stages. Feed kinds are told apart by text held in the category and the
 * equation class.
 */
#include "core/nutrition/nrc/nrc2001_feed_energy.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace navo {

namespace {

// The feed tests look for the text anywhere in the field, letter case counting.
bool holds(const std::string& field, std::string_view text) {
    return field.find(text) != std::string::npos;
}

}  // namespace

Nrc2001MaintenanceEnergy nrc2001MaintenanceEnergy(const Nrc2001FeedComposition& feed) {
    const double ee = feed.ee, cp = feed.cp, ndf = feed.ndf, ash = feed.ash;
    const bool fat = holds(feed.category, "Fat");
    const bool animalProtein = holds(feed.category, "Animal Protein");

    Nrc2001MaintenanceEnergy e;
    e.nfc = 100 - ndf - cp - ee - ash + feed.ndfip;
    e.tdNfc = kNrc2001NfcDigest * e.nfc * feed.paf;
    if (cp > 0) {
        // The forage form decays exponentially with the bound protein, the last form falls in a
        // straight line. With CP 20 and ADFIP 1 they give 18.8 and 19.6. All this sits under cp >
        // 0 because two forms divide by it.
        if (holds(feed.eneqClass, "Forage"))
            e.tdCp = cp * std::exp(-1.2 * feed.adfip / cp);
        else if (animalProtein)
            e.tdCp = feed.cpDigest * cp;
        else
            e.tdCp = (1 - 0.4 * feed.adfip / cp) * cp;
    }
    e.tdFa = ee < 1 ? 0 : ee - 1;
    // A 0 here also selects the equation: a feed that is neither fat nor animal protein then takes
    // one of the forms without NDF below.
    e.tdNdf = ndf > feed.ndfip ? feed.ndfDigest * ndf : 0;

    if (fat) {
        if (holds(feed.eneqClass, "Fatty Acid")) {
            e.tdn = ee * feed.fatDigest * 2.25;
            e.de = 0.094 * feed.fatDigest * ee;
        } else {
            e.tdn = 10 + (ee - 10) * feed.fatDigest * 2.25;
            e.de = feed.fatDigest * (ee - 10) * 0.094 + 0.43;
        }
    } else if (animalProtein) {
        e.tdn = feed.cpDigest * cp + (ee - 1) * 2.25 + kNrc2001NfcDigest * (100 - cp - ash - ee) - 7;
        e.de = 0.042 * e.tdNfc + 0.056 * e.tdCp + 0.094 * e.tdFa - 0.3;
    } else if (e.tdNdf > 0) {
        // The summative equations.
        e.tdn = e.tdNfc + e.tdCp + 2.25 * e.tdFa + e.tdNdf - 7;
        e.de = 0.042 * e.tdNfc + 0.042 * e.tdNdf + 0.056 * e.tdCp + 0.094 * e.tdFa - 0.3;
    } else if (cp > 0) {
        const double protein = cp * (1 - 0.4 * feed.adfip / cp);
        const double rest = 100 - cp - ee - ash;
        e.tdn = 0.98 * feed.paf * rest + protein + 2.25 * (ee - 1) - 7;
        e.de = 0.98 * feed.paf * 0.042 * rest + 0.056 * protein + 0.094 * (ee - 1) - 0.3;
    } else {
        const double rest = 100 - ee - ash;
        e.tdn = 0.98 * feed.paf * rest + 2.25 * (ee - 1) - 7;
        e.de = 0.98 * feed.paf * 0.042 * rest + 0.094 * (ee - 1) - 0.3;
    }
    // Comes last to override whichever branch ran; the digestible fractions keep their values.
    if (holds(feed.category, "Vitamin/Mineral")) e.tdn = e.de = 0;
    return e;
}

// At 72 % TDN and 3 times maintenance the drop is 2.66 x 2 = 5.32, so the discount is 66.68 / 72 =
// 0.926. At 62 % and 4 times, 59.42 would fall under 60, so it is 60 / 62 = 0.968.
double nrc2001Discount(double tdnPercent, double intakeMultiple) {
    const double drop = std::max(0.0, (0.18 * tdnPercent - 10.3) * (intakeMultiple - 1));
    double discount = 1;
    if (tdnPercent < 60)
        discount = 1;
    else if (tdnPercent > 60 && tdnPercent - drop < 60)
        discount = 60 / tdnPercent;
    else if (tdnPercent > 0)
        discount = (tdnPercent - drop) / tdnPercent;
    return discount < 0 ? 1 : discount;
}

Nrc2001IntakeEnergy nrc2001IntakeEnergy(const Nrc2001FeedComposition& feed, double de, double discount,
                                        Nrc2001Animal animal) {
    const bool heifer = animal == Nrc2001Animal::ReplacementHeifer;
    const bool calf = animal == Nrc2001Animal::YoungCalf;
    const double ee = feed.ee;

    Nrc2001IntakeEnergy e;
    e.discountedDe = discount * de;
    if (ee >= 3) {
        e.me = heifer ? 0.82 * de : 1.01 * e.discountedDe - 0.45 + 0.0046 * (ee - 3.0);
        e.nel = 0.703 * e.me - 0.19 + ((0.097 * e.me + 0.19) / 97.0) * (ee - 3.0);
    } else {
        e.me = (heifer || calf) ? 0.82 * de : 1.01 * e.discountedDe - 0.45;
        e.nel = 0.703 * e.me - 0.19;
    }
    if (!holds(feed.category, "Fat")) {
        // NEm and NEg start from the undiscounted DE even where ME above used the discounted one.
        const double m = 0.82 * de;
        e.meForNeg = m;
        e.neg = std::max(0.0, 1.42 * m - 0.174 * m * m + 0.0122 * m * m * m - 1.65);
        e.nem = 1.37 * m - 0.138 * m * m + 0.0105 * m * m * m - 1.12;
    } else {
        // Replaces the ME and NEL set above, for a heifer too. ME must be set before NEm and NEg,
        // which read it.
        e.me = e.discountedDe;
        e.nel = 0.8 * e.discountedDe;
        e.nem = 0.8 * e.me;
        e.neg = 0.55 * e.me;
    }
    // A feed with DE 0 shows the need: for a cow its ME comes out at -0.45.
    e.me = std::max(0.0, e.me);
    e.nel = std::max(0.0, e.nel);
    e.nem = std::max(0.0, e.nem);
    e.neg = std::max(0.0, e.neg);
    return e;
}

// NDF 45, NDFIP 3 and lignin 6 leave 42 nitrogen-free, giving 0.75 x 36 x 0.727 / 45 = 0.44.
double nrc2001NdfDigestibility(double ndf, double ndfip, double lignin) {
    const double nitrogenFree = ndf - ndfip;
    if (ndf == 0 || nitrogenFree <= lignin) return 0;
    return 0.75 * (nitrogenFree - lignin) * (1 - std::pow(lignin / nitrogenFree, 0.667)) / ndf;
}

}  // namespace navo
