#include "core/nutrition/nrc/beef_report.h"

#include <string_view>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/model_report.h"

namespace navo {

namespace {

constexpr std::size_t kHeading = 5;
constexpr std::size_t kIndent = 7;

void item(ModelReport& out, std::string_view text) {
    out.left(text, kIndent);
}
void describe(ModelReport& out, std::string_view label, double v, unsigned w, unsigned d) {
    item(out, std::string(label) + modelNumberTrimmed(v, w, d));
}
void describe(ModelReport& out, std::string_view label, const std::string& text) {
    item(out, std::string(label) + trimText(text));
}
// A requirement item: the label in 45 characters, the value, the unit text.
void requirement(ModelReport& out, std::string_view label, const std::string& value, std::string_view unit) {
    item(out, reportLabel(label, 45) + value + std::string(unit));
}
void requirement(ModelReport& out, std::string_view label, double v, unsigned w, unsigned d,
                 std::string_view unit) {
    requirement(out, label, modelNumber(v, w, d), unit);
}

std::string ageMonths(const BeefInputs& in) {
    return modelNumberTrimmed(in.nAgeDays / 30.0, 4, 0);
}

void description(ModelReport& out, const BeefResult& r) {
    const BeefInputs& in = r.in;
    const bool pregnant = in.nDaysPregnant > 0;
    const double tdn = in.nDietTdn * 100;
    switch (in.nAnimalType) {
        case BeefAnimal::GrowFinish:
            item(out, "TİPİ: GENÇ & BESİ SIĞIRI");
            describe(out, "YAŞ (Ay): ", ageMonths(in));
            describe(out, "CİNSİYET: ", in.cSex);
            describe(out, "CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0);
            describe(out, "CANLI AĞIRLIK ARTIŞI (Kg/Gün): ", in.nDailyGain, 5, 3);
            describe(out, "HEDEF BESİ SONU AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3);
            describe(out, "HEDEF YAĞLANMA DÜZEYİ (%): ", in.nTargetBodyFat, 2, 0);
            describe(out, "GİRİLEN RASYON TSBM ORANI (%): ", tdn, 2, 0);
            break;
        case BeefAnimal::LactatingCow:
        case BeefAnimal::DryCow: {
            const bool lactating = in.nAnimalType == BeefAnimal::LactatingCow;
            describe(out, "TİPİ: ",
                     lactating ? (pregnant ? "GEBE & SÜT VEREN İNEK" : "SÜT VEREN İNEK")
                               : (pregnant ? "GEBE & KURUDAKİ İNEK" : "KURUDAKİ İNEK"));
            describe(out, "YAŞ (Ay): ", ageMonths(in));
            describe(out, "CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0);
            describe(out, "ERGİN CANLI AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3);
            describe(out, "GEBELİKTE SÜRE (Gün): ", in.nDaysPregnant, 5, 0);
            describe(out, "BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 5, 3);
            describe(out, "BUZAĞILAMA ARALIĞI (Ay): ", in.nCalvingInterval, 2, 0);
            describe(out, "PİK SÜT VERİMİ (Kg): ", in.nPeakMilk, 5, 2);
            describe(out, "PİK VERİM ZAMANI (Hafta): ", in.nPeakWeek, 5, 2);
            describe(out, "SÜT YAĞI (%): ", in.nMilkFat, 5, 2);
            describe(out, "SÜT PROTEİNİ (%): ", in.nMilkProtein, 5, 2);
            describe(out, "YAĞSIZ SÜT KM ORANI (%): ", in.nMilkSnf, 5, 2);
            describe(out, "GİRİLEN RASYON TSBM ORANI (%): ", tdn, 2, 0);
            break;
        }
        case BeefAnimal::BreedingHeifer:
            describe(out, "TİPİ: ", pregnant ? "GEBE DAMIZLIK DÜVE" : "DAMIZLIK DÜVE");
            describe(out, "YAŞ (Ay): ", ageMonths(in));
            describe(out, "CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0);
            describe(out, "CANLI AĞIRLIK ARTIŞI (Kg/Gün): ", in.nDailyGain, 5, 3);
            describe(out, "BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 5, 3);
            describe(out, "DAMIZLIKTA KULLANMA YAŞI (Ay): ", in.nBreedingAge, 5, 3);
            describe(out, "ERGİN AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3);
            describe(out, "GİRİLEN RASYON TSBM ORANI (%): ", tdn, 2, 0);
            break;
        case BeefAnimal::BreedingBull:
            describe(out, "TİPİ: ", std::string("DAMIZLIK BOĞA"));
            describe(out, "CİNSİYET: ", in.cSex);
            describe(out, "YAŞ (Ay): ", ageMonths(in));
            describe(out, "CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0);
            describe(out, "CANLI AĞIRLIK ARTIŞI (Kg/Gün): ", in.nDailyGain, 5, 3);
            describe(out, "GİRİLEN RASYON TSBM ORANI (%): ", tdn, 2, 0);
            describe(out, "ERGİN AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3);
            break;
    }
    describe(out, "GENOTİPİ: ", in.cBreedName);
}

void requirements(ModelReport& out, const BeefResult& r) {
    const BeefAnimal type = r.in.nAnimalType;
    const auto& mv = r.aMineralVitamin;
    constexpr std::string_view kKg = " Kg/Gün", kMcal = " Mcal/Gün", kG = " g/Gün", kIu = " IU/Gün";
    requirement(out, "KURU MADDE TÜKETİMİ (KMT):", r.nDmi, 5, 2, kKg);
    // Every value of the section, ME included, stands in the same five columns.
    requirement(out, "METABOLİK ENERJİ (ME_RU):", r.nMeRequirement, 5, 2, kMcal);
    requirement(out, "NET ENERJİ YAŞAMA (NE_Y):", r.nNEmRequirement, 5, 2, kMcal);
    if (type == BeefAnimal::GrowFinish || type == BeefAnimal::BreedingBull)
        requirement(out, "NET ENERJİ KAZANÇ (NE_K):", r.nNEgRequirement, 5, 2, kMcal);
    requirement(out, "EFEKTİF NÖTR DETERJAN SELÜLOZ (E_NDF):", r.nEndfRequirement, 5, 2, kKg);
    requirement(out, "HAM PROTEİN (HP):", r.nCpRequirement, 5, 0, kG);
    requirement(out, "HAM PROTEİN/KURU MADDE ORANI (HP/KMT):", MROUND2(r.nCpFraction * 100, 2), 5, 2, " %");
    requirement(out, "METABOLİK PROTEİN (MP):", r.nMpRequirement, 5, 0, kG);
    requirement(out, "RUMENDE PARÇALANAN PROTEİN (RDP):", r.nRdpRequirement, 5, 0, kG);
    requirement(out, "RUMENDE PARÇALANMAYAN PROTEİN (RUP):", r.nRupRequirement, 5, 0, kG);
    requirement(out, "KALSİYUM (Ca):", r.nCalciumRequirement, 5, 2, kG);
    requirement(out, "FOSFOR (P):", r.nPhosphorusRequirement, 5, 2, kG);
    requirement(out, "POTASYUM (K):", mv[kBeefK], 5, 2, kG);
    requirement(out, "SODYUM (Na):", mv[kBeefNa], 5, 2, kG);
    requirement(out, "SÜLFÜR (S):", mv[kBeefS], 5, 2, kG);
    requirement(out, "MAGNEZYUM (Mg):", mv[kBeefMg], 5, 2, kG);
    // Daily vitamin amounts reach six digits; seven places keep them readable.
    requirement(out, "VİTAMİN A (VIT-A):", mv[kBeefVitA], 7, 0, kIu);
    requirement(out, "VİTAMİN D (VIT-D):", mv[kBeefVitD], 7, 0, kIu);
}

void expected(ModelReport& out, const BeefResult& r) {
    const BeefAnimal type = r.in.nAnimalType;
    const bool pregnant = r.in.nDaysPregnant > 0;
    const bool cowOrHeifer =
        type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow || type == BeefAnimal::BreedingHeifer;
    if (cowOrHeifer && pregnant)
        requirement(out, "GEBELİK AĞIRLIK ARTIŞI:", r.nConceptusGain, 5, 2, " Kg/Gün");
    const bool cow = type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow;
    requirement(out, cow ? "GÜNLÜK AĞIRLIK ARTIŞI:" : "AĞIRLIK ARTIŞI:", r.nPredictedGain / 0.96, 5, 2,
                " Kg/Gün");
    requirement(out, "RUMEN pH SEVİYESİ:", PRED_RUMEN_PH(r), 5, 2, "");
}

}  // namespace

std::string beefReport(const BeefResult& r, const std::tm& now) {
    const bool cow = r.in.nAnimalType == BeefAnimal::LactatingCow || r.in.nAnimalType == BeefAnimal::DryCow;
    ModelReport out;
    out.head(now, "OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI").blank();
    out.left(cow ? "GÜNLÜK BESİN MADDESİ İHTİYAÇLARI RAPORU" : "BESİN MADDESİ İHTİYAÇLARI RAPORU", kHeading);
    out.blank().left("§ HAYVAN TANIMI", kHeading);
    description(out, r);
    out.blank().left("§ BESİN MADDESİ İHTİYAÇLARI", kHeading);
    requirements(out, r);
    out.blank().left("§ BEKLENEN DEĞERLER", kHeading);
    expected(out, r);
    out.blank().endMark();
    return out.text();
}

}  // namespace navo
