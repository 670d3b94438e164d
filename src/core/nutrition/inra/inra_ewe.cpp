#include "core/nutrition/inra/inra_ewe.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

// The weeks of a pregnancy as the model counts them.
constexpr double kPregnancyWeeks = kInraEweWeeksToLambingRange.high;

// A ewe carries lambs when weeks to lambing are given and her litter holds lambs; the form refuses
// weeks to lambing with no lambs in the litter.
bool pregnant(const InraEweInputs& in) {
    return in.nWeeksToLambing > 0 && in.nLitterSize > 0;
}

// The litter birth weight the pregnancy terms take: a ewe that is not pregnant carries no litter,
// whatever the form proposed.
double carriedLitterWeight(const InraEweInputs& in) {
    return pregnant(in) ? in.nLitterBirthWeight : 0;
}

// The last six weeks before lambing: only then do the pregnancy terms of energy, protein, calcium and
// phosphorus count, for earlier their fitted curves fall below zero and would take from her maintenance;
// the other minerals and the vitamins add their allowances for it too. A ewe that is not pregnant gets
// none of them: the equations' fixed terms are those of a pregnancy.
bool latePregnant(const InraEweInputs& in) {
    return pregnant(in) && in.nWeeksToLambing <= 6;
}

// A ewe gives milk or suckles when a milk yield or a litter gain is given; otherwise she is dry and the
// lactation equations' fixed terms, which belong to a lactation, do not count.
bool lactating(const InraEweInputs& in) {
    return in.nMilkYield > 0 || in.nLitterGain > 0;
}

// The energy of a litre of her milk, UFL: from fat and protein in g/l, a gram of protein carrying about
// 0.6 of the energy of a gram of fat, so ewe milk comes to about 0.7 UFL a litre.
double milkEnergyPerLitre(const InraEweInputs& in) {
    return 0.686 * (0.0071 * in.nMilkFat + 0.0043 * in.nMilkProtein + 0.2224);
}

// The litter-gain equations fall with the days in milk and pass below zero late in lactation, and the
// protein of pregnancy passes below zero in the sixth week for a litter under 0.6 kg; a need below zero
// counts as none.
double notBelowZero(double need) {
    return std::max(need, 0.0);
}

// Her lactation energy by the litter-gain equation, UFL/d.
double litterGainEnergy(const InraEweInputs& in) {
    const double dim = in.nDaysInMilk, gl = in.nLitterGain;
    return notBelowZero(-0.0274 * gl * dim - 0.0007 * dim + 3.66 * gl + 0.0602);
}

// Her lambs suckle: a litter gaining and not weaned. Her litter's gain then stands for a yield of milk.
bool suckling(const InraEweInputs& in) {
    return !in.lLambsWeaned && in.nLitterGain > 0;
}

// The milk yield, l/d, whose energy by the milk equation, at the form's fat and protein, equals her
// litter-gain lactation energy, to the hundredth of a litre the yield box holds; 0 when her lambs do not
// suckle, or once that energy has fallen to 0.
double litterMilkEquivalent(const InraEweInputs& in) {
    return suckling(in) ? MROUND(litterGainEnergy(in) / milkEnergyPerLitre(in), 2) : 0;
}

// Every lactation term follows one measure of her milk. While her lambs suckle, the larger of the yield
// typed and the one her litter's gain stands for, on any day: her litter's gain when no yield is typed or
// the yield typed is not above its own (a yield typed equal to it gives the figures of none typed, and a
// smaller one no fewer); otherwise, and once the lambs are weaned or when no litter gains, the yield
// typed with its fat and protein.
bool suckledFromLitterGain(const InraEweInputs& in) {
    return suckling(in) && in.nMilkYield <= litterMilkEquivalent(in);
}

// Her milk's fat and protein choose a figure when a yield is typed, or when the yield her litter's gain
// stands for is above 0 (late in a suckling the litter-gain energy falls to 0 and stands for no milk).
bool milkSolidsRead(const InraEweInputs& in) {
    return in.nMilkYield > 0 || (suckling(in) && litterGainEnergy(in) > 0);
}

// The day whose lactation-week rule reads the capacity of a ewe whose typed yield measures her lactation
// from her fourth week on: the rule of weeks 7 to 20 falls with the day at a given litter gain (a
// suckler's lambs are weaned by about day 120, when its term in the gain vanishes), while a dairy ewe is
// milked to day 180-210 and more; read on one day it follows her yield and not the day.
constexpr double kCapacityReadingDay = 60;

