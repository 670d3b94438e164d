// The current farm: its code, and whether the farm table holds more than one farm (which decides the
// ration register in use). The farm's folders are `Folders::cFarmFolder` and `cFarmDataFolder`; the
// log-in and the new-farm command change all of them together through selectFarm().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/platform/folders.h"

namespace navo {

struct FarmState {
    std::string cFarmCode;    // trimmed OPERCODE of the current farm; empty before the log-in
    bool lMoreFarms = false;  // the farm table held more than one farm at start, or a farm was added
};

// Makes `code` the current farm: the code, the farm folder and the data folder switch together.
void selectFarm(Folders& folders, FarmState& farm, std::string_view code);

// The farm table, <data root>/NQVZ_ISLETME.DBF (or the same name in another letter case).
std::filesystem::path farmTablePath(const Folders& folders);

// The ration register of the current farm: <farm folder>/<code>.DBF when more farms exist and the farm
// is not "Temel", else the base register <data root>/TEMELRAS.DBF.
std::filesystem::path rationRegisterPath(const Folders& folders, const FarmState& farm);
// The base farm's register, <data root>/TEMELRAS.DBF.
std::filesystem::path baseRegisterPath(const Folders& folders);

}  // namespace navo
