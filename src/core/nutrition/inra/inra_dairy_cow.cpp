/*
 * Computes the daily needs of a dairy cow and presents them as requirement rows, description lines
 * and a report. One result object passes through four steps, each filling fields that later ones
 * read: energy and protein come first because the intake capacity depends on their ratio, and the
 * minerals reuse the dry matter set by the protein step. The pregnancy week, derived from
 * lactation and insemination weeks, steers terms in all four. Input checking runs the same
 * computation, so combinations that give an unusable capacity or magnesium coefficient are refused
 * by the model's own figures.
 */
#include "core/nutrition/inra/inra_dairy_cow.h"

#include <cmath>
#include <string>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

// The base the pregnancy, potential-milk and mineral terms are raised with (six decimals, as published).
constexpr double kEuler = 2.718281;
// nPdiEfficiency: the efficiency of PDI use.
constexpr double kPdiEfficiency = 0.67;
// The rate of the pregnancy term in the first-calving potential-milk curve; it keeps the term below a
// ten-millionth of the peak before week 45.
constexpr double kFirstCalvingPregnancyRate = -16;

// Raises the truncated base, so its results differ from `std::exp` in the later digits. The intake
// indices use `std::exp`; exchanging one for the other would shift figures slightly.
double ePow(double x) {
    return std::pow(kEuler, x);
}

// Activities count from 1, so 3 gives 1.1. A number outside 1 to 5 gives 0, which wipes out the
// whole maintenance energy.
double activityFactor(int activity) {
    constexpr double kFactors[] = {0.95, 1.0, 1.1, 1.2, 1.3};
    return activity >= 1 && activity <= 5 ? kFactors[activity - 1] : 0;
}

// CALC_MYPOT: the potential milk of the current lactation week from the peak yield.
double milkPotential(const InraDairyCowInputs& in, double pw) {
    // Each curve is a share of the peak: a slow decline, a fast early rise and a loss as pregnancy
    // nears week 45. A later-parity cow with a 40 kg peak, in week 10 and not pregnant, comes to
    // about 0.935 × 40 = 37.4 kg. Every parity other than 1 takes the second curve.
    const double wl = in.nLactationWeek;
    if (in.nParity == 1)
        return in.nPeakMilk * (-0.55 + 1.66 * ePow(-0.0065 * wl) - 0.72 * ePow(-0.44 * wl) -
                               0.69 * ePow(kFirstCalvingPregnancyRate * (45 - pw)));
    return in.nPeakMilk *
           (-0.83 + 1.92 * ePow(-0.0083 * wl) - 0.74 * ePow(-0.88 * wl) - 0.5 * ePow(-0.12 * (45 - pw)));
}

// An index that comes out 0 or less counts as 1.
double positiveOrOne(double index) {
    // The indices are multiplied together, so 1 leaves the product unchanged, where a 0 would
    // erase the capacity and a negative would flip its sign. A NaN also fails the comparison and
    // becomes 1.
    return index > 0 ? index : 1;
}

// Needs the activity factor and the pregnancy week already in the result.
void energy(InraDairyCowResult& r) {
    const auto& in = r.in;
    // A cow of 600 kg at activity 2 (factor 1.0) needs about 6.50 UFL.
    r.nUflMaintenance = 0.0536 * std::pow(in.nBodyWeight, 0.75) * r.nActivityFactor;
    // Growth fades with age: 0.83 UFL at 30 months, 0.14 at 39. The cut at 40 months stops the
    // line before it turns negative.
    r.nUflGrowth = in.nAgeMonths < 40 ? 3.14 - 0.077 * in.nAgeMonths : 0;
    // Energy for milk depends on the lactation state, not on the yield. Fat of 40 and protein of
    // 31 g/kg are the reference, where a kilo costs 0.42 UFL; 30 kg at 42 and 33 cost 30 × 0.437 =
    // 13.11.
    r.nUflLactation =
        in.nLactState == 1
            ? in.nMilkYield * (0.42 + 0.0053 * (in.nMilkFat - 40) + 0.0032 * (in.nMilkProtein - 31))
            : 0;
    // Week 27 itself counts here, while the PDI term starts only past it. A 45 kg calf in week 30
    // adds about 1.02 UFL.
    r.nUflPregnancy =
        r.nPregnancyWeek >= 27 ? 0.000695 * in.nCalfBirthWeight * ePow(0.116 * r.nPregnancyWeek) : 0;
    r.nUflTotal = ((r.nUflMaintenance + r.nUflGrowth) + r.nUflLactation) + r.nUflPregnancy;
}

