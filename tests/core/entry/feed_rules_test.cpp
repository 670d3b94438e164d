// The feed and group windows' rules without a window: entry-basis changes, the automatic groups, the
// display order, footers, cost boxes, group arrows and the price save plan.
#include "core/entry/feed_rules.h"

#include <gtest/gtest.h>

#include "core/common/number_cell_text.h"
#include "core/entry/price_save.h"
#include "core/entry/solve_display.h"
#include "core/ration/cell_text.h"
#include "core/ration/evaluators.h"
#include "support/number_text.h"

namespace navo {
namespace {

// Formats a number as the grids store it, 11 characters with 3 decimals. The expected texts below
// therefore carry leading spaces.
std::string cell(double v) {
    return numberText(v, 11, 3);
}

// A stand-alone roughage source that answers with the keys given to it, whatever the nutrient
// system. Despite its name it does report roughages when keys are passed; without them it returns
// an empty list, which is not the same as no answer (nullopt).
class NoRoughage : public RoughageSource {
  public:
    explicit NoRoughage(std::vector<std::string> keys = {}) : keys_(std::move(keys)) {}
    std::optional<std::vector<std::string>> roughageKeys(navo::NutrientSystem) override { return keys_; }

  private:
    std::vector<std::string> keys_;
};

// Feeds with their dry matter in the "KM" row.
RationProblem& feeds(RationProblem& p, const std::vector<std::pair<std::string, double>>& list) {
    // KM must be the first nutrient added, because the loop below writes dry matter into matrix
    // row 0.
    p.setNutrientSystem(NutrientSystem::Base);
    p.addNutrient({"KM", "%"});
    p.addNutrient({"KMT", "Kg"});
    for (const auto& [name, dm] : list) {
        p.addFeed({name}, name);
        // The feed just added is the last one, hence feedCount() - 1. A dry matter of 0 leaves the
        // cell blank, which is how the tests below make a feed with missing dry matter.
        p.setMatrixCell(0, p.feedCount() - 1, dm > 0 ? cell(dm) : kBlankCell);
    }
    return p;
}

// Limits are rewritten so that they mean the same amount on the other basis: 10 kg of Arpa at 88 %
// is 8.8 kg dry matter, and 1 kg of Silaj at 35 % is 0.35 kg. Going back divides by the same
// percentage.
TEST(EntryMode, ConvertsBetweenAsFedAndDryMatter) {
    RationProblem p;
    feeds(p, {{"Arpa", 88}, {"Silaj", 35}});
    p.setFeedCell(0, FeedColumn::Fixed, cell(10));
    p.setFeedCell(1, FeedColumn::Lower, cell(1));
    // The mark is cleared first, so that finding it set afterwards proves that changeEntryMode set
    // it.
    p.clearChanged(ProblemPart::EntryMode);

    auto change = changeEntryMode(p, 2, kNoDryMatterToDryMatter);
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(p.feedEntryMode(), 2);
    EXPECT_TRUE(p.lEntryModeChanged());
    EXPECT_EQ(p.feedCell(0, FeedColumn::Fixed), "      8.800");
    EXPECT_EQ(p.feedCell(1, FeedColumn::Lower), "      0.350");

    change = changeEntryMode(p, 1, kNoDryMatterToAsFed);
    EXPECT_EQ(p.feedCell(0, FeedColumn::Fixed), "     10.000");
    EXPECT_EQ(p.feedCell(1, FeedColumn::Lower), "      1.000");

    // 1 kg DM of a 35 % silage is 2.857 kg as fed.
    p.setFeedEntryMode(2);
    // The limit is written after the mode is set to 2, so this 1 stands for dry matter and the
    // change back computes 1 / 0.35.
    p.setFeedCell(1, FeedColumn::Lower, cell(1));
    changeEntryMode(p, 1, kNoDryMatterToAsFed);
    EXPECT_EQ(p.feedCell(1, FeedColumn::Lower), "      2.857");

    // The mode it has already changes nothing.
    EXPECT_FALSE(changeEntryMode(p, 1, kNoDryMatterToAsFed).changed);
}

// The change is all or nothing. Arpa could be converted, but Melas has a limit and no dry matter,
// so the mode and Arpa's 10.000 must both stay; converting part of the feeds would leave limits on
// two bases in one ration.
TEST(EntryMode, IsRefusedWhenDryMatterIsMissing) {
    RationProblem p;
    feeds(p, {{"Arpa", 88}, {"Melas", 0}, {"Tuz", 0}});
    p.setFeedCell(0, FeedColumn::Fixed, cell(10));
    p.setFeedCell(1, FeedColumn::Upper, cell(2));
    const auto change = changeEntryMode(p, 2, kNoDryMatterToDryMatter);
    EXPECT_FALSE(change.changed);
    // One notice names the feeds with a limit and no dry matter (Tuz has none, so it is not named).
    EXPECT_EQ(change.refusal, "% KM 0.00 olarak bulunuyor\nMelas");
    EXPECT_EQ(p.feedEntryMode(), 1);
    EXPECT_EQ(p.feedCell(0, FeedColumn::Fixed), "     10.000");

    // Without any dry matter row the refusal is a different text, even though no feed has a limit
    // here.
    RationProblem none;
    none.addFeed({"Arpa"}, "Arpa");
    EXPECT_EQ(changeEntryMode(none, 2, kNoDryMatterToDryMatter).refusal, kNoDryMatterRow);
    EXPECT_EQ(none.feedEntryMode(), 1);
}

// The call returns how many groups it added. Feeds named by the source go into the first group and
// the remaining ones into the second; isGroupMember takes the group first, then the feed.
TEST(StandardGroups, AreAddedOnceForTwoFeedsOrMore) {
    RationProblem one;
    feeds(one, {{"Arpa", 88}});
    NoRoughage src({"Yonca"});
    EXPECT_EQ(KABKESYEMEKLE(one, src), 0);
    EXPECT_EQ(one.groupCount(), 0u);

    RationProblem two;
    feeds(two, {{"Arpa", 88}, {"Yonca", 90}});
    EXPECT_EQ(KABKESYEMEKLE(two, src), 2);
    ASSERT_EQ(two.groupNames(), (std::vector<std::string>{"Kaba Yem Akt.", "Kesif Yem Akt."}));
    EXPECT_FALSE(two.isGroupMember(0, 0));
    EXPECT_TRUE(two.isGroupMember(0, 1));
    EXPECT_TRUE(two.isGroupMember(1, 0));
    EXPECT_FALSE(two.isGroupMember(1, 1));
    // The name cell is padded with spaces while groupNames() gives the bare name, so a comparison
    // must not mix the two.
    EXPECT_EQ(two.groupCell(0, GroupColumn::Name), "Kaba Yem Akt.       ");
    EXPECT_EQ(KABKESYEMEKLE(two, src), 0);  // present: not again

    RationProblem upper;
    feeds(upper, {{"Arpa", 88}, {"Yonca", 90}});
    // An existing group is recognised regardless of upper or lower case, so just the missing
    // second group is added.
    upper.addGroup({"KABA YEM AKT."});
    EXPECT_EQ(KABKESYEMEKLE(upper, src), 1);
    EXPECT_EQ(upper.groupNames().back(), "Kesif Yem Akt.");
}

TEST(StandardGroups, AreTheProgramsAdditionNotAChangeOfTheUsers) {
    // A ration as it was read: two feeds, nothing changed.
    RationProblem p;
    feeds(p, {{"Arpa", 88}, {"Yonca", 90}});
    // Building the ration goes through the same setters as an edit, so all marks are cleared to
    // get the state of a ration just read.
    for (std::size_t part = 0; part < kProblemPartCount; ++part)
        p.clearChanged(static_cast<ProblemPart>(part));
    NoRoughage src({"Yonca"});
    ASSERT_EQ(KABKESYEMEKLE(p, src), 2);
    EXPECT_FALSE(p.changedParts().any());

    // Groups the user had changed stay changed.
    RationProblem q;
    feeds(q, {{"Arpa", 88}, {"Yonca", 90}});
    // This group is added without clearing the marks afterwards. The automatic groups must leave
    // that mark set, or the user's own change would be lost from view.
    q.addGroup({"Mineral"});
    ASSERT_EQ(KABKESYEMEKLE(q, src), 2);
    EXPECT_TRUE(q.lGroupsChanged());
}

// Here the source's key is the code before the dash, not the whole feed name: "FF0010" must find
// "FF0010-Çayır kuru otu". In the Base tests above the key is the name itself.
TEST(StandardGroups, InraRoughagesAreFoundByTheirCode) {
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Inra);
    p.addNutrient({"DM", "%"});
    p.addFeed({"FF0010-Çayır kuru otu"}, "FF0010-Çayır kuru otu");
    p.addFeed({"CC0020-Arpa"}, "CC0020-Arpa");
    NoRoughage src({"FF0010"});
    ASSERT_EQ(KABKESYEMEKLE(p, src), 2);
    EXPECT_TRUE(p.isGroupMember(0, 0));
    EXPECT_FALSE(p.isGroupMember(0, 1));
    EXPECT_FALSE(p.isGroupMember(1, 0));
    EXPECT_TRUE(p.isGroupMember(1, 1));
}

// The order is by falling amount. With the saved flag set, C (5) comes before A (1), and B, which
// has no saved amount, comes last. After a solve the optimal amounts decide instead: B (3) leads,
// and A and C, equal at 0, keep their list order.
TEST(DisplayOrder, FollowsTheSolutionOrTheSavedSolution) {
    RationProblem p;
    feeds(p, {{"A", 88}, {"B", 88}, {"C", 88}});
    p.setFeedResult(0, FeedColumn::SavedAmount, cell(1));
    p.setFeedResult(2, FeedColumn::SavedAmount, cell(5));
    p.setFeedResult(1, FeedColumn::OptimalAmount, cell(3));
    EXPECT_EQ(feedDisplayOrder(p), (std::vector<std::size_t>{0, 1, 2}));  // no saved flag, no solve

    SolveResults r = p.results();
    r.lSavedSolutionFlags[0] = true;
    p.setResults(r);
    EXPECT_EQ(feedDisplayOrder(p), (std::vector<std::size_t>{2, 0, 1}));

    r.nSolveCount = 1;
    p.setResults(r);
    EXPECT_EQ(feedDisplayOrder(p), (std::vector<std::size_t>{1, 0, 2}));  // outside the solution: 0
}

// A footer that has no meaning yet is absent, which is different from the price column's "# ", a
// footer without a number. Test that it exists before dereferencing it.
TEST(Footers, FollowTheSolveState) {
    RationProblem p;
    feeds(p, {{"A", 88}});
    EXPECT_FALSE(feedFooter(p, FeedColumn::OptimalAmount));
    EXPECT_EQ(*feedFooter(p, FeedColumn::Price), "# ");
    SolveResults r;
    r.nSolveCount = 1;
    r.nTotalDM = 12.3454;
    r.nPrevTotalDM = 13.58;
    r.nCurrentRationTotal = 15;
    p.setResults(r);
    EXPECT_EQ(*feedFooter(p, FeedColumn::OptimalAmount), "# 12.345");
    EXPECT_FALSE(feedFooter(p, FeedColumn::PreviousDifference));
    // The current ration's totals: after the first solve in the window, from the second in the pane.
    EXPECT_EQ(*feedFooter(p, FeedColumn::CurrentAmount), "# 15.000");
    EXPECT_FALSE(feedFooter(p, FeedColumn::CurrentAmount, FeedGrid::Pane));
    EXPECT_FALSE(feedFooter(p, FeedColumn::CurrentDifference, FeedGrid::Pane));
    r.nSolveCount = 2;
    p.setResults(r);
    // A negative difference rounds half away from zero: -1.2346 gives -1.235.
    EXPECT_EQ(*feedFooter(p, FeedColumn::PreviousDifference), "# -1.235");
    EXPECT_EQ(*feedFooter(p, FeedColumn::CurrentAmount, FeedGrid::Pane), "# 15.000");
    // The two totals set above would give 12.345 - 15 = -2.655. The expected 0.000 shows that this
    // footer is not computed from them.
    EXPECT_EQ(*feedFooter(p, FeedColumn::CurrentDifference, FeedGrid::Pane), "# 0.000");
}

TEST(Footers, SavedDifferenceBeforeTheFirstSolveOnlyInTheComparisonPane) {
    RationProblem p;
    feeds(p, {{"A", 88}});
    SolveResults r;
    r.lSavedSolutionFlags[0] = true;
    r.nSavedTotalDM = 14.2;
    p.setResults(r);
    EXPECT_EQ(*feedFooter(p, FeedColumn::SavedAmount, FeedGrid::Comparison), "# 14.200");
    EXPECT_EQ(*feedFooter(p, FeedColumn::SavedDifference, FeedGrid::Comparison), "# -14.200");
    EXPECT_FALSE(feedFooter(p, FeedColumn::SavedDifference));
    EXPECT_FALSE(feedFooter(p, FeedColumn::SavedDifference, FeedGrid::Pane));
    // The comparison pane keeps the window's rule for the other totals.
    EXPECT_FALSE(feedFooter(p, FeedColumn::CurrentAmount, FeedGrid::Comparison));
    r.nSolveCount = 1;
    r.nTotalDM = 15.2;
    p.setResults(r);
    EXPECT_EQ(*feedFooter(p, FeedColumn::SavedDifference, FeedGrid::Comparison), "# 1.000");
    EXPECT_EQ(*feedFooter(p, FeedColumn::SavedDifference), "# 1.000");
    // Without a saved solution in the file there is no saved difference.
    r.lSavedSolutionFlags[0] = false;
    p.setResults(r);
    EXPECT_FALSE(feedFooter(p, FeedColumn::SavedDifference, FeedGrid::Comparison));
}

// A box without a meaningful value gets an empty text rather than a zero, so that an older number
// does not remain in it. The saved difference, 12 - 10 = 2, appears here although no saved
// solution flag was set.
TEST(CostBoxes, ShowOnlyWhatHasMeaningAndClearTheRest) {
    RationProblem p;
    SolveResults r;
    r.nOptimalCost = 12;
    r.nSavedCost = 10;
    r.nRoughagePercent = 42.5;
    p.setResults(r);
    CostBoxTexts t = costBoxTexts(p);
    EXPECT_EQ(t.optimalCost, "     12.000");
    EXPECT_EQ(t.previousCost, "");
    EXPECT_EQ(t.previousDiff, "");
    EXPECT_EQ(t.savedDiff, "      2.000");
    EXPECT_EQ(t.currentCost, "");
    EXPECT_EQ(t.roughageShare, "   42.50   ");
    EXPECT_EQ(t.concentrateShare, "");

    r.lCurrentRationExists = true;
    p.setResults(r);
    // The current ration's cost: 10 x 0.45 + 5 x 1.2.
    p.addFeed({"Arpa", cell(0.45)}, "Arpa");
    p.addFeed({"Soya", cell(1.2)}, "Soya");
    p.setFeedCell(0, FeedColumn::CurrentAmount, cell(10));
    p.setFeedCell(1, FeedColumn::CurrentAmount, cell(5));
    // Stores the cost in the results, where costBoxTexts reads it, so it has to run before the
    // texts are built. The difference is then 12 - 10.5 = 1.5.
    MC_MEVRASMALIYETI(p);
    EXPECT_DOUBLE_EQ(p.results().nCurrentRationCost, 10.5);
    t = costBoxTexts(p);
    EXPECT_EQ(t.currentCost, "     10.500");
    EXPECT_EQ(t.currentDiff, "      1.500");
    EXPECT_EQ(footerText(-0.5), "# -0.500");
}

TEST(GroupPicture, MarksTheLimitTheSolutionHolds) {
    RationProblem p;
    p.addGroup({"G"});
    SolveResults r;
    r.nSolveCount = 1;
    r.cSolveStatus = "E";
    p.setResults(r);
    // Sets all three limits on each call, blanking those given as "", so that no limit of the
    // previous case remains on the shared group.
    const auto set = [&](const char* fix, const char* lo, const char* up, double a) {
        p.setGroupCell(0, GroupColumn::Fixed, fix[0] ? cell(test::number(fix)) : kBlankCell);
        p.setGroupCell(0, GroupColumn::Lower, lo[0] ? cell(test::number(lo)) : kBlankCell);
        p.setGroupCell(0, GroupColumn::Upper, up[0] ? cell(test::number(up)) : kBlankCell);
        p.setGroupResult(0, GroupColumn::OptimalAmount, cell(a));
        return groupPicture(p, 0);
    };
    EXPECT_EQ(set("5", "", "", 5), LimitPicture::Down);
    EXPECT_EQ(set("", "2", "", 2), LimitPicture::Down);
    EXPECT_EQ(set("", "", "4", 4), LimitPicture::Up);
    EXPECT_EQ(set("", "4", "4", 4), LimitPicture::Up);  // both equal: the upper wins
    EXPECT_EQ(set("", "2", "6", 3), LimitPicture::None);
    EXPECT_EQ(set("", "", "", 3), LimitPicture::None);
    // Amounts are compared with a tolerance, as the cells hold 3 decimals: 0.0004 apart still
    // counts as on the limit, 0.001 does not.
    EXPECT_TRUE(onLimit(3.0004, 3.0));
    EXPECT_FALSE(onLimit(3.001, 3.0));
    // The same limit and amount gave Down above; with a status other than "E" there is no optimum
    // to mark.
    r.cSolveStatus = "H";
    p.setResults(r);
    EXPECT_EQ(set("5", "", "", 5), LimitPicture::None);
}

// Prices are compared as numbers, not as text, and a feed that the library does not hold is passed
// over. The last argument is the width of the price field.
TEST(PricePlan, WritesOnlyChangedNumbersAndRefusesWhatDoesNotFit) {
    RationProblem p;
    feeds(p, {{"Arpa", 88}, {"Yonca", 90}, {"Dışarıdan", 90}});
    p.setFeedCell(0, FeedColumn::Price, cell(1.5));
    p.setFeedCell(1, FeedColumn::Price, cell(2));
    p.setFeedCell(2, FeedColumn::Price, cell(9));
    const std::vector<LibraryPriceRecord> lib = {
        {1, "Arpa", "", "      1.500"}, {2, "Yonca", "", "       1.90"}, {3, "Yonca", "", "       1.00"}};
    PricePlan plan = planPriceSave(p, lib, 11);
    ASSERT_EQ(plan.writes.size(), 1u);  // Arpa's number is the same; only the first Yonca; no Dışarıdan
    EXPECT_EQ(plan.writes[0].record, 2u);
    EXPECT_EQ(plan.writes[0].text, "      2.000");
    EXPECT_TRUE(plan.tooWide.empty());

    // "12345.000" needs 9 characters and the field has 8, so the feed is reported by name and
    // nothing is written, rather than a cut price.
    p.setFeedCell(1, FeedColumn::Price, cell(12345));
    plan = planPriceSave(p, lib, 8);
    EXPECT_TRUE(plan.writes.empty());
    EXPECT_EQ(plan.tooWide, (std::vector<std::string>{"Yonca"}));
}

// A record must match in both code and name. Record 2 has the right code but another name and is
// left alone, while records 1 and 3 are both written, unlike the Base plan, which stops at the
// first match.
TEST(PricePlan, InraWritesEveryRecordOfTheCodeAndName) {
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Inra);
    p.addFeed({"FV001-Çayır otu"}, "FV001");
    p.setFeedCell(0, FeedColumn::Price, cell(3));
    const std::vector<LibraryPriceRecord> lib = {{1, "Çayır otu", "FV001", "   1.000"},
                                                 {2, "Başka ad", "FV001", "   1.000"},
                                                 {3, "Çayır otu", "FV001", "   2.000"}};
    const PricePlan plan = planPriceSave(p, lib, 8);
    ASSERT_EQ(plan.writes.size(), 2u);
    EXPECT_EQ(plan.writes[0].record, 1u);
    EXPECT_EQ(plan.writes[1].record, 3u);
    EXPECT_EQ(plan.writes[1].text, "   3.000");
}

}  // namespace
}  // namespace navo
