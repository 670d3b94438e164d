#include "ui/windows/requirement_models.h"

namespace navo {

std::optional<RequirementResult> QtRequirementModels::run(RequirementModelId model) {
    const auto it = plugins_.models.find(model);
    if (it == plugins_.models.end() || !it->second) return std::nullopt;
    return it->second(owner_, session_);
}

}  // namespace navo
