// The nutrient system a ration is written in. The values are those a ration file and the farm
// register store.
#pragma once

namespace navo {

enum class NutrientSystem : int {
    None = 0,  // a problem before any ration was opened
    Base = 1,  // the base (NRC) names: dry matter "KM", moisture "SU", feeds known by name
    Inra = 2   // the INRA names: dry matter "DM", feeds known by their code
};

// The number a ration file stores for `system`.
constexpr int storedNutrientSystem(NutrientSystem system) {
    return static_cast<int>(system);
}

}  // namespace navo
