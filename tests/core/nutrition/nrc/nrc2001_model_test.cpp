// The NRC 2001 dairy model against the publication's equations worked by hand: pregnancy, milk, intake,
// growth, reserves, minerals and the calf; its rows, limit rules, descriptions and reports; the pages'
// inputs and OK check; and its run with a scripted dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>

#include "core/common/utf8_text.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/nrc2001_model.h"
#include "core/nutrition/nrc/nrc2001_report.h"
#include "core/nutrition/nrc/nrc2001_rows.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/number_field.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_loader.h"
#include "support/model_report_checks.h"
#include "support/number_text.h"
#include "support/ration_files.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using enum Nrc2001Animal;

// The worked cow: 600 kg, 30 kg milk of 3.5 % fat, 3.2 % protein and 4.8 % lactose in week 20.
Nrc2001Inputs cowInputs() {
    Nrc2001Inputs in;
    in.cAnimalType = LactatingCow;
    in.nAgeMonths = 48;
    in.nBodyWeight = 600;
    in.nBodyCondition = 3;
    in.nAgeFirstCalving = 24;
    in.nCalvingInterval = 12;
    in.cBreed = "Holstein";
    in.nMatureWeight = 682;
    in.nCalfBirthWeight = 42.8;
    in.nTemperature = 20;
    in.nPrevTemperature = 20;
    in.nWindSpeed = 1;
    in.nForageNdfPct = 17;
    in.nRationFatPct = 3;
    in.nRationTdnPct = 60;
    in.nHairDepth = 0.5;
    in.lNightCooling = false;
    in.nDaysInMilk = 140;
    in.nLactationNumber = 3;
    in.nMilkYield = 30;
    in.nMilkFat = 3.5;
    in.nMilkProtein = 3.2;
    in.nMilkLactose = 4.8;
    return in;
}

Nrc2001Inputs dryCowInputs() {
    Nrc2001Inputs in = cowInputs();
    in.cAnimalType = DryCow;
    in.nDaysInMilk = 0;
    in.nLactationNumber = 0;
    in.nMilkYield = in.nMilkFat = in.nMilkProtein = in.nMilkLactose = 0;
    in.nDaysPregnant = 250;
    return in;
}

// The worked heifer: open, 12 months, 300 kg, Holstein of 682 kg, first calving at 24 months.
Nrc2001Inputs heiferInputs() {
    Nrc2001Inputs in = dryCowInputs();
    in.cAnimalType = ReplacementHeifer;
    in.nAgeMonths = 12;
    in.nBodyWeight = 300;
    in.nDaysPregnant = 0;
    in.lGainFromModel = true;
    return in;
}

Nrc2001Inputs calfInputs(Nrc2001CalfFeeding feeding = Nrc2001CalfFeeding::ReplacementMilk, double t = 20) {
    Nrc2001Inputs in;
    in.cAnimalType = YoungCalf;
    in.nCalfWeight = 50;
    in.nCalfTemperature = t;
    in.nTargetGain = 500;
    in.cCalfFeeding = feeding;
    return in;
}

