#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/nutrition/nasem/nasem_sample_file.h"
#include "nasem_four_animals.h"
#include "support/nasem_animals.h"
#include "support/number_text.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::Animal;
using test::fourAnimals;
using test::inputOf;

TEST(NasemRun, WholeRationsOfFourAnimalsBalance) {
    for (const Animal& c : fourAnimals()) {
        const NasemRun run = runNasem(inputOf(c));
        ASSERT_TRUE(std::holds_alternative<NasemResult>(run)) << c.statePhys;
        const NasemResult& r = std::get<NasemResult>(run);
        forEachNasemValue(r, [&](std::string_view name, double value) {
            EXPECT_TRUE(std::isfinite(value)) << c.statePhys << " " << name;
        });
        const NasemVariables& v = r.v;
        EXPECT_NEAR(v.An_MEbal, v.An_MEIn - v.An_MEuse, 1e-9) << c.statePhys;
        EXPECT_NEAR(v.Trg_NELbal, v.An_NEIn - v.Trg_NELuse, 1e-9) << c.statePhys;
        EXPECT_NEAR(v.An_MPBal_g, v.An_MPIn_g - v.An_MPuse_g, 1e-9) << c.statePhys;
        double shares = 0;
        for (const NasemFeedRow& row : r.feeds) shares += row.Fd_DMInp;
        EXPECT_NEAR(shares, 100, 1e-9) << c.statePhys;
        EXPECT_GT(v.An_MEIn, 0) << c.statePhys;
        EXPECT_GT(v.An_Ca_req, 0) << c.statePhys;
        if (c.milk > 0) {
            EXPECT_GT(v.Mlk_NP_g, 0);
            EXPECT_GT(v.Mlk_Prod, 20);
        } else {
            EXPECT_EQ(v.Mlk_NP_g, 0) << c.statePhys;
        }
    }
}

// Key results of the four animals as recorded from a checked run. A change of any of them is a change of
// the model and must be a decision, noted where it is made.
TEST(NasemRun, KeyResultsOfFourAnimalsStayAsRecorded) {
    struct Key {
        const char* name;
        double NasemVariables::*value;
    };
    const Key keys[] = {
        {"Dt_DMIn", &NasemVariables::Dt_DMIn},       {"Dt_CPIn", &NasemVariables::Dt_CPIn},
        {"Dt_NDFIn", &NasemVariables::Dt_NDFIn},     {"Rum_dcNDF", &NasemVariables::Rum_dcNDF},
        {"An_RDPIn", &NasemVariables::An_RDPIn},     {"Du_MiCP_g", &NasemVariables::Du_MiCP_g},
        {"An_DEIn", &NasemVariables::An_DEIn},       {"An_MEIn", &NasemVariables::An_MEIn},
        {"An_NEIn", &NasemVariables::An_NEIn},       {"An_MPIn_g", &NasemVariables::An_MPIn_g},
        {"An_MPuse_g", &NasemVariables::An_MPuse_g}, {"Mlk_Prod", &NasemVariables::Mlk_Prod},
        {"Mlk_Fat_g", &NasemVariables::Mlk_Fat_g},   {"An_Ca_req", &NasemVariables::An_Ca_req},
        {"An_P_req", &NasemVariables::An_P_req},     {"CH4out_g", &NasemVariables::CH4out_g},
        {"Man_out", &NasemVariables::Man_out},
    };
    constexpr std::size_t kKeys = std::size(keys);
    // One row an animal, in the order of fourAnimals().
    const double recorded[4][kKeys] = {
        {24, 4.05005952, 7.13821632, 41.72594122, 2.808857096, 1986.211791, 73.04549992, 62.82586725,
         41.46507239, 2282.753378, 2282.753378, 37.66597725, 1236.867109, 57.85771046, 54.55901228,
         518.0588153, 73.4500344},
        {13, 1.84938, 5.3326, 32.01845566, 1.438150688, 1273.277335, 37.63174179, 32.12222588, 21.20066908,
         1114.252948, 1114.252948, 0, 0, 18.855135, 17.80302298, 258.3546497, 39.4002},
        {10, 2.1221, 3.61426, 18.3064622, 1.490813348, 1070.870514, 30.59591688, 25.12060067, 16.57959644,
         1167.45066, 869.1638276, 0, 0, 18.13970192, 13.72780644, 190.3840241, 21.77152},
        {1.4, 0.36596, 0.091448, 0.1, 0.36596, 10, 6.085473081, 5.782510443, 3.816456892, 319.998,
         254.5453505, 0, 0, 7.160162935, 5.571855264, 0, 0},
    };
    const std::vector<Animal> animals = fourAnimals();
    for (std::size_t a = 0; a < animals.size(); ++a) {
        const NasemRun run = runNasem(inputOf(animals[a]));
        ASSERT_TRUE(std::holds_alternative<NasemResult>(run)) << animals[a].statePhys;
        const NasemVariables& v = std::get<NasemResult>(run).v;
        for (std::size_t k = 0; k < kKeys; ++k) {
            const double want = recorded[a][k];
            EXPECT_NEAR(v.*keys[k].value, want, 1e-6 * std::max(1.0, std::abs(want)))
                << animals[a].statePhys << " " << keys[k].name;
        }
    }
}

