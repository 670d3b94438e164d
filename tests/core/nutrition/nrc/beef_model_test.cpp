// The NRC 2000 beef model against hand-checked values of its equations, the breed table and crosses, its
// rows, descriptions and reports, and its run with scripted dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/common/utf8_text.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/beef_breeds.h"
#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_report.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "core/nutrition/nrc/beef_run.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_loader.h"
#include "support/model_report_checks.h"
#include "support/ration_files.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using Pages = std::array<std::vector<std::string>, 4>;

// The steer of the worked case: "Öküz", 10 months, 350 kg gaining 1.2 kg/d to 550 kg, "Yağlı", Angus,
// diet TDN 70 %, no promoter, not grazing, 20 °C; every other input at its page default.
Pages steerPages() {
    return {std::vector<std::string>{"10", "2", "350.0", "5", "550.0", "1.2", "1", ".T.", ".F.", ".F.", "1",
                                     "1", "1"},
            std::vector<std::string>{"1", ".T.", ".F.", "1", "", "", "", "3", "3", "1", "", "70", ""},
            std::vector<std::string>{"1", "20", "20", "1", "1", "1", "1", "1", "1"},
            {}};
}

BeefPageValues pageValues(BeefAnimal type, Pages pages) {
    BeefPageValues v;
    v.type = type;
    v.pages = std::move(pages);
    return v;
}

BeefInputs steerInputs() {
    return beefInputsFromPages(pageValues(BeefAnimal::GrowFinish, steerPages()));
}

// A 550 kg Angus cow of 5 years; page 4 as given.
BeefInputs cowInputs(BeefAnimal type, std::vector<std::string> page4) {
    Pages pages = steerPages();
    pages[0] = {"60", "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    pages[3] = std::move(page4);
    return beefInputsFromPages(pageValues(type, pages));
}

// Days pregnant, days in milk, lactations, peak milk, peak week, length, fat, protein, SNF, breeding age,
// calving interval, calf birth weight.
std::vector<std::string> cowPage4(const std::string& pregnant, const std::string& inMilk = "56") {
    return {pregnant, inMilk, "3", "8.00", "8.0", "30", "4.01", "3.40", "8.30", "15", "12.00", "31.00"};
}

TEST(BeefModel, SteerOfTheWorkedCase) {
    const BeefInputs in = steerInputs();
    EXPECT_EQ(in.nAgeDays, 300);
    EXPECT_EQ(in.cSex, "Öküz");
    EXPECT_DOUBLE_EQ(in.nSexMaintFactor, 1.0);
    EXPECT_EQ(in.cBreedName, "Angus");
    EXPECT_NEAR(in.nDietNEm, 1.6335, 5e-5);
    EXPECT_NEAR(in.nDietNEg, 1.0270, 5e-5);

    const BeefResult r = computeBeef(in);
    EXPECT_NEAR(r.nEqShrunkWeight, 304.18, 0.005);
    EXPECT_NEAR(r.nRetainedEnergy, 4.715, 0.0005);
    EXPECT_NEAR(r.nNetProteinGain, 170.1, 0.05);
    EXPECT_NEAR(r.nMpGrowth, 345.7, 0.05);
    EXPECT_NEAR(r.nDmi, 8.42, 0.005);
    // The gain the retained energy supports is the gain asked for.
    EXPECT_NEAR(r.nPredictedGain / 0.96, 1.2, 0.01);
    // Maintenance at NRC 2000's 0.077 Mcal/kg SBW^0.75 (0.07 would give 5.49).
    EXPECT_NEAR(r.nNEmRequirement, 6.04, 0.005);
    EXPECT_NEAR(r.nMeRequirement, 17.16, 0.005);
    EXPECT_DOUBLE_EQ(r.NE, 10.5864);

    const auto rows = beefRows(r);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0].name, "KMT            ");
    EXPECT_EQ(rows[0].fixed, "      8.423");
    EXPECT_EQ(rows[4].name, "NE_Y           ");
    EXPECT_EQ(rows[4].lower, "      6.043");
    EXPECT_EQ(rows[16].name, "VIT-A          ");
    EXPECT_EQ(rows[16].lower, "  18530.912");
    // KM and TSBM carry no value; every other row a lower limit only.
    EXPECT_EQ(rows[2].fixed + rows[2].lower + rows[2].upper, std::string(33, ' '));
    for (std::size_t i = 3; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].fixed, kBlankCell) << rows[i].name;
        EXPECT_NE(rows[i].lower, kBlankCell) << rows[i].name;
    }
}

TEST(BeefModel, PregnancyAndMilkCurve) {
    BeefInputs in = cowInputs(BeefAnimal::DryCow, cowPage4("282"));
    in.nCalfBirthWeight = 36;
    const BeefResult dry = computeBeef(in);
    EXPECT_NEAR(dry.nConceptusWeight, 59.40, 0.005);
    EXPECT_NEAR(dry.nNEmPregnancy, 4.969, 0.0005);
    EXPECT_NEAR(dry.nMpPregnancy, 232.9, 0.05);
    EXPECT_NEAR(dry.nConceptusGain, 0.709, 0.0005);
    EXPECT_DOUBLE_EQ(dry.in.nShrunkGain, 0.0);  // the cow's own gain; the conceptus is not added

    // The curve through a peak of 8 kg in week 8, read at weeks 8, 4 and 16.
    struct Case {
        const char* daysInMilk;
        const char* ageMonths;
        double milk;
    };
    const Case cases[] = {{"56", "60", 8.000},        {"28", "60", 6.595},        {"112", "60", 5.886},
                          {"56", "24", 8.000 * 0.74}, {"56", "36", 8.000 * 0.88}, {"0", "60", 0.0}};
    for (const auto& c : cases) {
        Pages pages = steerPages();
        pages[0] = {c.ageMonths, "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
        pages[3] = cowPage4("0", c.daysInMilk);
        const BeefResult r = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::LactatingCow, pages)));
        EXPECT_NEAR(r.nMilkYield, c.milk, 0.0005) << c.daysInMilk << " " << c.ageMonths;
    }
}

// A dry cow of 550 kg at condition 5 that is to gain nothing, on a diet of TDN 55 %, carrying a calf of
// 38.5 kg: the pregnancy energy and protein cover the conceptus, so she is charged no growth. Hand
// figures of the pregnancy equations; her ME is maintenance (550 x 0.96)^0.75 x 0.077 plus the
// pregnancy NEm, over kM = 0.287 x (0.62 - 0.262) + 0.554 at no gain (day 250: 17.99 Mcal where counting
// the conceptus as her own gain gave 24.29, with NEg 2.94 and MP for growth 124 g).
TEST(BeefModel, APregnantCowIsChargedNoGrowthForHerConceptus) {
    struct Case {
        const char* day;
        double nemPregnancy, mpPregnancy, conceptusGain;
    };
    const Case cases[] = {{"130", 0.32687, 14.2322, 0.121159},
                          {"250", 3.33170, 146.7324, 0.549113},
                          {"280", 5.17141, 241.2226, 0.743843}};
    const double maintenance = std::pow(550 * 0.96, 0.75) * 0.077;
    const double kM = 0.287 * (0.62 - 0.262) + 0.554;
    for (const auto& c : cases) {
        Pages pages = steerPages();
        pages[0] = {"60", "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
        pages[1][kP2DietTdn] = "55";
        pages[3] = cowPage4(c.day);
        pages[3][kP4CalfBirthWeight] = "38.50";
        const BeefResult r = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::DryCow, pages)));
        EXPECT_NEAR(r.nNEmPregnancy, c.nemPregnancy, 5e-5) << c.day;
        EXPECT_NEAR(r.nMpPregnancy, c.mpPregnancy, 5e-4) << c.day;
        EXPECT_NEAR(r.nConceptusGain, c.conceptusGain, 5e-6) << c.day;
        for (const double growth : {r.in.nShrunkGain, r.nEmptyGain, r.nRetainedEnergy, r.nNEgRequirement,
                                    r.nNetProteinGain, r.nMpGrowth, r.nPredictedGain})
            EXPECT_DOUBLE_EQ(growth, 0.0) << c.day;
        EXPECT_DOUBLE_EQ(r.nColdStressNE, 0.0) << c.day;
        EXPECT_NEAR(r.nNEmRequirement, maintenance + c.nemPregnancy, 5e-5) << c.day;
        EXPECT_NEAR(r.nMeRequirement, (maintenance + c.nemPregnancy) / kM, 5e-4) << c.day;
        EXPECT_NEAR(r.nMpRequirement, r.nMpMaintenance + c.mpPregnancy, 5e-4) << c.day;
        // The conceptus's gain stays on the report.
        const auto lines = test::modelReportLines(beefReport(r, test::fixedReportClock()));
        const std::string shown = modelNumber(c.conceptusGain, 5, 2) + " Kg/Gün";
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&shown](const std::string& l) {
                                   return l.starts_with("       GEBELİK AĞIRLIK ARTIŞI:") &&
                                          l.find(shown) != std::string::npos;
                               }),
                  lines.end())
            << c.day;
    }
    Pages day250 = steerPages();
    day250[0] = {"60", "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    day250[1][kP2DietTdn] = "55";
    day250[3] = cowPage4("250");
    day250[3][kP4CalfBirthWeight] = "38.50";
    EXPECT_EQ(beefRows(computeBeef(beefInputsFromPages(pageValues(BeefAnimal::DryCow, day250))))[3].lower,
              "     17.987");
}