TEST(Nrc2001Model, PregnancyOfACalfOf45Kg) {
    struct Case {
        int days;
        int stored;
        double cw, me, nel, mp;
    };
    const Case cases[] = {
        {250, 250, 57.900, 5.4271, 3.4734, 313.03},
        {300, 279, 77.185, 6.0859, 3.8949, 373.67},  // past term: counted as day 279
        {189, 189, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto p = nrc2001Pregnancy(c.days, 45);
        EXPECT_EQ(p.nDaysPregnant, c.stored) << c.days;
        EXPECT_NEAR(p.nConceptusWeight, c.cw, 5e-4) << c.days;
        EXPECT_NEAR(p.nPregnancyMe, c.me, 5e-5) << c.days;
        EXPECT_NEAR(p.nPregnancyNel, c.nel, 5e-5) << c.days;
        EXPECT_NEAR(p.nPregnancyMp, c.mp, 5e-3) << c.days;
        EXPECT_DOUBLE_EQ(p.nPregnancyGain, c.days < 190 ? 0 : 665);
    }
}

TEST(Nrc2001Model, MilkEnergyProteinAndFatCorrectedMilk) {
    const auto l = nrc2001Lactation(30, 3.5, 3.2, 4.8);
    EXPECT_NEAR(l.nMilkEnergy, 0.702965, 1e-6);
    EXPECT_NEAR(l.nLactationNel, 21.089, 5e-4);
    EXPECT_NEAR(l.nLactationMp, 1432.8, 0.05);
    EXPECT_NEAR(l.nFcm4, 27.75, 1e-9);
    EXPECT_NEAR(nrc2001Lactation(30, 3.5, 3.2, 0).nMilkEnergy, 0.705365, 1e-6);
    EXPECT_DOUBLE_EQ(nrc2001Lactation(0, 3.5, 3.2, 4.8).nFcm4, 0);
}

// Milk protein on the basis the user chose: a crude figure is 0.93 x true protein before the milk's
// energy (which counts the crude protein, true / 0.93) and the MP of its true-protein yield.
TEST(Nrc2001Model, MilkProteinOnTheBasisTyped) {
    EXPECT_DOUBLE_EQ(nrc2001TrueProtein(3.40, false), 0.93 * 3.40);
    EXPECT_DOUBLE_EQ(nrc2001TrueProtein(3.16, true), 3.16);

    // A 600 kg cow in day 60 on a ration of TDN 70 % giving 45 kg of milk of 3.50 % fat and 4.85 %
    // lactose, typed as crude protein 3.23 and as her true-protein twin 0.93 x 3.23 = 3.0039: the same
    // lactation and totals. By hand: NEL 45 x (0.0929 x 3.5 + 0.0547 x 3.23 + 0.0395 x 4.85) = 31.2033
    // Mcal, MP 45 x 3.0039 / 100 / 0.67 x 1000 = 2017.54 g; 3.23 taken as true protein gave 31.80 Mcal,
    // 2169.4 g, total MP 3025 g and CP 4389 g.
    Nrc2001Inputs crude = cowInputs();
    crude.nRationTdnPct = 70;
    crude.nDaysInMilk = 60;
    crude.nMilkYield = 45;
    crude.nMilkFat = 3.5;
    crude.nMilkLactose = 4.85;
    crude.nMilkProtein = 3.23;
    Nrc2001Inputs twin = crude;
    twin.lTrueProtein = true;
    twin.nMilkProtein = 0.93 * 3.23;
    const auto a = computeNrc2001(crude);
    const auto b = computeNrc2001(twin);
    EXPECT_NEAR(a.lactation.nLactationNel, 31.2033, 5e-5);
    EXPECT_NEAR(a.lactation.nLactationMp, 2017.54, 5e-3);
    EXPECT_NEAR(a.lactation.nMilkProteinYield, 45 * 0.93 * 3.23 / 100, 1e-12);
    EXPECT_NEAR(b.lactation.nLactationNel, a.lactation.nLactationNel, 1e-9);
    EXPECT_NEAR(b.lactation.nLactationMp, a.lactation.nLactationMp, 1e-9);
    EXPECT_NEAR(b.totals.nNelRequirement, a.totals.nNelRequirement, 1e-9);
    EXPECT_NEAR(b.totals.nMpRequirement, a.totals.nMpRequirement, 1e-9);
    EXPECT_NEAR(b.totals.nRupRequirement, a.totals.nRupRequirement, 1e-9);
    EXPECT_NEAR(b.totals.nCpRequirement, a.totals.nCpRequirement, 1e-9);
    EXPECT_NEAR(a.totals.nMpRequirement, 2873.4, 0.05);
    EXPECT_NEAR(a.totals.nCpRequirement, 4199.1, 0.05);
    // Her "Gerçek protein" 3.00 twin, checked by hand: 31.19 Mcal, 2015 g, 2871 g, 4196 g.
    twin.nMilkProtein = 3.00;
    const auto t = computeNrc2001(twin);
    EXPECT_NEAR(t.lactation.nLactationNel, 31.1930, 5e-4);
    EXPECT_NEAR(t.lactation.nLactationMp, 2014.93, 5e-3);
    EXPECT_NEAR(t.totals.nMpRequirement, 2870.8, 0.05);
    EXPECT_NEAR(t.totals.nCpRequirement, 4195.8, 0.05);

    // The default "Ham protein" 3.40 of the worked cow (30 kg, 3.5 % fat, 4.8 % lactose): true protein
    // 3.162 %, NEL 30 x (0.32515 + 0.0547 x 3.40 + 0.1896) = 21.0219 Mcal, MP 30 x 3.162 / 100 / 0.67 x
    // 1000 = 1415.82 g; as true protein the same 3.40 gives 1522.39 g.
    Nrc2001Inputs cow = cowInputs();
    cow.nMilkProtein = 3.40;
    const auto r = computeNrc2001(cow);
    EXPECT_NEAR(r.lactation.nLactationNel, 21.0219, 5e-5);
    EXPECT_NEAR(r.lactation.nLactationMp, 1415.82, 5e-3);
    cow.lTrueProtein = true;
    EXPECT_NEAR(computeNrc2001(cow).lactation.nLactationMp, 1522.39, 5e-3);
}

TEST(Nrc2001Model, IntakeAndEnergyOfTheRation) {
    EXPECT_NEAR(nrc2001NEmFromTdn(0.60), 1.30965, 5e-6);
    EXPECT_NEAR(nrc2001NEgFromTdn(0.60), 0.73607, 5e-6);
    // The published lactating-cow equation, whole weeks of lactation: day 140 is week 20.
    const auto in = cowInputs();
    EXPECT_NEAR(nrc2001DryMatterIntake(in, 0, 27.75, 20, 1.3).nDmiLactating, 21.824, 5e-4);
    EXPECT_NEAR(computeNrc2001(in).intake.nDmi, 21.824, 5e-4);

    // Heifer intake: temperature and mud act before day 259, the pregnancy factor between 210 and 259.
    auto heifer = heiferInputs();
    const double base = nrc2001DryMatterIntake(heifer, 0, 0, 0, 1.3).nDmiHeifer;
    EXPECT_NEAR(nrc2001DryMatterIntake(heifer, 230, 0, 0, 1.3).nDmiHeifer, 0.95 * base, 1e-9);
    heifer.cCoatCondition = Nrc2001Coat::WetMatted;
    heifer.nTemperature = 35.1;
    EXPECT_NEAR(nrc2001DryMatterIntake(heifer, 0, 0, 0, 1.3).nDmiHeifer, base * 0.85 * 0.65, 1e-9);
    EXPECT_NEAR(nrc2001DryMatterIntake(heifer, 259, 0, 0, 1.3).nDmiHeifer,
                (1.71 - 0.69 * std::exp(0.35 * -21)) / 100 * 300, 1e-9);
}

TEST(Nrc2001Model, DiscountOfTheRationEnergy) {
    // The cow's maintenance TDN is 0.035 x 600^0.75 kg; intakes at one and three times it.
    const double maintenanceTdn = 0.035 * std::pow(600, 0.75);
    struct Case {
        double tdn, level, discount;
    };
    for (const auto& c : {Case{58, 3, 1}, Case{70, 3, 65.4 / 70}, Case{70, 1, 1}, Case{61, 3, 60.0 / 61}}) {
        auto in = cowInputs();
        in.nRationTdnPct = c.tdn;
        const double dmi = c.level * maintenanceTdn / (c.tdn / 100);
        const auto s = nrc2001EnergySupply(in, dmi, 0);
        EXPECT_NEAR(s.nIntakeLevel, c.level, 1e-9) << c.tdn;
        EXPECT_NEAR(s.nDiscount, c.discount, 1e-9) << c.tdn << " at " << c.level;
    }
}

TEST(Nrc2001Model, MaintenanceActivityAndStress) {
    const auto maintenance = [](Nrc2001Inputs in, double dmi = 20) {
        const auto s = nrc2001EnergySupply(in, dmi, 0.7 * dmi);
        return nrc2001Maintenance(in, nrc2001Pregnancy(in.nDaysPregnant, in.nCalfBirthWeight), s, 0.7 * dmi);
    };
    // The thermoneutral cow: 0.08 x BW^0.75.
    const auto cow = maintenance(cowInputs());
    EXPECT_NEAR(cow.nNEmRequirement, 0.08 * std::pow(600, 0.75), 1e-9);
    EXPECT_DOUBLE_EQ(cow.nNEmColdStress, 0);

    struct Case {
        const char* what;
        std::function<void(Nrc2001Inputs&)> change;
        double activityPerKg;
    };
    const Case activity[] = {
        {"housed on hills", [](auto& in) { in.cTopography = Nrc2001Topography::Hilly; }, 0},
        {"grazing cow, no trips", [](auto& in) { in.lGrazing = true; }, 0.0012},
        {"grazing cow, 2 trips of 500 m",
         [](auto& in) {
             in.lGrazing = true;
             in.nWalkDistance = 500;
             in.nOneWayTrips = 2;
         },
         0.0012 + 0.5 * 2 * 0.00045},
        {"grazing heifer, flat",
         [](auto& in) {
             in.cAnimalType = ReplacementHeifer;
             in.lGrazing = true;
         },
         0.0025},
        {"grazing heifer, hilly",
         [](auto& in) {
             in.cAnimalType = ReplacementHeifer;
             in.lGrazing = true;
             in.cTopography = Nrc2001Topography::Hilly;
         },
         0.0085},
    };
    for (const auto& c : activity) {
        auto in = cowInputs();
        c.change(in);
        EXPECT_NEAR(maintenance(in).nActivityNEm, c.activityPerKg * 600, 1e-9) << c.what;
    }

    struct Heat {
        Nrc2001HeatStress stress;
        double t, factor;
    };
    for (const auto& h :
         {Heat{Nrc2001HeatStress::OpenMouth, 29.9, 1}, Heat{Nrc2001HeatStress::None, 35, 1},
          Heat{Nrc2001HeatStress::RapidShallow, 30, 1.07}, Heat{Nrc2001HeatStress::OpenMouth, 30, 1.18}}) {
        auto in = cowInputs();
        in.cHeatStress = h.stress;
        in.nTemperature = h.t;
        EXPECT_DOUBLE_EQ(maintenance(in).nHeatStressFactor, h.factor) << h.t;
    }

    // A heifer of 6 months has the tissue insulation 6.5; cold weather brings cold stress; condition
    // scores 1 and 5 give the heifer's condition factors 0.8 and 1.2.
    auto calfHeifer = heiferInputs();
    calfHeifer.nAgeMonths = 6;
    calfHeifer.nBodyWeight = 150;
    calfHeifer.nTemperature = -20;
    calfHeifer.nBodyCondition = 1;
    const auto cold = maintenance(calfHeifer, 4);
    EXPECT_DOUBLE_EQ(cold.nTissueInsulation, 6.5);
    EXPECT_DOUBLE_EQ(cold.nCompFactor, 0.8);
    EXPECT_GT(cold.nNEmColdStress, 0);
    calfHeifer.nBodyCondition = 5;
    EXPECT_DOUBLE_EQ(maintenance(calfHeifer, 4).nCompFactor, 1.2);
    calfHeifer.nTemperature = 20;
    EXPECT_DOUBLE_EQ(maintenance(calfHeifer, 4).nNEmColdStress, 0);

    // No intake: no density, no partition, but the basal requirement stands.
    auto in = cowInputs();
    const auto none = nrc2001Maintenance(in, {}, nrc2001EnergySupply(in, 0, 0), 0);
    EXPECT_DOUBLE_EQ(none.nDietNEm, 0);
    EXPECT_DOUBLE_EQ(none.nNEgAvailable, 0);
    EXPECT_NEAR(none.nNEmRequirement, 0.08 * std::pow(600, 0.75), 1e-9);
}

TEST(Nrc2001Model, FibreFatAndNonFibreLimits) {
    struct Case {
        double milk, forage;
        double ndfPct, nfcMaxPct, nfcMinPct, fatMax;
    };
    const Case cases[] = {
        {40, 17, 29, 42, 40, 1200},  // the yield band's 42 % beats the forage table's 40 %
        {20, 19, 25, 44, 35, 800},
        {0, 15, 33, 36, 30, 0},  // a dry cow: no fat maximum
        {60, 16, 31, 42, 40, 1400},
    };
    for (const auto& c : cases) {
        Nrc2001Totals t;
        nrc2001FibreLimits(t, 20, c.milk, c.forage);
        EXPECT_DOUBLE_EQ(t.nNdfMinPct, c.ndfPct) << c.milk;
        EXPECT_DOUBLE_EQ(t.nNfcMaxPct, c.nfcMaxPct) << c.milk;
        EXPECT_DOUBLE_EQ(t.nNfcMinPct, c.nfcMinPct) << c.milk;
        EXPECT_DOUBLE_EQ(t.nFatMax, c.fatMax) << c.milk;
        EXPECT_DOUBLE_EQ(t.nFatMin, 400) << c.milk;
        EXPECT_DOUBLE_EQ(t.nNfcMax, 20 * c.nfcMaxPct / 100) << c.milk;
    }
}

TEST(Nrc2001Model, HeiferTargetsAndGrowth) {
    const auto in = heiferInputs();
    const auto t = nrc2001TargetWeights(in, 682, 0, 0);
    EXPECT_NEAR(t.nAgeBreeding, 14.789, 5e-4);
    EXPECT_NEAR(t.nTargetAdg, 0.8856, 5e-5);
    const auto g = nrc2001Growth(in, 682, t, Nrc2001Pregnancy{}, 5, 0, 1, 0.5);
    EXPECT_NEAR(g.nEqsbw, 210.26, 5e-3);
    EXPECT_NEAR(g.nRetainedEnergy, 2.5615, 5e-4);
    EXPECT_NEAR(g.nNPg, 152.54, 5e-3);
    EXPECT_NEAR(g.nMpGrowth, 256.68, 0.01);
    EXPECT_NEAR(g.nMeAllowableGain, 1.6224, 5e-4);
    EXPECT_DOUBLE_EQ(g.nNEgRequirement, g.nRetainedEnergy);

    // A typed gain counts when the model is not asked; an open heifer past breeding age gets no target.
    auto typed = in;
    typed.lGainFromModel = false;
    typed.nTargetGain = 700;
    EXPECT_NEAR(nrc2001Growth(typed, 682, t, {}, 0, 0, 1, 0.5).nSwg, 0.96 * 0.7, 1e-12);
    typed.nAgeMonths = 16;
    EXPECT_DOUBLE_EQ(nrc2001TargetWeights(typed, 682, 0, 0).nTargetAdg, 0);
    // A 999 kg "heifer" of a 300 kg breed gaining 3 kg a day: the equation's net protein for gain is
    // negative, and her MP total would fall below her maintenance, even below 0; none is asked.
    typed.nBodyWeight = 999;
    typed.nTargetGain = 3000;
    EXPECT_DOUBLE_EQ(nrc2001Growth(typed, 300, t, {}, 0, 0, 1, 0.5).nNPg, 0);
}

TEST(Nrc2001Model, ReservesOfA600KgCow) {
    const double loss[] = {0, 346, 369, 386, 399};
    const double gain[] = {431, 447, 459, 468, 0};
    for (int score = 1; score <= 5; ++score) {
        const auto r = nrc2001Reserves(576, (score - 1) * 2 + 1);
        EXPECT_NEAR(r.nBcsLossNel, loss[score - 1], 0.5) << score;
        EXPECT_NEAR(r.nBcsGainNel, gain[score - 1], 0.5) << score;
    }
}

TEST(Nrc2001Model, MineralTerms) {
    auto in = dryCowInputs();
    const auto at = [&in](int days) { return nrc2001Minerals(in, days, 12, 0, 0); };
    EXPECT_NEAR(mineral(at(191), Nrc2001Mineral::Ca).pregnancy, 2.3378, 5e-5);
    EXPECT_NEAR(mineral(at(190), Nrc2001Mineral::P).pregnancy, 1.7623, 5e-5);
    EXPECT_DOUBLE_EQ(mineral(at(190), Nrc2001Mineral::Ca).pregnancy, 0);
    EXPECT_DOUBLE_EQ(mineral(at(0), Nrc2001Mineral::Cu).pregnancy, 0);
    EXPECT_DOUBLE_EQ(mineral(at(99), Nrc2001Mineral::Cu).pregnancy, 0.5);
    EXPECT_DOUBLE_EQ(mineral(at(225), Nrc2001Mineral::Cu).pregnancy, 2.0);
    // Sulphur, cobalt and selenium follow the intake; vitamin E of a housed dry cow 1.6 IU per kg.
    const auto m = at(250);
    EXPECT_DOUBLE_EQ(mineral(m, Nrc2001Mineral::S).total, 24);
    EXPECT_DOUBLE_EQ(mineral(m, Nrc2001Mineral::Co).total, 0.11 * 12);
    EXPECT_DOUBLE_EQ(mineral(m, Nrc2001Mineral::VitE).total, 960);
    EXPECT_DOUBLE_EQ(mineral(m, Nrc2001Mineral::Mo).total, 0);
    // Breed factors of calcium in milk.
    auto cow = cowInputs();
    for (const auto& [breed, perKg] : {std::pair{"Holstein", 1.22}, {"Jersey", 1.45}, {"Ayrshire", 1.37}}) {
        cow.cBreed = breed;
        EXPECT_DOUBLE_EQ(mineral(nrc2001Minerals(cow, 0, 20, 0, 0), Nrc2001Mineral::Ca).lactation,
                         perKg * 30);
    }
}

TEST(Nrc2001Model, YoungCalf) {
    const auto warm = nrc2001Calf(calfInputs(Nrc2001CalfFeeding::MilkAndStarter, 20));
    const auto cold = nrc2001Calf(calfInputs(Nrc2001CalfFeeding::MilkAndStarter, -12));
    EXPECT_NEAR(cold.nCalfNEm, warm.nCalfNEm * 1.81, 1e-9);
    EXPECT_NEAR(warm.nCalfNEm, 0.086 * std::pow(50, 0.75), 1e-9);
    EXPECT_GT(cold.nDmi, warm.nDmi);
    EXPECT_NEAR(cold.nCalfStarterDmi, 0.4 * cold.nDmi, 1e-12);
    struct Band {
        double t, factor;
    };
    for (const auto& b : {Band{15, 0.13}, {15.5, 0}, {-10, 0.81}, {-15, 0.94}, {-29.9, 1.21}, {-30, 1.34}})
        EXPECT_DOUBLE_EQ(nrc2001CalfColdFactor(b.t), b.factor) << b.t;
    const auto milk = nrc2001Calf(calfInputs());
    const auto veal = nrc2001Calf(calfInputs(Nrc2001CalfFeeding::VealMilk));
    EXPECT_DOUBLE_EQ(milk.nSwg, 0.48);
    EXPECT_DOUBLE_EQ(veal.nDmi, milk.nDmi);
    EXPECT_DOUBLE_EQ(veal.nCalfDe, milk.nCalfMe / 0.93);
    EXPECT_DOUBLE_EQ(milk.nCalfStarterDmi, 0);
    // Cold raises a milk-fed calf's maintenance ME with its NEm: at -12 °C by 81 % of 0.1 BW^0.75.
    EXPECT_NEAR(nrc2001Calf(calfInputs(Nrc2001CalfFeeding::ReplacementMilk, -12)).nCalfMe - milk.nCalfMe,
                0.81 * 0.1 * std::pow(50, 0.75), 1e-9);
    // The calf's minerals are shares of its intake.
    const auto r = computeNrc2001(calfInputs(Nrc2001CalfFeeding::MilkAndStarter));
    EXPECT_DOUBLE_EQ(mineral(r.minerals, Nrc2001Mineral::Ca).total, 7 * r.calf.nDmi);
    EXPECT_DOUBLE_EQ(mineral(r.minerals, Nrc2001Mineral::VitA).total, 0.11 * 50);
    EXPECT_DOUBLE_EQ(mineral(r.minerals, Nrc2001Mineral::Ca).fecal, 0);
}

// The calf's energy of gain takes its live gain: a calf of 40 kg gaining 0.4 kg/d on milk needs
// 0.1 x 40^0.75 + 0.84 x 40^0.355 x 0.4^1.2 = 1.5905 + 1.0363 = 2.627 Mcal ME (2.63 in the published
// calf tables; the shrunk gain 0.384 gave 2.577) and 0.69 x 1.0363 = 0.7150 Mcal NEg. The starter and
// weaned programmes take the same NEg; the calf's minerals still read the shrunk gain.
TEST(Nrc2001Model, YoungCalfEnergyOfGainOnItsLiveGain) {
    auto in = calfInputs();
    in.nCalfWeight = 40;
    in.nTargetGain = 400;
    const auto milk = nrc2001Calf(in);
    EXPECT_NEAR(milk.nCalfNEg, 0.71504, 5e-5);
    EXPECT_NEAR(milk.nCalfMe, 2.6268, 5e-4);
    EXPECT_NEAR(milk.nCalfDe, 2.6268 / 0.96, 5e-4);
    EXPECT_NEAR(milk.nDmi, 2.6268 / 4.75, 5e-4);
    EXPECT_DOUBLE_EQ(milk.nSwg, 0.384);
    in.cCalfFeeding = Nrc2001CalfFeeding::MilkAndStarter;
    const auto starter = nrc2001Calf(in);
    EXPECT_NEAR(starter.nCalfMe, 0.086 * std::pow(40, 0.75) / 0.825 + 0.71504 / 0.652, 5e-4);
    in.cCalfFeeding = Nrc2001CalfFeeding::Weaned;
    EXPECT_NEAR(nrc2001Calf(in).nCalfMe, 0.086 * std::pow(40, 0.75) / 0.75 + 0.71504 / 0.57, 5e-4);
}

// A calf's table gives dietary amounts per kg of its intake: its rows take them as they are (not divided
// by absorption coefficients), vitamins D and E follow its intake, and no lower limit lies above its
// upper one.
TEST(Nrc2001Rows, CalfMineralsAndVitaminsAreDietaryPerKgOfIntake) {
    struct Case {
        Nrc2001CalfFeeding feeding;
        double weight;
        double ca, p;  // g per kg DM
    };
    const Case cases[] = {
        {Nrc2001CalfFeeding::ReplacementMilk, 42, 10, 7.5 / 0.9},
        {Nrc2001CalfFeeding::MilkAndStarter, 42, 7, 4.5 / 0.78},
        {Nrc2001CalfFeeding::MilkAndStarter, 75, 7, 4.5 / 0.78},
    };
    for (const auto& c : cases) {
        auto in = calfInputs(c.feeding);
        in.nCalfWeight = c.weight;
        const auto r = computeNrc2001(in);
        const double dmi = r.calf.nDmi;
        SCOPED_TRACE(std::to_string(c.weight) + " kg, " + std::to_string(dmi) + " kg DM");
        const auto set = nrc2001RequirementSet(r);
        EXPECT_TRUE(set.capped.empty());
        const auto row = [&set](const char* name) {
            for (const auto& candidate : set.rows)
                if (trimText(candidate.name) == name) return candidate;
            return RequirementRow{};
        };
        EXPECT_EQ(row("KALSIYUM").lower, requirementCell(c.ca * dmi));
        EXPECT_EQ(row("KALSIYUM").upper, requirementCell(18 * dmi));
        EXPECT_EQ(row("FOSFOR").lower, requirementCell(c.p * dmi));
        EXPECT_EQ(row("VIT-D").lower, requirementCell(600 * dmi));
        EXPECT_EQ(row("VIT-E").lower, requirementCell(50 * dmi));
        for (const auto& limited : set.rows) {
            if (isBlank(limited.lower) || isBlank(limited.upper)) continue;
            EXPECT_LE(test::number(limited.lower), test::number(limited.upper)) << trimText(limited.name);
        }
    }
    // A milk-fed calf eating 0.56 kg DM needs about 335 IU of vitamin D a day.
    Nrc2001Result r;
    r.in = calfInputs();
    r.calf.nDmi = 0.56;
    r.minerals = nrc2001Minerals(r.in, 0, 0.56, 0, 0);
    EXPECT_NEAR(mineral(r.minerals, Nrc2001Mineral::VitD).total * 1000, 336, 1e-9);
    EXPECT_NEAR(mineral(r.minerals, Nrc2001Mineral::VitE).total, 28, 1e-9);
    // Calcium of 10 g/day gives a lower limit of 10.0 g (a cow's would be 25.0), chlorine 2 g/day 2.0.
    r.minerals[0].total = 10;
    r.minerals[3].total = 2;
    r.calf.nDmi = 1;
    const auto set = nrc2001RequirementSet(r);
    for (const auto& row : set.rows) {
        if (trimText(row.name) == "KALSIYUM") {
            EXPECT_EQ(row.lower, "     10.000");
        }
        if (trimText(row.name) == "KLOR") {
            EXPECT_EQ(row.lower, "      2.000");
        }
    }
}

TEST(Nrc2001Model, BreedWeights) {
    EXPECT_DOUBLE_EQ(MW_FROM_BREED("Holstein"), 682);
    EXPECT_DOUBLE_EQ(MW_FROM_BREED("Jersey"), 454);
    EXPECT_DOUBLE_EQ(MW_FROM_BREED(""), 0);
    EXPECT_DOUBLE_EQ(CBW_FROM_MW(682), 0.06275 * 682);
}

TEST(Nrc2001Rows, LimitRules) {
    struct Case {
        double requirement, upper;
        bool margin;
        double lower;
        bool capped;
    };
    const Case cases[] = {
        {220, 200, true, 198, false},  // at or above the upper: a tenth lower
        {199, 200, true, 199, false},
        {250, 200, true, 200, true},   // a tenth lower is still above: cut to the upper
        {250, 200, false, 200, true},  // heifer: no margin, cut
        {200, 200, false, 200, false},
        {24.0990, 24.0856, false, 24.0856, true},  // a hair above, although both round to 24.1
    };
    for (const auto& c : cases) {
        const auto limit = nrc2001Limit(c.requirement, c.upper, c.margin);
        EXPECT_DOUBLE_EQ(limit.lower, c.lower) << c.requirement;
        EXPECT_DOUBLE_EQ(limit.upper, c.upper) << c.requirement;
        EXPECT_EQ(limit.capped, c.capped) << c.requirement;
    }
}

// A Jersey heifer of 16 months and 141 kg, 263 days pregnant, gaining 1247 g/d, needs 24.0990 g of
// phosphorus where her intake allows 24.0856 (and more calcium than it allows): the lower limit is cut
// to the upper one and the row named, so that the two cells, written to three decimals, never make the
// row infeasible.
TEST(Nrc2001Rows, ALowerLimitAHairAboveItsUpperIsCut) {
    Nrc2001Inputs in = heiferInputs();
    in.cBreed = "Jersey";
    in.nMatureWeight = 454;
    in.nCalfBirthWeight = CBW_FROM_MW(454);
    in.nAgeMonths = 16;
    in.nBodyWeight = 141;
    in.nDaysPregnant = 263;
    in.lGainFromModel = false;
    in.nTargetGain = 1247;
    const auto r = computeNrc2001(in);
    EXPECT_NEAR(nrc2001DietaryRequirement(r.minerals, Nrc2001Mineral::P), 24.0990, 5e-5);
    EXPECT_NEAR(r.intake.nDmi * 0.01 * 1000, 24.0856, 5e-5);
    const auto set = nrc2001RequirementSet(r);
    EXPECT_NE(std::find(set.capped.begin(), set.capped.end(), "FOSFOR"), set.capped.end());
    for (const auto& row : set.rows) {
        if (trimText(row.name) != "FOSFOR") continue;
        EXPECT_EQ(row.lower, "     24.086");
        EXPECT_EQ(row.upper, "     24.086");
    }
}

TEST(Nrc2001Rows, CowCalciumAtAnIntakeOf20Kg) {
    Nrc2001Result r;
    r.in = cowInputs();
    r.intake.nDmi = 20;
    r.minerals = nrc2001Minerals(r.in, 0, 20, 0, 0);
    const auto calcium = [&r](double absorbed) {
        r.minerals[0].total = absorbed;
        return nrc2001RequirementSet(r);
    };
    auto set = calcium(79.6);  // 199 g dietary: below the upper limit, the requirement itself
    ASSERT_EQ(set.rows.size(), 22u);
    EXPECT_EQ(trimText(set.rows[11].name), "KALSIYUM");
    EXPECT_EQ(set.rows[11].lower, "    199.000");
    EXPECT_EQ(set.rows[11].upper, "    200.000");
    EXPECT_TRUE(set.capped.empty());
    // Past it the upper limit is the lower one too, not a tenth below the requirement (198).
    set = calcium(88);  // 220 g dietary
    EXPECT_EQ(set.rows[11].lower, "    200.000");
    EXPECT_EQ(set.rows[11].upper, "    200.000");
    EXPECT_EQ(set.capped, (std::vector<std::string>{"KALSIYUM"}));
    set = calcium(100);  // 250 g dietary
    EXPECT_EQ(set.rows[11].lower, "    200.000");
    EXPECT_EQ(set.rows[11].upper, "    200.000");
    EXPECT_EQ(set.capped, (std::vector<std::string>{"KALSIYUM"}));
    // A dry cow may take 1.8 % of her intake as calcium; sodium comes before potassium.
    r.in.cAnimalType = DryCow;
    set = calcium(1);
    EXPECT_EQ(set.rows[11].upper, "    360.000");
    EXPECT_EQ(trimText(set.rows[13].name), "SODYUM");
}

// A fresh cow's calcium passes her 1 %-of-intake upper limit as her milk rises: from there the lower limit
// is the upper one, so it never falls with more milk (600 kg, lactation 3, day 10: at 21 kg the
// requirement, 111.75 g; at 22 kg the upper limit, 114.30 g, not 90 % of her 114.80 g, 103.32 g), and the
// row is named in the transfer's notice.
TEST(Nrc2001Rows, AFreshCowsCalciumLowerLimitNeverFallsWithMoreMilk) {
    const auto rowsAt = [](double milk) {
        Nrc2001Inputs in = cowInputs();
        in.nDaysInMilk = 10;
        in.nMilkYield = milk;
        return nrc2001RequirementSet(computeNrc2001(in));
    };
    double before = 0;
    for (int tenth = 150; tenth <= 300; tenth += 5) {
        const auto set = rowsAt(tenth / 10.0);
        const RequirementRow& calcium = set.rows[11];
        ASSERT_EQ(trimText(calcium.name), "KALSIYUM");
        const double lower = test::number(calcium.lower);
        EXPECT_GE(lower, before) << tenth / 10.0 << " kg";
        EXPECT_LE(lower, test::number(calcium.upper)) << tenth / 10.0 << " kg";
        before = lower;
    }
    auto set = rowsAt(21);
    EXPECT_EQ(set.rows[11].lower, "    111.750");
    EXPECT_EQ(set.rows[11].upper, "    112.262");
    EXPECT_TRUE(set.capped.empty());
    set = rowsAt(22);  // 114.80 g asked, 114.30 g allowed
    EXPECT_EQ(set.rows[11].lower, "    114.300");
    EXPECT_EQ(set.rows[11].upper, "    114.300");
    EXPECT_EQ(set.capped, (std::vector<std::string>{"KALSIYUM"}));

    // The transfer's closing notice names the row.
    RationProblem problem;
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(transferRequirements(problem, RequirementModelId::NrcDairy2001, set, prompter).transferred);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find(std::string(kCappedRequirements) + "\nKALSIYUM"), std::string::npos)
        << prompter.last().text;
}

