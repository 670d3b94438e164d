// The display decimals of a library's nutrients (`GETBMDESC`): read from its nutrient-description table
// through the shared servers, for the nutrient and matrix windows to format their columns.
#pragma once

#include <optional>
#include <vector>

#include "core/app/session.h"

namespace navo {

// The decimals of every described nutrient that has an abbreviation, in table order; nothing when the
// library has no description table (said to no one: the windows keep their own formats), when it
// cannot be opened (the opener has said why) or when it holds no record. Leaves the table closed.
std::optional<std::vector<NutrientDecimals>> readNutrientDecimals(ReferenceMatrixServers& servers,
                                                                  LibraryType type);

// The library whose decimals the windows show: the open ration's (the base library in nutrient system
// 1, the INRA library otherwise), else the matrix chosen in the menu; nothing with neither.
std::optional<LibraryType> nutrientDecimalsLibrary(bool rationOpen, NutrientSystem nutrientSystem,
                                                   std::string_view chosenMatrixType);

}  // namespace navo
