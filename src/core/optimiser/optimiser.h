// The least-cost ration optimiser as one object: one object is one solve of the active ration
// problem. The constructor runs `solveRation`, then either hands the results to the windows
// (`applySolution`) or asks a report for its parameters, writes the outcome into the ration rows and
// has the report written; afterwards the caller reads RESULT() and LOPTI().
#pragma once

#include <vector>

#include "core/optimiser/solve.h"

namespace navo {

// The report step of the report mode, implemented by the report writers.
class OptimiserReport {
  public:
    virtual ~OptimiserReport() = default;
    // Asks the report parameters; false when the user cancelled.
    virtual bool askParameters() = 0;
    // Writes the report of the finished solve; false when it could not be written.
    virtual bool write(const SolveOutcome& outcome) = 0;
};

class NQVZ_OPTIMIZER {
  public:
    // `lAuto` true hands the results to the window (the problem's result lists are replaced); false
    // asks `report` for its parameters and has it write the report (no report: nothing is written).
    NQVZ_OPTIMIZER(RationProblem& problem, Prompter& prompter, Progress& progress, bool lAuto,
                   OptimiserReport* report = nullptr);

    // True when an optimum was found; meaningful when RESULT() is 1.
    bool LOPTI() const { return outcome_.optimum; }
    // 1 when the results were delivered (or the report written), 0 when the solve was refused,
    // stopped, or its report cancelled or not written.
    int RESULT() const { return nResult_; }

    // What the solve saw and found.
    const SolveOutcome& outcome() const { return outcome_; }
    // The numeric copy of the ration that was solved.
    const ProblemCopy& copy() const { return outcome_.copy; }
    // The constraint rows of the solve.
    const RationProgramme& programme() const { return outcome_.programme; }
    // The simplex's answer.
    const SimplexResult& solution() const { return outcome_.solution; }
    // kg DM per feed column.
    const std::vector<double>& amounts() const { return outcome_.amounts; }
    // The shadow price of a problem row in the user's unit.
    double shadowPrice(std::size_t problemRow) const { return outcome_.shadowPrice(problemRow); }

  private:
    SolveOutcome outcome_;
    int nResult_ = 0;
};

}  // namespace navo
