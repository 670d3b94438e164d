#include "core/farms/farm_state.h"

#include "core/farms/farm_code.h"

namespace navo {

FarmState::FarmState(std::filesystem::path dataRoot)
    : cDataRoot(std::move(dataRoot)), cFarmDataFolder(cDataRoot / "Data") {}

void FarmState::selectFarm(std::string_view code) {
    cFarmCode = std::string(code);
    cFarmFolder = farmFolderOf(cDataRoot, cFarmCode);
    cFarmDataFolder = farmDataFolderOf(cDataRoot, cFarmCode);
}

std::filesystem::path FarmState::rationRegisterPath() const {
    if (lMoreFarms && cFarmCode != kBaseFarmCode) return cFarmFolder / (cFarmCode + ".DBF");
    return cDataRoot / "TEMELRAS.DBF";
}

std::filesystem::path FarmState::farmTablePath() const {
    return cDataRoot / "NQVZ_ISLETME.DBF";
}

}  // namespace navo
