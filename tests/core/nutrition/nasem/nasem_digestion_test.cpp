/*
 * Checks the NASEM digestion and energy stages one by one, then a whole run on two published
 * diets. The stage tests write the totals a stage needs straight into the state's v, call the
 * stage, which reads and updates that same state, and compare the results with figures worked out
 * in the expectations. Since earlier stages are not run for them, a test has to set both the Dt_
 * and the An_ values that its stage reads. The fatty-acid cases that carry feeds call
 * nasemFeedLevelStage first, because that stage fills the feed rows. The last test goes through
 * runNasem instead and looks for finite values and unique names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "nasem_fixture.h"

namespace navo {
namespace {

using C = FdCode;
using test::nasemFeed;
using test::nasemState;

// A state with no feeds, for the stages that read only the diet's totals.
NasemState bare(std::string_view statePhys) {
    return nasemState(statePhys, {}, 0);
}

TEST(NasemInfusionStage, RuminalDigestibilities) {
    NasemState s = bare("Lactating Cow");
    s.v.Dt_DMIn = 20;
    s.v.Dt_NDFIn = 6;
    s.v.Dt_StIn = 5;
    s.v.Dt_CPIn = 3.4;
    s.v.Dt_ADFIn = 4;
    s.v.Dt_ForWet = 30;
    nasemInfusionStage(s);
    EXPECT_NEAR(s.v.Rum_dcNDF, 36.056, 5e-4);
    // Starch enters as a percentage of the DM, not in kg: 5 kg in 20 kg is 25 %, hence the 25 and
    // its square 625. The sum comes to 58.04 %.
    EXPECT_NEAR(s.v.Rum_dcSt, 70.6 - 29 + 1.39 * 25 - 0.0219 * 625 - 0.154 * 30, 1e-9);
    EXPECT_NEAR(s.v.Rum_DigNDFIn, 0.36056 * 6, 5e-5);
    // With no infusion given, the rumen still counts as the site, so one of the three flags is 1.
    // The animal's intake equals the diet's 20 kg because all infused amounts are 0.
    EXPECT_EQ(s.infusion.Inf_Rum, 1);
    EXPECT_EQ(s.infusion.Inf_SI, 0);
    EXPECT_EQ(s.infusion.Inf_Art, 0);
    EXPECT_EQ(s.v.An_DMIn, 20);
    EXPECT_EQ(s.v.InfRum_DMIn + s.v.InfSI_DMIn + s.v.InfArt_DMIn, 0);

    struct Case {
        double dmIn, stIn, forNdf, dcSt;
    };
    // Both ends of the allowed range. Low intake with 30 % starch and much forage NDF takes the
    // equation over the top, so it is held at 100; 60 kg of DM without starch takes it below the
    // bottom, held at 0.1 and not at 0.
    for (const Case& c : {Case{1, 0.3, 40, 100}, Case{60, 0, 0, 0.1}}) {
        NasemState t = bare("Lactating Cow");
        t.v.Dt_DMIn = c.dmIn;
        t.v.Dt_StIn = c.stIn;
        t.v.Dt_ForNDF = c.forNdf;
        nasemInfusionStage(t);
        EXPECT_EQ(t.v.Rum_dcSt, c.dcSt);
    }
    NasemState all = bare("Lactating Cow");
    all.v.Dt_DMIn = 1;
    all.v.Dt_StIn = 0.3;
    all.v.Dt_ForNDF = 40;
    nasemInfusionStage(all);
    // At 100 % ruminal digestibility no starch is left to pass on, and the result must be exactly
    // 0, not a rounding remainder.
    EXPECT_EQ(all.v.Du_StPas, 0);
}

TEST(NasemInfusionStage, NoDietDividesByNothing) {
    NasemState s = bare("Lactating Cow");
    nasemInfusionStage(s);
    // With no DM every share of the diet would be 0 divided by 0. NDF digestibility ends on its
    // lower bound while starch stays well inside the range. The loop then covers all listed
    // values, since a single NaN would carry into whatever is computed from it.
    EXPECT_EQ(s.v.Rum_dcNDF, 0.1);
    EXPECT_EQ(s.v.Rum_dcSt, 65.6);
    forEachNasemValue(s,
                      [](std::string_view name, double value) { EXPECT_TRUE(std::isfinite(value)) << name; });
}

TEST(NasemCarbohydrates, WaterStarchAndNdf) {
    struct Case {
        const char* statePhys;
        double water;
    };
    // Dry cows and heifers share this equation, which gives about 41.6 here; calves and other
    // animals get 0.
    const double dry = 1.16 * 20 + 0.23 * 50 + 0.44 * 10 + 0.061 * 6.4 * 6.4;
    // The lactating equation takes sodium and potassium as milliequivalents per kg of DM: 0.2 %
    // sodium is 2 g/kg, and over 0.023 g per mEq that is 87; potassium adds 256. The factor 10
    // turns % into g/kg.
    for (const Case& c :
         {Case{"Lactating Cow", -91.1 + 2.93 * 20 + 0.61 * 50 + 0.062 * (0.2 / 0.023 + 1 / 0.039) * 10 +
                                    2.49 * 16 + 0.76 * 10},
          Case{"Dry Cow", dry}, Case{"Heifer", dry}, Case{"Calf", 0}, Case{"Other", 0}}) {
        NasemState s = bare(c.statePhys);
        s.animal.Env_TempCurr = 10;
        s.v.Dt_DMIn = 20;
        s.v.Dt_DM = 50;
        s.v.Dt_Na = 0.2;
        s.v.Dt_K = 1;
        s.v.Dt_CP = 16;
        nasemWaterAndCarbohydrateStage(s);
        EXPECT_NEAR(s.v.An_WaIn, c.water, 1e-9) << c.statePhys;
    }

    // 4 kg of starch at 90 % and 6 kg of NDF at 50 %; 0.045 kg DM per kg body weight.
    NasemFeedRow r;
    r.feed = nasemFeed("Enerji Kaynağı", 100, {{C::Fd_St, 20}, {C::Fd_dcSt, 90}});
    r.Fd_DMIn = 20;
    NasemState s = bare("Lactating Cow");
    s.feeds = {r};
    s.v.Dt_DMIn = 20;
    s.v.Dt_StIn = 4;
    s.v.Dt_NDFIn = 6;
    s.v.Dt_DigNDFIn_Base = 3;
    s.v.An_DMIn_BW = 0.045;
    nasemWaterAndCarbohydrateStage(s);
    EXPECT_NEAR(s.v.TT_dcSt_Base, 90, 1e-12);
    // The high intake per kg of body weight costs one point of starch digestibility, so the
    // digested starch below uses 0.89 and not the feed's own 0.90.
    EXPECT_NEAR(s.v.TT_dcSt, 89, 1e-12);
    EXPECT_NEAR(s.v.An_DigStIn, 4 * 0.89, 1e-12);
    // The base is 3 / 6 = 0.5. Starch is 0.2 of the DM, under the reference of 0.26, which adds
    // 0.0354; the high intake takes off 0.011. The result is 52.44 %.
    EXPECT_NEAR(s.v.TT_dcNDF, (0.5 - 0.59 * (0.2 - 0.26) - 1.1 * 0.01) * 100, 1e-9);
    EXPECT_NEAR(s.v.Fe_rOMend, 0.686, 1e-12);
}

TEST(NasemRumenProtein, DegradedProteinCapAndMicrobialFloor) {
    struct Case {
        double rdpIn, miNmax;
    };
    // 20 kg of DM: above 12 % degraded protein the microbes use 12 % of the DM.
    for (const Case& c : {Case{3, 2.4}, Case{2.4, 2.4}, Case{2, 2}}) {
        NasemState s = bare("Lactating Cow");
        s.v.Dt_DMIn = 20;
        // The stage finds degraded protein as CP less RUP, so CP is set to the wanted amount plus
        // the 1 kg of RUP.
        s.v.Dt_CPIn = c.rdpIn + 1;
        s.v.Dt_RUPIn = 1;
        s.v.Rum_DigNDFIn = 3;
        s.v.Rum_DigStIn = 4;
        nasemRumenProteinStage(s);
        EXPECT_NEAR(s.v.RDPIn_MiNmax, c.miNmax, 1e-12) << c.rdpIn;
        EXPECT_NEAR(s.v.Du_MiN_NRC2021_g, (100.8 + 81.56 * c.miNmax) / (1 + 0.0939 / 3 + 0.0274 / 4), 1e-9);
        // The balance starts from all the degraded protein, not the capped amount: at 3 kg it is
        // 3000 g less the microbial protein, although the microbes are credited with 2.4 kg.
        EXPECT_NEAR(s.v.An_RDPbal_g, c.rdpIn * 1000 - s.v.Du_MiCP_g, 1e-9);
    }

    // Nothing digested in the rumen: the equations' limits, then the floor of 10 g/d.
    struct Limit {
        int eqn, storedEqn;
        double miCP_g;
    };
    // Ruminally digested starch stays at 0 while NDF is 2 kg. One zero is enough: its term in the
    // denominator grows without limit and takes the first equation to 0. Options 0 and 4 fall back
    // to 1 and are rewritten in the state, so later readers see the equation really used. Equation
    // 3 gives 7.47 g of nitrogen, or 46.7 g of protein, which is above the floor.
    for (const Limit& l : {Limit{1, 1, 10}, Limit{0, 1, 10}, Limit{4, 1, 10}, Limit{3, 3, 7.47 * 6.25}}) {
        NasemState s = bare("Lactating Cow");
        s.options.MiN_eqn = l.eqn;
        s.v.Dt_DMIn = 20;
        s.v.Dt_CPIn = 3;
        s.v.Rum_DigNDFIn = 2;
        nasemRumenProteinStage(s);
        EXPECT_EQ(s.v.Du_MiN_NRC2021_g, 0);
        EXPECT_EQ(s.v.Du_MiN_VTnln_g, 7.47);
        EXPECT_NEAR(s.v.Du_MiCP_g, l.miCP_g, 1e-12) << l.eqn;
        EXPECT_EQ(s.options.MiN_eqn, l.storedEqn);
    }
}

TEST(NasemRumenProtein, DigestedUndegradedProteinIsAFractionOfTheDM) {
    NasemFeedRow r;
    r.feed = nasemFeed("Bitkisel Protein", 100, {{C::Fd_dcRUP, 80}});
    r.Fd_RUPIn = 1.5;
    r.Fd_CPIn = 4;
    r.Fd_DMIn = 24;
    NasemState s = bare("Lactating Cow");
    s.feeds = {r};
    s.v.Dt_DMIn = 24;
    s.v.Dt_RUPIn = 1.5;
    nasemRumenProteinStage(s);
    EXPECT_NEAR(s.v.An_idRUPIn, 1.2, 1e-12);
    // The units differ between diet and feed: 1.2 kg in 24 kg is the fraction 0.05 for the diet,
    // but 5 (percent) in the feed row.
    EXPECT_NEAR(s.v.An_idRUP, 0.05, 1e-12);
    EXPECT_NEAR(s.feeds[0].Fd_idRUP, 5, 1e-12);
    EXPECT_NEAR(s.feeds[0].Fd_Fe_RUPout, 0.3, 1e-12);
    EXPECT_EQ(s.v.InfRum_RUP_CP, 0);
}

TEST(NasemFecalProtein, CalfRules) {
    struct Case {
        const char* statePhys;
        double clfLiq;
        int nonMilk;
        double cpend_g, dcDry;
    };
    // For calves the endogenous protein is 11.9 g per kg of liquid DM, or 34.4 g with the non-milk
    // option, plus 20.6 g per kg of the remaining DM. With just 0.005 kg of liquid the
    // digestibility of dry feed protein drops from 0.75 to 0.70. The heifer's loss depends on NDF
    // instead: 15.6 g per kg over 2 kg is 31.2 g.
    const Case cases[] = {
        {"Calf", 1, 0, 11.9 + 20.6, 0.75},
        {"Calf", 1, 1, 34.4 + 20.6, 0.75},
        {"Calf", 0.005, 0, 11.9 * 0.005 + 20.6 * 1.995, 0.70},
        {"Heifer", 1, 0, (12 + 0.12 * 30) * 2, 0.75},
    };
    for (const Case& c : cases) {
        NasemState s = bare(c.statePhys);
        s.options.NonMilkCP_ClfLiq = c.nonMilk;
        s.v.Dt_DMIn = s.v.An_DMIn = 2;
        s.v.An_NDF = 30;
        s.v.Dt_DMIn_ClfLiq = c.clfLiq;
        s.v.Dt_CPIn = s.v.An_CPIn = 0.5;
        s.v.Dt_CPIn_ClfLiq = 0.2;
        s.v.Dt_RDPIn = s.v.An_RDPIn = 0.3;
        s.v.Dt_idRUPIn = s.v.An_idRUPIn = 0.15;
        nasemFecalProteinStage(s);
        EXPECT_NEAR(s.v.Fe_CPend_g, c.cpend_g, 1e-9) << c.statePhys << c.clfLiq;
        EXPECT_EQ(s.v.dcCPClfDry, c.dcDry) << c.statePhys << c.clfLiq;
        if (s.isCalf()) {
            // In the first row 0.01 kg comes from the liquid, 0.25 * 0.3 = 0.075 kg from the dry
            // feed and 0.0325 kg is endogenous, 0.1175 kg in all. Adding the endogenous part back
            // gives 0.415 kg truly digested, and a calf counts all of it as metabolizable.
            EXPECT_NEAR(s.v.Fe_CP, 0.05 * 0.2 + (1 - c.dcDry) * 0.3 + c.cpend_g / 1000, 1e-12);
            EXPECT_NEAR(s.v.An_MPIn, s.v.An_DigCPtIn, 1e-15);
            EXPECT_NEAR(s.v.An_DigCPtIn, 0.5 - s.v.Fe_CP + s.v.Fe_CPend, 1e-12);
        } else {
            // Degraded protein of 0.3 kg and digested undegraded protein of 0.15 kg both count as
            // digested. Metabolizable protein leaves out the degraded part, and no microbial
            // protein has been set here.
            EXPECT_NEAR(s.v.An_DigCPtIn, 0.45, 1e-12);
            EXPECT_NEAR(s.v.An_MPIn, 0.15, 1e-12);
        }
    }
}

TEST(NasemFattyAcids, DigestibilityOfEachFeed) {
    struct Case {
        const char* what;
        const char* statePhys;
        NasemFeed feed;
        double expected;
    };
    // A blank digestibility and a stored 0 are different: a blank gets the default of its
    // category, 73 or 68, while 0 is kept. For a calf the starter's stored 60 gives way to 81, but
    // hay keeps its own 60.
    const Case cases[] = {
        {"blank fatty-acid supplement", "Lactating Cow", nasemFeed("Yağ Asidi Ek Yemi", 100, {}), 73},
        {"blank fat supplement", "Lactating Cow", nasemFeed("Yağ Ek Yemi", 100, {}), 68},
        {"stored 0", "Lactating Cow", nasemFeed("Enerji Kaynağı", 100, {{C::Fd_dcFA, 0}}), 0},
        {"stored value", "Lactating Cow", nasemFeed("Enerji Kaynağı", 100, {{C::Fd_dcFA, 75}}), 75},
        {"whole milk for a calf", "Calf", test::publishedFeed("Whole milk"), 68},
        {"calf starter", "Calf", nasemFeed("Enerji Kaynağı", 100, {{C::Fd_dcFA, 60}}), 81},
        {"calf hay", "Calf", nasemFeed("Çayır/Baklagil Otu", 0, {{C::Fd_dcFA, 60}}, "Kaba Yem"), 60},
    };
    for (const Case& c : cases) {
        NasemState s = nasemState(c.statePhys, {{c.feed, 1}}, 5);
        nasemFeedLevelStage(s);
        nasemFattyAcidStage(s);
        EXPECT_EQ(s.feeds[0].TT_dcFdFA, c.expected) << c.what;
    }

    // A feed whose profile adds up to 100 digests as much by acid as in total.
    NasemState s =
        nasemState("Lactating Cow",
                   {{nasemFeed("Yağ Ek Yemi", 100,
                               {{C::Fd_FA, 80}, {C::Fd_dcFA, 70}, {C::Fd_C160_FA, 60}, {C::Fd_C183_FA, 40}}),
                     1}},
                   1);
    nasemFeedLevelStage(s);
    nasemFattyAcidStage(s);
    // 1 kg of feed with 80 % fatty acids digested at 70 % gives 0.56 kg, which the profile splits
    // 60 to 40 into 0.336 and 0.224 kg.
    EXPECT_NEAR(s.v.Dt_DigFAIn, 0.56, 1e-12);
    EXPECT_NEAR(s.v.Dt_DigFAIn_of[static_cast<std::size_t>(FattyAcid::C160)], 0.336, 1e-12);
    EXPECT_NEAR(s.v.Dt_DigFAIn_of[static_cast<std::size_t>(FattyAcid::C183)], 0.224, 1e-12);
    EXPECT_NEAR(s.v.TT_dcAnFA, 70, 1e-9);

    NasemState infused = bare("Lactating Cow");
    infused.v.Inf_FAIn = 0.1;
    nasemFattyAcidStage(infused);
    EXPECT_EQ(infused.v.Dt_DigFAIn, 0);
    // The infusion is the sole source of fatty acids, so the animal's digestibility is the 73 %
    // applied to infused fat, even though the diet supplies none.
    EXPECT_NEAR(infused.v.TT_dcAnFA, 73, 1e-12);
}

TEST(NasemEnergy, GaseousEnergyOfBothSets) {
    struct Case {
        const char* statePhys;
        double diet, withInfusion;
    };
    // The two results can differ although nothing is infused, because dry cows, heifers and other
    // animals have a separate equation for each. For lactating cows both give 5.657, and calves
    // have no gaseous loss.
    const Case cases[] = {
        {"Dry Cow", 2.2533, 3.66},
        {"Heifer", 1.5925, 2.4115},
        {"Other", 1.5925, 2.4115},
        {"Calf", 0, 0},
        {"Lactating Cow", 0.294 * 20 - 0.347 * 3 + 0.0409 * 20, 0.294 * 20 - 0.347 * 3 + 0.0409 * 20},
    };
    for (const Case& c : cases) {
        NasemState s = bare(c.statePhys);
        const double ge = s.state == AnimalState::DryCow ? 60 : 40;
        s.v.Dt_DMIn = s.v.An_DMIn = 20;
        s.v.Dt_GEIn = ge;
        s.v.Dt_FAIn = 0.6;
        s.v.Dt_FA = 3;
        s.v.Dt_NDF = s.v.An_NDF = 45;
        s.v.Dt_DigNDF = s.v.An_DigNDF = 20;
        nasemEnergyStage(s);
        EXPECT_NEAR(s.v.Dt_GasEOut, c.diet, 1e-9) << c.statePhys;
        EXPECT_NEAR(s.v.An_GasEOut, c.withInfusion, 1e-9) << c.statePhys;
        EXPECT_NEAR(s.v.GasE_DMIn, c.withInfusion / 20, 1e-9) << c.statePhys;

        s.options.Monensin_eqn = 1;
        // The second run overwrites the energy intake, so the first result is copied beforehand.
        // Running the stage twice on one state works because it recomputes its outputs instead of
        // adding to them. The 1 kg of digested starch adds 4.23 before the factor 1.02 is applied
        // to the whole sum.
        const double de = s.v.An_DEIn;
        s.v.An_DigStIn = 1;
        nasemEnergyStage(s);
        EXPECT_NEAR(s.v.An_GasEOut, c.withInfusion * 0.95, 1e-9) << c.statePhys;
        EXPECT_NEAR(s.v.An_DEIn, (de + 4.23) * 1.02, 1e-9) << c.statePhys;
    }
}

TEST(NasemEnergy, CalfOnLiquidFeedTakesTheBaseEnergy) {
    for (double liquid : {0.0, 1.0}) {
        NasemState s = bare("Calf");
        s.v.Dt_DMIn = s.v.An_DMIn = 2;
        s.v.Dt_DMIn_ClfLiq = liquid;
        s.v.Dt_DEIn_base_ClfLiq = 5;
        s.v.Dt_DEIn_base_ClfDry = 3;
        s.v.Dt_DigStIn = s.v.An_DigStIn = 0.5;
        s.v.Dt_NPNCPIn = 0.01;
        nasemEnergyStage(s);
        // As soon as some liquid is fed, the stage adds the two base energies, 5 + 3. Without
        // liquid it ignores them and sums the energy of the digested nutrients, two of whose terms
        // are read back from the state.
        const double expected = liquid > 0 ? 8.0 : 0.5 * 4.23 + s.v.Dt_DErOMIn + 0.01 * 0.89 + s.v.Dt_DETPIn;
        EXPECT_NEAR(s.v.Dt_DEIn, expected, 1e-9) << liquid;
        EXPECT_NEAR(s.v.An_DEIn, s.v.Dt_DEIn, 1e-9) << liquid;
    }
}

TEST(NasemRun, PublishedDietsRunThroughEveryStage) {
    struct Case {
        const char* statePhys;
        std::vector<std::pair<const char*, double>> feeds;
        double intake;
    };
    // Shares need not add up to 100: the cow's come to 98, yet the DM fed must still equal the
    // intake asked for, so corn silage supplies 40 / 98 of the 24 kg.
    const Case cases[] = {
        {"Lactating Cow",
         {{"Corn silage, typical", 40},
          {"Alfalfa meal", 15},
          {"Corn grain dry, fine grind", 25},
          {"Soybean meal, solvent 48CP", 15},
          {"Calcium phosphate (di)", 1},
          {"Calcium soaps", 2}},
         24},
        {"Calf", {{"Whole milk", 60}, {"Calf starter 22CP med starch (Fed to calves only)", 40}}, 1.5},
    };
    for (const Case& c : cases) {
        NasemInput in;
        NasemAnimal a;
        a.An_StatePhys = c.statePhys;
        a.An_BW = 600;
        a.An_BW_mature = 700;
        a.Env_TempCurr = 20;
        in.animal = a;
        in.intake = c.intake;
        for (const auto& [name, share] : c.feeds) {
            in.feeds.push_back(test::publishedFeed(name));
            in.shares.push_back(share);
            in.prices.push_back(1);
        }
        const NasemRun run = runNasem(in);
        // A run can also end in something other than a result, and std::get would then throw, so
        // the test stops here in that case.
        ASSERT_TRUE(std::holds_alternative<NasemResult>(run)) << c.statePhys;
        const NasemResult& r = std::get<NasemResult>(run);
        std::set<std::string, std::less<>> names;
        forEachNasemValue(r, [&](std::string_view name, double value) {
            EXPECT_TRUE(std::isfinite(value)) << c.statePhys << " " << name;
            // The second member of what emplace returns is false when the name is already in the
            // set. The set is new for each diet, so only repeats within one run count.
            EXPECT_TRUE(names.emplace(name).second) << "listed twice: " << name;
        });
        EXPECT_NEAR(r.v.Dt_DMInSum, c.intake, 1e-12);
        EXPECT_GT(r.v.An_DEIn, 0);
        EXPECT_GT(r.v.An_MPIn, 0);
    }
}

}  // namespace
}  // namespace navo