// A pregnant breeding heifer of 380 kg (15 months, mature 550 kg, 200 days, calf of 36 kg) gaining
// 0.5 kg/d is charged for that gain only, on her equivalent empty weight less the conceptus: 0.891 x
// 364.8 x 478 / 528 - 20.279 = 273.978 kg, empty gain 0.956 x 0.48; retained energy 1.8195 Mcal (3.054
// with the conceptus's 0.290 kg/d added), net protein 0.48 x 268 - 29.4 x 1.8195 = 75.15 g and MP for it
// 75.15 / 0.492 = 152.74 g.
TEST(BeefModel, APregnantHeiferIsChargedForHerTypedGainOnly) {
    Pages pages = steerPages();
    pages[0] = {"15", "3", "380.0", "5", "550.0", "0.5", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    pages[3] = cowPage4("200");
    pages[3][kP4CalfBirthWeight] = "36.00";
    const BeefResult r = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::BreedingHeifer, pages)));
    EXPECT_NEAR(r.nConceptusGain, 0.28958, 5e-6);
    EXPECT_NEAR(r.nConceptusWeight, 20.2787, 5e-5);
    EXPECT_DOUBLE_EQ(r.in.nShrunkGain, 0.48);
    EXPECT_NEAR(r.nEqEmptyWeight, 273.978, 5e-4);
    EXPECT_NEAR(r.nRetainedEnergy, 1.81947, 5e-6);
    EXPECT_DOUBLE_EQ(r.nNEgRequirement, r.nRetainedEnergy);
    EXPECT_NEAR(r.nNetProteinGain, 75.148, 5e-4);
    EXPECT_NEAR(r.nMpGrowth, 152.739, 5e-4);
}

// A steer calf of 9 months and 300 kg gaining 1.2 kg/d to 600 kg on TDN 70 %: equivalent shrunk weight
// 288 x 478 / 576 = 239 kg, retained energy 3.9351 Mcal, net protein 1.152 x 268 - 29.4 x 3.9351 =
// 193.04 g; phosphorus 0.016 x 288 / 0.68 + 193.04 x 0.039 / 0.68 = 17.85 g (19.55 at 0.045), calcium
// 0.0154 x 288 / 0.5 + 193.04 x 0.071 / 0.5 = 36.28 g.
TEST(BeefModel, PhosphorusForGrowthIsThreePointNineGramsPerHundredGramsOfProtein) {
    Pages pages = steerPages();
    pages[0] = {"9", "2", "300.0", "5", "600.0", "1.2", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    const BeefResult r = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::GrowFinish, pages)));
    EXPECT_NEAR(r.nNetProteinGain, 193.044, 5e-4);
    EXPECT_NEAR(r.nPhosphorusRequirement, 17.8481, 5e-4);
    EXPECT_NEAR(r.nCalciumRequirement, 36.2826, 5e-4);
    EXPECT_EQ(beefRows(r)[11].name, "FOSFOR         ");
    EXPECT_EQ(beefRows(r)[11].lower, "     17.848");  // the row carries the need to three decimals
}

// Only a growing animal, a breeding heifer and a breeding bull that is to gain are refused a live weight
// above the final or mature weight typed for them; equal is taken.
TEST(BeefModel, LiveWeightAboveTheFinalWeightIsRefusedForGrowingTypesOnly) {
    struct Case {
        BeefAnimal type;
        double live, mature;
        bool refused;
        double gain = 0;
    };
    const Case cases[] = {
        {BeefAnimal::GrowFinish, 350, 100, true},         {BeefAnimal::GrowFinish, 550, 550, false},
        {BeefAnimal::GrowFinish, 550.1, 550, true},       {BeefAnimal::BreedingHeifer, 560, 550, true},
        {BeefAnimal::BreedingHeifer, 550, 550, false},    {BeefAnimal::LactatingCow, 650, 550, false, 0.5},
        {BeefAnimal::DryCow, 650, 550, false, 0.5},       {BeefAnimal::BreedingBull, 1100, 900, false},
        {BeefAnimal::BreedingBull, 1265, 213, true, 0.1}, {BeefAnimal::BreedingBull, 900.1, 900, true, 0.3},
        {BeefAnimal::BreedingBull, 900, 900, false, 2.0},
    };
    for (const auto& c : cases) {
        BeefInputs in;
        in.nAnimalType = c.type;
        in.nLiveWeight = c.live;
        in.nMatureWeight = c.mature;
        in.nDailyGain = c.gain;
        const auto message = beefInputsMessage(in);
        EXPECT_EQ(message.has_value(), c.refused) << int(c.type) << " " << c.live << " " << c.gain;
    }
    BeefInputs bull;
    bull.nAnimalType = BeefAnimal::BreedingBull;
    bull.nLiveWeight = 1265;
    bull.nMatureWeight = 1000;
    bull.nDailyGain = 0.5;
    EXPECT_EQ(beefInputsMessage(bull),
              "Canlı ağırlık 200.0 ile 1000.0 arasında olmalıdır: Ergin ağırlık/Besi "
              "sonu ağırlığı değerini aşamaz!");
    BeefInputs steer;
    steer.nLiveWeight = 350;
    steer.nMatureWeight = 100;
    EXPECT_EQ(
        beefInputsMessage(steer),
        "Canlı ağırlık 50.0 ile 100.0 arasında olmalıdır: Ergin ağırlık/Besi sonu ağırlığı değerini aşamaz!");
}

TEST(BeefModel, MineralsAndVitaminsFromOneColumnOfTheTable) {
    struct Case {
        BeefAnimal type;
        int daysPregnant;
        double dmi;
        std::array<double, 6> expected;  // Mg, K, Na, S g/d; A, D IU/d
    };
    const Case cases[] = {
        {BeefAnimal::LactatingCow, 90, 10, {20, 70, 10, 15, 39000, 2750}},
        {BeefAnimal::LactatingCow, 0, 10, {20, 70, 10, 15, 39000, 2750}},
        {BeefAnimal::DryCow, 90, 10, {12, 60, 6, 15, 28000, 2750}},
        {BeefAnimal::DryCow, 89, 10, {10, 60, 6, 15, 22000, 2750}},
        {BeefAnimal::GrowFinish, 0, 8, {8, 48, 4.8, 12, 17600, 2200}},
        {BeefAnimal::BreedingBull, 0, 10, {10, 60, 6, 15, 39000, 2750}},
    };
    for (const auto& c : cases) {
        // The levels scale with the intake; find the intake the model gives and scale to the case's.
        BeefInputs in = cowInputs(c.type, cowPage4(std::to_string(c.daysPregnant)));
        const BeefResult r = computeBeef(in);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(r.aMineralVitamin[i] / r.nDmi * c.dmi, c.expected[i], 0.01 * c.dmi)
                << int(c.type) << " day " << c.daysPregnant << " item " << i;
    }
    // An open dry cow has no gain at all: nothing divides by zero.
    const BeefResult open = computeBeef(cowInputs(BeefAnimal::DryCow, cowPage4("0")));
    EXPECT_DOUBLE_EQ(open.nNEgRequirement, 0.0);
    for (const double v : {open.nMeRequirement, open.NE, open.nCpRequirement, open.nPredictedGain})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(open.nMeRequirement, 0.0);
}

