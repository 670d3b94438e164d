/*
 * Turns the description of one dairy goat into her daily needs of dry matter, energy, protein,
 * minerals and vitamins, with her intake capacity, then lays them out as requirement rows or as a
 * text report. The five calculation steps share one result record, each reading the inputs from it
 * and writing its own figures back. Their order matters: protein may rewrite the dry matter
 * intake, minerals read that intake and the energy total, and the capacity reads the standard milk
 * left by the energy step. The input check runs the whole calculation itself, because its last
 * refusal rests on a calculated figure. The rows and the report only read a finished result.
 */
#include "core/nutrition/inra/inra_goat.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

namespace {

// The breed tests built on this take the Saanen figures for whatever is not Alpine, so a third
// breed would silently get them too.
bool alpine(const InraDairyGoatInputs& in) {
    return in.cBreed == InraGoatBreed::Alpine;
}

void intake(InraDairyGoatResult& r) {
    const auto& in = r.in;
    const double bw = in.nLiveWeight, my = in.nMilkYield;
    if (my == 0) r.nDMI = 0.0129 * bw;
    if (my > 0) r.nDMI = 0.0129 * bw + 0.405 * my;
    if (my > 0 && in.nConcentrate > 0) r.nDMI = 0.23 + 0.014 * bw + 0.298 * my + 0.26 * in.nConcentrate;
}

// Sums maintenance, milk, walking, growth and pregnancy, except for a goat neither milking nor
// pregnant, who leaves early with a single figure. Her other terms and her standard milk then stay
// at 0, and grazing distances do not count for her.
void energy(InraDairyGoatResult& r) {
    const auto& in = r.in;
    const double bw = in.nLiveWeight, my = in.nMilkYield, dg = in.nGestDays, t = r.nAgeDays;
    r.nUFLMaint = 0.0406 * std::pow(bw, 0.75);
    if (my == 0 && dg == 0) {
        // A goat neither lactating nor pregnant: the breed's age curve, rising towards A, but never below
        // her own maintenance, which a heavy goat's passes (above about 73 kg for an Alpine of three
        // years, 87 kg for a Saanen).
        const double a = alpine(in) ? 1.02 : 1.18, b = alpine(in) ? -0.594 : -0.747,
                     c = alpine(in) ? -0.00379 : -0.00325;
        // At 36 months an Alpine's curve gives about 1.01 UFL. That stands for a 60 kg goat, whose
        // maintenance is 0.875, but at 80 kg the maintenance of 1.086 takes over.
        r.nUFL = std::max(a + b * std::exp(c * t), r.nUFLMaint);
        return;
    }
    // A protein of 0 means not known, so a formula on fat alone is used. The other formula would
    // read 0 as a real test and take 0.0029 * 31 = 0.09 UFL off each kilogram of milk.
    r.nUFLMilk = in.nMilkProtein == 0
                     ? my * (0.389 + 0.0056 * (in.nMilkFat - 35))
                     : my * (0.389 + 0.0052 * (in.nMilkFat - 35) + 0.0029 * (in.nMilkProtein - 31));
    // The standard milk holds the milk's energy at 0.389 UFL a kilogram: a richer milk is more of it, as a
    // fat-corrected yield is (3 kg at 38/34 g/kg: 3.187 kg).
    r.nStdMilk = r.nUFLMilk / 0.389;
    r.nUFLActivity =
        in.lGrazing ? bw * (0.00031 * in.nHorizDist + 0.0039 * in.nUpDist + 0.0018 * in.nDownDist) : 0;
    // Rounding to three decimals settles the limit of two months: day 90 gives exactly 2.0 and
    // counts, day 89 gives 2.033 and does not. Before that the pregnancy energy stays 0, although
    // the protein step counts the pregnancy from its start.
    const double monthsToKidding = MROUND((150 - dg) / 30, 3);
    if (monthsToKidding <= 2.0) {
        const double a = in.nLitterSize == 1 ? 1.8 : in.nLitterSize == 2 ? 3.0 : 4.1;
        // The need grows exponentially with the day: two kids at day 150 ask 3.0 * 164 / 0.14 *
        // 0.65 / 1760, about 1.30 UFL.
        r.nUFLPreg = ((a * std::exp(0.034 * dg) / 0.14) * 0.65) / 1760;
    }
    // Growth here follows breed and age alone; the daily gain typed in enters only the mineral
    // formulas. An Alpine of 12 months gets about 0.12 UFL, one of 36 months about 0.02.
    const double g = alpine(in) ? 0.506 * std::exp(-0.00239 * t) : 0.53 * std::exp(-0.00198 * t);
    r.nUFLGrowth = g / 1.76;
    r.nUFL = r.nUFLMaint + r.nUFLMilk + r.nUFLActivity + r.nUFLGrowth + r.nUFLPreg;
}

void protein(InraDairyGoatResult& r) {
    const auto& in = r.in;
    const double bw = in.nLiveWeight, t = r.nAgeDays, dg = in.nGestDays;
    // A goat of a year or younger eats as a young goat does.
    if (in.nAgeMonths <= 12) r.nDMI = 0.065 * std::pow(bw, 0.75);
    constexpr double kFaecalFactor = 300;  // nFaecalFactor
    // One variable serves two groups of terms, so a term moved across the reassignment below
    // changes its value. The urinary and pregnancy terms are not divided by it.
    double eff = 0.67;                     // nProtEff: the maintenance terms' efficiency
    // With an intake of 1.989 kg: 1.989 * 0.5 * 27.9 / 0.67, about 41.4 g.
    r.nPDIFaecal = r.nDMI * 0.5 * (5.7 + 0.074 * kFaecalFactor) / eff;
    r.nPDIUrinary = 0.312 * bw;
    r.nPDIScurf = 0.2 * std::pow(bw, 0.6) / eff;
    r.nPDIMaint = r.nPDIFaecal + r.nPDIUrinary + r.nPDIScurf;
    eff = 0.5;  // the milk and growth terms' efficiency
    r.nPDIMilk = in.nMilkYield > 0 ? in.nMilkYield * in.nMilkProtein / eff : 0;
    r.nPDIGrowth = alpine(in) ? 30 * std::exp(-0.00281 * t) / eff : 31 * std::exp(-0.00235 * t) / eff;
    // Without this guard the exponential would be 1 at day 0 and give an open goat a small
    // pregnancy need. Two kids at day 140 ask 0.35 * 114, about 39.9 g.
    if (dg > 0) {
        const double b = in.nLitterSize == 1 ? 0.21 : in.nLitterSize == 2 ? 0.35 : 0.48;
        r.nPDIPreg = b * std::exp(0.03383 * dg);
    }
    r.nPDI = r.nPDIMaint + r.nPDIMilk + r.nPDIGrowth + r.nPDIPreg;
}

// The absorbed needs come first, then the dietary ones by dividing through an absorption
// coefficient. Calcium and phosphorus follow the energy total, so a change to any energy term
// moves them as well.
void mineralsAndVitamins(InraDairyGoatResult& r) {
    const auto& in = r.in;
    const double bw = in.nLiveWeight, my = in.nMilkYield, gain = in.nDailyGain;
    // Six weeks before kidding is reached at day 106: (148 - 106) / 7 = 6.0. A goat that is not
    // pregnant stands at 21.1 weeks and so never counts as late.
    const bool late = r.nWeeksToKidding <= 6, milking = my > 0;
    r.nCaAbs = 2.52 * r.nUFL;
    r.nPAbs = 2.22 * r.nUFL;
    // Added before the division below, so that the dietary figures carry the addition too. It
    // depends on the number of kids alone, not on the day of pregnancy.
    if (in.nLitterSize >= 2) {
        r.nCaAbs += 1.0;
        r.nPAbs += 0.4;
    }
    r.nCa = MROUND(r.nCaAbs / kInraCaAbsCoef, 2);
    r.nP = MROUND(r.nPAbs / kInraPAbsCoef, 2);
    r.nMgAbs = 0.014 * bw + 0.4 * gain + (late ? 0.05 : 0) + (milking ? 0.15 * my : 0);
    r.nK = bw * (milking ? 0.115 : 0.07) + 1.8 * gain + (late ? 0.3 : 0) + (milking ? 1.8 * my : 0);
    r.nNa =
        0.015 * bw + (milking ? 0.023 * bw : 0) + 1.2 * gain + (late ? 0.3 : 0) + (milking ? 0.45 * my : 0);
    r.nCl = 0.023 * bw + 0.035 * bw + (gain > 0 ? gain : 0) + (late ? 0.4 : 0) + (milking ? 0.3 : 0);
    r.nS = 2.0 * r.nDMI + 2.7 * r.nDMI;
    // The richer the ration has to be in potassium, the less magnesium is absorbed, so potassium
    // must be set before this line. For 60 kg, 3 kg of milk, no gain and 1.989 kg of intake:
    // potassium 12.3 g, coefficient 0.431, magnesium 1.29 / 0.431 = 2.99 g. At 114 g of potassium
    // per kilogram of intake the coefficient reaches 0.
    r.nMgAbsCoef = 0.456 - 0.004 * (r.nK / r.nDMI);
    r.nMg = MROUND(r.nMgAbs / r.nMgAbsCoef, 2);
    // The additions stack, so a goat both milking and close to kidding gets both. At 60 kg,
    // milking only: (333 + 178) * 60 = 30660 IU.
    r.nVitA = 333 * bw + (late ? 105 * bw : 0) + (milking ? 178 * bw : 0);
    r.nVitD = 1000 * r.nDMI;
    r.nVitE = 10 * bw + (late ? 5 * bw : 0) + (milking ? 6 * bw : 0);
}

// The lactation factor of the intake capacity: for weeks 1 to 5 read at the week rounded to a whole
// number (4.43 takes week 4's, 4.5 week 5's), 1 past week 5; 0, the dry capacity's fallback, in week 0.
double lactationFactor(double week) {
    // Tested on the unrounded week, so 5.2 already gives 1 although it would round to 5, while 5
    // itself takes the table's 0.98.
    if (week > 5) return 1.0;
    constexpr double kFactors[] = {0.72, 0.85, 0.92, 0.95, 0.98};
    const double whole = MROUND(week, 0);
    for (int w = 1; w <= 5; ++w)
        if (whole == w) return kFactors[w - 1];
    // Reached below week 0.5. The 0 turns the caller's whole product to 0, which is how the caller
    // knows to use the formula on weight alone.
    return 0;
}

// A goat with no pregnancy so far gets a capacity from weight alone. Any other gets a base from
// weight and standard milk, multiplied by factors for the lactation week, late pregnancy and
// ration protein, where 1 leaves the base unchanged.
void intakeCapacity(InraDairyGoatResult& r) {
    const auto& in = r.in;
    const double bw = in.nLiveWeight, dg = in.nGestDays;
    // Kept outside the branches because the fallback at the end reads it: the live weight for a
    // goat never pregnant, at least 60 kg for the others.
    double weight = bw;
    if (in.nGestNo == 0) {
        r.nUEL = 0.08 * std::pow(bw, 0.75);
    } else {
        const double fw = lactationFactor(in.nLactWeek);
        double fp = 1.0;
        if (dg > 90) {
            double a = 0, b = 0;
            if (in.nLitterSize == 1)
                a = 0.99, b = 0.10;
            else if (in.nLitterSize == 2)
                a = 0.92, b = 0.08;
            else if (in.nLitterSize >= 3)
                a = 0.85, b = 0.15;
            // Falls towards a as kidding nears: with two kids it is about 1.00 at day 120, 0.997
            // at day 140 and 0.92 at day 150.
            fp = a + b * (1 - std::exp(-0.33 * (150 - dg)));
            // With 0 kids a and b both stay 0, and the factor with them; 1 then leaves the
            // capacity as it was.
            if (fp <= 0) fp = 1.0;
        }
        double fc = 1.0;
        if (in.nRationCP > 0) {
            // The floor of 150 keeps the exponential from growing on poor rations: at 150 or less
            // the factor is 1.06 - 0.046 = 1.014, at 200 about 1.047. An unknown protein, entered
            // as 0, skips all this and keeps 1.
            const double cp = std::max(in.nRationCP, 150.0);
            fc = 1.06 - 0.046 * std::exp(-0.025 * (cp - 150));
            if (fc <= 0) fc = 1.0;
        }
        weight = std::max(bw, 60.0);
        // For 60 kg, 3.187 kg of standard milk, week 10 and the other factors at 1: 1.3 + 0.765 =
        // 2.065 UEL.
        r.nUEL = (1.3 + 0.016 * (weight - 60) + 0.24 * r.nStdMilk) * fw * fp * fc;
    }
    // Catches the zero of the first half week. A 50 kg goat that has been pregnant before is then
    // counted at 60 kg: 1.72 UEL instead of 1.50.
    if (r.nUEL <= 0) r.nUEL = 0.08 * std::pow(weight, 0.75);
}

}  // namespace

