/*
 * Checks what nasemFeedLevelStage derives from feeds, shares and intake: energy and protein values
 * in each feed row, and the diet's totals in the state. A state is built with nasemState, the
 * stage is run once, and then both the rows and the totals are read. The tests for base digestible
 * energy skip the stage and call nasemBaseDigestibleEnergy on a hand-filled row, so they have to
 * supply the protein fractions themselves. Blank nutrients, zero intake and liquid feeds for
 * calves are covered as edge cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nasem_fixture.h"

namespace navo {
namespace {

using test::nasemFeed;
using test::nasemState;
using test::Values;
using C = FdCode;

TEST(NasemFeedStage, FeedEnergyAndNdfDigestibility) {
    struct Case {
        const char* what;
        const char* statePhys;
        NasemFeed feed;
        double dcNdf, ge, deClfLiq, meClfLiq;
    };
    // NAN marks a figure that the row does not check, which keeps it apart from an expected 0. The
    // general gross energy is a sum over nutrients: 1.13 for CP, 0.376 for fatty acids, 1.269 for
    // starch, 1.05 for NDF and 0.6 for the remaining 15 %, together 4.425. The calf liquid has 48
    // % left after CP, fat and ash, giving 5.156; 95 % of that is digestible and 96 % of the
    // digestible part metabolizable. A cow on the same feed gets the same gross energy but 0 for
    // both calf values.
    const Case cases[] = {
        {"lignin NDF", "Lactating Cow", nasemFeed("Yan Ürün/Diğer", 100, {{C::Fd_NDF, 40}, {C::Fd_Lg, 5}}),
         49.230, NAN, NAN, NAN},
        {"no NDF", "Lactating Cow", nasemFeed("Yan Ürün/Diğer", 100, {}), 0, NAN, NAN, NAN},
        {"general GE", "Lactating Cow",
         nasemFeed("Enerji Kaynağı", 100,
                   {{C::Fd_CP, 20}, {C::Fd_FA, 4}, {C::Fd_St, 30}, {C::Fd_NDF, 25}, {C::Fd_Ash, 6}}),
         NAN, 4.425, 0, 0},
        {"calf liquid", "Calf",
         nasemFeed("Buzağı Sıvı Yemi", 100, {{C::Fd_CP, 24}, {C::Fd_FA, 20}, {C::Fd_Ash, 8}}), NAN, 5.156,
         4.8982, 4.702272},
        {"liquid feed of a cow", "Lactating Cow",
         nasemFeed("Buzağı Sıvı Yemi", 100, {{C::Fd_CP, 24}, {C::Fd_FA, 20}, {C::Fd_Ash, 8}}), NAN,
         0.24 * 5.65 + 0.2 * 9.4 + 0.48 * 4.0, 0, 0},
    };
    for (const Case& c : cases) {
        NasemState s = nasemState(c.statePhys, {{c.feed, 1}}, 10);
        nasemFeedLevelStage(s);
        const NasemFeedRow& r = s.feeds[0];
        // NAN never compares equal or near to anything, so an unchecked figure has to be skipped,
        // not compared.
        if (!std::isnan(c.dcNdf)) {
            EXPECT_NEAR(r.TT_dcFdNDF_Lg, c.dcNdf, 5e-4) << c.what;
        }
        if (!std::isnan(c.ge)) {
            EXPECT_NEAR(r.Fd_GE, c.ge, 1e-9) << c.what;
        }
        if (!std::isnan(c.deClfLiq)) {
            EXPECT_NEAR(r.Fd_DE_ClfLiq, c.deClfLiq, 1e-9) << c.what;
        }
        if (!std::isnan(c.meClfLiq)) {
            EXPECT_NEAR(r.Fd_ME_ClfLiq, c.meClfLiq, 1e-9) << c.what;
        }
    }
}

TEST(NasemFeedStage, BaseDigestibleEnergyByCategory) {
    struct Case {
        const char* category;
        Values values;
        double rdp, rup, expected;
    };
    // The constant 0.318 is taken off without a floor, so a fat supplement with blank
    // digestibility comes out negative. Calf liquids are scaled by 0.95 instead, and a mineral
    // without NPN gets 0 with nothing taken off. The sugar row counts all DM except ash: 90 * 0.04
    // * 0.96 - 0.318 = 3.138.
    const Case cases[] = {
        {"Hayvansal Protein",
         {{C::Fd_FA, 9}, {C::Fd_CP, 65}, {C::Fd_Ash, 20}, {C::Fd_dcRUP, 90}},
         30,
         35,
         3.9935},
        // The 0.95 of calf liquid feeds multiplies the whole sum.
        {"Buzağı Sıvı Yemi",
         {{C::Fd_FA, 20}, {C::Fd_CP, 24}, {C::Fd_Ash, 8}},
         0,
         0,
         (0.094 * 20 + 0.057 * 24 + 0.04 * 48) * 0.95},
        {"Yağ Asidi Ek Yemi", {{C::Fd_FA, 80}, {C::Fd_dcFA, 70}}, 0, 0, 80 * 0.7 * 0.094 - 0.318},
        {"Yağ Asidi Ek Yemi", {{C::Fd_FA, 80}}, 0, 0, -0.318},  // blank digestibility counts 0 here
        {"Şeker/Şeker Alkolü", {{C::Fd_Ash, 10}}, 0, 0, 90 * 0.04 * 0.96 - 0.318},
        {"Vitamin/Mineral", {{C::Fd_CP, 2}}, 0, 0, 0},
        // Other feeds from their digestible nutrients; no NDF reads as 1e-9 in the lignin ratio.
        {"Enerji Kaynağı",
         {{C::Fd_St, 70},
          {C::Fd_dcSt, 90},
          {C::Fd_FA, 4},
          {C::Fd_dcFA, 80},
          {C::Fd_CP, 10},
          {C::Fd_Ash, 2},
          {C::Fd_dcRUP, 80}},
         6,
         4,
         70 * 0.9 * 0.0423 + 4 * 0.8 * 0.094 + (100 - 4 / 1.06 - 2 - 70 - 10) * 0.96 * 0.04 +
             ((10 - 0.4) + 0.4 * 0.8) * 0.0565 - 0.318},
    };
    for (const Case& c : cases) {
        NasemFeedRow r;
        r.feed = nasemFeed(c.category, 100, c.values);
        r.Fd_RDP = c.rdp;
        r.Fd_RUP = c.rup;
        EXPECT_NEAR(nasemBaseDigestibleEnergy(r), c.expected, 5e-5) << c.category;
    }
    // The category that gave 0 above does supply energy once it holds NPN: its 200 % of CP counts
    // at 0.089 per point, less 0.318, which is 17.482.
    NasemFeedRow withNpn;
    withNpn.feed = nasemFeed("Vitamin/Mineral", 100, {{C::Fd_CP, 200}});
    withNpn.Fd_NPN = 32;
    EXPECT_NEAR(nasemBaseDigestibleEnergy(withNpn), 200 * 0.089 - 0.318, 1e-12);
}

TEST(NasemFeedStage, UndegradedProtein) {
    // 10 kg of a concentrate of 10 % CP: 1 kg/d of CP, fractions 30/50/20 %, NPN 5 % of CP, kd 6 %/h.
    const NasemFeed f = nasemFeed("Bitkisel Protein", 100,
                                  {{C::Fd_CP, 10},
                                   {C::Fd_CPARU_A, 30},
                                   {C::Fd_CPBRU_B, 50},
                                   {C::Fd_CPCRU_C, 20},
                                   {C::Fd_NPN_CP, 5},
                                   {C::Fd_KdRUP, 6}});
    NasemState s = nasemState("Lactating Cow", {{f, 1}}, 10);
    nasemFeedLevelStage(s);
    // About 47 % of the 0.5 kg in fraction B escapes, which at a degradation rate of 6 %/h means a
    // passage rate near 5.28 %/h.
    EXPECT_NEAR(s.feeds[0].Fd_RUPBIn, 0.23404, 5e-6);
    // B's 0.234 kg and the 0.2 kg of C make 0.434 kg; the small share of A that escapes and the
    // negative intercept together bring this down to 0.42467 kg.
    EXPECT_NEAR(s.feeds[0].Fd_RUPIn, 0.42467, 5e-6);
    EXPECT_NEAR(s.v.Dt_RUPIn, 0.42467, 5e-6);
    // Here the amounts turn into percentages of the feed's DM: 0.42467 kg in 10 kg is 4.2467 %,
    // and degraded protein is what remains of the 10 % CP.
    EXPECT_NEAR(s.feeds[0].Fd_RUP, 4.2467, 5e-5);
    EXPECT_NEAR(s.feeds[0].Fd_RDP, 10 - 4.2467, 5e-5);

    // A feed whose fraction B escapes less than the intercept takes away: the diet stays at 0.
    NasemState low =
        nasemState("Lactating Cow", {{nasemFeed("Bitkisel Protein", 100, {{C::Fd_CP, 10}}), 1}}, 10);
    nasemFeedLevelStage(low);
    // The limit at 0 applies to the diet alone. The feed row keeps its negative amount, so the
    // rows need not add up to the diet's total.
    EXPECT_LT(low.feeds[0].Fd_RUPIn, 0);
    EXPECT_EQ(low.v.Dt_RUPIn, 0);
}

TEST(NasemFeedStage, CalfIntakesAndMinerals) {
    const NasemFeed liquid = nasemFeed("Buzağı Sıvı Yemi", 100, {{C::Fd_DM, 12}});
    const NasemFeed starter = nasemFeed("Enerji Kaynağı", 100, {{C::Fd_DM, 88}, {C::Fd_Ca, 0.8}});
    const NasemFeed hay = nasemFeed("Çayır/Baklagil Otu", 0, {{C::Fd_DM, 88}}, "Kaba Yem");
    NasemState s = nasemState("Calf", {{liquid, 0.5}, {starter, 0.3}, {hay, 0.2}}, 2);
    nasemFeedLevelStage(s);
    // The 2 kg split by share into 1.0 kg of liquid, 0.4 kg of hay and 0.6 kg of starter, which is
    // the feed that is neither liquid nor forage.
    EXPECT_NEAR(s.v.Dt_DMIn_ClfLiq, 1.0, 1e-12);
    EXPECT_NEAR(s.v.Dt_DMIn_ClfFor, 0.4, 1e-12);
    EXPECT_NEAR(s.v.Dt_DMIn_ClfStrt, 0.6, 1e-12);
    // As-fed weight is DM over the DM fraction: 1 kg at 12 % DM is 8.33 kg of liquid.
    EXPECT_NEAR(s.feeds[0].Fd_AFIn, 1.0 / 0.12, 1e-12);
    EXPECT_NEAR(s.feeds[1].Fd_DMInp + s.feeds[0].Fd_DMInp + s.feeds[2].Fd_DMInp, 100, 1e-12);

    NasemState cow =
        nasemState("Lactating Cow", {{nasemFeed("Vitamin/Mineral", 100, {{C::Fd_Ca, 0.8}}), 1}}, 10);
    nasemFeedLevelStage(cow);
    // Calcium intake is in grams while the diet's content is in percent: 0.8 % of 10 kg is 80 g.
    EXPECT_NEAR(cow.v.Dt_CaIn, 80, 1e-9);
    EXPECT_NEAR(cow.v.Dt_Ca, 0.8, 1e-12);
    EXPECT_EQ(cow.v.Dt_DMIn_ClfLiq, 0);
}

TEST(NasemFeedStage, NoIntakeLeavesEveryTotalZero) {
    NasemState s = nasemState("Lactating Cow",
                              {{nasemFeed("Enerji Kaynağı", 100,
                                          {{C::Fd_CP, 10}, {C::Fd_DM, 90}, {C::Fd_NDF, 20}, {C::Fd_ADF, 10}}),
                                1}},
                              0);
    nasemFeedLevelStage(s);
    EXPECT_EQ(s.v.Dt_DMIn, 0);
    EXPECT_EQ(s.v.Dt_CPIn, 0);
    EXPECT_EQ(s.v.Dt_rOMIn, 0);
    EXPECT_EQ(s.v.Dt_RUPIn, 0);
    // Even the diet's DM content, 90 % in the feed, reads 0 here, because a total without intake
    // is set to 0 and not left as a NaN.
    EXPECT_EQ(s.v.Dt_DM, 0);
    EXPECT_EQ(s.feeds[0].Fd_DMInp, 0);
    // With every intake at 0 this ratio has to come from the feed's contents, 10 / 20.
    EXPECT_NEAR(s.v.Dt_ADF_NDF, 0.5, 1e-12);
}

TEST(NasemFeedStage, PublishedFeedsForALactatingCow) {
    const NasemFeed& silage = test::publishedFeed("Corn silage, typical");
    const NasemFeed& milk = test::publishedFeed("Whole milk");
    NasemState s = nasemState("Lactating Cow", {{silage, 0.9}, {milk, 0.1}}, 20);
    nasemFeedLevelStage(s);
    // Rows keep the order in which the feeds were passed, so silage is 0 and milk is 1. The
    // tolerance is half a unit of the fourth decimal, the precision of the expected figures.
    EXPECT_NEAR(s.feeds[0].feed[C::Fd_DE_base], 2.9724, 5e-5);
    EXPECT_NEAR(s.feeds[1].feed[C::Fd_DE_base], 5.4534, 5e-5);
}

}  // namespace
}  // namespace navo
