// The farm table NQVZ_ISLETME.DBF in the data root: one record per farm, the base farm "Temel" first.
// Every farm other than "Temel" has the folder <root>/Isletme/<code> with its own ration register, its
// own copies of the eight feed-library tables and a Data folder for its ration files.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_state.h"
#include "core/platform/folders.h"

namespace navo {

// One farm record, texts trimmed on the right.
struct FarmRecord {
    std::string OPERCODE;
    std::string PRODUCER;
    std::string ADRESS1;
    std::string ADRESS2;
    std::string ADRESS3;
    std::string POSTCODE;
    std::string TELNUMBR;
    std::string FAXNUMBR;
    std::string EMAIL;
    bool operator==(const FarmRecord&) const = default;
};

// The eight feed-library tables that every farm folder holds, in the order a new farm copies them: the
// matrix and the nutrient descriptions of the base, INRA 2018, NRC 2001 and NASEM 2021 libraries.
std::array<std::string_view, 8> farmLibraryTables();

// OPERCODE C 15, PRODUCER C 35, ADRESS1..3 C 35, POSTCODE C 15, TELNUMBR C 15, FAXNUMBR C 15, EMAIL C 35.
std::vector<DbfField> ISLTMLRDBFSTRUCT();
// The record of the base farm in a new farm table.
FarmRecord baseFarmRecord();

// Creates the farm table at `file` with the base farm's record; false after a message.
bool CREATEISLETDBF(const std::filesystem::path& file, Prompter& prompter);
// The start-up check: creates a missing table, removes records without a code and sets lMoreFarms.
// False only when a missing table cannot be created.
bool ISISLETMEEXIST(const Folders& folders, FarmState& farm, Prompter& prompter);

// The start-up checks of users, farms and the base ration register, in this order (each reports its own
// failure; start-up goes on whatever they answer).
void farmStartupChecks(const Folders& folders, FarmState& farm, Prompter& prompter);

// The farm records in record order; nothing after a message when the table is missing or cannot be read.
std::optional<std::vector<FarmRecord>> readFarms(const Folders& folders, Prompter& prompter);
// The farm codes the log-in offers, in record order. An empty table first gets the base farm's record.
std::optional<std::vector<std::string>> loginFarmCodes(const Folders& folders, Prompter& prompter);

// Logs in to a farm: makes it current (code and both folders together). A stored code that cannot name
// a folder inside the farms' folder is refused with a message.
bool logInFarm(Folders& folders, FarmState& farm, Prompter& prompter, std::string_view code);

// The field of `record` (0 OPERCODE .. 8 EMAIL, in the table's order) that holds a character the farm
// table cannot hold (no Windows-1254 form: it would be stored as "?"), after telling the user which
// field, text and character; nothing when the table holds every field as typed. The farm writers ask it
// before they write anything.
std::optional<std::size_t> refuseUnheldFarmText(Prompter& prompter, const FarmRecord& record);

// Rewrites the base farm's record (the first one) with `record`; its code stays as stored.
bool writeBaseFarm(const Folders& folders, Prompter& prompter, const FarmRecord& record);

enum class NewFarmCheck { Ok, EmptyCode, EmptyProducer, BadCode, CodeTaken, TableError };
// Checks the record of a new farm before it is created; BadCode and CodeTaken are explained to the user
// ("Girilen işletme kodu mevcut!" for a code that names an existing farm's folder), the empty fields are
// left to the dialog. On Ok, `safeCode` receives the code the farm will have.
NewFarmCheck checkNewFarm(const Folders& folders, Prompter& prompter, const FarmRecord& record,
                          std::string* safeCode = nullptr);

// Creates a new farm: its folder with the Data folder, its empty ration register, copies of the
// feed-library tables of the data root, then its record; on success the new farm is current. A failure
// before the record is written is reported and takes back the folders this call made. The farm table
// is held against other programs' writers from the check of the code to the record's write, and the
// data root's library pairs against their changes while they are copied (each pair copied as one
// change); while another program holds either, nothing is made and the user is told. `beforeSave`
// (tests) runs just before the record is written.
bool createFarm(Folders& folders, FarmState& farm, Prompter& prompter, const FarmRecord& record,
                const std::function<void()>& beforeSave = {});

// The folders of the farms' folder that hold a farm (its ration register "<folder name>.DBF") while no
// record of the farm table names them, in name order: farms whose record was lost. Read under the
// table's lock, so that a farm another program is making is not among them; empty (quietly) when the
// table cannot be read or another program keeps writing it.
std::vector<std::string> unlistedFarmFolders(const Folders& folders);
// The feed-library tables a farm folder of the farms' folder lacks (a farm whose making a crash cut short
// before its tables were copied), by name, in the order a new farm copies them.
std::vector<std::string> missingFarmLibraryTables(const Folders& folders, std::string_view folderName);
// Puts the farm of the folder `folderName` back into the farm table: a record with the folder's name as
// its code and `producer`, added under the table's lock to the table as it is now. The library tables
// the folder lacks are copied from the data root first, as a new farm's are (those that cannot be are
// told); nothing else in the farm's folder is touched. A folder that a record names by now needs
// nothing. False after a message.
bool listFarmFolder(const Folders& folders, FarmState& farm, Prompter& prompter, std::string_view folderName,
                    std::string_view producer);

}  // namespace navo
