// Backup and restore of the chosen reference matrix: the pair of tables (the matrix and its nutrient
// descriptions) copied between the farm folder and a folder the user names. A restore asks before it
// replaces the farm's tables and replaces both or neither.
#pragma once

#include <array>
#include <ctime>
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

// Where and when a backup was taken: kept beside the backed-up tables, so that a restore can name them.
struct BackupStamp {
    std::string farmCode;  // the farm whose library was backed up; empty: no stamp is written
    std::tm taken{};       // local time of the backup
};

// The stamp file of a matrix type's backup in `folder` ("<matrix table>.yedek").
std::filesystem::path backupStampPath(const std::filesystem::path& folder, std::string_view matrixTable);
// The stamp of the backup in `folder`, when one was written with it.
std::optional<BackupStamp> readBackupStamp(const std::filesystem::path& folder, std::string_view matrixTable);

// `RM_YEDEKLE` after its folder dialog: copies the pair, matrix first, from `farmFolder` into `target`,
// replacing older copies there (each through a new file renamed into place). False, after a message
// where there is something to say, when the target is the farm folder, a farm table is missing or a
// copy fails. `notice`, when given, shows "İşlemler yürütülüyor. Lütfen Bekleyiniz..." while the tables
// are copied. With a farm in `stamp`, the farm and time are written beside the tables.
bool backupMatrix(Prompter& prompter, std::string_view type, const std::filesystem::path& farmFolder,
                  const std::filesystem::path& target, Progress* notice = nullptr,
                  const BackupStamp& stamp = {});

// `RM_YEDEKTEN_AL` after its folder dialog: checks that both tables are in `source`, asks before the
// farm's tables are replaced, then replaces both: the copies are made beside the farm's tables first,
// and the farm's tables are replaced only when both copies are complete; a failure leaves the farm's
// tables as they were. The question names the farm and time of a stamped backup; a backup of a farm
// other than `currentFarm` needs a second confirmation.
bool restoreMatrix(Prompter& prompter, std::string_view type, const std::filesystem::path& farmFolder,
                   const std::filesystem::path& source, Progress* notice = nullptr,
                   std::string_view currentFarm = {});

}  // namespace navo