TEST(Nrc2001Rows, RowsAndDescriptionsOfTheFourTypes) {
    struct Case {
        Nrc2001Inputs in;
        std::size_t rows;
        std::size_t lines;
        const char* first;
    };
    const Case cases[] = {
        {cowInputs(), 22, 8, "TİPİ: GEBE/SÜT VEREN İNEK"},
        {dryCowInputs(), 22, 5, "TİPİ: KURUDAKİ İNEK"},
        {heiferInputs(), 18, 6, "TİPİ: DAMIZLIK DÜVE"},
        {calfInputs(), 16, 3, "TİPİ: BUZAĞI/DANA"},
    };
    for (const auto& c : cases) {
        const auto set = nrc2001RequirementSet(computeNrc2001(c.in));
        EXPECT_EQ(set.rows.size(), c.rows) << c.first;
        ASSERT_EQ(set.lines.size(), c.lines) << c.first;
        EXPECT_EQ(set.lines[0], c.first);
    }
    const auto cow = computeNrc2001(cowInputs());
    const auto rows = nrc2001RequirementSet(cow).rows;
    EXPECT_EQ(rows[0], requirementRow("KMT", "Kg/Gün", LimitColumn::Fixed, 21.824));
    EXPECT_EQ(rows[0].fixed, "     21.824");
    EXPECT_EQ(trimText(rows[3].name), "NE_L");
    for (const std::size_t blank : {1, 2, 18}) EXPECT_EQ(rows[blank].lower, kBlankCell) << blank;
    EXPECT_EQ(rows[15].upper, kBlankCell);  // chlorine has no upper limit

    // The heifer shows her computed gain; the calf's energy cells carry three decimals of the value in
    // four.
    const auto heifer = nrc2001RequirementSet(computeNrc2001(heiferInputs()));
    EXPECT_EQ(heifer.lines[5], "CANLI AĞIRLIK ARTIŞI (g/Gün): 886");
    EXPECT_EQ(trimText(heifer.rows[3].name), "ME_RU");
    EXPECT_EQ(heifer.rows[4].lower, kBlankCell);  // her HY row has no limits
    const auto calf = nrc2001RequirementSet(computeNrc2001(calfInputs()));
    EXPECT_EQ(calf.rows[0].fixed, "     0.7050");  // 3.347 Mcal ME / 4.75 = 0.7046
    EXPECT_EQ(calf.lines[2], "CANLI AĞIRLIK ARTIŞI (g/Gün): 500");
}

