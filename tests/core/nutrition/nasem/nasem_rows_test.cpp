#include "core/nutrition/nasem/nasem_rows.h"

#include <gtest/gtest.h>

#include <map>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/cell_text.h"
#include "nasem_fixture.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

// A result with the diet values the rows read.
NasemResult dietResult() {
    NasemResult r;
    r.v.An_CP = 16.5;
    r.v.An_ME = 2.6;
    r.v.An_NE = 1.65;
    r.v.An_RDP = 10;
    r.v.An_RUP = 6;
    r.v.An_ADF = 20;
    r.v.An_NDF = 30;
    r.v.Dt_Ca = 0.7;
    r.v.Dt_P = 0.4;
    r.v.Dt_Mg = 0.3;
    r.v.Dt_K = 1.2;
    r.v.Dt_Na = 0.4;
    r.v.Dt_Cl = 0.3;
    r.v.Dt_S = 0.2;
    r.v.An_VitA_req = 50000;
    r.v.An_VitD_req = 18000;
    r.v.An_VitE_req = 500;
    return r;
}

std::map<std::string, RequirementRow> byCode(const std::vector<RequirementRow>& rows) {
    std::map<std::string, RequirementRow> m;
    for (const auto& r : rows) m[trimText(r.name)] = r;
    return m;
}

std::vector<std::string> codes(const std::vector<RequirementRow>& rows) {
    std::vector<std::string> c;
    for (const auto& r : rows) c.push_back(trimText(r.name));
    return c;
}

using test::num;

TEST(NasemRows, CowRowsFromTheRun) {
    for (const char* type : {"Süt Veren İnek", "Kurudaki İnek", "  Süt Veren İnek "}) {
        const auto rows = nasemRequirementRows(dietResult(), 20, type);
        EXPECT_EQ(codes(rows), (std::vector<std::string>{
                                   "KMT",  "KM",     "TSBM",     "NE_L",   "NDF",       "ADF",      "HP",
                                   "RDP",  "RUP",    "KALSIYUM", "FOSFOR", "MAGNEZYUM", "POTASYUM", "SODYUM",
                                   "KLOR", "SULFUR", "DCAD",     "VIT-A",  "VIT-D",     "VIT-E"}))
            << type;
        auto m = byCode(rows);
        EXPECT_EQ(m["KMT"].name, padRight("KMT", 15));
        EXPECT_EQ(m["KMT"].unit, padRight("Kg/Gün", 11));
        EXPECT_EQ(m["KMT"].fixed, "     20.000");
        EXPECT_EQ(m["KMT"].lower, kBlankCell);
        EXPECT_EQ(m["NE_L"].lower, "     33.000");
        EXPECT_EQ(m["HP"].lower, "   3300.000");
        EXPECT_EQ(m["HP"].unit, padRight("g/Gün", 11));
        EXPECT_EQ(m["NDF"].lower, "      6.000");
        EXPECT_EQ(m["RUP"].lower, "   1200.000");
        EXPECT_EQ(m["POTASYUM"].lower, "    240.000");
        EXPECT_EQ(m["POTASYUM"].upper, "    600.000");
        EXPECT_EQ(m["SODYUM"].lower, "     80.000");
        EXPECT_EQ(m["SODYUM"].upper, "    200.000");
        EXPECT_EQ(m["KLOR"].lower, "     60.000");
        EXPECT_EQ(m["KLOR"].upper, kBlankCell);
        EXPECT_EQ(m["VIT-A"].lower, "  50000.000");
        EXPECT_EQ(m["VIT-E"].lower, "    500.000");
    }
}

