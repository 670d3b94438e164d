#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "nasem_four_animals.h"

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

}  // namespace
}  // namespace navo