// For 600 kg, maintenance is 187.2 + 13.9 + 297 = 498.1 g. The efficiency divides the scurf,
// growth, milk and pregnancy parts; the urinary and faecal parts are taken undivided.
void protein(InraDairyCowResult& r) {
    const auto& in = r.in;
    const double bw = in.nBodyWeight;
    r.nPdiUrinary = 0.312 * bw;
    r.nPdiScurf = 0.2 * std::pow(bw, 0.6) / kPdiEfficiency;
    // Dry matter is 2.5% of live weight, 15 kg at 600 kg, whatever the milk or the intake
    // capacity. It is set here because the faecal part needs it, and the mineral step reads it
    // later.
    r.nDmi = bw * (2.5 / 100);
    r.nPdiFaecal = r.nDmi * 19.8;
    r.nPdiMaintenance = (r.nPdiUrinary + r.nPdiScurf) + r.nPdiFaecal;
    // The same 40-month limit as the growth energy: 30 months gives 70.2 / 0.67 = 104.8 g.
    r.nPdiGrowth = in.nAgeMonths < 40 ? (270 - 6.66 * in.nAgeMonths) / kPdiEfficiency : 0;
    // The milk protein follows the yield typed, whatever the lactation state says.
    r.nPdiLactation = in.nMilkYield > 0 ? in.nMilkYield * in.nMilkProtein / kPdiEfficiency : 0;
    // In week 30 a 45 kg calf asks about 84 g.
    r.nPdiPregnancy = r.nPregnancyWeek > 27
                          ? 0.0448 * in.nCalfBirthWeight * ePow(0.111 * r.nPregnancyWeek) / kPdiEfficiency
                          : 0;
    r.nPdiTotal = ((r.nPdiMaintenance + r.nPdiGrowth) + r.nPdiLactation) + r.nPdiPregnancy;
}

// Must run after energy and protein, since one index reads the ratio of their totals.
void intakeCapacity(InraDairyCowResult& r) {
    const auto& in = r.in;
    // Takes the raw pregnancy week, which may be 0 or negative; either leaves the pregnancy loss
    // close to nothing.
    r.nMilkPotentialNow = milkPotential(in, r.nPregnancyWeek);
    const double p = in.nParity == 1 ? 0.6 : 0.7;
    // A fresh cow eats below her capacity and recovers over the weeks: with later parity the index
    // is 0.7 at week 0, 0.89 at week 4, and nears 1.
    const double il = positiveOrOne(p + (1 - p) * (1 - std::exp(-0.25 * in.nLactationWeek)));
    // Appetite falls towards calving: 0.93 in week 36 and 0.8 in week 40.
    const double ig = positiveOrOne(0.8 + 0.2 * (1 - std::exp(-0.25 * (40 - r.nPregnancyWeek))));
    // At one month this index is about 0.51, and by 24 months practically 1. At age 0 it would be
    // −0.1, which the guard turns into 1.
    const double im = positiveOrOne(-0.1 + 1.1 * (1 - std::exp(-0.8 * in.nAgeMonths)));
    // Protein-rich needs raise the capacity: the index runs from 0.91 up to 1.025 and passes
    // 0.9675 at 90 g of PDI per UFL.
    const double ip = positiveOrOne(0.91 + 0.115 / (1 + std::exp(0.13 * (90 - r.nPdiTotal / r.nUflTotal))));
    // A cow under 600 kg counts as 600, so low weight never lowers the base capacity.
    const double wc = in.nBodyWeight < 600 ? 600 : in.nBodyWeight;
    // A 600 kg cow with condition 2.5 and a potential of 37.4 kg starts from 14.25 + 4.11 = 18.36
    // UEL. Each condition point above 2.5 takes one UEL away, each point below adds one. The
    // indices then scale the whole sum.
    r.nIntakeCapacity = 14.25 + 0.015 * (wc - 600) + 0.11 * r.nMilkPotentialNow + (2.5 - in.nBodyCondition);
    r.nIntakeCapacity = r.nIntakeCapacity * il * ig * im * ip;
}

