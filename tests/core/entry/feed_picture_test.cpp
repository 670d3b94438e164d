#include "core/entry/feed_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "support/number_text.h"

namespace navo {
namespace {

std::string cell(const char* value) {
    return value ? numberText(test::number(value), 11, 3) : kBlankCell;
}

// One feed with its limit triple and its solution cells after a solve.
struct Row {
    const char *fixed, *lower, *upper, *dmAmount, *asFed, *entryPrice;
};

RationData solvedFeed(const Row& r, int entryMode = 1, const char* status = "E", int solves = 1) {
    RationData d;
    d.nFeedEntryMode = entryMode;
    TextRow row(kFeedColumns, kBlankCell);
    row[columnIndex(FeedColumn::Name)] = "Arpa";
    row[columnIndex(FeedColumn::Fixed)] = cell(r.fixed);
    row[columnIndex(FeedColumn::Lower)] = cell(r.lower);
    row[columnIndex(FeedColumn::Upper)] = cell(r.upper);
    row[columnIndex(FeedColumn::OptimalAmount)] = cell(r.dmAmount);
    row[columnIndex(FeedColumn::AsFedAmount)] = cell(r.asFed);
    row[columnIndex(FeedColumn::MaximumPrice)] = cell(r.entryPrice);
    d.aFeedRows.push_back(row);
    d.aFeedNames.push_back("Arpa");
    d.results.nSolveCount = solves;
    d.results.cSolveStatus = status;
    return d;
}

TEST(FeedPicture, ShowsWhichLimitHoldsTheFeed) {
    struct Case {
        Row row;
        FeedPicture expected;
    };
    const Case cases[] = {
        {{"2", nullptr, nullptr, "1.8", "2", nullptr}, FeedPicture::Down},      // at its fixed amount
        {{"2", nullptr, nullptr, "1.8", "1.5", nullptr}, FeedPicture::None},    // fixed amount not met
        {{nullptr, "1", nullptr, "0.9", "1", nullptr}, FeedPicture::Down},      // at the lower limit
        {{nullptr, nullptr, "3", "2.7", "3", nullptr}, FeedPicture::Up},        // at the upper limit
        {{nullptr, "3", "3", "2.7", "3", nullptr}, FeedPicture::Up},            // both equal: the upper wins
        {{nullptr, "1", "3", "1.8", "1", nullptr}, FeedPicture::Down},          // both, at the lower one
        {{nullptr, "1", "3", "1.8", "2", nullptr}, FeedPicture::None},          // between the limits
        {{nullptr, nullptr, nullptr, "1.8", "2", nullptr}, FeedPicture::None},  // no limit at all
        {{nullptr, nullptr, nullptr, nullptr, nullptr, "0.25"}, FeedPicture::Down},  // left out, dearer
        {{nullptr, nullptr, nullptr, nullptr, nullptr, "0"}, FeedPicture::None},     // left out at price 0
        {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, FeedPicture::None},
    };
    for (const auto& c : cases) {
        RationProblem p(solvedFeed(c.row));
        EXPECT_EQ(GETPIX(p, 0), c.expected)
            << "fixed " << (c.row.fixed ? c.row.fixed : "-") << " lower " << (c.row.lower ? c.row.lower : "-")
            << " upper " << (c.row.upper ? c.row.upper : "-") << " as fed "
            << (c.row.asFed ? c.row.asFed : "-");
    }
}

TEST(FeedPicture, DryMatterEntryComparesTheDryMatterAmountAndNeedsAnOptimum) {
    const Row atLowerInDm{nullptr, "0.9", nullptr, "0.9", "1", nullptr};
    EXPECT_EQ(GETPIX(RationProblem(solvedFeed(atLowerInDm, 2)), 0), FeedPicture::Down);
    EXPECT_EQ(GETPIX(RationProblem(solvedFeed(atLowerInDm, 1)), 0), FeedPicture::None);
    // No picture after a solve without an optimum, before the first solve, or for a feed beyond the list.
    EXPECT_EQ(GETPIX(RationProblem(solvedFeed(atLowerInDm, 2, "H")), 0), FeedPicture::None);
    EXPECT_EQ(GETPIX(RationProblem(solvedFeed(atLowerInDm, 2, "E", 0)), 0), FeedPicture::None);
    EXPECT_EQ(GETPIX(RationProblem(solvedFeed(atLowerInDm, 2)), 1), FeedPicture::None);
    // A left-out feed whose entry price is negative shows nothing.
    RationData negative = solvedFeed({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    negative.aFeedRows[0][columnIndex(FeedColumn::MaximumPrice)] = "     < 0.00";
    EXPECT_EQ(GETPIX(RationProblem(std::move(negative)), 0), FeedPicture::None);
}

}  // namespace
}  // namespace navo