TEST(BeefModel, CalciumAndPhosphorusTerms) {
    const BeefResult steer = computeBeef(steerInputs());
    const double sbw = 336;
    EXPECT_NEAR(steer.nCalciumRequirement, 0.0154 * sbw / 0.5 + steer.nNetProteinGain * 0.071 / 0.5, 1e-9);
    // Late pregnancy starts on day 192.
    const auto dry = [](const char* day) {
        return computeBeef(cowInputs(BeefAnimal::DryCow, cowPage4(day))).nCalciumRequirement;
    };
    EXPECT_NEAR(dry("191"), 0.0154 * 528 / 0.5, 1e-9);
    EXPECT_NEAR(dry("192") - dry("191"), 31 * (13.7 / 90) / 0.5, 1e-9);
    // A breeding bull that is to gain nothing: maintenance only.
    Pages bull = steerPages();
    bull[0][kP1Gain] = "0.0";
    const BeefResult b = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::BreedingBull, bull)));
    EXPECT_NEAR(b.nCalciumRequirement, 0.0154 * sbw / 0.5, 1e-9);
    EXPECT_NEAR(b.nPhosphorusRequirement, 0.016 * sbw / 0.68, 1e-9);
}

// Every animal that is charged protein for a gain gets the calcium and phosphorus of that gain, not only
// the growing type: 0.071 / 0.5 and 0.039 / 0.68 g per g of net protein gain. Hand figures of the
// factorial equations to two decimals (page 1 as given, Angus; the first-calf cow's milk at day 60 read
// as 5.91 kg by hand, 5.905 computed); the same animal to gain nothing keeps the figures of maintenance,
// milk and pregnancy alone.
TEST(BeefModel, EveryGainThatIsChargedProteinIsChargedItsMinerals) {
    struct Case {
        const char* what;
        BeefAnimal type;
        std::vector<std::string> page1;  // age, sex, live weight, condition, mature weight, gain
        const char* tdn;
        const char* daysPregnant;
        const char* daysInMilk;
        const char* calfWeight;
        double npg;                  // below 0: not checked
        double ca, p;                // with the gain
        double caWithout, pWithout;  // the same animal without gain
    };
    const Case cases[] = {
        {"heifer 360 kg",
         BeefAnimal::BreedingHeifer,
         {"16", "3", "360.0", "5", "550.0", "0.7"},
         "60",
         "120",
         "0",
         "36.00",
         102.96,
         25.27,
         14.04,
         10.64,
         8.13},
        {"heifer 420 kg",
         BeefAnimal::BreedingHeifer,
         {"16", "3", "420.0", "5", "550.0", "0.5"},
         "60",
         "200",
         "0",
         "36.00",
         -1,
         33.41,
         18.01,
         23.38,
         13.96},
        {"bull",
         BeefAnimal::BreedingBull,
         {"30", "1", "750.0", "5", "1000.0", "0.5"},
         "65",
         "0",
         "0",
         "31.00",
         43.26,
         28.32,
         19.42,
         22.18,
         16.94},
        {"first-calf cow",
         BeefAnimal::LactatingCow,
         {"30", "4", "480.0", "5", "580.0", "0.3"},
         "60",
         "0",
         "60",
         "31.00",
         -1,
         34.46,
         21.41,
         28.74,
         19.10},
        {"dry cow",
         BeefAnimal::DryCow,
         {"40", "4", "500.0", "4", "600.0", "0.5"},
         "55",
         "200",
         "0",
         "38.00",
         -1,
         35.40,
         19.67,
         26.35,
         16.01},
    };
    for (const auto& c : cases) {
        Pages pages = steerPages();
        std::copy(c.page1.begin(), c.page1.end(), pages[0].begin());
        pages[1][kP2DietTdn] = c.tdn;
        pages[3] = cowPage4(c.daysPregnant, c.daysInMilk);
        pages[3][kP4CalfBirthWeight] = c.calfWeight;
        const BeefResult r = computeBeef(beefInputsFromPages(pageValues(c.type, pages)));
        if (c.npg >= 0) {
            EXPECT_NEAR(r.nNetProteinGain, c.npg, 0.005) << c.what;
        }
        EXPECT_NEAR(r.nCalciumRequirement, c.ca, 0.02) << c.what;
        EXPECT_NEAR(r.nPhosphorusRequirement, c.p, 0.02) << c.what;
        pages[0][kP1Gain] = "0.0";
        const BeefResult still = computeBeef(beefInputsFromPages(pageValues(c.type, pages)));
        EXPECT_DOUBLE_EQ(still.nNetProteinGain, 0.0) << c.what;
        EXPECT_NEAR(still.nCalciumRequirement, c.caWithout, 0.02) << c.what;
        EXPECT_NEAR(still.nPhosphorusRequirement, c.pWithout, 0.02) << c.what;
    }
}

TEST(BeefModel, Edges) {
    const auto withP3 = [](std::size_t item, const std::string& text) {
        Pages p = steerPages();
        p[2][item] = text;
        return p;
    };
    // Intake factor of the temperature, with and without cool nights.
    struct TempCase {
        const char* t;
        const char* night;
        double factor;
    };
    for (const auto& c : {TempCase{"35", "1", 0.65}, TempCase{"35", "2", 0.90}, TempCase{"25", "1", 0.90},
                          TempCase{"15", "1", 1.00}, TempCase{"5", "1", 1.03}, TempCase{"-5", "1", 1.05},
                          TempCase{"-15", "1", 1.07}, TempCase{"-15.5", "1", 1.16}}) {
        Pages p = withP3(kP3Temperature, c.t);
        p[2][kP3NightCooling] = c.night;
        const BeefResult r = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::GrowFinish, p)));
        EXPECT_DOUBLE_EQ(r.nTempIntakeFactor, c.factor) << c.t << " " << c.night;
    }
    // Heat stress only from 30 °C.
    for (const auto& [t, stress, factor] : {std::tuple{"29.9", false, 1.0}, std::tuple{"30", true, 1.18}}) {
        Pages p = withP3(kP3Temperature, t);
        p[2][kP3HeatStress] = "3";
        const BeefInputs in = beefInputsFromPages(pageValues(BeefAnimal::GrowFinish, p));
        EXPECT_EQ(in.lHeatStress, stress) << t;
        EXPECT_DOUBLE_EQ(in.nHeatStressFactor, factor) << t;
    }
    // The growing equation's constant changes after 180 days.
    BeefInputs young = steerInputs();
    young.nAgeDays = 180;
    BeefInputs older = young;
    older.nAgeDays = 181;
    EXPECT_NEAR(computeBeef(young).nDmi / computeBeef(older).nDmi,
                (0.2435 * 1.6335 - 0.0466 * 1.6335 * 1.6335 - 0.1128) /
                    (0.2435 * 1.6335 - 0.0466 * 1.6335 * 1.6335 - 0.0869),
                1e-4);
    // Body-fat factor at an equivalent empty weight of 350 kg and just above.
    BeefInputs heavy = steerInputs();
    heavy.nShrunkWeight = 350 / 0.891 * heavy.nFinalShrunkWeight / heavy.nStandardRefWeight;
    EXPECT_DOUBLE_EQ(computeBeef(heavy).nBodyFatIntakeFactor, 1.00);
    heavy.nShrunkWeight *= 1.001;
    EXPECT_DOUBLE_EQ(computeBeef(heavy).nBodyFatIntakeFactor, 0.97);
    // The cow equation's constant changes on day 90 of pregnancy; a heifer before it eats as she grows.
    const auto dmiConstant = [](BeefAnimal type, const char* day) {
        return computeBeef(cowInputs(type, cowPage4(day))).nDmi;
    };
    EXPECT_LT(dmiConstant(BeefAnimal::DryCow, "89"), dmiConstant(BeefAnimal::DryCow, "90"));
    BeefInputs heifer = cowInputs(BeefAnimal::BreedingHeifer, cowPage4("89"));
    BeefInputs growing = heifer;
    growing.nAnimalType = BeefAnimal::BreedingBull;  // the same growing equation, no pregnancy
    growing.nDaysPregnant = 0;
    EXPECT_NEAR(computeBeef(heifer).nDmi, computeBeef(growing).nDmi, 1e-12);
    // eNDF correction of the bacterial yield and the rumen pH.
    struct EndfCase {
        const char* endf;
        double c;
        double ph;
    };
    const BeefResult base = computeBeef(steerInputs());
    for (const auto& e :
         {EndfCase{"20.0", 1.0, 5.425 + 0.04229 * 20}, EndfCase{"14.0", 0.85, 5.425 + 0.04229 * 14},
          EndfCase{"8.0", 0.7, 5.425 + 0.04229 * 8}, EndfCase{"24.5", 1.0, 5.425 + 0.04229 * 24.5},
          EndfCase{"24.6", 1.0, 6.46}}) {
        BeefPageValues v = pageValues(BeefAnimal::GrowFinish, steerPages());
        v.dietEndfText = e.endf;
        const BeefResult r = computeBeef(beefInputsFromPages(v));
        EXPECT_NEAR(r.nMicrobialCp, base.nMicrobialCp * e.c, 1e-6) << e.endf;
        EXPECT_NEAR(PRED_RUMEN_PH(r), e.ph, 1e-9) << e.endf;
    }
    // A dry cow three times her mature weight gaining 2 kg/d puts no negative protein into her gain (her
    // retained energy of 26.4 Mcal would give 2 x 0.96 x 268 - 29.4 x 26.4 = -262 g), and milk of no fat
    // and no solids carries no negative energy.
    Pages heavyCow = steerPages();
    heavyCow[0] = {"60", "4", "300.0", "5", "100.0", "2.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    heavyCow[3] = cowPage4("0");
    const BeefResult fat = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::DryCow, heavyCow)));
    EXPECT_GT(fat.nRetainedEnergy, 2 * 0.96 * 268 / 29.4);
    EXPECT_DOUBLE_EQ(fat.nNetProteinGain, 0.0);
    EXPECT_DOUBLE_EQ(fat.nMpGrowth, 0.0);
    EXPECT_GT(fat.nCpRequirement, 0.0);
    Pages noSolids = heavyCow;
    noSolids[0][kP1MatureWeight] = "550.0";
    noSolids[3][kP4MilkFat] = noSolids[3][kP4MilkSnf] = "0.00";
    const BeefResult milk = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::LactatingCow, noSolids)));
    EXPECT_GT(milk.nMilkYield, 0.0);
    EXPECT_DOUBLE_EQ(milk.nMilkEnergy, 0.0);
    EXPECT_DOUBLE_EQ(milk.nNEmLactation, 0.0);
    // Weight estimate from the body measures.
    EXPECT_DOUBLE_EQ(estimateLiveWeight(150, 180), 447.9);
    // A typed NE adjustment and hair depth count, not their (0) items.
    BeefPageValues typed = pageValues(BeefAnimal::GrowFinish, steerPages());
    typed.pages[1][kP2NemAdjust] = "0";
    typed.nemAdjustText = "95";
    typed.hairDepthText = "2.5";
    const BeefInputs t = beefInputsFromPages(typed);
    EXPECT_NEAR(t.nNEmAdjust, 0.95, 1e-12);
    EXPECT_DOUBLE_EQ(t.nHairDepth, 2.5);
}

