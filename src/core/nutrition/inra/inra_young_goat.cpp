/*
 * Computes a young goat's daily needs from formulas in live weight, age, adult weight, gain and
 * breed. The inputs are checked field by field and then against each other before the computation,
 * which repeats no check. Dry-matter intake is worked out ahead of the protein and mineral needs
 * that depend on it. The requirement rows and the report format the finished result; sex appears
 * in their text but enters no formula.
 */
#include "core/nutrition/inra/inra_young_goat.h"

#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

// Returns a string literal, so the caller owns nothing. Any value other than Female reads as male.
const char* inraGoatSexName(InraGoatSex sex) {
    return sex == InraGoatSex::Female ? "Dişi" : "Erkek";
}

// Each field is paired with a fixed range. The ranges know nothing of each other, so the relation
// between live and adult weight is tested in inraYoungGoatInputsMessage.
InraFields<InraYoungGoatField> inraYoungGoatFields(const InraYoungGoatInputs& in) {
    using F = InraYoungGoatField;
    return {{F::Age, kInraYoungGoatAgeRange, in.nAgeMonths},
            {F::LiveWeight, kInraYoungGoatWeightRange, in.nLiveWeight},
            {F::DailyGain, kInraYoungGoatGainRange, in.nDailyGain},
            {F::AdultWeight, kInraYoungGoatAdultWeightRange, in.nAdultWeight}};
}

std::optional<InraYoungGoatRefusal> inraYoungGoatInputsMessage(const InraYoungGoatInputs& in) {
    using F = InraYoungGoatField;
    if (auto r = inraRangeRefusal(inraYoungGoatFields(in))) return r;
    // A live weight equal to the adult weight passes. The refusal points at the live weight field,
    // though its text asks for both to be checked.
    if (in.nLiveWeight > in.nAdultWeight)
        return InraYoungGoatRefusal{
            F::LiveWeight, "Ağırlık (kg) en fazla ergin ağırlık (" + inraShortNumber(in.nAdultWeight) +
                               " kg) olmalıdır. Ağırlık ve ergin ağırlığı kontrol ediniz!"};
    return std::nullopt;
}

InraYoungGoatResult computeInraYoungGoat(const InraYoungGoatInputs& in) {
    InraYoungGoatResult r;
    r.in = in;
    const double w = in.nLiveWeight, m = in.nAdultWeight, g = in.nDailyGain;
    // The growth formulas take age in days, so the months are converted once and kept in the
    // result too.
    const double a = r.nAgeDays = in.nAgeMonths * kInraGoatDaysPerMonth;
    const bool alpine = in.cBreed == InraGoatBreed::Alpine;

    r.nUFLMaint = 0.0406 * std::pow(w, 0.75);
    // The growth energy depends on breed and age alone and declines with age. At 180 days it is
    // about 0.187 UFL for Alpine and 0.211 for any other breed.
    r.nUFLGrowth = (alpine ? 0.506 * std::exp(-0.00239 * a) : 0.53 * std::exp(-0.00198 * a)) / 1.76;
    r.nUFL = r.nUFLMaint + r.nUFLGrowth;

    constexpr double kFaecalFactor = 300;  // nFaecalFactor
    constexpr double kProtEff = 0.5;       // nProtEff
    r.nDMI = 0.065 * std::pow(w, 0.75);
    // The bracket is 5.7 + 0.074 × 300 = 27.9, and the 0.5 cancels against kProtEff, leaving 27.9
    // g per kg of dry matter. Changing kProtEff would therefore alter this term as well as scurf
    // and growth, but not the urinary part.
    r.nPDIFaecal = r.nDMI * 0.5 * (5.7 + 0.074 * kFaecalFactor) / kProtEff;
    r.nPDIUrinary = 0.312 * w;
    r.nPDIScurf = 0.2 * std::pow(w, 0.6) / kProtEff;
    r.nPDIMaint = r.nPDIFaecal + r.nPDIUrinary + r.nPDIScurf;
    r.nPDIGrowth = (alpine ? 30 * std::exp(-0.00281 * a) : 31 * std::exp(-0.00235 * a)) / kProtEff;
    r.nPDI = r.nPDIMaint + r.nPDIGrowth;

    // This is (m / w)^0.28: it is 1 at adult weight and larger for a smaller animal. For 20 kg
    // with an adult weight of 60 kg it is about 1.36, so each kg of gain takes about 9.2 g of
    // absorbable calcium.
    const double sizeRatio = std::pow(m, 0.28) * std::pow(w, -0.28);
    r.nCaAbs = 0.67 * r.nDMI + 0.01 * w + 6.75 * sizeRatio * g;
    r.nPAbs = 0.3 + 0.905 * r.nDMI + 0.002 * w + (1.2 + 3.19 * sizeRatio) * g;
    r.nCa = MROUND(r.nCaAbs / kInraCaAbsCoef, 2);
    r.nP = MROUND(r.nPAbs / kInraPAbsCoef, 2);

    // Capacity and dry-matter intake scale with the same power of weight, so intake is always
    // 0.065 / 0.08 = 0.8125 of this number.
    r.nUEL = 0.08 * std::pow(w, 0.75);
    return r;
}

