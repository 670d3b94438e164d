#include "core/nutrition/nrc/beef_run.h"

#include "core/nutrition/nrc/beef_report.h"
#include "core/nutrition/nrc/beef_rows.h"

namespace navo {

std::optional<RequirementSet> runBeef(ModelRunContext& context, BeefDialogs& dialogs) {
    RationProblem& problem = context.problem;
    const int type = dialogs.chooseType(problem.modelInputs().nBeefAnimalType);
    if (type < 1 || type > 5) return std::nullopt;
    const auto animal = static_cast<BeefAnimal>(type);

    // The pages refill only with the lists of the type they were remembered for.
    std::array<std::vector<std::string>, 4> remembered;
    if (problem.modelInputs().nBeefAnimalType == type) remembered = problem.modelInputs().aBeefPageInputs;
    auto values = dialogs.describeAnimal(animal, remembered);
    if (!values) return std::nullopt;
    values->type = animal;

    ModelInputs inputs = problem.modelInputs();
    for (std::size_t k = 0; k < 3; ++k) inputs.aBeefPageInputs[k] = values->pages[k];
    if (beefHasPage4(animal)) inputs.aBeefPageInputs[3] = values->pages[3];
    const auto& page1 = values->pages[0];
    inputs.nBeefDailyGain = kP1Gain < page1.size() ? modelFieldValue(page1[kP1Gain]) : 0.0;
    problem.setModelInputs(inputs);

    // Pages the dialog would refuse (a remembered value past its range handed on unchecked) describe
    // no animal: nothing is computed.
    const BeefInputs in = beefInputsFromPages(*values);
    if (beefRangeRefusal(*values) || beefInputsMessage(in)) return std::nullopt;
    const BeefResult result = computeBeef(in);
    if (context.mode == ModelMode::Report) {
        writeModelReport(context.report, beefReport(result, context.report.clock()));
        return std::nullopt;
    }
    ModelInputs tagged = problem.modelInputs();
    tagged.cRequirementSystem = "NRC_BC_01";
    tagged.nBeefAnimalType = type;
    problem.setModelInputs(tagged);
    return beefRequirementSet(result);
}

}  // namespace navo
