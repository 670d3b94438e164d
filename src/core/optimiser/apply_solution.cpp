// Writing a solve's outcome back into the ration rows and globals.

#include <functional>

#include "core/common/number_cell_text.h"
#include "core/common/rounded_shares.h"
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
template <typename Setter>
void writeChangedCells(const TextRow& before, const TextRow& after, Setter set) {
    for (std::size_t c = 0; c < after.size(); ++c)
        if (c >= before.size() || before[c] != after[c]) set(c, after[c]);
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
            writeChangedCells(before, row, [&](std::size_t c, const std::string& text) {
                p.setFeedResult(i, static_cast<FeedColumn>(c), text);
            });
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

// The cells of a kind's own that go with the shared ones: `out` is the row's results, null for a row
// without results.
using OwnCells = std::function<void(std::size_t r, TextRow& row, const TextRow* out)>;

// Nutrient, ratio and group rows alike (`part`): the value (a group: amount) and the shadow price of
// the row's results, the displayed solution becoming the previous one, the previous and saved
// differences. `entryOf` gives each row its results' entry (kNoRow: the row is not in the ration and
// its result cells are blanked); `resultsOf` gives an entry's {value, shadow price} texts.
void writeLimitRows(RationProblem& p, ProblemPart part, const std::vector<std::size_t>& entryOf,
                    const std::function<TextRow(std::size_t entry)>& resultsOf, const OwnCells& own = {}) {
    const LimitRowColumns c = limitRowColumns(part);
    const bool again = p.results().nSolveCount >= 2;
    const bool saved = p.results().lSavedSolutionFlags[savedSolutionFlag(part)];
    // Values and ratios compare rounded to the 3 decimals they show; group amounts as they are.
    const bool rounded = part != ProblemPart::Groups;
    for (std::size_t r = 0; r < p.limitRows(part).size(); ++r) {
        const TextRow before = p.limitRows(part)[r];
        TextRow row = before;
        widen(row, c.savedDifference + 1);
        if (entryOf[r] == kNoRow) {
            row[c.optimal] = row[c.shadowPrice] = kBlankCell;
            if (own) own(r, row, nullptr);
        } else {
            const TextRow out = resultsOf(entryOf[r]);
            if (again) row[c.previous] = row[c.optimal];
            row[c.optimal] = out[0];
            row[c.shadowPrice] = out[1];
            if (own) own(r, row, &out);
            if (again) row[c.previousDifference] = differenceText(row[c.optimal], row[c.previous], rounded);
            if (saved) row[c.savedDifference] = differenceText(row[c.optimal], row[c.saved], rounded);
        }
        writeChangedCells(before, row, [&](std::size_t column, const std::string& text) {
            p.setLimitRowResult(part, r, column, text);
        });
    }
    p.markChanged(part);
}

// Nutrient rows.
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
    writeLimitRows(p, ProblemPart::Nutrients, entryOf, [&](std::size_t n) {
        const std::size_t i = own[n];  // problem rows of nutrients come first, in copy order
        TextRow out = o.nutrientOut[i];
        if (upper[n] != kNoRow) {
            const std::size_t u = upper[n];
            if (o.rowMarks[u] == kMark && o.rowMarks[i] != kMark) out[0] = o.nutrientOut[u][0];
            if (o.shadowPrice(i) == 0.0 && o.shadowPrice(u) != 0.0) out[1] = o.nutrientOut[u][1];
        }
        return out;
    });
}

// Ratio rows; a ratio whose name is missing, or whose nutrient is not in the ration, has no results.
void writeRatios(RationProblem& p, const SolveOutcome& o) {
    if (o.ratioOut.empty()) return;
    const std::vector<std::size_t> entryOfRatio = ownEntries(o, Section::Ratio, o.copy.ratios.size());
    std::vector<std::size_t> entryOf(p.ratioCount(), kNoRow);
    for (std::size_t e = 0; e < o.copy.ratios.size(); ++e) entryOf[o.copy.ratios[e].source] = entryOfRatio[e];
    writeLimitRows(p, ProblemPart::Ratios, entryOf, [&](std::size_t k) { return o.ratioOut[k]; });
}

// The unrounded amount of each group entry of the outcome (the order of `groupOut`), kg DM.
std::vector<double> groupAmounts(const SolveOutcome& o) {
    std::vector<double> amounts;
    for (std::size_t i = 0; i < o.programme.rows.size() && i < o.rowValues.size(); ++i)
        if (o.programme.rows[i].section == Section::Group) amounts.push_back(o.rowValues[i]);
    return amounts;
}

// Group rows, with each group's share of the DM; the roughage and concentrate shares. A share comes
// from the group's unrounded amount and the unrounded total, as the feeds' shares do; the roughage and
// concentrate shares are rounded together, so that two groups that hold the whole ration add up to
// 100.00 as its feeds' shares do.
void writeGroups(RationProblem& p, const SolveOutcome& o) {
    if (o.groupOut.empty()) return;
    const std::vector<std::size_t> entryOfGroup = ownEntries(o, Section::Group, o.copy.groupNames.size());
    std::vector<std::size_t> entryOf(p.groupCount(), kNoRow);
    for (std::size_t g = 0; g < o.copy.groupSource.size(); ++g)
        entryOf[o.copy.groupSource[g]] = entryOfGroup[g];
    const auto roughage = p.roughageGroup(), concentrate = p.concentrateGroup();
    const std::vector<double> amounts = groupAmounts(o);
    const auto amountOf = [&](std::size_t g) {
        return g < entryOf.size() && entryOf[g] < amounts.size() ? amounts[entryOf[g]] : 0.0;
    };
    std::vector<double> shares(p.groupCount(), 0.0);
    if (o.totalDm > 0.0) {
        for (std::size_t g = 0; g < shares.size(); ++g)
            shares[g] = MROUND(amountOf(g) / o.totalDm * 100.0, 2);
        if (roughage && concentrate && *roughage != *concentrate) {
            const std::vector<double> pair =
                sharesOfWhole({amountOf(*roughage), amountOf(*concentrate)}, o.totalDm, 100.0, 2);
            shares[*roughage] = pair[0];
            shares[*concentrate] = pair[1];
        }
    }
    SolveResults results = p.results();
    writeLimitRows(
        p, ProblemPart::Groups, entryOf, [&](std::size_t k) { return o.groupOut[k]; },
        [&](std::size_t g, TextRow& row, const TextRow* out) {
            if (!out) {
                row[columnIndex(GroupColumn::IntakeShare)] = kBlankCell;
                return;
            }
            const double share = shares[g];
            if (roughage && *roughage == g)
                results.nRoughagePercent = share;
            else if (concentrate && *concentrate == g)
                results.nConcentratePercent = share;
            row[columnIndex(GroupColumn::IntakeShare)] = numberText(share, 11, 2);
        });
    p.setResults(std::move(results));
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
