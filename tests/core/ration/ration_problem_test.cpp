#include "core/ration/ration_problem.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace navo {
namespace {

// Short names let an expected group matrix be written as a grid, one row per group and one column
// per feed.
const std::string M = kMemberCell;
const std::string N = kNonMemberCell;

// Only the name cell is given. addFeed widens the row to kFeedColumns, and cells such as the price
// then read as kBlankCell.
TextRow feedRow(const std::string& name) {
    return {name};
}
TextRow groupRow(const std::string& name) {
    return {name};
}

// Answers the group question from a script and records what was offered.
class ScriptedGroupQuestion : public GroupQuestion {
  public:
    // Takes the script by value, so a test can pass a const table entry and keep it intact for its
    // failure message.
    explicit ScriptedGroupQuestion(std::deque<Answer> answers) : answers_(std::move(answers)) {}
    // Answers are used up in the order of the questions. The question is recorded before the
    // script is looked at, so a call beyond the end of the script still shows up in the count and
    // gets a default answer.
    Answer ask(std::string_view feedName, const std::vector<std::string>& groups) override {
        // Stored as a string of its own, because a string_view does not keep the caller's text
        // alive until the test compares it.
        asked.emplace_back(feedName);
        offered.push_back(groups);
        if (answers_.empty()) return {};
        auto a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Runs parallel to `offered`: entry i of both belongs to the same question.
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> offered;

  private:
    std::deque<Answer> answers_;
};

class FixedRoughage : public RoughageSource {
  public:
    // An empty optional plays a reference matrix that could not be read, which differs from a list
    // that was read and holds no keys.
    explicit FixedRoughage(std::optional<std::vector<std::string>> keys) : keys_(std::move(keys)) {}
    std::optional<std::vector<std::string>> roughageKeys(navo::NutrientSystem) override {
        ++calls;
        return keys_;
    }
    int calls = 0;

