#include "core/ration/ration_problem.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace navo {
namespace {

const std::string M = kMemberCell;
const std::string N = kNonMemberCell;

TextRow feedRow(const std::string& name) {
    return {name};
}
TextRow groupRow(const std::string& name) {
    return {name};
}

// Answers the group question from a script and records what was offered.
class ScriptedGroupQuestion : public GroupQuestion {
  public:
    explicit ScriptedGroupQuestion(std::deque<Answer> answers) : answers_(std::move(answers)) {}
    Answer ask(std::string_view feedName, const std::vector<std::string>& groups) override {
        asked.emplace_back(feedName);
        offered.push_back(groups);
        if (answers_.empty()) return {};
        auto a = answers_.front();
        answers_.pop_front();
        return a;
    }
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> offered;

  private:
    std::deque<Answer> answers_;
};

class FixedRoughage : public RoughageSource {
  public:
    explicit FixedRoughage(std::optional<std::vector<std::string>> keys) : keys_(std::move(keys)) {}
    std::optional<std::vector<std::string>> roughageKeys(int) override {
        ++calls;
        return keys_;
    }
    int calls = 0;

  private:
    std::optional<std::vector<std::string>> keys_;
};

// A problem with two nutrients, two feeds and the given groups, whose group matrix covers the feeds.
void setUp(RationProblem& p, const std::vector<std::string>& groups) {
    p.setNutrientSystem(1);
    p.addNutrient({"KM", "%"});
    p.addNutrient({"NEL", "Mcal/Gün"});
    p.addFeed(feedRow("Arpa"), "Arpa");
    p.addFeed(feedRow("Yonca kuru otu"), "Yonca kuru otu");
    for (const auto& g : groups) p.addGroup(groupRow(g));
    p.clearChanged(ProblemPart::Feeds);
    p.clearChanged(ProblemPart::Groups);
    p.clearChanged(ProblemPart::Matrix);
}

TEST(RationProblem, FeedsAndNutrientsKeepTheMatrixInStep) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    ASSERT_EQ(p.matrix().size(), 2u);
    EXPECT_EQ(p.matrix()[0], (TextRow{kBlankCell, kBlankCell}));
    EXPECT_EQ(p.feeds()[0].size(), kFeedColumns);
    EXPECT_EQ(p.nutrientUnits()[1], "Mcal/Gün");
    EXPECT_EQ(p.groupMatrix(), (TextRows{{N, N}}));

    p.setMatrixCell(1, 0, "       1.70");
    p.addFeed(feedRow("Mısır"), "Mısır", "       2.00", false);
    EXPECT_EQ(p.matrix()[1], (TextRow{"       1.70", kBlankCell, kBlankCell}));
    EXPECT_EQ(p.stockFlags(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(p.manualAmounts().back(), "       2.00");

    p.deleteFeed(0);
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Yonca kuru otu", "Mısır"}));
    EXPECT_EQ(p.matrix()[1], (TextRow{kBlankCell, kBlankCell}));
    EXPECT_EQ(p.groupMatrix()[0].size(), 1u);  // only the feeds that had group cells
    EXPECT_TRUE(p.lFeedsChanged() && p.lStockChanged() && p.lManualAmountsChanged() && p.lMatrixChanged());

    p.deleteNutrient(0);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"NEL"}));
    EXPECT_EQ(p.matrix().size(), 1u);
}

TEST(RationProblem, MatrixHelpersIgnorePositionsOutOfRange) {
    RationProblem p;
    setUp(p, {});
    p.clearChanged(ProblemPart::Matrix);
    p.DELMATCOL(5);
    p.DELMATROW(5);
    EXPECT_FALSE(p.lMatrixChanged());
    p.DELMATCOL(1);  // the last column
    EXPECT_TRUE(p.lMatrixChanged());
    for (const auto& row : p.matrix()) EXPECT_EQ(row.size(), 1u);
}

TEST(RationProblem, FirstNutrientGetsACellPerFeed) {
    RationProblem p;
    p.addFeed(feedRow("Arpa"), "Arpa");
    p.addFeed(feedRow("Mısır"), "Mısır");
    EXPECT_TRUE(p.matrix().empty());
    p.addNutrient({"KM", "%"});
    EXPECT_EQ(p.matrix(), (TextRows{{kBlankCell, kBlankCell}}));
}