TEST(Nrc2001Report, GoldenReports) {
    auto pregnantCow = cowInputs();
    pregnantCow.nDaysPregnant = 191;
    struct Case {
        Nrc2001Inputs in;
        const char* file;
        std::size_t lines;
    };
    const Case cases[] = {
        {calfInputs(), "nrc2001_calf.txt", 39},
        {pregnantCow, "nrc2001_lactating_cow.txt", 68},
        {dryCowInputs(), "nrc2001_dry_cow.txt", 61},
        {heiferInputs(), "nrc2001_heifer.txt", 64},
    };
    for (const auto& c : cases) {
        const std::string text = nrc2001Report(computeNrc2001(c.in), test::fixedReportClock());
        EXPECT_EQ(test::modelReportLines(text).size(), c.lines) << c.file;
        test::expectGolden(text, c.file, "nutrition");
    }
    // Day 190 carries no conceptus-gain line.
    pregnantCow.nDaysPregnant = 190;
    EXPECT_EQ(
        test::modelReportLines(nrc2001Report(computeNrc2001(pregnantCow), test::fixedReportClock())).size(),
        67u);
}

// The lactating cow's report names the basis the protein was typed on and the true protein used.
// The report prints what the model used: the milk with the decimal its field takes, and a lactose not
// given as the one the milk's energy was computed with. The ration's description line shows the milk
// as typed too.
TEST(Nrc2001Report, ABlankLactoseAndAMilkOfOneDecimalShowTheFiguresUsed) {
    auto cow = cowInputs();
    cow.nMilkYield = 35.4;
    cow.nMilkLactose = 0;
    const Nrc2001Result blank = computeNrc2001(cow);
    const auto lines = test::modelReportLines(nrc2001Report(blank, test::fixedReportClock()));
    const auto line = [&lines](std::string_view start) {
        const std::string* found = test::findLine(lines, start);
        return found ? std::string(trimText(*found)) : std::string();
    };
    EXPECT_EQ(line("SÜT VERİMİ"), "SÜT VERİMİ (Kg/Gün): 35.4");
    EXPECT_EQ(line("SÜT LAKTOZ ORANI"), "SÜT LAKTOZ ORANI (%): girilmedi (4.86 alındı)");
    EXPECT_NEAR(nrc2001TakenLactose(), 4.8608, 1e-4);
    // The figure printed is the one the energy was computed with.
    cow.nMilkLactose = nrc2001TakenLactose();
    EXPECT_NEAR(computeNrc2001(cow).totals.nNelRequirement, blank.totals.nNelRequirement, 1e-9);
    EXPECT_NE(
        line("NET ENERJİ LAKTASYON").find(modelNumberTrimmed(blank.totals.nNelRequirement, 5, 2) + " (Mcal"),
        std::string::npos);
    // A lactose given prints with its field's decimals; 35 kg milk with its decimal.
    cow.nMilkLactose = 4.8;
    cow.nMilkYield = 35;
    const auto given = test::modelReportLines(nrc2001Report(computeNrc2001(cow), test::fixedReportClock()));
    EXPECT_EQ(trimText(*test::findLine(given, "SÜT LAKTOZ ORANI")), "SÜT LAKTOZ ORANI (%): 4.80");
    EXPECT_EQ(trimText(*test::findLine(given, "SÜT VERİMİ")), "SÜT VERİMİ (Kg/Gün): 35.0");
    // The description line of the ration and the calf's weight.
    const auto description = nrc2001RequirementSet(blank).lines;
    EXPECT_NE(std::find(description.begin(), description.end(), "SÜT ÜRETİMİ (Kg): 35.4"), description.end());
    auto calf = calfInputs();
    calf.nCalfWeight = 45.5;
    const auto calfLines =
        test::modelReportLines(nrc2001Report(computeNrc2001(calf), test::fixedReportClock()));
    EXPECT_EQ(trimText(*test::findLine(calfLines, "CANLI AĞIRLIK (Kg)")), "CANLI AĞIRLIK (Kg): 45.5");
    EXPECT_EQ(nrc2001RequirementSet(computeNrc2001(calf)).lines[1], "CANLI AĞIRLIK (Kg): 45.5");
    // A cow in milk giving none: no milk energy is computed, so no lactose was taken for it.
    cow.nMilkLactose = 0;
    cow.nMilkYield = 0;
    const Nrc2001Result dryOfMilk = computeNrc2001(cow);
    EXPECT_EQ(dryOfMilk.lactation.nLactationNel, 0);
    const auto noMilk = test::modelReportLines(nrc2001Report(dryOfMilk, test::fixedReportClock()));
    EXPECT_EQ(trimText(*test::findLine(noMilk, "SÜT LAKTOZ ORANI")), "SÜT LAKTOZ ORANI (%): girilmedi");
}

