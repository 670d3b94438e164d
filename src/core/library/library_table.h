// The library editor's in-memory copy of one feed library: the matrix table's fields and plain rows,
// the nutrient descriptions, and every editing command of the editor as a headless method (cell
// normalisation, the cell clipboard, row insert, delete and move, search, column arithmetic, nutrient
// linking, DCAD and SE over the table) with the change flag, and the whole-table save.
//
// Rows and columns count from 0 here: column c is field c + 1 of the matrix table, and a column from
// leadFields() on is a nutrient, described by description record c - leadFields(). Every row carries
// its position + 1 in its code field.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/number_entry_rule.h"
#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/library/crypt_db_server.h"
#include "core/library/pair_identity.h"
#include "core/library/reference_matrix.h"

namespace navo {

// One record of a library's nutrient-description table.
struct NutrientDescription {
    double number = 0;         // NUM
    std::string name;          // NAME
    std::string abbreviation;  // ABRRE
    std::string unit;          // UNIT
    unsigned decimals = 0;     // DECIM
};

// What the editor needs to know of a library type beyond its files.
struct LibraryEditorLayout {
    std::string_view codeField;                       // holds the row number
    std::string_view nameField;                       // the feed name the search looks at
    std::string_view priceField;                      // "" when the library has no price
    unsigned priceDecimals;                           // decimals of a typed price
    unsigned nutrientDecimals;                        // most decimals of a nutrient value
    unsigned arithmeticDecimals;                      // decimals of a column arithmetic result
    unsigned frozenColumns;                           // leading columns kept in view
    bool readOnly;                                    // the NRC 2001 library is shown, never edited
    std::vector<std::string_view> readOnlyFields;     // descriptive fields the user cannot type into
    std::vector<std::string_view> arithmeticRefused;  // columns column arithmetic refuses
    std::vector<std::string_view> linkExcluded;       // columns left out of the linking lists
};

const LibraryEditorLayout& libraryEditorLayout(LibraryType type);

// The field of a NASEM feed's concentrate share (%), a whole number from 0 to 100 kept as text.
inline constexpr std::string_view kConcentrationField = "FD_CONC";
// A typed concentrate share as width-11 number text without decimals; blank stays blank, and a "%" may
// follow the number ("40%"). Nothing for a text that is no whole number from 0 to 100 by the one number
// rule ("1.2.3", "1,5", "-3", "150"): a fraction is never cut away.
std::optional<std::string> concentrationText(std::string_view typed);
// A typed nutrient value as a library keeps it: one number by the one number rule (a sign taken, and in a
// nutrient whose unit is per cent a "%" after it), rounded once to the nutrient's DECIM `decimals` (at
// most `shownDecimals`) and written with `shownDecimals` decimals in 11 characters. Nothing for a text
// that is no number, one the cell cannot hold, or one with a fraction in a nutrient of 0 decimals ("0,1",
// "2,5"), which is refused as the ration's grids refuse it, never rounded; "5,0" is 5.
std::optional<std::string> nutrientValueText(std::string_view typed, unsigned decimals,
                                             unsigned shownDecimals, NumberUnit unit = NumberUnit::Plain);

// What a paste of the cell clipboard into a library cell did.
enum class CellPaste {
    Pasted,   // the cell holds the clipboard's value
    Nothing,  // an empty clipboard, or a cell the user cannot change: nothing to say
    Refused   // a value the cell does not take: no text, another width, a column that takes no other
              // column's value, or a text typing into the cell refuses (a -3.0000 onto a price)
};

// A table row: one value per field, in field order (text padded to the field width, numbers as
// numbers, nothing for a blank number).
using LibraryRow = std::vector<DbfValue>;

class LibraryTable {
  public:
    LibraryTable(LibraryType type, std::vector<DbfField> fields, std::vector<LibraryRow> rows,
                 std::vector<NutrientDescription> descriptions, std::size_t leadFields);

    // Reads the library of `type` through the shared servers: its descriptions (`GETBMDATA`), then its
    // matrix table; both tables are closed again. Nothing, after the opener's message, when either
    // table does not open. The table keeps the identity of the pair it read, for its save.
    static std::optional<LibraryTable> load(ReferenceMatrixServers& servers, LibraryType type);

