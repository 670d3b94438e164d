#include "core/entry/solve_display.h"

#include "core/optimiser/solve.h"
#include "core/ration/cell_text.h"
#include "core/ration/evaluators.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

std::string costText(double v) {
    return numberText(v, 11, 3);
}

// A share as text with 2 decimals, centred in 11 characters. Width 6, so that 100.00 shows as a number
// and not as a row of asterisks.
std::string shareText(double v) {
    const std::string s(trimBlanks(numberText(v, 6, 2)));
    const std::size_t pad = s.size() < 11 ? 11 - s.size() : 0;
    return std::string(pad / 2, ' ') + s + std::string(pad - pad / 2, ' ');
}

}  // namespace

CostBoxTexts costBoxTexts(const RationProblem& problem) {
    const SolveResults& r = problem.results();
    CostBoxTexts t;
    const double optimal = r.nOptimalCost, previous = r.nPrevCost, saved = r.nSavedCost;
    if (optimal != 0) t.optimalCost = costText(optimal);
    if (previous != 0) t.previousCost = costText(previous);
    if (optimal != 0 && previous != 0) t.previousDiff = costText(optimal - previous);
    if (saved != 0) t.savedCost = costText(saved);
    if (optimal != 0 && saved != 0) t.savedDiff = costText(optimal - saved);
    if (r.lCurrentRationExists && r.nCurrentRationCost != 0) {
        t.currentCost = costText(r.nCurrentRationCost);
        if (optimal != 0) t.currentDiff = costText(optimal - r.nCurrentRationCost);
    }
    if (r.nRoughagePercent != 0) t.roughageShare = shareText(r.nRoughagePercent);
    if (r.nConcentratePercent != 0) t.concentrateShare = shareText(r.nConcentratePercent);
    return t;
}

SolveState solvedState(const RationProblem& problem) {
    const std::string& s = problem.results().cSolveStatus;
    if (s == "E") return SolveState::Optimum;
    if (s == "H") return SolveState::NoSolution;
    return SolveState::NotSolved;
}

std::string footerText(double total) {
    return "# " + std::string(trimLeftBlanks(numberText(total, 11, 3)));
}

WindowSolve solveFromWindow(RationProblem& problem, Prompter& prompter, Progress& progress) {
    if (!problem.results().lCanSolve) return WindowSolve::NotSolvable;
    // The results reach the ration rows and the windows' result lists; a refused or stopped solve
    // only records that there is no solution.
    const SolveOutcome outcome = solveRation(problem, prompter, progress);
    applySolution(problem, outcome);
    if (!outcome.delivered()) return WindowSolve::Stopped;
    if (problem.results().lCurrentRationExists) {
        auto scope = problem.batch();
        MC_MEVRASMALIYETI(problem);
        MC_BMHESABI(problem);
        MC_BMOHESABI(problem);
        MC_GRPHESABI(problem);
    }
    return WindowSolve::Solved;
}

}  // namespace navo
