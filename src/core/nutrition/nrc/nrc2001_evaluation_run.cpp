/*
 * Takes one run from the window's raw cells to a report and requirement rows. The dry matter
 * check, the feeds, the animal and the evaluation follow one another, and the first failure ends
 * the run. Each failure is moved out of its variant into the refusal, leaving the report and rows
 * empty. Everything handed back on success is built from the same finished evaluation.
 */
#include "core/nutrition/nrc/nrc2001_evaluation_run.h"

#include <cmath>

#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

namespace navo {

Nrc2001EvaluationResult NRC_DAIRYCATLE_2001(std::span<const Nrc2001RationRow> aRation, double nTotDM,
                                            std::span<const Nrc2001Element> aAnimal,
                                            std::span<const std::string> aAniDescLines,
                                            std::span<const int> aRepChoices, bool lDmiMode,
                                            const ReportClock& clock) {
    Nrc2001EvaluationResult result;
    // A negative, unreadable or endless total is no dry matter either: the equations divide by it.
    if (aRation.empty() || !(nTotDM > 0) || !std::isfinite(nTotDM)) {
        result.refusal = Nrc2001EvalFailure{Nrc2001EvalError::NoDryMatter, "Kuru madde girişi olmadı..."};
        return result;
    }
    Nrc2001EvaluationInput input;
    input.nTotDM = nTotDM;
    for (const Nrc2001RationRow& row : aRation) {
        auto feed = nrc2001FeedFromCells(row.cells, row.kgdm, row.price);
        if (auto* failed = std::get_if<Nrc2001EvalFailure>(&feed)) {
            result.refusal = std::move(*failed);
            return result;
        }
        // Reached only when the row held no failure, so std::get cannot throw here.
        input.feeds.push_back(std::get<Nrc2001Feed>(std::move(feed)));
    }
    auto animal = nrc2001AnimalFromArray(aAnimal);
    if (auto* failed = std::get_if<Nrc2001EvalFailure>(&animal)) {
        result.refusal = std::move(*failed);
        return result;
    }
    input.animal = std::get<Nrc2001AnimalDescription>(std::move(animal));
    auto run = evaluateNrc2001(input);
    if (auto* failed = std::get_if<Nrc2001EvalFailure>(&run)) {
        result.refusal = std::move(*failed);
        return result;
    }
    // A reference into `run`, which has to outlive the three uses below.
    const Nrc2001Evaluation& e = std::get<Nrc2001Evaluation>(run);
    result.SREPORT = REPORT(e, aAniDescLines, aRepChoices, lDmiMode, clock());
    // Outside the estimate the field keeps its 0, the same value a young calf gets.
    if (lDmiMode) result.DMITAHMIN = nrc2001DmiEstimate(e);
    result.ABMREQM = nrc2001RequirementRows(e);
    return result;
}

}  // namespace navo