// The litter gain, kg/d, whose lactation energy by the litter-gain equation on day `dim` equals that of
// her typed yield by the milk equation (the inverse of litterMilkEquivalent), to the litter-gain box's 3
// decimals and held to its range.
double milkLitterGain(const InraEweInputs& in, double dim) {
    const double gain =
        (in.nMilkYield * milkEnergyPerLitre(in) + 0.0007 * dim - 0.0602) / (3.66 - 0.0274 * dim);
    return std::clamp(MROUND(gain, 3), kInraEweLitterGainRange.low, kInraEweLitterGainRange.high);
}

// The lactation-week rules of the capacity on day `dim` at litter gain `gl`, or nothing in week 0 and
// after week 20.
std::optional<double> lactationWeekCapacity(double base, double dim, double gl) {
    const double week = MROUND(dim / 7, 0);
    if (week >= 1 && week <= 3) return 0.8 * (3.0 * gl + base);
    if (week >= 3 && week <= 6) return 3.0 * gl + base;
    if (week >= 7 && week <= 20) return base - 0.027 * dim * gl + 3.244 * gl - 0.001 * dim;
    return std::nullopt;
}

// The capacity the typed yield of a ewe whose milk measures her lactation gives her, and the litter gain
// and the day it was read at; nothing in week 0, where she keeps the base. From week 4 on, the rule of
// weeks 7 to 20 on day 60 at the gain her yield stands for on day 60; in weeks 1 to 3 the rule of those
// weeks at the gain it stands for on her own day, never above the day-60 figure.
struct MilkCapacity {
    double capacity, gain, day;
};
std::optional<MilkCapacity> milkCapacity(const InraEweInputs& in, double base) {
    const double week = MROUND(in.nDaysInMilk / 7, 0);
    if (week < 1) return std::nullopt;
    const double daySixtyGain = milkLitterGain(in, kCapacityReadingDay);
    const MilkCapacity daySixty{*lactationWeekCapacity(base, kCapacityReadingDay, daySixtyGain), daySixtyGain,
                                kCapacityReadingDay};
    if (week > 3) return daySixty;
    const double ownGain = milkLitterGain(in, in.nDaysInMilk);
    const double own = *lactationWeekCapacity(base, in.nDaysInMilk, ownGain);
    if (own > daySixty.capacity) return daySixty;
    return MilkCapacity{own, ownGain, in.nDaysInMilk};
}

void energy(InraEweResult& r) {
    const auto& in = r.in;
    r.nUflMaint = 0.0345 * std::pow(in.nLiveWeight, 0.75);
    r.nUflActivity = 0;
    switch (in.cGrazingDistance) {
        case InraGrazing::Near:
            r.nUflMaint *= 1.1;
            break;
        case InraGrazing::Middle:
            r.nUflMaint *= 1.2;
            break;
        case InraGrazing::Housed:
            break;
        case InraGrazing::Far:
            // The walking cost in kcal, brought to Mcal and then to UFL: only "Fazla" reads the distances.
            if (in.nVerticalKm > 0 && in.nHorizontalKm > 0)
                r.nUflActivity =
                    in.nLiveWeight * (0.62 * in.nHorizontalKm + 6.69 * in.nVerticalKm) / 1000 / 1.76;
            break;
    }
    const double wbl = in.nWeeksToLambing, bwl = carriedLitterWeight(in);
    r.nUflPregnancy = latePregnant(in) ? -0.0145 * wbl * bwl + 0.0896 * bwl - 0.0096 * wbl + 0.0751 : 0;
    const double milk = in.nMilkYield * milkEnergyPerLitre(in);
    r.nUflLactation = !lactating(in) ? 0 : suckledFromLitterGain(in) ? litterGainEnergy(in) : milk;
    r.nUflGain = in.nDailyGain > 0 && r.nDaysPregnant <= 100 ? 0.28 * in.nDailyGain / 100 : 0;
    r.nUflTotal = r.nUflMaint + r.nUflActivity + r.nUflPregnancy + r.nUflLactation + r.nUflGain;
}