TEST(Nrc2001Report, MilkProteinLinesNameTheBasis) {
    const auto proteinLines = [](bool trueProtein, double protein) {
        Nrc2001Inputs in = cowInputs();
        in.lTrueProtein = trueProtein;
        in.nMilkProtein = protein;
        std::vector<std::string> found;
        for (const auto& l :
             test::modelReportLines(nrc2001Report(computeNrc2001(in), test::fixedReportClock())))
            if (l.find("PROTEİNİ (%)") != std::string::npos) found.emplace_back(trimRightBlanks(l));
        return found;
    };
    EXPECT_EQ(proteinLines(false, 3.40), (std::vector<std::string>{"       SÜT HAM PROTEİNİ (%): 3.40",
                                                                   "       SÜT GERÇEK PROTEİNİ (%): 3.16"}));
    EXPECT_EQ(proteinLines(true, 3.16), (std::vector<std::string>{"       SÜT GERÇEK PROTEİNİ (%): 3.16"}));
}

// The pages of a 600 kg cow giving 30 kg.
Nrc2001PageValues cowPages() {
    auto v = nrc2001DefaultPages();
    v[0][Nrc2001Page1::Age] = "48";
    v[0][Nrc2001Page1::Weight] = "600";
    v[0][Nrc2001Page1::DaysPregnant] = "0";
    v[0][Nrc2001Page1::DaysInMilk] = "140";
    v[0][Nrc2001Page1::Lactation] = "3";
    v[1][Nrc2001Page2::MatureFromBreed] = ".T.";
    v[1][Nrc2001Page2::BirthFromMature] = ".T.";
    v[1][Nrc2001Page2::MilkYield] = "30.0";
    v[1][Nrc2001Page2::MilkFat] = "3.50";
    v[1][Nrc2001Page2::MilkProtein] = "3.20";
    v[1][Nrc2001Page2::MilkLactose] = "4.80";
    return v;
}