    LibraryType type() const { return type_; }
    const LibraryEditorLayout& layout() const { return libraryEditorLayout(type_); }
    const std::vector<DbfField>& fields() const { return fields_; }
    const std::vector<LibraryRow>& rows() const { return rows_; }
    std::size_t rowCount() const { return rows_.size(); }
    std::size_t columnCount() const { return fields_.size(); }
    // `nMatrixLeadFields`: the descriptive columns before the first nutrient.
    std::size_t leadFields() const { return leadFields_; }
    const std::vector<NutrientDescription>& descriptions() const { return descriptions_; }
    // The description of a nutrient column; nothing for a descriptive column or a column without one.
    const NutrientDescription* descriptionOf(std::size_t column) const;
    // The decimals a nutrient column's values keep: its description's DECIM, or the type's most for a
    // column without a description record.
    unsigned nutrientValueDecimals(std::size_t column) const;
    // The column of a field (first of that name, without regard to case), or nothing.
    std::optional<std::size_t> columnOf(std::string_view fieldName) const;

    // The value of a cell as text: text as stored, a number in plain digits, "" for nothing.
    std::string cellText(std::size_t row, std::size_t column) const;
    const DbfValue& cell(std::size_t row, std::size_t column) const { return rows_[row][column]; }

    // `lRMChange`: the table differs from the file. `lMatrixSaved`: a save has happened.
    bool changed() const { return lRMChange_; }
    void RMCHANGE(bool changed) { lRMChange_ = changed; }
    bool saved() const { return lMatrixSaved_; }

    // Whether the user may change the cell of this column.
    bool isEditable(std::size_t column) const;
    bool isPriceColumn(std::size_t column) const;
    bool isNutrientColumn(std::size_t column) const { return column >= leadFields_; }

    // `CELLEDIT`: the text a typed value is stored as. A number is read by the one number rule
    // (readTypedNumber): a price takes no sign and gets the price decimals (cut); a nutrient may be
    // negative and is rounded once to its DECIM (at most the type's decimals) and shown with the type's
    // decimals; other text is trimmed. Number text narrower than 11 fields is right-aligned in the
    // field; a NASEM feed's concentrate share is a whole number from 0 to 100 (concentrationText). Nothing
    // for a text that is no number ("1.2.3"), a price with a sign or a number that does not fit its field.
    std::optional<std::string> normaliseCell(std::size_t column, std::string_view typed) const;
    // Normalises and stores a typed value and marks the table changed; false (nothing stored) for a
    // read-only cell or a text normaliseCell refuses.
    bool editCell(std::size_t row, std::size_t column, std::string_view typed);

    // Stores a value handed back by a feed form as it is: a price or nutrient as right-aligned number
    // text (fitted to a narrower field), other text padded to the field, a numeric field parsed; marks
    // the table changed. False (nothing stored) for a text wider than its field.
    bool putCell(std::size_t row, std::size_t column, std::string_view text);
    // `FDELETE`: blanks an editable cell; nothing goes to the clipboard.
    bool clearCell(std::size_t row, std::size_t column);
    // `COPY`: the cell's value into `clipboard`; remembers the column.
    bool copyCell(std::size_t row, std::size_t column, DbfValue& clipboard);
    // `CUT`: copy, then clear.
    bool cutCell(std::size_t row, std::size_t column, DbfValue& clipboard);
    // `PASTE`: stores a text clipboard value of exactly the field's width into the cell when the
    // column is the one last copied from or accepts other columns' values (`ISPASTE`) and typing the
    // value into the cell would store it (normaliseCell). An empty clipboard, or a cell the user cannot
    // change, pastes nothing; any other value is refused, for the editor to say so.
    CellPaste pasteCell(std::size_t row, std::size_t column, const DbfValue& clipboard);
    // `ISPASTE`: false for the descriptive columns that never take a value from another column.
    bool ISPASTE(std::size_t column) const;

    // `INSBLNKYM`: inserts a blank row at `row` (at the end when past it), numbering the rows after it;
    // a NASEM row gets the UID "NRC16F". Leaves the change flag to its caller.
    void INSBLNKYM(std::size_t row);
    // `DODELETE`: deletes the row and renumbers the rows after it; the row to stand on afterwards.
    std::size_t DODELETE(std::size_t row);
    // `YMSEC`: chooses the row that the next move takes.
    void YMSEC(std::size_t row) { nMoveSourceRow_ = row; }
    std::optional<std::size_t> moveSource() const { return nMoveSourceRow_; }
    // `YMKAYDIR`: moves the chosen row to stand where `target` stands, renumbers, marks the table
    // changed and forgets the choice. The moved row's new position; nothing without a chosen row.
    std::optional<std::size_t> YMKAYDIR(std::size_t target);

    // `PBARA`: the first row from row `start` on whose trimmed name begins with the trimmed text in
    // Turkish upper case, wrapping past the last row to the first. An empty text and blank names never
    // match.
    std::optional<std::size_t> findFeed(std::string_view text, std::size_t start = 0) const;