// A run of the animal `described` gives, as the dialog writes it, on these feeds (kg DM/d).
NasemResult runDescribed(const AnimalDescription& described,
                         const std::vector<std::pair<const char*, double>>& feeds) {
    NasemInput in;
    in.animal = described;
    for (const auto& [name, kg] : feeds) {
        in.feeds.push_back(test::publishedFeed(name));
        in.shares.push_back(kg);
        in.prices.push_back(1);
        in.intake += kg;
    }
    NasemRun run = runNasem(in);
    if (const auto* failure = std::get_if<NasemFailure>(&run)) throw std::logic_error(failure->message);
    return std::get<NasemResult>(std::move(run));
}

// A calf of 60 kg and 1.5 months at 22 degrees C on 0.5 kg of milk replacer, 0.6 kg of triticale hay and
// 1.2 kg of starter (DM) is judged at the growth rate entered for her. At 0.6 kg/d the published model
// needs ME 5.093 Mcal, MP 275.0 g, Ca 7.129 g and P 5.421 g; at no gain (which it cannot run) this model
// gives 2.275 Mcal, 90.4 g, 0.971 g and 1.013 g with 5.42 Mcal to spare.
TEST(NasemRun, ACalfIsJudgedAtHerGrowthRate) {
    const std::vector<std::pair<const char*, double>> feeds = {
        {"Milk replacer 20 CP 20 fat", 0.5},
        {"Triticale hay", 0.6},
        {"Calf starter 22CP high starch (Fed to calves only)", 1.2}};
    struct Case {
        const char* gain;
        double meUse, mpUse, ca, p, meBalance;
    };
    const Case cases[] = {
        {"0.60", 5.093, 275.0, 7.129, 5.421, 2.602},
        {"0.00", 2.275, 90.4, 0.971, 1.013, 5.420},
    };
    for (const Case& c : cases) {
        const NasemResult r = runDescribed(test::nasemAnimal({{1, "Buzağı"},
                                                              {2, "Holstein"},
                                                              {3, "700.00"},
                                                              {5, "1.50"},
                                                              {6, "60.00"},
                                                              {12, "22.00"},
                                                              {19, c.gain}}),
                                           feeds);
        const NasemVariables& v = r.v;
        EXPECT_EQ(r.animal.Trg_FrmGain, test::number(c.gain));
        EXPECT_NEAR(v.An_MEuse, c.meUse, 5e-4) << c.gain;
        EXPECT_NEAR(v.Trg_MEuse, c.meUse, 5e-4) << c.gain;
        EXPECT_NEAR(v.An_MPuse_g_Trg, c.mpUse, 0.05) << c.gain;
        EXPECT_NEAR(v.An_Ca_req, c.ca, 5e-4) << c.gain;
        EXPECT_NEAR(v.An_P_req, c.p, 5e-4) << c.gain;
        EXPECT_NEAR(v.An_MEbal, c.meBalance, 5e-4) << c.gain;
    }
}

