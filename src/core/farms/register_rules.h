// Rules of the farm ration register that need no table: the labels of the shell's ration-code list,
// finding a code's item again, the file name of a new ration, and the register's date texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/db/dbf_table.h"

namespace navo {

// One item of the shell's ration-code combo: the label shown and the ration file name it opens.
struct RationCodeItem {
    std::string label;
    std::string fileName;
    bool operator==(const RationCodeItem&) const = default;
};

// The first item of every code list.
inline constexpr std::string_view kNoRationCode = "< Rasyon kodu >";
RationCodeItem noRationCodeItem();

// The label of the n-th listed code (n from 1): three blanks, n right-aligned in two characters,
// ".- " and the code. Numbers above 99 take the room they need.
std::string rationCodeLabel(std::size_t n, std::string_view code);

// The code shown in a label: the trimmed label from the second character after its first "-".
std::string codeOfLabel(std::string_view label);

// The position (from 0) of the item whose code equals `code` in Turkish upper case; none when no item
// has it (the caller then selects item 0, "< Rasyon kodu >", for an empty code).
std::optional<std::size_t> findCodeItem(const std::vector<RationCodeItem>& items, std::string_view code);

// The text after the last "/" or "\" of a path (all of it when it has neither).
std::string fileNameOfPath(std::string_view pathOrName);

// The file name of a new ration from the typed name: a trailing ".RVD" (any case) removed, the rest
// made safe (| : . * \ / ? < > become "_"), ".RVD" added and all in Turkish upper case. Empty when
// nothing of the name is left.
std::string rationFileNameFromTyped(std::string_view typed);

// The width of the register's `FILENAME` field in characters: a ration file's name must fit it whole,
// extension included, or the register would hold a cut name that names no file.
inline constexpr std::size_t kRegisterFileNameWidth = 50;
// True when `fileName` fits the register's `FILENAME` field.
bool fitsRegisterFileName(std::string_view fileName);
// The message that refuses `fileName` for being longer than the register's field (gives the limit).
std::string registerFileNameTooLong(std::string_view fileName);
// What of `text` the register's fields cannot hold (they hold Windows-1254): the first character without
// a Windows-1254 form, in quotes ("\"≥\""), or a byte that is no UTF-8, by its value ("0xDD baytı"), as
// a file unpacked from a Windows archive may be named. Nothing when the register holds the text as it is.
std::optional<std::string> registerUnheldCharacter(std::string_view text);
// The message that refuses the value `value` of the field `field` ("Rasyon kodu", "Dosya adı") for a
// character the register cannot hold; it names the field, the value and the character.
std::string registerUnheldRefusal(std::string_view field, std::string_view value);
// The form in which a register's file name and a file's name are compared, everywhere the register
// meets the disk: trimmed, in upper case, with i, I, İ and ı as one letter. A register carried over from
// a disk that ignores letter case keeps its files, whichever alphabet's upper case wrote the name.
std::string registerFileKey(std::string_view name);
// The forms a register record's `FILENAME` names the file `fileName` by, in `registerFileKey` form: the
// whole name, and for a name longer than the field also its first `kRegisterFileNameWidth` characters,
// as a register written elsewhere holds it cut. Each form once; none is empty unless the name is.
std::vector<std::string> registerFormsOf(std::string_view fileName);
// True when the register's `stored` file name answers to the file `fileName` (`registerFileKey` on both
// sides): the same name, or a name longer than the field that a register written elsewhere holds cut.
// Where two files of a folder answer to one stored name, `registeredFileOf` says which one it names.
bool registerNameNames(std::string_view stored, std::string_view fileName);

// The files of a farm's data folder as the register looks them up.
struct RegisterFileIndex {
    // One file whose name a record may hold cut to the field; `several` when more than one fits.
    struct Cut {
        std::string name;
        bool several = false;
    };
    std::unordered_set<std::string> names;               // every file, as it is named
    std::unordered_map<std::string, std::string> byKey;  // registerFileKey -> the first such file by name
    std::unordered_map<std::string, Cut> byCut;          // the key of a longer name's first 50 characters
};
// Adds the file `name` (a plain file of the folder) to the index.
void addRegisterFile(RegisterFileIndex& index, std::string name);
// The file of the index that a record's `stored` file name names: the file of exactly that name, else
// the first by name that answers to it, else the one file whose longer name it holds cut to the field.
// Nothing when no file answers, when two files fit a cut name, or when `stored` is not a plain name.
std::optional<std::string> registeredFileOf(const RegisterFileIndex& index, std::string_view stored);

// The files of a farm's data folder that lack a register record: those of `files` (in their order) to
// which no name of `registered` answers by `registerNameNames` (a file that answers to a record naming
// another file of the same key is not offered either). Each name is put in its compared form once and
// looked up, so that thousands of files and records cost no more than reading them. A name the register
// cannot hold (a character without a Windows-1254 form), or holds only cut, is set apart.
struct FilesWithoutRecord {
    std::vector<std::string> offered;  // to be completed into records
    std::vector<std::string> unheld;   // named to the user with the character, not offered
    std::vector<std::string> tooLong;  // named to the user, not offered
};
FilesWithoutRecord filesWithoutRecord(const std::vector<std::string>& registered,
                                      const std::vector<std::string>& files);

// A register date as the program shows it, "DD/MM/YYYY"; the blank date gives an empty text.
std::string registerDateText(const DbfDate& date);
// A register date as the date fields take it, "DD/MM/YY" (the fields' mask holds two year digits,
// read back as 1950 to 2049); the blank date gives an empty text.
std::string registerDateEntryText(const DbfDate& date);

// A typed date text, "D/M/YYYY" or "D/M/YY" (years 00 to 49 in 2000 to 2049), as a register date; an
// empty or blank text (also "  /  /  ") gives the blank date; nothing when the text is not a real date.
std::optional<DbfDate> registerDateFromText(std::string_view text);

}  // namespace navo
