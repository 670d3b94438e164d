// One run of the NRC 2001 ration evaluation for the sample-ration window: the ration rows and the animal
// as the window holds them in, the evaluation, its report and the animal's requirement rows out, or why
// the run was refused.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// One ration row as the window hands it over.
struct Nrc2001RationRow {
    std::vector<DbfValue> cells;  // the feed's NRC 2001 library record, its 95 cells in library order
    double kgdm = 0;              // dry matter eaten, kg/day
    double price = 0;             // price per kg as fed
};

// What one run hands back; a new run makes a new one.
struct Nrc2001EvaluationResult {
    std::string SREPORT;     // the report text; empty when refused or, outside the estimate, nothing ticked
    RequirementSet ABMREQM;  // the evaluated animal's requirement rows; empty when refused
    double DMITAHMIN = 0;    // the predicted intake (kg/day) of an intake estimate for a heifer or a cow
    std::optional<Nrc2001EvalFailure> refusal;  // why nothing ran, with the text the window shows
};

// `NRC_DAIRYCATLE_2001`: refuses a ration without dry matter ("Kuru madde girişi olmadı..."), a short
// library row or an animal the evaluation cannot read; otherwise evaluates the ration (`aRation`,
// `nTotDM` kg DM/day) for the animal array `aAnimal` (4 elements for a young calf, 32 otherwise), writes
// the report of the ticked sections `aRepChoices` (or, with `lDmiMode`, the intake estimate) under the
// description lines `aAniDescLines` at the time `clock` gives, and builds the requirement rows.
Nrc2001EvaluationResult NRC_DAIRYCATLE_2001(std::span<const Nrc2001RationRow> aRation, double nTotDM,
                                            std::span<const Nrc2001Element> aAnimal,
                                            std::span<const std::string> aAniDescLines,
                                            std::span<const int> aRepChoices, bool lDmiMode,
                                            const ReportClock& clock = localNow);

}  // namespace navo
