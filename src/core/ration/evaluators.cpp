/*
 * Evaluates the current ration in separate passes for cost, nutrients, ratios and feed groups,
 * each of which reads the feeds' current amounts and writes its results back into the problem.
 * Outside the cost, as-fed amounts are first turned into kg of dry matter. No pass reads what
 * another wrote, so their order is free, but the differences use the optimal values held at the
 * time of the call and must be recomputed after a new solve. The remaining functions pick a
 * dry-matter intake from the intake row, each with its own order of fallbacks.
 */
#include "core/ration/evaluators.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/common/number_cell_text.h"
#include "core/ration/cell_text.h"

namespace navo {

namespace {

// The row of the feeds' dry matter in per cent ("KM", or "DM").
std::optional<std::size_t> dryMatterPos(const RationProblem& p) {
    if (auto d = p.nutrientPosition("KM")) return d;
    return p.nutrientPosition("DM");
}

// Matrix value of nutrient n in feed j; 0 where the matrix has no such cell.
double matrixValue(const RationProblem& p, std::optional<std::size_t> n, std::size_t j) {
    if (!n) return 0.0;
    return p.matrixNumber(*n, j).value_or(0.0);
}

// The feed's current-ration amount; no value when it has none.
std::optional<double> currentAmount(const RationProblem& p, std::size_t j) {
    return p.feedNumber(j, FeedColumn::CurrentAmount);
}

// Eleven characters with three decimals hold 9999999.999 or -999999.999; a larger number turns the
// cell into asterisks.
std::string resultText(double v) {
    return numberText(v, 11, 3);
}

// The number of a nutrient cell, 0 when blank.
double nutrientValue(const RationProblem& p, std::size_t n, NutrientColumn c) {
    return p.nutrientNumber(n, c).value_or(0.0);
}

}  // namespace

void MC_MEVRASMALIYETI(RationProblem& p) {
    double cost = 0.0;
    for (std::size_t j = 0; j < p.feedCount(); ++j) {
        const auto amount = currentAmount(p, j);
        if (!amount) continue;
        // A blank price counts as 0: the feed adds nothing to the cost, though its amount still
        // counts in the supply.
        cost += MROUND(*amount * p.feedNumber(j, FeedColumn::Price).value_or(0.0), 3);
    }
    p.setCurrentRationCost(cost);
}

std::vector<double> MC_MEVRASBESINLERI(const RationProblem& p) {
    const auto k = p.intakePosition();
    const auto d = dryMatterPos(p);
    const auto& names = p.nutrientNames();
    std::vector<double> supply(names.size(), 0.0);
    double totalDM = 0.0;
    // Names and feed rows are separate lists that may differ in length; the shorter one bounds the
    // loop. The ratio pass uses the same bound, so both cover the same feeds.
    const std::size_t feeds = std::min(p.feedNames().size(), p.feedCount());
    for (std::size_t j = 0; j < feeds; ++j) {
        const auto amount = currentAmount(p, j);
        if (!amount) continue;
        // 10 kg as fed at 88 % dry matter give 8.8 kg, and a nutrient value of 120 then adds 1056.
        // Without a dry-matter row the factor is 0, and so is the whole supply.
        const double dmKg = matrixValue(p, d, j) / 100.0 * *amount;
        totalDM += dmKg;
        for (std::size_t i = 0; i < supply.size(); ++i) {
            const auto& name = names[i];
            // These rows take no weighted sum: the intake row receives the total dry matter after
            // the loop, and the dry-matter row stays 0.
            if (isIntakeName(name) || name == "KM" || name == "DM") continue;
            supply[i] += MROUND(matrixValue(p, i, j) * dmKg, 3);
        }
    }
    if (k) supply[*k] = totalDM;
    return supply;
}

void MC_BMHESABI(RationProblem& p) {
    if (p.nutrientCount() == 0) return;
    const auto supply = MC_MEVRASBESINLERI(p);
    auto scope = p.batch();
    p.widenToFullRows(ProblemPart::Nutrients);
    const std::size_t n = std::min(supply.size(), p.nutrientCount());
    for (std::size_t i = 0; i < n; ++i) {
        p.setNutrientResult(i, NutrientColumn::CurrentValue, resultText(supply[i]));
        const double optimal = nutrientValue(p, i, NutrientColumn::OptimalValue);
        // An optimal value of 150 against a supply of 132.5 gives 17.5, so a positive difference
        // means the current ration falls short. When both are 0 the cell is blank instead of
        // showing 0.000.
        p.setNutrientResult(
            i, NutrientColumn::CurrentDifference,
            (optimal == 0.0 && supply[i] == 0.0) ? kBlankCell : resultText(MROUND(optimal - supply[i], 3)));
    }
}

void MC_BMOHESABI(RationProblem& p) {
    if (p.ratioCount() == 0) return;
    const auto d = dryMatterPos(p);
    auto scope = p.batch();
    p.widenToFullRows(ProblemPart::Ratios);
    const std::size_t feeds = std::min(p.feedNames().size(), p.feedCount());
    for (std::size_t r = 0; r < p.ratioCount(); ++r) {
        const auto u = p.nutrientPosition(trimText(p.ratioCell(r, RatioColumn::Numerator)));
        const auto v = p.nutrientPosition(trimText(p.ratioCell(r, RatioColumn::Denominator)));
        // A ratio whose nutrient the ration lacks has no current value.
        if (!u || !v) continue;
        // The ratio is formed from the two totals, not averaged over feeds. Two feeds supplying 30
        // and 20 of the numerator and 10 and 15 of the denominator give 50 / 25 = 2, whereas the
        // mean of their own ratios would be about 2.167.
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t j = 0; j < feeds; ++j) {
            const auto amount = currentAmount(p, j);
            if (!amount) continue;
            const double dmKg = *amount * matrixValue(p, d, j) / 100.0;
            s1 += MROUND(matrixValue(p, u, j) * dmKg, 3);
            s2 += MROUND(matrixValue(p, v, j) * dmKg, 3);
        }
        // A ration that supplies none of the denominator gets the ratio 0 instead of a division by
        // zero.
        const double ratio = s2 > 0.0 ? MROUND(s1 / s2, 3) : 0.0;
        p.setRatioResult(r, RatioColumn::CurrentValue, resultText(ratio));
        const double optimal = p.ratioNumber(r, RatioColumn::OptimalValue).value_or(0.0);
        if (optimal != 0.0)
            p.setRatioResult(r, RatioColumn::CurrentDifference, resultText(MROUND(optimal - ratio, 3)));
    }
    p.markChanged(ProblemPart::Ratios);
}

