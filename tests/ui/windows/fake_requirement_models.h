// Requirement models and choosers for the nutrient windows' tests: the model run answers with a set
// result, and the NRC chooser picks a set model (0: cancelled); the INRA choosers cancel.
#pragma once

#include <optional>

#include "core/entry/requirement_transfer.h"

namespace navo::test {

struct FakeModels : RequirementModels, RequirementModelChoices {
    std::optional<RequirementResult> result;
    int nrcChoice = 1;
    std::optional<RequirementResult> run(RequirementModelId) override { return result; }
    int chooseNrcModel() override { return nrcChoice; }
    int chooseInraType() override { return 0; }
    int chooseSheepKind() override { return 0; }
    int chooseGoatKind() override { return 0; }
};

}  // namespace navo::test
