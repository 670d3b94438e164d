/*
 * Derives row order, footers and group pictures from the problem's cells and solve results, and
 * makes two kinds of change to the problem itself: converting the feed limits to another entry
 * basis and adding the standard groups. Both changes test their conditions before the first write,
 * so a refusal or an early return leaves amounts, mode and groups as they were. Cells are held as
 * text, so blankness is tested on the text and arithmetic is done on the number read from it.
 */
#include "core/entry/feed_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_rows.h"
#include "core/entry/solve_display.h"
#include "core/ration/cell_text.h"

namespace navo {

namespace {

constexpr std::size_t kFeedFlag = 0;  // the feed list's flag in lSavedSolutionFlags

bool blank(std::string_view cell) {
    return trimBlanks(cell).empty();
}

// The dry-matter row: "KM" in nutrient system 1, "DM" otherwise.
std::optional<std::size_t> dryMatterRow(const RationProblem& p) {
    const std::string_view name = p.nutrientSystem() == NutrientSystem::Base ? "KM" : "DM";
    const auto& names = p.nutrientNames();
    for (std::size_t n = 0; n < names.size(); ++n)
        if (names[n] == name) return n;
    return std::nullopt;
}

// The comparison is exact and folds no case, which is why the caller passes both spellings; a name
// in any other form does not count as present.
bool hasGroup(const RationProblem& p, std::string_view name, std::string_view upper) {
    const auto& names = p.groupNames();
    return std::find(names.begin(), names.end(), name) != names.end() ||
           std::find(names.begin(), names.end(), upper) != names.end();
}

void addStandardGroup(RationProblem& p, std::string_view name, bool roughages) {
    TextRow row(kFullRowCells, kBlankCell);
    row[columnIndex(GroupColumn::Name)] = padRight(name, 20);
    auto scope = p.batch();
    p.addGroup(std::move(row));
    // The index is read after the group is added, because the new group is taken to be the last
    // one.
    const std::size_t g = p.groupCount() - 1;
    for (std::size_t i = 0; i < p.feedNames().size(); ++i) {
        // With true the group takes the roughage feeds, with false all the others, so the two
        // standard groups together cover each feed exactly once.
        if (p.isRoughageFeed(i) == roughages) p.setGroupMember(g, i, true);
    }
}

}  // namespace

std::vector<std::size_t> feedDisplayOrder(const RationProblem& problem) {
    std::vector<std::size_t> order(problem.feedCount());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const SolveResults& r = problem.results();
    // A solve takes precedence over a saved solution; with neither, the key stays empty and the
    // rows keep the problem's order.
    std::optional<FeedColumn> key;
    if (r.nSolveCount > 0)
        key = FeedColumn::OptimalAmount;
    else if (r.lSavedSolutionFlags[kFeedFlag])
        key = FeedColumn::SavedAmount;
    if (!key) return order;
    // Row numbers are sorted, not the rows, so the problem is untouched. Amounts 2, 5, 5 give the
    // order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return cellNumber(problem.feedCell(a, *key)) > cellNumber(problem.feedCell(b, *key));
    });
    return order;
}

std::optional<std::string> feedFooter(const RationProblem& problem, FeedColumn column, FeedGrid grid) {
    const SolveResults& r = problem.results();
    const bool solved = r.nSolveCount > 0, twice = r.nSolveCount >= 2,
               saved = r.lSavedSolutionFlags[kFeedFlag];
    // The current ration's totals: after a solve in the window, from the second solve on in the pane.
    const bool currentShown = grid == FeedGrid::Pane ? twice : solved;
    switch (column) {
        case FeedColumn::Price:
        case FeedColumn::MaximumPrice:
            return std::string("# ");
        case FeedColumn::OptimalAmount:
            if (solved) return footerText(r.nTotalDM);
            break;
        case FeedColumn::DryMatterShare:
            if (solved) return footerText(r.nTotalPercent);
            break;
        case FeedColumn::AsFedAmount:
            if (solved) return footerText(r.nTotalAsFed);
            break;
        case FeedColumn::PreviousAmount:
            if (twice) return footerText(r.nPrevTotalDM);
            break;
        case FeedColumn::PreviousDifference:
            // The difference is taken from the two totals and rounded afterwards, so subtraction
            // noise beyond the third decimal is not shown.
            if (twice) return footerText(MROUND2(r.nTotalDM - r.nPrevTotalDM, 3));
            break;
        case FeedColumn::SavedAmount:
            if (saved) return footerText(r.nSavedTotalDM);
            break;
        case FeedColumn::SavedDifference:
            if (saved && solved) return footerText(MROUND2(r.nTotalDM - r.nSavedTotalDM, 3));
            // Before the first solve the comparison pane shows the plain difference, unrounded.
            if (saved && grid == FeedGrid::Comparison) return footerText(r.nTotalDM - r.nSavedTotalDM);
            break;
        case FeedColumn::CurrentAmount:
            if (currentShown) return footerText(r.nCurrentRationTotal);
            break;
        case FeedColumn::CurrentDifference:
            if (currentShown) return footerText(r.nCurrentRationDiffTotal);
            break;
        default:
            break;
    }
    // Also reached by the columns above whose condition did not hold, so a total without its solve
    // or saved solution gives no footer rather than a zero.
    return std::nullopt;
}

