// The requirement models' reports show every input that chose a figure in their animal section ("§ HAYVAN
// TANIMI"): each input of a set of animals is changed in turn, and whenever a figure of the report moves,
// the animal section must move with it. Then the grazing and environment lines themselves, and the
// number forms of the beef cow's peak week and the NRC 2001 calf's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/nasem/nasem_animal.h"
#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/nasem/nasem_report.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_report.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "core/nutrition/nrc/nrc2001_report.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "nasem/nasem_four_animals.h"
#include "support/model_report_checks.h"

namespace navo {
namespace {

// A report cut in two: the lines of its animal section, and every line after it (the figures).
struct ReportParts {
    std::vector<std::string> animal;
    std::vector<std::string> figures;
};

ReportParts partsOf(const std::string& text) {
    ReportParts parts;
    enum { Head, Animal, Figures } at = Head;
    for (const std::string& line : test::modelReportLines(text)) {
        const std::string shown(trimRightBlanks(line));
        if (at == Head && shown == "     § HAYVAN TANIMI") {
            at = Animal;
            continue;
        }
        if (at == Animal && shown.starts_with("     § ")) at = Figures;
        if (at == Animal && !shown.empty()) parts.animal.push_back(shown);
        if (at == Figures) parts.figures.push_back(shown);
    }
    return parts;
}

// One input changed as the dialog would hand it over.
template <class Values>
struct Change {
    const char* name;
    std::function<void(Values&)> apply;
};

// An animal the changes are tried on.
template <class Values>
struct Animal {
    const char* name;
    Values values;
};

// Tries every change on every animal: a change that moves a figure of the report must move the animal
// section too. Every change must move a figure of some animal, so that the list names inputs the model
// reads.
template <class Values>
void expectEveryInputThatChoosesAFigureShown(const std::vector<Animal<Values>>& animals,
                                             const std::vector<Change<Values>>& changes,
                                             const std::function<std::string(const Values&)>& report) {
    std::set<std::string> moving;
    for (const auto& animal : animals) {
        const ReportParts base = partsOf(report(animal.values));
        ASSERT_FALSE(base.animal.empty()) << animal.name;
        for (const auto& change : changes) {
            Values changed = animal.values;
            change.apply(changed);
            const ReportParts after = partsOf(report(changed));
            if (after.figures == base.figures) continue;
            moving.insert(change.name);
            EXPECT_NE(after.animal, base.animal)
                << animal.name << ": " << change.name
                << " moved a figure, but the animal section shows nothing of it";
        }
    }
    for (const auto& change : changes)
        EXPECT_TRUE(moving.contains(change.name)) << change.name << " moved nothing";
}

// ---- NRC 2000 beef

using BeefPages = std::array<std::vector<std::string>, 4>;

BeefPageValues beefAnimal(BeefAnimal type, std::vector<std::string> page1,
                          std::vector<std::string> page4 = {}) {
    BeefPageValues v;
    v.type = type;
    v.pages = {std::move(page1),
               // No promoter, housed; a pasture of 10 ha holding 800 kg DM/ha of 60 % TDN, grazed by 50
               // animals for 120 days (too little forage for the intake the animal would eat housed).
               {"1", ".T.", ".F.", "1", "10.00", "800.0", "60.00", "3", "3", "1", "120", "70", "50"},
               {"1", "20", "20", "1", "1", "1", "1", "1", "1"},
               std::move(page4)};
    return v;
}

// Days pregnant, days in milk, lactations, peak milk, peak week, length, fat, protein, SNF, breeding
// age, calving interval, calf birth weight.
std::vector<std::string> beefPage4(const char* pregnant) {
    return {pregnant, "56", "3", "8.00", "8", "30", "4.01", "3.40", "8.30", "15", "12.00", "31.00"};
}

std::vector<std::string> beefPage1(const char* age, const char* sex, const char* weight, const char* mature,
                                   const char* gain) {
    return {age, sex, weight, "5", mature, gain, "1", ".T.", ".F.", ".F.", "1", "1", "1"};
}

BeefPageValues grazing(BeefPageValues v) {
    v.pages[1][kP2NotGrazing] = ".F.";
    v.pages[1][kP2Grazing] = ".T.";
    return v;
}

std::string beefReportOf(const BeefPageValues& v) {
    return beefReport(computeBeef(beefInputsFromPages(v)), test::fixedReportClock());
}

std::vector<Animal<BeefPageValues>> beefAnimals() {
    using enum BeefAnimal;
    const BeefPageValues animals[] = {
        beefAnimal(GrowFinish, beefPage1("10", "2", "350.0", "550.0", "1.2")),
        beefAnimal(LactatingCow, beefPage1("30", "4", "500.0", "600.0", "0.2"), beefPage4("120")),
        beefAnimal(DryCow, beefPage1("60", "4", "550.0", "600.0", "0.2"), beefPage4("250")),
        beefAnimal(BreedingHeifer, beefPage1("15", "3", "350.0", "500.0", "0.6"), beefPage4("150")),
        beefAnimal(BreedingBull, beefPage1("30", "1", "700.0", "1000.0", "0.5")),
    };
    std::vector<Animal<BeefPageValues>> all;
    for (const auto& a : animals) {
        const char* name = kBeefTypeCaptions[static_cast<std::size_t>(a.type) - 1];
        all.push_back({name, a});
        all.push_back({name, grazing(a)});
        BeefPageValues cold = a;
        cold.pages[2][kP3Temperature] = "-20";
        cold.pages[2][kP3Wind] = "20";
        all.push_back({name, cold});
        BeefPageValues hot = a;
        hot.pages[2][kP3Temperature] = "36";
        all.push_back({name, hot});
    }
    return all;
}

Change<BeefPageValues> beefItem(const char* name, int page, std::size_t item, const char* text) {
    return {name, [=](BeefPageValues& v) {
                auto& items = v.pages[static_cast<std::size_t>(page - 1)];
                if (item < items.size()) items[item] = text;  // a type without the page has none
            }};
}

TEST(ReportInputs, BeefReportsShowEveryInputThatChoseAFigure) {
    // Not read by the model, so left out: the lactations, the lactation's length, the breeding age and
    // the calving interval.
    const std::vector<Change<BeefPageValues>> changes = {
        beefItem("age", 1, kP1Age, "40"),
        beefItem("sex", 1, kP1Sex, "1"),
        beefItem("live weight", 1, kP1LiveWeight, "300.0"),
        beefItem("condition", 1, kP1Condition, "8"),
        beefItem("mature weight", 1, kP1MatureWeight, "900.0"),
        beefItem("gain", 1, kP1Gain, "0.9"),
        beefItem("target fat", 1, kP1TargetFat, "3"),
        beefItem("breed", 1, kP1Breed1, "12"),
        {"cross",
         [](BeefPageValues& v) {
             v.pages[0][kP1Pure] = ".F.";
             v.pages[0][kP1TwoBreed] = ".T.";
             v.pages[0][kP1Breed2] = "12";
         }},
        beefItem("promoter", 2, kP2Additive, "4"),
        {"grazing", [](BeefPageValues& v) { v = grazing(v); }},
        beefItem("terrain", 2, kP2Terrain, "3"),
        beefItem("pasture area", 2, kP2PastureArea, "1000.00"),
        beefItem("forage mass", 2, kP2ForageMass, "400.0"),
        beefItem("pasture TDN", 2, kP2PastureTdn, "40.00"),
        beefItem("grazing days", 2, kP2GrazingDays, "1"),
        beefItem("grazing animals", 2, kP2GrazingAnimals, "1"),
        beefItem("NEm adjustment", 2, kP2NemAdjust, "1"),
        beefItem("NEg adjustment", 2, kP2NegAdjust, "5"),
        {"typed NEm adjustment", [](BeefPageValues& v) { v.nemAdjustText = "85.5"; }},
        beefItem("microbial yield", 2, kP2MicrobialYield, "3"),
        beefItem("diet TDN", 2, kP2DietTdn, "55"),
        {"diet eNDF", [](BeefPageValues& v) { v.dietEndfText = "8.0"; }},
        beefItem("wind", 3, kP3Wind, "40"),
        beefItem("temperature", 3, kP3Temperature, "-10"),
        beefItem("previous month's temperature", 3, kP3PrevMonthTemp, "-10"),
        beefItem("heat stress", 3, kP3HeatStress, "3"),
        beefItem("night cooling", 3, kP3NightCooling, "2"),
        beefItem("mud", 3, kP3Mud, "3"),
        beefItem("coat", 3, kP3Coat, "4"),
        beefItem("hide", 3, kP3Hide, "3"),
        beefItem("hair depth", 3, kP3HairDepth, "2"),
        {"typed hair depth", [](BeefPageValues& v) { v.hairDepthText = "3.5"; }},
        beefItem("days pregnant", 4, kP4DaysPregnant, "270"),
        beefItem("days in milk", 4, kP4DaysInMilk, "150"),
        beefItem("peak milk", 4, kP4PeakMilk, "15.00"),
        beefItem("peak week", 4, kP4PeakWeek, "4"),
        beefItem("milk fat", 4, kP4MilkFat, "6.00"),
        beefItem("milk protein", 4, kP4MilkProtein, "4.50"),
        beefItem("milk SNF", 4, kP4MilkSnf, "10.00"),
        beefItem("calf birth weight", 4, kP4CalfBirthWeight, "45.00"),
    };
    expectEveryInputThatChoosesAFigureShown<BeefPageValues>(beefAnimals(), changes, beefReportOf);
}

// The pasture and the environment under "HAYVAN TANIMI": a grazing steer's animal section is the housed
// one's with the grazing lines in place of "Otlamıyor", and its maintenance grows by the activity.
TEST(ReportInputs, BeefGrazingAndEnvironmentLines) {
    BeefPageValues housed = beefAnimal(BeefAnimal::GrowFinish, beefPage1("10", "2", "350.0", "550.0", "1.2"));
    housed.pages[1][kP2Terrain] = "2";
    housed.pages[2] = {"12", "-5", "3", "3", "2", "2", "3", "2", "2"};
    const ReportParts inside = partsOf(beefReportOf(housed));
    const ReportParts outside = partsOf(beefReportOf(grazing(housed)));
    const std::vector<std::string> environment = {
        "       ÇEVRE SICAKLIĞI (°C): -5",
        "       ÖNCEKİ AYIN SICAKLIK ORTALAMASI (°C): 3",
        "       RÜZGAR HIZI (Km/Sa): 12",
        // Panting is chosen, but below 30 °C the model takes none.
        "       SICAKLIK STRESİ: Normal",
        "       GECE SERİNLİYOR: Evet",
        "       ZEMİNDEKİ ÇAMUR: Hafif(10-20cm)",
        "       DERİ VE KILLARIN DURUMU: Üzeri ıslak ve keçeleşmiş",
        "       DERİ KALINLIĞI: Orta",
        "       EFEKTİF KIL UZUNLUĞU (cm): 1.3",
    };
    const std::vector<std::string> pasture = {
        "       OTLAMA DURUMU: Otluyor",        "       ARAZİ DURUMU: Engebeli",
        "       BİRİM OTLAK ALANI (ha): 10.00", "       OTLAK KM KİTLESİ (Kg/ha): 800.0",
        "       OTLAK TSBM ORANI (%): 60.00",   "       OTLAMA SÜRESİ (Gün): 120",
        "       OTLAYAN HAYVAN SAYISI: 50",
    };
    const auto housedLine =
        std::find(inside.animal.begin(), inside.animal.end(), "       OTLAMA DURUMU: Otlamıyor");
    ASSERT_NE(housedLine, inside.animal.end());
    std::vector<std::string> expected(inside.animal.begin(), housedLine);
    expected.insert(expected.end(), pasture.begin(), pasture.end());
    expected.insert(expected.end(), housedLine + 1, inside.animal.end());
    EXPECT_EQ(outside.animal, expected);
    EXPECT_TRUE(std::equal(environment.begin(), environment.end(), inside.animal.end() - 9));
    EXPECT_NE(outside.figures, inside.figures);
}

// The week of the peak yield is a whole number of weeks: "8", in the cow's report and in the ration's
// animal description alike.
TEST(ReportInputs, BeefPeakWeekIsAWholeNumber) {
    const BeefInputs cow = beefInputsFromPages(
        beefAnimal(BeefAnimal::LactatingCow, beefPage1("60", "4", "550.0", "550.0", "0.0"), beefPage4("0")));
    const ReportParts parts = partsOf(beefReport(computeBeef(cow), test::fixedReportClock()));
    EXPECT_NE(std::find(parts.animal.begin(), parts.animal.end(), "       PİK VERİM ZAMANI (Hafta): 8"),
              parts.animal.end());
    const auto lines = beefDescription(computeBeef(cow));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PİK VERİM ZAMANI (Hafta): 8"), lines.end());
}

// ---- NRC 2001

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

// A Holstein of 30 months, 600 kg, first calved at 24 months, giving 30 kg of milk on day 140 of her
// first lactation; on a pasture 500 m from the milking centre, walked twice a day, when grazing.
Nrc2001PageValues nrc2001Cow() {
    Nrc2001PageValues v = nrc2001DefaultPages();
    v[0][P1::Age] = "30";
    v[0][P1::Weight] = "600";
    v[0][P1::DaysPregnant] = "0";
    v[0][P1::DaysInMilk] = "140";
    v[0][P1::Lactation] = "1";
    v[1][P2::MatureWeight] = "620";
    v[1][P2::BirthWeight] = "43.0";
    v[1][P2::MilkYield] = "30.0";
    v[1][P2::MilkFat] = "3.50";
    v[1][P2::MilkProtein] = "3.20";
    v[1][P2::MilkLactose] = "4.80";
    v[2][P3::Distance] = "500";
    v[2][P3::Trips] = "2";
    return v;
}

Nrc2001PageValues nrc2001Typed(Nrc2001PageValues v, const char* type) {
    v[0][P1::Type] = type;
    return v;
}

Nrc2001PageValues nrc2001Heifer() {
    Nrc2001PageValues v = nrc2001Typed(nrc2001Cow(), "3");
    v[0][P1::Age] = "12";
    v[0][P1::Weight] = "300";
    v[0][P1::Gain] = "700";
    return v;
}

// A weaned calf of 50 kg gaining 500 g a day at 20 °C.
Nrc2001PageValues nrc2001Calf() {
    Nrc2001PageValues v = nrc2001Typed(nrc2001DefaultPages(), "4");
    v[0][P1::CalfWeight] = "50.0";
    v[0][P1::Gain] = "500";
    v[0][P1::CalfTemperature] = "20.0";
    v[0][P1::CalfFeeding] = "4";
    return v;
}

Nrc2001PageValues nrc2001Grazing(Nrc2001PageValues v) {
    v[2][P3::NotGrazing] = ".F.";
    v[2][P3::Grazing] = ".T.";
    return v;
}

std::string nrc2001ReportOf(const Nrc2001PageValues& v) {
    return nrc2001Report(computeNrc2001(nrc2001InputsFromPages(v)), test::fixedReportClock());
}

Change<Nrc2001PageValues> nrc2001Item(const char* name, int page, std::size_t item, const char* text) {
    return {name, [=](Nrc2001PageValues& v) { v[static_cast<std::size_t>(page)][item] = text; }};
}

TEST(ReportInputs, Nrc2001ReportsShowEveryInputThatChoseAFigure) {
    Nrc2001PageValues dry = nrc2001Typed(nrc2001Cow(), "2");
    dry[0][P1::DaysPregnant] = "250";
    std::vector<Animal<Nrc2001PageValues>> animals;
    for (const auto& [name, v] : {std::pair{"cow", nrc2001Cow()}, std::pair{"dry cow", dry},
                                  std::pair{"heifer", nrc2001Heifer()}, std::pair{"calf", nrc2001Calf()}}) {
        animals.push_back({name, v});
        animals.push_back({name, nrc2001Grazing(v)});
        Nrc2001PageValues cold = v;
        cold[2][P3::Temperature] = "-20";
        cold[2][P3::WindSpeed] = "20";
        animals.push_back({name, cold});
        Nrc2001PageValues hot = v;
        hot[2][P3::Temperature] = "38";
        animals.push_back({name, hot});
    }
    // Every number and choice of the three pages; the heifer's gain once typed and once from the model.
    // Left out, as they choose no figure: the lactation number and the calving interval, which would
    // only end the growth minerals of a cow, who is given no growth.
    const std::vector<Change<Nrc2001PageValues>> changes = {
        nrc2001Item("age", 0, P1::Age, "40"),
        nrc2001Item("weight", 0, P1::Weight, "450"),
        nrc2001Item("days pregnant", 0, P1::DaysPregnant, "270"),
        nrc2001Item("condition", 0, P1::Condition, "5"),
        nrc2001Item("days in milk", 0, P1::DaysInMilk, "20"),
        nrc2001Item("age at first calving", 0, P1::CalvingAge, "28"),
        nrc2001Item("gain", 0, P1::Gain, "300"),
        nrc2001Item("gain from the model", 0, P1::GainFromModel, ".T."),
        nrc2001Item("calf weight", 0, P1::CalfWeight, "90.0"),
        nrc2001Item("calf temperature", 0, P1::CalfTemperature, "-10.0"),
        nrc2001Item("calf feeding", 0, P1::CalfFeeding, "3"),
        nrc2001Item("breed", 1, P2::Breed, "5"),
        nrc2001Item("mature weight", 1, P2::MatureWeight, "500"),
        nrc2001Item("mature weight from the breed", 1, P2::MatureFromBreed, ".T."),
        nrc2001Item("birth weight", 1, P2::BirthWeight, "30.0"),
        nrc2001Item("birth weight from the mature weight", 1, P2::BirthFromMature, ".T."),
        nrc2001Item("milk", 1, P2::MilkYield, "40.0"),
        nrc2001Item("milk fat", 1, P2::MilkFat, "4.50"),
        {"true protein",
         [](Nrc2001PageValues& v) {
             v[1][P2::CrudeProtein] = ".F.";
             v[1][P2::TrueProtein] = ".T.";
         }},
        nrc2001Item("milk protein", 1, P2::MilkProtein, "2.80"),
        nrc2001Item("milk lactose", 1, P2::MilkLactose, "5.50"),
        nrc2001Item("temperature", 2, P3::Temperature, "-10"),
        nrc2001Item("previous temperature", 2, P3::PrevTemperature, "-10"),
        nrc2001Item("wind", 2, P3::WindSpeed, "40"),
        {"grazing", [](Nrc2001PageValues& v) { v = nrc2001Grazing(v); }},
        nrc2001Item("topography", 2, P3::Topography, "2"),
        nrc2001Item("distance", 2, P3::Distance, "3000"),
        nrc2001Item("trips", 2, P3::Trips, "6"),
        nrc2001Item("coat", 2, P3::Coat, "4"),
        nrc2001Item("heat stress", 2, P3::HeatStress, "3"),
        nrc2001Item("hair depth", 2, P3::HairDepth, "2.50"),
        nrc2001Item("ration TDN", 2, P3::Tdn, "72.5"),
        nrc2001Item("forage NDF", 2, P3::ForageNdf, "5"),
        nrc2001Item("ration fat", 2, P3::Fat, "7.00"),
        nrc2001Item("night cooling", 2, P3::NightCooling, "2"),
    };
    expectEveryInputThatChoosesAFigureShown<Nrc2001PageValues>(animals, changes, nrc2001ReportOf);
}

// A grazing Holstein's animal section is the housed one's with the pasture in place of "Otlamıyor";
// a heifer's grazing reads the terrain alone.
TEST(ReportInputs, Nrc2001GrazingAndEnvironmentLines) {
    Nrc2001PageValues cow = nrc2001Cow();
    cow[2][P3::Topography] = "2";
    const ReportParts inside = partsOf(nrc2001ReportOf(cow));
    const ReportParts outside = partsOf(nrc2001ReportOf(nrc2001Grazing(cow)));
    const auto housedLine =
        std::find(inside.animal.begin(), inside.animal.end(), "       OTLAMA DURUMU: Otlamıyor");
    ASSERT_NE(housedLine, inside.animal.end());
    std::vector<std::string> expected(inside.animal.begin(), housedLine);
    for (const char* line :
         {"       OTLAMA DURUMU: Otluyor", "       TOPOĞRAFYA: Tepeli",
          "       OTLAK VE SAĞIM MERKEZİ ARASI MESAFE (m): 500", "       TEK YÖNLÜ GİDİŞ (Adet/Gün): 2"})
        expected.push_back(line);
    expected.insert(expected.end(), housedLine + 1, inside.animal.end());
    EXPECT_EQ(outside.animal, expected);
    EXPECT_EQ(std::vector<std::string>(inside.animal.end() - 5, inside.animal.end()),
              (std::vector<std::string>{"       ÇEVRE SICAKLIĞI (°C): 20", "       RÜZGAR HIZI (Km/Saat): 1",
                                        "       DERİ VE KILLARIN DURUMU: Temiz/kuru",
                                        "       SICAKLIK STRESİ: Yok", "       KIL DERİNLİĞİ (cm): 0.50"}));
    EXPECT_NE(outside.figures, inside.figures);

    const ReportParts heifer = partsOf(nrc2001ReportOf(nrc2001Grazing(nrc2001Heifer())));
    const auto grazes =
        std::find(heifer.animal.begin(), heifer.animal.end(), "       OTLAMA DURUMU: Otluyor");
    ASSERT_NE(grazes, heifer.animal.end());
    EXPECT_EQ(grazes[1], "       TOPOĞRAFYA: Düz arazi");
    EXPECT_EQ(grazes[2], "       ÇEVRE SICAKLIĞI (°C): 20");
    EXPECT_EQ(grazes[3], "       ÖNCEKİ SICAKLIK (°C): 20");
}

// A calf's report names what the calf step reads, and no breed or calf birth weight; its digestible
// energy has two decimals, as its metabolisable energy.
TEST(ReportInputs, Nrc2001CalfReport) {
    const std::string text = nrc2001ReportOf(nrc2001Calf());
    const ReportParts parts = partsOf(text);
    EXPECT_EQ(parts.animal,
              (std::vector<std::string>{"       TİPİ: GENÇ BUZAĞI/DANA", "       CANLI AĞIRLIK (Kg): 50.0",
                                        "       GÜNLÜK CANLI AĞIRLIK ARTIŞI (g/Gün): 500",
                                        "       BESLEME PROGRAMI: Sütten Kesilmiş",
                                        "       ÇEVRE SICAKLIĞI (°C): 20.0"}));
    // Weaned, 50 kg, 500 g/d at 20 °C: NEm 0.086 x 50^0.75 = 1.6171, NEg 0.69 x 0.84 x 50^0.355 x 0.5^1.2 =
    // 1.0117, ME 1.6171 / 0.75 + 1.0117 / 0.57 = 3.9310, DE (3.9310 + 0.45) / 1.01 = 4.3377.
    EXPECT_NE(std::find(parts.figures.begin(), parts.figures.end(),
                        "       SİNDİRİLEBİLİR ENERJİ (SE):                    4.34 (Mcal/Gün)"),
              parts.figures.end());
    EXPECT_NE(std::find(parts.figures.begin(), parts.figures.end(),
                        "       METABOLİK ENERJİ (ME_RU):                      3.93 (Mcal/Gün)"),
              parts.figures.end());
}

// ---- NASEM 2021

// Where the report's animal tables (1.1 and 1.2) show each of the model's animal inputs, by the inputs'
// names, and the types that show it (L lactating, D dry cow, H heifer, C calf).
struct Shown {
    const char* input;
    const char* label;  // the row's label; null for an input that is no typed value
    const char* types;
};

TEST(ReportInputs, NasemAnimalTablesShowEveryAnimalInputOfTheModel) {
    const Shown shown[] = {
        {"An_BW_mature", "Ergin Ağırlık", "LDHC"},
        {"An_AgeDay", "Yaş", "LDHC"},
        {"An_BW", "Canlı Ağırlık", "LDHC"},
        {"An_BCS", "Kondisyon Skoru", "LDH"},
        {"An_AgeCalv1st", "İlk Buzağılama Yaşı", "LDH"},
        {"An_LactDay", "Sütte Gün Sayısı", "LDH"},
        {"An_GestDay", "Gebelikte Gün", "LDH"},
        {"An_GestLength", nullptr, ""},               // the program's constant length of gestation
        {"An_AgeDryFdStart", nullptr, ""},            // read by none of the model's equations
        {"An_Parity_rl", "Yüzde İlk Parite", "LDH"},  // a heifer's row is blank
        {"Env_TempCurr", "Sıcaklık", "LDHC"},
        {"Env_Grazing", "Otlama", "LDH"},
        {"Env_Topo", "Topografya", "LDH"},
        {"Env_DistParlor", "Mesafe (Mera-Sağım)", "LDH"},
        {"Env_TripsParlor", "Sağıma Tek-Yön Gidiş", "LDH"},
        {"Fet_BWbrth", "Buzağı Doğum Ağırlığı", "LDH"},
        {"Trg_FrmGain", "Frame Gain", "LDHC"},
        {"Trg_RsrvGain", "Vücut Rezerv Kazancı", "LDHC"},
        {"Trg_MilkProd", "Süt Verimi", "L"},
        {"Trg_MilkFatp", "  Süt Yağı", "L"},
        {"Trg_MilkTPp", "  Süt Gerçek Proteini", "L"},
        {"Trg_MilkLacp", "  Süt Laktozu", "L"},
        {"An_305RHA_MlkTP", "Süt Gerçek Proteini RHA", "L"},
    };
#define NASEM_INPUT_NAME(name) #name,
    const std::vector<std::string> inputs = {NASEM_ANIMAL_INPUTS(NASEM_INPUT_NAME)};
#undef NASEM_INPUT_NAME
    for (const std::string& input : inputs)
        EXPECT_TRUE(
            std::any_of(std::begin(shown), std::end(shown), [&](const Shown& s) { return input == s.input; }))
            << input << " is a model input the report's animal tables do not account for";

    const char letters[] = {'L', 'D', 'H', 'C'};
    const auto animals = test::fourAnimals();
    for (std::size_t a = 0; a < animals.size(); ++a) {
        NasemRun run = runNasem(test::inputOf(animals[a]));
        ASSERT_TRUE(std::holds_alternative<NasemResult>(run)) << animals[a].statePhys;
        const NasemReport report = buildNasemReport(std::get<NasemResult>(run));
        std::vector<std::string> rows;
        for (const NasemTableId id : {NasemTableId::AANIMAL_DESCRIP1, NasemTableId::AANIMAL_DESCRIP2})
            for (const auto& row : report.table(id).rows)
                if (!row.empty()) rows.emplace_back(trimRightBlanks(row.front()));
        for (const Shown& s : shown) {
            if (!s.label) continue;
            const bool present = std::find(rows.begin(), rows.end(), s.label) != rows.end();
            EXPECT_EQ(present, std::string_view(s.types).find(letters[a]) != std::string_view::npos)
                << animals[a].statePhys << ": " << s.label;
        }
    }
}

}  // namespace
}  // namespace navo