// A cow giving milk on the day she calved (0 days in milk) takes the terms of a cow in milk, as her
// energy and protein count her milk: every mineral and vitamin equals that of day 1. The 600 kg Holstein
// giving 30 kg: fecal calcium 3.1 g per 100 kg, milk calcium 1.22 g and phosphorus 0.9 g per kg, iodine
// 1.5 mg per 100 kg for the milk and nothing for the dry cow's need. A cow giving no milk on that day
// keeps the dry cow's terms.
TEST(Nrc2001Model, ACowInMilkOnTheDayOfCalvingTakesTheMineralsOfACowInMilk) {
    auto day = [](int days, double milk) {
        auto in = cowInputs();
        in.nDaysInMilk = days;
        in.nMilkYield = milk;
        return nrc2001Minerals(in, 0, 20, 0, 0);
    };
    const auto calving = day(0, 30), next = day(1, 30);
    for (std::size_t row = 0; row < calving.size(); ++row) {
        EXPECT_DOUBLE_EQ(calving[row].fecal, next[row].fecal) << calving[row].label;
        EXPECT_DOUBLE_EQ(calving[row].other, next[row].other) << calving[row].label;
        EXPECT_DOUBLE_EQ(calving[row].lactation, next[row].lactation) << calving[row].label;
        EXPECT_DOUBLE_EQ(calving[row].total, next[row].total) << calving[row].label;
    }
    using enum Nrc2001Mineral;
    EXPECT_NEAR(mineral(calving, Ca).fecal, 3.1 * 6, 1e-12);
    EXPECT_NEAR(mineral(calving, Ca).lactation, 1.22 * 30, 1e-12);
    EXPECT_NEAR(mineral(calving, P).lactation, 0.9 * 30, 1e-12);
    EXPECT_NEAR(mineral(calving, Mg).lactation, 0.15 * 30, 1e-12);
    EXPECT_NEAR(mineral(calving, Cu).lactation, 0.15 * 30, 1e-12);
    EXPECT_NEAR(mineral(calving, Mn).lactation, 0.03 * 30, 1e-12);
    EXPECT_NEAR(mineral(calving, I).total, 1.5 * 6, 1e-12);
    EXPECT_DOUBLE_EQ(mineral(calving, I).other, 0);
    const auto noMilk = day(0, 0);
    EXPECT_NEAR(mineral(noMilk, Ca).fecal, 1.54 * 6, 1e-12);
    EXPECT_NEAR(mineral(noMilk, I).other, 0.6 * 6, 1e-12);
    EXPECT_DOUBLE_EQ(mineral(noMilk, Ca).lactation, 0);

    // Through the dialog's pages the whole set is that of day 1 (32 kg of milk): calcium 115.031 g, its
    // lower limit at its upper (the intake's), where the dry cow's terms gave (1.54 + 0.08) x 6 / 0.4 =
    // 24.3 g; iodine 9 mg.
    auto pages = [](const char* days) {
        auto v = cowPages();
        v[0][Nrc2001Page1::DaysInMilk] = days;
        v[1][Nrc2001Page2::MilkYield] = "32.0";
        return v;
    };
    EXPECT_FALSE(nrc2001CheckPages(pages("0")));
    const auto rowsAt = [&pages](const char* days) {
        return nrc2001RequirementSet(computeNrc2001(nrc2001InputsFromPages(pages(days)))).rows;
    };
    const auto atCalving = rowsAt("0"), atDayOne = rowsAt("1");
    ASSERT_EQ(atCalving.size(), atDayOne.size());
    for (std::size_t i = 0; i < atCalving.size(); ++i) {
        EXPECT_EQ(atCalving[i].fixed, atDayOne[i].fixed) << atCalving[i].name;
        EXPECT_EQ(atCalving[i].lower, atDayOne[i].lower) << atCalving[i].name;
        EXPECT_EQ(atCalving[i].upper, atDayOne[i].upper) << atCalving[i].name;
    }
    const auto calcium =
        std::ranges::find_if(atCalving, [](const auto& row) { return trimText(row.name) == "KALSIYUM"; });
    ASSERT_NE(calcium, atCalving.end());
    EXPECT_EQ(calcium->lower, "    115.031");
    EXPECT_EQ(calcium->upper, "    115.031");
    const auto r = computeNrc2001(nrc2001InputsFromPages(pages("0")));
    EXPECT_DOUBLE_EQ(mineral(r.minerals, I).total, 9);
    EXPECT_NEAR(mineral(r.minerals, Ca).fecal, 18.6, 1e-12);
}

TEST(Nrc2001Pages, InputsFromThePages) {
    const auto in = nrc2001InputsFromPages(cowPages());
    EXPECT_EQ(in.cAnimalType, LactatingCow);
    EXPECT_EQ(in.cBreed, "Holstein");
    EXPECT_DOUBLE_EQ(in.nMatureWeight, 682);
    EXPECT_DOUBLE_EQ(in.nCalfBirthWeight, 0.06275 * 682);
    EXPECT_DOUBLE_EQ(in.nRationTdnPct, 60);
    EXPECT_DOUBLE_EQ(in.nForageNdfPct, 17);
    EXPECT_FALSE(in.lNightCooling);  // "Hayır"
    EXPECT_FALSE(in.lGrazing);
    EXPECT_NEAR(computeNrc2001(in).intake.nDmi, 21.824, 5e-4);

    // Pasture values count only while grazing; a remembered "3.5" score reads as 4.
    auto v = cowPages();
    v[2][Nrc2001Page3::Topography] = "2";
    v[2][Nrc2001Page3::Distance] = "500";
    v[0][Nrc2001Page1::Condition] = "3.5";
    EXPECT_EQ(nrc2001InputsFromPages(v).nWalkDistance, 0);
    EXPECT_EQ(nrc2001InputsFromPages(v).nBodyCondition, 4);
    v[2][Nrc2001Page3::Grazing] = ".T.";
    EXPECT_EQ(nrc2001InputsFromPages(v).cTopography, Nrc2001Topography::Hilly);
    EXPECT_DOUBLE_EQ(nrc2001InputsFromPages(v).nWalkDistance, 500);
    // A TDN typed with a comma.
    v[2][Nrc2001Page3::Tdn] = "62,5";
    EXPECT_DOUBLE_EQ(nrc2001InputsFromPages(v).nRationTdnPct, 62.5);
    EXPECT_EQ(nrc2001Remembered(v)[2][Nrc2001Page3::Tdn], "62.5");
}

TEST(Nrc2001Pages, WholeNumberReader) {
    struct Case {
        const char* text;
        int whole;
    };
    for (const auto& c : {Case{"3.4", 3}, {"3.5", 4}, {"3,5", 4}, {"", 0}, {"-2.5", -3}, {"279", 279}})
        EXPECT_EQ(wholeNumberFromText(c.text), c.whole) << c.text;
}