const char* inraGoatBreedName(InraGoatBreed breed) {
    return breed == InraGoatBreed::Alpine ? "Alpine" : "Saanen";
}

const char* inraGoatGrazingName(bool grazing) {
    return grazing ? "Otlak (var)" : "İçeride (yok)";
}

// A field left out of the cases counts as read, so a new input that matters only sometimes needs a
// case of its own here.
bool inraDairyGoatReads(InraDairyGoatField field, const InraDairyGoatInputs& in) {
    using F = InraDairyGoatField;
    switch (field) {
        case F::MilkFat:
        case F::MilkProtein:
            return in.nMilkYield > 0;
        case F::UpDistance:
        case F::DownDistance:
        case F::HorizontalDistance:
            return in.lGrazing;
        default:
            return true;
    }
}

// The order of the rows decides which field a refusal names when several are wrong. The two lists,
// kids and pregnancies, have no row; their rules are in inraDairyGoatInputsMessage.
InraFields<InraDairyGoatField> inraDairyGoatFields(const InraDairyGoatInputs& in) {
    using F = InraDairyGoatField;
    const auto reads = [&in](F field) { return inraDairyGoatReads(field, in); };
    return {
        {F::Age, kInraDairyGoatAgeRange, in.nAgeMonths},
        {F::LiveWeight, kInraDairyGoatWeightRange, in.nLiveWeight},
        {F::DailyGain, kInraDairyGoatGainRange, in.nDailyGain},
        {F::MilkYield, kInraDairyGoatMilkRange, in.nMilkYield},
        {F::MilkFat, kInraDairyGoatFatRange, in.nMilkFat, reads(F::MilkFat)},
        // A milk protein of 0 stands for one not known.
        {.field = F::MilkProtein,
         .range = kInraDairyGoatProteinRange,
         .value = in.nMilkProtein,
         .read = reads(F::MilkProtein),
         .zeroTaken = true},
        {F::LactationWeek, kInraDairyGoatLactationWeekRange, in.nLactWeek},
        {F::UpDistance, kInraDairyGoatUpRange, in.nUpDist, reads(F::UpDistance)},
        {F::DownDistance, kInraDairyGoatDownRange, in.nDownDist, reads(F::DownDistance)},
        {F::HorizontalDistance, kInraDairyGoatHorizontalRange, in.nHorizDist, reads(F::HorizontalDistance)},
        {F::GestationDays, kInraDairyGoatGestationRange, in.nGestDays},
        {F::Concentrate, kInraDairyGoatConcentrateRange, in.nConcentrate},
        {F::RationProtein, kInraDairyGoatRationProteinRange, in.nRationCP}};
}