// Reads the dry matter of the protein step, which also divides the potassium further down, so it
// must be above 0.
void mineralsAndVitamins(InraDairyCowResult& r) {
    const auto& in = r.in;
    const double bw = in.nBodyWeight, a = in.nAgeMonths, my = in.nMilkYield, dmi = r.nDmi;
    // Both ends are excluded. At 30 months growth adds 2.36 g of absorbable calcium and 1.40 g of
    // phosphorus.
    const bool growing = a > 24 && a < 40;
    // The logarithms need a week of at least 1; a cow not pregnant counts as in her first week.
    r.nMineralWeek = r.nPregnancyWeek > 0 ? r.nPregnancyWeek : 1;
    const double pw = r.nMineralWeek;
    // The divisor is enormous in early pregnancy and shrinks towards 1, so the calcium term stays
    // near 0 and then climbs: about 7.4 g in week 36.
    const double dCa = 1 + ePow(18.8 - 5.03 * std::log(pw));
    r.nCaAbsorbable =
        0.663 * dmi + 0.008 * bw + 1.21 * my + (dCa > 0 ? 23.5 / dCa : 0) + (growing ? -0.189 * a + 8.03 : 0);
    const double dP = 1 + ePow(19.1 - 5.46 * std::log(pw));
    r.nPAbsorbable =
        0.83 * dmi + 0.002 * bw + 0.87 * my + (dP > 0 ? 7.38 / dP : 0) + (growing ? -0.112 * a + 4.76 : 0);
    r.nCaTotal = MROUND(r.nCaAbsorbable / kInraCaAbsCoef, 2);
    r.nPTotal = MROUND(r.nPAbsorbable / kInraPAbsCoef, 2);

    // Late pregnancy raises vitamin E; every other cow, milking or not, gets the same three needs.
    r.nVitA = 110 * bw;
    r.nVitD = 5.7 * bw;
    // Week 28 already doubles vitamin E, from 480 to 960 IU at 600 kg, while the `late` mineral
    // terms below start only past week 28.
    r.nVitE = (pw >= 28 ? 1.6 : 0.8) * bw;

    // `milking` goes by the yield typed, as the milk protein does, not by the lactation state that
    // governs the milk energy.
    const bool late = pw > 28, milking = my > 0;
    r.nMgAbsorbable = 0.011 * bw + (late ? 0.3 : 0) + (milking ? 0.15 * my : 0);
    r.nK = (milking ? 0.115 : 0.07) * bw + (late ? 1.0 : 0) + (milking ? 1.5 * my : 0);
    r.nCl = (milking ? 0.035 : 0.023) * bw + (milking ? 0.15 * my : 0) + (late ? 1.0 : 0);
    r.nS = 2.0 * dmi;
    // Sodium asks whether the cow is pregnant at all, before the week was raised to 1. A pregnant cow
    // giving milk keeps the milking cow's need (she does not lose it the week she conceives); a dry
    // pregnant cow has the maintenance alone. Both add the late-pregnancy term.
    if (r.nPregnancyWeek > 0)
        r.nNa = (milking ? 0.023 * bw + 0.45 * my : 0.015 * bw) + (late ? 1.3 : 0);
    else
        r.nNa = 0.023 * bw + 0.45 * my;
    // Potassium hinders magnesium uptake, so this line has to follow the potassium need. For 600
    // kg and 30 kg of milk outside late pregnancy, 114 g over 15 kg gives 0.254 − 0.0228 = 0.2312,
    // and 11.1 g absorbable becomes 48.01 g total.
    r.nMgAbsCoef = 0.254 - 0.003 * (r.nK / dmi);
    r.nMgTotal = MROUND(r.nMgAbsorbable / r.nMgAbsCoef, 2);
}

// The parity as the texts show it.
const char* parityText(const InraDairyCowInputs& in) {
    // Later calvings have to arrive as 2: a 3 would follow the later-parity milk curve yet be
    // shown as the first.
    return in.nParity == 2 ? ">=2" : "İlk";
}

// The activity's text in the form's list.
std::string activityText(const InraDairyCowInputs& in) {
    // The check guards the array index; an activity outside the list leaves the text empty.
    return in.nActivity >= 1 && in.nActivity <= 5 ? kInraDairyCowActivities[in.nActivity - 1] : "";
}