// A heifer's temperature is read: it sets her water at every weight (4.81 kg/d less at 22 than at 0
// degrees C on any ration), and under 100 kg her cold stress (at 0 degrees, 10 % of her maintenance). A
// blank one, stored while her dialog kept the box closed, is refused by name: no temperature is guessed.
TEST(NasemRun, AHeifersTemperatureIsReadAndABlankOneRefused) {
    const std::vector<std::pair<const char*, double>> feeds = {{"Corn silage, typical", 4},
                                                               {"Canola meal", 2}};
    const auto heifer = [](const char* weight, const char* temperature) {
        return test::nasemAnimal({{1, "Düve"},
                                  {2, "Holstein"},
                                  {3, "700.00"},
                                  {5, "10.00"},
                                  {6, weight},
                                  {7, "3.00"},
                                  {10, "24.00"},
                                  {11, "0.00"},
                                  {12, temperature},
                                  {17, "44.00"},
                                  {19, "0.80"}});
    };
    const NasemResult cold = runDescribed(heifer("300.00", "0.00"), feeds);
    const NasemResult mild = runDescribed(heifer("300.00", "22.00"), feeds);
    // 0.44 x 22 + 0.061 x (5.6^2 - 16.4^2) = -4.814 kg/d.
    EXPECT_NEAR(mild.v.An_WaIn - cold.v.An_WaIn, -4.814, 5e-4);

    const NasemResult lightMild = runDescribed(heifer("90.00", "22.00"), feeds);
    const NasemResult lightCold = runDescribed(heifer("90.00", "0.00"), feeds);
    EXPECT_EQ(lightMild.v.An_NEmUse_Env, 0);
    // 0.00201 x (5 - 0) x 90^0.75
    EXPECT_NEAR(lightCold.v.An_NEmUse_Env, 0.00201 * 5 * std::pow(90.0, 0.75), 1e-9);
    EXPECT_NEAR(lightCold.v.An_NEmUse_Env, 0.1 * lightCold.v.An_NEmUse_NS, 0.01);

    for (const char* weight : {"90.00", "300.00"}) {
        const NasemRun run = runNasem(test::nasemOnOneFeed(heifer(weight, "")));
        ASSERT_TRUE(std::holds_alternative<NasemFailure>(run)) << weight;
        EXPECT_EQ(std::get<NasemFailure>(run).message,
                  "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!");
    }
}

// A heifer grazes in no dialog: one marked grazing in an edited file, 3 km from the parlour with 4 trips
// a day on hilly ground, is run as the same heifer kept in, without a walk, also read back from her file.
TEST(NasemRun, AHeiferMarkedGrazingRunsWithoutAWalk) {
    const std::vector<std::pair<const char*, double>> feeds = {{"Corn silage, typical", 5},
                                                               {"Canola meal", 2}};
    const auto heifer = [](const char* grazing) {
        return test::nasemAnimal({{1, "Düve"},
                                  {2, "Holstein"},
                                  {3, "700.00"},
                                  {5, "8.00"},
                                  {6, "250.00"},
                                  {7, "3.00"},
                                  {10, "24.00"},
                                  {11, "0.00"},
                                  {12, "22.00"},
                                  {13, grazing},
                                  {14, "Orta"},
                                  {15, "3.00"},
                                  {16, "4"},
                                  {17, "44.00"},
                                  {19, "0.80"}});
    };
    test::TempDir dir;
    NasemSample sample;
    sample.descLines = {"Tip: Düve"};
    sample.animal = heifer(".T.");
    sample.rows = {{12, "Yem", "      8.800", "     100.00", "       0.50"}};
    ASSERT_FALSE(writeNasemSampleFile(dir / "DUVE.NSM", sample));
    const auto read = readNasemSampleFile(dir / "DUVE.NSM");
    ASSERT_TRUE(std::holds_alternative<NasemSampleRead>(read));
    const AnimalDescription stored = *std::get<NasemSampleRead>(read).sample.animal;
    EXPECT_EQ(stored.item(13), ".T.");

    const NasemResult marked = runDescribed(stored, feeds);
    const NasemResult housed = runDescribed(heifer(".F."), feeds);
    EXPECT_EQ(marked.v.An_NEm_Act_Parlor, 0);
    EXPECT_EQ(marked.v.An_NEm_Act_Topo, 0);
    EXPECT_EQ(marked.v.An_NEmUse, housed.v.An_NEmUse);
    EXPECT_EQ(marked.v.An_MEuse, housed.v.An_MEuse);
}

}  // namespace
}  // namespace navo