TEST(Nrc2001Pages, OkCheck) {
    using P1 = Nrc2001Page1;
    using P2 = Nrc2001Page2;
    using P3 = Nrc2001Page3;
    struct Case {
        const char* what;
        std::function<void(Nrc2001PageValues&)> change;
        std::optional<std::pair<int, std::size_t>> refused;
        bool message;  // every refusal names its field; a blank required one with its range
    };
    const Case cases[] = {
        {"complete cow", [](auto&) {}, std::nullopt, false},
        {"blank age", [](auto& v) { v[0][P1::Age] = " "; }, std::pair{0, P1::Age}, true},
        // A ticked box stands in for the mature weight; the milk is still required.
        {"blank milk after breed weight",
         [](auto& v) {
             v[1][P2::MatureWeight] = "";
             v[1][P2::MilkYield] = "";
         },
         std::pair{1, P2::MilkYield}, true},
        {"grazing without trips",
         [](auto& v) {
             v[2][P3::Grazing] = ".T.";
             v[2][P3::Distance] = "300";
         },
         std::pair{2, P3::Trips}, true},
        {"grazing, fat still required",
         [](auto& v) {
             v[2][P3::Grazing] = ".T.";
             v[2][P3::Distance] = "300";
             v[2][P3::Trips] = "2";
             v[2][P3::Fat] = "";
         },
         std::pair{2, P3::Fat}, true},
        {"page 1 before page 3",
         [](auto& v) {
             v[0][P1::Lactation] = "";
             v[2][P3::Temperature] = "";
         },
         std::pair{0, P1::Lactation}, true},
        {"score 0", [](auto& v) { v[0][P1::Condition] = "0"; }, std::pair{0, P1::Condition}, true},
        {"score 6", [](auto& v) { v[0][P1::Condition] = "6"; }, std::pair{0, P1::Condition}, true},
        {"score 2.75", [](auto& v) { v[0][P1::Condition] = "2.75"; }, std::pair{0, P1::Condition}, true},
        // The milk's fat and protein are required while she gives milk, with their range's message;
        // lactose may be left out; a cow giving no milk has none of them checked.
        {"fat 0", [](auto& v) { v[1][P2::MilkFat] = "0.00"; }, std::pair{1, P2::MilkFat}, true},
        {"fat blank", [](auto& v) { v[1][P2::MilkFat] = ""; }, std::pair{1, P2::MilkFat}, true},
        {"protein 0", [](auto& v) { v[1][P2::MilkProtein] = "0"; }, std::pair{1, P2::MilkProtein}, true},
        {"protein blank", [](auto& v) { v[1][P2::MilkProtein] = ""; }, std::pair{1, P2::MilkProtein}, true},
        {"lactose blank", [](auto& v) { v[1][P2::MilkLactose] = ""; }, std::nullopt, false},
        {"lactose 0", [](auto& v) { v[1][P2::MilkLactose] = "0.00"; }, std::nullopt, false},
        // A lactating cow giving no milk would be charged a cow in milk's minerals: she is sent to the dry
        // cow by name, whatever her milk's solids hold.
        {"no milk, no solids",
         [](auto& v) {
             v[1][P2::MilkYield] = "0.0";
             v[1][P2::MilkFat] = "";
             v[1][P2::MilkProtein] = "0";
             v[1][P2::MilkLactose] = "99";
         },
         std::pair{1, P2::MilkYield}, true},
        {"milk 0.1 kg", [](auto& v) { v[1][P2::MilkYield] = "0.1"; }, std::nullopt, false},
        {"a dry cow's milk 0",
         [](auto& v) {
             v[0][P1::Type] = "2";
             v[1][P2::MilkYield] = "0";
         },
         std::nullopt, false},
        // The pasture of an animal that does not graze is not read: not checked, kept as typed.
        {"not grazing, the pasture unchecked",
         [](auto& v) {
             v[2][P3::Distance] = "99999999";
             v[2][P3::Trips] = "2.5";
         },
         std::nullopt, false},
        {"grazing, the pasture checked",
         [](auto& v) {
             v[2][P3::Grazing] = ".T.";
             v[2][P3::Distance] = "500";
             v[2][P3::Trips] = "2.5";
         },
         std::pair{2, P3::Trips}, true},
        {"heifer heavier than her breed's mature weight",
         [](auto& v) {
             v[0][P1::Type] = "3";
             v[0][P1::Age] = "20";
             v[0][P1::Weight] = "683";
             v[0][P1::Gain] = "700";
         },
         std::pair{0, P1::Weight}, true},
        {"heifer as heavy as her breed's mature weight",
         [](auto& v) {
             v[0][P1::Type] = "3";
             v[0][P1::Age] = "20";
             v[0][P1::Weight] = "682";
             v[0][P1::Gain] = "700";
         },
         std::nullopt, false},
        {"TDN 45", [](auto& v) { v[2][P3::Tdn] = "45"; }, std::pair{2, P3::Tdn}, true},
        {"TDN no number", [](auto& v) { v[2][P3::Tdn] = "abc"; }, std::pair{2, P3::Tdn}, true},
        {"TDN letters among digits", [](auto& v) { v[2][P3::Tdn] = "6a5"; }, std::pair{2, P3::Tdn}, true},
        {"TDN with a sign", [](auto& v) { v[2][P3::Tdn] = "-60"; }, std::pair{2, P3::Tdn}, true},
        {"TDN 62,5", [](auto& v) { v[2][P3::Tdn] = "62,5"; }, std::nullopt, false},
        {"TDN 62,5% (a share in per cent)", [](auto& v) { v[2][P3::Tdn] = "62,5%"; }, std::nullopt, false},
        {"TDN with a hyphen", [](auto& v) { v[2][P3::Tdn] = "\u201060"; }, std::pair{2, P3::Tdn}, true},
        {"weight under the conceptus",
         [](auto& v) {
             v[0][P1::Weight] = "50";
             v[0][P1::DaysPregnant] = "279";
         },
         std::pair{0, P1::Weight}, true},
        {"heifer, gain from the model",
         [](auto& v) {
             v[0][P1::Type] = "3";
             v[0][P1::GainFromModel] = ".T.";
         },
         std::nullopt, false},
        {"heifer without gain",
         [](auto& v) {
             v[0][P1::Type] = "3";
             v[0][P1::GainFromModel] = ".F.";
         },
         std::pair{0, P1::Gain}, true},
        // A box its ticked box stands in for is not read: neither required nor held to its range.
        {"breed's mature weight ticked, box 249", [](auto& v) { v[1][P2::MatureWeight] = "249"; },
         std::nullopt, false},
        {"mature weight typed, 249",
         [](auto& v) {
             v[1][P2::MatureFromBreed] = ".F.";
             v[1][P2::MatureWeight] = "249";
         },
         std::pair{1, P2::MatureWeight}, true},
        {"calf birth weight from the mature weight, box 5", [](auto& v) { v[1][P2::BirthWeight] = "5"; },
         std::nullopt, false},
        {"calf birth weight typed, 5",
         [](auto& v) {
             v[1][P2::BirthFromMature] = ".F.";
             v[1][P2::BirthWeight] = "5";
         },
         std::pair{1, P2::BirthWeight}, true},
        {"heifer's gain from the model, box 9999",
         [](auto& v) {
             v[0][P1::Type] = "3";
             v[0][P1::Age] = "20";
             v[0][P1::Weight] = "400";
             v[0][P1::GainFromModel] = ".T.";
             v[0][P1::Gain] = "9999";
         },
         std::nullopt, false},
        {"calf with empty pages 2 and 3",
         [](auto& v) {
             v[0][P1::Type] = "4";
             v[0][P1::Gain] = "500";
             v[0][P1::CalfWeight] = "50.0";
             v[1] = {};
             v[2] = {};
         },
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto v = cowPages();
        c.change(v);
        const auto refusal = nrc2001CheckPages(v);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.what;
        if (!refusal) continue;
        EXPECT_EQ(refusal->page, c.refused->first) << c.what;
        EXPECT_EQ(refusal->item, c.refused->second) << c.what;
        EXPECT_EQ(!refusal->message.empty(), c.message) << c.what << ": " << refusal->message;
    }
}

// A required field left blank is named with the range it takes, the field's own range for the type.
TEST(Nrc2001Pages, BlankRequiredFieldNamedWithItsRange) {
    using P1 = Nrc2001Page1;
    using P2 = Nrc2001Page2;
    using P3 = Nrc2001Page3;
    struct Case {
        std::function<void(Nrc2001PageValues&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](auto& v) { v[0][P1::Age] = " "; },
         "Yaş (ay) girilmedi: 18 ile 300 arasında bir tam sayı giriniz!"},
        {[](auto& v) {
             v[0][P1::Type] = "3";
             v[0][P1::Age] = "";
         },
         "Yaş (ay) girilmedi: 2 ile 60 arasında bir tam sayı giriniz!"},
        {[](auto& v) { v[1][P2::MilkYield] = ""; },
         "Süt verimi (kg/gün) girilmedi: 0.1 ile 99.9 arasında bir değer giriniz!"},
        {[](auto& v) {
             v[1][P2::MatureFromBreed] = ".F.";
             v[1][P2::MatureWeight] = "";
         },
         "Ergin ağırlık (kg) girilmedi: 250 ile 999 arasında bir tam sayı giriniz!"},
        {[](auto& v) {
             v[2][P3::Grazing] = ".T.";
             v[2][P3::Distance] = "";
         },
         "Mesafe (m) girilmedi: 0 ile 10000 arasında bir tam sayı giriniz!"},
    };
    for (const auto& c : cases) {
        auto v = cowPages();
        c.change(v);
        const auto refusal = nrc2001CheckPages(v);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->message, c.message);
    }
}

// A cow giving 32 kg of milk: a fat or protein of 0 was read as milk without fat or protein (NE_L 21.464
// instead of 32.761 Mcal, HP 2,074 g instead of 3,449 g); each is refused by its range, and blank too.
// Her NE_L with 3.80 % fat, 3.40 % protein and 4.60 % lactose is 0.08 x 600^0.75 + 32 x (0.0929 x 3.80 +
// 0.0547 x 3.40 + 0.0395 x 4.60) = 9.6985 + 23.0624 Mcal; without lactose its term is 0.192.
TEST(Nrc2001Pages, MilkFatAndProteinAreNeverReadAsZero) {
    using P2 = Nrc2001Page2;
    auto v = cowPages();
    v[1][P2::MilkYield] = "32.0";
    v[1][P2::MilkFat] = "3.80";
    v[1][P2::MilkProtein] = "3.40";
    v[1][P2::MilkLactose] = "4.60";
    const auto nel = [](const Nrc2001PageValues& pages) {
        return computeNrc2001(nrc2001InputsFromPages(pages)).totals.nNelRequirement;
    };
    ASSERT_FALSE(nrc2001CheckPages(v));
    EXPECT_NEAR(nel(v), 32.7609, 5e-4);
    struct Case {
        std::size_t item;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {P2::MilkFat, "0.00", "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 0.00"},
        {P2::MilkFat, "", "Süt yağı (%) girilmedi: 1.50 ile 9.00 arasında bir değer giriniz!"},
        {P2::MilkProtein, "0.00", "Süt proteini (%) 1.50 ile 7.00 arasında olmalıdır: 0.00"},
        {P2::MilkProtein, "", "Süt proteini (%) girilmedi: 1.50 ile 7.00 arasında bir değer giriniz!"},
    };
    for (const auto& c : cases) {
        auto refused = v;
        refused[1][c.item] = c.text;
        const auto refusal = nrc2001CheckPages(refused);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->page, 1);
        EXPECT_EQ(refusal->item, c.item);
        EXPECT_EQ(refusal->message, c.message);
    }
    for (const char* lactose : {"", "0.00"}) {
        auto without = v;
        without[1][P2::MilkLactose] = lactose;
        ASSERT_FALSE(nrc2001CheckPages(without)) << lactose;
        EXPECT_NEAR(nel(without), 9.6985 + 32 * (0.0929 * 3.80 + 0.0547 * 3.40 + 0.192), 5e-4) << lactose;
    }
}

