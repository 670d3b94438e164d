// Who the open ration belongs to, for report headers and the farm-and-ration detail window: the
// logged-in farm's record and the register record of the open ration file, as caption-and-value lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/farms/farm_state.h"
#include "core/platform/folders.h"

namespace navo {

// Report lines carry the captions of the text reports; detail lines those of the detail window (which
// has no database-type line).
enum class HeaderStyle { Report, Detail };

struct FarmRationLines {
    std::optional<std::vector<std::string>> farm;    // nothing when the farm table could not be opened
    std::optional<std::vector<std::string>> ration;  // nothing when the register could not be opened
};

// The farm lines (captions and stored values) of the current farm's record, and the ration lines of
// every register record that names the open ration file (`recordsNaming`: the record of its code first),
// or the single no-record line. Dates are shown with four-digit years. Sets `farmTitle` to the HTML reports'
// farm title when the farm table opened.
FarmRationLines farmRationLines(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                const std::filesystem::path& rationFile, HeaderStyle style,
                                std::string* farmTitle = nullptr);

// The report header: one line per row, the farm line padded or cut to 35 characters, a blank and the
// ration line padded or cut to 45. Empty when the farm table or the register cannot be opened. Sets
// cReportFarmTitle: TRUPPER(code + " İşletme") + " (" + trimmed producer + ")".
std::vector<std::string> URETICIDETAYI(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                       const std::filesystem::path& rationFile,
                                       std::string& cReportFarmTitle);

}  // namespace navo
