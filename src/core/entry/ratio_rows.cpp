/*
 * Nutrient ratios are added to the ration and evaluated here. A ratio row stores its two nutrients
 * as padded names, not positions, so names are trimmed before they are compared or looked up
 * again. Adding a ratio checks the chosen pair against the existing rows first; the calculation
 * later resolves each row's names and writes its results back into that row.
 */
#include "core/entry/ratio_rows.h"

#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/dialogs/list_choosers.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

bool ISBMOEXIST(const RationProblem& problem, std::string_view numerator, std::string_view denominator) {
    const std::string num = TRUPPERQV(trimBlanks(numerator));
    const std::string den = TRUPPERQV(trimBlanks(denominator));
    for (std::size_t r = 0; r < problem.ratioCount(); ++r)
        if (TRUPPERQV(trimBlanks(problem.ratioCell(r, RatioColumn::Numerator))) == num &&
            TRUPPERQV(trimBlanks(problem.ratioCell(r, RatioColumn::Denominator))) == den)
            return true;
    return false;
}

RatioAdd addRatio(RationProblem& problem, ListChooser& chooser) {
    std::vector<std::string> candidates = problem.nutrientNames();
    if (candidates.empty()) return RatioAdd::Cancelled;
    const auto first = chooser.chooseOne(std::string(kNumeratorCaption), candidates);
    if (!first || *first >= candidates.size()) return RatioAdd::Cancelled;
    const std::string numerator = trimText(candidates[*first]);
    // The second choice indexes this shortened list: with A, B, C and B taken first, index 1 now
    // means C. It also keeps a nutrient from being divided by itself.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(*first));
    const auto second = chooser.chooseOne(std::string(kDenominatorCaption), candidates);
    if (!second || *second >= candidates.size()) return RatioAdd::Cancelled;
    const std::string denominator = trimText(candidates[*second]);
    if (ISBMOEXIST(problem, numerator, denominator)) return RatioAdd::Exists;
    TextRow row(kFullRowCells, kBlankCell);
    row[columnIndex(RatioColumn::Numerator)] = padRight(numerator, 15);
    row[columnIndex(RatioColumn::Denominator)] = padRight(denominator, 15);
    problem.addRatio(std::move(row));
    return RatioAdd::Added;
}

std::string ratioLimitText(std::string_view typed) {
    return SDAYA(typed, 3);
}

void MCBMOHESABI(RationProblem& problem) {
    // Without ratios nothing is widened or marked changed.
    if (problem.ratioCount() == 0) return;
    auto scope = problem.batch();
    problem.widenToFullRows(ProblemPart::Ratios);
    const auto dm = problem.nutrientPosition(problem.nutrientSystem() == NutrientSystem::Base ? "KM" : "DM");
    const auto value = [&](std::optional<std::size_t> n, std::size_t i) {
        // A nutrient the ration lacks, or a cell without a number, supplies 0.
        return n ? problem.matrixNumber(*n, i).value_or(0.0) : 0.0;
    };
    const std::size_t feeds = std::min(problem.feedNames().size(), problem.feedCount());
    for (std::size_t r = 0; r < problem.ratioCount(); ++r) {
        const auto p = problem.nutrientPosition(trimText(problem.ratioCell(r, RatioColumn::Numerator)));
        const auto q = problem.nutrientPosition(trimText(problem.ratioCell(r, RatioColumn::Denominator)));
        double num = 0, den = 0;
        for (std::size_t i = 0; i < feeds; ++i) {
            const auto amount = problem.feedNumber(i, FeedColumn::CurrentAmount);
            if (!amount) continue;
            // Nutrient values are weighted by dry matter, not by the as-fed amount: 10 at 90 per
            // cent dry matter weighs 9.
            const double dmKg = value(dm, i) / 100 * *amount;
            num += value(p, i) * dmKg;
            den += value(q, i) * dmKg;
        }
        // The sums are divided, not the feeds' ratios averaged. Dry weights 9 and 2 with numerator
        // values 0.6 and 0.5 and denominator values 0.3 and 0.5 give 6.4 / 3.7 = 1.7297.
        const double ratio = den > 0 ? MROUND(num / den, 4) : 0.0;
        problem.setRatioResult(r, RatioColumn::CurrentValue, numberText(ratio, 11, 4));
        // A solution marked as breaking its limit counts as no solution.
        const std::string_view solution = trimLeftBlanks(problem.ratioCell(r, RatioColumn::OptimalValue));
        const double sol = solution.starts_with("*") ? 0.0 : numberTextValue(solution);
        // The difference is taken from the ratio already rounded to 4 decimals: a solution of 2
        // against 1.7297 gives 0.270, positive when the solution is the higher one.
        if (sol != 0)
            problem.setRatioResult(r, RatioColumn::CurrentDifference,
                                   numberText(MROUND(sol - ratio, 3), 11, 3));
    }
    // The ratio rows now hold the current ration's values, which the save keeps.
    problem.markChanged(ProblemPart::Ratios);
}

}  // namespace navo