void protein(InraEweResult& r) {
    const auto& in = r.in;
    const double lw = in.nLiveWeight, wbl = in.nWeeksToLambing, bwl = carriedLitterWeight(in);
    constexpr double k = 0.58;                            // nPdiEfficiency: efficiency of PDI use
    constexpr double kIndigestibleOM = 915 * (1 - 0.56);  // nIndigestibleOM: g/kg DM
    r.nIntake = lw * 2.09 / 100;
    r.nPdiFaecal = r.nIntake * 0.5 * (5.7 + 0.074 * kIndigestibleOM) / k;
    r.nPdiUrinary = 0.312 * lw;
    r.nPdiScurf = 0.2 * std::pow(lw, 0.6) / k;
    r.nPdiMaint = r.nPdiFaecal + r.nPdiUrinary + r.nPdiScurf;
    r.nPdiMetabolic = 0.22 * std::pow(lw, 0.75) / k;
    r.nPdiPregnancy =
        latePregnant(in) ? notBelowZero((-1.28 * wbl * bwl + 12.6 * bwl - 3.41 * wbl + 17.6) * 0.58 / k) : 0;
    const double dim = in.nDaysInMilk, gl = in.nLitterGain;
    const double milk = in.nMilkYield * in.nMilkProtein / k;
    const double litter = notBelowZero((-3.22 * gl * dim - 0.018 * dim + 420 * gl + 4.64) * 0.58 / k);
    // A yield typed above the one her suckling litter stands for never gives her less protein than her
    // litter's gain does: the two equations are matched on energy, and the litter-gain protein outlasts
    // its energy late in lactation, or outweighs a milk very poor in protein.
    r.nPdiLactation = !lactating(in)              ? 0
                      : suckledFromLitterGain(in) ? litter
                      : suckling(in)              ? std::max(milk, litter)
                                                  : milk;
    r.nPdiGain = in.nDailyGain > 0 && r.nDaysPregnant <= 100 ? 0.13 * in.nDailyGain / k : 0;
    r.nPdiTotal = r.nPdiMaint + r.nPdiMetabolic + r.nPdiPregnancy + r.nPdiLactation + r.nPdiGain;
}

// The milk yield her minerals, vitamins and intake capacity read: the yield typed, or, while her lambs
// suckle, the yield her litter-gain lactation energy stands for (litterMilkEquivalent) where that is not
// below it (suckledFromLitterGain; the same yield typed gives the same figures). Otherwise a suckling ewe
// at the peak of her lactation would keep a dry ewe's calcium and phosphorus, and a small yield typed
// would give her fewer minerals than none typed.
void milkStoodFor(InraEweResult& r) {
    const auto& in = r.in;
    r.nMilkEquivalent = litterMilkEquivalent(in);
    r.lMilkFromLitterGain = r.nMilkEquivalent > 0 && suckledFromLitterGain(in);
    r.nMilkYield = r.lMilkFromLitterGain ? r.nMilkEquivalent : in.nMilkYield;
}

void minerals(InraEweResult& r) {
    const auto& in = r.in;
    const double lw = in.nLiveWeight, mw = in.nMatureWeight, adg = in.nDailyGain, my = r.nMilkYield;
    const double wbl = in.nWeeksToLambing, bwl = carriedLitterWeight(in), dmi = r.nIntake;
    const double adgKg = adg / 1000;
    const bool late = latePregnant(in), milking = my > 0;
    const double sizeRatio = std::pow(mw, 0.28) * std::pow(lw, -0.28);
    r.nCaAbsPregnancy = late ? (0.0093 * wbl * wbl - 0.127 * wbl + 0.571) * bwl + 0.263 : 0;
    r.nPAbsPregnancy = late ? (-0.03 * wbl + 0.24) * bwl - 0.04 * wbl + 0.33 : 0;
    r.nCaAbs = (0.67 * dmi + 0.01 * lw) + 0.015 * lw + (6.75 * sizeRatio + 1.2) / 1000 * adg +
               r.nCaAbsPregnancy + 1.9 * my;
    r.nPAbs = (0.905 * dmi + 0.002 * lw + 0.3) + (3.19 * sizeRatio + 1.2) / 1000 * adg + r.nPAbsPregnancy +
              1.5 * my;
    r.nCaTotal = MROUND(r.nCaAbs / kInraCaAbsCoef, 2);
    r.nPTotal = MROUND(r.nPAbs / kInraPAbsCoef, 2);
    r.nMgAbs = 0.014 * lw + 0.4 * adgKg + (late ? 0.03 : 0) + (milking ? 0.18 * my : 0);
    r.nPotassium = lw * (milking ? 0.115 : 0.07) + 1.8 * adgKg + (late ? 0.2 : 0) + (milking ? 1.4 * my : 0);
    r.nSodium =
        0.015 * lw + (milking ? 0.023 : 0) * lw + 0.9 * adgKg + (late ? 0.3 : 0) + (milking ? 0.45 * my : 0);
    r.nChlorine =
        0.023 * lw + 0.035 * lw + (adgKg > 0 ? 0.7 * adgKg : 0) + (late ? 0.4 : 0) + (milking ? 0.15 : 0);
    r.nSulphur = 2.0 * dmi + 2.7 * dmi;
    r.nMgAbsCoef = 0.456 - 0.004 * (r.nPotassium / dmi);
    r.nMgTotal = MROUND(r.nMgAbs / r.nMgAbsCoef, 2);
}