  private:
    std::optional<std::vector<std::string>> keys_;
};

// A problem with two nutrients, two feeds and the given groups, whose group matrix covers the feeds.
void setUp(RationProblem& p, const std::vector<std::string>& groups) {
    // Feeds come before groups on purpose: a group added now gets one non-member cell for each of
    // the two feeds, so ASKGRUPNAME later treats them as already assigned.
    p.setNutrientSystem(NutrientSystem::Base);
    p.addNutrient({"KM", "%"});
    p.addNutrient({"NEL", "Mcal/Gün"});
    p.addFeed(feedRow("Arpa"), "Arpa");
    p.addFeed(feedRow("Yonca kuru otu"), "Yonca kuru otu");
    for (const auto& g : groups) p.addGroup(groupRow(g));
    // Only these three flags are cleared. Stock, manual amounts and nutrients stay marked by the
    // adds above, so a test that compares the whole set of flags must clear those itself first.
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
    // The group row got its two cells from addGroup, which counted the feeds present at that
    // moment.
    EXPECT_EQ(p.groupMatrix(), (TextRows{{N, N}}));

    p.setMatrixCell(1, 0, "       1.70");
    // The third argument is the manual amount and the fourth the stock flag. The two feeds of
    // setUp gave neither, and their stock flags came out true.
    p.addFeed(feedRow("Mısır"), "Mısır", "       2.00", false);
    EXPECT_EQ(p.matrix()[1], (TextRow{"       1.70", kBlankCell, kBlankCell}));
    EXPECT_EQ(p.stockFlags(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(p.manualAmounts().back(), "       2.00");

    p.deleteFeed(0);
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Yonca kuru otu", "Mısır"}));
    // The 1.70 stood in column 0 and left with feed 0. What remains are the blank cells of the two
    // other feeds, so a deletion that cut the wrong column would leave 1.70 here.
    EXPECT_EQ(p.matrix()[1], (TextRow{kBlankCell, kBlankCell}));
    // The group row had two cells and addFeed did not lengthen it, so removing column 0 leaves one
    // cell for two feeds. ASKGRUPNAME is the step that fills in the cells of newer feeds.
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
    // With two feeds and two nutrients, position 5 exists in neither direction. Both calls must
    // leave the matrix as it is and also not mark it changed, since a false mark would count as
    // unsaved data.
    p.deleteFeed(5);
    p.DELMATROW(5);
    EXPECT_FALSE(p.lMatrixChanged());
    p.deleteFeed(1);  // the last column
    EXPECT_TRUE(p.lMatrixChanged());
    for (const auto& row : p.matrix()) EXPECT_EQ(row.size(), 1u);
}

TEST(RationProblem, FirstNutrientGetsACellPerFeed) {
    RationProblem p;
    // Without nutrients the matrix has no rows, so two added feeds leave no trace in it. The first
    // nutrient must therefore size its row by the feed count, not by the length of an earlier row.
    p.addFeed(feedRow("Arpa"), "Arpa");
    p.addFeed(feedRow("Mısır"), "Mısır");
    EXPECT_TRUE(p.matrix().empty());
    p.addNutrient({"KM", "%"});
    EXPECT_EQ(p.matrix(), (TextRows{{kBlankCell, kBlankCell}}));
}

TEST(RationProblem, NewFeedsGoToRoughageAndConcentrateThenTheUserChoosesAmongTheOthers) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt.", "Kesif Yem Akt.", "Mineral"});
    // The two old feeds are placed against the roughage list below: "Arpa" as roughage, "Yonca
    // kuru otu" as concentrate. If ASKGRUPNAME sorted old feeds again, their first two columns
    // would change.
    p.setGroupMember(0, 0, true);
    p.setGroupMember(1, 1, true);
    p.addFeed(feedRow("Saman"), "Saman");
    p.addFeed(feedRow("Soya küspesi"), "Soya küspesi");
    p.addFeed(feedRow("Tuz"), "Tuz");
    FixedRoughage roughage(std::vector<std::string>{"Saman", "Yonca kuru otu"});
    using O = GroupQuestion::Outcome;
    // One answer per new feed, in the order they were added. The number in a Chosen answer is a
    // position in the offered list, not in all groups: 0 means "Mineral", which is group row 2.
    ScriptedGroupQuestion q({{O::Closed, 0}, {O::Skipped, 0}, {O::Chosen, 0}});
    p.ASKGRUPNAME(q, roughage);

    EXPECT_EQ(q.asked, (std::vector<std::string>{"Saman", "Soya küspesi", "Tuz"}));
    EXPECT_EQ(q.offered[0], (std::vector<std::string>{"Mineral"}));
    // The answers reach only the offered groups: every new feed stays a roughage or a concentrate
    // (closed, skipped), and the chosen one is in "Mineral" besides.
    EXPECT_EQ(p.groupMatrix()[0], (TextRow{M, N, M, N, N}));
    // Column 1 is still a member although "Yonca kuru otu" is in the roughage list, so only the
    // feeds without group cells were sorted. "Soya küspesi" and "Tuz" are not in the list and
    // become concentrates.
    EXPECT_EQ(p.groupMatrix()[1], (TextRow{N, M, N, M, M}));
    EXPECT_EQ(p.groupMatrix()[2], (TextRow{N, N, N, N, M}));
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
    // A question is asked only when some group is neither the roughage nor the concentrate one,
    // which is why the first four cases expect none. The upper-case names include the Turkish "İ",
    // which a comparison that folds only ASCII letters would not match with "i". In the last case
    // answer 1 puts "Saman" into "Kuru", the second of the offered groups, and the skipped "Arpa
    // ezme" stays in no group.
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
        // Unlike in setUp, the groups come before the feeds. Their rows start empty, so both feeds
        // count as new and are sorted by ASKGRUPNAME.
        for (const auto& g : c.groups) p.addGroup(groupRow(g));
        p.addFeed(feedRow("Saman"), "Saman");
        p.addFeed(feedRow("Arpa ezme"), "Arpa ezme");
        FixedRoughage roughage(c.roughageKeys);
        ScriptedGroupQuestion q(c.answers);
        p.ASKGRUPNAME(q, roughage);
        EXPECT_EQ(p.groupMatrix(), c.expected) << c.what;
        EXPECT_EQ(q.asked.size(), c.questions) << c.what;
        // Without a question `offered` is empty, and reading its first entry would be out of
        // bounds.
        if (c.questions > 0) {
            EXPECT_EQ(q.offered[0], c.groups) << c.what;
        }
    }
}

TEST(RationProblem, InraFeedsAreFoundInTheRoughageListByTheirCode) {
    // An INRA ration names its feeds "code-name"; the roughage list holds the codes.
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Inra);
    p.addNutrient({"DM", "%"});
    for (const char* g : {"Kaba Yem Akt.", "Kesif Yem Akt."}) p.addGroup(groupRow(g));
    p.addFeed(feedRow("FF0010-Çayır kuru otu"), "FF0010-Çayır kuru otu");
    p.addFeed(feedRow("CC0020-Arpa"), "CC0020-Arpa");
    // The list holds the bare code, so a lookup by the full name "FF0010-Çayır kuru otu" would
    // find nothing and make the feed a concentrate. The part before the dash has to be compared.
    FixedRoughage roughage(std::vector<std::string>{"FF0010"});
    ScriptedGroupQuestion q({});
    p.ASKGRUPNAME(q, roughage);
    EXPECT_EQ(p.groupMatrix(), (TextRows{{M, N}, {N, M}}));
    EXPECT_TRUE(q.asked.empty());
}

TEST(RationProblem, RoughageCodesOfInra) {
    // The letters at the start decide, not the length of the number: "FF1" passes as well as
    // "FV0010".
    for (const char* code : {"FV0010", "FE12", "FF1", "FP22", "FR0", "CD3"})
        EXPECT_TRUE(INKABAYEMMI(code)) << code;
    // "F" and the empty code are too short to hold two letters and must be turned down without
    // reading past their end. "fv10" shows that case matters.
    for (const char* code : {"CE10", "F", "", "fv10", "MI01"}) EXPECT_FALSE(INKABAYEMMI(code)) << code;
}

TEST(RationProblem, RequirementRowsReplaceNutrientsAndCarryMatrixRowsByName) {
    RationProblem p;
    setUp(p, {});
    p.setMatrixCell(1, 0, "       1.70");
    // The new rows are NEL and KMT, where the old ones were KM and NEL. NEL moves from row 1 to
    // row 0 and must take its 1.70 along, KM disappears with its matrix row, and KMT starts with
    // blank cells. The names arrive padded, so they have to be trimmed before they are matched.
    p.replaceNutrientRows({
        {"NEL            ", "Mcal/Gün   ", "      30.00", kBlankCell, kBlankCell},
        {"KMT            ", "Kg/Gün     ", kBlankCell, "      20.00", "      22.00"},
    });
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"NEL", "KMT"}));
    // Rows of five cells are widened to the full width, so the computed columns exist and read as
    // blank.
    EXPECT_EQ(p.nutrients()[0].size(), kFullRowCells);
    EXPECT_EQ(p.nutrients()[0][columnIndex(NutrientColumn::CurrentDifference)], kBlankCell);
    EXPECT_EQ(p.matrix(), (TextRows{{"       1.70", kBlankCell}, {kBlankCell, kBlankCell}}));
    EXPECT_TRUE(p.lNutrientsChanged() && p.lMatrixChanged());

    // A limit is placed only when name and unit both match. "kg/gün" matches the stored "Kg/Gün"
    // with its padding, so case and trailing blanks do not count. Limits that find no row come
    // back in the order they were given.
    const auto unplaced = p.takeRequirementLimits({
        {"KMT", "kg/gün", "      21.00", kBlankCell, kBlankCell},
        {"PDI", "", "      10.00", kBlankCell, kBlankCell},
        {"NEL", "UFL", "      99.00", kBlankCell, kBlankCell},
    });
    ASSERT_EQ(unplaced.size(), 2u);
    EXPECT_EQ(unplaced[0].name, "PDI");
    EXPECT_EQ(unplaced[1].name, "NEL");  // another unit: no limit
    EXPECT_EQ(p.nutrients()[1][columnIndex(NutrientColumn::Fixed)], "      21.00");
    // The old lower limit of 20.00 is gone: the given row replaces all its limits, blanks
    // included, so an old bound cannot linger beside the new fixed value.
    EXPECT_EQ(p.nutrients()[1][columnIndex(NutrientColumn::Lower)], kBlankCell);
    EXPECT_EQ(p.nutrients()[0][columnIndex(NutrientColumn::Fixed)], "      30.00");
}

