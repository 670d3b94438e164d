// The report step of a solve for a report. The caller solves the ration (`solveRation`); when the
// solve delivered results it asks the report for its parameters, writes the outcome into the ration
// rows keeping the windows' result lists (`applySolution` with `ResultLists::Keep`) and has the report
// written.
#pragma once

#include "core/optimiser/solve.h"

namespace navo {

// Implemented by the report writers.
class OptimiserReport {
  public:
    virtual ~OptimiserReport() = default;
    // Asks the report parameters; false when the user cancelled.
    virtual bool askParameters() = 0;
    // Writes the report of the finished solve; false when it could not be written.
    virtual bool write(const SolveOutcome& outcome) = 0;
};

}  // namespace navo
