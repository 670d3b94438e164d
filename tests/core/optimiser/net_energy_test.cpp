#include "core/optimiser/net_energy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace navo {
namespace {

TEST(NetEnergy, ConversionFactors) {
    EXPECT_DOUBLE_EQ(TOP_NEREQ_CALC(10.0, 1.2), 6.2);
    EXPECT_NEAR(TOP_NEREQ_CALC2(5.0, 2.0, 1.2), (5.0 / 0.7262 + 2.0 / 0.51) * 0.62, 1e-4);
    // At a gain of exactly 1.0 the level factor applies: q = 0.62 - 0.262 e^-3.175, about 0.6090.
    const double q = 0.62 - 0.262 * std::exp(-3.175);
    EXPECT_NEAR(TOP_NEREQ_CALC(1000.0, 1.0), 1000.0 * (0.65 + 0.247 * (q - 0.63)), 1e-4);
    EXPECT_NEAR(TOP_NEREQ_CALC(1000.0, 1.0), 644.8, 0.1);
    ASSERT_TRUE(CALC_Q(0.7262, 1.0));
    EXPECT_NEAR(*CALC_Q(0.7262, 1.0), 0.6, 1e-12);
    // A zero divisor is a failure the caller sees, never an infinite q.
    EXPECT_FALSE(CALC_Q(0.7262, 0.0));
    EXPECT_FALSE(CALC_Q(0.0, 0.0));
    EXPECT_FALSE(CALC_Q(0.7262, -0.0));
}

TEST(NetEnergy, TotalRowReplacesTheTwoRequirements) {
    ProblemCopy c;
    c.feedNames = {"Arpa", "Saman"};
    c.nutrientNames = {"NE_Y", "NE_K"};
    c.nutrientSource = {0, 1};
    c.nutrientLimits = {Limits{std::nullopt, 5.0, std::nullopt}, Limits{std::nullopt, 2.0, std::nullopt}};
    c.matrix = {{2.0, 1.0}, {1.4, 0.5}};
    double limit = 0.0;
    ADD_NE_TOT(c, 1.2, limit);
    EXPECT_DOUBLE_EQ(limit, TOP_NEREQ_CALC2(5.0, 2.0, 1.2));
    ASSERT_EQ(c.nutrientNames.size(), 3u);
    EXPECT_EQ(c.nutrientNames[2], "NE_T");
    EXPECT_DOUBLE_EQ(*c.nutrientLimits[2].lower, limit);
    EXPECT_FALSE(c.nutrientLimits[2].upper);
    EXPECT_FALSE(c.nutrientLimits[0].lower || c.nutrientLimits[1].lower);
    EXPECT_DOUBLE_EQ(c.matrix[2][0], TOP_NEREQ_CALC2(2.0, 1.4, 1.2));

    // Only "NE_Y" has an upper limit and "NE_K" no lower one: the rows stay as they are.
    ProblemCopy d = c;
    d.nutrientNames.pop_back();
    d.nutrientLimits = {Limits{std::nullopt, std::nullopt, 9.0}, Limits{}};
    double none = 0.0;
    ADD_NE_TOT(d, 1.2, none);
    EXPECT_EQ(d.nutrientNames.size(), 2u);
    EXPECT_DOUBLE_EQ(*d.nutrientLimits[0].upper, 9.0);
}

TEST(NetEnergy, TotalRowTakesTheFeedsFromTheMetabolisableEnergyRow) {
    // The requirement rows and the base library name the ME row "ME_RU"; with it the feeds' net energy
    // comes from their ME.
    ProblemCopy c;
    c.feedNames = {"Arpa", "Saman"};
    c.nutrientNames = {"ME_RU", "NE_Y", "NE_K"};
    c.nutrientSource = {0, 1, 2};
    c.nutrientLimits = {Limits{}, Limits{std::nullopt, 6.04, std::nullopt},
                        Limits{std::nullopt, 4.7, std::nullopt}};
    c.matrix = {{3.0, 1.8}, {2.0, 1.0}, {1.4, 0.5}};
    double limit = 10.5864;
    ADD_NE_TOT(c, 1.2, limit);
    ASSERT_EQ(c.nutrientNames.back(), "NE_T");
    EXPECT_DOUBLE_EQ(*c.nutrientLimits.back().lower, 10.5864);
    EXPECT_DOUBLE_EQ(c.matrix.back()[0], TOP_NEREQ_CALC(3.0, 1.2));
    EXPECT_DOUBLE_EQ(c.matrix.back()[1], TOP_NEREQ_CALC(1.8, 1.2));
}

}  // namespace
}  // namespace navo
