// What the register dialog needs beyond the register operations: the ration files of a farm's data
// folder and the nutrient system a ration file holds in its parameter record.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"

namespace navo {

// The names of the ration files ("*.RVD", any letter case) in `folder`, sorted by name; none when the
// folder is missing or cannot be read, so that an unmounted share is not taken for an empty folder.
std::optional<std::vector<std::string>> rationFilesIn(const std::filesystem::path& folder);

// The nutrient system of a ration file's parameter items: item 8 "1" or "2", any other item 8 counts
// as 1; fewer than 8 items give 0.
int GETPRMSADESC(const std::vector<std::string>& items);

// The register type of a ration file: "NRC" for nutrient system 1, "INRA" otherwise (also for a file
// without a complete parameter record); empty after " veri dosyası açılamadı..." when the file does not
// open.
std::string GETVTYPE(const std::filesystem::path& file, Prompter& prompter);

}  // namespace navo