// Grazing as NRC 2000 publishes it: NEm for activity = (0.006 x DMI x (0.9 - pasture TDN) + 0.05 x T /
// (forage t DM/ha + 3)) x live weight / 4.184, on the animal's own intake and the pasture's TDN (not the
// ration's). Page 2: 20 ha of 2,500 kg DM/ha for 30 days with 25 animals (plenty: the intake is not
// lowered), T 1.01 level and 2 hilly; Angus, 20 °C. Hand figures from the intake: the steer 0.006 x
// 7.63075 x 0.3 + 0.05 x 1.01 / 5.5 = 0.022918 per kg x 300 / 4.184 = 1.6432 Mcal (the reading of the
// forage offered gave 1.415), NE_Y its maintenance 5.3831 + 1.6432; the lactating cow (peak 8 kg in week
// 8, 60 days in milk) 4.0544 over 2.414, the bull 5.7563 over 3.413; hilly, the steer 2.2885 (2.590
// before) and the cow 5.2375 (4.568). The steer on a pasture of TDN 45 % fed a ration of TDN 70 %: 0.006 x
// 7.5035 x 0.45 + 0.009182 = 0.029441 x 300 / 4.184 = 2.1110 (1.3040 had the ration's TDN been read).
TEST(BeefModel, GrazingActivityAsPublished) {
    const std::vector<std::string> steer = {"10",  "2",   "300.0", "5", "600.0", "0.8", "1",
                                            ".T.", ".F.", ".F.",   "1", "1",     "1"};
    const std::vector<std::string> cow = {"60",  "4",   "550.0", "5", "550.0", "0.0", "1",
                                          ".T.", ".F.", ".F.",   "1", "1",     "1"};
    const std::vector<std::string> bull = {"36",  "1",   "800.0", "5", "1000.0", "0.3", "1",
                                           ".T.", ".F.", ".F.",   "1", "1",      "1"};
    struct Case {
        const char* what;
        BeefAnimal type;
        const std::vector<std::string>& page1;
        bool grazing;
        const char* terrain;
        const char* pastureTdn;
        const char* rationTdn;
        double dmi, activity, ney, me;  // me below 0: not checked
    };
    const Case cases[] = {
        {"steer", BeefAnimal::GrowFinish, steer, true, "1", "60.00", "60", 7.6307, 1.6432, 7.0263, 15.3934},
        {"cow", BeefAnimal::LactatingCow, cow, true, "1", "60.00", "60", 12.0342, 4.05445, 19.9679, 30.4043},
        {"bull", BeefAnimal::BreedingBull, bull, true, "1", "60.00", "60", 11.6243, 5.7563, 18.6747, -1},
        {"steer, hilly", BeefAnimal::GrowFinish, steer, true, "3", "60.00", "60", 7.6307, 2.2885, 7.67165,
         -1},
        {"cow, hilly", BeefAnimal::LactatingCow, cow, true, "3", "60.00", "60", 12.0342, 5.2375, 21.15095,
         -1},
        {"steer, pasture 45 ration 70", BeefAnimal::GrowFinish, steer, true, "1", "45.00", "70", 7.5035,
         2.1110, 7.4941, 16.0377},
        {"steer not grazing", BeefAnimal::GrowFinish, steer, false, "1", "60.00", "60", 7.6307, 0.0, 5.3831,
         -1},
    };
    for (const Case& c : cases) {
        Pages pages = steerPages();
        pages[0] = c.page1;
        pages[1] = {"1",
                    c.grazing ? ".F." : ".T.",
                    c.grazing ? ".T." : ".F.",
                    c.terrain,
                    "20.00",
                    "2500.0",
                    c.pastureTdn,
                    "3",
                    "3",
                    "1",
                    "30",
                    c.rationTdn,
                    "25"};
        if (c.type == BeefAnimal::LactatingCow)
            pages[3] = {"0", "60", "3", "8.00", "8.0", "30", "4.01", "3.40", "8.30", "15", "12.00", "31.00"};
        const BeefResult r = computeBeef(beefInputsFromPages(pageValues(c.type, pages)));
        EXPECT_NEAR(r.nDmi, c.dmi, 5e-5) << c.what;
        EXPECT_NEAR(r.nActivityNE, c.activity, 5e-5) << c.what;
        EXPECT_NEAR(r.nNEmRequirement, c.ney, 5e-5) << c.what;
        if (c.me >= 0) {
            EXPECT_NEAR(r.nMeRequirement, c.me, 5e-5) << c.what;
        }
    }
    // Forage of 90 % TDN and more asks for no walking to eat, only the terrain's share.
    Pages rich = steerPages();
    rich[0] = steer;
    rich[1] = {"1", ".F.", ".T.", "1", "20.00", "2500.0", "95.00", "3", "3", "1", "30", "60", "25"};
    EXPECT_NEAR(computeBeef(beefInputsFromPages(pageValues(BeefAnimal::GrowFinish, rich))).nActivityNE,
                0.05 * 1.01 / 5.5 * 300 / 4.184, 1e-12);
}