// Typed prices belong to the ration in hand: the next ration, loaded or emptied, starts without them.
TEST(RationProblem, ALoadOrAResetForgetsTypedPrices) {
    for (const bool load : {true, false}) {
        SCOPED_TRACE(load ? "load" : "reset");
        RationProblem p;
        setUp(p, {"Kaba Yem Akt."});
        p.setPriceEdited(true);
        if (load)
            p.replaceData(RationData{}, p.changedParts());
        else
            p.reset();
        EXPECT_FALSE(p.lPriceEdited());
    }
}

TEST(RationProblem, ResetEmptiesTheProblemButKeepsTheSystemSettings) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    p.setNutrientSystem(NutrientSystem::Inra);
    p.setFeedEntryMode(2);
    // Inputs and results are read as a copy, altered and handed back whole, so the fields not
    // named here keep their values.
    ModelInputs inputs = p.modelInputs();
    inputs.nBeefModelNE = 1.5;
    inputs.cRequirementSystem = "NRC_DC_01";
    inputs.aNrc01PageInputs[0] = {"1"};
    p.setModelInputs(inputs);
    SolveResults results = p.results();
    results.nOptimalCost = 12;
    results.nSolveCount = 3;
    results.aFeedResults = {{"1", "2", "3", "4"}};
    results.lSavedSolutionFlags = {true, true, true, true};
    p.setResults(results);
    std::vector<ProblemChange> seen;
    // Registered only after the setup edits, so the list holds nothing but what reset sends.
    p.addListener([&](const ProblemChange& c) { seen.push_back(c); });
    p.reset();
    EXPECT_TRUE(p.feeds().empty() && p.nutrientNames().empty() && p.groupMatrix().empty() &&
                p.matrix().empty() && p.modelInputs().aNrc01PageInputs[0].empty() &&
                p.modelInputs().cRequirementSystem.empty());
    EXPECT_EQ(p.results().nOptimalCost, 0);
    EXPECT_EQ(p.results().nSolveCount, 0);
    // setFeedEntryMode above had marked the entry mode. Reset clears that mark while the mode
    // itself stays 2.
    EXPECT_FALSE(p.lEntryModeChanged() || p.anyDataChanged() || p.results().lSavedSolutionFlags[0]);
    EXPECT_EQ(p.nutrientSystem(), NutrientSystem::Inra);
    EXPECT_EQ(p.feedEntryMode(), 2);
    EXPECT_EQ(p.modelInputs().nBeefModelNE, 1.5);
    EXPECT_EQ(p.results().aFeedResults.size(), 1u);
    // One notice for everything takes the place of separate notices for each table that was
    // emptied.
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
    // After removal the edit is no longer heard, but its flag is still set: flags do not depend on
    // listeners.
    p.setStockFlag(0, false);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(p.lStockChanged());
}

