// The ration register of a farm: one record per ration file (code, name, nutrient-system type, start
// and end dates, file name). It drives the shell's ration-code list and tells which code belongs to a
// ration file. Each operation opens the register for itself and closes it before it returns.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/farms/farm_state.h"
#include "core/farms/register_rules.h"
#include "core/platform/folders.h"
#include "core/ration/nutrient_system.h"

namespace navo {

// One register record, texts trimmed.
struct RegisterRecord {
    std::string RASCODE;
    std::string RASNAME;
    std::string RASVTYPE;  // "NRC" or "INRA"
    DbfDate STRTDATE;
    DbfDate FINIDATE;
    std::string FILENAME;  // the ration file's name in the farm's data folder, without folder
    bool operator==(const RegisterRecord&) const = default;
};

// RASCODE C 20, RASNAME C 25, RASVTYPE C 10, STRTDATE D, FINIDATE D, FILENAME C 50.
std::vector<DbfField> IRASKDBFSTRUCT();
// The four sample rations of the base register.
std::vector<RegisterRecord> sampleRegisterRecords();

// Creates an empty register at `file`; false after "Temel Rasyon Kodları Veritabanı oluşturma
// başarısız...".
bool CREATEISLRKDBF(const std::filesystem::path& file, Prompter& prompter);
// Creates the current farm's register when it is missing (the base register gets its samples).
bool RASKKONTROL(const Folders& folders, const FarmState& farm, Prompter& prompter);
// Makes sure the current farm's register exists with the register layout. A table of another layout
// is kept beside it as "<name>_ESKI.DBF" and replaced by an empty register; the check ends after one
// replacement, also when the old table cannot be moved.
void BASERKCONTROL(const Folders& folders, const FarmState& farm, Prompter& prompter);
// Deletes the current farm's register file; true when it is gone.
bool RASKDBFSIL(const Folders& folders, const FarmState& farm);
// Fills an empty base register with the sample records whose ration files lie in the base farm's data
// folder; false when it cannot be opened or written.
bool FILLTDATAKONDBF(const Folders& folders, Prompter& prompter);
// The start-up check of the base register: created when missing, filled when empty. It reads the register
// without writing it and says nothing when there is nothing to write; while another program writes it,
// it waits quietly for up to 2 s and then goes on without writing.
bool TEMRASDBFKONT(const Folders& folders, Prompter& prompter);

// The records of the current farm's register in record order; nothing after a message when it cannot
// be opened.
std::optional<std::vector<RegisterRecord>> readRegister(const Folders& folders, const FarmState& farm,
                                                        Prompter& prompter);

// The items of the shell's ration-code list: "< Rasyon kodu >" and one item per listed code, in record
// order, each code once. A record without code or file name, or whose file is not in the farm's data
// folder, is left out of the list; the user is told which records these are and asked whether to
// delete them (nothing is deleted without a Yes). A data folder that cannot be read is named and no
// deletion is offered: every record stays. A record whose file name is not a plain name is named once:
// `toldNames`, when given, keeps the records told of (register and record), so that a list built again
// after a register dialog does not repeat them. Empty when the register cannot be opened.
std::vector<RationCodeItem> GETRASKODLIST(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                          std::unordered_set<std::string>* toldNames = nullptr);

// The file in `folder` that a record's `stored` file name names (`registeredFileOf`); nothing when
// none does or the folder cannot be read.
std::optional<std::filesystem::path> registeredFileIn(const std::filesystem::path& folder,
                                                      std::string_view stored);

// The file of `folder` that a file saved as `name` writes over: the file of exactly that name, else the
// first by name that answers to it in another letter case by the register's rule (`registerFileKey`),
// so that a save keeps the name of a file the user chose. Nothing when none does or the folder cannot be
// read.
std::optional<std::filesystem::path> existingFileIn(const std::filesystem::path& folder,
                                                    std::string_view name);

// The records of `records` that name the file `pathOrName` (folder ignored), in record order: those
// whose file name answers to it by `registerFileKey`, less those that name another file of the farm's
// data folder of that key (where it holds two files of one key, a record names the one `registeredFileOf`
// gives). The first is the record of the file's code.
std::vector<const RegisterRecord*> recordsNaming(const Folders& folders,
                                                 const std::vector<RegisterRecord>& records,
                                                 std::string_view pathOrName);
// The code of the first record that names the file `pathOrName` (`recordsNaming`); empty when none.
std::string KODBUL(const Folders& folders, const FarmState& farm, Prompter& prompter,
                   std::string_view pathOrName);
// {code, file name} of every record, in record order; empty when the register cannot be opened.
std::vector<std::pair<std::string, std::string>> GETRASCFILE(const Folders& folders, const FarmState& farm,
                                                             Prompter& prompter);
// True when a record names this file, as `KODBUL` finds it.
bool ISRFKAYITLI(const Folders& folders, const FarmState& farm, Prompter& prompter,
                 std::string_view fileName);
// True when a record has this code (Turkish upper case on both sides), or a file name that answers to
// this one (`registerNameNames`). A register that cannot be opened counts as holding neither.
bool ISKODEXIST(const Folders& folders, const FarmState& farm, Prompter& prompter, std::string_view code);
bool ISDADIMEVCUT(const Folders& folders, const FarmState& farm, Prompter& prompter,
                  std::string_view fileName);

// The item of `items` to select for the open ration file (SETFCODETOCB): 0 ("< Rasyon kodu >") when no
// record names the file, the item of its code when the list has it, nothing when it has not (the
// selection then stays as it is).
std::optional<std::size_t> codeItemForFile(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                           const std::vector<RationCodeItem>& items,
                                           std::string_view pathOrName);

// Writes the register anew with `records` (the register dialog's save of the records the user kept),
// each as it is: a record without a name, from an older register, is kept too. The old register stays
// whole when the write fails (told).
bool replaceRegister(const Folders& folders, const FarmState& farm, Prompter& prompter,
                     const std::vector<RegisterRecord>& records);
// One record the register dialog showed, as it was read, and what the user made of it: nothing when the
// row was deleted.
struct RegisterChange {
    RegisterRecord asRead;
    std::optional<RegisterRecord> now;
};

// Applies the user's changes to the register as it holds now, read again under the register's lock
// (`registerLockName`): each change's record is looked up among the records now there (equal in every
// field, one record per change); a deleted one goes, an edited one takes its new fields. A record the
// dialog never showed (another program's new ration) stays as it is, and a deleted record that is gone
// already is nothing to delete. An edited record that is no longer there as it was read (another program
// changed or deleted it) is refused by name and nothing is written. False after a message when nothing
// was written.
bool saveRegisterChanges(const Folders& folders, const FarmState& farm, Prompter& prompter,
                         const std::vector<RegisterChange>& changes);

// The side file whose record lock every writer of a register holds from its read to its write, so that
// no writer of another program writes between them: ".<register name>.kilit" beside it.
std::filesystem::path registerLockName(const std::filesystem::path& registerFile);

// Appends `records` behind the register's own records, which stay as they are. A record without a code
// or a name is refused by name and nothing is written.
bool appendRegisterRecords(const Folders& folders, const FarmState& farm, Prompter& prompter,
                           const std::vector<RegisterRecord>& records);

enum class AddRationStatus { Added, CodeExists, RegisterError };
// Appends a record unless its code is taken ("Aynı kodlu bir rasyon mevcut..."); a failed write is
// reported.
AddRationStatus ADDFEEDKOD(const Folders& folders, const FarmState& farm, Prompter& prompter,
                           const RegisterRecord& record);
// The item that a newly registered code adds behind `items`.
RationCodeItem nextCodeItem(const std::vector<RationCodeItem>& items, std::string_view code,
                            std::string_view fileName);

// The ration file `fileName` in the farm's data folder; nothing when the name is not a plain file name
// (a register table may hold any text there: an absolute path or ".." would lead out of the folder).
std::optional<std::filesystem::path> farmDataFile(const Folders& folders, std::string_view fileName);
// Tells the user that a register row names its file with a name that is not plain; the row is kept.
void refuseRegisterFileName(Prompter& prompter, std::string_view fileName);

// What the new-ration dialog hands over.
struct NewRationRequest {
    std::string code;
    std::string name;
    std::string type = "NRC";  // "NRC" or "INRA"
    std::string startDate;     // typed date texts
    std::string endDate;
    std::string fileName;  // the typed file name
};

// The nutrient system of a register type: 1 for "NRC", 2 for anything else.
NutrientSystem nutrientSystemOfType(std::string_view type);

struct NewRationResult {
    bool created = false;
    std::filesystem::path file;  // the new ration file
    NutrientSystem nutrientSystem =
        NutrientSystem::Base;  // for the new ration; the open ration keeps its own until `created`
    RegisterRecord record;
};

// Creates the empty ration table at `file`, a temporary name beside `finalFile` that is renamed to it
// once the register holds the record; false after its message to `tell` (which names `finalFile`), shown
// once the file's save hold is let go.
using RationFileCreator = std::function<bool(const std::filesystem::path& file,
                                             const std::filesystem::path& finalFile, Prompter& tell)>;
// Closes the open ration when it is this file (before the file is replaced); false when the user kept a
// window open (its own save question cancelled): nothing is created then.
using RationFileRelease = std::function<bool(const std::filesystem::path&)>;

// Registers and creates a new ration file in the farm's data folder. Refused, before anything is
// changed: an empty code or file name (no message), an empty name ("Rasyon adı girilmedi!"), a code,
// name or file name the register cannot hold, a wrong date, a code or file name the register already
// holds, or an existing file that the user does not want overwritten. The file replaced is the one of
// the folder that answers to the name by the register's rule: the question names it (and another
// program that has it open) and the record holds its name. The question comes outside any hold; then
// `release` runs, and under the file's save hold (compared with the file the user answered about,
// asked again when another program saved it since) the new file is made beside the old one, the record
// added and the file renamed over the old one; a data folder that cannot be written is named then. The
// record is taken back when the file cannot be put in place.
NewRationResult createNewRation(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                const NewRationRequest& request, const RationFileCreator& createFile,
                                const RationFileRelease& release = {});

// Registers and creates the ration a request describes (`createNewRation` with the caller's file
// creator); what it could not create it has already told the user.
using NewRationCreator = std::function<NewRationResult(const NewRationRequest& request)>;

}  // namespace navo
