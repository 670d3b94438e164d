#include "core/optimiser/optimiser.h"

namespace navo {

NQVZ_OPTIMIZER::NQVZ_OPTIMIZER(RationProblem& problem, Prompter& prompter, Progress& progress, bool lAuto,
                               OptimiserReport* report)
    : outcome_(solveRation(problem, prompter, progress)) {
    if (outcome_.result == 0) {
        applySolution(problem, outcome_);
        return;
    }
    if (lAuto) {
        applySolution(problem, outcome_);
        nResult_ = 1;
    } else if (report && report->askParameters()) {
        // The ration rows take the solution once the parameters are confirmed; the windows' result
        // lists stay as they were.
        applySolution(problem, outcome_, ResultLists::Keep);
        if (report->write(outcome_)) nResult_ = 1;
    }
}

}  // namespace navo