// Records every notice; `shapes` also notes how many feeds the problem held when each shape notice came.
struct NoticeLog {
    // The listener holds the addresses of this log and of the problem and is not removed later.
    // Keep the log where it was built, and make no edits to the problem once the log is gone.
    explicit NoticeLog(RationProblem& p) {
        p.addListener([this, &p](const ProblemChange& c) {
            seen.push_back(c);
            // One entry per notice, at the same index as in `seen`. Clear both together when the
            // counts are to be compared again.
            feedsWhenTold.push_back(p.feedCount());
        });
    }
    std::vector<ProblemChange> seen;
    std::vector<std::size_t> feedsWhenTold;
};

TEST(RationProblem, ABatchSendsOneMergedCellNoticePerPartWhenItEnds) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    p.addFeed(feedRow("Mısır"), "Mısır");
    p.addFeed(feedRow("Tuz"), "Tuz");
    // Cleared so that the check at the end can tell that setNutrientResult set no flag.
    p.clearChanged(ProblemPart::Nutrients);
    NoticeLog log(p);
    {
        // The batch lasts as long as the returned object, so it needs a name: an unnamed one would
        // end within the same statement.
        auto outer = p.batch();
        p.setFeedCell(3, FeedColumn::Price, "       0.50");
        {
            auto inner = p.batch();
            p.setFeedResult(1, FeedColumn::OptimalAmount, "      2.000");
            p.setFeedCell(2, FeedColumn::Lower, "       1.00");
            p.setNutrientResult(1, NutrientColumn::OptimalValue, "     30.000");
        }
        p.setFeedCell(1, FeedColumn::Upper, "       4.00");
        p.setSolveStatus("E");
        // The inner batch has already ended here. Its cells must still be held, because the outer
        // one is open.
        EXPECT_TRUE(log.seen.empty()) << "nothing before the outermost batch ends";
    }
    // The feed edits touch rows 3, 1, 2 and 1, which merge into one range from row 1 with a count
    // of 3. Edits and result cells share that range. The solve status belongs to no row, so its
    // notice carries 0 and 0.
    const std::vector<ProblemChange> expected = {
        {ProblemPart::Feeds, ChangeKind::Cells, ChangeAxis::Rows, 1, 3},
        {ProblemPart::Nutrients, ChangeKind::Cells, ChangeAxis::Rows, 1, 1},
        {ProblemPart::Results, ChangeKind::Cells, ChangeAxis::Rows, 0, 0},
    };
    EXPECT_EQ(log.seen, expected);
    // Result cells set no flag; edits do.
    EXPECT_TRUE(p.lFeedsChanged());
    EXPECT_FALSE(p.lNutrientsChanged());
}

