// Every INRA model's rows into an INRA ration: the protein row (PDI, grams a day whatever the model
// calls the unit) keeps its limit in a ration whose rows came from a cow model and in one made from
// the INRA library.
#include <gtest/gtest.h>

#include <functional>

#include "core/common/number_cell_text.h"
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
#include "core/ration/ration_loader.h"
#include "core/ration/unit_conversion.h"
#include "support/ration_files.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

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
             in.nMatureWeight = 60;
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
        if (trimText(row.name) == name) return row;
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
        const std::string pdi = rowNamed(set, "PDI").lower;
        ASSERT_NE(trimText(pdi), "") << static_cast<int>(c.model);
        for (const auto* rows : {&cowRows, &libraryRows, &growRows}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.model)) + " " + (*rows)[3].unit);
            RationProblem p(test::nutrientRation(*rows, {}, navo::NutrientSystem::Inra));
            test::ScriptedPrompter prompter;
            const auto out = transferRequirements(p, c.model, set, prompter);
            ASSERT_TRUE(out.transferred);
            EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), pdi);
            EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Lower), rowNamed(set, "CAABS").lower);
            for (const auto& row : out.unplaced) EXPECT_NE(trimText(row.name), "PDI");
        }
    }
}

// A 60 kg ewe at condition 3 giving 1.5 l of milk, her rows in a ration of hay, barley and soybean meal
// with INRA values per kg DM typed in: the ration solves, its energy comes to her need of about 1.8 UFL,
// and her intake capacity of 2.305 (that of her 1.5 l, on day 120 as on day 60) is a limit on the sheep
// fill (UEM) of the feeds, not on their cattle fill (UEL). All hay would meet her energy at 2.53 kg DM,
// 3.55 UEM: the solve stops the hay at her capacity in UEM (a limit on 2.305 UEL would have let more hay
// in), and the UEL row carries no limit.
TEST(InraTransfer, AMilkingEwesRationSolvesWithinHerSheepFill) {
    InraEweInputs ewe;
    ewe.nLiveWeight = 60;
    ewe.nMatureWeight = 60;
    ewe.nBodyCondition = 3;
    ewe.nMilkYield = 1.5;
    ewe.nMilkFat = 79;
    ewe.nMilkProtein = 62;
    ewe.nDaysInMilk = 120;
    const InraEweResult needs = computeInraEwe(ewe);
    EXPECT_NEAR(needs.nUflTotal, 1.824, 5e-4);  // 0.7438 + 1.0803: open, no pregnancy term
    EXPECT_NEAR(needs.nIntakeCapacity, 2.305, 5e-4);
    RationData d =
        test::nutrientRation({{"DM", "%", "", "", "", {"88", "87", "89"}},
                              {"KMT", "Kg/Kg", "", "", "", {"1", "1", "1"}},
                              {"UEM", "UE/kg", "", "", "", {"1.40", "0.45", "0.45"}},
                              {"UEL", "UE/kg", "", "", "", {"1.05", "0.35", "0.35"}},
                              {"UFL", "UF/kg", "", "", "", {"0.72", "1.15", "1.20"}},
                              {"PDI", "g/kg", "", "", "", {"88", "85", "260"}}},
                             {{"Yonca kuru otu"}, {"Arpa"}, {"Soya küspesi"}}, navo::NutrientSystem::Inra);
    d.nFeedEntryMode = 2;
    RationProblem p(d);
    const char* prices[] = {"0.10", "0.45", "0.80"};
    for (std::size_t i = 0; i < 3; ++i) p.setFeedCell(i, FeedColumn::Price, test::num(prices[i]));
    test::ScriptedPrompter prompter;
    const auto out = transferRequirements(p, M::InraDairyEwe, inraEweRequirementSet(needs), prompter);
    ASSERT_TRUE(out.transferred);
    for (const auto& row : out.unplaced) EXPECT_NE(trimText(row.name), "UEM");
    EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Lower), requirementCell(needs.nUflTotal));
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Upper), requirementCell(needs.nIntakeCapacity));
    EXPECT_TRUE(isBlank(p.nutrientCell(3, NutrientColumn::Upper)));
    test::ScriptedPrompter solvePrompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(p, solvePrompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_TRUE(solvePrompter.messages.empty());
    applySolution(p, o);
    // The hay is held back by her sheep fill, which the ration fills to the limit.
    EXPECT_NEAR(numberTextValue(p.nutrientCell(2, NutrientColumn::OptimalValue)), 2.305, 1.5e-3);
    EXPECT_LT(numberTextValue(p.nutrientCell(3, NutrientColumn::OptimalValue)), 1.8);
    EXPECT_LT(o.amounts[0], 2.305 / 1.40);
}