TEST(RationProblem, NewFeedsGoToRoughageAndConcentrateThenTheUserChooses) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt.", "Kesif Yem Akt.", "Mineral"});
    p.setGroupMember(0, 0, true);
    p.setGroupMember(1, 1, true);
    p.addFeed(feedRow("Saman"), "Saman");
    p.addFeed(feedRow("Soya küspesi"), "Soya küspesi");
    p.addFeed(feedRow("Tuz"), "Tuz");
    FixedRoughage roughage(std::vector<std::string>{"Saman", "Yonca kuru otu"});
    using O = GroupQuestion::Outcome;
    ScriptedGroupQuestion q({{O::Closed, 0}, {O::Skipped, 0}, {O::Chosen, 0}});
    p.ASKGRUPNAME(q, roughage);

    EXPECT_EQ(q.asked, (std::vector<std::string>{"Saman", "Soya küspesi", "Tuz"}));
    EXPECT_EQ(q.offered[0], (std::vector<std::string>{"Mineral"}));
    EXPECT_EQ(p.groupMatrix()[0], (TextRow{M, N, M, N, N}));  // closed: stays a roughage
    EXPECT_EQ(p.groupMatrix()[1], (TextRow{N, M, N, N, N}));  // skipped: no group at all
    EXPECT_EQ(p.groupMatrix()[2], (TextRow{N, N, N, N, M}));  // chosen: moved to "Mineral"
    EXPECT_TRUE(p.lGroupsChanged());
}

TEST(RationProblem, GroupAssignmentCases) {
    using O = GroupQuestion::Outcome;
    struct Case {
        const char* what;
        std::vector<std::string> groups;
        std::optional<std::vector<std::string>> roughageKeys;
        std::deque<GroupQuestion::Answer> answers;
        TextRows expected;  // group cells of the two new feeds "Saman" (roughage) and "Arpa ezme"
        std::size_t questions;
    };
    const Case cases[] = {
        {"roughage and concentrate only: no question",
         {"Kaba Yem Akt.", "Kesif Yem Akt."},
         std::vector<std::string>{"Saman"},
         {},
         {{M, N}, {N, M}},
         0},
        {"upper-case names are found as well",
         {"KABA YEM AKT.", "KESİF YEM AKT."},
         std::vector<std::string>{"Saman"},
         {},
         {{M, N}, {N, M}},
         0},
        {"roughage group only: a concentrate is in no group",
         {"Kaba Yem Akt."},
         std::vector<std::string>{"Saman"},
         {},
         {{M, N}},
         0},
        {"reference matrix unreadable: every feed is a concentrate",
         {"Kaba Yem Akt.", "Kesif Yem Akt."},
         std::nullopt,
         {},
         {{N, N}, {M, M}},
         0},
        {"neither group: every feed is asked with all groups",
         {"Süt", "Kuru"},
         std::vector<std::string>{"Saman"},
         {{O::Chosen, 1}, {O::Skipped, 0}},
         {{N, N}, {M, N}},
         2},
    };
    for (const auto& c : cases) {
        RationProblem p;
        p.addNutrient({"KM", "%"});
        for (const auto& g : c.groups) p.addGroup(groupRow(g));
        p.addFeed(feedRow("Saman"), "Saman");
        p.addFeed(feedRow("Arpa ezme"), "Arpa ezme");
        FixedRoughage roughage(c.roughageKeys);
        ScriptedGroupQuestion q(c.answers);
        p.ASKGRUPNAME(q, roughage);
        EXPECT_EQ(p.groupMatrix(), c.expected) << c.what;
        EXPECT_EQ(q.asked.size(), c.questions) << c.what;
        if (c.questions > 0) {
            EXPECT_EQ(q.offered[0], c.groups) << c.what;
        }
    }
}

TEST(RationProblem, RoughageCodesOfInra) {
    for (const char* code : {"FV0010", "FE12", "FF1", "FP22", "FR0", "CD3"})
        EXPECT_TRUE(INKABAYEMMI(code)) << code;
    for (const char* code : {"CE10", "F", "", "fv10", "MI01"}) EXPECT_FALSE(INKABAYEMMI(code)) << code;
}

