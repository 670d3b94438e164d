// The current farm: its code and folders, and whether the farm table holds more than one farm
// (which decides the ration register in use). Part of the session; the log-in and the new-farm
// command change it, everything else reads it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace navo {

struct FarmState {
    std::filesystem::path cDataRoot;        // base farm folder; folder of the farm table
    std::string cFarmCode;                  // trimmed OPERCODE of the current farm
    std::filesystem::path cFarmFolder;      // the farm's folder (its feed libraries and register)
    std::filesystem::path cFarmDataFolder;  // the farm's ration files
    bool lMoreFarms = false;                // the farm table held more than one farm at start

    FarmState() = default;
    // The state before the log-in: the base farm's data folder, no farm code yet.
    explicit FarmState(std::filesystem::path dataRoot);

    // Makes `code` the current farm, switching code, farm folder and data folder together.
    void selectFarm(std::string_view code);

    // The ration register of the current farm: <farm folder>/<code>.DBF when more farms exist and
    // the farm is not "Temel", else the base register <root>/TEMELRAS.DBF.
    std::filesystem::path rationRegisterPath() const;
    std::filesystem::path farmTablePath() const;
};

}  // namespace navo