std::optional<InraDairyGoatRefusal> inraDairyGoatInputsMessage(const InraDairyGoatInputs& in) {
    using F = InraDairyGoatField;
    // Ranges go first, so the model below runs on a weight of at least 20 kg and therefore on an
    // intake above 0, by which the magnesium coefficient divides.
    if (auto r = inraRangeRefusal(inraDairyGoatFields(in))) return r;
    // Without kids a pregnancy would be fed as three kids' without their calcium and phosphorus.
    if (in.nGestDays > 0 && in.nLitterSize == 0)
        return InraDairyGoatRefusal{
            F::LitterSize, std::string(kInraDairyGoatLitterSizeName) + ", gebelik süresi " +
                               inraShortNumber(in.nGestDays) +
                               " gün iken 0 olamaz: batındaki oğlak sayısını seçiniz (gebe değilse gebelik "
                               "süresine 0 yazınız)."};
    // A goat in milk has kidded at least once; with none she would keep a dry goat's capacity.
    if (in.nMilkYield > 0 && in.nGestNo == 0)
        return InraDairyGoatRefusal{
            F::Pregnancies,
            std::string(kInraDairyGoatPregnanciesName) +
                " süt veren keçide 0 olamaz: bu kutu keçinin şimdiye kadarki gebeliklerini (doğumlarını) "
                "sayar, şu anki bir gebeliği değil. Süt veren keçi en az bir kez doğurmuştur: 1, 2 ya da 3 "
                "(üç ve daha fazla) seçiniz."};
    // The coefficient depends on the intake as the protein step leaves it, so the full calculation
    // is run and its result dropped.
    const InraDairyGoatResult r = computeInraDairyGoat(in);
    // The potassium of a fast gain can outrun the intake, which takes the magnesium coefficient below 0.
    if (r.nMgAbsCoef <= 0)
        return InraDairyGoatRefusal{
            F::DailyGain,
            inraNonPositiveText("magnezyumun emilim katsayısı " + modelNumberTrimmed(r.nMgAbsCoef, 12, 2),
                                "Canlı ağırlık " + inraShortNumber(in.nLiveWeight) + " kg, ağırlık artışı " +
                                    inraShortNumber(in.nDailyGain) + " kg/gün, süt verimi " +
                                    inraShortNumber(in.nMilkYield) + " kg/gün, yaş " +
                                    inraShortNumber(in.nAgeMonths) + " ay")};
    return std::nullopt;
}

