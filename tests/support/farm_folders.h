// A settings folder, a data root and the farm folder "Data" in a temporary directory, with the farm
// state and a scripted prompter: what every farm test, core or dialog, starts from.
#pragma once

#include <filesystem>

#include "core/db/dbf_table.h"
#include "core/farms/farm_state.h"
#include "core/farms/ration_register.h"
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
    // The sample rations of the base register, as empty ration files in the base farm's data folder
    // (the start registers only samples whose files exist); `present` false removes them again.
    void placeSampleRations(bool present = true) const {
        for (const RegisterRecord& r : sampleRegisterRecords()) {
            const std::filesystem::path file = folders.cDataRoot / "Data" / r.FILENAME;
            if (present)
                DbfTable::create(file, {{"YMBMAT", 'C', 20, 0}});
            else
                std::filesystem::remove(file);
        }
    }

    TempDir dir;
    Folders folders;
    FarmState farm;
    ScriptedPrompter prompter;
};

}  // namespace navo::test
