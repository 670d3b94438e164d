/*
 * Runs single stages of the model, for milk yield, gestation and body gain, on states filled in by
 * hand and compares the results with figures worked out beside them. A stage reads what earlier
 * stages left in the state's values; as those do not run here, each test sets the inputs it needs
 * first, then calls the stage once and looks at what it wrote. Most cases sit on either side of a
 * limit, such as a day count, a sign or a kind of animal, where the equations switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nasem_fixture.h"

namespace navo {
namespace {

using A = AminoAcid;
using test::nasemState;

// The empty feed list makes nasemState return its short state with only the animal and the heats
// of combustion, so the intake of 0 is not used. The protein ratio is added by hand because the
// stages under test need it.
NasemState bare(std::string_view statePhys) {
    NasemState s = nasemState(statePhys, {}, 0);
    s.v.Body_NP_CP = kNasem_Body_NP_CP;
    return s;
}

// The published example: a Holstein at 100 days in milk eating 25 kg DM with 0.9 kg fatty acids.
NasemState milkExample(std::string_view breed, double parity) {
    NasemState s = bare("Lactating Cow");
    s.animal.An_Breed = std::string(breed);
    s.animal.An_LactDay = 100;
    s.animal.An_Parity_rl = parity;
    s.v.Dt_DMIn = 25;
    s.v.Dt_FAIn = 0.9;
    s.v.Dt_DigFAIn_of[static_cast<std::size_t>(FattyAcid::C160)] = 0.15;
    s.v.Dt_DigFAIn_of[static_cast<std::size_t>(FattyAcid::C183)] = 0.01;
    // Only the acids that the example gives are filled in; the tests change breed, parity, day or
    // options on top of this state.
    s.v.Abs_AA_g[static_cast<std::size_t>(A::Ile)] = 130;
    s.v.Abs_AA_g[static_cast<std::size_t>(A::Met)] = 55;
    s.v.Mlk_NP = 1.02505265;
    s.v.An_DEIn = 70;
    return s;
}

TEST(NasemMilkYield, PublishedExampleByBreedAndParity) {
    struct Case {
        const char* breed;
        double parity, yield;
    };
    // The Jersey gives 3.4 kg less than the Holstein, and Brown Swiss and Milking Shorthorn both
    // 1.526 kg less. Parity 2 - 0.33 stands for a group with a third of its cows in first
    // lactation; it adds 1.0499 kg. The fat is the same in every row, so neither breed nor parity
    // may enter it.
    for (const Case& c :
         {Case{"Holstein", 1, 34.6522}, Case{"Jersey", 1, 31.2522}, Case{"Brown Swiss", 1, 33.1262},
          Case{"Milking Shorthorn", 1, 33.1262}, Case{"Holstein", 2 - 0.33, 35.7021}}) {
        NasemState s = milkExample(c.breed, c.parity);
        nasemMilkYieldStage(s);
        EXPECT_NEAR(s.v.Mlk_Fat_g_Pred, 1243.632, 1e-9) << c.breed;
        EXPECT_NEAR(s.v.Mlk_Prod_comp, c.yield, 5e-5) << c.breed << " " << c.parity;
        // With the options untouched, the yield used is the predicted one and not the target.
        EXPECT_EQ(s.v.Mlk_Prod, s.v.Mlk_Prod_comp) << c.breed;
    }
    // Days in milk stop counting at 375. Day 400 must give exactly the same numbers, so the
    // comparison has no tolerance.
    NasemState late = milkExample("Holstein", 1);
    late.animal.An_LactDay = 400;
    nasemMilkYieldStage(late);
    NasemState day375 = milkExample("Holstein", 1);
    day375.animal.An_LactDay = 375;
    nasemMilkYieldStage(day375);
    EXPECT_EQ(late.v.Mlk_Prod_comp, day375.v.Mlk_Prod_comp);
    EXPECT_EQ(late.v.Mlk_Fat_g_Pred, day375.v.Mlk_Fat_g_Pred);
}

TEST(NasemMilkYield, TargetsAndOtherAnimals) {
    struct Case {
        const char* statePhys;
        int mFat, mProd;
        double fat, yield;
    };
    // Target: 5 kg/d at 4 % fat.
    for (const Case& c : {Case{"Lactating Cow", 0, 0, 200, 5}, Case{"Dry Cow", 1, 1, 0, 5},
                          Case{"Dry Cow", 0, 1, 200, 5}, Case{"Heifer", 1, 0, 0, 5}}) {
        NasemState s = milkExample("Holstein", 1);
        // Only the state changes; the rest of the cow's example stays, so a difference between
        // rows comes from the state and the options alone.
        s.state = animalStateOf(c.statePhys);
        s.options.mFat_eqn = c.mFat;
        s.options.mProd_eqn = c.mProd;
        s.animal.Trg_MilkProd = 5;
        s.animal.Trg_MilkFatp = 4;
        nasemMilkYieldStage(s);
        EXPECT_NEAR(s.v.Mlk_Fat_g, c.fat, 1e-9) << c.statePhys;
        EXPECT_EQ(s.v.Mlk_Prod, c.yield) << c.statePhys;
    }
    struct Preg {
        double day, preg;
    };
    // Pregnancy runs from after day 0 up to and including the gestation length: day 283 of 283
    // still counts, day 284 does not.
    for (const Preg& p : {Preg{0, 0}, Preg{283, 1}, Preg{284, 0}}) {
        NasemState s = bare("Dry Cow");
        s.animal.An_GestLength = 283;
        s.animal.An_GestDay = p.day;
        nasemMilkYieldStage(s);
        EXPECT_EQ(s.v.An_Preg, p.preg) << p.day;
    }
}

TEST(NasemGestation, UterusByDayOfPregnancyAndLactation) {
    struct Case {
        double age, gestDay, lactDay, parity;
        double uterus, grUterus, uterGain, grUterGain;
    };
    // Weights at calving for a 45 kg calf: uterus 10.40 kg, gravid uterus 81.72 kg.
    const double up = 45 * 0.2311;
    const double gp = 45 * 1.816;
    // Earlier in pregnancy the weight is taken back from calving by an exponential over the days
    // left, with a rate that itself depends on the day. At day 200 there are 83 days left and the
    // rate is 0.0242 - 0.00706 = 0.01714, so the uterus weighs 10.40 x exp(-1.4226) = 2.51 kg.
    const double uterAt200 = up * std::exp(-(0.0242 - 3.53e-5 * 200) * 83);
    const double grAt200 = gp * std::exp(-(0.0243 - 2.45e-5 * 200) * 83);
    // After calving the uterus shrinks towards 0.204 kg: on day 10, 10.1955 x exp(-2) + 0.204 =
    // 1.584 kg.
    const double involuted = (up - 0.204) * std::exp(-0.2 * 10) + 0.204;
    // At day 100 the decay alone would still leave about 2e-8 kg, more than the tolerance, so the
    // 0.204 and the gain of 0 show that the shrinking is cut off before then. While it lasts, the
    // gain is negative.
    for (const Case& c : {
             Case{200, 0, 0, 0, 0, 0, 0, 0},            // young open heifer
             Case{500, 0, 150, 2, 0.204, 0.204, 0, 0},  // open, past involution
             Case{700, 283, 0, 0, up, gp, (0.0242 - 3.53e-5 * 283) * up, (0.0243 - 2.45e-5 * 283) * gp},
             Case{700, 200, 0, 0, uterAt200, grAt200, (0.0242 - 0.00706) * uterAt200,
                  (0.0243 - 0.0049) * grAt200},
             Case{700, 290, 0, 2, 0.204, 0.204, 0, 0},  // beyond the gestation length
             Case{1500, 0, 10, 1, involuted, involuted, -0.2 * involuted, -0.2 * involuted},
             Case{1500, 0, 100, 1, 0.204, 0.204, 0, 0},
         }) {
        NasemState s = bare("Heifer");
        s.animal.Fet_BWbrth = 45;
        s.animal.An_AgeDay = c.age;
        s.animal.An_GestDay = c.gestDay;
        s.animal.An_GestLength = 283;
        s.animal.An_LactDay = c.lactDay;
        s.animal.An_Parity_rl = c.parity;
        nasemGestationStage(s);
        const std::string label = std::to_string(c.gestDay) + "/" + std::to_string(c.lactDay);
        EXPECT_NEAR(s.v.Uter_Wt, c.uterus, 1e-9) << label;
        EXPECT_NEAR(s.v.GrUter_Wt, c.grUterus, 1e-9) << label;
        EXPECT_NEAR(s.v.Uter_BWgain, c.uterGain, 1e-9) << label;
        EXPECT_NEAR(s.v.GrUter_BWgain, c.grUterGain, 1e-9) << label;
        // The conceptus is the gravid gain less the uterus's own; after calving the two are equal
        // and it is 0.
        EXPECT_NEAR(s.v.Conc_BWgain, c.grUterGain - c.uterGain, 1e-9) << label;
        EXPECT_NEAR(s.v.Gest_REgain, 0.95 * c.grUterGain, 1e-9) << label;
        // A kilogram of gain holds 123 g crude protein, 86 % of it net protein. The sign is kept:
        // on day 10 after calving, -0.3168 kg gives about -33.5 g, protein released by the
        // shrinking uterus.
        EXPECT_NEAR(s.v.Gest_NPuse_g, c.grUterGain * 123 * 0.86, 1e-9) << label;
        EXPECT_NEAR(s.v.Gest_AA_g[static_cast<std::size_t>(A::Lys)], c.grUterGain * 123 * 0.86 * 0.079, 1e-9)
            << label;
        EXPECT_NEAR(s.v.Gest_CPuse_g, c.grUterGain * 123, 1e-9) << label;
    }
}

TEST(NasemBodyGain, GutFillByAnimal) {
    struct Case {
        const char* statePhys;
        double parity, liquid, starter, fill, frameEmpty;
    };
    // A calf's fill depends on her feed: 0.09 on liquid alone, 0.07 with starter added, 0.06 with
    // hardly any liquid and no starter, 0.15 like a heifer once off liquid. The frame gain does
    // not follow the 0.07: with starter beside the liquid it stays at 0.91, not 0.93.
    for (const Case& c : {Case{"Lactating Cow", 1, 0, 0, 0.18, 0.82}, Case{"Dry Cow", 2, 0, 0, 0.18, 0.82},
                          Case{"Heifer", 0, 0, 0, 0.15, 0.85}, Case{"Other", 2, 0, 0, 0.06, 0.94},
                          Case{"Calf", 0, 0.6, 0, 0.09, 0.91}, Case{"Calf", 0, 0.6, 0.3, 0.07, 0.91},
                          Case{"Calf", 0, 0.01, 0, 0.06, 0.94}, Case{"Calf", 0, 0, 0.5, 0.15, 0.85}}) {
        NasemState s = bare(c.statePhys);
        s.animal.An_BW = 300;
        s.animal.An_BW_mature = 700;
        s.animal.An_Parity_rl = c.parity;
        s.animal.Trg_FrmGain = 0.8;
        // Gut fill applies to the weight without the gravid uterus, hence the 290 below: at 0.18
        // the empty weight is 300 - 52.2 = 247.8 kg.
        s.v.GrUter_Wt = 10;
        s.v.Dt_DMIn_ClfLiq = c.liquid;
        s.v.Dt_DMIn_ClfStrt = c.starter;
        nasemBodyGainStage(s);
        const std::string label = std::string(c.statePhys) + " " + std::to_string(c.liquid);
        EXPECT_NEAR(s.v.An_GutFill_BW, c.fill, 1e-12) << label;
        EXPECT_NEAR(s.v.An_BW_empty, 300 - c.fill * 290, 1e-9) << label;
        EXPECT_NEAR(s.v.Frm_Gain_empty, 0.8 * c.frameEmpty, 1e-12) << label;
        // Mature weight is emptied at 0.82 for every animal, 700 x 0.82, whatever her own fill is
        // today.
        EXPECT_NEAR(s.v.An_BWmature_empty, 574, 1e-9) << label;
    }
}

TEST(NasemBodyGain, FrameAndReserveProtein) {
    NasemState heifer = bare("Heifer");
    heifer.animal.An_BW = 350;
    heifer.animal.An_BW_mature = 700;
    heifer.animal.Trg_FrmGain = 0.8;
    heifer.animal.Trg_RsrvGain = -0.2;
    heifer.v.Conc_BWgain = 0.1;
    nasemBodyGainStage(heifer);
    // Frame, reserves and conceptus together: 0.8 - 0.2 + 0.1.
    EXPECT_NEAR(heifer.v.An_BWgain, 0.7, 1e-12);
    EXPECT_NEAR(heifer.v.Frm_Gain_empty, 0.68, 1e-12);
    // The fat share of frame gain rises with the part of mature weight reached: at 350 of 700 kg
    // it is 0.067 + 0.1875 = 0.2545.
    EXPECT_NEAR(heifer.v.FatGain_FrmGain, 0.067 + 0.375 * 0.5, 1e-12);
    EXPECT_NEAR(heifer.v.Rsrv_Fatgain, -0.1244, 1e-12);
    EXPECT_NEAR(heifer.v.CPGain_FrmGain, 0.1605, 1e-12);
    EXPECT_NEAR(heifer.v.Frm_NPgain_g, 0.1605 * 0.86 * 680, 1e-9);
    EXPECT_NEAR(heifer.v.Rsrv_NPgain_g, -0.068 * 0.86 * 200, 1e-9);
    EXPECT_NEAR(heifer.v.Rsrv_CPgain_g, -0.1605 * 200, 1e-9);
    EXPECT_NEAR(heifer.v.Body_CPgain_g, heifer.v.Body_NPgain_g / 0.86, 1e-9);
    EXPECT_NEAR(heifer.v.Body_AAGain_g[static_cast<std::size_t>(A::Lys)], heifer.v.Body_NPgain_g * 0.079,
                1e-9);

    struct Case {
        double frameGain, fatRatio, frameProtein;
    };
    // The calf's retained energy, from the empty gain 0.4 x 0.85 = 0.34 kg and the empty weight 85
    // kg: about 0.759. It gives a fat share of 0.1067 and 70.2 g of net protein.
    const double growingRE = std::pow(0.4 * 0.85, 1.1) * std::pow(100 - 0.15 * 100, 0.205);
    // The formulas divide by the gain and raise it to the power 1.1, which has no finite real
    // answer at 0 or below. So no gain expects the bare 0.0786 and no protein, and a loss of 0.1
    // kg expects no fat share and only the linear term, -14.1 g.
    for (const Case& c :
         {Case{0.4, 0.0786 + 0.037 * growingRE, (166.22 * 0.34 + 6.13 * growingRE / 0.34) / 1000},
          Case{0, 0.0786, 0}, Case{-0.1, 0, 166.22 * -0.085 / 1000}}) {
        NasemState calf = bare("Calf");
        calf.animal.An_BW = 100;
        calf.animal.An_BW_mature = 700;
        calf.animal.Trg_FrmGain = c.frameGain;
        nasemBodyGainStage(calf);
        EXPECT_NEAR(calf.v.FatGain_FrmGain, c.fatRatio, 1e-9) << c.frameGain;
        EXPECT_NEAR(calf.v.Frm_NPgain, c.frameProtein, 1e-9) << c.frameGain;
        // Sweeps all values of the state, since a NaN or infinity from the gain terms could settle
        // in a figure not compared above.
        forEachNasemValue(calf, [&](std::string_view name, double value) {
            EXPECT_TRUE(std::isfinite(value)) << c.frameGain << " " << name;
        });
    }
}

}  // namespace
}  // namespace navo