// Checks nothing itself; inputs are expected to have passed inraDairyGoatInputsMessage. Age in
// days and weeks to kidding are set before the steps that read them.
InraDairyGoatResult computeInraDairyGoat(const InraDairyGoatInputs& in) {
    InraDairyGoatResult r;
    r.in = in;
    r.nAgeDays = in.nAgeMonths * kInraGoatDaysPerMonth;
    // Counted on a pregnancy of 148 days, while the energy and the capacity count 150.
    r.nWeeksToKidding = MROUND((148 - in.nGestDays) / 7, 1);
    intake(r);
    energy(r);
    protein(r);
    mineralsAndVitamins(r);
    intakeCapacity(r);
    return r;
}

RequirementSet inraDairyGoatRequirementSet(const InraDairyGoatResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    // The rows marked None, DM, RPB and DCAD, carry no figure from the model. The intake capacity
    // is the one upper limit, since it is what the goat can take in; the other figures are lower
    // limits.
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Lower, r.nDMI),
        requirementRow("DM", "%", C::None),
        requirementRow("UEL", "UEL/Gün", C::Upper, r.nUEL),
        requirementRow("UFL", "UFL/Gün", C::Lower, r.nUFL),
        requirementRow("PDI", "PDI/Gün", C::Lower, r.nPDI),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("CA", "g/Gün", C::Lower, r.nCa),
        requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbs),
        requirementRow("P", "g/Gün", C::Lower, r.nP),
        requirementRow("PABS", "g/Gün", C::Lower, r.nPAbs),
        requirementRow("NA", "g/Gün", C::Lower, r.nNa),
        requirementRow("K", "g/Gün", C::Lower, r.nK),
        requirementRow("CL", "g/Gün", C::Lower, r.nCl),
        requirementRow("S", "g/Gün", C::Lower, r.nS),
        requirementRow("MG", "g/Gün", C::Lower, r.nMg),
        requirementRow("VITA", "IU/Gün", C::Lower, r.nVitA),
        requirementRow("VITD", "IU/Gün", C::Lower, r.nVitD),
        requirementRow("VITE", "IU/Gün", C::Lower, r.nVitE),
        requirementRow("DCAD", "mEq/Gün", C::None),
    };
    const auto& in = r.in;
    set.lines = {
        "TİPİ: SÜT VEREN/EMZİREN KEÇİ",
        descriptionLine("CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0),
        descriptionLine("SÜT VERİMİ (lit/gün): ", in.nMilkYield, 5, 3),
        descriptionLine("SÜT YAĞ TESTİ (g/Lit): ", in.nMilkFat, 5, 3),
        descriptionLine("SÜT PROTEİNİ (g/Lit): ", in.nMilkProtein, 5, 3),
        // Every other input that chose a figure.
        descriptionLine("YAŞ (Ay): ", in.nAgeMonths, 5, 1),
        std::string("REFERANS IRK: ") + inraGoatBreedName(in.cBreed),
        descriptionLine("AĞIRLIK ARTIŞI (Kg/gün): ", in.nDailyGain, 6, 3),
        descriptionLine("LAKTASYON HAFTASI: ", in.nLactWeek, 5, 1),
        descriptionLine("GEBELİK SÜRESİ (Gün): ", in.nGestDays, 5, 1),
        "OĞLAK SAYISI (Adet): " + std::to_string(in.nLitterSize),
        "GEBELİK SAYISI: " + std::to_string(in.nGestNo),
        descriptionLine("KONSANTRE (Kg KM/gün): ", in.nConcentrate, 6, 3),
        descriptionLine("RASYON HP (g/Kg KM): ", in.nRationCP, 5, 1),
        std::string("OTLAMA DURUMU: ") + inraGoatGrazingName(in.lGrazing),
    };
    // The distances enter the energy only while she grazes, so they are listed only then.
    if (in.lGrazing) {
        set.lines.push_back(descriptionLine("DİKEY MESAFE, YUKARI (Km): ", in.nUpDist, 5, 2));
        set.lines.push_back(descriptionLine("DİKEY MESAFE, AŞAĞI (Km): ", in.nDownDist, 5, 2));
        set.lines.push_back(descriptionLine("YATAY MESAFE (Km): ", in.nHorizDist, 5, 2));
    }
    return set;
}

