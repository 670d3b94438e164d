#include "ui/windows/requirement_models.h"

#include <utility>

namespace navo {

namespace {

RequirementModelPlugins* standIn = nullptr;

}  // namespace

RequirementModelPlugins& requirementModelPlugins() {
    static RequirementModelPlugins plugins;
    return plugins;
}

RequirementModelPlugins& activeRequirementModelPlugins() {
    return standIn ? *standIn : requirementModelPlugins();
}

ScopedRequirementModelPlugins::ScopedRequirementModelPlugins(RequirementModelPlugins plugins)
    : plugins_(std::move(plugins)), previous_(standIn) {
    standIn = &plugins_;
}

ScopedRequirementModelPlugins::~ScopedRequirementModelPlugins() {
    standIn = previous_;
}

std::optional<RequirementResult> QtRequirementModels::run(RequirementModelId model) {
    const auto it = plugins_.models.find(model);
    if (it == plugins_.models.end() || !it->second) return std::nullopt;
    return it->second(owner_, session_);
}

}  // namespace navo
