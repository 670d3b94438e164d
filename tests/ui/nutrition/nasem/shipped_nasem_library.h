// The NASEM tests' farm library: the shipped NASEM library, as the log-in leaves it in a farm.
#pragma once

#include <filesystem>

#include "core/library/library_encipher.h"

namespace navo::test {

// Copies the shipped NASEM library into `farm` and enciphers it there.
inline EncipherOutcome installShippedNasemLibrary(const std::filesystem::path& farm, Prompter& prompter) {
    namespace fs = std::filesystem;
    fs::create_directories(farm);
    for (const char* file : {"NASEMKUMAD.DBF", "NASEMBMDESC.DBF"})
        fs::copy_file(fs::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "data" / file, farm / file,
                      fs::copy_options::overwrite_existing);
    return encipherPlainLibrary(farm, LibraryType::NASEM21, prompter);
}

}  // namespace navo::test
