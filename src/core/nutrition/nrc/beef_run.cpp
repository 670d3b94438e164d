#include "core/nutrition/nrc/beef_run.h"

#include "core/nutrition/nrc/beef_report.h"
#include "core/nutrition/nrc/beef_rows.h"

namespace navo {

std::optional<RequirementSet> runBeef(ModelRunContext& context, BeefDialogs& dialogs) {
    const ModelInputs& ration = context.problem.modelInputs();
    const int type = dialogs.chooseType(ration.nBeefAnimalType);
    if (type < 1 || type > 5) return std::nullopt;
    const auto animal = static_cast<BeefAnimal>(type);

    auto values =
        dialogs.describeAnimal(animal, beefOfferedPages(context.mode, ration, context.reportInputs, type));
    if (!values) return std::nullopt;
    values->type = animal;

    // The animal's pages as one list each; page 4 only for the types that have it.
    std::array<std::vector<std::string>, 4> pages;
    for (std::size_t k = 0; k < 3; ++k) pages[k] = values->pages[k];
    if (beefHasPage4(animal)) pages[3] = values->pages[3];
    // A report keeps what it was given as its own, whether or not the model then computes.
    if (context.mode == ModelMode::Report)
        context.reportInputs.aBeefPageInputs[static_cast<std::size_t>(type - 1)] = pages;

    // Pages the dialog would refuse (a remembered value past its range, or a field the animal reads left
    // blank, handed on unchecked) describe no animal: nothing is computed.
    const BeefInputs in = beefInputsFromPages(*values);
    if (beefBlankRefusal(*values) || beefRangeRefusal(*values) || beefInputsMessage(in)) return std::nullopt;
    const BeefResult result = computeBeef(in);
    if (context.mode == ModelMode::Report) {
        writeModelReport(context.report, beefReport(result, context.report.clock()));
        return std::nullopt;
    }
    RequirementSet set = beefRequirementSet(result);
    const auto& page1 = pages[0];
    set.record = BeefRecord{type, pages, kP1Gain < page1.size() ? modelFieldValue(page1[kP1Gain]) : 0.0};
    return set;
}

}  // namespace navo