void vitamins(InraEweResult& r) {
    const auto& in = r.in;
    const double lw = in.nLiveWeight;
    const bool late = latePregnant(in), milking = r.nMilkYield > 0;
    r.nVitA = 333 * lw + (late ? 152 * lw : 0) + (milking ? 178 * lw : 0);
    r.nVitD = 1000 * r.nIntake;
    r.nVitE = 10 * lw + (late ? 6 * lw : 0) + (milking ? 6 * lw : 0);
}

// Her litter's gain measures her lactation and stands for a yield above 0: her capacity takes the
// lactation-week rules at that gain.
bool capacityByLitterGain(const InraEweResult& r) {
    return r.lMilkFromLitterGain;
}

// A ewe whose litter's gain measures her lactation and stands for milk takes the lactation-week rules at
// that gain (the base in week 0 and after week 20). A ewe whose typed yield measures it (milked, her
// lambs weaned, or giving more than her litter stands for) takes what that yield gives (milkCapacity),
// never below the base and, more than 100 days pregnant, never below the pregnancy rule; a litter gain
// typed beside it gives her the week rule of her day at that gain where that is more. Any other ewe
// takes the pregnancy rule more than 100 days pregnant, else the base.
void intakeCapacity(InraEweResult& r) {
    const auto& in = r.in;
    const double base = (0.1 - 0.01 * in.nBodyCondition) * std::pow(in.nLiveWeight, 0.75);
    const double pregnancy = base + 0.0503 * in.nLitterBirthWeight - 0.152 * in.nLitterSize;
    const bool latePregnancy = r.nDaysPregnant > 100;
    r.nIntakeCapacity = base;
    r.nCapacityLitterGain.reset();
    r.nCapacityReadingDay = 0;
    if (capacityByLitterGain(r)) {
        if (auto weeks = lactationWeekCapacity(base, in.nDaysInMilk, in.nLitterGain))
            r.nIntakeCapacity = *weeks;
        return;
    }
    if (!(in.nMilkYield > 0)) {
        if (latePregnancy) r.nIntakeCapacity = pregnancy;
        return;
    }
    // Her milk's figure, said in the description only where it raises her capacity above the base and
    // is the one taken.
    const auto milk = milkCapacity(in, base);
    if (milk && milk->capacity > base) {
        r.nIntakeCapacity = milk->capacity;
        r.nCapacityLitterGain = milk->gain;
        r.nCapacityReadingDay = milk->day;
    }
    const auto byOther = [&r](double capacity) {
        if (!(capacity > r.nIntakeCapacity)) return;
        r.nIntakeCapacity = capacity;
        r.nCapacityLitterGain.reset();
        r.nCapacityReadingDay = 0;
    };
    if (latePregnancy) byOther(pregnancy);
    if (in.nLitterGain > 0)
        if (auto weeks = lactationWeekCapacity(base, in.nDaysInMilk, in.nLitterGain)) byOther(*weeks);
}

// What a ewe that gives no milk shows for her milk's fat and protein, which then choose no figure.
constexpr const char* kNoMilkText = "süt yok";

// A description line of the milk's fat or protein: the figure when she gives milk or suckles.
std::string milkLine(const std::string& label, double value, const InraEweInputs& in) {
    return inraEweReads(InraEweField::MilkFat, in) ? descriptionLine(label, value, 5, 3)
                                                   : label + kNoMilkText;
}

