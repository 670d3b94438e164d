/*
 * Turns a computed beef result into the text of the printed report: a description of the animal,
 * its nutrient requirements and a few expected values. beefReport creates one ModelReport and
 * passes it through description, requirements and expected; each appends lines to it, so the order
 * of the calls is the order on the page. The result is only read, and its figures are at most
 * scaled, rounded or looked up for display. Texts and decimals of many inputs come from the tables
 * and field rules of beef_pages, so a change there also changes the report.
 */
#include "core/nutrition/nrc/beef_report.h"

#include <string_view>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

namespace {

// `w` is the width and `d` the number of decimals. Used where the report fixes the format itself
// instead of taking it from a dialog field's rule.
void describe(ModelReport& out, std::string_view label, double v, unsigned w, unsigned d) {
    out.item(descriptionLine(label, v, w, d));
}
// The text is trimmed because some list entries carry padding, such as "90 " or "Düz     "; the
// label keeps its trailing blank, which separates it from the value.
void describe(ModelReport& out, std::string_view label, const std::string& text) {
    out.item(std::string(label) + trimText(text));
}

// A month counts as 30 days here, so 420 days print as 14.
std::string ageMonths(const BeefInputs& in) {
    return modelNumberTrimmed(in.nAgeDays / 30.0, 4, 0);
}

// Rebuilds the position in kBeefAdditives from the two flags: 0 none, 1 ionophore, 2 implant, 3
// both. Both together must be tested first, or an animal given both would show only one of them.
// Reordering that list requires changing these numbers.
std::string additiveText(const BeefInputs& in) {
    const std::size_t entry = in.lIonophore && in.lImplant ? 3 : in.lImplant ? 2 : in.lIonophore ? 1 : 0;
    return kBeefAdditives[entry];
}

// The inputs every type reads besides its own lines: the body condition, the management page (the
// growth promoter, the diet's energy adjustments, microbial yield and eNDF, and the pasture of a
// grazing animal) and the environment page. A number prints with the decimals its field takes.
void managementAndEnvironment(ModelReport& out, const BeefInputs& in) {
    // The page and item pick the field's rule for this animal type, so they must name the same
    // field as the value passed with them.
    const auto field = [&out, &in](std::string_view label, double v, int page, std::size_t item) {
        out.item(beefFieldLine(label, v, in.nAnimalType, page, item));
    };
    // The label is built from the same rule that formats the value, so no range is written into
    // the text here.
    field(rangeLabel("KONDÜSYON SKORU ({}): ", beefFieldRule(in.nAnimalType, 1, kP1Condition)),
          in.nBodyCondition, 1, kP1Condition);
    describe(out, "GELİŞME DESTEKLEYİCİ: ", additiveText(in));
    // The adjustments and the microbial yield are held as fractions and shown as percentages: 1.1
    // prints as 110, 0.13 as 13. The diet eNDF below is already a percentage and is not
    // multiplied.
    describe(out, "NEy DÜZELTME ORANI (%): ", modelNumberShort(in.nNEmAdjust * 100));
    describe(out, "NEk DÜZELTME ORANI (%): ", modelNumberShort(in.nNEgAdjust * 100));
    describe(out, "MİKROBİYAL VERİM (%TSBM): ", modelNumberShort(in.nMicrobialEfficiency * 100));
    describe(out, "RASYON eNDF DÜZEYİ (%KM): ", modelNumberShort(in.nDietEndfPercent));
    describe(out, "OTLAMA DURUMU: ", std::string(in.lGrazing ? "Otluyor" : "Otlamıyor"));
    // The dialog reads the pasture fields only while the animal grazes, so for other animals their
    // values are left out.
    if (in.lGrazing) {
        // The inputs keep the factor, not the chosen entry, so the entry is found backwards: 1.5
        // gives "Engebeli". This works while the factors within a table differ from each other; a
        // factor that is not in the table leaves the label without a value.
        describe(out,
                 "ARAZİ DURUMU: ", beefEntryOfFactor(in.nTerrainFactor, kBeefTerrainFactors, kBeefTerrains));
        field("BİRİM OTLAK ALANI (ha): ", in.nPastureArea, 2, kP2PastureArea);
        field("OTLAK KM KİTLESİ (Kg/ha): ", in.nForageMass, 2, kP2ForageMass);
        field("OTLAK TSBM ORANI (%): ", in.nPastureTdn, 2, kP2PastureTdn);
        field("OTLAMA SÜRESİ (Gün): ", in.nGrazingDays, 2, kP2GrazingDays);
        field("OTLAYAN HAYVAN SAYISI: ", in.nGrazingAnimals, 2, kP2GrazingAnimals);
    }
    field("ÇEVRE SICAKLIĞI (°C): ", in.nTemperature, 3, kP3Temperature);
    field("ÖNCEKİ AYIN SICAKLIK ORTALAMASI (°C): ", in.nPrevMonthTemp, 3, kP3PrevMonthTemp);
    field("RÜZGAR HIZI (Km/Sa): ", in.nWindSpeed, 3, kP3Wind);
    // The stress the maintenance took: none below 30 °C, whatever the list shows.
    describe(out, "SICAKLIK STRESİ: ",
             beefEntryOfFactor(in.lHeatStress ? in.nHeatStressFactor : 1, kBeefHeatStressFactors,
                               kBeefHeatStress));
    describe(out, "GECE SERİNLİYOR: ", kBeefNightCooling[in.lNightCooling ? 1 : 0]);
    describe(out, "ZEMİNDEKİ ÇAMUR: ", beefEntryOfFactor(in.nMudIntakeFactor, kBeefMudFactors, kBeefMud));
    describe(out,
             "DERİ VE KILLARIN DURUMU: ", beefEntryOfFactor(in.nCoatFactor, kBeefCoatFactors, kBeefCoats));
    describe(out, "DERİ KALINLIĞI: ", beefEntryOfFactor(in.nHideFactor, kBeefHideFactors, kBeefHides));
    // Printed as a number, not looked up in its list, because a depth may also be typed there.
    describe(out, "EFEKTİF KIL UZUNLUĞU (cm): ", modelNumberShort(in.nHairDepth));
}

// The animal's lines; those several types show are named once, each type writes its own in order,
// then the inputs of its own that chose a figure beyond them, then what every type reads.
void description(ModelReport& out, const BeefResult& r) {
    const BeefInputs& in = r.in;
    // Zero days means not pregnant. This only chooses the title line; cows and heifers show the
    // days and the calf weight either way.
    const bool pregnant = in.nDaysPregnant > 0;
    const auto type = [&out](std::string_view name) { describe(out, "TİPİ: ", std::string(name)); };
    const auto age = [&out, &in] { describe(out, "YAŞ (Ay): ", ageMonths(in)); };
    const auto sex = [&out, &in] { describe(out, "CİNSİYET: ", in.cSex); };
    // Follows the decimals of the live-weight field for the type, while the gain and the calf
    // weight below use a fixed format.
    const auto liveWeight = [&out, &in] {
        out.item(beefFieldLine("CANLI AĞIRLIK (Kg): ", in.nLiveWeight, in.nAnimalType, 1, kP1LiveWeight));
    };
    const auto gain = [&out, &in] { describe(out, "CANLI AĞIRLIK ARTIŞI (Kg/Gün): ", in.nDailyGain, 5, 3); };
    const auto calfWeight = [&out, &in] {
        describe(out, "BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 5, 3);
    };
    // The mature or final weight with its box's decimal, 1,000 kg and more too ("1250.5").
    const auto mature = [&out, &in](std::string_view label) {
        out.item(beefFieldLine(label, in.nMatureWeight, in.nAnimalType, 1, kP1MatureWeight));
    };
    const auto matureWeight = [&mature] { mature("ERGİN AĞIRLIK (Kg): "); };
    // Printed unscaled as a whole number, unlike the diet TDN, which is held as a fraction.
    const auto targetFat = [&out, &in] {
        describe(out, "HEDEF YAĞLANMA DÜZEYİ (%): ", in.nTargetBodyFat, 2, 0);
    };
    const auto daysPregnant = [&out, &in] {
        describe(out, "GEBELİKTE SÜRE (Gün): ", in.nDaysPregnant, 5, 0);
    };
    const auto tdn = [&out, &in] {
        // The value the model used as its list writes it: 62.5 typed reads 62.5, 62.55 reads 62.55.
        describe(out, "GİRİLEN RASYON TSBM ORANI (%): ", modelNumberShort(in.nDietTdn * 100));
    };
    const auto genotype = [&out, &in] { describe(out, "GENOTİPİ: ", in.cBreedName); };
    // There is no default case: a new animal type without a case of its own would print only the
    // management and environment lines.
    switch (in.nAnimalType) {
        case BeefAnimal::GrowFinish:
            type("GENÇ & BESİ SIĞIRI");
            age();
            sex();
            liveWeight();
            gain();
            mature("HEDEF BESİ SONU AĞIRLIK (Kg): ");
            targetFat();
            tdn();
            genotype();
            break;
        // Lactating and dry cows share one set of lines; only the title and the closing lactation
        // line differ.
        case BeefAnimal::LactatingCow:
        case BeefAnimal::DryCow:
            if (in.nAnimalType == BeefAnimal::LactatingCow)
                type(pregnant ? "GEBE & SÜT VEREN İNEK" : "SÜT VEREN İNEK");
            else
                type(pregnant ? "GEBE & KURUDAKİ İNEK" : "KURUDAKİ İNEK");
            age();
            liveWeight();
            mature("ERGİN CANLI AĞIRLIK (Kg): ");
            daysPregnant();
            calfWeight();
            out.item(beefFieldLine("BUZAĞILAMA ARALIĞI (Ay): ", in.nCalvingInterval, in.nAnimalType, 4,
                                   kP4CalvingInterval));
            describe(out, "PİK SÜT VERİMİ (Kg): ", in.nPeakMilk, 5, 2);
            // The model reads whole weeks.
            describe(out, "PİK VERİM ZAMANI (Hafta): ", in.nPeakWeek, 5, 0);
            describe(out, "SÜT YAĞI (%): ", in.nMilkFat, 5, 2);
            describe(out, "SÜT PROTEİNİ (%): ", in.nMilkProtein, 5, 2);
            describe(out, "YAĞSIZ SÜT KM ORANI (%): ", in.nMilkSnf, 5, 2);
            tdn();
            genotype();
            // A cow may be gaining too; the day of her lactation sets her milk.
            gain();
            targetFat();
            // The inputs hold the stage of lactation in weeks, so it is turned back into days:
            // week 20 prints as 140. A dry cow has no such line.
            if (in.nAnimalType == BeefAnimal::LactatingCow)
                describe(out, "SÜT VERİM SÜRESİ (Gün): ", in.nLactationWeek * 7, 5, 0);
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
            genotype();
            daysPregnant();
            targetFat();
            break;
        case BeefAnimal::BreedingBull:
            type("DAMIZLIK BOĞA");
            sex();
            age();
            liveWeight();
            gain();
            tdn();
            matureWeight();
            genotype();
            targetFat();
            break;
    }
    managementAndEnvironment(out, in);
}

// Units start with a blank because they are appended to the number. Minerals and vitamins are
// taken from their array by named index, so the printed order does not depend on the order of the
// array.
void requirements(ModelReport& out, const BeefResult& r) {
    const BeefAnimal type = r.in.nAnimalType;
    const auto& mv = r.aMineralVitamin;
    constexpr std::string_view kKg = " Kg/Gün", kMcal = " Mcal/Gün", kG = " g/Gün", kIu = " IU/Gün";
    out.requirement("KURU MADDE TÜKETİMİ (KMT):", r.nDmi, 5, 2, kKg);
    // Every value of the section, ME included, stands in the same five columns.
    out.requirement("METABOLİK ENERJİ (ME_RU):", r.nMeRequirement, 5, 2, kMcal);
    out.requirement("NET ENERJİ YAŞAMA (NE_Y):", r.nNEmRequirement, 5, 2, kMcal);
    // Cows and breeding heifers get no net energy line for gain, even though their description
    // shows a daily gain.
    if (type == BeefAnimal::GrowFinish || type == BeefAnimal::BreedingBull)
        out.requirement("NET ENERJİ KAZANÇ (NE_K):", r.nNEgRequirement, 5, 2, kMcal);
    out.requirement("EFEKTİF NÖTR DETERJAN SELÜLOZ (E_NDF):", r.nEndfRequirement, 5, 2, kKg);
    out.requirement("HAM PROTEİN (HP):", r.nCpRequirement, 5, 0, kG);
    // The fraction becomes a percentage and is rounded before formatting: 0.125 prints as 12.50.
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
    // Both the type and the days are checked, so days of pregnancy present in the inputs of a
    // growing animal or a bull add no line.
    const bool cowOrHeifer =
        type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow || type == BeefAnimal::BreedingHeifer;
    if (cowOrHeifer && pregnant)
        out.requirement("GEBELİK AĞIRLIK ARTIŞI:", r.nConceptusGain, 5, 2, " Kg/Gün");
    const bool cow = type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow;
    // The printed gain is larger than the stored one: 1.2 in the result shows as 1.25. Anyone
    // comparing the report with nPredictedGain has to allow for the division.
    out.requirement(cow ? "GÜNLÜK AĞIRLIK ARTIŞI:" : "AĞIRLIK ARTIŞI:", r.nPredictedGain / 0.96, 5, 2,
                    " Kg/Gün");
    // Worked out from the whole result while printing, not read from a field; pH has no unit,
    // hence the empty text.
    out.requirement("RUMEN pH SEVİYESİ:", PRED_RUMEN_PH(r), 5, 2, "");
}

}  // namespace

// The date and time come from the caller, so this function does not read the clock itself.
std::string beefReport(const BeefResult& r, const std::tm& now) {
    const bool cow = r.in.nAnimalType == BeefAnimal::LactatingCow || r.in.nAnimalType == BeefAnimal::DryCow;
    ModelReport out;
    out.head(now, "OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI").blank();
    out.left(cow ? "GÜNLÜK BESİN MADDESİ İHTİYAÇLARI RAPORU" : "BESİN MADDESİ İHTİYAÇLARI RAPORU", 5);
    // Each heading has to be written just before the helper that fills its section, as the helpers
    // add no headings of their own.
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