void MC_GRPHESABI(RationProblem& p) {
    if (p.groupMatrix().empty()) return;
    auto scope = p.batch();
    p.widenToFullRows(ProblemPart::Groups);
    // The first group's row sets the width; the inner loop also tests each row's own length, since
    // rows may be shorter.
    const std::size_t cells = std::min(p.groupMatrix().front().size(), p.feedCount());
    const std::size_t groups = std::min(p.groupCount(), p.groupMatrix().size());
    // The group amounts are kg of dry matter, as the solution they are compared with: each member's
    // as-fed amount times its dry matter.
    const auto d = dryMatterPos(p);
    for (std::size_t g = 0; g < groups; ++g) {
        double sum = 0.0;
        for (std::size_t j = 0; j < cells && j < p.groupMatrix()[g].size(); ++j) {
            if (!p.isGroupMember(g, j)) continue;
            const double dm = d ? p.matrixNumber(*d, j).value_or(0.0) : 0.0;
            sum += currentAmount(p, j).value_or(0.0) * dm / 100.0;
        }
        // Rounded once on the sum, unlike the nutrient supply, which rounds each feed's share.
        sum = MROUND(sum, 3);
        p.setGroupResult(g, GroupColumn::CurrentAmount, resultText(sum));
        const double optimal = p.groupNumber(g, GroupColumn::OptimalAmount).value_or(0.0);
        p.setGroupResult(g, GroupColumn::CurrentDifference,
                         (optimal == 0.0 && sum == 0.0) ? kBlankCell : resultText(optimal - sum));
    }
}

// A fixed value of 0 counts as not set. Limits of 18 and 22 give 20, a lower limit of 18 alone
// gives 18, and an upper limit alone gives 0.
double ACTKMTDEGERI3(const RationProblem& p) {
    const auto k = p.intakePosition();
    if (!k || *k >= p.nutrientCount()) return 0.0;
    const auto fixed = p.nutrientNumber(*k, NutrientColumn::Fixed);
    const auto lower = p.nutrientNumber(*k, NutrientColumn::Lower);
    const auto upper = p.nutrientNumber(*k, NutrientColumn::Upper);
    double v = fixed.value_or(0.0);
    if (v == 0.0 && lower && !upper) v = *lower;
    if (v == 0.0 && lower && upper) v = (*lower + *upper) / 2.0;
    return v;
}

// The first nonzero cell wins, so a stored 0 falls through like a blank. The upper limit is not
// consulted, and the optimal value counts only once a solve has been run.
double ACTKMTDEGERI(const RationProblem& p) {
    const auto k = p.intakePosition();
    if (!k || *k >= p.nutrientCount()) return 0.0;
    for (const auto col : {NutrientColumn::Fixed, NutrientColumn::Lower, NutrientColumn::SavedValue})
        if (const double v = nutrientValue(p, *k, col); v != 0.0) return v;
    if (p.results().nSolveCount > 0) return nutrientValue(p, *k, NutrientColumn::OptimalValue);
    return 0.0;
}

// Leaves out saved and optimal values, so an earlier solve cannot influence the result.
double ACTKMTDEGERI2(const RationProblem& p) {
    const auto k = p.intakePosition();
    if (!k || *k >= p.nutrientCount()) return 0.0;
    if (const double v = nutrientValue(p, *k, NutrientColumn::Fixed); v != 0.0) return v;
    return nutrientValue(p, *k, NutrientColumn::Lower);
}

}  // namespace navo