// A number typed into a list is rewritten on leaving with a decimal comma read as the point and the
// typed fraction kept (up to two decimals); a listed entry, a text that is no number and a number with
// more decimals than two stay as typed, the last refused by name, never cut.
TEST(BeefLists, ATypedNumberIsRewrittenWithItsFraction) {
    struct Case {
        BeefList list;
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {BeefList::DietTdn, "62,5", "       62.5"},
        {BeefList::DietTdn, "62.5", "       62.5"},
        {BeefList::DietTdn, "62", "         62"},
        {BeefList::DietTdn, "62,555", "62,555"},
        {BeefList::DietTdn, "62,555%", "62,555%"},  // in a per cent list, with its sign too
        {BeefList::NegAdjust, "105,5", "      105.5"},
        {BeefList::DietEndf, "15", "       15.0"},
        {BeefList::HairDepth, "1,3", "        1.3"},
        {BeefList::NemAdjust, "90 ", "90 "},
        {BeefList::DietTdn, "6a5", "6a5"},
    };
    const std::vector<std::string> entries = {"90 "};
    for (const Case& c : cases) EXPECT_EQ(leaveBeefList(c.list, c.typed, entries), c.left) << c.typed;
    EXPECT_EQ(beefListMessage(BeefList::DietTdn, "6a5"), "Rasyon TSBM oranı (%) bir sayı olmalıdır: 6a5");
    EXPECT_EQ(beefListMessage(BeefList::DietTdn, "-62"),
              "Rasyon TSBM oranı (%) için geçerli bir sayı giriniz!");
    EXPECT_EQ(beefListMessage(BeefList::DietTdn, "62,5"), std::nullopt);
    EXPECT_EQ(beefListMessage(BeefList::DietTdn, "62,555"),
              "Rasyon TSBM oranı (%) en çok 2 ondalık hane alır: 62,555");
    BeefPageValues v;
    v.type = BeefAnimal::GrowFinish;
    v.pages[1].resize(kP2Count);
    v.pages[1][kP2DietTdn] = "62,5";
    EXPECT_DOUBLE_EQ(beefInputsFromPages(v).nDietTdn, 0.625);
}

// A box or list labelled "(%)" takes a share typed with its sign ("4.5%"), as the number rule's boxes in
// per cent do; one in other units does not.
TEST(BeefLists, ShareBoxesTakeAPerCentSign) {
    const std::vector<std::string> entries = {"90 "};
    EXPECT_EQ(leaveBeefList(BeefList::DietTdn, "62,5%", entries), "       62.5");
    EXPECT_EQ(beefListMessage(BeefList::DietTdn, "70%"), std::nullopt);
    EXPECT_EQ(beefListMessage(BeefList::NemAdjust, "110%"), std::nullopt);
    EXPECT_EQ(beefListMessage(BeefList::NegAdjust, "200%"),
              "NEk düzeltme oranı (%) 50 ile 150 arasında olmalıdır!");
    EXPECT_EQ(beefListMessage(BeefList::HairDepth, "1%"), "Efektif kıl uzunluğu bir sayı olmalıdır: 1%");
    struct Box {
        int page;
        std::size_t item;
        const char* typed;
        const char* taken;
    };
    for (const Box& b : {Box{4, kP4MilkFat, "4,5%", "4.50"}, Box{4, kP4MilkProtein, "3.4%", "3.40"},
                         Box{4, kP4MilkSnf, "8.3%", "8.30"}, Box{2, kP2PastureTdn, "62,5%", "62.50"}}) {
        const NumberFieldRule rule = beefFieldRule(BeefAnimal::LactatingCow, b.page, b.item);
        SCOPED_TRACE(rule.caption);
        EXPECT_EQ(numberFieldRangeMessage(rule, b.typed), std::nullopt);
        EXPECT_EQ(normaliseFieldText(rule, b.typed), b.taken);
    }
    EXPECT_NE(numberFieldRangeMessage(beefFieldRule(BeefAnimal::LactatingCow, 4, kP4PeakMilk), "5.5%"),
              std::nullopt);
}

// The lactating cow reads neither her lactations, the length of her lactation nor the age she was bred
// at: they are not required of her and no range holds them. The heifer reads the age she is bred at.
TEST(BeefPages, ALactatingCowReadsNoLactationCountLengthOrBreedingAge) {
    for (std::size_t item : {kP4Lactations, kP4LactationLength, kP4BreedingAge})
        EXPECT_FALSE(beefFieldRead(BeefAnimal::LactatingCow, 4, item, false)) << item;
    for (std::size_t item : {kP4DaysPregnant, kP4DaysInMilk, kP4PeakMilk, kP4MilkFat, kP4CalvingInterval})
        EXPECT_TRUE(beefFieldRead(BeefAnimal::LactatingCow, 4, item, false)) << item;
    EXPECT_TRUE(beefFieldRead(BeefAnimal::BreedingHeifer, 4, kP4BreedingAge, false));

    Pages pages = steerPages();
    pages[0] = {"60", "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    pages[3] = cowPage4("0");
    for (std::size_t item : {kP4Lactations, kP4LactationLength, kP4BreedingAge}) pages[3][item] = "";
    pages[3][kP4LactationLength] = "999";
    const BeefPageValues values = pageValues(BeefAnimal::LactatingCow, pages);
    EXPECT_EQ(beefBlankRefusal(values), std::nullopt);
    EXPECT_EQ(beefRangeRefusal(values), std::nullopt);
}

TEST(BeefBreeds, TableAndCrosses) {
    ASSERT_EQ(BMR_AMULTIPLIERS().size(), 33u);
    EXPECT_EQ(BMR_AMULTIPLIERS()[19].name, "Polled Here");
    EXPECT_DOUBLE_EQ(MELEZ_DOGAG(31, 43), 35.8);
    struct Case {
        BeefBreeding system;
        int b1, b2, b3;
        const char* name;
        double maintenance, intake, calf, milk;
    };
    const Case cases[] = {
        {BeefBreeding::Pure, 12, 0, 0, "Holstein", 1.2, 1.08, 43, 15.0},
        {BeefBreeding::Pure, 1, 5, 5, "Angus", 1.0, 1.0, 31, 8.0},
        {BeefBreeding::TwoBreed, 1, 12, 0, "Angus X Holstein", 1.1, 1.04, 35.8, 11.5},
        {BeefBreeding::TwoBreed, 12, 1, 0, "Holstein X Angus", 1.1, 1.04, 38.2, 11.5},
        {BeefBreeding::TwoBreed, 12, 12, 0, "Holstein X Holstein", 1.2, 1.04, 43, 15.0},
        {BeefBreeding::ThreeBreed, 1, 2, 12, "Angus X Braford X Holstein", 1.0375, 1.0, 31 * 0.6 + 0.4 * 38.8,
         9.5},
        {BeefBreeding::ThreeBreed, 1, 12, 11, "Angus X Holstein X Hereford", 1.05, 1.0, 34.68, 9.5},
        {BeefBreeding::ThreeBreed, 12, 1, 3, "Holstein X Angus X Brahman", 1.075, 1.04, 38.2, 11.5},
        {BeefBreeding::Pure, 29, 0, 0, "Yerli Kara", 1.2, 1.0, 18, 5.0},
    };
    for (const auto& c : cases) {
        const BeefBreedChoice choice{c.system, c.b1, c.b2, c.b3};
        const auto v = beefBreedValues(choice);
        const auto p = beefBreedProposal(choice);
        ASSERT_TRUE(v && p) << c.name;
        EXPECT_EQ(v->cBreedName, c.name);
        EXPECT_NEAR(v->nBreedMaintFactor, c.maintenance, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(v->nBreedIntakeFactor, c.intake) << c.name;
        EXPECT_NEAR(p->calfBirthWeight, c.calf, 1e-9) << c.name;
        EXPECT_NEAR(p->peakMilk, c.milk, 1e-12) << c.name;
    }
    // A breed the system needs that is not chosen proposes nothing.
    EXPECT_FALSE(beefBreedProposal({BeefBreeding::TwoBreed, 1, 0, 0}));
    EXPECT_FALSE(beefBreedValues({BeefBreeding::Pure, 34, 0, 0}));
}

TEST(BeefRows, RowSetsAndDescriptions) {
    const auto names = [](const std::vector<RequirementRow>& rows) {
        std::string all;
        for (const auto& r : rows) all += trimText(r.name) + " ";
        return all;
    };
    Pages heiferPages = steerPages();
    heiferPages[3] = cowPage4("0");
    const BeefResult heifer =
        computeBeef(beefInputsFromPages(pageValues(BeefAnimal::BreedingHeifer, heiferPages)));
    EXPECT_EQ(names(beefRows(heifer)),
              "KMT KM TSBM ME_RU NE_Y NE_K HP RDP RUP E_NDF KALSIYUM FOSFOR POTASYUM SODYUM SULFUR MAGNEZYUM "
              "VIT-A VIT-D ");
    const auto cow = computeBeef(cowInputs(BeefAnimal::LactatingCow, cowPage4("120")));
    EXPECT_EQ(beefRows(cow).size(), 17u);
    EXPECT_EQ(beefRows(computeBeef(cowInputs(BeefAnimal::DryCow, cowPage4("0")))).size(), 17u);
    const auto bull = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::BreedingBull, steerPages())));
    EXPECT_EQ(names(beefRows(bull)), names(beefRows(computeBeef(steerInputs()))));

    EXPECT_EQ(beefDescription(computeBeef(steerInputs())),
              (std::vector<std::string>{"TİPİ: GENÇ/BESİ SIĞIRI", "CİNSİYET: Öküz", "YAŞ (Ay): 10",
                                        "CANLI AĞIRLIK (Kg): 350.0", "AĞIRLIK ARTIŞI (Kg/Gün): 1.200",
                                        "HED.BESİ SONU/ERGİN AĞIRLIK (Kg): 550.0",
                                        "HED.YAĞLANMA DÜZEYİ (%): 28", "GENOTİPİ: Angus"}));
    const auto cowLines = beefDescription(cow);
    ASSERT_EQ(cowLines.size(), 12u);
    EXPECT_EQ(cowLines[4], "BUZAĞI DOĞUM AĞIRLIĞI (Kg): 31.00");
    // The weight and the calving interval with the decimals their fields take.
    EXPECT_EQ(cowLines[5], "BUZAĞILAMA ARALIĞI (Ay): 12.00");
    EXPECT_EQ(beefDescription(heifer)[1], "CANLI AĞIRLIK (Kg): 350.0");
    EXPECT_EQ(beefDescription(bull).size(), 6u);
    // A mature weight of 1,000 kg and more keeps its box's decimal, in the description and the report.
    Pages heavyPages = steerPages();
    heavyPages[0][kP1MatureWeight] = "1250.5";
    const auto heavy = computeBeef(beefInputsFromPages(pageValues(BeefAnimal::BreedingBull, heavyPages)));
    EXPECT_EQ(beefDescription(heavy)[4], "ERGİN AĞIRLIK (Kg): 1250.5");
    const std::string report = beefReport(heavy, test::fixedReportClock());
    EXPECT_NE(report.find("ERGİN AĞIRLIK (Kg): 1250.5"), std::string::npos);
    EXPECT_EQ(report.find("ERGİN AĞIRLIK (Kg): 1251"), std::string::npos);
    EXPECT_DOUBLE_EQ(*beefRequirementSet(cow).beefNE, cow.NE);
}