TEST(RationProblem, RequirementRowsReplaceNutrientsAndCarryMatrixRowsByName) {
    RationProblem p;
    setUp(p, {});
    p.setMatrixCell(1, 0, "       1.70");
    p.replaceNutrientRows({
        {"NEL            ", "Mcal/Gün   ", "      30.00", kBlankCell, kBlankCell},
        {"KMT            ", "Kg/Gün     ", kBlankCell, "      20.00", "      22.00"},
    });
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"NEL", "KMT"}));
    EXPECT_EQ(p.nutrients()[0].size(), kFullRowCells);
    EXPECT_EQ(p.nutrients()[0][columnIndex(NutrientColumn::CurrentDifference)], kBlankCell);
    EXPECT_EQ(p.matrix(), (TextRows{{"       1.70", kBlankCell}, {kBlankCell, kBlankCell}}));
    EXPECT_TRUE(p.lNutrientsChanged() && p.lMatrixChanged());

    const auto taken = p.takeRequirementLimits({
        {"KMT", "", "      21.00", kBlankCell, kBlankCell},
        {"PDI", "", "      10.00", kBlankCell, kBlankCell},
    });
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(p.nutrients()[1][columnIndex(NutrientColumn::Fixed)], "      21.00");
    EXPECT_EQ(p.nutrients()[1][columnIndex(NutrientColumn::Lower)], kBlankCell);
}

TEST(RationProblem, ResetEmptiesTheProblemButKeepsTheSystemSettings) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    p.setNutrientSystem(2);
    p.setFeedEntryMode(2);
    {
        ModelInputs inputs = p.modelInputs();
        inputs.nBeefModelNE = 1.5;
        p.setModelInputs(inputs);
    }
    {
        SolveResults results = p.results();
        results.nOptimalCost = 12;
        results.nSolveCount = 3;
        p.setResults(results);
    }
    {
        ModelInputs inputs = p.modelInputs();
        inputs.cRequirementSystem = "NRC_DC_01";
        inputs.aNrc01PageInputs[0] = {"1"};
        p.setModelInputs(inputs);
    }
    {
        SolveResults results = p.results();
        results.aFeedResults = {{"1", "2", "3", "4"}};
        p.setResults(results);
    }
    p.markChanged(ProblemPart::EntryMode);
    {
        SolveResults results = p.results();
        results.lSavedSolutionFlags = {true, true, true, true};
        p.setResults(results);
    }
    std::vector<ProblemChange> seen;
    p.addListener([&](const ProblemChange& c) { seen.push_back(c); });
    p.reset();
    EXPECT_TRUE(p.feeds().empty() && p.nutrientNames().empty() && p.groupMatrix().empty() &&
                p.matrix().empty() && p.modelInputs().aNrc01PageInputs[0].empty() &&
                p.modelInputs().cRequirementSystem.empty());
    EXPECT_EQ(p.results().nOptimalCost, 0);
    EXPECT_EQ(p.results().nSolveCount, 0);
    EXPECT_FALSE(p.lEntryModeChanged() || p.anyDataChanged() || p.results().lSavedSolutionFlags[0]);
    EXPECT_EQ(p.nutrientSystem(), 2);
    EXPECT_EQ(p.feedEntryMode(), 2);
    EXPECT_EQ(p.modelInputs().nBeefModelNE, 1.5);
    EXPECT_EQ(p.results().aFeedResults.size(), 1u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].part, ProblemPart::Everything);
}

TEST(RationProblem, ListenersHearEditsUntilRemoved) {
    RationProblem p;
    setUp(p, {});
    std::vector<ProblemChange> seen;
    const int id = p.addListener([&](const ProblemChange& c) { seen.push_back(c); });
    p.setFeedCell(1, FeedColumn::Price, "       0.50");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].part, ProblemPart::Feeds);
    EXPECT_EQ(seen[0].first, 1u);
    EXPECT_TRUE(p.lFeedsChanged());
    p.removeListener(id);
    p.setStockFlag(0, false);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(p.lStockChanged());
}

TEST(RationProblem, CanSolveAndSavedSolutionFlags) {
    RationProblem p;
    setUp(p, {});
    p.updateCanSolve(false);
    EXPECT_FALSE(p.results().lCanSolve);
    p.updateCanSolve(true);
    EXPECT_TRUE(p.results().lCanSolve);
    p.deleteFeed(0);
    p.updateCanSolve(true);
    EXPECT_FALSE(p.results().lCanSolve);

    p.setNutrientCell(1, NutrientColumn::SavedValue, "       3.00");
    p.KAYITLICOZUM();
    EXPECT_EQ(p.results().lSavedSolutionFlags, (std::array<bool, 4>{false, true, false, false}));
}

}  // namespace
}  // namespace navo
