// A settings folder, a data root and the farm folder "Data" in a temporary directory, with the farm
// state and a scripted prompter: what every farm test, core or dialog, starts from.
#pragma once

#include <filesystem>

#include "core/farms/farm_state.h"
#include "core/platform/folders.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo::test {

struct FarmFolders {
    FarmFolders() {
        folders.cSettingsFolder = dir / "config";
        folders.cDataRoot = dir / "root";
        folders.cFarmDataFolder = folders.cDataRoot / "Data";
        std::filesystem::create_directories(folders.cSettingsFolder);
        std::filesystem::create_directories(folders.cFarmDataFolder);
    }
    std::filesystem::path root() const { return folders.cDataRoot; }

    TempDir dir;
    Folders folders;
    FarmState farm;
    ScriptedPrompter prompter;
};

}  // namespace navo::test
