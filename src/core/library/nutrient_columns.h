// The nutrient column editor's working copy of a library's description table: one row per nutrient
// column of the matrix table, with the editing commands of the editor as headless methods (add, insert,
// delete, choose and move, property change, removal of blank rows) and the flags that tell the save
// what to write.
//
// Every row remembers which nutrient column of the matrix table on disk it describes and the name that
// column had when the list was read, so that a save can carry each column's values to the row's new
// place, whatever the row is named now; the list remembers the pair it was read from, so that a save
// writes only over that pair.
// Rows count from 0 here; a row's `NUM` is its position + 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/library/crypt_db_server.h"
#include "core/library/pair_identity.h"

namespace navo {

// One description record and the column it describes on disk.
struct NutrientColumnRow {
    unsigned number = 0;               // NUM: the record's position
    std::string name;                  // NAME: the nutrient's name
    std::string abbreviation;          // ABRRE: the name of the nutrient's matrix column
    std::string unit;                  // UNIT
    std::optional<unsigned> decimals;  // DECIM; nothing in a blank record
    // The nutrient column k (from 1) of the matrix table on disk that this row describes: field
    // nMatrixLeadFields + k. Nothing for a nutrient added in the editor.
    std::optional<std::size_t> diskColumn;
    // The name of that column in the matrix table when the list was read; empty for an added nutrient,
    // and for a column the matrix table did not have or that could not be read then.
    std::string diskField;
};

// What the nutrient property dialog hands back after OK with a change.
struct NutrientPropertyChange {
    bool LADEG = false;     // a new abbreviation was typed
    bool LBDEG = false;     // the name, the unit or the decimals changed
    std::string SBMADI;     // trimmed name (with LBDEG)
    std::string SKISALTMA;  // cleaned abbreviation (with LADEG)
    std::string SBRIM;      // trimmed unit (with LBDEG)
    unsigned decimals = 0;  // the value of SDESIM (with LBDEG)
};

// True for the dry-matter record of a library of `type`: the trimmed abbreviation of that type's
// dry-matter record or field ("KM" in the base library, "DM", "Fd_DM"), in any letter case. Another
// type's dry-matter abbreviation is an ordinary nutrient here.
bool isDryMatterAbbreviation(LibraryType type, std::string_view abbreviation);
// True for the dry-matter abbreviation of a library type other than `type` ("DM" in the base library):
// a new nutrient may not take it, as it would pass for that library's dry matter.
bool isOtherDryMatterAbbreviation(LibraryType type, std::string_view abbreviation);

// The descriptive field names that lead a matrix table of the type (those of a created table); a new
// abbreviation may take none of them.
std::vector<std::string> fixedFieldNames(LibraryType type);

// Whether the type's set and order of nutrient columns are fixed: the NRC 2001 library is read by the
// evaluation model in its created field order, so its rows are edited but not added, inserted, deleted
// or moved.
bool nutrientColumnsFixed(LibraryType type);

class DescriptionList {
  public:
    // The rows as read from the description table: row k describes nutrient column k + 1 on disk.
    DescriptionList(LibraryType type, std::vector<NutrientColumnRow> rows);

    LibraryType type() const { return type_; }
    const std::vector<NutrientColumnRow>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool structureFixed() const { return nutrientColumnsFixed(type_); }

    // `BMCHANGE`: the descriptions differ from the table.
    bool BMCHANGE() const { return bmChange_; }
    // `ALAN3DEG`: the set or order of abbreviations changed; the matrix table is to be rebuilt.
    bool ALAN3DEG() const { return alan3Deg_; }
    // `LBOSKAYIT`: blank rows may exist; they are removed before a save or a close.
    bool LBOSKAYIT() const { return lBosKayit_; }
    // `NSECKAYIT`: the row chosen for a move, while one is chosen ("Kay&dır" enabled).
    std::optional<std::size_t> NSECKAYIT() const { return nSecKayit_; }
    bool canMove() const { return nSecKayit_.has_value(); }
    // Forgets the flags after the list was written.
    void markSaved();
    // The pair the list was read from as it stood then; nothing for a list not read from the files.
    const std::optional<PairIdentity>& readIdentity() const { return readIdentity_; }
    // After the list's own save: the pair as it now stands, and with `rebuilt` every described row's
    // column in the rebuilt matrix table (the rows in order, each column named by its abbreviation).
    void takeSavedPair(const PairIdentity& identity, bool rebuilt);
    void setReadIdentity(std::optional<PairIdentity> identity) { readIdentity_ = std::move(identity); }

    bool isDryMatter(std::size_t row) const;

    // `BMEKLE`: the first row without abbreviation, else a new blank row at the end; the row to stand on.
    // Nothing for a library whose columns are fixed.
    std::optional<std::size_t> BMEKLE();
    // `INSBLNKREC`: a blank row at `current`, or after it when it is the dry-matter row; the blank row's
    // position. Nothing for an empty list or a library whose columns are fixed.
    std::optional<std::size_t> INSBLNKREC(std::size_t current);
    // `BMDELETE`: deletes the row after the questions; refuses the dry-matter row. The row to stand on
    // afterwards, or nothing when nothing was deleted.
    std::optional<std::size_t> BMDELETE(Prompter& prompter, std::size_t current);
    // `BMSSEC`: chooses the row to move; refuses the dry-matter row. True when chosen.
    bool BMSSEC(Prompter& prompter, std::size_t current);
    // `BMSKAYDIR`: moves the chosen row in front of `current` (behind the dry-matter row when that is
    // current) and forgets the choice. The moved row's new position; nothing without a choice or when
    // the row stays where it was.
    std::optional<std::size_t> BMSKAYDIR(std::size_t current);
    // `BOSKAYSIL`: removes every row without abbreviation and numbers the rows 1, 2, 3 … again. Removing
    // a row that describes a column on disk changes the columns, so it marks the list for a rebuild.
    void BOSKAYSIL();
    // `ALANSEEK`: whether a row has this abbreviation (both trimmed, any letter case).
    bool ALANSEEK(std::string_view abbreviation) const;
    // `BMEDIT` after the property dialog ended with result 1: stores the change in `row`. A new
    // abbreviation that a row or a descriptive field already has, or that is another library type's
    // dry-matter abbreviation, is refused with a notice, and nothing is stored. True when stored.
    bool BMEDIT(Prompter& prompter, std::size_t row, const NutrientPropertyChange& change);

    // The four texts the property dialog starts with: name (30), abbreviation (15), unit (11) and
    // decimals (5 characters), blanks for an empty field.
    std::vector<std::string> dialogValues(std::size_t row) const;

  private:
    void renumberFrom(std::size_t row);
    void insertBlank(std::size_t at);

    LibraryType type_;
    std::vector<NutrientColumnRow> rows_;
    bool bmChange_ = false;
    bool alan3Deg_ = false;
    bool lBosKayit_ = false;
    std::optional<std::size_t> nSecKayit_;
    std::optional<PairIdentity> readIdentity_;
};

}  // namespace navo