// The pregnancy week as the texts show it: a week of 1 in the model (inseminated in her lactation week) is
// shown as 0, and so is a week below 1, an insemination week after her lactation week, which has not come.
double shownWeek(const InraDairyCowResult& r) {
    return r.nMineralWeek <= 1 ? 0 : r.nMineralWeek;
}

// The cow as the description and the report title her: pregnant only with a pregnancy week shown.
const char* cowKind(const InraDairyCowResult& r) {
    // The dry state decides first, so a dry cow keeps this title whether pregnant or not.
    if (r.in.nLactState != 1) return "KURUDAKİ İNEK";
    return shownWeek(r) > 0 ? "GEBE/SÜT VEREN İNEK" : "SÜT VEREN İNEK";
}

}  // namespace

// The insemination week counts as week 1: lactation week 20 and insemination week 12 give 9. An
// insemination week of 0 means not inseminated. One later than the lactation week gives 0 or less,
// which the model treats as not pregnant.
double inraDairyCowPregnancyWeek(const InraDairyCowInputs& in) {
    return in.nInseminationWeek > 0 ? in.nLactationWeek - in.nInseminationWeek + 1 : 0;
}

// Fat and protein matter only for milk actually given, so a cow without yield is not held to their
// ranges.
bool inraDairyCowReads(InraDairyCowField field, const InraDairyCowInputs& in) {
    const bool milkSolid = field == InraDairyCowField::Fat || field == InraDairyCowField::Protein;
    return !milkSolid || in.nMilkYield > 0;
}

InraFields<InraDairyCowField> inraDairyCowFields(const InraDairyCowInputs& in) {
    using F = InraDairyCowField;
    const bool milked = inraDairyCowReads(F::Fat, in);
    return {{F::Weight, kInraDairyCowWeightRange, in.nBodyWeight},
            {F::Insemination, kInraDairyCowInseminationRange, in.nInseminationWeek},
            {F::MilkYield, kInraDairyCowMilkRange, in.nMilkYield},
            {F::PeakMilk, kInraDairyCowPeakMilkRange, in.nPeakMilk},
            {F::Age, kInraDairyCowAgeRange, in.nAgeMonths},
            {F::Condition, kInraDairyCowConditionRange, in.nBodyCondition},
            {F::CalfWeight, kInraDairyCowCalfWeightRange, in.nCalfBirthWeight},
            {F::Fat, kInraDairyCowFatRange, in.nMilkFat, milked},
            {F::Protein, kInraDairyCowProteinRange, in.nMilkProtein, milked},
            {F::Week, kInraDairyCowWeekRange, in.nLactationWeek}};
}

std::optional<InraDairyCowRefusal> inraDairyCowInputsMessage(const InraDairyCowInputs& in) {
    using F = InraDairyCowField;
    // Ranges come first, so the model below runs only on figures that passed them one by one.
    if (auto r = inraRangeRefusal(inraDairyCowFields(in))) return r;
    const double pw = inraDairyCowPregnancyWeek(in);
    // Two weeks that are each within range can still lie too far apart, so their difference needs
    // its own limit.
    if (pw > kInraDairyCowLastPregnancyWeek)
        return InraDairyCowRefusal{
            F::Week, "Gebelik haftası (Laktasyon - Tohumlama / aşım + 1) en fazla " +
                         std::to_string(kInraDairyCowLastPregnancyWeek) +
                         " olmalıdır: " + modelNumberTrimmed(pw, 12, pw == std::floor(pw) ? 0 : 1) +
                         ". Laktasyon (hafta) ve Tohumlama / aşım (hafta) değerlerini kontrol ediniz!"};
    // A trial run of the whole model: low capacity arises from several inputs together, which no
    // single range can catch. The negated comparisons also refuse a NaN.
    const auto r = computeInraDairyCow(in);
    if (!(r.nIntakeCapacity > 0) || !(r.nDmi > 0))
        return InraDairyCowRefusal{
            F::PeakMilk, "Bu değerlerle tüketim kapasitesi sıfır ya da altında çıkıyor (" +
                             modelNumberTrimmed(r.nIntakeCapacity, 12, 2) +
                             " UEL). PSV (kg/gün), Laktasyon (hafta), Ağırlık (kg) ve " +
                             inraCaption(kInraDairyCowConditionRange) + " değerlerini kontrol ediniz!"};
    // This coefficient divides the magnesium need. It reaches 0 when potassium exceeds about 84.7
    // g per kg of dry matter, which high milk on a light cow drives up.
    if (!(r.nMgAbsCoef > 0))
        return InraDairyCowRefusal{F::MilkYield,
                                   "Bu değerlerle magnezyum emilim katsayısı sıfır ya da altında çıkıyor. "
                                   "Ağırlık (kg) ve Süt verimi (kg/gün) değerlerini kontrol ediniz!"};
    return std::nullopt;
}

