// Writing a solve's outcome back into the ration rows and globals.

#include "core/common/number_text.h"
#include "core/optimiser/result_text.h"
#include "core/optimiser/solve.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

// Gives a row at least `cells` cells, the new ones blank.
void widen(TextRow& row, std::size_t cells) {
    if (row.size() < cells) row.resize(cells, kBlankCell);
}

// The difference cell of two result texts: blank when both read 0.
std::string differenceText(const std::string& now, const std::string& before, bool rounded) {
    const double x = cellNumber(now), y = cellNumber(before);
    if (x == 0.0 && y == 0.0) return kBlankCell;
    // Half away from zero, so a negative difference rounds as its positive twin.
    const double d = rounded ? MROUND2(x - y, 3) : x - y;
    return numberText(d, 11, 3);
}

// Writes the cells of a row copy that differ from the row as it was (or lie beyond it) through the
// problem's setter, so that views hear of every changed cell.
template <typename Column, typename Setter>
void writeChangedCells(const TextRow& before, const TextRow& after, Setter set) {
    for (std::size_t c = 0; c < after.size(); ++c)
        if (c >= before.size() || before[c] != after[c]) set(static_cast<Column>(c), after[c]);
}

// The entry of `out` for each programme row of `section` that is not an added upper row, by the
// copy's entry; kNoRow for an entry without a row.
std::vector<std::size_t> ownEntries(const SolveOutcome& o, Section section, std::size_t copyEntries) {
    std::vector<std::size_t> entryOf(copyEntries, kNoRow);
    std::size_t k = 0;
    for (const ProblemRow& row : o.programme.rows) {
        if (row.section != section) continue;
        if (!row.upperPart) entryOf[row.source] = k;
        ++k;
    }
    return entryOf;
}

// Feed rows: solution, share, as fed and entry price; previous, saved and current-ration differences.
void writeFeeds(RationProblem& p, const SolveOutcome& o) {
    SolveResults r = p.results();
    r.nCurrentRationDiffTotal = 0.0;
    r.nCurrentRationTotal = 0.0;
    int withCurrent = 0;
    for (std::size_t i = 0; i < p.feedCount(); ++i)
        if (!isBlank(p.feedCell(i, FeedColumn::CurrentAmount))) ++withCurrent;
    r.lCurrentRationExists = withCurrent >= 2;
    if (o.feedOut.empty()) {
        p.setResults(std::move(r));
        return;
    }

    std::vector<std::size_t> entryOf(p.feedCount(), kNoRow);
    for (std::size_t j = 0; j < o.copy.feedSource.size(); ++j) entryOf[o.copy.feedSource[j]] = j;
    for (std::size_t i = 0; i < p.feedCount(); ++i) {
        const TextRow before = p.feeds()[i];
        TextRow row = before;
        widen(row, kFeedColumns);
        const auto store = [&] {
            writeChangedCells<FeedColumn>(
                before, row, [&](FeedColumn c, const std::string& text) { p.setFeedResult(i, c, text); });
        };
        if (entryOf[i] == kNoRow) {
            for (const auto c : {FeedColumn::OptimalAmount, FeedColumn::DryMatterShare,
                                 FeedColumn::AsFedAmount, FeedColumn::MaximumPrice})
                row[columnIndex(c)] = kBlankCell;
            store();
            continue;
        }
        if (r.nSolveCount >= 2)
            row[columnIndex(FeedColumn::PreviousAmount)] = row[columnIndex(FeedColumn::OptimalAmount)];
        const TextRow& out = o.feedOut[entryOf[i]];
        row[columnIndex(FeedColumn::OptimalAmount)] = out[0];
        row[columnIndex(FeedColumn::DryMatterShare)] = out[1];
        row[columnIndex(FeedColumn::AsFedAmount)] = out[2];
        row[columnIndex(FeedColumn::MaximumPrice)] = out[3];
        if (r.nSolveCount >= 2)
            row[columnIndex(FeedColumn::PreviousDifference)] =
                differenceText(row[columnIndex(FeedColumn::OptimalAmount)],
                               row[columnIndex(FeedColumn::PreviousAmount)], false);
        if (r.lSavedSolutionFlags[0])
            row[columnIndex(FeedColumn::SavedDifference)] =
                differenceText(row[columnIndex(FeedColumn::OptimalAmount)],
                               row[columnIndex(FeedColumn::SavedAmount)], false);
        if (r.nSolveCount >= 1 && r.lCurrentRationExists) {
            const double a = cellNumber(row[columnIndex(FeedColumn::AsFedAmount)]);
            const double c = isBlank(row[columnIndex(FeedColumn::CurrentAmount)])
                                 ? 0.0
                                 : cellNumber(row[columnIndex(FeedColumn::CurrentAmount)]);
            row[columnIndex(FeedColumn::CurrentDifference)] =
                a == 0.0 && c == 0.0 ? kBlankCell : numberText(a - c, 11, 3);
            r.nCurrentRationTotal += c;
            r.nCurrentRationDiffTotal += a - c;
        }
        store();
    }
    p.setResults(std::move(r));
    p.markChanged(ProblemPart::Feeds);
}

