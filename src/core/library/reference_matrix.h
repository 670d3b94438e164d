// The four feed libraries (reference matrices) of a farm: their types, file pairs and field lists, the
// creation of an empty matrix table, and the shared servers through which the rest of the program
// opens a matrix table and its nutrient descriptions.
//
// A matrix table holds one record per feed: its lead fields (code, name, group, price ...), then one
// width-11 text field per nutrient, the first being dry matter. Its description table holds one record
// per nutrient field: record k describes matrix field nMatrixLeadFields + k.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/db/dbserverr.h"
#include "core/library/crypt_db_server.h"

namespace navo {

struct LibraryLayout {
    LibraryType type;
    std::string_view typeText;    // cRefMatrixType: "NQVZ27", "NRC2001", "INRA2018", "NASEM21"
    std::string_view matrixFile;  // "MATKUMAD7.DBF" ...
    std::string_view descFile;    // "NQVZBMDESC7.DBF" ...
    unsigned leadFields;          // lead fields of a created table; the fallback when dmField is missing
    std::string_view dmField;     // the dry-matter field, the first nutrient field
    std::string_view codeField;   // the numeric key field that holds the record number
    std::string_view descDmAbbr;  // ABRRE of description record 1
    unsigned descDmDecimals;      // DECIM of description record 1
};

const LibraryLayout& libraryLayout(LibraryType type);
// The type named by a cRefMatrixType text, or nothing for an empty or unknown text.
std::optional<LibraryType> libraryTypeOfText(std::string_view typeText);

// The field lists of a created matrix table, in table order.
std::vector<DbfField> KMM_STRCREATE();        // NQVZ27: 37 fields
std::vector<DbfField> INMAT_STRCREATE();      // INRA2018: 112 fields, LysDI, MetDI, HisDI twice
std::vector<DbfField> NASMAT_STRUCTCREATE();  // NASEM21: 86 fields
std::vector<DbfField> NRCMAT_STRUCTCREATE();  // NRC2001: 95 fields
std::vector<DbfField> matrixFieldList(LibraryType type);
// The five fields of every description table: NUM, NAME, ABRRE, UNIT, DECIM.
std::vector<DbfField> descriptionFieldList();

// Creates the type's empty matrix table in the farm folder with one record whose code field is 1.
// Reports its own failure ("... dosyası oluşturulamadı!" and the like) and returns false.
bool createMatrixTable(LibraryType type, const std::filesystem::path& farmFolder, Prompter& prompter);
bool RMAT_CREATE(const std::filesystem::path& farmFolder, Prompter& prompter);
bool RMAT_CREATE_IN(const std::filesystem::path& farmFolder, Prompter& prompter);
bool RMAT_CREATE_NAS(const std::filesystem::path& farmFolder, Prompter& prompter);
bool RMAT_CREATE_NRC(const std::filesystem::path& farmFolder, Prompter& prompter);

// The shared library servers of a session: the open matrix table, the open description table and the
// lead-field count of the matrix last opened. A caller opens, works through the server and closes it;
// both tables are held exclusively meanwhile. Every opener reports its own failure and returns false.
class ReferenceMatrixServers {
  public:
    ReferenceMatrixServers(Prompter& prompter, std::filesystem::path farmFolder = {});

    void setFarmFolder(std::filesystem::path folder) { cFarmFolder_ = std::move(folder); }
    const std::filesystem::path& farmFolder() const { return cFarmFolder_; }
    Prompter& prompter() { return prompter_; }

    // Both openers check first that the pair's two tables agree (pair_check.h) and refuse, naming the
    // first field that disagrees, a pair that does not.
    // Opens the library's matrix table once every enciphered value was read and found to be a number.
    // `liveRecords`, when given, takes the values of every field of each record not marked deleted, in
    // table order, as that check read them (a reader of the whole table need not read it again).
    bool openMatrix(LibraryType type, std::vector<std::vector<DbfValue>>* liveRecords = nullptr);
    bool openDescriptions(LibraryType type);
    bool RMDATAFOPEN() { return openMatrix(LibraryType::NQVZ27); }
    bool FUSRMDFOPEN() { return openMatrix(LibraryType::INRA2018); }
    bool NASRMDFOPEN() { return openMatrix(LibraryType::NASEM21); }
    bool NRCFLIBOPEN() { return openMatrix(LibraryType::NRC2001); }
    bool BMDATAFOPEN() { return openDescriptions(LibraryType::NQVZ27); }
    bool FUSBMDFOPEN() { return openDescriptions(LibraryType::INRA2018); }
    bool NASBMDFOPEN() { return openDescriptions(LibraryType::NASEM21); }
    bool BMDATAFOPEN2() { return openDescriptions(LibraryType::NRC2001); }

    // Closes both servers (those that are open).
    void closeAll();

    // While a caller holds the pair of `type` for a change (library_change.h) and has ended under its
    // hold a change left waiting, the openers of that type leave that to the caller: a hold of their own
    // would meet the caller's. Nothing again when the caller lets go.
    void setHeldPair(std::optional<LibraryType> type) { heldPair_ = type; }

    std::unique_ptr<CRYPTDBSERVER> oRefMatrixServer;
    std::unique_ptr<DBSERVERR> oNutrientDescServer;
    unsigned nMatrixLeadFields = 4;

  private:
    // The table's path in the farm folder, found without regard to case; nothing when it is missing
    // (the notice "... dosyası yok..!" has been shown).
    std::optional<std::filesystem::path> locate(std::string_view fileName);
    // Completes an interrupted change of the type's pair before it is opened; false after a message.
    bool finishChange(LibraryType type);

    // The table of `type` this program holds open through these servers, for the check of the pair
    // (an exclusive open cannot be made twice); nothing when it is not open.
    const DbfTable* openMatrixOf(LibraryType type) const;
    DbfTable* openDescriptionsOf(LibraryType type);

    Prompter& prompter_;
    std::filesystem::path cFarmFolder_;
    std::optional<LibraryType> heldPair_;
    LibraryType matrixType_ = LibraryType::NQVZ27;  // of the table the matrix server opened last
    LibraryType descType_ = LibraryType::NQVZ27;    // of the table the description server opened last
};

// The description record joined to matrix field `pos` (record pos - nMatrixLeadFields), its UNIT
// field; "" when the field lies among the lead fields or has no record.
std::string descriptionUnitOf(ReferenceMatrixServers& servers, std::size_t pos);

}  // namespace navo