// The activity factor and the pregnancy week come before the steps that read them, and the four
// steps must keep this order.
InraDairyCowResult computeInraDairyCow(const InraDairyCowInputs& in) {
    InraDairyCowResult r;
    r.in = in;
    r.nActivityFactor = activityFactor(in.nActivity);
    r.nPregnancyWeek = inraDairyCowPregnancyWeek(in);
    energy(r);
    protein(r);
    intakeCapacity(r);
    mineralsAndVitamins(r);
    return r;
}

// Magnesium appears only as the total need; its absorbable part is shown in the report alone. Rows
// with `C::None` set no limit.
RequirementSet inraDairyCowRequirementSet(const InraDairyCowResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Lower, r.nDmi),
        requirementRow("DM", "%", C::None),
        // The intake capacity is an upper limit.
        requirementRow("UEL", "UEL/Gün", C::Upper, r.nIntakeCapacity),
        requirementRow("UFL", "UFL/Gün", C::Lower, r.nUflTotal),
        requirementRow("PDI", "g/Gün", C::Lower, r.nPdiTotal),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("CA", "g/Gün", C::Lower, r.nCaTotal),
        requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbsorbable),
        requirementRow("P", "g/Gün", C::Lower, r.nPTotal),
        requirementRow("PABS", "g/Gün", C::Lower, r.nPAbsorbable),
        requirementRow("NA", "g/Gün", C::Lower, r.nNa),
        requirementRow("K", "g/Gün", C::Lower, r.nK),
        requirementRow("CL", "g/Gün", C::Lower, r.nCl),
        requirementRow("S", "g/Gün", C::Lower, r.nS),
        requirementRow("MG", "g/Gün", C::Lower, r.nMgTotal),
        requirementRow("DCAD", "mEq/Gün", C::None),
        requirementRow("VITA", "IU/Gün", C::Lower, r.nVitA),
        requirementRow("VITD", "IU/Gün", C::Lower, r.nVitD),
        requirementRow("VITE", "IU/Gün", C::Lower, r.nVitE),
    };
    const auto& in = r.in;
    set.lines = {
        std::string("TİPİ: ") + cowKind(r),
        descriptionLine("YAŞ (Ay): ", in.nAgeMonths, 5, 0),
        descriptionLine("CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0),
        descriptionLine(rangeLabel("VÜCUT KONDİSYON SKORU ({}): ", kInraDairyCowConditionRange.low,
                                   kInraDairyCowConditionRange.high),
                        in.nBodyCondition, 5, 2),
        descriptionLine("SÜT VERİMİ (Kg/Gün): ", in.nMilkYield, 5, 2),
        descriptionLine("PİK SÜT VERİMİ (Kg/Gün): ", in.nPeakMilk, 5, 2),
        descriptionLine("SÜT YAĞ TESTİ (g/Kg): ", in.nMilkFat, 5, 2),
        descriptionLine("SÜT PROTEİN TESTİ (g/Kg): ", in.nMilkProtein, 5, 2),
        descriptionLine("GEBELİK SÜRESİ (Hafta): ", shownWeek(r), 5, 0),
        std::string("LAKTASYON SAYISI (Parite): ") + parityText(in),
        // The inputs that choose the figures beyond the nine lines above the nutrient grid.
        descriptionLine("LAKTASYON SÜRESİ (Hafta): ", in.nLactationWeek, 5, 1),
        descriptionLine("TOHUMLAMA / AŞIM (Hafta): ", in.nInseminationWeek, 5, 1),
        std::string("AKTİVİTE: ") + activityText(in),
        descriptionLine("BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 5, 1),
    };
    return set;
}

std::string inraDairyCowReport(const InraDairyCowResult& r, const std::tm& now) {
    const auto& in = r.in;
    ModelReport out =
        inraReportStart(now, std::string(cowKind(r)) + ": ", "OPTİMAL & MANUEL RASYONU HAZIRLAMA PROGRAMI");
    // Holds the shared label width of the animal lines in one place. It captures the report by
    // reference, so it writes straight into `out`.
    const auto animal = [&out](std::string_view label, const std::string& value, std::string_view unit) {
        inraReportLine(out, label, 37, value, unit);
    };
    animal("YAŞI:", modelNumber(in.nAgeMonths, 6, 2), " (Ay)");
    animal("CANLI AĞIRLIK: ", modelNumberTrimmed(in.nBodyWeight, 6, 2), " (Kg)");
    animal("GEBELİK DURUMU:", modelNumber(shownWeek(r), 6, 2), " (Hafta)");
    animal("SÜT VERİMİ:", modelNumber(in.nMilkYield, 6, 2), " (Kg/Gün)");
    animal("PİK SÜT VERİMİ:", modelNumber(in.nPeakMilk, 6, 2), " (Kg/Gün)");
    animal("SÜT YAĞ TESTİ:", modelNumber(in.nMilkFat, 6, 2), " (g/Kg)");
    animal("SÜT PROTEİN TESTİ:", modelNumber(in.nMilkProtein, 6, 2), " (g/Kg)");
    animal("LAKTASYON SÜRESİ:", modelNumber(in.nLactationWeek, 6, 2), " (Hafta)");
    animal("TOHUMLAMA / AŞIM:", modelNumber(in.nInseminationWeek, 6, 2), " (Hafta)");
    animal("LAKTASYON SAYISI (Parite):", parityText(in), "");
    animal("AKTİVİTE:", activityText(in), "");
    animal("VÜCUT KONDİSYON SKORU:", modelNumber(in.nBodyCondition, 6, 2),
           rangeLabel(" ({})", kInraDairyCowConditionRange.low, kInraDairyCowConditionRange.high));
    animal("BUZAĞI DOĞUM AĞIRLIĞI:", modelNumber(in.nCalfBirthWeight, 6, 2), " (Kg)");
    inraRequirementsHead(out);
    inraNeedLine(out, "KURU MADDE TÜKETİMİ (KMT):", r.nDmi, " (Kg/Gün)");
    inraNeedLine(out, "TÜKETİM KAPASİTESİ (UEL):", r.nIntakeCapacity, " (UEL/Gün)");
    inraNeedLine(out, "NET ENERJİ İHTİYACI (UFL):", r.nUflTotal, " (UFL/Gün)");
    inraNeedLine(out, "METABOLİK PROTEİN İHTİYACI (PDI):", r.nPdiTotal, " (g/Gün)");
    inraNeedLine(out, "KALSİYUM İHTİYACI (Ca):", r.nCaTotal, " (g/Gün)");
    inraNeedLine(out, "KALSİYUM (E.bilir) İHTİYACI (Ca):", r.nCaAbsorbable, " (g/Gün)");
    inraNeedLine(out, "FOSFOR İHTİYACI (P):", r.nPTotal, " (g/Gün)");
    inraNeedLine(out, "FOSFOR (E.bilir) İHTİYACI (P):", r.nPAbsorbable, " (g/Gün)");
    inraNeedLine(out, "MAGNEZYUM İHTİYACI (Mg):", r.nMgTotal, " (g/Gün)");
    inraNeedLine(out, "MAGNEZYUM (E.bilir) İHTİYACI (Mg):", r.nMgAbsorbable, " (g/Gün)");
    inraNeedLine(out, "SODYUM İHTİYACI (Na):", r.nNa, " (g/Gün)");
    inraNeedLine(out, "KLOR İHTİYACI (Cl):", r.nCl, " (g/Gün)");
    inraNeedLine(out, "POTASYUM İHTİYACI (K):", r.nK, " (g/Gün)");
    inraNeedLine(out, "KÜKÜRT İHTİYACI (S):", r.nS, " (g/Gün)");
    inraCowVitaminLines(out, r.nVitA, r.nVitD, r.nVitE);
    out.endMark();
    return out.text();
}

const InraModel<InraDairyCowInputs, InraDairyCowResult>& inraDairyCowModel() {
    // One shared instance, created on first use, so callers may keep the reference.
    static const InraModel<InraDairyCowInputs, InraDairyCowResult> model{
        kInraDairyCowReportFile, computeInraDairyCow, inraDairyCowRequirementSet, inraDairyCowReport};
    return model;
}

}  // namespace navo