TEST(RationProblem, AddingAndDeletingAFeedAnnounceItsRowAndItsMatrixColumns) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    NoticeLog log(p);
    p.addFeed(feedRow("Mısır"), "Mısır");
    // The new feed is number 2, hence position 2 with a count of 1 in all six. All the "about to"
    // notices come before any list changes, so a listener never sees one table grown and another
    // not yet announced.
    const std::vector<ProblemChange> added = {
        {ProblemPart::Feeds, ChangeKind::AboutToInsert, ChangeAxis::Rows, 2, 1},
        {ProblemPart::Matrix, ChangeKind::AboutToInsert, ChangeAxis::Columns, 2, 1},
        {ProblemPart::GroupMatrix, ChangeKind::AboutToInsert, ChangeAxis::Columns, 2, 1},
        {ProblemPart::Feeds, ChangeKind::Inserted, ChangeAxis::Rows, 2, 1},
        {ProblemPart::Matrix, ChangeKind::Inserted, ChangeAxis::Columns, 2, 1},
        {ProblemPart::GroupMatrix, ChangeKind::Inserted, ChangeAxis::Columns, 2, 1},
    };
    EXPECT_EQ(log.seen, added);
    // "About to" comes while the lists still have their old shape, the done kind after.
    EXPECT_EQ(log.feedsWhenTold, (std::vector<std::size_t>{2, 2, 2, 3, 3, 3}));

    log.seen.clear();
    log.feedsWhenTold.clear();
    p.deleteFeed(0);
    ASSERT_EQ(log.seen.size(), 6u);
    EXPECT_EQ(log.seen[0],
              (ProblemChange{ProblemPart::Feeds, ChangeKind::AboutToRemove, ChangeAxis::Rows, 0, 1}));
    EXPECT_EQ(log.seen[2], (ProblemChange{ProblemPart::GroupMatrix, ChangeKind::AboutToRemove,
                                          ChangeAxis::Columns, 0, 1}));
    EXPECT_EQ(log.seen[4],
              (ProblemChange{ProblemPart::Matrix, ChangeKind::Removed, ChangeAxis::Columns, 0, 1}));
    EXPECT_EQ(log.feedsWhenTold, (std::vector<std::size_t>{3, 3, 3, 2, 2, 2}));

    // A nutrient brings its matrix row; out-of-range deletes say nothing.
    log.seen.clear();
    p.addNutrient({"HP", "g/Gün"});
    // Four notices and not six, since a nutrient touches only its own list and the matrix. Two
    // nutrients were there before, so the new matrix row is 2.
    EXPECT_EQ(log.seen[1],
              (ProblemChange{ProblemPart::Matrix, ChangeKind::AboutToInsert, ChangeAxis::Rows, 2, 1}));
    EXPECT_EQ(log.seen.size(), 4u);
    log.seen.clear();
    p.deleteFeed(7);
    p.deleteNutrient(7);
    EXPECT_TRUE(log.seen.empty());
}