    // `COLMATHBM` after its dialog closed with `CVTYPE`, `COPERAT` and `CVALUEX`: checks, asks and
    // applies the operation to `column` in every row. True when rows were changed.
    bool COLMATHBM(Prompter& prompter, std::size_t column, std::string_view valueType,
                   std::string_view operation, std::string_view value);
    // Whether column arithmetic may change the column (a nutrient or a price; never a descriptive
    // text or a numeric field).
    bool isArithmeticColumn(std::size_t column) const;
    // The columns offered for linking (field order, descriptive columns left out).
    std::vector<std::size_t> linkCandidates() const;
    // The first check of `BMBAGLA`: false, after the warning, when the macro nutrient of the row is blank.
    bool macroValueGiven(Prompter& prompter, std::size_t row, std::size_t macroColumn) const;
    // The check of `BMBAGLA`'s new value, before the linked nutrients are asked: true when the macro
    // nutrient's cell takes `typed` as a typed value (normaliseCell); else false after the refusal, which
    // names a fraction in a nutrient of whole numbers ("VITA bir tam sayı olmalıdır: 186667,5") and is
    // the error of every refused cell otherwise.
    bool macroValueTaken(Prompter& prompter, std::size_t macroColumn, std::string_view typed) const;
    // `BMBAGLA` after its choices: gives the macro nutrient of `row` the new value, taken as a typed value
    // of its cell is (macroValueTaken; a refused one changes nothing), and rescales the linked nutrients
    // of that row in proportion to the value stored, after asking, each rounded to its own decimals
    // (nutrientValueDecimals) as a typed value of it is. True when the row was changed.
    bool BMBAGLA(Prompter& prompter, std::size_t row, std::size_t macroColumn, std::string_view newValue,
                 const std::vector<std::size_t>& linkedColumns);

    // `DCAD_CALC` / `DCAD_CALC_IKI`, chosen by the library type: DCAD of every feed from its minerals,
    // after asking. Refuses, naming it, a mineral or DCAD column the library lacks.
    bool DCAD_HES(Prompter& prompter);
    // `SE_CALC`: SE = TSBM x 0.04409 for every feed with a TSBM. Refuses a library without SE or TSBM.
    bool SE_CALC(Prompter& prompter);
    // `TCALC`: every non-blank text of the columns from the eighth on rewritten with 2 decimals.
    void TCALC();

    // The first cell (row, column) whose text the table cannot hold (a character without a Windows-1254
    // form, which the file would store as "?"); nothing when every cell is held. The save refuses such
    // a table by name before it writes anything.
    std::optional<std::pair<std::size_t, std::size_t>> unheldTextCell() const;

    // `RMATRIXKAYDI`: writes the whole table to the library file in `farmFolder` through a new file
    // renamed over the old one, under the pair's hold and only over the pair it read (holdPairForSave).
    // On success says so, clears the change flag and sets the saved flag; a failure or a refusal says
    // why and keeps the old file, the rows and the change flag. `writer` is the enciphering server
    // that writes the new file (tests pass one that fails); a fresh one when null.
    bool RMATRIXKAYDI(Prompter& prompter, const std::filesystem::path& farmFolder,
                      CRYPTDBSERVER* writer = nullptr);

  private:
    bool storeText(std::size_t row, std::size_t column, std::string text);
    std::string blankOf(std::size_t column) const;
    void renumberFrom(std::size_t row);
    std::string formatResult(double v) const;

    LibraryType type_;
    std::vector<DbfField> fields_;
    std::vector<LibraryRow> rows_;
    std::vector<NutrientDescription> descriptions_;
    std::size_t leadFields_;
    std::size_t codeColumn_;
    bool lRMChange_ = false;
    bool lMatrixSaved_ = false;
    std::optional<std::size_t> nClipboardColumn_;
    std::optional<std::size_t> nMoveSourceRow_;
    // The pair the table was read from as it stood then (and after each save of the table); nothing for
    // a table not read from the files.
    std::optional<PairIdentity> readIdentity_;
};

// `RMYEDEKLE`: backs the pair of `type` up from `farmFolder` into `backupFolder` (created when missing)
// as every backup of the pair is made (`backupMatrix`: one change, stamped with `farmCode` and the time,
// asking before it replaces another farm's backup), and says of each table that it was backed up. A
// failure says why, and neither table of the older backup is replaced.
void RMYEDEKLE(Prompter& prompter, LibraryType type, const std::filesystem::path& farmFolder,
               const std::filesystem::path& backupFolder, const std::string& farmCode);

// `MPRODUCT`: a op b for "+", "-", "*", "/" (0 when b is 0); 0 for any other operator.
double MPRODUCT(std::string_view operation, double a, double b);

}  // namespace navo
