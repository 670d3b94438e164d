// What the optimiser and its reports do differently in the two nutrient systems a ration can be
// written in: the base system (dry matter "KM", moisture "SU") and INRA (dry matter "DM", no moisture
// row, other nutrients held in smaller units).
#pragma once

#include <string_view>

#include "core/ration/nutrient_system.h"

namespace navo {

// The optimiser sees a problem before any ration was opened as one in the base system.
struct NutrientProfile {
    NutrientSystem system = NutrientSystem::Base;  // Base or Inra

    // True for a ration in the INRA system.
    bool inra() const { return system == NutrientSystem::Inra; }
    // The dry-matter nutrient, matched exactly: "KM" or "DM".
    std::string_view dryMatter() const { return inra() ? "DM" : "KM"; }
    // The moisture nutrient ("SU"); empty where the system has none.
    std::string_view moisture() const { return inra() ? std::string_view() : "SU"; }
    // The factor by which the programme divides a nutrient's values and limits (1 for most).
    double scale(std::string_view name) const;
    // The warning of a ration without the dry-matter nutrient, solved on the prices as entered.
    std::string_view missingDryMatterText() const;
};

// The profile of `nutrientSystem()`: INRA, or else the base system.
NutrientProfile profileOf(NutrientSystem nutrientSystem);

}  // namespace navo