TEST(RationProblem, HeldCellNoticesGoOutBeforeAShapeChangeInsideABatch) {
    RationProblem p;
    setUp(p, {});
    NoticeLog log(p);
    {
        // The price edit names row 1 by the old numbering. Held back until after the deletion, it
        // would point at a row that no longer exists, so it has to go out first. The second edit
        // reaches the same feed, now row 0, and waits for the end of the batch: 1 + 6 + 1 notices.
        auto scope = p.batch();
        p.setFeedCell(1, FeedColumn::Price, "       0.50");
        p.deleteFeed(0);
        p.setFeedCell(0, FeedColumn::Price, "       0.60");
    }
    ASSERT_EQ(log.seen.size(), 8u);
    EXPECT_EQ(log.seen.front(),
              (ProblemChange{ProblemPart::Feeds, ChangeKind::Cells, ChangeAxis::Rows, 1, 1}));
    EXPECT_EQ(log.seen[1].kind, ChangeKind::AboutToRemove);
    EXPECT_EQ(log.seen.back(),
              (ProblemChange{ProblemPart::Feeds, ChangeKind::Cells, ChangeAxis::Rows, 0, 1}));
}

TEST(RationProblem, GroupsBringTheirGroupMatrixRowAndRatiosComeAlone) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    NoticeLog log(p);
    p.addGroup(groupRow("Tahıl"));
    p.deleteGroup(0);
    const std::vector<ProblemChange> groups = {
        {ProblemPart::Groups, ChangeKind::AboutToInsert, ChangeAxis::Rows, 1, 1},
        {ProblemPart::GroupMatrix, ChangeKind::AboutToInsert, ChangeAxis::Rows, 1, 1},
        {ProblemPart::Groups, ChangeKind::Inserted, ChangeAxis::Rows, 1, 1},
        {ProblemPart::GroupMatrix, ChangeKind::Inserted, ChangeAxis::Rows, 1, 1},
        {ProblemPart::Groups, ChangeKind::AboutToRemove, ChangeAxis::Rows, 0, 1},
        {ProblemPart::GroupMatrix, ChangeKind::AboutToRemove, ChangeAxis::Rows, 0, 1},
        {ProblemPart::Groups, ChangeKind::Removed, ChangeAxis::Rows, 0, 1},
        {ProblemPart::GroupMatrix, ChangeKind::Removed, ChangeAxis::Rows, 0, 1},
    };
    EXPECT_EQ(log.seen, groups);
    EXPECT_EQ(p.groupNames(), (std::vector<std::string>{"Tahıl"}));
    EXPECT_EQ(p.groupMatrix().size(), 1u);

    log.seen.clear();
    // A ratio has no matrix of its own, so adding and deleting one gives two notices each where a
    // group gives four.
    p.addRatio({"KM", "NEL"});
    p.deleteRatio(0);
    const std::vector<ProblemChange> ratios = {
        {ProblemPart::Ratios, ChangeKind::AboutToInsert, ChangeAxis::Rows, 0, 1},
        {ProblemPart::Ratios, ChangeKind::Inserted, ChangeAxis::Rows, 0, 1},
        {ProblemPart::Ratios, ChangeKind::AboutToRemove, ChangeAxis::Rows, 0, 1},
        {ProblemPart::Ratios, ChangeKind::Removed, ChangeAxis::Rows, 0, 1},
    };
    EXPECT_EQ(log.seen, ratios);
}

TEST(RationProblem, LimitRowCellsAreWrittenByTheSetterOfTheirKind) {
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    p.addRatio({"KM", "NEL"});
    // Name cells renew the trimmed name lists, as the setters of their kind do.
    p.setLimitRowCell(ProblemPart::Nutrients, 1, columnIndex(NutrientColumn::Name), "NEm            ");
    p.setLimitRowCell(ProblemPart::Groups, 0, columnIndex(GroupColumn::Name), "Kaba                ");
    p.setLimitRowCell(ProblemPart::Ratios, 0, columnIndex(RatioColumn::Lower), "       1.500");
    EXPECT_EQ(p.nutrientNames()[1], "NEm");
    EXPECT_EQ(p.groupNames()[0], "Kaba");
    EXPECT_EQ(p.ratioCell(0, RatioColumn::Lower), "       1.500");
    for (const auto part : {ProblemPart::Nutrients, ProblemPart::Groups, ProblemPart::Ratios})
        EXPECT_TRUE(p.changed(part));

    // Another part, or a row that does not exist, is left alone.
    for (const auto part : kLimitRowParts) p.clearChanged(part);
    NoticeLog log(p);
    // Feeds are not one of the parts this setter serves, and the problem holds a single ratio, so
    // row 5 does not exist. Both calls must pass without a notice or a flag.
    p.setLimitRowCell(ProblemPart::Feeds, 0, 1, "1");
    p.setLimitRowCell(ProblemPart::Ratios, 5, 2, "1");
    EXPECT_TRUE(log.seen.empty());
    EXPECT_FALSE(p.changedParts().has(ProblemPart::Ratios));
    EXPECT_EQ(p.feedCell(0, FeedColumn::Price), kBlankCell);
}

