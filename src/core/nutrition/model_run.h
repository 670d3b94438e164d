// What every requirement model's run is given: the ration problem whose remembered model inputs it reads
// and writes, the mode, and where a mode-2 report goes.
#pragma once

#include "core/nutrition/model_report.h"
#include "core/nutrition/requirement_set.h"
#include "core/ration/ration_problem.h"

namespace navo {

struct ModelRunContext {
    RationProblem& problem;     // holds the remembered inputs (`aNrc89Inputs` ...) and the model's tag
    ModelMode mode;             // rows for the ration, or a report
    ModelReportOutput& report;  // used in report mode
};

}  // namespace navo