TEST(Nrc2001Pages, NumbersOutsideTheModelsRangesAreRefusedWithTheValueNamed) {
    using P1 = Nrc2001Page1;
    using P2 = Nrc2001Page2;
    using P3 = Nrc2001Page3;
    struct Case {
        const char* what;
        std::function<void(Nrc2001PageValues&)> change;
        int page;
        std::size_t item;
        const char* value;
    };
    const Case cases[] = {
        {"weight of 1e30", [](auto& v) { v[0][P1::Weight] = "1e30"; }, 0, P1::Weight, "1e30"},
        {"age of centuries", [](auto& v) { v[0][P1::Age] = "9000"; }, 0, P1::Age, "9000"},
        {"milk nan", [](auto& v) { v[1][P2::MilkYield] = "nan"; }, 1, P2::MilkYield, "nan"},
        {"typed mature weight",
         [](auto& v) {
             v[1][P2::MatureFromBreed] = ".F.";
             v[1][P2::MatureWeight] = "-700";
         },
         1, P2::MatureWeight, "-700"},
        {"hair depth inf", [](auto& v) { v[2][P3::HairDepth] = "inf"; }, 2, P3::HairDepth, "inf"},
        {"grazing a world away",
         [](auto& v) {
             v[2][P3::Grazing] = ".T.";
             v[2][P3::Distance] = "99999999";
             v[2][P3::Trips] = "2";
         },
         2, P3::Distance, "99999999"},
        {"calf at 99 degrees",
         [](auto& v) {
             v[0][P1::Type] = "4";
             v[0][P1::Gain] = "500";
             v[0][P1::CalfWeight] = "50.0";
             v[0][P1::CalfTemperature] = "99";
         },
         0, P1::CalfTemperature, "99"},
    };
    for (const auto& c : cases) {
        auto v = cowPages();
        c.change(v);
        const auto refusal = nrc2001CheckPages(v);
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->page, c.page) << c.what;
        EXPECT_EQ(refusal->item, c.item) << c.what;
        EXPECT_NE(refusal->message.find(std::string("olmalıdır: ") + c.value), std::string::npos)
            << c.what << ": " << refusal->message;
    }
    // A field the type does not read is not checked: the cow's milk fields for a dry cow.
    auto dry = cowPages();
    dry[0][P1::Type] = "2";
    dry[1][P2::MilkYield] = "nan";
    EXPECT_FALSE(nrc2001CheckPages(dry));
}

class ScriptedNrc2001Dialogs : public Nrc2001Dialogs {
  public:
    std::optional<Nrc2001PageValues> values;
    Nrc2001PageValues remembered;
    std::optional<Nrc2001PageValues> describeAnimal(const Nrc2001PageValues& rem) override {
        remembered = rem;
        return values;
    }
};

struct RunFixture {
    test::TempDir root;
    test::ScriptedPrompter prompter;
    LastReport last;
    int padOpened = 0;
    RationProblem problem;
    ReportModelInputs reportInputs;
    ModelReportOutput report{prompter, last, root.path(), [this] { ++padOpened; }, test::fixedReportClock};
};

TEST(Nrc2001Run, RowsModeRecordsTheModelAndRemembersThePages) {
    RunFixture f;
    ScriptedNrc2001Dialogs dialogs;
    dialogs.values = cowPages();
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runNrc2001(context, dialogs);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->rows[0].fixed, "     21.824");
    EXPECT_EQ(f.padOpened, 0);
    // The rows carry the cow's record; the ration takes it with them, not before.
    ASSERT_TRUE(set->record);
    const auto* record = std::get_if<Nrc2001Record>(&*set->record);
    ASSERT_TRUE(record);
    const auto& memory = record->aNrc01PageInputs;
    EXPECT_EQ(memory[1], cowPages()[1]);
    EXPECT_TRUE(memory[0][Nrc2001Page1::CalfTemperature].empty());  // the calf's only for a calf
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    EXPECT_FALSE(f.problem.lModelInputsChanged());

    // Into a ration with two nutrient rows: the rows become its nutrient list, the record its record.
    test::ScriptedPrompter answers;
    const auto moved = transferRequirements(f.problem, RequirementModelId::NrcDairy2001, *set, answers);
    EXPECT_TRUE(moved.replaced);
    EXPECT_EQ(f.problem.nutrientCount(), 22u);
    EXPECT_EQ(f.problem.nutrientNames()[3], "NE_L");
    EXPECT_EQ(f.problem.modelInputs().cRequirementSystem, "NRC_DC_01");
    EXPECT_EQ(f.problem.modelInputs().aNrc01PageInputs, memory);
    EXPECT_TRUE(f.problem.lModelInputsChanged());

    runNrc2001(context, dialogs);
    EXPECT_EQ(dialogs.remembered, memory);
}

TEST(Nrc2001Run, RememberedPagesSurviveASaveAndLoad) {
    RunFixture f;
    f.problem.setNutrientSystem(NutrientSystem::Base);
    ScriptedNrc2001Dialogs dialogs;
    dialogs.values = cowPages();
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runNrc2001(context, dialogs);
    ASSERT_TRUE(set);
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcDairy2001, *set, f.prompter).transferred);
    ASSERT_TRUE(test::saveRationAs(f.root / "R.RVD", f.problem, f.prompter));

    RationProblem back;
    back.setNutrientSystem(NutrientSystem::Base);
    RationFile file;
    std::string error;
    ASSERT_TRUE(file.open(f.root / "R.RVD", error)) << error;
    ASSERT_TRUE(APRODIZOLUSTUR(file, back, f.prompter).IRET);
    EXPECT_EQ(back.modelInputs().cRequirementSystem, "NRC_DC_01");
    // The pages read back as the same inputs, and the next run opens on them.
    EXPECT_EQ(nrc2001InputsFromPages(back.modelInputs().aNrc01PageInputs).nMilkYield, 30);
    EXPECT_EQ(
        nrc2001RequirementSet(computeNrc2001(nrc2001InputsFromPages(back.modelInputs().aNrc01PageInputs)))
            .rows,
        set->rows);
    ModelRunContext again{back, ModelMode::Rows, f.report, f.reportInputs};
    dialogs.values = std::nullopt;
    runNrc2001(again, dialogs);
    EXPECT_EQ(dialogs.remembered[1], cowPages()[1]);
}

TEST(Nrc2001Run, CancelChangesNothingAndReportModeOpensThePad) {
    RunFixture f;
    ScriptedNrc2001Dialogs dialogs;
    ModelRunContext rows{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    EXPECT_FALSE(runNrc2001(rows, dialogs));
    EXPECT_FALSE(f.problem.lModelInputsChanged());
    EXPECT_TRUE(f.problem.modelInputs().aNrc01PageInputs[0].empty());

    dialogs.values = cowPages();
    dialogs.values->at(0)[Nrc2001Page1::DaysPregnant] = "191";
    ModelRunContext report{f.problem, ModelMode::Report, f.report, f.reportInputs};
    EXPECT_FALSE(runNrc2001(report, dialogs));
    EXPECT_EQ(f.padOpened, 1);
    EXPECT_NE(f.last.cLastReportText.find("SÜT VERİMİ (Kg/Gün): 30"), std::string::npos);
    EXPECT_NE(f.last.cLastReportText.find("KURU MADDE TÜKETİMİ (KMT):"), std::string::npos);
    // A report keeps its pages as its own and leaves the ration alone.
    EXPECT_EQ(f.reportInputs.aNrc01PageInputs, nrc2001Remembered(*dialogs.values));
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    EXPECT_FALSE(f.problem.lModelInputsChanged());
}

// A cow transferred, then another cow's report: the report keeps its cow as its own and leaves the
// ration's record, its bytes in the file and its changed flag as they were.
TEST(Nrc2001Run, AReportLeavesTheTransferredAnimalWhole) {
    RunFixture f;
    f.problem.setNutrientSystem(NutrientSystem::Base);
    ScriptedNrc2001Dialogs dialogs;
    dialogs.values = cowPages();
    ModelRunContext rows{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runNrc2001(rows, dialogs);
    ASSERT_TRUE(set);
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcDairy2001, *set, f.prompter).transferred);
    const std::filesystem::path file = f.root / "R.RVD";
    ASSERT_TRUE(test::saveRationAs(file, f.problem, f.prompter));
    const ModelInputs transferred = f.problem.modelInputs();
    const auto savedLines = test::rationFileLines(file);

    Nrc2001PageValues reported = cowPages();
    reported[0][Nrc2001Page1::Weight] = "650";
    reported[1][Nrc2001Page2::MilkYield] = "20.0";
    dialogs.values = reported;
    ModelRunContext report{f.problem, ModelMode::Report, f.report, f.reportInputs};
    EXPECT_FALSE(runNrc2001(report, dialogs));
    EXPECT_EQ(f.padOpened, 1);
    EXPECT_EQ(dialogs.remembered, transferred.aNrc01PageInputs);  // started from the ration's cow
    EXPECT_EQ(f.problem.modelInputs(), transferred);
    EXPECT_FALSE(f.problem.anyDataChanged());

    // A run for rows offers the ration's cow, a report its own.
    dialogs.values.reset();
    runNrc2001(rows, dialogs);
    EXPECT_EQ(dialogs.remembered, transferred.aNrc01PageInputs);
    runNrc2001(report, dialogs);
    EXPECT_EQ(dialogs.remembered, nrc2001Remembered(reported));

    f.problem.markChanged(ProblemPart::Params);
    ASSERT_TRUE(test::saveRationAs(file, f.problem, f.prompter));
    EXPECT_EQ(test::rationFileLines(file), savedLines);
}

}  // namespace
}  // namespace navo
