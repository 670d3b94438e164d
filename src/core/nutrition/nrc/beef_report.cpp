#include "core/nutrition/nrc/beef_report.h"

#include <string_view>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

namespace {

void describe(ModelReport& out, std::string_view label, double v, unsigned w, unsigned d) {
    out.item(descriptionLine(label, v, w, d));
}
void describe(ModelReport& out, std::string_view label, const std::string& text) {
    out.item(std::string(label) + trimText(text));
}

std::string ageMonths(const BeefInputs& in) {
    return modelNumberTrimmed(in.nAgeDays / 30.0, 4, 0);
}

// The animal's lines; those several types show are named once, each type writes its own in order.
void description(ModelReport& out, const BeefResult& r) {
    const BeefInputs& in = r.in;
    const bool pregnant = in.nDaysPregnant > 0;
    const auto type = [&out](std::string_view name) { describe(out, "TİPİ: ", std::string(name)); };
    const auto age = [&out, &in] { describe(out, "YAŞ (Ay): ", ageMonths(in)); };
    const auto sex = [&out, &in] { describe(out, "CİNSİYET: ", in.cSex); };
    const auto liveWeight = [&out, &in] { describe(out, "CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0); };
    const auto gain = [&out, &in] { describe(out, "CANLI AĞIRLIK ARTIŞI (Kg/Gün): ", in.nDailyGain, 5, 3); };
    const auto calfWeight = [&out, &in] {
        describe(out, "BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 5, 3);
    };
    const auto matureWeight = [&out, &in] { describe(out, "ERGİN AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3); };
    const auto tdn = [&out, &in] {
        // The value the model used, with its decimal: 62.5 typed reads 62.5, not 63.
        describe(out, "GİRİLEN RASYON TSBM ORANI (%): ", in.nDietTdn * 100, 5, 1);
    };
    switch (in.nAnimalType) {
        case BeefAnimal::GrowFinish:
            type("GENÇ & BESİ SIĞIRI");
            age();
            sex();
            liveWeight();
            gain();
            describe(out, "HEDEF BESİ SONU AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3);
            describe(out, "HEDEF YAĞLANMA DÜZEYİ (%): ", in.nTargetBodyFat, 2, 0);
            tdn();
            break;
        case BeefAnimal::LactatingCow:
        case BeefAnimal::DryCow:
            if (in.nAnimalType == BeefAnimal::LactatingCow)
                type(pregnant ? "GEBE & SÜT VEREN İNEK" : "SÜT VEREN İNEK");
            else
                type(pregnant ? "GEBE & KURUDAKİ İNEK" : "KURUDAKİ İNEK");
            age();
            liveWeight();
            describe(out, "ERGİN CANLI AĞIRLIK (Kg): ", in.nMatureWeight, 5, 3);
            describe(out, "GEBELİKTE SÜRE (Gün): ", in.nDaysPregnant, 5, 0);
            calfWeight();
            describe(out, "BUZAĞILAMA ARALIĞI (Ay): ", in.nCalvingInterval, 2, 0);
            describe(out, "PİK SÜT VERİMİ (Kg): ", in.nPeakMilk, 5, 2);
            describe(out, "PİK VERİM ZAMANI (Hafta): ", in.nPeakWeek, 5, 2);
            describe(out, "SÜT YAĞI (%): ", in.nMilkFat, 5, 2);
            describe(out, "SÜT PROTEİNİ (%): ", in.nMilkProtein, 5, 2);
            describe(out, "YAĞSIZ SÜT KM ORANI (%): ", in.nMilkSnf, 5, 2);
            tdn();
            break;
        case BeefAnimal::BreedingHeifer:
            type(pregnant ? "GEBE DAMIZLIK DÜVE" : "DAMIZLIK DÜVE");
            age();
            liveWeight();
            gain();
            calfWeight();
            describe(out, "DAMIZLIKTA KULLANMA YAŞI (Ay): ", in.nBreedingAge, 5, 3);
            matureWeight();
            tdn();
            break;
        case BeefAnimal::BreedingBull:
            type("DAMIZLIK BOĞA");
            sex();
            age();
            liveWeight();
            gain();
            tdn();
            matureWeight();
            break;
    }
    describe(out, "GENOTİPİ: ", in.cBreedName);
}

void requirements(ModelReport& out, const BeefResult& r) {
    const BeefAnimal type = r.in.nAnimalType;
    const auto& mv = r.aMineralVitamin;
    constexpr std::string_view kKg = " Kg/Gün", kMcal = " Mcal/Gün", kG = " g/Gün", kIu = " IU/Gün";
    out.requirement("KURU MADDE TÜKETİMİ (KMT):", r.nDmi, 5, 2, kKg);
    // Every value of the section, ME included, stands in the same five columns.
    out.requirement("METABOLİK ENERJİ (ME_RU):", r.nMeRequirement, 5, 2, kMcal);
    out.requirement("NET ENERJİ YAŞAMA (NE_Y):", r.nNEmRequirement, 5, 2, kMcal);
    if (type == BeefAnimal::GrowFinish || type == BeefAnimal::BreedingBull)
        out.requirement("NET ENERJİ KAZANÇ (NE_K):", r.nNEgRequirement, 5, 2, kMcal);
    out.requirement("EFEKTİF NÖTR DETERJAN SELÜLOZ (E_NDF):", r.nEndfRequirement, 5, 2, kKg);
    out.requirement("HAM PROTEİN (HP):", r.nCpRequirement, 5, 0, kG);
    out.requirement("HAM PROTEİN/KURU MADDE ORANI (HP/KMT):", MROUND2(r.nCpFraction * 100, 2), 5, 2, " %");
    out.requirement("METABOLİK PROTEİN (MP):", r.nMpRequirement, 5, 0, kG);
    out.requirement("RUMENDE PARÇALANAN PROTEİN (RDP):", r.nRdpRequirement, 5, 0, kG);
    out.requirement("RUMENDE PARÇALANMAYAN PROTEİN (RUP):", r.nRupRequirement, 5, 0, kG);
    out.requirement("KALSİYUM (Ca):", r.nCalciumRequirement, 5, 2, kG);
    out.requirement("FOSFOR (P):", r.nPhosphorusRequirement, 5, 2, kG);
    out.requirement("POTASYUM (K):", mv[kBeefK], 5, 2, kG);
    out.requirement("SODYUM (Na):", mv[kBeefNa], 5, 2, kG);
    out.requirement("SÜLFÜR (S):", mv[kBeefS], 5, 2, kG);
    out.requirement("MAGNEZYUM (Mg):", mv[kBeefMg], 5, 2, kG);
    // Daily vitamin amounts reach six digits; seven places keep them readable.
    out.requirement("VİTAMİN A (VIT-A):", mv[kBeefVitA], 7, 0, kIu);
    out.requirement("VİTAMİN D (VIT-D):", mv[kBeefVitD], 7, 0, kIu);
}

void expected(ModelReport& out, const BeefResult& r) {
    const BeefAnimal type = r.in.nAnimalType;
    const bool pregnant = r.in.nDaysPregnant > 0;
    const bool cowOrHeifer =
        type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow || type == BeefAnimal::BreedingHeifer;
    if (cowOrHeifer && pregnant)
        out.requirement("GEBELİK AĞIRLIK ARTIŞI:", r.nConceptusGain, 5, 2, " Kg/Gün");
    const bool cow = type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow;
    out.requirement(cow ? "GÜNLÜK AĞIRLIK ARTIŞI:" : "AĞIRLIK ARTIŞI:", r.nPredictedGain / 0.96, 5, 2,
                    " Kg/Gün");
    out.requirement("RUMEN pH SEVİYESİ:", PRED_RUMEN_PH(r), 5, 2, "");
}

}  // namespace

std::string beefReport(const BeefResult& r, const std::tm& now) {
    const bool cow = r.in.nAnimalType == BeefAnimal::LactatingCow || r.in.nAnimalType == BeefAnimal::DryCow;
    ModelReport out;
    out.head(now, "OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI").blank();
    out.left(cow ? "GÜNLÜK BESİN MADDESİ İHTİYAÇLARI RAPORU" : "BESİN MADDESİ İHTİYAÇLARI RAPORU", 5);
    out.section("§ HAYVAN TANIMI");
    description(out, r);
    out.section("§ BESİN MADDESİ İHTİYAÇLARI");
    requirements(out, r);
    out.section("§ BEKLENEN DEĞERLER");
    expected(out, r);
    out.blank().endMark();
    return out.text();
}

}  // namespace navo
