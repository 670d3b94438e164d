/*
 * Turns the list positions picked for a cull cow into her daily needs, requirement rows and
 * printed report. The positions first become plain figures plus an energy need built from table
 * terms. The computation then works from those figures alone: intake capacity comes first, dry
 * matter follows from it, and PDI, calcium and phosphorus follow from dry matter and weight. The
 * rows and the report read that one result and derive no need of their own. The breed type
 * switches the tables, the capacity formula and the unit names.
 */
#include "core/nutrition/inra/inra_cull_cow.h"

#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/number_field.h"

namespace navo {

// The braces fill the struct in its declared order: four item lists, four term lists, then the
// size factors. An item and its energy term share a position, so a weight added to one list needs
// its term at the same place in the other.
const InraCullCowTables& inraCullCowTables(bool beef) {
    // Both tables copy this list, so it is built before them, and each needs nine condition terms
    // to match it.
    static const std::vector<double> conditions{0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
    static const InraCullCowTables beefTables{{500, 550, 600, 650, 700, 750, 800, 850, 900, 950},
                                              {0.6, 0.8, 1.0, 1.2, 1.4, 1.6},
                                              conditions,
                                              {3, 4, 5, 6, 7, 8, 9},
                                              {4.48, 4.93, 5.37, 5.82, 6.27, 6.72, 7.17, 7.61, 8.06, 8.51},
                                              {1.59, 2.33, 3.15, 4.02, 4.95, 5.92},
                                              {0.29, 0.57, 0.86, 1.14, 1.43, 1.71, 2.0, 2.29, 2.57},
                                              {0.11, 0.15, 0.19, 0.23, 0.27, 0.30, 0.34},
                                              {1.019, 0.998, 0.997, 0.991}};
    static const InraCullCowTables dairyTables{{500, 550, 600, 650, 700, 750, 800},
                                               {0.6, 0.8, 1.0, 1.2, 1.4},
                                               conditions,
                                               {3, 4, 5, 6, 7},
                                               {3.79, 4.17, 4.55, 4.93, 5.31, 5.69, 6.06},
                                               {3.0, 4.06, 5.14, 6.22, 7.32},
                                               {0.16, 0.33, 0.49, 0.66, 0.82, 0.99, 1.15, 1.31, 1.48},
                                               {0.48, 0.64, 0.81, 0.97, 1.13},
                                               {1.0, 0.99, 0.98, 0.98}};
    return beef ? beefTables : dairyTables;
}

// The order has to match `sizeFactors`: position 2, "Orta", takes 0.997 for beef and 0.98 for
// dairy.
const std::vector<std::string>& inraCullCowSizes() {
    static const std::vector<std::string> sizes{"Mini", "Küçük", "Orta", "Yüksek"};
    return sizes;
}

namespace {

// The entry of `v` at `i`, or the last one when the position lies beyond the list.
double at(const std::vector<double>& v, std::size_t i) {
    // Position 9 is 950 kg in the beef weights but is held to 800 kg in the shorter dairy list.
    // The list must not be empty: the size is unsigned, so 0 − 1 would wrap round to a huge
    // position.
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

InraCullCowInputs inraCullCowInputs(const InraCullCowChoice& c) {
    const auto& t = inraCullCowTables(c.beef);
    InraCullCowInputs in;
    in.cBreedType = c.beef ? "Etçi ırk" : "Sütçü ırk";
    in.nLiveWeight = at(t.weights, c.weight);
    in.nDailyGain = at(t.gains, c.gain);
    in.nBodyCondition = at(t.conditions, c.condition);
    in.nAgeYears = at(t.ages, c.age);
    // The size factor scales the whole sum, not the weight term alone. A beef choice with every
    // position at 0 gives (4.48 + 1.59 + 0.29 + 0.11) × 1.019 = 6.59 UFV.
    in.nEnergyNeed = (at(t.weightTerms, c.weight) + at(t.gainTerms, c.gain) +
                      at(t.conditionTerms, c.condition) + at(t.ageTerms, c.age)) *
                     at(t.sizeFactors, c.size);
    return in;
}

// Energy passes through untouched in `in`; gain and age act on it alone and are not read here. A
// dairy cow of 600 kg with condition 3.5 has a capacity of 3.2 + 9 − 1.2 = 11.0 UEL, so 9.35 kg of
// dry matter and 185.13 + 187.2 + 20.64 = 392.97 g of PDI.
InraCullCowResult computeInraCullCow(const InraCullCowInputs& in) {
    InraCullCowResult r;
    r.in = in;
    // Only this exact text selects beef; any other breed text is computed as dairy.
    r.beef = in.cBreedType == "Etçi ırk";
    const double lw = in.nLiveWeight;
    // A dairy cull cow's capacity grows 0.015 UEL a kg of weight, as every INRA cow's does (the suckler
    // cow's 3.3 + 0.015 × LW, the dairy cow's 0.015 × (LW − 600)), and falls with her condition.
    r.nIntakeCapacity =
        r.beef ? 0.22 * std::pow(lw, 0.55) : 3.2 + 0.015 * lw - 0.002 * lw * (in.nBodyCondition - 2.5);
    constexpr double kPdiEfficiency = 0.45;
    // Dry matter is a fixed share of the capacity, so it has to follow it, and the PDI and mineral
    // lines below have to follow dry matter.
    r.nDryMatterIntake = 0.85 * r.nIntakeCapacity;
    r.nPdiIntakePart = r.nDryMatterIntake * 19.8;
    r.nPdiWeightPart1 = 0.312 * lw;
    // Only this weight term is divided by the efficiency; the other two enter the sum as they are.
    r.nPdiWeightPart2 = 0.2 * std::pow(lw, 0.6) / kPdiEfficiency;
    r.nPdiNeed = r.nPdiIntakePart + r.nPdiWeightPart1 + r.nPdiWeightPart2;
    r.nCaAbsorbable = 0.663 * r.nDryMatterIntake + 0.008 * lw;
    r.nPAbsorbable = 0.83 * r.nDryMatterIntake + 0.002 * lw;
    // The totals are what the ration must hold for the absorbable amount to get through, hence the
    // division. They go to the report only; the rows carry the absorbable figures.
    r.nCaTotal = MROUND(r.nCaAbsorbable / kInraCaAbsCoef, 1);
    r.nPTotal = MROUND(r.nPAbsorbable / kInraPAbsCoef, 1);
    return r;
}

// The intake capacity is the one upper limit; the needs are lower limits. Rows with `C::None`
// carry no value from the result. The codes "UEB" and "UFV" become "UEL" and "UFL" for a dairy
// cow, so code that looks up a row by name must allow for both.
RequirementSet inraCullCowRequirementSet(const InraCullCowResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Lower, r.nDryMatterIntake),
        requirementRow("DM", "%", C::None),
        requirementRow(r.beef ? "UEB" : "UEL", r.beef ? "UEB/Gün" : "UEL/Gün", C::Upper, r.nIntakeCapacity),
        requirementRow(r.beef ? "UFV" : "UFL", r.beef ? "UFV/Gün" : "UFL/Gün", C::Lower, r.in.nEnergyNeed),
        requirementRow("PDI", "g/Gün", C::Lower, r.nPdiNeed),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("DCAD", "mEq/Gün", C::None),
        requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbsorbable),
        requirementRow("PABS", "g/Gün", C::Lower, r.nPAbsorbable),
    };
    set.lines = {
        "TİPİ: " + r.in.cBreedType,
        descriptionLine("YAŞ (Yıl): ", r.in.nAgeYears, 5, 0),
        descriptionLine("CANLI AĞIRLIK (Kg): ", r.in.nLiveWeight, 5, 0),
        descriptionLine("CANLI AĞIRLIK ARTIŞI (Kg): ", r.in.nDailyGain, 5, 2),
        descriptionLine("KONDİSYON SKORU: ", r.in.nBodyCondition, 5, 2),
    };
    return set;
}

std::string inraCullCowReport(const InraCullCowResult& r, const std::tm& now) {
    const auto& in = r.in;
    ModelReport out = inraReportStart(now, "ISKARTA İNEK:");
    inraReportLine(out, "TİPİ:", 37, in.cBreedType, "");
    inraReportLine(out, "YAŞ:", 39, modelNumberTrimmed(in.nAgeYears, 6, 2), " (Yıl)");
    inraReportLine(out, "CANLI AĞIRLIK:", 37, modelNumberTrimmed(in.nLiveWeight, 6, 2), " (Kg)");
    inraReportLine(out, "AĞIRLIK ARTIŞI:", 37, modelNumber(in.nDailyGain, 6, 2), " (Kg/Gün)");
    inraReportLine(out, "VÜCUT KONDİSYON SKORU:", 37, modelNumber(in.nBodyCondition, 6, 2),
                   rangeLabel(" ({})", kInraCullCowConditionScale.low, kInraCullCowConditionScale.high));
    inraRequirementsHead(out);
    inraNeedLine(out, "KURU MADDE TÜKETİMİ (KMT):", r.nDryMatterIntake, " (Kg/Gün)");
    // The same figures are printed either way; only the system named in label and unit changes, in
    // step with the rows.
    if (r.beef) {
        inraNeedLine(out, "TÜKETİM KAPASİTESİ (UEB):", r.nIntakeCapacity, " (UEB/Gün)");
        inraNeedLine(out, "NET ENERJİ İHTİYACI (UFV):", in.nEnergyNeed, " (UFV/Gün)");
    } else {
        inraNeedLine(out, "TÜKETİM KAPASİTESİ (UEL):", r.nIntakeCapacity, " (UEL/Gün)");
        inraNeedLine(out, "NET ENERJİ İHTİYACI (UFL):", in.nEnergyNeed, " (UFL/Gün)");
    }
    inraReportLine(out, "METABOLİK PROTEİN İHTİYACI (PDI):", 33, modelNumber(r.nPdiNeed, 10, 2), " (g/Gün)");
    inraCowCalciumPhosphorusLines(out, {r.nCaTotal, r.nCaAbsorbable, r.nPTotal, r.nPAbsorbable});
    out.blank().endMark();
    return out.text();
}

const InraModel<InraCullCowInputs, InraCullCowResult>& inraCullCowModel() {
    // Built on the first call and shared by later ones, so the returned reference stays valid. The
    // functions stand in the order they depend on: compute first, then the two that read its
    // result.
    static const InraModel<InraCullCowInputs, InraCullCowResult> model{
        kInraCullCowReportFile, computeInraCullCow, inraCullCowRequirementSet, inraCullCowReport};
    return model;
}

}  // namespace navo
