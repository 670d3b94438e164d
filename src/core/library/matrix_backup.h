// Backup and restore of the chosen reference matrix: the pair of tables (the matrix and its nutrient
// descriptions) copied between the farm folder and a folder the user names. A restore asks before it
// replaces the farm's tables; a backup asks before it replaces another farm's backup (or one that does
// not say whose it is). A backup and a restore each replace the pair in their target folder as one
// change (library_change.h), holding the folder they copy from against other programs' changes: after a
// crash at any step the folder holds the old pair or the new one, and every backup carries its stamp.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/progress.h"
#include "core/common/prompter.h"
#include "core/library/library_change.h"

namespace navo {

// Where and when a backup was taken: kept beside the backed-up tables, so that a restore can name them.
struct BackupStamp {
    std::string farmCode;  // the farm whose library was backed up; empty: no stamp is written
    std::tm taken{};       // local time of the backup
};

// The stamp of a backup of `farmCode`'s library taken now.
BackupStamp backupStampNow(std::string farmCode);

// The stamp file of a matrix type's backup in `folder` ("<matrix table>.yedek").
std::filesystem::path backupStampPath(const std::filesystem::path& folder, std::string_view matrixTable);
// The stamp of the backup in `folder`, when one was written with it.
std::optional<BackupStamp> readBackupStamp(const std::filesystem::path& folder, std::string_view matrixTable);

// `RM_YEDEKLE` after its folder dialog, and every other backup of the pair: copies the pair from
// `farmFolder` into `target`, replacing older copies there as one change, with the stamp. When `target`
// holds a backup of another farm, or one without a stamp, asks first ("Klasördeki "A" işletmesinin
// <date> tarihli yedeğinin üzerine yazılsın mı?", Hayır the default); the same farm's backup is replaced
// without a word. False, after a message where there is something to say, when the target is the farm
// folder, a farm table is missing, a copy fails or another program holds either folder; false without
// one when the user keeps the older backup. A farm table another program has open is named as in use
// (libraryPairRefusal), and nothing is copied. Says nothing on success. `notice`, when given, shows
// "İşlemler yürütülüyor. Lütfen Bekleyiniz..." while the tables are copied. With a farm in `stamp`, the
// farm and time are written beside the tables; without, an older stamp there goes. A change of either
// folder that a crash interrupted is ended first. `fault` is for tests (library_change.h).
bool backupMatrix(Prompter& prompter, std::string_view type, const std::filesystem::path& farmFolder,
                  const std::filesystem::path& target, Progress* notice = nullptr,
                  const BackupStamp& stamp = {}, const ChangeFault& fault = {});

// `RM_YEDEKTEN_AL` after its folder dialog: ends a change of either folder that a crash interrupted,
// checks that both tables are in `source`, asks before the farm's tables are replaced, then replaces
// both as one change: the copies are made beside the farm's tables first, and the farm's tables are
// replaced only when both copies are complete; a failure leaves the farm's tables as they were, or says
// that the next open ends the change. The question names the farm and time of a stamped backup; a
// backup of a farm other than `currentFarm` needs a second confirmation. From the first look at the
// backup to the end, no other program changes the backup or the farm's pair, and none has a farm
// table open: a restore while another program has one open (a feed picker, the matrix editor) is
// refused, naming the table. `fault` is for tests (library_change.h).
bool restoreMatrix(Prompter& prompter, std::string_view type, const std::filesystem::path& farmFolder,
                   const std::filesystem::path& source, Progress* notice = nullptr,
                   std::string_view currentFarm = {}, const ChangeFault& fault = {});

// The notices that end a backup and a restore the user asked for: which tables went where.
std::string backupDoneText(std::string_view type, const std::filesystem::path& target);
std::string restoreDoneText(std::string_view type, const std::filesystem::path& source);

}  // namespace navo
