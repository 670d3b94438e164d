// Reading and saving a library's nutrient list: the description table read into the column editor's
// working copy, a missing description table created with its dry-matter record, and the save, which
// rewrites the description table and, when the set or order of nutrients changed, rebuilds the matrix
// table with one column per described nutrient.
//
// The rebuild never leaves a mixed or half-written pair: the new matrix table and the new description
// table are written whole in the work folder, then both replace the farm's pair by rename as one step;
// any failure leaves both old files byte for byte and takes the work files away. Values follow their
// column (each row remembers the column it describes on disk and that column's name), so repeated names
// keep their own values; enciphered texts are copied as stored.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/library/nutrient_columns.h"
#include "core/library/reference_matrix.h"

namespace navo {

// Reads the description table of the type through the shared servers (their opener's messages on
// failure) and closes it again: row k describes nutrient column k + 1 on disk.
std::optional<DescriptionList> readDescriptionList(ReferenceMatrixServers& servers, LibraryType type);

// The column editor's opening: a missing description table of the type is created with its dry-matter
// record, then the table is read. Nothing after a message when either fails. A missing description
// table is created only where that record describes the matrix table as it is (no matrix table yet,
// or one whose only nutrient field is its dry matter); otherwise nothing is created and the user is
// told why.
std::optional<DescriptionList> loadDescriptionList(ReferenceMatrixServers& servers, LibraryType type);

// `CREATEDATAFILE`: creates the description table `file` holding only its dry-matter record
// ("Kuru Madde", `dmAbbreviation`, "%", `dmDecimals`), written whole. Reports a failure with an error
// box and returns false.
bool CREATEDATAFILE(const std::filesystem::path& file, std::string_view dmAbbreviation, unsigned dmDecimals,
                    Prompter& prompter);
// The same for the description table of a library type in the farm folder.
bool createDescriptionTable(LibraryType type, const std::filesystem::path& farmFolder, Prompter& prompter);

// The descriptive fields a rebuilt matrix table of the type starts with.
std::vector<DbfField> rebuiltFixedFields(LibraryType type);
// `RM_CREATESTRUCT`: the fixed fields, then one width-11 text column per row with an abbreviation,
// named by it in upper case, in row order. A repeated name stays a repeated column.
std::vector<DbfField> RM_CREATESTRUCT(const DescriptionList& list);

// The steps of a rebuild that a test can make fail.
enum class RestructureStep {
    CreateMatrix,
    AppendRecords,
    CreateDescriptions,
    ReplaceMatrix,
    ReplaceDescriptions
};
// Answers true for a step that is to fail (tests only).
using RestructureFault = std::function<bool(RestructureStep)>;

struct NutrientSaveFolders {
    std::filesystem::path farmFolder;    // `cFarmFolder`: the library pair
    std::filesystem::path workFolder;    // the temporary tables of a rebuild
    std::filesystem::path backupFolder;  // where the backup question copies the pair
    std::string farmCode;                // the farm whose backup the backup question stamps
};

// Rebuilds the matrix table of the list's library and writes the list as its description table, both
// or neither, under the pair's hold and only over the pair the list was read from (holdPairForSave).
// Each nutrient's values come from the column its row described when the list was read, found by that
// column's name then; a column no longer there is refused by name. Says what went wrong ("Öncaki RM
// dosyası silinemiyor..." for a matrix table held open elsewhere) and returns false, the farm's pair
// untouched; on success says both are saved, and the list takes the new pair as the one it was read from.
bool restructureLibrary(const NutrientSaveFolders& folders, DescriptionList& list, Prompter& prompter,
                        const RestructureFault& fault = {});

// `BMKAYDI` on its own: rewrites the description table from the list (the matrix table is not
// touched), under the pair's hold and only over the pair the list was read from, and says
// "Değişiklikler kaydedildi...". False after the reason was shown.
bool BMKAYDI(const std::filesystem::path& farmFolder, DescriptionList& list, Prompter& prompter);

// What a save did.
enum class NutrientSaveResult { NothingToSave, DescriptionsSaved, Rebuilt, Failed };

// `KAYDET`: removes blank rows, then rewrites the description table when the descriptions changed, or
// rebuilds the library when the columns changed, and after a rebuild asks whether to back the pair up
// (`YEDKLNSINMI`). Clears the list's flags after a successful save.
NutrientSaveResult KAYDET(const NutrientSaveFolders& folders, DescriptionList& list, Prompter& prompter,
                          const RestructureFault& fault = {});

}  // namespace navo
