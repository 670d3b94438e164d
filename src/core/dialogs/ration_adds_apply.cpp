// Writing a finished add plan into the active ration problem, through its own methods, so that every
// parallel list, both matrices and every view follow.
#include <algorithm>

#include "core/common/utf8_text.h"
#include "core/dialogs/ration_adds.h"
#include "core/ration/ration_problem.h"

namespace navo {

RationLists rationListsOf(const RationProblem& problem) {
    return {problem.aNutrientNames, problem.aNutrientUnits, problem.aRatioRows, problem.aFeedNames};
}

void applyFeedAdd(RationProblem& problem, const FeedAddPlan& plan) {
    for (const auto& row : plan.seededNutrients) problem.addNutrient(row);
    for (const auto& cell : plan.renamedRatioCells) problem.setRatioCell(cell.ratio, cell.column, cell.text);
    for (const auto& rename : plan.renamedNutrients)
        problem.setNutrientCell(rename.nutrient, nutcol::BMNAME, padRight(rename.name, 15));
    for (auto r = plan.droppedRatios.rbegin(); r != plan.droppedRatios.rend(); ++r) problem.deleteRatio(*r);
    for (auto n = plan.droppedNutrients.rbegin(); n != plan.droppedNutrients.rend(); ++n)
        problem.deleteNutrient(*n);
    for (const auto& feed : plan.feeds) {
        problem.addFeed(feed.row, feed.key);
        const std::size_t i = problem.aFeedNames.size() - 1;
        for (std::size_t n = 0; n < feed.cells.size(); ++n) problem.setMatrixCell(n, i, feed.cells[n]);
    }
}

void applyNutrientAdd(RationProblem& problem, const NutrientAddPlan& plan) {
    for (const auto& rekey : plan.rekeyedFeeds) {
        problem.setFeedCell(rekey.feed, feedcol::YMNAME, rekey.nameCell);
        if (rekey.feed < problem.aFeedNames.size()) problem.aFeedNames[rekey.feed] = rekey.key;
    }
    for (auto i = plan.droppedFeeds.rbegin(); i != plan.droppedFeeds.rend(); ++i) problem.deleteFeed(*i);
    for (const auto& nutrient : plan.nutrients) {
        problem.addNutrient(nutrient.row);
        const std::size_t n = problem.aNutrientNames.size() - 1;
        for (std::size_t i = 0; i < nutrient.cells.size(); ++i)
            problem.setMatrixCell(n, i, nutrient.cells[i]);
    }
}

}  // namespace navo