// Calcium and phosphorus enter only as absorbable amounts; the totals nCa and nP are left to the
// report. Intake is fixed and the capacity is its upper limit.
RequirementSet inraYoungGoatRequirementSet(const InraYoungGoatResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Fixed, r.nDMI),
        requirementRow("DM", "%", C::None),
        requirementRow("UEL", "UEL/Gün", C::Upper, r.nUEL),
        requirementRow("UFL", "UFL/Gün", C::Lower, r.nUFL),
        requirementRow("PDI", "PDI/Gün", C::Lower, r.nPDI),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbs),
        requirementRow("PABS", "g/Gün", C::Lower, r.nPAbs),
        requirementRow("EB", "meQ/Gün", C::None),
        requirementRow("DCAD", "mEq/Gün", C::None),
    };
    const auto& in = r.in;
    set.lines = {
        "TİPİ: GENÇ/BÜYÜYEN OĞLAK/ÇEBİÇ",
        std::string("REFERANS IRK: ") + inraGoatBreedName(in.cBreed),
        std::string("CİNSİYET: ") + inraGoatSexName(in.cSex),
        descriptionLine("CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 6, 0),
        descriptionLine("AĞIRLIK ARTIŞI (Kg/gün): ", in.nDailyGain, 6, 3),
        // The inputs of her growth and of her calcium and phosphorus.
        descriptionLine("YAŞ (Ay): ", in.nAgeMonths, 5, 1),
        descriptionLine("ERGİN AĞIRLIK (Kg): ", in.nAdultWeight, 6, 0),
    };
    return set;
}

std::string inraYoungGoatReport(const InraYoungGoatResult& r, const std::tm& now) {
    const auto& in = r.in;
    ModelReport out = inraReportStart(now, "GENÇ/BÜYÜYEN-OĞLAK/ÇEBİÇ: ");
    inraTextLine(out, "CİNSİYET: ", inraGoatSexName(in.cSex));
    inraTextLine(out, "REFERANS IRK: ", inraGoatBreedName(in.cBreed));
    inraValueLine(out, "CANLI AĞIRLIK: ", in.nLiveWeight, 8, 3, "Kg");
    inraValueLine(out, "CANLI AĞIRLIK ARTIŞI: ", in.nDailyGain, 8, 3, "Kg/gün");
    inraValueLine(out, "YAŞ: ", in.nAgeMonths, 8, 2, "Ay");
    inraValueLine(out, "ERGİN AĞIRLIK: ", in.nAdultWeight, 8, 3, "Kg");
    inraRequirementsHead(out);
    // Both braced groups are read by position, so the order of the values matters: intake,
    // capacity, energy and protein here, then total before absorbable for each mineral.
    inraIntakeLines(out, {r.nDMI, r.nUEL, r.nUFL, r.nPDI}, 3);
    inraCalciumPhosphorusLines(out, {r.nCa, r.nCaAbs, r.nP, r.nPAbs}, 6, 3);
    out.endMark();
    return out.text();
}

// Built on first use and shared by all callers; the functions are listed in the order compute,
// rows, report.
const InraModel<InraYoungGoatInputs, InraYoungGoatResult>& inraYoungGoatModel() {
    static const InraModel<InraYoungGoatInputs, InraYoungGoatResult> model{
        kInraYoungGoatReportFile, computeInraYoungGoat, inraYoungGoatRequirementSet, inraYoungGoatReport};
    return model;
}

}  // namespace navo
