#include "core/farms/farm_state.h"

#include "core/farms/farm_code.h"
#include "core/platform/file_helpers.h"

namespace navo {

void selectFarm(Folders& folders, FarmState& farm, std::string_view code) {
    farm.cFarmCode = std::string(code);
    folders.cFarmFolder = farmFolderOf(folders.cDataRoot, farm.cFarmCode);
    folders.cFarmDataFolder = farmDataFolderOf(folders.cDataRoot, farm.cFarmCode);
}

std::filesystem::path farmTablePath(const Folders& folders) {
    return resolveNoCase(folders.cDataRoot / "NQVZ_ISLETME.DBF");
}

std::filesystem::path baseRegisterPath(const Folders& folders) {
    return resolveNoCase(folders.cDataRoot / "TEMELRAS.DBF");
}

std::filesystem::path rationRegisterPath(const Folders& folders, const FarmState& farm) {
    if (farm.lMoreFarms && farm.cFarmCode != kBaseFarmCode)
        // Named like the farm's folder: the code itself, or its safe form for a code with Turkish letters.
        return resolveNoCase(folders.cFarmFolder / (folders.cFarmFolder.filename().string() + ".DBF"));
    return baseRegisterPath(folders);
}

}  // namespace navo