// The dairy ewe of 60 kg at condition 3 giving 2.00 l at 79/62 g/l, lambs weaned, no litter gaining: her
// capacity of 2.594 UEM (a lactating ewe's, at the litter gain her milk stands for on day 60) lets forage
// into the least-cost ration of hay, lucerne hay, barley, maize, sunflower and soybean meal, where a dry
// ewe's 1.509 UEM held it to about a sixth. Her capacity follows her yield, not the day: on days 121, 150
// and 210, where the suckler's week rules gave her a dry ewe's capacity again (and a ration of 88 %
// concentrate), her ration takes as much forage as on day 60. The shares are of the ration's dry matter.
TEST(InraTransfer, AMilkedEwesRationTakesForageUpToALactatingEwesCapacity) {
    const auto onDay = [](double day) {
        InraEweInputs ewe;
        ewe.nLiveWeight = 60;
        ewe.nMatureWeight = 60;
        ewe.nBodyCondition = 3;
        ewe.nMilkYield = 2;
        ewe.nMilkFat = 79;
        ewe.nMilkProtein = 62;
        ewe.nDaysInMilk = day;
        ewe.lLambsWeaned = true;
        ewe.nLitterSize = 2;
        return computeInraEwe(ewe);
    };
    const auto forageShare = [](const InraEweResult& needs, const char* capacity) {
        RationData d = test::nutrientRation(
            {{"DM", "%", "", "", "", {"88", "88", "87", "87", "90", "89"}},
             {"KMT", "Kg/Kg", "", "", "", {"1", "1", "1", "1", "1", "1"}},
             {"UEM", "UE/kg", "", "", "", {"1.40", "1.25", "0.45", "0.45", "0.55", "0.45"}},
             {"UFL", "UF/kg", "", "", "", {"0.65", "0.68", "1.15", "1.22", "0.80", "1.20"}},
             {"PDI", "g/kg", "", "", "", {"70", "100", "85", "80", "170", "260"}}},
            {{"Çayır kuru otu"},
             {"Yonca kuru otu"},
             {"Arpa"},
             {"Mısır"},
             {"Ayçiçeği küspesi"},
             {"Soya küspesi"}},
            navo::NutrientSystem::Inra);
        d.nFeedEntryMode = 2;
        RationProblem p(d);
        const char* prices[] = {"0.10", "0.16", "0.45", "0.48", "0.36", "0.80"};
        for (std::size_t i = 0; i < 6; ++i) p.setFeedCell(i, FeedColumn::Price, test::num(prices[i]));
        test::ScriptedPrompter prompter;
        EXPECT_TRUE(
            transferRequirements(p, M::InraDairyEwe, inraEweRequirementSet(needs), prompter).transferred);
        if (capacity) p.setNutrientCell(2, NutrientColumn::Upper, test::num(capacity));
        test::ScriptedProgress progress;
        const SolveOutcome o = solveRation(p, prompter, progress);
        EXPECT_TRUE(o.optimum());
        if (!o.optimum()) return 0.0;
        applySolution(p, o);
        // Her capacity is the limit that binds.
        EXPECT_NEAR(numberTextValue(p.nutrientCell(2, NutrientColumn::OptimalValue)),
                    numberTextValue(p.nutrientCell(2, NutrientColumn::Upper)), 1.5e-3);
        double total = 0;
        for (double amount : o.amounts) total += amount;
        return 100 * (o.amounts[0] + o.amounts[1]) / total;
    };
    const InraEweResult daySixty = onDay(60);
    ASSERT_NEAR(daySixty.nIntakeCapacity, 2.594, 5e-4);
    const double lactating = forageShare(daySixty, nullptr);
    const double dry = forageShare(daySixty, "1.509");
    EXPECT_GT(lactating, 11.9);
    EXPECT_GT(lactating, dry + 20);
    EXPECT_NEAR(lactating, 49.2, 0.5);
    EXPECT_NEAR(dry, 15.2, 0.5);
    for (const double day : {121.0, 150.0, 210.0}) {
        SCOPED_TRACE(day);
        const InraEweResult later = onDay(day);
        EXPECT_NEAR(later.nIntakeCapacity, 2.594, 5e-4);
        const double share = forageShare(later, nullptr);
        EXPECT_GE(share, lactating - 1e-9);
        EXPECT_NEAR(share, 49.2, 0.5);
    }
}

// Opens `file` into `p` as the program does after a start (nutrient system 1 before the load).
void reopen(const std::filesystem::path& file, RationProblem& p) {
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(file, error)) << error;
    p.setNutrientSystem(NutrientSystem::Base);
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(APRODIZOLUSTUR(f, p, prompter).IRET);
}