TEST(BeefReport, GoldenReports) {
    Pages heiferPages = steerPages();
    heiferPages[3] = cowPage4("150");
    Pages bullPages = steerPages();
    bullPages[0][kP1MatureWeight] = "1000.0";
    bullPages[0][kP1Sex] = "1";
    struct Case {
        BeefInputs in;
        const char* file;
        std::size_t lines;
    };
    const Case cases[] = {
        {steerInputs(), "beef_steer.txt", 58},
        {cowInputs(BeefAnimal::LactatingCow, cowPage4("0")), "beef_lactating_cow.txt", 65},
        {cowInputs(BeefAnimal::DryCow, cowPage4("200")), "beef_pregnant_dry_cow.txt", 65},
        {beefInputsFromPages(pageValues(BeefAnimal::BreedingHeifer, heiferPages)), "beef_pregnant_heifer.txt",
         60},
        {beefInputsFromPages(pageValues(BeefAnimal::BreedingBull, bullPages)), "beef_bull.txt", 58},
    };
    for (const auto& c : cases) {
        const std::string text = beefReport(computeBeef(c.in), test::fixedReportClock());
        EXPECT_EQ(test::modelReportLines(text).size(), c.lines) << c.file;
        test::expectGolden(text, c.file, "nutrition");
    }
}

TEST(BeefReport, SteerLines) {
    const auto lines =
        test::modelReportLines(beefReport(computeBeef(steerInputs()), test::fixedReportClock()));
    const auto has = [&lines](const std::string& text) {
        for (const auto& l : lines)
            if (l.starts_with(text)) return true;
        return false;
    };
    EXPECT_TRUE(has("       NET ENERJİ YAŞAMA (NE_Y):                     6.04 Mcal/Gün"));
    EXPECT_TRUE(has("       METABOLİK ENERJİ (ME_RU):                    17.16 Mcal/Gün"));
    EXPECT_TRUE(has("       VİTAMİN A (VIT-A):                             18531 IU/Gün"));
    EXPECT_TRUE(has("       AĞIRLIK ARTIŞI:                               1.19 Kg/Gün"));
    EXPECT_TRUE(has("       RUMEN pH SEVİYESİ:                            6.27"));
}

// The ration's TDN line prints the share the model used as its list writes it: 62,5 typed is 62.5, not
// 63, and 62,55 is 62.55.
TEST(BeefReport, DietTdnLineKeepsItsDecimal) {
    const std::pair<double, const char*> cases[] = {{0.625, "62.5"}, {0.6255, "62.55"}, {0.70, "70"}};
    for (const auto& [tdn, shown] : cases) {
        BeefInputs in = steerInputs();
        in.nDietTdn = tdn;
        const auto lines = test::modelReportLines(beefReport(computeBeef(in), test::fixedReportClock()));
        const std::string expected = std::string("       GİRİLEN RASYON TSBM ORANI (%): ") + shown;
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return trimRightBlanks(l) == expected; }),
                  lines.end())
            << shown;
    }
}

// Dialogs that answer from a script and record what they were given.
class ScriptedBeefDialogs : public BeefDialogs {
  public:
    int type = 1;
    std::optional<BeefPageValues> values;
    int preselected = -1;
    Pages remembered;
    bool askedPages = false;
    int chooseType(int pre) override {
        preselected = pre;
        return type;
    }
    std::optional<BeefPageValues> describeAnimal(BeefAnimal, const Pages& rem) override {
        askedPages = true;
        remembered = rem;
        return values;
    }
};

struct RunFixture {
    test::TempDir root;
    test::ScriptedPrompter prompter;
    LastReport last;
    int padOpened = 0;
    RationProblem problem;
    ReportModelInputs reportInputs;
    ModelReportOutput report{prompter, last, root.path(), [this] { ++padOpened; }, test::fixedReportClock};
};

TEST(BeefRun, RowsModeRecordsTheModelAndRemembersThePages) {
    RunFixture f;
    ScriptedBeefDialogs dialogs;
    dialogs.values = pageValues(BeefAnimal::GrowFinish, steerPages());
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runBeef(context, dialogs);
    ASSERT_TRUE(set);
    EXPECT_EQ(dialogs.preselected, 0);
    EXPECT_DOUBLE_EQ(*set->beefNE, 10.5864);
    EXPECT_EQ(set->rows.size(), 18u);
    // The rows carry the animal's record; the ration takes it with them, not before.
    ASSERT_TRUE(set->record);
    EXPECT_EQ(*set->record, ModelRecord(BeefRecord{1, steerPages(), 1.2}));
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    EXPECT_FALSE(f.problem.lModelInputsChanged());
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcBeef2000, *set, f.prompter).transferred);
    const ModelInputs& mi = f.problem.modelInputs();
    EXPECT_EQ(mi.cRequirementSystem, "NRC_BC_01");
    EXPECT_EQ(mi.nBeefAnimalType, 1);
    EXPECT_EQ(mi.aBeefPageInputs, steerPages());
    EXPECT_DOUBLE_EQ(mi.nBeefDailyGain, 1.2);
    EXPECT_TRUE(f.problem.lModelInputsChanged());

    // The same type refills the pages; another type starts from the defaults.
    runBeef(context, dialogs);
    EXPECT_EQ(dialogs.preselected, 1);
    EXPECT_EQ(dialogs.remembered[2], steerPages()[2]);
    dialogs.type = 5;
    dialogs.values->type = BeefAnimal::BreedingBull;
    runBeef(context, dialogs);
    EXPECT_TRUE(dialogs.remembered[0].empty());

    // The rows fill a nutrient window's limits and the command keeps the net energy.
    struct OneModel : RequirementModels {
        std::optional<RequirementResult> result;
        std::optional<RequirementResult> run(RequirementModelId) override { return result; }
    } models;
    models.result = set;
    struct Beef : RequirementModelChoices {
        int chooseNrcModel() override { return 3; }
        int chooseInraType() override { return 0; }
        int chooseSheepKind() override { return 0; }
        int chooseGoatKind() override { return 0; }
    } choices;
    RationProblem ration;
    ration.setNutrientSystem(NutrientSystem::Base);
    test::ScriptedPrompter answers({Answer::Yes});
    const auto moved = runRequirementCommand(ration, choices, models, answers, true);
    EXPECT_TRUE(moved.replaced);
    EXPECT_DOUBLE_EQ(ration.modelInputs().nBeefModelNE, 10.5864);
    EXPECT_EQ(ration.nutrientCell(4, NutrientColumn::Lower), "      6.043");
    EXPECT_EQ(ration.animalDesc().size(), 8u);
}

