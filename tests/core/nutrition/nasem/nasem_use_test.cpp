/*
 * Checks the use side of the model: protein requirements and efficiencies, maintenance energy, and
 * the energy balance with the milk it allows. Tests fill a NasemState with the animal and the
 * results that earlier stages would have left, run one stage and read its results from the same
 * state. Protein-allowable milk comes from the protein stage and can be replaced in the energy
 * stage, depending on mProd_eqn and on whether the animal is lactating.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nasem_fixture.h"

namespace navo {
namespace {

using test::nasemState;

// The net share of body protein is set here because these tests call their stage directly, without
// the steps that would otherwise fill it.
NasemState bare(std::string_view statePhys) {
    NasemState s = nasemState(statePhys, {}, 0);
    s.v.Body_NP_CP = kNasem_Body_NP_CP;
    return s;
}

// Cows use 0.69 at both maturities tried. A heifer's efficiency falls as her empty weight nears
// maturity, from 0.516 at 0.1 to 0.2914 at 0.9. The calf's follows live weight instead: 140 / 700
// = 0.2 gives (0.7 - 0.1064) × 0.86, though her empty maturity is 0.9.
TEST(NasemProteinUse, GainEfficiencyByAnimal) {
    struct Case {
        const char* statePhys;
        double parity, emptyMaturity, kg;
    };
    for (const Case& c :
         {Case{"Lactating Cow", 1, 0.9, 0.69}, Case{"Dry Cow", 2, 0.3, 0.69},
          Case{"Heifer", 0, 0.1, 0.6 * 0.86}, Case{"Heifer", 0, 0.5, 0.49 * 0.86},
          Case{"Heifer", 0, 0.9, 0.29140}, Case{"Calf", 0, 0.9, (0.7 - 0.532 * 0.2) * 0.86}}) {
        NasemState s = bare(c.statePhys);
        s.animal.An_Parity_rl = c.parity;
        s.animal.An_BW = 140;
        s.animal.An_BW_mature = 700;
        s.v.An_BWmature_empty = 574;
        s.v.An_BW_empty = 574 * c.emptyMaturity;
        nasemProteinUseStage(s);
        EXPECT_NEAR(s.v.Kg_MP_NP_Trg, c.kg, 5e-6) << c.statePhys << " " << c.emptyMaturity;
    }
}

TEST(NasemProteinUse, RequirementsBalanceAndExport) {
    NasemState cow = bare("Lactating Cow");
    cow.animal.An_Parity_rl = 1;
    cow.animal.Trg_MilkTPp = 3.2;
    cow.options.mProd_eqn = 3;
    cow.v.Scrf_NP_g = 8;
    cow.v.Fe_NPend_g = 400;
    cow.v.Ur_NPend_g = 200;
    cow.v.Trg_Mlk_NP_g = 1100;
    cow.v.Mlk_NP_g = 1000;
    cow.v.Gest_NPuse_g = -10;
    cow.v.An_MPIn_g = 2800;
    cow.v.An_MPIn = 2.8;
    nasemProteinUseStage(cow);
    // A shrinking uterus returns protein, and the negative amount passes through without being
    // divided by an efficiency.
    EXPECT_EQ(cow.v.Gest_MPUse_g_Trg, -10);
    // Scurf, fecal and milk protein are divided by 0.69, while urinary loss counts one to one:
    // 591.3 + 200 - 10 + 1594.2 = 2375.5 g.
    EXPECT_NEAR(cow.v.An_MPuse_g_Trg, (8 + 400) / 0.69 + 200 - 10 + 1100 / 0.69, 1e-9);
    // Exported net protein is 8 + 400 + 1000 = 1408 g. It is set against the supply left after
    // urine and uterus, 2800 - 200 + 10 = 2610 g.
    EXPECT_NEAR(cow.v.Xprt_NP_MP, 1408.0 / 2610, 1e-12);
    EXPECT_NEAR(cow.v.An_MPBal_g, cow.v.An_MPIn_g - cow.v.An_MPuse_g, 1e-9);
    EXPECT_NEAR(cow.v.Mlk_MPUse_g, 1000 / (1408.0 / 2610), 1e-9);
    // Adding the milk requirement back to the balance gives the protein free for milk: 2.0187 kg ×
    // 0.69 = 1392.9 g, or about 43.5 kg milk at 3.2 %.
    const double allowed = (2.8 - cow.v.An_MPuse_g_Trg / 1000 + 1100 / 0.69 / 1000) * 0.69 * 1000;
    EXPECT_NEAR(cow.v.Mlk_Prod, allowed / 0.032 / 1000, 1e-9);
    EXPECT_NEAR(cow.v.Trg_AbsAA_NPxprt[static_cast<std::size_t>(AminoAcid::His)], 0.75, 0);
    EXPECT_EQ(cow.v.Trg_AbsAA_NPxprt[static_cast<std::size_t>(AminoAcid::Arg)], 0);

    // Copied after the stage has run, so the old nonzero results must be overwritten with 0. An
    // intake of 190 g cancels 200 - 10 exactly, and with milk protein at 0 % both divisions would
    // have a zero divisor.
    NasemState noProtein = cow;
    noProtein.animal.Trg_MilkTPp = 0;
    noProtein.v.An_MPIn_g = 190;  // all of it to endogenous urine and the uterus
    nasemProteinUseStage(noProtein);
    EXPECT_EQ(noProtein.v.Mlk_Prod, 0);
    EXPECT_EQ(noProtein.v.Xprt_NP_MP, 0);
    EXPECT_EQ(noProtein.v.Mlk_MPUse_g, 0);
}

TEST(NasemProteinUse, HeiferMinimumPerUnitOfEnergy) {
    struct Case {
        double frameNP, reserveNP;
    };
    for (const Case& c : {Case{100, 0}, Case{100, 20}, Case{0, 0}}) {
        NasemState s = bare("Heifer");
        s.animal.An_BW = 350;
        s.animal.An_BW_mature = 700;
        s.v.An_BW_empty = 300;
        s.v.An_BWmature_empty = 574;
        s.v.Frm_NPgain_g = c.frameNP;
        s.v.Rsrv_NPgain_g = c.reserveNP;
        s.v.Body_NPgain_g = c.frameNP + c.reserveNP;
        s.v.An_DEInp = 20;  // 20 Mcal ME: at least 40.5 g MP per Mcal, 810 g/d
        nasemProteinUseStage(s);
        EXPECT_NEAR(s.v.Min_MPuse_g, 810, 1e-9) << c.frameNP;
        EXPECT_GT(s.v.Diff_MPuse_g, 0) << c.frameNP;
        // The efficiency has to agree with the requirement as raised to the minimum, so it is net
        // over metabolizable protein for frame gain. With no frame gain it is 0 instead of a
        // division by 0.
        EXPECT_NEAR(s.v.Kg_MP_NP_Trg, c.frameNP == 0 ? 0.0 : c.frameNP / s.v.Frm_MPUse_g_Trg, 1e-12);
        if (c.reserveNP == 0) {
            EXPECT_NEAR(s.v.An_MPuse_g_Trg, 810, 1e-9) << c.frameNP;
        }
        // Zero gains are where quotients could turn into NaN or infinity, so the finiteness check
        // covers the whole variable set.
        forEachNasemValue(s, [&](std::string_view name, double value) {
            EXPECT_TRUE(std::isfinite(value)) << c.frameNP << " " << name;
        });
    }
}

TEST(NasemMaintenanceEnergy, CalvesCowsAndActivity) {
    NasemState weaned = bare("Calf");
    // With ME intake at 0, the 2.5 Mcal per kg must come from digestible energy, 5 / 2. Km is then
    // the ratio 1.5080 / 2.5 = 0.6032.
    weaned.v.An_MEIn = 0;
    weaned.v.An_DEIn = 5;
    weaned.v.An_DMIn = 2;
    weaned.v.Dt_DMIn_ClfStrt = 2;
    // ME intake 5 Mcal on 2 kg of dry feed, less the urine the fixture leaves at 0.
    nasemMaintenanceEnergyStage(weaned);
    EXPECT_NEAR(weaned.v.An_ME_ClfDry, 2.5, 1e-12);
    EXPECT_NEAR(weaned.v.An_NE_ClfDry, 1.5080, 5e-5);
    EXPECT_NEAR(weaned.v.Km_ME_NE, 0.6032, 5e-5);

    struct Case {
        const char* statePhys;
        double bw, temp, lowCrit, env;
    };
    // The cost counts degrees outside the critical range, so 5 below the lower limit and 5 above
    // the upper cost the same. The heifer at exactly 100 kg pays nothing, even 15 degrees below
    // hers.
    for (const Case& c :
         {Case{"Calf", 50, 0, 5, 0.00201 * 5 * std::pow(50, 0.75)},
          Case{"Calf", 50, 0, 15, 0.00201 * 15 * std::pow(50, 0.75)},
          Case{"Calf", 50, 30, 5, 0.00201 * 5 * std::pow(50, 0.75)}, Case{"Heifer", 100, -10, 5, 0}}) {
        NasemState s = bare(c.statePhys);
        s.animal.An_BW = c.bw;
        s.v.An_MBW = std::pow(c.bw, 0.75);
        s.animal.Env_TempCurr = c.temp;
        s.v.An_TempLowCrit = c.lowCrit;
        s.v.An_TempUpCrit = 25;
        nasemMaintenanceEnergyStage(s);
        EXPECT_NEAR(s.v.An_NEmUse_Env, c.env, 1e-12) << c.bw << " " << c.temp;
    }
    NasemState calf = bare("Calf");
    calf.animal.An_BW = 50;
    calf.v.An_MBW = std::pow(50, 0.75);
    calf.v.An_TempLowCrit = 5;
    nasemMaintenanceEnergyStage(calf);
    // A literal check on the formula used above: 50^0.75 is about 18.80, and 0.00201 × 5 × 18.80 =
    // 0.1890.
    EXPECT_NEAR(calf.v.An_NEmUse_Env, 0.1890, 5e-5);

    struct Walk {
        double pastureShare, grazing, graze;
    };
    // Pasture at 1 % of intake counts as grazing and 0.4 % does not. Supplements reduce the cost:
    // 19.8 kg gives (600 - 237.6) / 600 = 0.604 of the full rate. Parlor and slope costs are
    // expected in both cases.
    for (const Walk& w :
         {Walk{0.01, 1, 0.0075 * std::pow(600, 0.75) * (600 - 12 * 19.8) / 600}, Walk{0.004, 0, 0}}) {
        NasemState cow = bare("Lactating Cow");
        cow.animal.An_BW = 600;
        cow.animal.An_Parity_rl = 1;
        cow.v.An_MBW = std::pow(600, 0.75);
        cow.animal.Env_DistParlor = 0.5;
        cow.animal.Env_TripsParlor = 4;
        cow.animal.Env_Topo = 500;
        cow.v.Dt_DMIn = 20;
        cow.v.Dt_PastIn = 20 * w.pastureShare;
        cow.v.Dt_PastSupplIn = 20 - cow.v.Dt_PastIn;
        nasemMaintenanceEnergyStage(cow);
        EXPECT_EQ(cow.v.An_Grazing, w.grazing) << w.pastureShare;
        EXPECT_NEAR(cow.v.An_NEm_Act_Graze, w.graze, 1e-12) << w.pastureShare;
        EXPECT_NEAR(cow.v.An_NEm_Act_Parlor, 0.42, 1e-12);
        // The climb is given in metres and charged per kilometre, hence 0.5 for 500.
        EXPECT_NEAR(cow.v.An_NEm_Act_Topo, 0.0067 * 0.5 * 600, 1e-12);
        EXPECT_NEAR(cow.v.An_NEmUse_NS, 0.1 * std::pow(600, 0.75), 1e-12);
        EXPECT_EQ(cow.v.Km_ME_NE, 0.66);
        EXPECT_EQ(cow.v.Kf_ME_RE, 0.4);
        EXPECT_EQ(cow.v.Kr_ME_RE, 0.89);
    }
}

TEST(NasemEnergyBalance, TargetMilkAndBalances) {
    NasemState cow = bare("Lactating Cow");
    cow.animal.Trg_MilkProd = 30;
    cow.animal.Trg_MilkFatp = 4;
    cow.animal.Trg_MilkTPp = 3.2;
    cow.v.An_MEIn = 60;
    cow.v.An_NEIn = 0.66 * 60;
    cow.v.An_DEIn = 70;
    cow.v.An_MEmUse = 15;
    cow.v.An_NEmUse = 9.9;
    cow.v.Kl_ME_NE = 0.66;
    cow.v.Kr_ME_RE = 0.89;
    cow.v.Kf_ME_RE = 0.4;
    cow.v.Rsrv_Fatgain = -0.2;
    cow.v.Body_Fatgain = -0.2;
    cow.v.Mlk_Prod = 32;
    cow.v.Mlk_NP_g = 1000;
    cow.v.Mlk_Fat = 1.3;
    nasemEnergyBalanceStage(cow);
    // The test sets no target lactose, and the stage writes 4.78 into the animal itself; the milk
    // energy below uses it: 9.29 × 0.04 + 5.85 × 0.032 + 3.95 × 0.0478 = 0.74761.
    EXPECT_EQ(cow.animal.Trg_MilkLacp, 4.78);
    EXPECT_NEAR(cow.v.Trg_NEmilk_Milk, 0.74761, 1e-12);
    EXPECT_NEAR(cow.v.Trg_ECM, 32.718, 1e-9);
    // Losing 0.2 kg of reserve fat releases 1.88 Mcal. The negative gain is divided by 0.89 and,
    // being subtracted, raises the energy left for milk in the next check.
    EXPECT_NEAR(cow.v.Rsrv_MEgain, -1.88 / 0.89, 1e-12);
    EXPECT_NEAR(cow.v.Mlk_Prod_NEalow, (60 + 1.88 / 0.89 - 15) * 0.66 / 0.74761, 1e-9);
    EXPECT_NEAR(cow.v.MlkNE_Milk, 9.29 * 1.3 / 32 + 5.85 / 32 + 3.95 * 0.0478, 1e-12);
    EXPECT_NEAR(cow.v.An_MEbal, cow.v.An_MEIn - cow.v.An_MEuse, 1e-12);
    EXPECT_NEAR(cow.v.Trg_NELuse, 0.66 * cow.v.Trg_MEuse, 1e-12);
    EXPECT_NEAR(cow.v.Trg_NELbal, cow.v.An_NEIn - cow.v.Trg_NELuse, 1e-9);
    EXPECT_NEAR(cow.v.Trg_Mlk_NEout, 0.74761 * 30, 1e-9);

    struct Case {
        const char* statePhys;
        int eqn;
        double yield;
    };
    // Equation 2 replaces the yield with the energy-allowable one for a lactating cow but leaves
    // the dry cow's 5 kg alone. Equation 4 gives the dry cow the protein-allowable 3 kg. A yield
    // of -1 means the expected value is read from the state.
    for (const Case& c : {Case{"Lactating Cow", 2, -1}, Case{"Dry Cow", 2, 5}, Case{"Dry Cow", 4, 3}}) {
        NasemState s = bare(c.statePhys);
        s.options.mProd_eqn = c.eqn;
        s.animal.Trg_MilkFatp = 4;
        s.v.Mlk_Prod = 5;
        s.v.Mlk_Prod_MPalow = 3;
        s.v.An_MEIn = 30;
        s.v.Kl_ME_NE = 0.66;
        nasemEnergyBalanceStage(s);
        EXPECT_NEAR(s.v.Mlk_Prod, c.yield == -1 ? s.v.Mlk_Prod_NEalow : c.yield, 1e-12)
            << c.statePhys << c.eqn;
        // Converting to std::string compares the text; two char pointers would compare addresses.
        if (c.statePhys != std::string("Lactating Cow")) {
            EXPECT_EQ(s.v.MlkFat_Milk, 0);
        }
    }
}

}  // namespace
}  // namespace navo