TEST(NasemRows, YoungStockAndLimitsOfEveryType) {
    const auto calf = nasemRequirementRows(dietResult(), 3, "Buzağı");
    EXPECT_EQ(codes(calf),
              (std::vector<std::string>{"KMT", "KM", "ME_RU", "HP", "KALSIYUM", "FOSFOR", "MAGNEZYUM",
                                        "POTASYUM", "SODYUM", "KLOR", "SULFUR", "VIT-A", "VIT-D", "VIT-E"}));
    EXPECT_EQ(byCode(calf)["KALSIYUM"].upper, "     54.000");
    EXPECT_EQ(byCode(calf)["ME_RU"].lower, "      7.800");

    // The heifer's energy row carries the program's name for metabolisable energy.
    const auto heifer = nasemRequirementRows(dietResult(), 3, "Düve");
    ASSERT_EQ(heifer.size(), 19u);
    EXPECT_EQ(trimText(heifer[3].name), "ME_RU");
    EXPECT_EQ(heifer[3].lower, "      7.800");
    EXPECT_EQ(byCode(heifer)["KALSIYUM"].upper, "     30.000");

    // No value is lost to a narrow field: the potassium maximum above 1000 g keeps its decimal.
    EXPECT_EQ(byCode(nasemRequirementRows(dietResult(), 33.34, "Düve"))["POTASYUM"].upper, "   1000.200");
    EXPECT_EQ(byCode(nasemRequirementRows(dietResult(), 33.3, "Düve"))["POTASYUM"].upper, "    999.000");

    for (const auto& rows : {calf, heifer, nasemRequirementRows(dietResult(), 20, "Kurudaki İnek")})
        for (const auto& r : rows)
            if (const auto c = trimText(r.name); c == "KM" || c == "TSBM" || c == "DCAD") {
                EXPECT_EQ(r.fixed + r.lower + r.upper, std::string(33, ' ')) << c;
            }

    EXPECT_TRUE(nasemRequirementRows(dietResult(), 20, "Diğer").empty());
    const auto zero = nasemRequirementRows(NasemResult{}, 0, "Süt Veren İnek");
    EXPECT_EQ(zero[0].fixed, "      0.000");
    EXPECT_EQ(byCode(zero)["SODYUM"].lower, "      0.000");
}

// A mineral supplied above its maximum would make the problem unsolvable: its minimum is the maximum.
TEST(NasemRows, SupplyAboveTheMaximumIsCutToIt) {
    NasemResult r = dietResult();
    r.v.Dt_Ca = 1.2;
    const auto set = nasemRequirementSet(r, 20, "Süt Veren İnek", {"Type: Lactating Cow"});
    const auto m = byCode(set.rows);
    EXPECT_EQ(m.at("KALSIYUM").lower, "    200.000");
    EXPECT_EQ(m.at("KALSIYUM").upper, "    200.000");
    EXPECT_EQ(set.capped, (std::vector<std::string>{"KALSIYUM"}));
    EXPECT_EQ(set.lines, (std::vector<std::string>{"Type: Lactating Cow"}));
    EXPECT_TRUE(nasemRequirementSet(dietResult(), 20, "Süt Veren İnek", {}).capped.empty());
}

// The rows of a real run carry that run's supply and requirements.
TEST(NasemRows, ARunOfEachTypeYieldsItsRows) {
    const struct {
        const char* statePhys;
        const char* type;
        std::size_t rows;
    } cases[] = {{"Lactating Cow", "Süt Veren İnek", 20},
                 {"Dry Cow", "Kurudaki İnek", 20},
                 {"Heifer", "Düve", 19},
                 {"Calf", "Buzağı", 14}};
    for (const auto& c : cases) {
        NasemInput in;
        NasemAnimal a;
        a.An_StatePhys = c.statePhys;
        a.An_Breed = "Holstein";
        a.An_BW = 500;
        a.An_BW_mature = 700;
        a.An_AgeDay = 900;
        a.Env_TempCurr = 15;
        a.Fet_BWbrth = 44;
        in.animal = a;
        in.intake = 15;
        in.feeds = {test::publishedFeed("Corn silage, typical"), test::publishedFeed("Canola meal")};
        in.shares = {70, 30};
        in.prices = {1, 1};
        const NasemRun run = runNasem(in);
        ASSERT_TRUE(std::holds_alternative<NasemResult>(run)) << c.statePhys;
        const NasemResult& r = std::get<NasemResult>(run);
        const auto rows = nasemRequirementRows(r, 15, c.type);
        ASSERT_EQ(rows.size(), c.rows) << c.type;
        auto m = byCode(rows);
        EXPECT_EQ(m["HP"].lower, numberText(MROUND2(r.v.An_CP / 100 * 15 * 1000, 0), 11, 3)) << c.type;
        EXPECT_EQ(m["VIT-A"].lower, numberText(MROUND2(r.v.An_VitA_req, 0), 11, 3)) << c.type;
        EXPECT_GT(r.v.An_CP, 0);
    }
}

TEST(NasemRows, IntoARationByNameAndUnit) {
    RationProblem p(test::nutrientRation(
        {{"NE_L", "Mcal/Gün", "", "30"}, {"HP", "g/Gün"}, {"VITA", "IU/Gün"}, {"NDF", "Kg/Gün"}}));
    test::ScriptedPrompter prompter({Answer::Yes});
    const auto set = nasemRequirementSet(dietResult(), 20, "Süt Veren İnek", {});
    const auto out = transferRequirements(p, RequirementModelId::Nasem2021, set, prompter);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Lower), num("33"));
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("3300"));
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Lower), num("50000"));
    EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), num("6"));
}

}  // namespace
}  // namespace navo