// Nutrient rows: value and shadow price; previous and saved differences.
void writeNutrients(RationProblem& p, const SolveOutcome& o) {
    if (o.nutrientOut.empty()) return;
    // Each nutrient row gets the results of its own programme row; a two-sided nutrient also shows
    // the shadow price and the mark of its upper limit when that is the one that binds or breaks.
    std::vector<std::size_t> own(o.copy.nutrientNames.size(), kNoRow),
        upper(o.copy.nutrientNames.size(), kNoRow);
    for (std::size_t i = 0; i < o.programme.rows.size(); ++i) {
        const ProblemRow& row = o.programme.rows[i];
        if (row.section == Section::Nutrient) (row.upperPart ? upper : own)[row.source] = i;
    }
    std::vector<std::size_t> entryOf(p.nutrientCount(), kNoRow);
    for (std::size_t n = 0; n < o.copy.nutrientSource.size(); ++n)
        if (o.copy.nutrientSource[n] < entryOf.size()) entryOf[o.copy.nutrientSource[n]] = n;
    for (std::size_t r = 0; r < p.nutrientCount(); ++r) {
        const TextRow before = p.nutrients()[r];
        TextRow row = before;
        widen(row, columnIndex(NutrientColumn::SavedDifference) + 1);
        const auto store = [&] {
            writeChangedCells<NutrientColumn>(before, row, [&](NutrientColumn c, const std::string& text) {
                p.setNutrientResult(r, c, text);
            });
        };
        if (entryOf[r] == kNoRow) {
            row[columnIndex(NutrientColumn::OptimalValue)] = row[columnIndex(NutrientColumn::ShadowPrice)] =
                kBlankCell;
            store();
            continue;
        }
        const std::size_t n = entryOf[r];
        const std::size_t i = own[n];  // problem rows of nutrients come first, in copy order
        TextRow out = o.nutrientOut[i];
        if (upper[n] != kNoRow) {
            const std::size_t u = upper[n];
            if (o.rowMarks[u] == kMark && o.rowMarks[i] != kMark) out[0] = o.nutrientOut[u][0];
            if (o.shadowPrice(i) == 0.0 && o.shadowPrice(u) != 0.0) out[1] = o.nutrientOut[u][1];
        }
        if (p.results().nSolveCount >= 2)
            row[columnIndex(NutrientColumn::PreviousValue)] = row[columnIndex(NutrientColumn::OptimalValue)];
        row[columnIndex(NutrientColumn::OptimalValue)] = out[0];
        row[columnIndex(NutrientColumn::ShadowPrice)] = out[1];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(NutrientColumn::PreviousDifference)] =
                differenceText(row[columnIndex(NutrientColumn::OptimalValue)],
                               row[columnIndex(NutrientColumn::PreviousValue)], true);
        if (p.results().lSavedSolutionFlags[1])
            row[columnIndex(NutrientColumn::SavedDifference)] =
                differenceText(row[columnIndex(NutrientColumn::OptimalValue)],
                               row[columnIndex(NutrientColumn::SavedValue)], true);
        store();
    }
    p.markChanged(ProblemPart::Nutrients);
}

// Ratio rows: value and shadow price; previous and saved differences.
void writeRatios(RationProblem& p, const SolveOutcome& o) {
    if (o.ratioOut.empty()) return;
    const std::vector<std::size_t> entryOfRatio = ownEntries(o, Section::Ratio, o.copy.ratios.size());
    std::vector<std::size_t> entryOf(p.ratioCount(), kNoRow);
    for (std::size_t e = 0; e < o.copy.ratios.size(); ++e) entryOf[o.copy.ratios[e].source] = entryOfRatio[e];
    for (std::size_t r = 0; r < p.ratioCount(); ++r) {
        const TextRow before = p.ratios()[r];
        TextRow row = before;
        widen(row, columnIndex(RatioColumn::SavedDifference) + 1);
        const auto store = [&] {
            writeChangedCells<RatioColumn>(
                before, row, [&](RatioColumn c, const std::string& text) { p.setRatioResult(r, c, text); });
        };
        if (entryOf[r] == kNoRow) {  // a name is missing, or a nutrient is not in the ration
            row[columnIndex(RatioColumn::OptimalValue)] = row[columnIndex(RatioColumn::ShadowPrice)] =
                kBlankCell;
            store();
            continue;
        }
        const TextRow& out = o.ratioOut[entryOf[r]];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(RatioColumn::PreviousValue)] = row[columnIndex(RatioColumn::OptimalValue)];
        row[columnIndex(RatioColumn::OptimalValue)] = out[0];
        row[columnIndex(RatioColumn::ShadowPrice)] = out[1];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(RatioColumn::PreviousDifference)] =
                differenceText(row[columnIndex(RatioColumn::OptimalValue)],
                               row[columnIndex(RatioColumn::PreviousValue)], true);
        if (p.results().lSavedSolutionFlags[2])
            row[columnIndex(RatioColumn::SavedDifference)] = differenceText(
                row[columnIndex(RatioColumn::OptimalValue)], row[columnIndex(RatioColumn::SavedValue)], true);
        store();
    }
    p.markChanged(ProblemPart::Ratios);
}