// The record is one animal: a bull transferred after a lactating cow keeps none of her pages.
TEST(BeefRun, ARecordHoldsOnlyItsOwnAnimalsPages) {
    RunFixture f;
    ScriptedBeefDialogs dialogs;
    dialogs.type = 2;
    Pages cow = steerPages();
    cow[0][kP1Age] = "60";
    cow[3] = cowPage4("100");
    dialogs.values = pageValues(BeefAnimal::LactatingCow, cow);
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    auto set = runBeef(context, dialogs);
    ASSERT_TRUE(set);
    transferRequirements(f.problem, RequirementModelId::NrcBeef2000, *set, f.prompter);
    EXPECT_EQ(f.problem.modelInputs().aBeefPageInputs[3], cowPage4("100"));
    dialogs.type = 5;
    Pages bull = steerPages();
    bull[3] = {"stale"};
    dialogs.values = pageValues(BeefAnimal::BreedingBull, bull);
    set = runBeef(context, dialogs);
    ASSERT_TRUE(set);
    test::ScriptedPrompter yes({Answer::Yes});
    ASSERT_TRUE(transferRequirements(f.problem, RequirementModelId::NrcBeef2000, *set, yes).transferred);
    EXPECT_EQ(f.problem.modelInputs().nBeefAnimalType, 5);
    EXPECT_EQ(f.problem.modelInputs().aBeefPageInputs, (Pages{bull[0], bull[1], bull[2], {}}));
}

