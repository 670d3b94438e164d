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
    const double d = rounded ? MROUND(x - y, 3) : x - y;
    return numberText(d, 11, 3);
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
    p.nCurrentRationDiffTotal = 0.0;
    p.nCurrentRationTotal = 0.0;
    p.lCurrentRationExists = false;
    int withCurrent = 0;
    for (const TextRow& row : p.aFeedRows)
        if (row.size() > feedcol::YMMCOZUM && !isBlank(row[feedcol::YMMCOZUM])) ++withCurrent;
    p.lCurrentRationExists = withCurrent >= 2;
    if (o.feedOut.empty()) return;

    std::vector<std::size_t> entryOf(p.aFeedRows.size(), kNoRow);
    for (std::size_t j = 0; j < o.copy.feedSource.size(); ++j) entryOf[o.copy.feedSource[j]] = j;
    for (std::size_t i = 0; i < p.aFeedRows.size(); ++i) {
        TextRow& row = p.aFeedRows[i];
        widen(row, feedcol::count);
        if (entryOf[i] == kNoRow) {
            for (std::size_t c :
                 {feedcol::YMACOZUM, feedcol::YMYUZDEKM, feedcol::YMGVERMIK, feedcol::YMAZFIAT})
                row[c] = kBlankCell;
            continue;
        }
        if (p.nSolveCount >= 2) row[feedcol::YMOCOZUM] = row[feedcol::YMACOZUM];
        const TextRow& out = o.feedOut[entryOf[i]];
        row[feedcol::YMACOZUM] = out[0];
        row[feedcol::YMYUZDEKM] = out[1];
        row[feedcol::YMGVERMIK] = out[2];
        row[feedcol::YMAZFIAT] = out[3];
        if (p.nSolveCount >= 2)
            row[feedcol::YMCFARKI] = differenceText(row[feedcol::YMACOZUM], row[feedcol::YMOCOZUM], false);
        if (p.lSavedSolutionFlags[0])
            row[feedcol::YMKCFARKI] = differenceText(row[feedcol::YMACOZUM], row[feedcol::YMKCOZUM], false);
        if (p.nSolveCount >= 1 && p.lCurrentRationExists) {
            const double a = cellNumber(row[feedcol::YMGVERMIK]);
            const double c = isBlank(row[feedcol::YMMCOZUM]) ? 0.0 : cellNumber(row[feedcol::YMMCOZUM]);
            row[feedcol::YMMCFARKI] = a == 0.0 && c == 0.0 ? kBlankCell : numberText(a - c, 11, 3);
            p.nCurrentRationTotal += c;
            p.nCurrentRationDiffTotal += a - c;
        }
    }
    p.lFeedsChanged = true;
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
    std::vector<std::size_t> entryOf(p.aNutrientRows.size(), kNoRow);
    for (std::size_t n = 0; n < o.copy.nutrientSource.size(); ++n)
        if (o.copy.nutrientSource[n] < entryOf.size()) entryOf[o.copy.nutrientSource[n]] = n;
    for (std::size_t r = 0; r < p.aNutrientRows.size(); ++r) {
        TextRow& row = p.aNutrientRows[r];
        widen(row, nutcol::BMKCFARKI + 1);
        if (entryOf[r] == kNoRow) {
            row[nutcol::BMACOZUM] = row[nutcol::BMSPRICE] = kBlankCell;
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
        if (p.nSolveCount >= 2) row[nutcol::BMOCOZUM] = row[nutcol::BMACOZUM];
        row[nutcol::BMACOZUM] = out[0];
        row[nutcol::BMSPRICE] = out[1];
        if (p.nSolveCount >= 2)
            row[nutcol::BMCFARKI] = differenceText(row[nutcol::BMACOZUM], row[nutcol::BMOCOZUM], true);
        if (p.lSavedSolutionFlags[1])
            row[nutcol::BMKCFARKI] = differenceText(row[nutcol::BMACOZUM], row[nutcol::BMKCOZUM], true);
    }
    p.lNutrientsChanged = true;
}

