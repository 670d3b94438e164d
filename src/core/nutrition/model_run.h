// What every requirement model's run is given: the ration problem whose record of the animal a mode-1
// run's rows replace when they are transferred, the mode, where a mode-2 report goes, and the inputs the
// reports keep apart from the ration (model_memory.h).
#pragma once

#include "core/nutrition/model_memory.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/requirement_set.h"
#include "core/ration/ration_problem.h"

namespace navo {

struct ModelRunContext {
    RationProblem& problem;           // holds the ration's record of the animal (`aNrc89Inputs` ...)
    ModelMode mode;                   // rows for the ration, or a report
    ModelReportOutput& report;        // used in report mode
    ReportModelInputs& reportInputs;  // a report's own last inputs, kept apart from the ration's record
};

}  // namespace navo