// Pages the dialog would refuse, as a ration's remembered inputs may hand them on (a lactating cow of
// 20 kg, a steer past 60 months), compute nothing; OK's remembering still happens.
TEST(BeefRun, PagesPastTheirRangesComputeNothing) {
    RunFixture f;
    ScriptedBeefDialogs dialogs;
    dialogs.type = 2;
    Pages cow = steerPages();
    cow[0][kP1Age] = "60";
    cow[0][kP1LiveWeight] = "20.0";
    cow[3] = cowPage4("100");
    dialogs.values = pageValues(BeefAnimal::LactatingCow, cow);
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    EXPECT_FALSE(runBeef(context, dialogs));
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    const auto refusal = beefRangeRefusal(pageValues(BeefAnimal::LactatingCow, cow));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Canlı ağırlık 150.0 ile 1200.0 arasında olmalıdır!");

    // Values of pages remembered before their ranges closed in, each next to the end it passes: refused
    // by name, computed at the end.
    struct Case {
        BeefAnimal type;
        int page;
        std::size_t item;
        const char* past;
        const char* end;
        const char* message;
    };
    const Case cases[] = {
        {BeefAnimal::GrowFinish, 1, kP1Age, "61", "60", "Yaş (ay) 2 ile 60 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 1, kP1Age, "1", "2", "Yaş (ay) 2 ile 60 arasında olmalıdır!"},
        {BeefAnimal::BreedingBull, 1, kP1Gain, "2.1", "2.0",
         "Canlı ağırlık artışı 0.00 ile 2.00 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 2, kP2PastureArea, "0.00", "0.01",
         "Birim otlak alanı 0.01 ile 100000.00 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 2, kP2ForageMass, "249.9", "250.0",
         "Otlak KM kitlesi 250.0 ile 10000.0 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 2, kP2ForageMass, "10000.1", "10000.0",
         "Otlak KM kitlesi 250.0 ile 10000.0 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 2, kP2PastureTdn, "90.01", "90.00",
         "Otlak TSBM oranı (%) 30.00 ile 90.00 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 3, kP3Temperature, "56", "55",
         "Çevre sıcaklığı -50 ile 55 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 3, kP3PrevMonthTemp, "-41", "-40",
         "Önceki ayın sıcaklık ortalaması -40 ile 40 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 3, kP3Wind, "101", "100", "Rüzgar hızı 0 ile 100 arasında olmalıdır!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Pages pages = steerPages();
        pages[0][kP1MatureWeight] = "600.0";
        pages[1] = {"1", ".F.", ".T.", "1", "20.00", "2500.0", "60.00", "3", "3", "1", "30", "60", "25"};
        pages[c.page - 1][c.item] = c.past;
        dialogs.type = static_cast<int>(c.type);
        dialogs.values = pageValues(c.type, pages);
        EXPECT_FALSE(runBeef(context, dialogs));
        const auto past = beefRangeRefusal(pageValues(c.type, pages));
        ASSERT_TRUE(past);
        EXPECT_EQ(past->message, c.message);
        pages[c.page - 1][c.item] = c.end;
        dialogs.values = pageValues(c.type, pages);
        EXPECT_TRUE(runBeef(context, dialogs));
    }

    // A peak week stored with a fraction is no whole week the model can read: refused by name, never
    // rounded to the next week (8.5 would have run as week 9).
    Pages lactating = steerPages();
    lactating[0] = {"60", "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    lactating[3] = cowPage4("0");
    lactating[3][kP4PeakWeek] = "8.5";
    dialogs.type = 2;
    dialogs.values = pageValues(BeefAnimal::LactatingCow, lactating);
    EXPECT_FALSE(runBeef(context, dialogs));
    const auto fraction = beefRangeRefusal(pageValues(BeefAnimal::LactatingCow, lactating));
    ASSERT_TRUE(fraction);
    EXPECT_EQ(fraction->message, "Pik verim zamanı 1 ile 20 arasında bir tam sayı olmalıdır!");

    // A dry cow's days pregnant stored blank would read as 0 (no pregnancy): the run refuses it as OK
    // does, and computes once it is given.
    Pages dry = lactating;
    dry[3] = cowPage4("");
    dialogs.type = static_cast<int>(BeefAnimal::DryCow);
    dialogs.values = pageValues(BeefAnimal::DryCow, dry);
    EXPECT_FALSE(runBeef(context, dialogs));
    dry[3] = cowPage4("250");
    dialogs.values = pageValues(BeefAnimal::DryCow, dry);
    EXPECT_TRUE(runBeef(context, dialogs));
    lactating[3][kP4PeakWeek] = "8";
    dialogs.values = pageValues(BeefAnimal::LactatingCow, lactating);
    EXPECT_TRUE(runBeef(context, dialogs));
}

// A pregnant heifer grows on her equivalent empty weight net of her conceptus; where none is left she is
// refused by name, by the dialog and by the run. 130 kg growing into a 1000 kg cow, 264 days pregnant
// with a calf of 73.21 kg, at -48 °C: 0.891 x 124.8 x 478 / 960 = 55.37 kg against a conceptus of 73.21 x
// 0.01828 x e^(5.28 - 0.99665) = 97.00 kg. Into a 550 kg cow she keeps 100.67 - 97.00 = 3.66 kg and is
// taken, as is the open heifer of 1000 kg.
TEST(BeefModel, APregnantHeiferLighterThanHerConceptusIsRefused) {
    Pages pages = steerPages();
    pages[0] = {"15", "3", "130.0", "5", "1000.0", "0.5", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    pages[2][kP3Temperature] = "-48";
    pages[3] = cowPage4("264");
    pages[3][kP4CalfBirthWeight] = "73.21";
    const auto values = pageValues(BeefAnimal::BreedingHeifer, pages);
    ASSERT_FALSE(beefRangeRefusal(values));
    EXPECT_EQ(
        beefInputsMessage(beefInputsFromPages(values)),
        "Canlı ağırlık 130.0 Kg, ergin ağırlık 1000.0 Kg ve buzağı doğum ağırlığı 73.21 Kg birlikte, gebelik "
        "ürününe göre çok küçük bir boş ağırlık veriyor: düvenin eşdeğer boş ağırlığı 55.4 Kg, 264 günlük "
        "gebelik ürünü 97.0 Kg. Canlı ağırlığı artırınız ya da ergin ağırlığı veya buzağı doğum "
        "ağırlığını düşürünüz!");
    RunFixture f;
    ScriptedBeefDialogs dialogs;
    dialogs.type = 4;
    dialogs.values = values;
    for (ModelMode mode : {ModelMode::Rows, ModelMode::Report}) {
        ModelRunContext context{f.problem, mode, f.report, f.reportInputs};
        EXPECT_FALSE(runBeef(context, dialogs));
    }
    EXPECT_EQ(f.padOpened, 0);

    pages[0][kP1MatureWeight] = "550.0";
    const BeefInputs taken = beefInputsFromPages(pageValues(BeefAnimal::BreedingHeifer, pages));
    EXPECT_FALSE(beefInputsMessage(taken));
    const BeefResult r = computeBeef(taken);
    EXPECT_NEAR(r.nConceptusWeight, 97.002, 5e-4);
    EXPECT_NEAR(r.nEqEmptyWeight, 3.6648, 5e-4);
    pages[0][kP1MatureWeight] = "1000.0";
    pages[3][kP4DaysPregnant] = "0";
    EXPECT_FALSE(beefInputsMessage(beefInputsFromPages(pageValues(BeefAnimal::BreedingHeifer, pages))));
    dialogs.values = pageValues(BeefAnimal::BreedingHeifer, pages);
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    EXPECT_TRUE(runBeef(context, dialogs));
}

TEST(BeefRun, CancelChangesNothing) {
    for (const bool cancelType : {true, false}) {
        RunFixture f;
        ScriptedBeefDialogs dialogs;
        dialogs.type = cancelType ? 0 : 3;
        ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
        EXPECT_FALSE(runBeef(context, dialogs));
        EXPECT_EQ(dialogs.askedPages, !cancelType);
        EXPECT_TRUE(f.problem.modelInputs().cRequirementSystem.empty());
        EXPECT_EQ(f.problem.modelInputs().nBeefAnimalType, 0);
        EXPECT_FALSE(f.problem.lModelInputsChanged());
    }
}

TEST(BeefRun, ReportModeWritesTheReportAndOpensThePad) {
    RunFixture f;
    ScriptedBeefDialogs dialogs;
    dialogs.values = pageValues(BeefAnimal::GrowFinish, steerPages());
    ModelRunContext context{f.problem, ModelMode::Report, f.report, f.reportInputs};
    EXPECT_FALSE(runBeef(context, dialogs));
    EXPECT_EQ(f.padOpened, 1);
    test::expectGolden(f.last.cLastReportText, "beef_steer.txt", "nutrition");
    // A report run keeps the pages as its own and leaves the ration alone.
    EXPECT_EQ(f.reportInputs.aBeefPageInputs[0], steerPages());
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    EXPECT_FALSE(f.problem.lModelInputsChanged());
}

TEST(BeefRun, AReloadedLactatingCowRationKeepsAllFourPages) {
    RunFixture f;
    f.problem.setNutrientSystem(NutrientSystem::Base);
    ScriptedBeefDialogs dialogs;
    dialogs.type = 2;
    Pages cow = steerPages();
    cow[0][kP1Age] = "60";
    cow[3] = cowPage4("100");
    dialogs.values = pageValues(BeefAnimal::LactatingCow, cow);
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runBeef(context, dialogs);
    ASSERT_TRUE(set);
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcBeef2000, *set, f.prompter).transferred);
    ASSERT_TRUE(test::saveRationAs(f.root / "B.RVD", f.problem, f.prompter));

    RationProblem back;
    back.setNutrientSystem(NutrientSystem::Base);
    RationFile file;
    std::string error;
    ASSERT_TRUE(file.open(f.root / "B.RVD", error)) << error;
    ASSERT_TRUE(APRODIZOLUSTUR(file, back, f.prompter).IRET);
    EXPECT_EQ(back.modelInputs().cRequirementSystem, "NRC_BC_01");
    EXPECT_EQ(back.modelInputs().nBeefAnimalType, 2);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(back.modelInputs().aBeefPageInputs[k], cow[k]) << k;
}

// A steer transferred, then a lactating cow's report: the report keeps the cow as its own and leaves the
// ration's record, its bytes in the file and its changed flag as they were; each dialog offers the
// animal of its kind first (the ration's for rows, its own for a report), then the other kind's.
TEST(BeefRun, AReportOfAnotherTypeLeavesTheTransferredAnimalWhole) {
    RunFixture f;
    f.problem.setNutrientSystem(NutrientSystem::Base);
    ScriptedBeefDialogs dialogs;
    Pages steer = steerPages();  // 10 months, "Öküz", 300 kg to 600 kg at 0.8 kg/d
    steer[0][kP1LiveWeight] = "300.0";
    steer[0][kP1MatureWeight] = "600.0";
    steer[0][kP1Gain] = "0.8";
    dialogs.values = pageValues(BeefAnimal::GrowFinish, steer);
    ModelRunContext rows{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runBeef(rows, dialogs);
    ASSERT_TRUE(set);
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcBeef2000, *set, f.prompter).transferred);
    const std::filesystem::path file = f.root / "B.RVD";
    ASSERT_TRUE(test::saveRationAs(file, f.problem, f.prompter));
    const ModelInputs transferred = f.problem.modelInputs();

    Pages cow = steerPages();  // 60 months, 550 kg, mature 550 kg, no gain
    cow[0] = {"60", "1", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    cow[3] = cowPage4("0");
    dialogs.type = 2;
    dialogs.values = pageValues(BeefAnimal::LactatingCow, cow);
    ModelRunContext report{f.problem, ModelMode::Report, f.report, f.reportInputs};
    EXPECT_FALSE(runBeef(report, dialogs));
    EXPECT_EQ(f.padOpened, 1);
    EXPECT_EQ(dialogs.preselected, 1);  // the type dialog starts at the ration's animal
    EXPECT_TRUE(dialogs.remembered[0].empty());
    EXPECT_EQ(f.problem.modelInputs(), transferred);
    EXPECT_FALSE(f.problem.anyDataChanged());

    // Each dialog offers the animal of its own kind first, then the other kind's, else its defaults.
    struct Case {
        ModelMode mode;
        int type;
        Pages offered;
    };
    const Case cases[] = {
        {ModelMode::Rows, 1, steer}, {ModelMode::Report, 1, steer}, {ModelMode::Report, 2, cow},
        {ModelMode::Rows, 2, cow},   {ModelMode::Rows, 3, {}},      {ModelMode::Report, 4, {}},
    };
    dialogs.values.reset();  // each dialog is cancelled
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.type));
        dialogs.type = c.type;
        ModelRunContext context{f.problem, c.mode, f.report, f.reportInputs};
        EXPECT_FALSE(runBeef(context, dialogs));
        EXPECT_EQ(dialogs.preselected, 1);
        EXPECT_EQ(dialogs.remembered, c.offered);
    }

    // Saved again with another change, the file still holds the steer, whole.
    f.problem.markChanged(ProblemPart::Params);
    ASSERT_TRUE(test::saveRationAs(file, f.problem, f.prompter));
    const auto lines = test::rationFileLines(file);
    const auto marker = std::find(lines.begin(), lines.end(), "BIT_Bilgileri_Kaydi");
    ASSERT_NE(marker, lines.end());
    EXPECT_EQ(std::vector<std::string>(marker + 1, lines.end()),
              (std::vector<std::string>{"NRC_BC_01,1,", "10,2,300.0,5,600.0,0.8,1,.T.,.F.,.F.,1,1,1,",
                                        "1,.T.,.F.,1,,,,3,3,1,,70,,", "1,20,20,1,1,1,1,1,1,"}));
    RationProblem back;
    back.setNutrientSystem(NutrientSystem::Base);
    RationFile reopened;
    std::string error;
    ASSERT_TRUE(reopened.open(file, error)) << error;
    ASSERT_TRUE(APRODIZOLUSTUR(reopened, back, f.prompter).IRET);
    EXPECT_EQ(back.modelInputs().nBeefAnimalType, 1);
    EXPECT_EQ(back.modelInputs().aBeefPageInputs, steer);
}

}  // namespace
}  // namespace navo