// What the description and the report say of a suckling ewe's milk taken from her litter's gain: the
// yield typed (0 included) and the larger one her litter's gain stands for.
std::string milkFromLitterText(const InraEweResult& r) {
    return "Girilen süt verimi " + formatFixed(r.in.nMilkYield, 2) + " l/gün; batın artışının karşılığı " +
           formatFixed(r.nMilkYield, 2) + " l/gün alındı";
}

// What the description and the report say of a capacity taken from her typed yield at the litter gain it
// stands for, and on which day's reading; nothing otherwise.
std::optional<std::string> capacityFromMilkText(const InraEweResult& r) {
    if (!r.nCapacityLitterGain) return std::nullopt;
    const std::string gain = "Kapasite: süt veriminin karşılığı batın artışı " +
                             formatFixed(*r.nCapacityLitterGain, 3) + " kg/gün";
    if (r.nCapacityReadingDay == kCapacityReadingDay)
        return gain + ", " + formatFixed(kCapacityReadingDay, 0) + ". gün okunuşuyla";
    return gain + " ile hesaplandı";
}

// What the description and the report show in place of a figure the ewe as typed does not read.
constexpr const char* kNotReadText = "—";

// A description line of `field`'s value, or of kNotReadText when the ewe does not read it.
std::string readLine(InraEweField field, const InraEweInputs& in, const std::string& label, double value,
                     unsigned decimals) {
    return inraEweReads(field, in) ? descriptionLine(label, value, 5, decimals) : label + kNotReadText;
}

// Whether the lambs are weaned, as the description and the report say it.
const char* weanedText(const InraEweInputs& in) {
    return in.lLambsWeaned ? "Evet" : "Hayır";
}

}  // namespace

const char* inraGrazingName(InraGrazing grazing) {
    switch (grazing) {
        case InraGrazing::Housed:
            return "İçeride";
        case InraGrazing::Near:
            return "0<-<5 km";
        case InraGrazing::Middle:
            return "5-8 km";
        case InraGrazing::Far:
            return "Fazla";
    }
    return "";
}

bool inraEweReads(InraEweField field, const InraEweInputs& in) {
    using F = InraEweField;
    switch (field) {
        case F::MilkFat:
        case F::MilkProtein:
            return milkSolidsRead(in);
        case F::MatureWeight:
            // Only the calcium and phosphorus of a gain read it.
            return in.nDailyGain > 0;
        case F::DaysInMilk:
            // Only the litter-gain equations and the lactation weeks of the capacity, both written in
            // the litter's gain, read them: a suckling ewe's, and a milked ewe's at her litter's gain or
            // at the gain her milk stands for.
            return in.nMilkYield > 0 || (in.nLitterGain > 0 && !in.lLambsWeaned);
        case F::LitterWeight:
        case F::LitterGain:
            return in.nLitterSize > 0;
        case F::Vertical:
        case F::Horizontal:
            return in.cGrazingDistance == InraGrazing::Far;
        default:
            return true;
    }
}

InraFields<InraEweField> inraEweFields(const InraEweInputs& in) {
    using F = InraEweField;
    const auto reads = [&in](F field) { return inraEweReads(field, in); };
    // A litter size that is no number (more decimals than the box holds) does not ask for weeks to
    // lambing either: the refusal names the litter size itself.
    const bool noLambs = !(in.nLitterSize > 0);
    return {{F::LiveWeight, kInraEweWeightRange, in.nLiveWeight},
            {F::DailyGain, kInraEweGainRange, in.nDailyGain},
            {F::MatureWeight, kInraEweMatureWeightRange, in.nMatureWeight, reads(F::MatureWeight)},
            {F::Condition, kInraEweConditionRange, in.nBodyCondition},
            {F::MilkYield, kInraEweMilkRange, in.nMilkYield},
            {F::MilkFat, kInraEweFatRange, in.nMilkFat, reads(F::MilkFat)},
            {F::MilkProtein, kInraEweProteinRange, in.nMilkProtein, reads(F::MilkProtein)},
            {F::DaysInMilk, kInraEweDaysInMilkRange, in.nDaysInMilk, reads(F::DaysInMilk)},
            {.field = F::WeeksToLambing,
             .range = kInraEweWeeksToLambingRange,
             .value = in.nWeeksToLambing,
             .blankTaken = noLambs},
            {F::LitterWeight, kInraEweLitterWeightRange, in.nLitterBirthWeight, reads(F::LitterWeight)},
            {F::LitterGain, kInraEweLitterGainRange, in.nLitterGain, reads(F::LitterGain)},
            {F::LitterSize, kInraEweLitterSizeRange, in.nLitterSize},
            {F::Vertical, kInraEweVerticalRange, in.nVerticalKm, reads(F::Vertical)},
            {F::Horizontal, kInraEweHorizontalRange, in.nHorizontalKm, reads(F::Horizontal)}};
}

