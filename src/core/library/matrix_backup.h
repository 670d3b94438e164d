// Backup and restore of the chosen reference matrix: the pair of tables (the matrix and its nutrient
// descriptions) copied between the farm folder and a folder the user names. A restore asks before it
// replaces the farm's tables and replaces both or neither.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/progress.h"
#include "core/common/prompter.h"

namespace navo {

// The matrix table and the description table of a matrix type ("NQVZ27", "INRA2018", "NRC2001",
// "NASEM21"); nothing for any other type.
std::optional<std::array<std::string_view, 2>> matrixTablesOf(std::string_view type);

// `RM_YEDEKLE` after its folder dialog: copies the pair, matrix first, from `farmFolder` into `target`,
// replacing older copies there (each through a new file renamed into place). False, after a message
// where there is something to say, when the target is the farm folder, a farm table is missing or a
// copy fails. `notice`, when given, shows "İşlemler yürütülüyor. Lütfen Bekleyiniz..." while the tables
// are copied.
bool backupMatrix(Prompter& prompter, std::string_view type, const std::filesystem::path& farmFolder,
                  const std::filesystem::path& target, Progress* notice = nullptr);

// `RM_YEDEKTEN_AL` after its folder dialog: checks that both tables are in `source`, asks before the
// farm's tables are replaced, then replaces both: the copies are made beside the farm's tables first,
// and the farm's tables are replaced only when both copies are complete; a failure leaves the farm's
// tables as they were.
bool restoreMatrix(Prompter& prompter, std::string_view type, const std::filesystem::path& farmFolder,
                   const std::filesystem::path& source, Progress* notice = nullptr);

}  // namespace navo