// Ratio rows: value and shadow price; previous and saved differences.
void writeRatios(RationProblem& p, const SolveOutcome& o) {
    if (o.ratioOut.empty()) return;
    const std::vector<std::size_t> entryOfRatio = ownEntries(o, Section::Ratio, o.copy.ratios.size());
    std::vector<std::size_t> entryOf(p.aRatioRows.size(), kNoRow);
    for (std::size_t e = 0; e < o.copy.ratios.size(); ++e) entryOf[o.copy.ratios[e].source] = entryOfRatio[e];
    for (std::size_t r = 0; r < p.aRatioRows.size(); ++r) {
        TextRow& row = p.aRatioRows[r];
        widen(row, ratiocol::BMOKCFARKI + 1);
        if (entryOf[r] == kNoRow) {  // a name is missing, or a nutrient is not in the ration
            row[ratiocol::BMOACOZUM] = row[ratiocol::BMOSPRICE] = kBlankCell;
            continue;
        }
        const TextRow& out = o.ratioOut[entryOf[r]];
        if (p.nSolveCount >= 2) row[ratiocol::BMOOCOZUM] = row[ratiocol::BMOACOZUM];
        row[ratiocol::BMOACOZUM] = out[0];
        row[ratiocol::BMOSPRICE] = out[1];
        if (p.nSolveCount >= 2)
            row[ratiocol::BMOCFARKI] =
                differenceText(row[ratiocol::BMOACOZUM], row[ratiocol::BMOOCOZUM], true);
        if (p.lSavedSolutionFlags[2])
            row[ratiocol::BMOKCFARKI] =
                differenceText(row[ratiocol::BMOACOZUM], row[ratiocol::BMOKCOZUM], true);
    }
    p.lRatiosChanged = true;
}

// Group rows: amount, share of the DM and shadow price; previous and saved differences; the
// roughage and concentrate shares.
void writeGroups(RationProblem& p, const SolveOutcome& o) {
    if (o.groupOut.empty()) return;
    const std::vector<std::size_t> entryOfGroup = ownEntries(o, Section::Group, o.copy.groupNames.size());
    std::vector<std::size_t> entryOf(p.aGroupRows.size(), kNoRow);
    for (std::size_t g = 0; g < o.copy.groupSource.size(); ++g)
        entryOf[o.copy.groupSource[g]] = entryOfGroup[g];
    const auto roughage = p.roughageGroup(), concentrate = p.concentrateGroup();
    for (std::size_t g = 0; g < p.aGroupRows.size(); ++g) {
        TextRow& row = p.aGroupRows[g];
        widen(row, groupcol::YMGKCFARKI + 1);
        if (entryOf[g] == kNoRow) {
            row[groupcol::YMGACOZUM] = row[groupcol::YMGYZDKMT] = row[groupcol::YMGGFIAT] = kBlankCell;
            continue;
        }
        const TextRow& out = o.groupOut[entryOf[g]];
        if (p.nSolveCount >= 2) row[groupcol::YMGOCOZUM] = row[groupcol::YMGACOZUM];
        row[groupcol::YMGACOZUM] = out[0];
        double share = 0.0;
        if (p.nTotalDM > 0.0) {
            share = cellNumber(out[0]);
            if (share != 0.0) share = MROUND(share / p.nTotalDM * 100.0, 2);
        }
        if (roughage && *roughage == g)
            p.nRoughagePercent = share;
        else if (concentrate && *concentrate == g)
            p.nConcentratePercent = share;
        row[groupcol::YMGYZDKMT] = numberText(share, 11, 2);
        row[groupcol::YMGGFIAT] = out[1];
        if (p.nSolveCount >= 2)
            row[groupcol::YMGCFARKI] =
                differenceText(row[groupcol::YMGACOZUM], row[groupcol::YMGOCOZUM], false);
        if (p.lSavedSolutionFlags[3])
            row[groupcol::YMGKCFARKI] =
                differenceText(row[groupcol::YMGACOZUM], row[groupcol::YMGKCOZUM], false);
    }
    p.lGroupsChanged = true;
}

}  // namespace

void applySolution(RationProblem& p, const SolveOutcome& o, ResultLists lists) {
    if (o.result == 0) {
        p.cSolveStatus = "H";
        return;
    }
    if (p.nTotalDM != 0.0) p.nPrevTotalDM = p.nTotalDM;
    p.nTotalDM = MROUND(o.totalDm, 3);
    p.nTotalAsFed = MROUND(o.totalAsFed, 3);
    p.nTotalPercent = o.totalPercent;
    if (p.nOptimalCost != 0.0) p.nPrevCost = p.nOptimalCost;
    ++p.nSolveCount;
    p.nOptimalCost = MROUND(o.cost, 3);
    p.lParamsChanged = true;

    writeNutrients(p, o);
    writeRatios(p, o);
    writeFeeds(p, o);
    writeGroups(p, o);
    p.cSolveStatus = o.optimum ? "E" : "H";
    if (lists == ResultLists::Replace) {
        p.aFeedResults = o.feedOut;
        p.aNutrientResults = o.nutrientOut;
        p.aRatioResults = o.ratioOut;
        p.aGroupResults = o.groupOut;
    }
    p.notify({ProblemPart::Results, ChangeKind::Reset});
}

}  // namespace navo