std::optional<InraEweRefusal> inraEweInputsMessage(const InraEweInputs& in) {
    using F = InraEweField;
    if (auto r = inraRangeRefusal(inraEweFields(in))) return r;
    // A ewe without lambs in her litter is not pregnant and suckles none: weeks to lambing, a litter
    // birth weight or a litter gain above 0 contradict her litter size, and are never dropped unsaid.
    if (in.nLitterSize == 0)
        for (const auto& [field, range, value] :
             {std::tuple{F::WeeksToLambing, kInraEweWeeksToLambingRange, in.nWeeksToLambing},
              std::tuple{F::LitterWeight, kInraEweLitterWeightRange, in.nLitterBirthWeight},
              std::tuple{F::LitterGain, kInraEweLitterGainRange, in.nLitterGain}})
            if (value > 0)
                return InraEweRefusal{field, inraCaption(range) +
                                                 ", batında kuzu sayısı 0 iken 0 olmalı ya da boş "
                                                 "bırakılmalıdır: " +
                                                 inraShortNumber(value)};
    const InraEweResult r = computeInraEwe(in);
    // The yield her litter's gain stands for lies within the milk box's range, as a yield typed must.
    if (r.nMilkEquivalent > kInraEweMilkRange.high)
        return InraEweRefusal{
            F::LitterGain,
            "Batın ağırlık artışı " + inraShortNumber(in.nLitterGain) + " kg/gün, laktasyon günü " +
                inraShortNumber(in.nDaysInMilk) + ", süt yağı " + inraShortNumber(in.nMilkFat) +
                " g/lit ve süt proteini " + inraShortNumber(in.nMilkProtein) + " g/lit ile " +
                formatFixed(r.nMilkEquivalent, 2) + " lit/gün süt verimine karşılık gelir; " +
                inraCaption(kInraEweMilkRange) + " en çok " + inraShortNumber(kInraEweMilkRange.high) +
                " olabilir. Batın ağırlık artışını, süt yağını ve proteinini kontrol ediniz!"};
    // The capacity to two decimals, as the report prints it. That of a suckling ewe falls with her
    // litter's gain late in lactation, that of a ewe late in pregnancy with her lambs (see intakeCapacity).
    if (MROUND(r.nIntakeCapacity, 2) <= 0) {
        const bool byLitter = capacityByLitterGain(r);
        std::string named = "Canlı ağırlık " + inraShortNumber(in.nLiveWeight) +
                            " kg, vücut kondisyon skoru " + inraShortNumber(in.nBodyCondition);
        named += byLitter ? ", laktasyon günü " + inraShortNumber(in.nDaysInMilk) +
                                ", batın ağırlık artışı " + inraShortNumber(in.nLitterGain) + " kg/gün"
                          : ", doğumda batın ağırlığı " + inraShortNumber(in.nLitterBirthWeight) +
                                " kg, batında kuzu sayısı " + inraShortNumber(in.nLitterSize);
        return InraEweRefusal{
            byLitter ? F::LitterGain : F::LitterSize,
            inraNonPositiveText(
                "tüketim kapasitesi " + modelNumberTrimmed(r.nIntakeCapacity, 12, 2) + " UEM/Gün", named)};
    }
    // The potassium of a high yield can outrun the intake, which takes the magnesium coefficient below 0.
    if (r.nMgAbsCoef <= 0)
        return InraEweRefusal{
            r.lMilkFromLitterGain ? F::LitterGain : F::MilkYield,
            inraNonPositiveText("magnezyumun emilim katsayısı " + modelNumberTrimmed(r.nMgAbsCoef, 12, 2),
                                "Canlı ağırlık " + inraShortNumber(in.nLiveWeight) + " kg, süt verimi " +
                                    inraShortNumber(r.nMilkYield) +
                                    (r.lMilkFromLitterGain ? " lit/gün (batın artışından)" : " lit/gün") +
                                    ", ağırlık artışı " + inraShortNumber(in.nDailyGain) + " g/gün")};
    return std::nullopt;
}