// Group rows: amount, share of the DM and shadow price; previous and saved differences; the
// roughage and concentrate shares.
void writeGroups(RationProblem& p, const SolveOutcome& o) {
    if (o.groupOut.empty()) return;
    const std::vector<std::size_t> entryOfGroup = ownEntries(o, Section::Group, o.copy.groupNames.size());
    std::vector<std::size_t> entryOf(p.groupCount(), kNoRow);
    for (std::size_t g = 0; g < o.copy.groupSource.size(); ++g)
        entryOf[o.copy.groupSource[g]] = entryOfGroup[g];
    const auto roughage = p.roughageGroup(), concentrate = p.concentrateGroup();
    SolveResults results = p.results();
    for (std::size_t g = 0; g < p.groupCount(); ++g) {
        const TextRow before = p.groups()[g];
        TextRow row = before;
        widen(row, columnIndex(GroupColumn::SavedDifference) + 1);
        const auto store = [&] {
            writeChangedCells<GroupColumn>(
                before, row, [&](GroupColumn c, const std::string& text) { p.setGroupResult(g, c, text); });
        };
        if (entryOf[g] == kNoRow) {
            row[columnIndex(GroupColumn::OptimalAmount)] = row[columnIndex(GroupColumn::IntakeShare)] =
                row[columnIndex(GroupColumn::ShadowPrice)] = kBlankCell;
            store();
            continue;
        }
        const TextRow& out = o.groupOut[entryOf[g]];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(GroupColumn::PreviousAmount)] = row[columnIndex(GroupColumn::OptimalAmount)];
        row[columnIndex(GroupColumn::OptimalAmount)] = out[0];
        double share = 0.0;
        if (results.nTotalDM > 0.0) {
            share = cellNumber(out[0]);
            if (share != 0.0) share = MROUND(share / results.nTotalDM * 100.0, 2);
        }
        if (roughage && *roughage == g)
            results.nRoughagePercent = share;
        else if (concentrate && *concentrate == g)
            results.nConcentratePercent = share;
        row[columnIndex(GroupColumn::IntakeShare)] = numberText(share, 11, 2);
        row[columnIndex(GroupColumn::ShadowPrice)] = out[1];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(GroupColumn::PreviousDifference)] =
                differenceText(row[columnIndex(GroupColumn::OptimalAmount)],
                               row[columnIndex(GroupColumn::PreviousAmount)], false);
        if (p.results().lSavedSolutionFlags[3])
            row[columnIndex(GroupColumn::SavedDifference)] =
                differenceText(row[columnIndex(GroupColumn::OptimalAmount)],
                               row[columnIndex(GroupColumn::SavedAmount)], false);
        store();
    }
    p.setResults(std::move(results));
    p.markChanged(ProblemPart::Groups);
}

}  // namespace

void applySolution(RationProblem& p, const SolveOutcome& o, ResultLists lists) {
    if (!o.delivered()) {
        p.setSolveStatus("H");
        return;
    }
    // The whole write-back reaches the views as one notice per part.
    auto scope = p.batch();
    SolveResults r = p.results();
    if (r.nTotalDM != 0.0) r.nPrevTotalDM = r.nTotalDM;
    r.nTotalDM = MROUND(o.totalDm, 3);
    r.nTotalAsFed = MROUND(o.totalAsFed, 3);
    r.nTotalPercent = o.totalPercent;
    if (r.nOptimalCost != 0.0) r.nPrevCost = r.nOptimalCost;
    ++r.nSolveCount;
    r.nOptimalCost = MROUND(o.cost, 3);
    p.setResults(std::move(r));
    p.markChanged(ProblemPart::Params);

    writeNutrients(p, o);
    writeRatios(p, o);
    writeFeeds(p, o);
    writeGroups(p, o);
    p.setSolveStatus(o.optimum() ? "E" : "H");
    if (lists == ResultLists::Replace) {
        SolveResults results = p.results();
        results.aFeedResults = o.feedOut;
        results.aNutrientResults = o.nutrientOut;
        results.aRatioResults = o.ratioOut;
        results.aGroupResults = o.groupOut;
        p.setResults(std::move(results));
    }
}

}  // namespace navo
