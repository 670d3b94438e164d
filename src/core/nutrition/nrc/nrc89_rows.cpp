/*
 * Prepares a finished NRC 1989 result for the ration problem: nrc89Rows gives the limits by
 * nutrient, nrc89Description the lines about the animal, and nrc89RequirementSet joins both for
 * runNrc89. Both builders branch on the animal type stored in the result's inputs, so the two
 * halves describe the same animal. They only read the result and compute no requirement
 * themselves.
 */
#include "core/nutrition/nrc/nrc89_rows.h"

#include "core/nutrition/nrc/nrc89_run.h"

namespace navo {

namespace {

// Shared by the three animal types so that their descriptions word these two lines alike.
constexpr const char* kEnergyLabel = "ENERJİ KONS.(Yed./NRC Tah.): ";
constexpr const char* kWeightLabel = "CANLI AĞIRLIK (Kg): ";

// The line of an input typed into the dialog's field `item`, with the field's decimals.
std::string fieldLine(std::string_view label, const Nrc89Inputs& in, double value, std::size_t item) {
    // The number gets 12 characters whatever its decimals, unlike the report, where the width
    // grows with them. A field the animal type does not have makes nrc89FieldDecimals throw.
    return descriptionLine(label, value, 12, nrc89FieldDecimals(in.nAnimalType, item));
}

}  // namespace

// Also used by the text report, so a change of wording shows in both places.
std::string nrc89ClassText(int sexSizeClass) {
    switch (sexSizeClass) {
        case 1:
            return "DİŞİ BÜYÜK IRK";
        case 2:
            return "DİŞİ KÜÇÜK IRK";
        case 3:
            return "ERKEK BÜYÜK IRK";
        case 4:
            return "ERKEK KÜÇÜK IRK";
        default:
            return {};
    }
}

std::vector<RequirementRow> nrc89Rows(const Nrc89Result& r) {
    using enum LimitColumn;
    const auto type = r.in.nAnimalType;
    std::vector<RequirementRow> rows;
    // Intake is the one Fixed row: the nutrient amounts after it were computed for this much dry
    // matter.
    rows.push_back(requirementRow("KMT", kKgDay, Fixed, r.nDmIntake));
    // Carries no value, since None sets no limit.
    rows.push_back(requirementRow("KM", "%", None));
    rows.push_back(requirementRow("TSBM", kKgDay, Lower, r.nTdnRequired));
    // The cow's ME comes from its own result field, and her single NEL row replaces the NEm and
    // NEg rows of the others.
    if (type == Nrc89Animal::Cow) {
        rows.push_back(requirementRow("ME_RU", kMcalDay, Lower, r.nMeRequiredCow));
        rows.push_back(requirementRow("NE_L", kMcalDay, Lower, r.nNelRequired));
    } else {
        rows.push_back(requirementRow("ME_RU", kMcalDay, Lower, r.nMeRequired));
        rows.push_back(requirementRow("NE_Y", kMcalDay, Lower, r.nNemRequired));
        // The result has no NEg amount for a bull, so he gets no gain row and ends with one row
        // fewer.
        if (type == Nrc89Animal::Growing)
            rows.push_back(requirementRow("NE_K", kMcalDay, Lower, r.nNegRequired));
    }
    rows.push_back(requirementRow("ADF", kKgDay, Lower, r.nAdfRequired));
    rows.push_back(requirementRow("NDF", kKgDay, Lower, r.nNdfRequired));
    // From here the amounts are in grams, while intake, TDN and fibre above are in kilograms.
    rows.push_back(requirementRow("HP", kGDay, Lower, r.nCpRequired));
    rows.push_back(requirementRow("RDP", kGDay, Lower, r.nRdpRequired));
    rows.push_back(requirementRow("RUP", kGDay, Lower, r.nRupRequired));
    rows.push_back(requirementRow("KALSIYUM", kGDay, Lower, r.nCaRequired));
    rows.push_back(requirementRow("FOSFOR", kGDay, Lower, r.nPRequired));
    // The vitamin rows keep their names: the optimiser scales these two by name.
    if (type == Nrc89Animal::Cow) rows.push_back(requirementRow("DCAD", "mEq/Gün", None));
    rows.push_back(requirementRow("VIT-A", kIuDay, Lower, r.nVitARequired));
    rows.push_back(requirementRow("VIT-D", kIuDay, Lower, r.nVitDRequired));
    return rows;
}

std::vector<std::string> nrc89Description(const Nrc89Result& r) {
    const Nrc89Inputs& in = r.in;
    // Values typed into decimal fields go through fieldLine and follow the dialog's rules; the
    // ratios, fat test and counts have their layout written out here.
    switch (in.nAnimalType) {
        case Nrc89Animal::Cow:
            return {"TİPİ: GEBE/SÜT VEREN İNEK",
                    descriptionLine(kEnergyLabel, in.nEnergyConcRatio, 5, 2),
                    fieldLine(kWeightLabel, in, in.nLiveWeight, kNrc89WeightItem),
                    fieldLine("SÜT ÜRETİMİ (Kg): ", in, in.nMilkYield, kNrc89MilkItem),
                    descriptionLine("SÜT YAĞ TESTİ (%): ", in.nMilkFat, 5, 2),
                    descriptionLine("GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0),
                    descriptionLine("LAKTASYON SAYISI: ", in.nParity, 2, 0),
                    descriptionLine("YEMDE NEL/İHTİYAÇ NEL ORANI: ", in.nEnergyCoverRatio, 4, 2),
                    descriptionLine("LAK. AĞIRLIK DEĞİŞİMİ (Kg): ", in.nWeightChange, 6, 3)};
        case Nrc89Animal::Growing:
            return {"TİPİ: GENÇ SIGIR", descriptionLine(kEnergyLabel, in.nEnergyConcRatio, 5, 2),
                    fieldLine(kWeightLabel, in, in.nLiveWeight, kNrc89WeightItem),
                    fieldLine("CANLI AĞIRLIK ARTIŞI (g/gün): ", in, in.nDailyGain, kNrc89GainItem),
                    nrc89ClassText(in.nSexSizeClass)};
        case Nrc89Animal::Bull:
            return {"TİPİ: ERGİN BOĞA", descriptionLine(kEnergyLabel, in.nEnergyConcRatio, 5, 2),
                    fieldLine(kWeightLabel, in, in.nLiveWeight, kNrc89WeightItem)};
    }
    // Reached only by an enum value outside the three named ones, which then gives no lines.
    return {};
}

RequirementSet nrc89RequirementSet(const Nrc89Result& r) {
    // The last member starts empty because the dialog's items are not known here; runNrc89 sets
    // the record on the returned set.
    return RequirementSet{nrc89Rows(r), nrc89Description(r), std::nullopt};
}

}  // namespace navo