// Builds a new but equal object on each call, so handing it over twice tests a comparison by
// value.
ModelInputs nrc89Inputs() {
    ModelInputs m;
    m.cRequirementSystem = "NRC_DC_89";
    return m;
}

TEST(RationProblem, EveryEditSetsTheFlagOfItsPart) {
    // Each case names the flag twice, as a part and as its accessor, so an accessor that reads the
    // wrong part is caught. The edits are lambdas without captures because they are stored as
    // plain function pointers.
    struct Case {
        const char* what;
        void (*edit)(RationProblem&);
        ProblemPart flag;
        bool (RationProblem::*accessor)() const;
    };
    // Some edits share a flag: group membership counts as Groups, not as a matrix change, and the
    // animal description counts as Params.
    const Case cases[] = {
        {"feed cell", [](RationProblem& p) { p.setFeedCell(0, FeedColumn::Price, "1"); }, ProblemPart::Feeds,
         &RationProblem::lFeedsChanged},
        {"stock", [](RationProblem& p) { p.setStockFlag(0, false); }, ProblemPart::Stock,
         &RationProblem::lStockChanged},
        {"manual amount", [](RationProblem& p) { p.setManualAmount(0, "1"); }, ProblemPart::ManualAmounts,
         &RationProblem::lManualAmountsChanged},
        {"nutrient cell", [](RationProblem& p) { p.setNutrientCell(0, NutrientColumn::Lower, "1"); },
         ProblemPart::Nutrients, &RationProblem::lNutrientsChanged},
        {"ratio cell", [](RationProblem& p) { p.setRatioCell(0, RatioColumn::Lower, "1"); },
         ProblemPart::Ratios, &RationProblem::lRatiosChanged},
        {"group cell", [](RationProblem& p) { p.setGroupCell(0, GroupColumn::Lower, "1"); },
         ProblemPart::Groups, &RationProblem::lGroupsChanged},
        {"group member", [](RationProblem& p) { p.setGroupMember(0, 1, true); }, ProblemPart::Groups,
         &RationProblem::lGroupsChanged},
        {"matrix cell", [](RationProblem& p) { p.setMatrixCell(1, 1, "1"); }, ProblemPart::Matrix,
         &RationProblem::lMatrixChanged},
        {"parameters", [](RationProblem& p) { p.setRationParams({"G"}); }, ProblemPart::Params,
         &RationProblem::lParamsChanged},
        {"animal", [](RationProblem& p) { p.setAnimalDesc({"İnek"}); }, ProblemPart::Params,
         &RationProblem::lParamsChanged},
        {"model inputs", [](RationProblem& p) { p.setModelInputs(nrc89Inputs()); }, ProblemPart::ModelInputs,
         &RationProblem::lModelInputsChanged},
        {"entry mode", [](RationProblem& p) { p.setFeedEntryMode(2); }, ProblemPart::EntryMode,
         &RationProblem::lEntryModeChanged},
    };
    for (const auto& c : cases) {
        RationProblem p;
        setUp(p, {"Kaba Yem Akt."});
        p.addRatio({"KM", "NEL"});
        // These flags are still set by setUp and addRatio. Without clearing them the exact
        // comparison below would fail in every case.
        for (const auto part :
             {ProblemPart::Stock, ProblemPart::ManualAmounts, ProblemPart::Nutrients, ProblemPart::Ratios})
            p.clearChanged(part);
        ASSERT_FALSE(p.changedParts().any()) << c.what;
        c.edit(p);
        EXPECT_TRUE(p.changed(c.flag)) << c.what;
        EXPECT_TRUE((p.*c.accessor)()) << c.what;
        // Compares the whole set, so an edit that marks a second part besides its own fails too.
        ChangedParts only;
        only.add(c.flag);
        EXPECT_EQ(p.changedParts(), only) << c.what;
        // The entry mode alone does not ask for a save on close.
        EXPECT_EQ(p.anyDataChanged(), c.flag != ProblemPart::EntryMode) << c.what;
    }

    // Giving back the values a part already holds (a dialog cancelled, a rebuild that found the same
    // values) changes nothing.
    {
        RationProblem same;
        same.setAnimalDesc({"İnek"});
        same.setRationParams({"G", "5"});
        same.setModelInputs(nrc89Inputs());
        for (const auto part : {ProblemPart::Params, ProblemPart::ModelInputs}) same.clearChanged(part);
        same.setAnimalDesc({"İnek"});
        same.setRationParams({"G", "5"});
        same.setModelInputs(nrc89Inputs());
        // The flags were cleared between the two rounds, so any flag found here comes from setting
        // equal values again.
        EXPECT_FALSE(same.changedParts().any());
    }

    // Computed cells and results notify but set no flag.
    RationProblem p;
    setUp(p, {"Kaba Yem Akt."});
    for (const auto part : {ProblemPart::Stock, ProblemPart::ManualAmounts, ProblemPart::Nutrients})
        p.clearChanged(part);
    NoticeLog log(p);
    p.setFeedResult(0, FeedColumn::OptimalAmount, "1");
    p.setNutrientResult(0, NutrientColumn::CurrentValue, "1");
    p.setGroupResult(0, GroupColumn::CurrentAmount, "1");
    p.setSolveStatus("H");
    p.setCurrentRationCost(4.5);
    EXPECT_FALSE(p.changedParts().any());
    // Five calls, one notice each: outside a batch nothing is merged.
    EXPECT_EQ(log.seen.size(), 5u);
    EXPECT_EQ(p.results().nCurrentRationCost, 4.5);
}

