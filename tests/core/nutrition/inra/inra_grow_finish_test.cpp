// The INRA growing-finishing model: the reference tables, the composition of gain, energy, intake,
// protein and minerals against hand-checked figures, the PDI efficiency bands, the refused inputs, the
// rows of the two energy systems and the report.
#include <gtest/gtest.h>

#include <cmath>

#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_grow_finish.h"
#include "core/nutrition/model_number.h"
#include "support/report_lines.h"

namespace navo {
namespace {

InraGrowFinishInputs animal(int type, double weight, double gain) {
    InraGrowFinishInputs in;
    in.nRefType = type;
    in.nAgeMonths = 14;
    in.nBodyWeight = weight;
    in.nDailyGain = gain;
    in.cRefCaption = inraReferenceAnimals()[static_cast<std::size_t>(type - 1)].caption;
    return in;
}

TEST(InraGrowFinish, CompositionOfGainOfTypeOne) {
    const auto c = inraGainComposition(1, 410, 1.5);
    EXPECT_NEAR(c.nAsymptoticWeight, 903.78, 0.005);
    EXPECT_NEAR(c.nEbwExponent, std::log(712.0 / 252) / std::log(800.0 / 300), 1e-12);
    EXPECT_NEAR(c.nEbwGain, 1.3591, 0.00005);
    EXPECT_NEAR(c.nLipidGain, 0.1942, 0.00005);
    EXPECT_NEAR(c.nProteinGain, 0.2528, 0.00005);
    EXPECT_NEAR(inraGainComposition(1, 400, 1.5).nRefDailyGain, 1.2064, 0.00005);
}

TEST(InraGrowFinish, TypeOneAtFourHundredTenKgGainingOnePointFive) {
    const auto r = computeInraGrowFinish(animal(1, 410, 1.5));
    EXPECT_TRUE(r.lHighGain);
    EXPECT_NEAR(r.nIntakeCapacity, 7.3151, 0.00005);
    EXPECT_NEAR(r.nDmi, 6.2179, 0.00005);
    EXPECT_NEAR(r.nPdiMaintenance, 262.06, 0.005);
    EXPECT_EQ(r.nPdiEfficiency, 0.52);
    EXPECT_NEAR(r.nUfvTotal, 7.088, 0.0005);
    EXPECT_EQ(r.nUflTotal, 0);
    EXPECT_NEAR(r.nPdiTotal, 748.2, 0.05);
    EXPECT_NEAR(r.nCaAbsorbable, 23.696, 0.0005);
    EXPECT_NEAR(r.nCaTotal, 59.24, 1e-9);
    EXPECT_NEAR(r.nPAbsorbable, 20.368, 0.0005);
    EXPECT_NEAR(r.nPTotal, 33.95, 1e-9);
    EXPECT_NEAR(r.nMgAbsorbable, 5.11, 1e-9);
    EXPECT_NEAR(r.nMgAbsCoef, 0.23899, 0.000005);
    EXPECT_NEAR(r.nMgTotal, 21.38, 1e-9);
    EXPECT_NEAR(r.nVitA, 19270, 1e-9);
    EXPECT_GT(r.nUfvRecommended, 0);

    const auto set = inraGrowFinishRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 20u);
    const char* names[] = {"KMT", "DM", "UEB", "UFV", "PDI", "RPB",  "CA",   "CAABS", "P",  "PABS",
                           "NA",  "CL", "K",   "MG",  "S",   "VITA", "VITD", "VITE",  "EB", "DCAD"};
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(set.rows[i].name.substr(0, set.rows[i].name.find(' ')), names[i]);
    EXPECT_EQ(set.rows[0].fixed, "      6.218");  // the intake is fixed
    EXPECT_EQ(set.rows[2].upper, "      7.315");  // the capacity, an upper limit
    EXPECT_EQ(set.rows[3].lower, "      7.088");
    EXPECT_EQ(set.rows[5].lower, "      0.000");   // no rumen balance: not below 0
    EXPECT_EQ(set.rows[10].lower, "      8.250");  // the report prints the sodium as 8
    EXPECT_EQ(set.rows[14].lower, "     12.436");  // sulphur: 2 g a kg of intake, 12 on the report
    // Every limit the grid and the ration file take has three decimals, right-aligned in 11.
    for (const auto& row : set.rows) {
        for (const std::string& limit : {row.fixed, row.lower, row.upper}) {
            if (trimText(limit).empty()) continue;
            EXPECT_TRUE(limit.size() == 11 && limit[7] == '.') << row.name << ": \"" << limit << '"';
        }
    }
    EXPECT_EQ(set.lines,
              (std::vector<std::string>{"TİPİ: GENÇ/BESİ SIĞIRI", "YAŞ (Ay): 14", "CANLI AĞIRLIK (Kg): 410",
                                        "AĞIRLIK ARTIŞI (Kg/Gün): 1.500"}));
}

TEST(InraGrowFinish, GainOfOneKgOrLessUsesUflAndUel) {
    const auto r = computeInraGrowFinish(animal(12, 350, 0.8));
    EXPECT_FALSE(r.lHighGain);
    EXPECT_NEAR(r.nMetabolisability, 0.62 - 0.262 * std::exp(-2.54), 1e-12);
    EXPECT_NEAR(r.nKm, 0.726, 0.0005);
    EXPECT_NEAR(r.nIntakeCapacity, 6.739, 0.0005);
    EXPECT_EQ(r.nUfvTotal, 0);
    const auto set = inraGrowFinishRequirementSet(r);
    EXPECT_EQ(set.rows[2].name.substr(0, 3), "UEL");
    EXPECT_EQ(set.rows[3].name.substr(0, 3), "UFL");
    EXPECT_EQ(set.rows[3].lower, requirementCell(r.nUflTotal));
    // Exactly 1.0 kg/d stays with UFL; a little more takes UFV.
    EXPECT_FALSE(computeInraGrowFinish(animal(12, 350, 1.0)).lHighGain);
    EXPECT_GT(computeInraGrowFinish(animal(12, 350, 1.0)).nUflTotal, 0);
    EXPECT_TRUE(computeInraGrowFinish(animal(12, 350, 1.01)).lHighGain);

    std::tm now{};
    const auto lines = test::linesOf(inraGrowFinishReport(r, now));
    EXPECT_FALSE(test::findLine(lines, "ÖNERİLEN ENERJİ MİKTARI (UFV):"));
    const auto* energy = test::findLine(lines, "NET ENERJİ İHTİYACI (UFL):");
    ASSERT_TRUE(energy);
    EXPECT_NE(energy->find(modelNumber(r.nUflTotal, 8, 2) + " (UFL/Gün)"), std::string::npos);
    // The capacity line says UEB in both energy systems.
    EXPECT_TRUE(test::findLine(lines, "TÜKETİM KAPASİTESİ (UEB):"));
    EXPECT_FALSE(test::findLine(lines, "TÜKETİM KAPASİTESİ (UEL):"));
}

TEST(InraGrowFinish, PdiEfficiencyBands) {
    struct Case {
        int type;
        double weight;
        double efficiency;
    };
    const Case cases[] = {
        {1, 300, 0.64},  {1, 301, 0.55},
        {1, 299, 0.48},  {1, 400, 0.55},  // the band edges take the lower band
        {1, 500, 0.52},  {1, 550, 0.50},
        {1, 600, 0.48},  {6, 660, 0.52},  // a band before the final weight
        {8, 650, 0.45},                   // the final weight at w1 + 200
        {11, 520, 0.45},
    };
    for (const auto& c : cases)
        EXPECT_EQ(computeInraGrowFinish(animal(c.type, c.weight, 1.2)).nPdiEfficiency, c.efficiency)
            << c.type << " " << c.weight;
}

TEST(InraGrowFinish, RefusesWhatHasNoComposition) {
    struct Case {
        int type;
        double weight, gain;
        bool refused;
    };
    const Case cases[] = {
        {1, 0, 1.5, true},   {1, 410, 0, true},    {1, 903.78, 1.0, true},  // at the asymptotic weight
        {1, 950, 1.0, true}, {1, 410, 1.5, false}, {12, 350, 0.8, false},
        {1, 890, 5, true},  // the lipid gain outgrows the empty-body gain
    };
    for (const auto& c : cases)
        EXPECT_EQ(inraGrowFinishInputsMessage(animal(c.type, c.weight, c.gain)).has_value(), c.refused)
            << c.type << " " << c.weight << " " << c.gain;
}

TEST(InraGrowFinish, ReportOfAHighGain) {
    const auto r = computeInraGrowFinish(animal(1, 410, 1.5));
    std::tm now{};
    const auto lines = test::linesOf(inraGrowFinishReport(r, now));
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[8], "       " + padRight("REFERANS HAYVAN TİPİ: ", 25) +
                            padRight("Yüksek Boyut-Geç Erginleşen (ör: Charolais )", 68));
    EXPECT_EQ(
        lines[15].rfind("       " + padRight("TÜKETİM KAPASİTESİ (UEB):", 35) + "    7.32 (UEB/Gün)", 0), 0u);
    EXPECT_TRUE(test::findLine(lines, "ÖNERİLEN ENERJİ MİKTARI (UFV):"));
    const auto* pdi = test::findLine(lines, "METABOLİK PROTEİN İHTİYACI (PDI):");
    ASSERT_TRUE(pdi);
    EXPECT_EQ(
        pdi->substr(0, pdi->find(" (g/Gün)")),
        "       " + padRight("METABOLİK PROTEİN İHTİYACI (PDI):", 33) + modelNumber(r.nPdiTotal, 10, 2));
}

}  // namespace
}  // namespace navo
