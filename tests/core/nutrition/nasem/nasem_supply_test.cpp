/*
 * Checks amino acid supply, mineral absorption, endogenous losses and milk protein prediction
 * against fixed figures. A test builds a NasemState, writes into it the inputs and earlier results
 * that the stage under test reads, runs the stage and compares what it left in the same state. The
 * stages work in place, so cases that must not influence one another start from newly built
 * states. Amino acids need two stages in order, duodenal flow first and absorption second; the
 * other groups call a single stage on prepared values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nasem_fixture.h"

namespace navo {
namespace {

using A = AminoAcid;
using C = FdCode;
using test::nasemFeed;
using test::nasemState;

// Indexes the per-amino-acid arrays by enumerator, so the arrays depend on the enumerators' order,
// as does the positional list in milkProteinExample.
constexpr std::size_t at(A a) {
    return static_cast<std::size_t>(a);
}

// The feed list has to start empty: tests push their own rows and then address them as feeds[0]
// and feeds[1].
NasemState bare(std::string_view statePhys) {
    return nasemState(statePhys, {}, 0);
}

// One feed eaten: 10 kg DM at 18 % CP with 4 g lysine per 100 g CP, 0.6 kg/d undegraded protein
// digested at 75 %; 1500 g/d microbial true protein and 260 g/d endogenous protein at the duodenum.
NasemState lysineDiet() {
    NasemState s = bare("Lactating Cow");
    NasemFeedRow r;
    r.feed = nasemFeed("Yem", 100, {{C::Fd_CP, 18}, {C::Fd_Lys_CP, 4}, {C::Fd_dcRUP, 75}});
    r.Fd_DMIn = 10;
    r.Fd_CPIn = 1.8;
    r.Fd_RUPIn = 0.6;
    s.feeds.push_back(r);
    s.v.Du_MiTP_g = 1500;
    s.v.Du_EndCP_g = 260;
    // No infused amounts are set here, so this share adds no amino acid; InfusionsBySite replaces
    // it with the site of its case.
    s.infusion.Inf_Rum = 1;
    return s;
}

// The order matters: the absorption stage works from the duodenal flows that the first stage
// writes into the state.
void supply(NasemState& s) {
    nasemAminoAcidFlowStage(s);
    nasemAbsorbedAminoAcidStage(s);
}

TEST(NasemAminoAcidSupply, LysineFromFeedMicrobesAndEndogenousProtein) {
    NasemState s = lysineDiet();
    supply(s);
    const std::size_t lys = at(A::Lys);
    // The 4 g of the feed table is scaled by 1.066 to 4.264 g per 100 g CP. The 1.8 kg CP eaten
    // then carries 76.752 g lysine, and its 0.6 kg undegraded part 25.584 g.
    EXPECT_NEAR(s.feeds[0].Fd_AAt_CP[lys], 4.264, 1e-12);
    EXPECT_NEAR(s.v.Dt_AAIn[lys], 76.752, 1e-9);
    EXPECT_NEAR(s.v.Dt_AARUPIn[lys], 25.584, 1e-9);
    // Microbes give 1500 × 0.0944 = 141.6 g and endogenous protein 260 × 0.0623 = 16.198 g; with
    // the 25.584 g from feed the duodenal flow is 183.382 g.
    EXPECT_NEAR(s.v.Du_AAMic[lys], 141.6, 1e-9);
    EXPECT_NEAR(s.v.Du_AAEndP[lys], 16.198, 1e-9);
    EXPECT_NEAR(s.v.Du_AA[lys], 183.382, 1e-9);
    // The 24 h figure takes the 1.066 scaling back out: 183.382 / 1.066 = 172.028.
    EXPECT_NEAR(s.v.Du_AA24h[lys], 172.028, 5e-4);
    // Feed lysine is digested at the feed's own 75 % and microbial lysine at 80 %. Absorption is
    // their sum, 19.188 + 113.28 = 132.468 g; the endogenous 16.198 g is part of the flow but not
    // of the absorbed supply.
    EXPECT_NEAR(s.v.Dt_IdAARUPIn[lys], 19.188, 1e-9);
    EXPECT_NEAR(s.v.Du_IdAAMic[lys], 113.28, 1e-9);
    EXPECT_NEAR(s.v.Abs_AA_g[lys], 132.468, 1e-9);
    // The comparison is strict, so it needs a flow above 0 for each amino acid. The feed lists
    // lysine alone; microbial and endogenous protein supply the others.
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) EXPECT_LT(s.v.Du_AA24h[i], s.v.Du_AA[i]);

    // Eaten without undegraded protein: counts in the intake, not in the flow.
    NasemState noRup = lysineDiet();
    noRup.feeds[0].Fd_RUPIn = 0;
    supply(noRup);
    EXPECT_NEAR(noRup.v.Dt_AAIn[lys], 76.752, 1e-9);
    EXPECT_EQ(noRup.v.Dt_AARUPIn[lys], 0);
    EXPECT_NEAR(noRup.v.Abs_AA_g[lys], 0.8 * 141.6, 1e-9);
}

// Infuses 10 g methionine and measures what it adds over the same diet without it. In the rumen 40
// % escapes, giving 4 g at the duodenum and 4 × 0.9 = 3.6 g absorbed. In the abomasum it is
// absorbed at 90 %, 9 g, without entering the duodenal flow figure; in the blood the full 10 g
// counts.
TEST(NasemAminoAcidSupply, InfusionsBySite) {
    struct Case {
        const char* site;
        double rum, si, art, rupCp, dcRup;
        double moreDuodenal, moreAbsorbed;
    };
    for (const Case& c :
         {Case{"rumen", 1, 0, 0, 40, 90, 4, 3.6}, Case{"rumen, no protein", 1, 0, 0, 0, 90, 0, 0},
          Case{"abomasum", 0, 1, 0, 40, 90, 0, 9}, Case{"blood", 0, 0, 1, 40, 90, 0, 10}}) {
        NasemState base = lysineDiet();
        // The baseline gets the same undegraded share as the infused state, so the difference
        // between the two comes from the methionine and not from this setting.
        base.v.InfRum_RUP_CP = c.rupCp;
        supply(base);
        NasemState s = lysineDiet();
        s.infusion.Inf_Rum = c.rum;
        s.infusion.Inf_SI = c.si;
        s.infusion.Inf_Art = c.art;
        s.infusion.Inf_dcRUP = c.dcRup;
        s.v.InfRum_RUP_CP = c.rupCp;
        s.infusion.Inf_AA_g[at(A::Met)] = 10;
        supply(s);
        EXPECT_NEAR(s.v.Du_AA[at(A::Met)] - base.v.Du_AA[at(A::Met)], c.moreDuodenal, 1e-9) << c.site;
        EXPECT_NEAR(s.v.Abs_AA_g[at(A::Met)] - base.v.Abs_AA_g[at(A::Met)], c.moreAbsorbed, 1e-9) << c.site;
    }
}

TEST(NasemAminoAcidSupply, TotalsAndSumsOfSquares) {
    NasemState s = bare("Lactating Cow");
    // With no feed and no microbial protein, the absorbed amounts below come from the infusion
    // alone.
    s.v.Du_MiTP_g = 0;
    nasemAminoAcidFlowStage(s);
    // Set after the flow stage on purpose of the sums: the absorption stage has to pick up a blood
    // infusion by itself.
    s.infusion.Inf_Art = 1;
    s.infusion.Inf_AA_g[at(A::His)] = 10;
    s.infusion.Inf_AA_g[at(A::Thr)] = 3;
    s.v.An_MPIn_g = 0;
    nasemAbsorbedAminoAcidStage(s);
    // Squares are summed per amino acid, not taken of the sum: histidine gives 10² = 100, and
    // threonine's 3² = 9 enters just the group whose name ends in T. The group with R stays at 100
    // because no arginine is supplied.
    EXPECT_EQ(s.v.Abs_EAA2_HILKM_g, 100);
    EXPECT_EQ(s.v.Abs_EAA2_RHILKM_g, 100);
    EXPECT_EQ(s.v.Abs_EAA2_HILKMT_g, 109);
    EXPECT_EQ(s.v.Abs_EAA_g, 13);
    // Nonessential supply is the remainder of metabolizable protein after the essential amino
    // acids, 0 - 13, and is not held at 0.
    EXPECT_EQ(s.v.Abs_neAA_g, -13);
}

// Runs two feeds per animal, a roughage and a mineral, and checks the coefficients the stage
// writes back into the feed rows. The heifer keeps the feed's own values except for roughage
// phosphorus; calves get fixed values that replace them, and which set applies depends on whether
// liquid feed is eaten.
TEST(NasemMinerals, CoefficientsByAnimal) {
    const NasemFeed roughage = nasemFeed("Kaba Yem", 0,
                                         {{C::Fd_Pinor_P, 60},
                                          {C::Fd_Porg_P, 40},
                                          {C::Fd_acCa, 0.3},
                                          {C::Fd_acNa, 0.9},
                                          {C::Fd_acK, 0.9},
                                          {C::Fd_acCl, 0.9},
                                          {C::Fd_acCu, 0.04},
                                          {C::Fd_acFe, 0.1},
                                          {C::Fd_acMn, 0.004},
                                          {C::Fd_acZn, 0.2}});
    // The copy differs from the roughage in category and phosphorus coefficient alone, so a
    // different phosphorus result can be traced to these two.
    NasemFeed mineral = roughage;
    mineral.category = FeedCategory::VitaminMineral;
    mineral[C::Fd_acPtot] = 0.7;
    struct Case {
        const char* statePhys;
        double liquidDM;
        // Ca, P (roughage), P (mineral), Na, K, Cl, Co, Cu, Fe, Mn, Zn
        std::array<double, 11> ac;
    };
    // The heifer's roughage phosphorus is weighted by form: 0.6 × 0.84 inorganic plus 0.4 × 0.68
    // organic gives 0.776, while the mineral keeps its 0.7. Cobalt counts fully for her and not at
    // all for calves.
    for (const Case& c : {Case{"Heifer", 0, {0.3, 0.776, 0.7, 0.9, 0.9, 0.9, 1, 0.04, 0.1, 0.004, 0.2}},
                          Case{"Calf", 2, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
                          Case{"Calf", 0, {0.6, 0.75, 0.75, 1, 1, 0.92, 0, 0.1, 0.1, 0.005, 0.2}}}) {
        NasemState s = bare(c.statePhys);
        s.v.Dt_DMIn_ClfLiq = c.liquidDM;
        for (const NasemFeed& f : {roughage, mineral}) {
            NasemFeedRow r;
            r.feed = f;
            // Unit intakes make an absorbed total equal to the sum of the two coefficients, which
            // the phosphorus and zinc checks below rely on.
            r.Fd_CaIn = r.Fd_PIn = r.Fd_NaIn = r.Fd_KIn = r.Fd_ClIn = 1;
            r.Fd_CoIn = r.Fd_CuIn = r.Fd_FeIn = r.Fd_MnIn = r.Fd_ZnIn = 1;
            s.feeds.push_back(r);
        }
        nasemMineralAbsorptionStage(s);
        const std::string label = std::string(c.statePhys) + " " + std::to_string(c.liquidDM);
        const NasemFeed& f = s.feeds[0].feed;
        EXPECT_NEAR(f[C::Fd_acCa], c.ac[0], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acPtot], c.ac[1], 1e-12) << label;
        EXPECT_NEAR(s.feeds[1].feed[C::Fd_acPtot], c.ac[2], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acNa], c.ac[3], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acK], c.ac[4], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acCl], c.ac[5], 1e-12) << label;
        EXPECT_EQ(s.feeds[0].Fd_acCo, c.ac[6]) << label;
        EXPECT_NEAR(f[C::Fd_acCu], c.ac[7], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acFe], c.ac[8], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acMn], c.ac[9], 1e-12) << label;
        EXPECT_NEAR(f[C::Fd_acZn], c.ac[10], 1e-12) << label;
        EXPECT_NEAR(s.v.Abs_PIn, c.ac[1] + c.ac[2], 1e-12) << label;
        EXPECT_NEAR(s.v.Abs_ZnIn, 2 * c.ac[10], 1e-12) << label;
    }
}

// Magnesium absorption falls with the logarithm of dietary potassium and with the share of
// magnesium from minerals. For the cow, 0.441 - 0.0542 × ln(12) - 0.02 = 0.2863, the last term for
// 7.5 of 30 being mineral; times 30 this absorbs 8.59. Potassium of 0 must skip the logarithm, and
// magnesium intake of 0 must not divide by itself. A calf absorbs it fully.
TEST(NasemMinerals, Magnesium) {
    struct Case {
        const char* statePhys;
        double dtK, mgIn, mgMin, acMg, absMg;
    };
    for (const Case& c :
         {Case{"Lactating Cow", 1.2, 30, 7.5, 0.28632, 8.5895}, Case{"Heifer", 0, 10, 0, 0.441, 4.41},
          Case{"Dry Cow", 1, 0, 0, 0.441 - 0.0542 * std::log(10.0), 0}, Case{"Calf", 1.2, 30, 7.5, 1, 30}}) {
        NasemState s = bare(c.statePhys);
        s.v.Dt_K = c.dtK;
        s.v.Dt_MgIn = c.mgIn;
        s.v.Dt_MgIn_min = c.mgMin;
        nasemMineralAbsorptionStage(s);
        EXPECT_NEAR(s.v.Dt_acMg, c.acMg, 5e-6) << c.statePhys;
        EXPECT_NEAR(s.v.Abs_MgIn, c.absMg, 5e-5) << c.statePhys;
    }
}

TEST(NasemEndogenousLosses, ScurfFecalAndUrinary) {
    NasemState cow = bare("Lactating Cow");
    cow.animal.An_BW = 650;
    cow.v.Fe_NPend_g = 100;
    nasemEndogenousLossStage(cow);
    // Tolerances are half a unit of the last digit written. Scurf protein is 0.2 × 650^0.6 =
    // 9.7449 g, of which 86 % is net protein and 16 % nitrogen.
    EXPECT_NEAR(cow.v.Scrf_CP_g, 9.7449, 5e-5);
    EXPECT_NEAR(cow.v.Scrf_NP_g, 8.3806, 5e-5);
    EXPECT_NEAR(cow.v.Scrf_N_g, 1.5592, 5e-5);
    EXPECT_NEAR(cow.v.Scrf_AA_g[at(A::Lys)], 0.47267, 5e-6);
    // Urinary nitrogen is 0.053 × 650 = 34.45 g, and the cow's net protein is that times 6.25.
    EXPECT_NEAR(cow.v.Ur_Nend_g, 34.45, 1e-9);
    EXPECT_NEAR(cow.v.Ur_NPend_g, 215.3125, 1e-9);
    EXPECT_NEAR(cow.v.Ur_NPend_3MH_g, 0.36534, 1e-9);
    EXPECT_NEAR(cow.v.Ur_AAEnd_g[at(A::His)], 1.60034, 5e-6);
    EXPECT_NEAR(cow.v.Ur_EAAEnd_g, 20.23909, 5e-6);
    EXPECT_NEAR(cow.v.Fe_AAMet_g[at(A::Met)], 1.73, 1e-12);

    NasemState calf = bare("Calf");
    calf.animal.An_BW = 100;
    nasemEndogenousLossStage(calf);
    EXPECT_NEAR(calf.v.Scrf_CP_g, 3.4709, 5e-5);
    // A calf's urinary protein does not follow from her nitrogen as a cow's does: 5.3 × 6.25 would
    // be 33.125, not 27.5.
    EXPECT_NEAR(calf.v.Ur_NPend_g, 27.5, 1e-9);
    EXPECT_NEAR(calf.v.Ur_Nend_g, 5.3, 1e-9);
    EXPECT_EQ(calf.v.Fe_AAMet_g[at(A::Lys)], 0);
    NasemState heifer = bare("Heifer");
    heifer.animal.An_BW = 100;
    nasemEndogenousLossStage(heifer);
    // Urinary amino acid loss depends on body weight and not on this difference between calf and
    // heifer, so equal weights must agree exactly.
    EXPECT_EQ(heifer.v.Ur_EAAEnd_g, calf.v.Ur_EAAEnd_g);
}

// The published worked example: a 650 kg cow, absorbed amino acids as listed, 55 Mcal/d DE from
// non-protein sources, 20 % digested NDF, at the reference herd level.
NasemState milkProteinExample(std::string_view statePhys, int mPrtEqn) {
    NasemState s = bare(statePhys);
    s.options.mPrt_eqn = mPrtEqn;
    s.animal.An_BW = 650;
    s.animal.An_305RHA_MlkTP = 280;
    s.animal.Trg_MilkProd = 40;
    s.animal.Trg_MilkTPp = 3.1;
    const std::array<double, kAminoAcidCount> absorbed = {130, 60, 130, 220, 170, 55, 130, 120, 35, 150};
    s.v.Abs_AA_g = absorbed;
    s.v.Abs_neAA_g = 1500;
    // The stage reads these sums of squares rather than deriving them, so they have to be kept in
    // step with the list above. The terms are His, Ile, Leu, Lys and Met; the next two sums add
    // Arg and Thr.
    s.v.Abs_EAA2_HILKM_g = 60 * 60 + 130 * 130 + 220 * 220 + 170 * 170 + 55 * 55;
    s.v.Abs_EAA2_RHILKM_g = s.v.Abs_EAA2_HILKM_g + 130 * 130;
    s.v.Abs_EAA2_HILKMT_g = s.v.Abs_EAA2_HILKM_g + 120 * 120;
    s.v.An_DEInp = 55;
    s.v.An_DigNDF = 20;
    return s;
}

// Equation 0 takes the target, 40 kg at 3.1 % = 1240 g, whatever the animal, while equation 1
// predicts for the lactating cow and gives 0 for the dry one. The regression's intermediate values
// are expected to be the same in all four cases, even where the prediction is not used.
TEST(NasemMilkProtein, PublishedExampleOfTheFirstSet) {
    struct Case {
        const char* statePhys;
        int eqn;
        double milkProtein;
    };
    for (const Case& c : {Case{"Lactating Cow", 1, 1025.05265}, Case{"Lactating Cow", 0, 1240},
                          Case{"Dry Cow", 1, 0}, Case{"Calf", 0, 1240}}) {
        NasemState s = milkProteinExample(c.statePhys, c.eqn);
        nasemMilkProteinStage(s);
        const std::string label = std::string(c.statePhys) + " " + std::to_string(c.eqn);
        EXPECT_EQ(s.v.Abs_EAA2b_g, 100825) << label;
        // Amino acids outside the five of this set join the nonessential 1500 g: 130 + 130 + 120 +
        // 35 + 150 = 565, making 2065.
        EXPECT_EQ(s.v.Abs_OthAA_g, 2065) << label;
        EXPECT_NEAR(s.v.Mlk_NPmx, 1616.989, 5e-4) << label;
        EXPECT_NEAR(s.v.Mlk_NP_TrgRatio, 0.63393, 5e-6) << label;
        EXPECT_NEAR(s.v.Mlk_NP_g, c.milkProtein, 5e-6) << label;
        EXPECT_NEAR(s.v.Mlk_CP_g, c.milkProtein / 0.95, 5e-6) << label;
        EXPECT_NEAR(s.v.Mlk_AA_g[at(A::Lys)], c.milkProtein * 0.0882, 1e-9) << label;
        EXPECT_NEAR(s.v.Trg_Mlk_NP, 1.24, 1e-12) << label;
        // The response to histidine is a parabola peaking at 326.235 g protein for 389.535 g
        // absorbed. Its slope is 2 × 326.235 / 389.535 = 1.675 and its squared term -326.235 /
        // 389.535² = -0.00215, so the four checks must stay consistent.
        EXPECT_NEAR(s.v.mPrtmx_AA[at(A::His)], 326.235, 5e-4) << label;
        EXPECT_NEAR(s.v.AA_mPrtmx[at(A::His)], 389.535, 5e-4) << label;
        EXPECT_NEAR(s.v.mPrt_k_AA[at(A::His)], 1.675, 1e-9) << label;
        EXPECT_NEAR(s.v.mPrt_k_EAA2, -0.00215, 1e-12) << label;
        EXPECT_EQ(s.v.mPrt_k_AA[at(A::Arg)], 0) << label;
    }
    NasemState cow = milkProteinExample("Lactating Cow", 1);
    nasemMilkProteinStage(cow);
    EXPECT_NEAR(cow.v.Mlk_CP_g, 1079.00279, 5e-6);
    EXPECT_NEAR(cow.v.Mlk_AA_g[at(A::Lys)], 90.4096, 5e-5);
}

// Moves the herd level away from the reference 280. Histidine's coefficient drops from 1.675 to
// 1.66663 at 10 % above and rises to 1.78052 at half, but is 0 at levels 40 and 0, where the
// predicted yield must still be finite.
TEST(NasemMilkProtein, HerdLevelRescalesTheCoefficients) {
    struct Case {
        double rha, kHis, kEAA2;
    };
    for (const Case& c :
         {Case{280 * 1.1, 1.66663, -1}, Case{140, 1.78052, -1}, Case{0, 0, 19 * 0.00215}, Case{40, 0, 0}}) {
        NasemState s = milkProteinExample("Lactating Cow", 1);
        s.animal.An_305RHA_MlkTP = c.rha;
        nasemMilkProteinStage(s);
        EXPECT_NEAR(s.v.mPrt_k_AA[at(A::His)], c.kHis, 5e-6) << c.rha;
        // A value of -1 marks cases whose squared coefficient is not compared.
        if (c.kEAA2 != -1) {
            EXPECT_NEAR(s.v.mPrt_k_EAA2, c.kEAA2, 1e-9) << c.rha;
        }
        EXPECT_TRUE(std::isfinite(s.v.Mlk_NP_g)) << c.rha;
    }
}

// The second set brings arginine into the squared term and gives it a coefficient; the third does
// so for threonine and drops the coefficient of non-protein energy.
TEST(NasemMilkProtein, OtherSets) {
    NasemState two = milkProteinExample("Lactating Cow", 2);
    nasemMilkProteinStage(two);
    EXPECT_EQ(two.v.Abs_EAA2b_g, 100825 + 130 * 130);
    EXPECT_NEAR(two.v.mPrt_k_AA[at(A::Arg)], 0.8175, 1e-9);

    NasemState three = milkProteinExample("Lactating Cow", 3);
    nasemMilkProteinStage(three);
    EXPECT_EQ(three.v.Abs_EAA2b_g, 100825 + 120 * 120);
    EXPECT_NEAR(three.v.mPrt_k_AA[at(A::Thr)], 1.36, 1e-9);
    EXPECT_EQ(three.v.mPrt_k_DEInp, 0);
    NasemState moreNdfEnergy = milkProteinExample("Lactating Cow", 3);
    moreNdfEnergy.v.An_DENDFIn = 1;
    nasemMilkProteinStage(moreNdfEnergy);
    // One more Mcal from digested NDF adds 5.43 g milk protein in the third set and leaves the
    // maximum unchanged.
    EXPECT_NEAR(moreNdfEnergy.v.Mlk_NP_g - three.v.Mlk_NP_g, 5.43, 1e-9);
    EXPECT_EQ(moreNdfEnergy.v.Mlk_NPmx, three.v.Mlk_NPmx);
}

}  // namespace
}  // namespace navo
