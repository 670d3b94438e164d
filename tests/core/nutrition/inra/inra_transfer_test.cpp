// Every INRA model's rows into an INRA ration: the protein row (PDI, grams a day whatever the model
// calls the unit) keeps its limit in a ration whose rows came from a cow model and in one made from
// the INRA library.
#include <gtest/gtest.h>

#include <functional>

#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "core/nutrition/inra/inra_cull_cow.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "core/nutrition/inra/inra_ewe.h"
#include "core/nutrition/inra/inra_goat.h"
#include "core/nutrition/inra/inra_grow_finish.h"
#include "core/nutrition/inra/inra_lamb.h"
#include "core/nutrition/inra/inra_young_goat.h"
#include "core/nutrition/model_number.h"
#include "core/optimiser/solve.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

using M = RequirementModelId;

struct ModelCase {
    M model;
    std::function<RequirementSet()> rows;
};

std::vector<ModelCase> eightModels() {
    return {
        {M::InraDairyCow,
         [] {
             InraDairyCowInputs in;
             in.nBodyWeight = 650;
             in.nMilkYield = 30;
             in.nLactationWeek = 10;
             return inraDairyCowRequirementSet(computeInraDairyCow(in));
         }},
        {M::InraBeefCow,
         [] {
             InraBeefCowInputs in;
             in.nLiveWeight = 650;
             in.nMilkYield = 8;
             in.nGestationDays = 100;
             in.today = {2026, 6, 15};
             return inraBeefCowRequirementSet(computeInraBeefCow(in));
         }},
        {M::InraGrowFinish,
         [] {
             InraGrowFinishInputs in;
             in.nRefType = 1;
             in.nAgeMonths = 12;
             in.nBodyWeight = 400;
             in.nDailyGain = 1.2;
             return inraGrowFinishRequirementSet(computeInraGrowFinish(in));
         }},
        {M::InraCullCow,
         [] {
             InraCullCowInputs in;
             in.nLiveWeight = 600;
             in.nDailyGain = 1;
             in.nBodyCondition = 2.5;
             in.nAgeYears = 6;
             in.nEnergyNeed = 8;
             return inraCullCowRequirementSet(computeInraCullCow(in));
         }},
        {M::InraDairyEwe,
         [] {
             InraEweInputs in;
             in.nLiveWeight = 60;
             in.nMilkYield = 1.5;
             in.nMilkFat = 79;
             in.nMilkProtein = 62;
             in.nDaysInMilk = 60;
             return inraEweRequirementSet(computeInraEwe(in));
         }},
        {M::InraLamb,
         [] {
             return inraLambRequirementSet(computeInraLamb({30, 250}));
         }},
        {M::InraDairyGoat,
         [] {
             InraDairyGoatInputs in;
             in.nAgeMonths = 36;
             in.nLiveWeight = 60;
             in.nMilkYield = 3;
             in.nMilkFat = 35;
             in.nMilkProtein = 30;
             in.nLactWeek = 10;
             in.nConcentrate = 1;
             in.nRationCP = 150;
             return inraDairyGoatRequirementSet(computeInraDairyGoat(in));
         }},
        {M::InraYoungGoat,
         [] {
             InraYoungGoatInputs in;
             in.nAgeMonths = 6;
             in.nLiveWeight = 25;
             in.nDailyGain = 0.1;
             in.nAdultWeight = 60;
             return inraYoungGoatRequirementSet(computeInraYoungGoat(in));
         }},
    };
}

const RequirementRow& rowNamed(const RequirementSet& set, const std::string& name) {
    for (const auto& row : set.rows)
        if (trimText(row[0]) == name) return row;
    throw std::runtime_error("no row " + name);
}

TEST(InraTransfer, EveryModelsProteinRowReachesAnInraRation) {
    // A ration whose rows a cow model wrote (daily units), and one made from the INRA library (per kg).
    const std::vector<test::NutrientSpec> cowRows = {
        {"KMT", "Kg/Gün"}, {"UFL", "UFL/Gün"}, {"UFV", "UFV/Gün"}, {"PDI", "g/Gün"}, {"CAABS", "g/Gün"}};
    const std::vector<test::NutrientSpec> libraryRows = {
        {"DM", "%"}, {"UFL", "UF/kg"}, {"UFV", "UF/kg"}, {"PDI", "g/kg"}, {"Caabs", "g/kg"}};
    // A ration whose rows a growing model wrote, where PDI is named after itself.
    const std::vector<test::NutrientSpec> growRows = {
        {"KMT", "Kg/Gün"}, {"UFL", "UFL/Gün"}, {"UFV", "UFV/Gün"}, {"PDI", "PDI/Gün"}, {"CAABS", "g/Gün"}};
    for (const auto& c : eightModels()) {
        const RequirementSet set = c.rows();
        const std::string pdi = rowNamed(set, "PDI")[3];
        ASSERT_NE(trimText(pdi), "") << static_cast<int>(c.model);
        for (const auto* rows : {&cowRows, &libraryRows, &growRows}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.model)) + " " + (*rows)[3].unit);
            RationProblem p(test::nutrientRation(*rows, {}, navo::NutrientSystem::Inra));
            test::ScriptedPrompter prompter;
            const auto out = transferRequirements(p, c.model, set, prompter);
            ASSERT_TRUE(out.transferred);
            EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), pdi);
            EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Lower), rowNamed(set, "CAABS")[3]);
            for (const auto& row : out.unplaced) EXPECT_NE(trimText(row[0]), "PDI");
        }
    }
}

// A 60 kg ewe giving 1.5 l of milk, her rows in a ration of hay, barley and soybean meal with INRA values
// per kg DM typed in: the ration solves, and its energy comes to her need of about 1.9 UFL.
TEST(InraTransfer, AMilkingEwesRationSolves) {
    InraEweInputs ewe;
    ewe.nLiveWeight = 60;
    ewe.nMilkYield = 1.5;
    ewe.nMilkFat = 79;
    ewe.nMilkProtein = 62;
    ewe.nDaysInMilk = 120;
    const InraEweResult needs = computeInraEwe(ewe);
    EXPECT_NEAR(needs.nUflTotal, 1.90, 0.005);
    RationData d =
        test::nutrientRation({{"DM", "%", "", "", "", {"88", "87", "89"}},
                              {"KMT", "Kg/Kg", "", "", "", {"1", "1", "1"}},
                              {"UEL", "UE/kg", "", "", "", {"1.05", "0.35", "0.35"}},
                              {"UFL", "UF/kg", "", "", "", {"0.72", "1.15", "1.20"}},
                              {"PDI", "g/kg", "", "", "", {"88", "85", "260"}}},
                             {{"Yonca kuru otu"}, {"Arpa"}, {"Soya küspesi"}}, navo::NutrientSystem::Inra);
    d.nFeedEntryMode = 2;
    RationProblem p(d);
    const char* prices[] = {"0.30", "0.45", "0.80"};
    for (std::size_t i = 0; i < 3; ++i) p.setFeedCell(i, FeedColumn::Price, test::num(prices[i]));
    test::ScriptedPrompter prompter;
    ASSERT_TRUE(transferRequirements(p, M::InraDairyEwe, inraEweRequirementSet(needs), prompter).transferred);
    EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), requirementCell(needs.nUflTotal, 6, 2));
    test::ScriptedPrompter solvePrompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(p, solvePrompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_TRUE(solvePrompter.messages.empty());
}

}  // namespace
}  // namespace navo