// The time comes from the caller and is not read here, so the same result and time can be written
// again.
std::string inraDairyGoatReport(const InraDairyGoatResult& r, const std::tm& now) {
    const auto& in = r.in;
    ModelReport out = inraReportStart(now, "SÜT VEREN/EMZİREN KEÇİ: ");
    // The age as typed, with the two decimals its field takes.
    inraValueLine(out, "YAŞ: ", in.nAgeMonths, 8, 2, "Ay");
    inraValueLine(out, "CANLI AĞIRLIK: ", in.nLiveWeight, 8, 2, "kg");
    inraTextLine(out, "REFERANS IRK: ", inraGoatBreedName(in.cBreed));
    inraValueLine(out, "SÜT VERİMİ:", in.nMilkYield, 8, 2, "Lit/gün");
    inraValueLine(out, "SÜT YAĞ İÇERİĞİ:", in.nMilkFat, 8, 2, "g/Lit");
    inraValueLine(out, "SÜT PROTEİN İÇERİĞİ:", in.nMilkProtein, 8, 2, "g/Lit");
    inraValueLine(out, "CANLI AĞIRLIK ARTIŞI: ", in.nDailyGain, 8, 3, "kg/gün");
    inraValueLine(out, "LAKTASYON HAFTASI: ", in.nLactWeek, 8, 2, "hafta");
    inraValueLine(out, "GEBELİK SÜRESİ: ", in.nGestDays, 8, 2, "gün");
    inraValueLine(out, "BATINDA OĞLAK SAYISI: ", in.nLitterSize, 8, 0, "adet");
    inraValueLine(out, "GEBELİK SAYISI: ", in.nGestNo, 8, 0, "adet");
    inraValueLine(out, "KONSANTRE MİKTARI: ", in.nConcentrate, 8, 3, "kg KM/gün");
    inraValueLine(out, "RASYON HAM PROTEİNİ: ", in.nRationCP, 8, 2, "g/kg KM");
    // The form's "Otlak (var)" and "İçeride (yok)" are cut by the 8 characters of the value.
    inraTextLine(out, "OTLAMA DURUMU: ", in.lGrazing ? "Otlakta" : "İçeride");
    if (in.lGrazing) {
        inraValueLine(out, "DİKEY MESAFE, YUKARI: ", in.nUpDist, 8, 2, "km");
        inraValueLine(out, "DİKEY MESAFE, AŞAĞI: ", in.nDownDist, 8, 2, "km");
        inraValueLine(out, "YATAY MESAFE: ", in.nHorizDist, 8, 2, "km");
    }
    inraRequirementsHead(out);
    // The braces are filled by position and hold plain numbers, so two swapped figures would still
    // compile and print under the wrong label. The same holds for the two calls below.
    inraIntakeLines(out, {r.nDMI, r.nUEL, r.nUFL, r.nPDI}, 2);
    inraCalciumPhosphorusLines(out, {r.nCa, r.nCaAbs, r.nP, r.nPAbs}, 6, 2);
    inraMineralVitaminLines(out, {r.nMg, r.nMgAbs, r.nNa, r.nCl, r.nK, r.nS, r.nVitA, r.nVitD, r.nVitE});
    out.endMark();
    return out.text();
}

const InraModel<InraDairyGoatInputs, InraDairyGoatResult>& inraDairyGoatModel() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const InraModel<InraDairyGoatInputs, InraDairyGoatResult> model{
        kInraDairyGoatReportFile, computeInraDairyGoat, inraDairyGoatRequirementSet, inraDairyGoatReport};
    return model;
}

}  // namespace navo