InraEweResult computeInraEwe(const InraEweInputs& in) {
    InraEweResult r;
    r.in = in;
    r.nDaysPregnant = pregnant(in) ? (kPregnancyWeeks - in.nWeeksToLambing) * 7 : 0;
    energy(r);
    protein(r);
    milkStoodFor(r);
    minerals(r);
    vitamins(r);
    intakeCapacity(r);
    return r;
}

RequirementSet inraEweRequirementSet(const InraEweResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Lower, r.nIntake),
        requirementRow("DM", "%", C::None),
        requirementRow(kInraEweFillUnit, "UEM/Gün", C::Upper, r.nIntakeCapacity),
        requirementRow("UFL", "UFL/Gün", C::Lower, r.nUflTotal),
        requirementRow("PDI", "PDI/Gün", C::Lower, r.nPdiTotal),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("CA", "g/Gün", C::Lower, r.nCaTotal),
        requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbs),
        requirementRow("P", "g/Gün", C::Lower, r.nPTotal),
        requirementRow("PABS", "g/Gün", C::Lower, r.nPAbs),
        requirementRow("NA", "g/Gün", C::Lower, r.nSodium),
        requirementRow("CL", "g/Gün", C::Lower, r.nChlorine),
        requirementRow("K", "g/Gün", C::Lower, r.nPotassium),
        requirementRow("S", "g/Gün", C::Lower, r.nSulphur),
        requirementRow("MG", "g/Gün", C::Lower, r.nMgTotal),
        requirementRow("VITA", "IU/Gün", C::Lower, r.nVitA),
        requirementRow("VITD", "IU/Gün", C::Lower, r.nVitD),
        requirementRow("VITE", "IU/Gün", C::Lower, r.nVitE),
        requirementRow("EB", "meQ/Gün", C::None),
        requirementRow("DCAD", "mEq/Gün", C::None),
    };
    const auto& in = r.in;
    set.lines = {
        "TİPİ: SÜT VEREN/EMZİREN KOYUN",
        descriptionLine("CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 3),
        descriptionLine("AĞIRLIK ARTIŞI (g/Gün): ", in.nDailyGain, 5, 3),
        readLine(InraEweField::MatureWeight, in, "ERGİN AĞIRLIK (Kg): ", in.nMatureWeight, 3),
        descriptionLine(
            rangeLabel("VÜCUT KOND. SKORU ({}) : ", kInraEweConditionRange.low, kInraEweConditionRange.high),
            in.nBodyCondition, 5, 3),
        r.lMilkFromLitterGain ? milkFromLitterText(r)
                              : descriptionLine("SÜT VERİMİ (lit/gün): ", in.nMilkYield, 5, 3),
        milkLine("SÜT YAĞ TESTİ (g/Lit): ", in.nMilkFat, in),
        milkLine("SÜT PROTEİNİ (g/Lit): ", in.nMilkProtein, in),
        // What chose her lactation and pregnancy figures.
        readLine(InraEweField::DaysInMilk, in, "LAK. GÜN SAYISI (Gün): ", in.nDaysInMilk, 1),
        std::string("KUZULAR SÜTTEN KESİLDİ: ") + weanedText(in),
        descriptionLine("DOĞUMA KALAN SÜRE (Hafta): ", in.nWeeksToLambing, 5, 1),
        descriptionLine("BATIN ARTIŞI (Kg/Gün): ", in.nLitterGain, 5, 3),
        // ... and what chose her litter's and her walking's figures.
        descriptionLine("DOĞUMDA BATIN AĞIRLIĞI (Kg): ", in.nLitterBirthWeight, 5, 2),
        descriptionLine("BATINDA KUZU SAYISI (Adet): ", in.nLitterSize, 5, 2),
        std::string("OTLAMA MESAFESİ: ") + inraGrazingName(in.cGrazingDistance),
    };
    if (in.cGrazingDistance == InraGrazing::Far) {
        set.lines.push_back(descriptionLine("DİKEY MESAFE (Km): ", in.nVerticalKm, 5, 2));
        set.lines.push_back(descriptionLine("YATAY MESAFE (Km): ", in.nHorizontalKm, 5, 2));
    }
    if (auto capacity = capacityFromMilkText(r)) set.lines.push_back(std::move(*capacity));
    return set;
}