// An INRA ration stored with the picker's per-kg labels, as earlier builds wrote them, opens with the
// daily units the picker gives now; a growing bull's rows then place every limit they carry (energy and
// fill included), and a save and a reopen leave every unit as it was.
TEST(InraTransfer, AStoredPerKgRationKeepsItsEnergyAndFillLimits) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    RationProblem stored(test::nutrientRation({{"KMT", "Kg/Kg"},
                                               {"DM", "%"},
                                               {"UFV", "UF/kg", "", "6.770"},
                                               {"UEB", "UE/kg", "", "", "6.690"},
                                               {"PDI", "g/kg"},
                                               {"RPB", "g/kg"},
                                               {"CA", "g/kg"},
                                               {"CAABS", "g/kg"},
                                               {"P", "g/kg"},
                                               {"PABS", "g/kg"},
                                               {"NA", "g/kg"},
                                               {"CL", "g/kg"},
                                               {"K", "g/kg"},
                                               {"MG", "g/kg"},
                                               {"S", "g/kg"},
                                               {"VITA", "IU/kg"},
                                               {"VITD", "IU/kg"},
                                               {"VITE", "IU/kg"},
                                               {"DCAD", "mEq/kg"},
                                               {"FLref", "UE/kg"}},
                                              {}, NutrientSystem::Inra));
    stored.markAllChanged();
    ASSERT_TRUE(test::saveRationAs(dir / "A.RVD", stored, prompter));

    RationProblem p;
    reopen(dir / "A.RVD", p);
    const std::vector<std::string> daily = {
        "Kg/Gün", "%",     "UFV/Gün", "UEB/Gün", "g/Gün", "g/Gün",  "g/Gün",  "g/Gün",  "g/Gün",   "g/Gün",
        "g/Gün",  "g/Gün", "g/Gün",   "g/Gün",   "g/Gün", "IU/Gün", "IU/Gün", "IU/Gün", "mEq/Gün", "UE/kg"};
    EXPECT_EQ(p.nutrientUnits(), daily);

    InraGrowFinishInputs in;
    in.nRefType = 1;
    in.nAgeMonths = 12;
    in.nBodyWeight = 400;
    in.nDailyGain = 1.2;
    const RequirementSet set = inraGrowFinishRequirementSet(computeInraGrowFinish(in));
    test::ScriptedPrompter transferPrompter;
    transferPrompter.queue(Answer::Yes);
    const auto out = transferRequirements(p, M::InraGrowFinish, set, transferPrompter);
    ASSERT_TRUE(out.transferred);
    for (const auto& row : set.rows) {
        const std::string name = trimText(row.name);
        if (isBlank(row.lower) && isBlank(row.upper) && isBlank(row.fixed)) continue;
        const auto n = std::find(p.nutrientNames().begin(), p.nutrientNames().end(), name);
        ASSERT_NE(n, p.nutrientNames().end()) << name;
        const auto k = static_cast<std::size_t>(n - p.nutrientNames().begin());
        EXPECT_EQ(p.nutrientCell(k, NutrientColumn::Lower), row.lower) << name;
        EXPECT_EQ(p.nutrientCell(k, NutrientColumn::Upper), row.upper) << name;
    }
    for (const auto& message : transferPrompter.messages)
        EXPECT_EQ(message.text.find(kUnplacedRequirements), std::string::npos) << message.text;

    ASSERT_TRUE(test::saveRationAs(dir / "B.RVD", p, prompter));
    RationProblem back;
    reopen(dir / "B.RVD", back);
    EXPECT_EQ(back.nutrientUnits(), daily);
    EXPECT_EQ(back.nutrients(), p.nutrients());
}

// A ration made from the whole INRA list takes every model's rows with no notice of a row without a
// value: the models' EB (an electrolyte balance, while the library's EB is gross energy) and DCAD carry
// none.
TEST(InraTransfer, RowsWithoutAValueAreNotReportedUnplaced) {
    const std::pair<const char*, const char*> library[] = {
        {"DM", "%"},      {"UFL", "UF/kg"},   {"UFV", "UF/kg"},   {"PDIA", "g/kg"},  {"PDI", "g/kg"},
        {"RPB", "g/kg"},  {"LysDI", "%PDI"},  {"FLref", "UE/kg"}, {"UEM", "UE/kg"},  {"UEL", "UE/kg"},
        {"UEB", "UE/kg"}, {"P", "g/kg"},      {"Pabs", "g/kg"},   {"Ca", "g/kg"},    {"Caabs", "g/kg"},
        {"Mg", "g/kg"},   {"EB", "kcal/kg"},  {"S", "g/kg"},      {"Na", "g/kg"},    {"K", "g/kg"},
        {"Cl", "g/kg"},   {"DCAD", "mEq/kg"}, {"VitA", "IU/kg"},  {"VitD", "IU/kg"}, {"VitE", "IU/kg"}};
    std::vector<test::NutrientSpec> rows = {{"KMT", "Kg/Kg"}};
    for (const auto& [name, unit] : library) rows.push_back({name, inraRationUnit(name, unit), "", "1"});
    for (const auto& c : eightModels()) {
        SCOPED_TRACE(static_cast<int>(c.model));
        RationProblem p(test::nutrientRation(rows, {}, NutrientSystem::Inra));
        test::ScriptedPrompter prompter;
        prompter.queue(Answer::Yes);
        ASSERT_TRUE(transferRequirements(p, c.model, c.rows(), prompter).transferred);
        for (const auto& message : prompter.messages) {
            EXPECT_EQ(message.text.find("EB ("), std::string::npos) << message.text;
            EXPECT_EQ(message.text.find("DCAD"), std::string::npos) << message.text;
        }
    }
}

}  // namespace
}  // namespace navo
