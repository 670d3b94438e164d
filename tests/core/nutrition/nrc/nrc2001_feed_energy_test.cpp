#include "core/nutrition/nrc/nrc2001_feed_energy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace navo {
namespace {

// A grass silage: forage, 45 % NDF with half of it digestible, 3.2 % fat.
Nrc2001FeedComposition grassSilage() {
    Nrc2001FeedComposition f;
    f.category = "Grass/Legume Forage";
    f.eneqClass = "Forage";
    f.ndf = 45, f.cp = 8, f.ndfip = 1.2, f.adfip = 0.7, f.ee = 3.2, f.ash = 4.5, f.ndfDigest = 0.5;
    return f;
}

TEST(Nrc2001FeedEnergy, SummativeTdnAndDeOfAForage) {
    const auto e = nrc2001MaintenanceEnergy(grassSilage());
    EXPECT_NEAR(e.nfc, 40.5, 1e-9);
    EXPECT_NEAR(e.tdNfc, 0.98 * 40.5, 1e-9);
    EXPECT_NEAR(e.tdCp, 8 * std::exp(-0.105), 1e-9);  // the forage form of truly digestible CP
    EXPECT_NEAR(e.tdFa, 2.2, 1e-9);
    EXPECT_NEAR(e.tdNdf, 22.5, 1e-9);
    EXPECT_NEAR(e.tdn, 67.342596, 1e-6);
    EXPECT_NEAR(e.de, 2.922125, 1e-6);

    // The same feed as a concentrate takes the other truly digestible CP: (1 - 0.4 x ADFIP / CP) x CP.
    auto concentrate = grassSilage();
    concentrate.eneqClass = "Concentrate";
    EXPECT_NEAR(nrc2001MaintenanceEnergy(concentrate).tdCp, 8 - 0.4 * 0.7, 1e-9);
}

TEST(Nrc2001FeedEnergy, TheOtherCasesOfTdnAndDe) {
    struct Case {
        const char* what;
        Nrc2001FeedComposition feed;
        double tdn, de;
    };
    auto feed = [](const char* category, const char* eneq, double cp, double ee, double ash) {
        Nrc2001FeedComposition f;
        f.category = category, f.eneqClass = eneq, f.cp = cp, f.ee = ee, f.ash = ash;
        return f;
    };
    auto animal = feed("Animal Protein", "Concentrate", 60, 0.5, 10);
    animal.cpDigest = 0.8;
    auto noCp = feed("Energy Source", "Concentrate", 0, 0.5, 20);
    auto noNdf = feed("Energy Source", "Concentrate", 10, 2, 5);
    noNdf.adfip = 1, noNdf.paf = 1.04;
    auto fat = feed("Fat", "Fat", 0, 99, 1);
    fat.fatDigest = 0.86;
    auto fattyAcid = feed("Fat", "Fatty Acid", 0, 84.5, 1);
    fattyAcid.fatDigest = 0.79;
    auto mineral = feed("Vitamin/Mineral", "Concentrate", 0, 0, 95);
    // NDF that is all insoluble protein digests nothing: the form without an NDF term applies.
    auto allInsoluble = noNdf;
    allInsoluble.ndf = allInsoluble.ndfip = 3, allInsoluble.ndfDigest = 0.6;

    const Case cases[] = {
        // EE 0.5: no digestible fat, yet the animal-protein TDN subtracts 2.25 x 0.5.
        {"animal protein", animal, 48 - 1.125 + 0.98 * 29.5 - 7, 0.042 * 0.98 * 29.5 + 0.056 * 48 - 0.3},
        {"no CP, no digestible NDF", noCp, 69.785, 2.92522},
        {"CP, no digestible NDF", noNdf, 89.4436, 3.8845312},
        {"fat supplement", fat, 182.215, 7.62476},
        {"fatty-acid supplement", fattyAcid, 150.19875, 6.27497},
        {"vitamin/mineral", mineral, 0, 0},
        {"NDF all insoluble protein", allInsoluble, 89.4436, 3.8845312},
    };
    for (const auto& c : cases) {
        const auto e = nrc2001MaintenanceEnergy(c.feed);
        EXPECT_NEAR(e.tdn, c.tdn, 1e-6) << c.what;
        EXPECT_NEAR(e.de, c.de, 1e-6) << c.what;
    }
}

TEST(Nrc2001FeedEnergy, DiscountAboveMaintenance) {
    struct Case {
        double tdn, intake, discount;
    };
    const Case cases[] = {
        {59.9, 3, 1},        // below 60 % no discount
        {60, 3, 59.0 / 60},  // at exactly 60 % the general rule: Drop = 0.5 x 2
        {75, 3, 68.6 / 75},  // Drop = 3.2 x 2
        {75, 1, 1},          // at maintenance nothing drops
        {62, 4, 60.0 / 62},  // Drop = 0.86 x 3 would take it below 60 %: it stops there
        {0, 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(nrc2001Discount(c.tdn, c.intake), c.discount, 1e-12) << c.tdn << " at " << c.intake;
    EXPECT_NEAR(nrc2001Discount(75, 3), 0.91467, 5e-6);
}

TEST(Nrc2001FeedEnergy, MeAndNetEnergiesOfALactatingCow) {
    const auto feed = grassSilage();
    const double de = 2.922125386118647;
    const double discount = nrc2001Discount(67.34259618069012, 3);
    EXPECT_NEAR(discount, 0.9458985, 1e-7);
    const auto e = nrc2001IntakeEnergy(feed, de, discount, Nrc2001Animal::LactatingCow);
    EXPECT_NEAR(e.discountedDe, 2.764034, 1e-6);
    EXPECT_NEAR(e.me, 2.342594, 1e-6);  // 1.01 x DISCDE - 0.45 + 0.0046 x (EE - 3)
    EXPECT_NEAR(e.nel, 1.457704, 1e-6);
    ASSERT_TRUE(e.meForNeg);
    EXPECT_NEAR(*e.meForNeg, 0.82 * de, 1e-12);  // NEm and NEg take the undiscounted DE
    EXPECT_NEAR(e.nem, 1.514842, 1e-6);
    EXPECT_NEAR(e.neg, 0.921343, 1e-6);
}

TEST(Nrc2001FeedEnergy, AnimalRulesFatRulesAndNoNegativeEnergy) {
    auto lean = grassSilage();
    lean.ee = 2;
    const double de = 2.9, discount = 0.9;
    // A heifer takes 0.82 x DE whatever the discount and the fat; a calf only under 3 % fat.
    EXPECT_NEAR(nrc2001IntakeEnergy(lean, de, discount, Nrc2001Animal::ReplacementHeifer).me, 0.82 * de,
                1e-12);
    EXPECT_NEAR(nrc2001IntakeEnergy(grassSilage(), de, discount, Nrc2001Animal::ReplacementHeifer).me,
                0.82 * de, 1e-12);
    EXPECT_NEAR(nrc2001IntakeEnergy(lean, de, discount, Nrc2001Animal::YoungCalf).me, 0.82 * de, 1e-12);
    EXPECT_NEAR(nrc2001IntakeEnergy(grassSilage(), de, discount, Nrc2001Animal::YoungCalf).me,
                1.01 * de * discount - 0.45 + 0.0046 * 0.2, 1e-12);
    EXPECT_NEAR(nrc2001IntakeEnergy(lean, de, discount, Nrc2001Animal::DryCow).me,
                1.01 * de * discount - 0.45, 1e-12);

    Nrc2001FeedComposition fat;
    fat.category = "Fat";
    fat.ee = 99;
    const auto f = nrc2001IntakeEnergy(fat, 7.6, discount, Nrc2001Animal::LactatingCow);
    EXPECT_NEAR(f.me, f.discountedDe, 1e-12);
    EXPECT_NEAR(f.nel, 0.8 * f.discountedDe, 1e-12);
    EXPECT_NEAR(f.nem, 0.8 * f.me, 1e-12);
    EXPECT_NEAR(f.neg, 0.55 * f.me, 1e-12);
    EXPECT_FALSE(f.meForNeg);

    // A mineral of a cow's ration: every value would be negative and comes out 0.
    Nrc2001FeedComposition mineral;
    mineral.category = "Vitamin/Mineral";
    mineral.ash = 95;
    const auto m =
        nrc2001IntakeEnergy(mineral, nrc2001MaintenanceEnergy(mineral).de, 1, Nrc2001Animal::LactatingCow);
    EXPECT_EQ(m.discountedDe, 0);
    EXPECT_EQ(m.me, 0);
    EXPECT_EQ(m.nel, 0);
    EXPECT_EQ(m.nem, 0);
    EXPECT_EQ(m.neg, 0);
}

TEST(Nrc2001FeedEnergy, NdfDigestibilityFromLignin) {
    struct Case {
        double ndf, ndfip, lignin, digestibility;
    };
    const Case cases[] = {
        {40, 0, 5, 0.4923012},                 // 49.23 % of NDF
        {40, 2, 5, 0.4587896},                 // the insoluble protein is no part of the digestible fibre
        {0, 0, 0, 0},          {10, 4, 6, 0},  // nitrogen-free NDF not above the lignin
        {10, 4, 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(nrc2001NdfDigestibility(c.ndf, c.ndfip, c.lignin), c.digestibility, 1e-7)
            << c.ndf << " " << c.ndfip << " " << c.lignin;
}

}  // namespace
}  // namespace navo