TEST(RationProblem, TypedReadsParseACellOnce) {
    RationProblem p;
    setUp(p, {});
    p.setFeedCell(0, FeedColumn::Price, "      12.50");
    p.setFeedResult(1, FeedColumn::OptimalAmount, "     3.250*");
    EXPECT_EQ(p.feedNumber(0, FeedColumn::Price), 12.5);
    EXPECT_EQ(p.feedNumber(1, FeedColumn::OptimalAmount), 3.25);  // the mark of a broken limit is skipped
    EXPECT_EQ(p.feedNumber(1, FeedColumn::Price), std::nullopt);  // blank
    EXPECT_EQ(p.feedNumber(9, FeedColumn::Price), std::nullopt);  // no such feed
    EXPECT_EQ(p.feedCell(9, FeedColumn::Price), kBlankCell);
    EXPECT_EQ(p.nutrientNumber(0, NutrientColumn::CurrentDifference), std::nullopt);  // beyond the row
    // Read while blank, before the cell is filled below. A parsed value kept from this read would
    // have to be dropped by setMatrixCell, or the last check would still find nothing.
    EXPECT_EQ(p.matrixNumber(1, 0), std::nullopt);
    p.setMatrixCell(1, 0, "     1.7000");
    EXPECT_EQ(p.matrixNumber(1, 0), 1.7);
}

TEST(RationProblem, CanSolveAndSavedSolutionFlags) {
    RationProblem p;
    setUp(p, {});
    p.updateCanSolve(false);
    EXPECT_FALSE(p.results().lCanSolve);
    p.updateCanSolve(true);
    EXPECT_TRUE(p.results().lCanSolve);
    // The argument is only one of the conditions. With two feeds true is accepted, with the single
    // feed left it is not.
    p.deleteFeed(0);
    p.updateCanSolve(true);
    EXPECT_FALSE(p.results().lCanSolve);

    // The saved value is in nutrient row 1 while row 0 has none, so one filled row is enough to
    // set the second flag. The other three stay false, as no saved value was written to their
    // parts.
    p.setNutrientCell(1, NutrientColumn::SavedValue, "       3.00");
    p.KAYITLICOZUM();
    EXPECT_EQ(p.results().lSavedSolutionFlags, (std::array<bool, 4>{false, true, false, false}));
}

}  // namespace
}  // namespace navo
