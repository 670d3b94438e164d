/*
 * Turns a computed beef result into what a mode 1 run hands back: a list of requirement rows and a
 * list of text lines that describe the animal. The rows take the requirements the model computed,
 * while the description goes back to the inputs, so it shows the animal as it was entered. The
 * animal type decides which rows and lines appear and in what order. beefRequirementSet joins both
 * lists with the result's net energy, and no state is kept between calls.
 */
#include "core/nutrition/nrc/beef_rows.h"

#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/beef_pages.h"

namespace navo {

namespace {

// Labels that more than one animal type's description uses, kept here so that their wording stays
// the same in each list.
constexpr const char* kAge = "YAŞ (Ay): ";
constexpr const char* kLiveWeight = "CANLI AĞIRLIK (Kg): ";
constexpr const char* kGain = "AĞIRLIK ARTIŞI (Kg/Gün): ";
constexpr const char* kCalfWeight = "BUZAĞI DOĞUM AĞIRLIĞI (Kg): ";

// The mature or final weight with its box's decimal, 1,000 kg and more too ("1250.5").
std::string matureWeight(std::string_view label, const BeefInputs& in) {
    // The page number, the field's index on that page and the animal type pick the input box whose
    // decimals the line follows.
    return beefFieldLine(label, in.nMatureWeight, in.nAnimalType, 1, kP1MatureWeight);
}

std::string genotype(const BeefInputs& in) {
    return "GENOTİPİ: " + trimText(in.cBreedName);
}

}  // namespace

// Appends the rows one by one, so the order of the calls is the order of the list. Sixteen rows
// are common to the five types; E_NDF makes 17 and NE_K, left out for cows, makes 18.
std::vector<RequirementRow> beefRows(const BeefResult& r) {
    using enum LimitColumn;
    const BeefAnimal type = r.in.nAnimalType;
    const bool cow = type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow;
    const bool heifer = type == BeefAnimal::BreedingHeifer;
    const auto& mv = r.aMineralVitamin;
    std::vector<RequirementRow> rows;
    rows.push_back(requirementRow("KMT", kKgDay, Fixed, r.nDmi));
    // With None there is no limit to fill in, so the row carries just its name and unit.
    rows.push_back(requirementRow("KM", "%", None));
    rows.push_back(requirementRow("TSBM", kKgDay, None));
    rows.push_back(requirementRow("ME_RU", kMcalDay, Lower, r.nMeRequirement));
    rows.push_back(requirementRow("NE_Y", kMcalDay, Lower, r.nNEmRequirement));
    if (!cow) rows.push_back(requirementRow("NE_K", kMcalDay, Lower, r.nNEgRequirement));
    // Built once and appended at one of two places. The two tests on `heifer` exclude each other,
    // so the row appears exactly once.
    const RequirementRow endf = requirementRow("E_NDF", kKgDay, Lower, r.nEndfRequirement);
    if (!heifer) rows.push_back(endf);
    rows.push_back(requirementRow("HP", kGDay, Lower, r.nCpRequirement));
    rows.push_back(requirementRow("RDP", kGDay, Lower, r.nRdpRequirement));
    rows.push_back(requirementRow("RUP", kGDay, Lower, r.nRupRequirement));
    if (heifer) rows.push_back(endf);
    rows.push_back(requirementRow("KALSIYUM", kGDay, Lower, r.nCalciumRequirement));
    rows.push_back(requirementRow("FOSFOR", kGDay, Lower, r.nPhosphorusRequirement));
    rows.push_back(requirementRow("POTASYUM", kGDay, Lower, mv[kBeefK]));
    rows.push_back(requirementRow("SODYUM", kGDay, Lower, mv[kBeefNa]));
    rows.push_back(requirementRow("SULFUR", kGDay, Lower, mv[kBeefS]));
    rows.push_back(requirementRow("MAGNEZYUM", kGDay, Lower, mv[kBeefMg]));
    rows.push_back(requirementRow("VIT-A", kIuDay, Lower, mv[kBeefVitA]));
    rows.push_back(requirementRow("VIT-D", kIuDay, Lower, mv[kBeefVitD]));
    return rows;
}

std::vector<std::string> beefDescription(const BeefResult& r) {
    const BeefInputs& in = r.in;
    // The age is held in days and a month counts as 30 of them: 540 days show as 18.
    const double months = in.nAgeDays / 30.0;
    switch (in.nAnimalType) {
        case BeefAnimal::GrowFinish:
            return {"TİPİ: GENÇ/BESİ SIĞIRI",
                    "CİNSİYET: " + trimText(in.cSex),
                    descriptionLine(kAge, months, 4, 0),
                    beefFieldLine(kLiveWeight, in.nLiveWeight, in.nAnimalType, 1, kP1LiveWeight),
                    descriptionLine(kGain, in.nDailyGain, 5, 3),
                    matureWeight("HED.BESİ SONU/ERGİN AĞIRLIK (Kg): ", in),
                    descriptionLine("HED.YAĞLANMA DÜZEYİ (%): ", in.nTargetBodyFat, 2, 0),
                    genotype(in)};
        // Both cow types share one list, and its heading names the pregnant, the lactating and the
        // dry cow together.
        case BeefAnimal::LactatingCow:
        case BeefAnimal::DryCow:
            return {"TİPİ: GEBE/SÜT VEREN/KURUDAKİ İNEK",
                    descriptionLine(kAge, months, 4, 0),
                    beefFieldLine(kLiveWeight, in.nLiveWeight, in.nAnimalType, 1, kP1LiveWeight),
                    matureWeight("ERGİN CANLI AĞIRLIK (Kg): ", in),
                    descriptionLine(kCalfWeight, in.nCalfBirthWeight, 5, 3),
                    beefFieldLine("BUZAĞILAMA ARALIĞI (Ay): ", in.nCalvingInterval, in.nAnimalType, 4,
                                  kP4CalvingInterval),
                    descriptionLine("PİK SÜT VERİMİ (Kg): ", in.nPeakMilk, 5, 3),
                    descriptionLine("PİK VERİM ZAMANI (Hafta): ", in.nPeakWeek, 5, 0),
                    descriptionLine("SÜT YAĞI (%): ", in.nMilkFat, 5, 3),
                    descriptionLine("SÜT PROTEİNİ (%): ", in.nMilkProtein, 5, 3),
                    descriptionLine("SÜT KM ORANI (%): ", in.nMilkSnf, 5, 3),
                    genotype(in)};
        case BeefAnimal::BreedingHeifer:
            return {"TİPİ: GEBE DAMIZLIK DÜVE",
                    beefFieldLine(kLiveWeight, in.nLiveWeight, in.nAnimalType, 1, kP1LiveWeight),
                    descriptionLine(kAge, months, 4, 0),
                    descriptionLine(kGain, in.nDailyGain, 5, 3),
                    descriptionLine(kCalfWeight, in.nCalfBirthWeight, 5, 3),
                    descriptionLine("DAMIZLIKTA KULLANMA YAŞI (Ay): ", in.nBreedingAge, 5, 3),
                    matureWeight("ERGİN AĞIRLIK (Kg): ", in),
                    genotype(in)};
        case BeefAnimal::BreedingBull:
            return {"TİPİ: DAMIZLIK BOĞA",
                    descriptionLine(kAge, months, 4, 0),
                    beefFieldLine(kLiveWeight, in.nLiveWeight, in.nAnimalType, 1, kP1LiveWeight),
                    descriptionLine(kGain, in.nDailyGain, 5, 3),
                    matureWeight("ERGİN AĞIRLIK (Kg): ", in),
                    genotype(in)};
    }
    // Reached just by a value outside the five cases, since each case returns. With no default
    // label, a compiler can warn when a new type is left out of the switch.
    return {};
}

// The set's record is not filled here: runBeef adds it afterwards from the dialog's pages.
RequirementSet beefRequirementSet(const BeefResult& r) {
    return RequirementSet{beefRows(r), beefDescription(r), r.NE};
}

}  // namespace navo