EntryModeChange changeEntryMode(RationProblem& problem, int mode, std::string_view noDryMatterText,
                                std::string_view noRowText) {
    EntryModeChange out;
    if (mode == problem.feedEntryMode()) return out;
    const auto k = dryMatterRow(problem);
    if (!k) {
        out.refusal = noRowText;
        return out;
    }
    const FeedColumn amounts[] = {FeedColumn::Fixed, FeedColumn::Lower, FeedColumn::Upper};
    // Every feed with an amount or a limit needs its dry matter; those without are named at once.
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < problem.feedCount(); ++i) {
        const bool limited = std::any_of(std::begin(amounts), std::end(amounts),
                                         [&](FeedColumn c) { return !blank(problem.feedCell(i, c)); });
        // A missing matrix number counts as 0 and is refused like one. This test is what keeps the
        // division by d below from meeting a zero.
        if (limited && problem.matrixNumber(*k, i).value_or(0.0) <= 0.0)
            missing.push_back(trimText(problem.feedCell(i, FeedColumn::Name)));
    }
    if (!missing.empty()) {
        out.refusal = std::string(noDryMatterText) + "\n" + joinLines(missing);
        return out;
    }
    // Writing starts only here, after all feeds have passed, so no ration is left with some limits
    // converted and others not.
    auto scope = problem.batch();
    for (std::size_t i = 0; i < problem.feedCount(); ++i) {
        // This can still be 0 for a feed whose three cells are blank, but such a feed is skipped
        // before the division.
        const double d = problem.matrixNumber(*k, i).value_or(0.0);
        for (const FeedColumn c : amounts) {
            // A blank cell must stay blank: converting it would write a 0, which would then count
            // as a limit.
            if (blank(problem.feedCell(i, c))) continue;
            const double v = cellNumber(problem.feedCell(i, c));
            // Mode 1 is as fed. At 88 % dry matter, 8.8 becomes 8.8 x 100 / 88 = 10 as fed, and 10
            // becomes 10 x 88 / 100 = 8.8 going back. Since the result is rounded to 3 decimals,
            // switching to and fro may shift a limit slightly.
            const double converted = mode == 1 ? v * 100.0 / d : v * d / 100.0;
            problem.setFeedCell(i, c, numberText(MROUND(converted, 3), 11, 3));
        }
    }
    problem.setFeedEntryMode(mode);
    out.changed = true;
    return out;
}

int KABKESYEMEKLE(RationProblem& problem, RoughageSource& roughage) {
    if (problem.feedNames().size() < 2) return 0;
    const bool needRoughage = !hasGroup(problem, kRoughageGroup, kRoughageGroupUpper);
    const bool needConcentrate = !hasGroup(problem, kConcentrateGroup, kConcentrateGroupUpper);
    if (!needRoughage && !needConcentrate) return 0;
    // The list has to be filled before the groups are added, since their members are chosen by
    // asking whether each feed is a roughage. A list that already has entries is kept.
    if (problem.roughageList().empty()) problem.FGETKABAYEMLIST(roughage);
    // The program completes the groups by itself: that is no change of the user's, and a ration only
    // looked at closes without a save question. The groups go into the file with the next save that
    // writes the group matrix (the saver writes the group rows with it).
    const bool groupsChanged = problem.lGroupsChanged();
    int added = 0;
    if (needRoughage) {
        addStandardGroup(problem, kRoughageGroup, true);
        ++added;
    }
    if (needConcentrate) {
        addStandardGroup(problem, kConcentrateGroup, false);
        ++added;
    }
    // The mark is cleared only if it was not set on entry; otherwise a group change still waiting
    // to be saved would be forgotten.
    if (!groupsChanged) problem.clearChanged(ProblemPart::Groups);
    return added;
}

LimitPicture groupPicture(const RationProblem& problem, std::size_t g) {
    if (g >= problem.groupCount()) return LimitPicture::None;
    // The return type is spelled out so that the cell is passed on by reference; plain deduction
    // would copy the string.
    const auto cell = [&](GroupColumn c) -> const std::string& { return problem.groupCell(g, c); };
    return limitRowPicture(problem, cell(GroupColumn::Fixed), cell(GroupColumn::Lower),
                           cell(GroupColumn::Upper), cell(GroupColumn::OptimalAmount));
}

}  // namespace navo
