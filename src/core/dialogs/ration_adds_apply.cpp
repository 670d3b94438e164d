// Writing a finished add plan into the active ration problem, through its own methods, so that every
// parallel list, both matrices and every view follow.
#include <algorithm>

#include "core/common/utf8_text.h"
#include "core/dialogs/ration_adds.h"
#include "core/ration/ration_problem.h"

namespace navo {

RationLists rationListsOf(const RationProblem& problem) {
    return {problem.nutrientNames(), problem.nutrientUnits(), problem.ratios(), problem.feedNames()};
}

void applyFeedAdd(RationProblem& problem, const FeedAddPlan& plan) {
    auto batch = problem.batch();
    for (const auto& row : plan.seededNutrients) problem.addNutrient(row);
    for (const auto& cell : plan.renamedRatioCells) problem.setRatioCell(cell.ratio, cell.column, cell.text);
    for (const auto& rename : plan.renamedNutrients)
        problem.setNutrientCell(rename.nutrient, NutrientColumn::Name, padRight(rename.name, 15));
    for (auto r = plan.droppedRatios.rbegin(); r != plan.droppedRatios.rend(); ++r) problem.deleteRatio(*r);
    for (auto n = plan.droppedNutrients.rbegin(); n != plan.droppedNutrients.rend(); ++n)
        problem.deleteNutrient(*n);
    // The new feeds first, then their composition cells, so that the cells reach the views as one
    // notice when the batch ends.
    const std::size_t firstNew = problem.feedCount();
    for (const auto& feed : plan.feeds) problem.addFeed(feed.row, feed.key);
    for (std::size_t f = 0; f < plan.feeds.size(); ++f) {
        const auto& cells = plan.feeds[f].cells;
        for (std::size_t n = 0; n < cells.size(); ++n) problem.setMatrixCell(n, firstNew + f, cells[n]);
    }
}

void applyNutrientAdd(RationProblem& problem, const NutrientAddPlan& plan) {
    auto batch = problem.batch();
    for (const auto& rekey : plan.rekeyedFeeds) problem.renameFeed(rekey.feed, rekey.key, rekey.nameCell);
    for (auto i = plan.droppedFeeds.rbegin(); i != plan.droppedFeeds.rend(); ++i) problem.deleteFeed(*i);
    const std::size_t firstNew = problem.nutrientCount();
    for (const auto& nutrient : plan.nutrients) problem.addNutrient(nutrient.row);
    for (std::size_t k = 0; k < plan.nutrients.size(); ++k) {
        const auto& cells = plan.nutrients[k].cells;
        for (std::size_t i = 0; i < cells.size(); ++i) problem.setMatrixCell(firstNew + k, i, cells[i]);
    }
}

}  // namespace navo