std::string inraEweReport(const InraEweResult& r, const std::tm& now) {
    const auto& in = r.in;
    ModelReport out = inraReportStart(now, "SÜT VEREN/EMZİREN KOYUN: ");
    inraValueLine(out, "CANLI AĞIRLIK: ", in.nLiveWeight, 8, 2, "kg");
    inraValueLine(out, "CANLI AĞIRLIK ARTIŞI: ", in.nDailyGain, 8, 2, "g/gün");
    inraValueLine(out, "VÜCUT KONDİSYON SKORU: ", in.nBodyCondition, 8, 2,
                  rangeLabel("{}", kInraEweConditionRange.low, kInraEweConditionRange.high));
    if (inraEweReads(InraEweField::MatureWeight, in))
        inraValueLine(out, "ERGİN AĞIRLIK: ", in.nMatureWeight, 8, 2, "kg");
    else
        inraTextLine(out, "ERGİN AĞIRLIK: ", kNotReadText);
    if (r.lMilkFromLitterGain)
        out.item(milkFromLitterText(r));
    else
        inraValueLine(out, "SÜT VERİMİ:", in.nMilkYield, 8, 2, "Lit/gün");
    for (const auto& [label, value] :
         {std::pair{"SÜT YAĞ İÇERİĞİ:", in.nMilkFat}, std::pair{"SÜT PROTEİN İÇERİĞİ:", in.nMilkProtein}}) {
        if (inraEweReads(InraEweField::MilkFat, in))
            inraValueLine(out, label, value, 8, 2, "g/Lit");
        else
            inraTextLine(out, label, kNoMilkText);
    }
    if (inraEweReads(InraEweField::DaysInMilk, in))
        inraValueLine(out, "LAKTASYON GÜN SAYISI: ", in.nDaysInMilk, 8, 2, "gün");
    else
        inraTextLine(out, "LAKTASYON GÜN SAYISI: ", kNotReadText);
    inraTextLine(out, "KUZULAR SÜTTEN KESİLDİ: ", weanedText(in));
    inraValueLine(out, "DOĞUMA KALAN SÜRE: ", in.nWeeksToLambing, 8, 2, "hafta");
    inraValueLine(out, "BATIN AĞIRLIK ARTIŞI: ", in.nLitterGain, 8, 3, "kg/gün");
    inraValueLine(out, "DOĞUMDA BATIN AĞIRLIĞI: ", in.nLitterBirthWeight, 8, 2, "kg");
    inraValueLine(out, "BATINDA KUZU SAYISI: ", in.nLitterSize, 8, 2, "adet");
    inraTextLine(out, "OTLAMA MESAFESİ: ", inraGrazingName(in.cGrazingDistance));
    if (in.cGrazingDistance == InraGrazing::Far) {
        inraValueLine(out, "DİKEY MESAFE: ", in.nVerticalKm, 8, 2, "km");
        inraValueLine(out, "YATAY MESAFE: ", in.nHorizontalKm, 8, 2, "km");
    }
    if (auto capacity = capacityFromMilkText(r)) out.item(*capacity);
    inraRequirementsHead(out);
    inraIntakeLines(out, {r.nIntake, r.nIntakeCapacity, r.nUflTotal, r.nPdiTotal, kInraEweFillUnit}, 2);
    inraCalciumPhosphorusLines(out, {r.nCaTotal, r.nCaAbs, r.nPTotal, r.nPAbs}, 6, 2);
    inraMineralVitaminLines(out, {r.nMgTotal, r.nMgAbs, r.nSodium, r.nChlorine, r.nPotassium, r.nSulphur,
                                  r.nVitA, r.nVitD, r.nVitE});
    out.endMark();
    return out.text();
}

const InraModel<InraEweInputs, InraEweResult>& inraEweModel() {
    static const InraModel<InraEweInputs, InraEweResult> model{kInraDairyEweReportFile, computeInraEwe,
                                                               inraEweRequirementSet, inraEweReport};
    return model;
}

}  // namespace navo
