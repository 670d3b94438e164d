/*
 * Holds one feed library in memory as field definitions, rows of values and nutrient descriptions,
 * and lets an editor change, calculate and save it. Loading reads the description table before the
 * matrix table and keeps the pair's identity, which the save hands back so that a pair changed in
 * between is not overwritten. Typed text passes through normaliseCell into storeText, while column
 * arithmetic, linked changes and the DCAD and SE calculations write into the rows directly. A
 * fixed layout per library type supplies the field names, decimals and refused columns these steps
 * consult. Edits stay in memory until RMATRIXKAYDI rewrites the matrix table; the descriptions are
 * only read here.
 */
#include "core/library/library_table.h"

#include <algorithm>
#include <cmath>

#include "core/common/ascii_case.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/db/table_rewrite.h"
#include "core/library/feed_energy.h"
#include "core/library/library_change.h"
#include "core/library/matrix_backup.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

const std::string_view kCaption = "Uyarı...";

// Descriptive fields that never take a value pasted from another column, whatever library is open.
const std::vector<std::string_view> kNoPasteFields = {"KOD",      "YM_ADI",    "GRUBU",     "INR_FKOD",
                                                      "CUT_PRES", "GR_STAGE",  "GS_DETAI",  "FEEDNAME",
                                                      "CATEGORY", "ENEQCLASS", "FORAGEDESC"};

// Compares in ASCII upper case on both sides, so a table whose field names are stored in lower
// case still matches the lists.
bool listed(const std::vector<std::string_view>& names, std::string_view field) {
    const std::string upper = asciiUpper(field);
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return asciiUpper(n) == upper; });
}

// Number text fitted to a field narrower than 11: the leading blanks give way. Nothing when the
// number itself is wider than the field.
std::optional<std::string> fitNumberText(const std::string& text, unsigned width) {
    // Width is counted in characters, not bytes. For a field of width 8, the 11-character "
    // 12.3400" is cut to its number "12.3400" and padded again to " 12.3400"; a nine-character
    // number gives nothing.
    if (utf8CharCount(text) <= width) return padLeft(text, width);
    const std::string_view number = trimBlanks(text);
    if (utf8CharCount(number) > width) return std::nullopt;
    return padLeft(number, width);
}

// Both DBF numeric types count. Cells of these fields hold a double or nothing, while the other
// columns, most nutrients included, hold their numbers as padded text, and much of the code below
// branches on that.
bool isNumberField(const DbfField& field) {
    return field.type == 'N' || field.type == 'F';
}

}  // namespace

// The layouts are built once on first use and returned by reference, so callers may keep the
// reference. A field name listed here that the open table does not have does no harm: columnOf
// simply finds nothing for it.
const LibraryEditorLayout& libraryEditorLayout(LibraryType type) {
    static const LibraryEditorLayout base{"KOD",
                                          "YM_ADI",
                                          "FIATI",
                                          4,
                                          4,
                                          4,
                                          2,
                                          false,
                                          {"KOD"},
                                          {"KOD", "YM_ADI", "GRUBU"},
                                          {"KOD", "YM_ADI", "FIATI", "GRUBU"}};
    static const LibraryEditorLayout inra{
        "KOD",
        "YM_ADI",
        "FIATI",
        2,
        2,
        2,
        4,
        false,
        {"KOD"},
        {"KOD", "INR_FKOD", "GRUBU", "YM_ADI", "CUT_PRES", "GR_STAGE", "GS_DETAI"},
        {"KOD", "INR_FKOD", "GRUBU", "YM_ADI", "CUT_PRES", "GR_STAGE", "GS_DETAI", "FIATI"}};
    static const LibraryEditorLayout nasem{
        "FD_INDEX",
        "FD_NAME",
        "FD_PRICE",
        3,
        3,
        3,
        4,
        false,
        {"UID"},
        {"UID", "FD_INDEX", "FD_NAME", "FD_CATEGRY", "FD_TYPE", "FD_CONC", "FD_PRICE"},
        {"UID", "FD_INDEX", "FD_NAME", "FD_CATEGRY", "FD_TYPE", "FD_CONC", "FD_PRICE"}};
    // This library has no price field and is read-only. The empty name makes isPriceColumn false
    // for every column, and the read-only flag makes isEditable refuse every column.
    static const LibraryEditorLayout nrc{"CODE",
                                         "FEEDNAME",
                                         "",
                                         0,
                                         4,
                                         4,
                                         2,
                                         true,
                                         {},
                                         {"CODE", "FEEDNAME", "CATEGORY", "ENEQCLASS", "FORAGEDESC"},
                                         {"CODE", "FEEDNAME", "CATEGORY", "ENEQCLASS", "FORAGEDESC"}};
    // The order of the arguments matters: base, NRC, INRA, NASEM. Swapping two would give a
    // library the field names and decimals of another without a compile error, since all four have
    // the same type.
    return perLibrary(type, base, nrc, inra, nasem);
}

// An empty string means the cell is to be blank, and no value means the text is refused; callers
// must keep the two apart.
std::optional<std::string> concentrationText(std::string_view typed) {
    // A share in per cent: "40%" is 40.
    const TypedNumber n = readTypedNumber(typed, NumberSign::Unsigned, std::nullopt, NumberUnit::PerCent);
    if (n.status == NumberTextStatus::Blank) return std::string();
    // A share of 0 to 100 %, whole and without sign: "1,5" is no share the field holds, neither 1 nor 15.
    if (!n.ok() || n.value > 100 || n.value != std::floor(n.value)) return std::nullopt;
    // The range and whole-number checks come first, so rounding to 0 decimals only formats here
    // and cannot change the share: 100 is accepted, 101 and 12.5 are refused.
    return roundedNumberText(n.value, 0);
}

std::optional<std::string> nutrientValueText(std::string_view typed, unsigned decimals,
                                             unsigned shownDecimals, NumberUnit unit) {
    // A nutrient of whole numbers takes no fraction ("5,0" is 5, "0,1" is refused); one of more decimals
    // is rounded to them once.
    return typedNumberCell(
        typed, NumberSign::Signed,
        [&](std::string_view n) { return roundedTypedNumber(n, decimals, shownDecimals); }, unit, decimals);
}

// A zero divisor and an unknown operation both give 0, which looks like a real result. COLMATHBM
// therefore deals with a zero divisor itself before calling this.
double MPRODUCT(std::string_view operation, double a, double b) {
    if (operation == "+") return a + b;
    if (operation == "-") return a - b;
    if (operation == "*") return a * b;
    if (operation == "/") return b == 0 ? 0.0 : a / b;
    return 0;
}

LibraryTable::LibraryTable(LibraryType type, std::vector<DbfField> fields, std::vector<LibraryRow> rows,
                           std::vector<NutrientDescription> descriptions, std::size_t leadFields)
    : type_(type),
      fields_(std::move(fields)),
      rows_(std::move(rows)),
      descriptions_(std::move(descriptions)),
      leadFields_(leadFields) {
    // When the table has no code field, the column count stands in as an index past the end;
    // renumberFrom and the save test for it before they touch the column.
    codeColumn_ = columnOf(layout().codeField).value_or(fields_.size());
    // Every row gets exactly one value per field, so the rest of the class can index a row by any
    // valid column without checking the row's own length.
    for (auto& row : rows_) row.resize(fields_.size());
}

namespace {

// One read of the pair, as `LibraryTable::load` describes it.
std::optional<LibraryTable> readLibraryTable(ReferenceMatrixServers& servers, LibraryType type) {
    // The descriptions are read and closed before the matrix is opened. Each failure returns
    // nothing, so a half-read pair never becomes a table.
    if (!servers.openDescriptions(type)) return std::nullopt;
    std::vector<NutrientDescription> descriptions;
    {
        DBSERVERR& desc = *servers.oNutrientDescServer;
        for (desc.goTop(); !desc.eof(); desc.skip()) {
            // Names, abbreviations and units lose their padding here, so later comparisons such as
            // unit against "%" work on the bare text. A negative decimal count becomes 0 before
            // the cast, which could not represent it as unsigned.
            descriptions.push_back({asNumber(desc.fieldGet("NUM")), trimText(asString(desc.fieldGet("NAME"))),
                                    trimText(asString(desc.fieldGet("ABRRE"))),
                                    trimText(asString(desc.fieldGet("UNIT"))),
                                    static_cast<unsigned>(std::max(0.0, asNumber(desc.fieldGet("DECIM"))))});
        }
        // A record that could not be read is never taken for a blank one.
        if (const auto status = desc.status()) {
            // The message needs only the status taken above, so the server is closed first and is
            // not left open while the user reads the box.
            desc.close();
            MESS2(servers.prompter(), std::string(libraryLayout(type).descFile) +
                                          " veri dosyası okunamadı! : " + status->description);
            return std::nullopt;
        }
        desc.close();
    }
    // The open reads every record to check its enciphered values and hands them over: a record marked
    // deleted is no longer part of the library (the next save drops it).
    std::vector<LibraryRow> rows;
    if (!servers.openMatrix(type, &rows)) return std::nullopt;
    CRYPTDBSERVER& matrix = *servers.oRefMatrixServer;
    // Rows were already handed over by the open, so the status is checked before they are used: a
    // read that broke off would otherwise pass for a shorter library, and a later save would drop
    // the rest.
    if (const auto status = matrix.status()) {
        matrix.close();
        MESS2(servers.prompter(), std::string(libraryLayout(type).matrixFile) +
                                      " veri dosyası okunamadı! : " + status->description);
        return std::nullopt;
    }
    std::vector<DbfField> fields = matrix.fields();
    matrix.close();
    return LibraryTable(type, std::move(fields), std::move(rows), std::move(descriptions),
                        servers.nMatrixLeadFields);
}

}  // namespace

std::optional<LibraryTable> LibraryTable::load(ReferenceMatrixServers& servers, LibraryType type) {
    std::optional<LibraryTable> table;
    // The read runs inside readWithPairIdentity, so that the identity belongs to the same state of
    // the two files as the rows. The callback assigns the outer table each time it runs, and its
    // result tells whether that read succeeded.
    const auto identity = readWithPairIdentity(servers.farmFolder(), type, [&] {
        table = readLibraryTable(servers, type);
        return table.has_value();
    });
    // Only a successfully read table carries an identity; RMATRIXKAYDI passes it to
    // holdPairForSave.
    if (table) table->readIdentity_ = identity;
    return table;
}

// Descriptions follow the lead fields in column order: with 4 lead fields, column 6 is described
// by entry 2. The lower bound must be tested first, because the subtraction is unsigned and would
// wrap round for a lead field. The pointer is into this table's own list and must not outlive it.
const NutrientDescription* LibraryTable::descriptionOf(std::size_t column) const {
    if (column < leadFields_ || column - leadFields_ >= descriptions_.size()) return nullptr;
    return &descriptions_[column - leadFields_];
}

// A column without a description falls back to the library's usual number of nutrient decimals.
unsigned LibraryTable::nutrientValueDecimals(std::size_t column) const {
    const NutrientDescription* description = descriptionOf(column);
    return description ? description->decimals : layout().nutrientDecimals;
}

// With repeated names the first column wins, so a later column of the same name can be reached
// only by its index.
std::optional<std::size_t> LibraryTable::columnOf(std::string_view fieldName) const {
    if (fieldName.empty()) return std::nullopt;
    const std::string upper = asciiUpper(fieldName);
    for (std::size_t c = 0; c < fields_.size(); ++c)
        if (asciiUpper(fields_[c].name) == upper) return c;
    return std::nullopt;
}

// Row and column must be valid; nothing is checked here. Text comes back with its padding, a
// number is written with the field's decimals, and an empty cell gives an empty string.
std::string LibraryTable::cellText(std::size_t row, std::size_t column) const {
    const DbfValue& v = rows_[row][column];
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return formatFixed(*d, fields_[column].decimals);
    return {};
}

// A missing price column makes columnOf return nothing, which never equals a column index, so the
// comparison needs no separate test.
bool LibraryTable::isPriceColumn(std::size_t column) const {
    return !layout().priceField.empty() && columnOf(layout().priceField) == column;
}

bool LibraryTable::isEditable(std::size_t column) const {
    if (layout().readOnly || column >= fields_.size()) return false;
    return !listed(layout().readOnlyFields, fields_[column].name);
}

// Turns typed text into the text its cell would store, without storing it, so pasteCell and the
// linked change can use it as a test as well. No value means refused. The order of the cases
// matters: blank first, then the concentrate share, then plain text, and only what is left is read
// as a number. The column must be valid.
std::optional<std::string> LibraryTable::normaliseCell(std::size_t column, std::string_view typed) const {
    const DbfField& field = fields_[column];
    const std::string_view text = trimBlanks(typed);
    if (text.empty()) return blankOf(column);
    const bool price = isPriceColumn(column);
    if (asciiUpper(field.name) == kConcentrationField) {
        const auto share = concentrationText(text);
        if (!share) return std::nullopt;
        return padRight(trimText(*share), field.width);
    }
    // Descriptive text columns stop here and take what was typed, trimmed and padded to the field;
    // only price, nutrient and numeric columns go on to the number rule.
    if (!price && !isNutrientColumn(column) && !isNumberField(field)) return padRight(text, field.width);
    // White space alone (a copied empty spreadsheet cell, "\t" or a line break) leaves a number cell blank.
    if (readTypedNumber(text).status == NumberTextStatus::Blank) return blankOf(column);
    // A number by the one number rule: a text that is no number ("1.2.3", "1.234,5", "2E-3", "12 kg"), a
    // price with a sign or a number the cell cannot hold is refused, never read as another number. A
    // nutrient whose unit is a share in per cent takes "12,5%".
    const NutrientDescription* description = descriptionOf(column);
    // Only a described column has a unit; a price or lead field is read as a plain number, so a
    // per cent sign gets no special reading there.
    const NumberUnit unit = description ? numberUnitOf(description->unit) : NumberUnit::Plain;
    std::optional<std::string> number;
    if (!price && isNutrientColumn(column)) {
        number = nutrientValueText(text, nutrientValueDecimals(column), layout().nutrientDecimals, unit);
    } else {
        // A price is rounded to the library's price decimals, while a numeric field that is
        // neither price nor nutrient keeps the digits as typed.
        number = typedNumberCell(
            text, price ? NumberSign::Unsigned : NumberSign::Signed,
            [&](std::string_view n) -> std::string {
                return price ? SDAYA(n, layout().priceDecimals) : std::string(n);
            },
            unit);
    }
    // A numeric field needs no fitting to the width as text, since storeText converts it to a
    // number. For a text column, a number wider than the field is refused.
    if (!number || isNumberField(field)) return number;
    return fitNumberText(*number, field.width);
}

// Gives a run of spaces as wide as the field for numeric fields too; storeText turns that into an
// empty value there.
std::string LibraryTable::blankOf(std::size_t column) const {
    return std::string(fields_[column].width, ' ');
}

// Takes text that is already in its stored form and checks nothing more. It is the step that marks
// the matrix as changed for single-cell edits, and it returns true so that callers can pass its
// result straight on.
bool LibraryTable::storeText(std::size_t row, std::size_t column, std::string text) {
    const DbfField& field = fields_[column];
    if (isNumberField(field)) {
        // In a numeric field a blank is kept as no value rather than 0, so an empty cell stays
        // distinguishable from an entered zero.
        if (isBlank(text))
            rows_[row][column] = std::monostate{};
        else
            rows_[row][column] = numberTextValue(trimBlanks(text));
    } else {
        rows_[row][column] = std::move(text);
    }
    lRMChange_ = true;
    return true;
}

bool LibraryTable::editCell(std::size_t row, std::size_t column, std::string_view typed) {
    if (row >= rows_.size() || !isEditable(column)) return false;
    auto text = normaliseCell(column, typed);
    if (!text) return false;
    return storeText(row, column, std::move(*text));
}

// Unlike editCell, this asks neither isEditable nor the number rule, so it can fill read-only
// columns as well. The caller answers for the content; only the fit to the field is checked for
// text columns.
bool LibraryTable::putCell(std::size_t row, std::size_t column, std::string_view text) {
    if (row >= rows_.size() || column >= fields_.size()) return false;
    const DbfField& field = fields_[column];
    if (isNumberField(field)) return storeText(row, column, std::string(text));
    if (isBlank(text)) return storeText(row, column, blankOf(column));
    if (isPriceColumn(column) || isNutrientColumn(column)) {
        // Number text stands right-aligned; a field narrower than 11 gives up leading blanks.
        auto fitted = fitNumberText(padLeft(trimBlanks(text), kNumberWidth), field.width);
        return fitted && storeText(row, column, std::move(*fitted));
    }
    // Trailing blanks are dropped before the length test and leading ones kept, so "ARPA   " fits
    // a field of width 4. Longer text is refused rather than cut.
    const std::string_view kept = text.substr(0, text.find_last_not_of(' ') + 1);
    if (utf8CharCount(kept) > field.width) return false;
    return storeText(row, column, padRight(kept, field.width));
}

bool LibraryTable::clearCell(std::size_t row, std::size_t column) {
    if (row >= rows_.size() || !isEditable(column)) return false;
    return storeText(row, column, blankOf(column));
}

// The caller owns the clipboard value; the table remembers only the column it came from, which
// pasteCell needs to decide whether a paste crosses columns. A column that cannot be edited cannot
// be copied either.
bool LibraryTable::copyCell(std::size_t row, std::size_t column, DbfValue& clipboard) {
    if (row >= rows_.size() || !isEditable(column)) return false;
    clipboard = rows_[row][column];
    nClipboardColumn_ = column;
    return true;
}

// The cell is cleared only once the copy has succeeded, so a refused cut loses nothing.
bool LibraryTable::cutCell(std::size_t row, std::size_t column, DbfValue& clipboard) {
    return copyCell(row, column, clipboard) && clearCell(row, column);
}

// Applies to pastes from another column; pasteCell does not ask it when source and target are the
// same column.
bool LibraryTable::ISPASTE(std::size_t column) const {
    return column < fields_.size() && !listed(kNoPasteFields, fields_[column].name);
}

// Nothing means there was no target or no content, and Refused means this content may not go into
// this cell, so the caller can stay silent in one case and explain the other.
CellPaste LibraryTable::pasteCell(std::size_t row, std::size_t column, const DbfValue& clipboard) {
    if (row >= rows_.size() || !isEditable(column)) return CellPaste::Nothing;
    if (std::holds_alternative<std::monostate>(clipboard)) return CellPaste::Nothing;
    const auto* text = std::get_if<std::string>(&clipboard);
    if (text && text->empty()) return CellPaste::Nothing;
    // Only text cells exchange values: a number on the clipboard or a numeric target field is
    // refused.
    if (!text || isNumberField(fields_[column])) return CellPaste::Refused;
    // The stored text goes in unchanged, so it must already have exactly the target's width in
    // characters. A cell copied from a column of width 11 does not go into one of width 8, even
    // when its number would fit.
    if (utf8CharCount(*text) != fields_[column].width) return CellPaste::Refused;
    if (nClipboardColumn_ != column && !ISPASTE(column)) return CellPaste::Refused;
    // A cell of another column holds no text that typing into this one refuses: a nutrient's 90.749 is no
    // concentrate share, a nutrient's -3.0000 no price.
    if (!normaliseCell(column, *text)) return CellPaste::Refused;
    storeText(row, column, *text);
    return CellPaste::Pasted;
}

// Codes follow position: the row at index 3 gets code 4. Callers pass the first row that moved,
// since the codes above it are still right.
void LibraryTable::renumberFrom(std::size_t row) {
    if (codeColumn_ >= fields_.size()) return;
    for (std::size_t r = row; r < rows_.size(); ++r) rows_[r][codeColumn_] = static_cast<double>(r + 1);
}

// A position beyond the end appends the row. The rows from the new one down are renumbered, so the
// new row gets the code of its place.
void LibraryTable::INSBLNKYM(std::size_t row) {
    row = std::min(row, rows_.size());
    LibraryRow blank(fields_.size());
    // Text columns are filled with spaces to their width, as a cleared cell would be; numeric
    // fields keep the empty value the row was created with.
    for (std::size_t c = 0; c < fields_.size(); ++c)
        if (!isNumberField(fields_[c])) blank[c] = blankOf(c);
    if (type_ == LibraryType::NASEM21)
        if (auto uid = columnOf("UID")) blank[*uid] = padRight("NRC16F", fields_[*uid].width);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row), std::move(blank));
    renumberFrom(row);
}

// Returns the row to stand on afterwards: the one that moved up, or the new last one. Deleting
// index 4 of 5 rows gives 3. An index out of range deletes nothing, and an empty table gives 0.
std::size_t LibraryTable::DODELETE(std::size_t row) {
    if (row >= rows_.size()) return rows_.empty() ? 0 : rows_.size() - 1;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    lRMChange_ = true;
    renumberFrom(row);
    if (rows_.empty()) return 0;
    return std::min(row, rows_.size() - 1);
}

std::optional<std::size_t> LibraryTable::YMKAYDIR(std::size_t target) {
    if (!nMoveSourceRow_ || *nMoveSourceRow_ >= rows_.size()) return std::nullopt;
    const std::size_t source = *nMoveSourceRow_;
    // The remembered source is used up by the move, so a second call does nothing until a new
    // source is marked. Otherwise the index would point at whichever row has since taken that
    // place.
    nMoveSourceRow_.reset();
    target = std::min(target, rows_.size());
    lRMChange_ = true;
    if (target == source) return source;
    LibraryRow moved = std::move(rows_[source]);
    // Removing the source first shifts the rows below it up by one, which the target has to allow
    // for: moving row 1 to target 4 inserts at 3, while moving row 4 to target 1 inserts at 1. A
    // target equal to the row count puts the row last.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(source));
    // Standing where the target stood: above it when it lay below the source.
    const std::size_t at = target > source ? target - 1 : target;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
    // Rows above both the old and the new place have not moved, so renumbering begins at the
    // smaller of the two.
    renumberFrom(std::min(source, at));
    return at;
}

// Finds the next feed whose name begins with the text, with both sides brought to upper case by
// the same function. To search on from a hit, pass the row after it, because the start row itself
// is tested first.
std::optional<std::size_t> LibraryTable::findFeed(std::string_view text, std::size_t start) const {
    const std::string wanted = TRUPPERQV(trimBlanks(text));
    const auto nameColumn = columnOf(layout().nameField);
    if (wanted.empty() || !nameColumn || rows_.empty()) return std::nullopt;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        // The search wraps round: with 5 rows and start 3 it tries 3, 4, 0, 1, 2. The empty-table
        // check above also keeps this remainder from dividing by zero.
        const std::size_t r = (start + k) % rows_.size();
        const std::string name = TRUPPERQV(trimBlanks(cellText(r, *nameColumn)));
        if (!name.empty() && name.starts_with(wanted)) return r;
    }
    return std::nullopt;
}

std::string LibraryTable::formatResult(double v) const {
    return roundedNumberText(v, layout().arithmeticDecimals);
}

// Type "N" takes the value as a number and "A" as the name of another column; operation "K" copies
// instead of calculating. The tests and the confirmation come before the first write, so a false
// result means the column is as it was.
bool LibraryTable::COLMATHBM(Prompter& prompter, std::size_t column, std::string_view valueType,
                             std::string_view operation, std::string_view value) {
    if (column >= fields_.size()) return false;
    const std::string col = fields_[column].name;
    if (!isArithmeticColumn(column)) {
        UYARI(prompter, kCaption, "Önce sayısal bir kolon seçiniz!");
        return false;
    }
    const bool arithmetic = operation == "+" || operation == "-" || operation == "*" || operation == "/";
    if (!arithmetic && operation != "K") return false;
    if (valueType != "N" && valueType != "A") return false;
    const std::string v(trimBlanks(value));
    const unsigned decimals = layout().arithmeticDecimals;
    // The default button is No, so pressing Enter by habit does not overwrite a whole column.
    auto confirmed = [&](const std::string& question) {
        return prompter.ask(MessageKind::Question, kCaption,
                            question + "\n\nYaptığınız işlemden emin misiniz?",
                            Buttons::YesNoDefaultNo) == Answer::Yes;
    };
    auto fit = [&](const std::string& text) {
        return fitNumberText(text, fields_[column].width).value_or(text);
    };
    const std::string blank = blankOf(column);

    if (valueType == "N") {
        if (operation == "K") {
            if (!confirmed("Seçili kolona (" + col + ") " + v + " değeri kopyalanacak...")) return false;
            const std::string copied = fit(roundedTypedNumber(v, decimals, decimals));
            for (auto& row : rows_) row[column] = copied;
        } else {
            const double n = numberTextValue(SDAYA(v, 15));
            // Tested before the question is put, so MPRODUCT's 0 for a zero divisor cannot be
            // written down the column.
            if (operation == "/" && n == 0) {
                UYARI(prompter, kCaption, "Sıfıra bölme yapılamaz! Sıfırdan farklı bir sayı giriniz.");
                return false;
            }
            if (!confirmed("Seçili kolona (" + col + "=" + col + std::string(operation) + v +
                           ") işlemi uygulanacak"))
                return false;
            for (auto& row : rows_) {
                const std::string c = asString(row[column]);
                if (!isBlank(c)) {
                    row[column] = fit(formatResult(MPRODUCT(operation, numberTextValue(c), n)));
                } else if (operation == "+" || operation == "-") {
                    // An empty cell counts as 0 for addition and subtraction and stays empty for
                    // the other two: with 5, empty + 5 gives 5, empty - 5 gives -5 and empty * 5
                    // stays empty. Adding 0 leaves it empty as well, so no zeros appear where
                    // nothing was entered.
                    const double r = MPRODUCT(operation, 0, n);
                    row[column] = r == 0 ? blank : fit(formatResult(r));
                } else {
                    row[column] = blank;
                }
            }
        }
    } else {
        const auto other = columnOf(v);
        if (!other) return false;
        // Compares indexes rather than names, so the same column typed in different letter case is
        // caught too.
        if (*other == column) {
            prompter.show(MessageKind::Information, kCaption, "Farklı bir besin maddesi seçilmedi...");
            return false;
        }
        if (operation == "K") {
            if (!confirmed("Seçili kolona (" + col + "), " + v + " alan değerleri kopyalanacak..."))
                return false;
            for (auto& row : rows_) row[column] = row[*other];
        } else {
            if (!confirmed("Seçili referans matrise (" + col + "=" + col + std::string(operation) + v +
                           ") işlemi uygulanacak"))
                return false;
            for (std::size_t r = 0; r < rows_.size(); ++r) {
                const std::string a = trimText(cellText(r, column));
                const std::string b = trimText(cellText(r, *other));
                const double av = numberTextValue(a), bv = numberTextValue(b);
                // The result starts blank, and a branch fills it only when there is a figure. With
                // 6 and an empty other side, + gives 6 and * gives blank; with 6 and 0, / gives
                // blank.
                std::string result = blank;
                if (!a.empty() && !b.empty()) {
                    // A divisor of 0 gives no figure rather than 0.
                    if (!(operation == "/" && bv == 0))
                        result = fit(formatResult(MPRODUCT(operation, av, bv)));
                } else if (operation == "+" || operation == "-") {
                    const double x = MPRODUCT(operation, av, bv);
                    // A zero on the selected side stays a zero; nothing on both sides stays nothing.
                    if (x != 0 || !a.empty()) result = fit(formatResult(x));
                }
                rows_[r][column] = result;
            }
        }
    }
    lRMChange_ = true;
    return true;
}

// Column arithmetic writes text into the cells, so only text columns qualify; numeric fields hold
// doubles and are left out along with the library's refused names.
bool LibraryTable::isArithmeticColumn(std::size_t column) const {
    return column < fields_.size() && !listed(layout().arithmeticRefused, fields_[column].name) &&
           !isNumberField(fields_[column]);
}

bool LibraryTable::macroValueGiven(Prompter& prompter, std::size_t row, std::size_t macroColumn) const {
    if (row < rows_.size() && macroColumn < fields_.size() && !isBlank(cellText(row, macroColumn)))
        return true;
    UYARI(prompter, kCaption, "Seçilen makro besin maddesi boş!");
    return false;
}

// Returns column indexes in table order, which is the form BMBAGLA expects for its linked columns.
std::vector<std::size_t> LibraryTable::linkCandidates() const {
    std::vector<std::size_t> out;
    for (std::size_t c = 0; c < fields_.size(); ++c)
        if (!listed(layout().linkExcluded, fields_[c].name)) out.push_back(c);
    return out;
}

// Asks the same question as typing into the cell, but explains a refusal. For a nutrient of whole
// numbers the message speaks of the decimals; other refusals get the general mismatch text. A
// blank counts as not taken.
bool LibraryTable::macroValueTaken(Prompter& prompter, std::size_t macroColumn,
                                   std::string_view typed) const {
    if (macroColumn >= fields_.size()) return false;
    if (!isBlank(typed) && normaliseCell(macroColumn, typed)) return true;
    std::optional<std::string> refusal;
    if (isNutrientColumn(macroColumn) && !isPriceColumn(macroColumn) &&
        nutrientValueDecimals(macroColumn) == 0)
        refusal = tooManyDecimalsRefusal(trimText(fields_[macroColumn].name), trimBlanks(typed), 0);
    ERRMESS(prompter, std::nullopt, refusal ? *refusal : std::string(kMismatchError));
    return false;
}

// Sets one nutrient of a feed and scales the linked ones in the same proportion: when the old
// value is 20, the new one 25 and a linked cell holds 8, that cell becomes 8 / 20 * 25 = 10.
// Returns false with the row unchanged if any check fails or the question is not answered with
// Yes.
bool LibraryTable::BMBAGLA(Prompter& prompter, std::size_t row, std::size_t macroColumn,
                           std::string_view newValue, const std::vector<std::size_t>& linkedColumns) {
    if (row >= rows_.size() || macroColumn >= fields_.size()) return false;
    if (!macroValueGiven(prompter, row, macroColumn)) return false;
    const std::string old = cellText(row, macroColumn);
    if (isBlank(newValue) || newValue == old || linkedColumns.empty()) return false;
    // The new value as its cell would store it typed: a fraction in a nutrient of whole numbers is
    // refused, never kept as typed nor cut to a whole number.
    if (!macroValueTaken(prompter, macroColumn, newValue)) return false;
    // Can be dereferenced because macroValueTaken has just accepted the same text through
    // normaliseCell.
    const std::string newCell = *normaliseCell(macroColumn, newValue);
    // Compared again in stored form: the earlier test sees only the typed text, so "20" against a
    // stored "20.0000" would pass it although nothing changes.
    if (trimBlanks(newCell) == trimBlanks(old)) return false;
    if (prompter.ask(MessageKind::Question, kCaption,
                     "Referans Matris'i bir satır boyunca değiştirmek üzeresiniz...\n\nYapacağınız işlemden "
                     "emin misiniz?",
                     Buttons::YesNoDefaultNo) != Answer::Yes)
        return false;
    const double n = numberTextValue(trimBlanks(newCell)), m = numberTextValue(old);
    for (std::size_t c : linkedColumns) {
        // The macro column is skipped here even if the caller lists it, since it receives the new
        // value itself at the end rather than a scaled one.
        if (c >= fields_.size() || c == macroColumn || isNumberField(fields_[c])) continue;
        const std::string v = cellText(row, c);
        if (isBlank(v)) continue;
        // An old value of 0 has no proportion to scale by, so the filled linked cells become 0
        // instead of dividing by zero.
        const double r = m == 0 ? 0.0 : numberTextValue(v) / m * n;
        // Rounded to the nutrient's own decimals and written as a typed value of it is: a vitamin of
        // whole units stays whole.
        const unsigned shown = layout().nutrientDecimals;
        // Rounds to the smaller of the nutrient's own decimals and those shown, then writes it
        // with the shown decimals. With 0 and 4, a result of 1234.6 is rounded to 1235 and written
        // as 1235.0000.
        const std::string linked = roundedNumberText(r, std::min(nutrientValueDecimals(c), shown), shown);
        rows_[row][c] = fitNumberText(linked, fields_[c].width).value_or(blankOf(c));
    }
    // Written last, after the old value has served for every linked cell; storeText also sets the
    // change flag, which the direct writes in the loop do not.
    return storeText(row, macroColumn, newCell);
}

// Works for two library types only; for the others it returns false without a message. The mineral
// names are listed in the order potassium, sodium, chlorine, sulfur, which must stay as it is
// because the values reach dcadOf by position.
bool LibraryTable::DCAD_HES(Prompter& prompter) {
    std::vector<std::string_view> minerals;
    unsigned decimals = 4;
    if (type_ == LibraryType::NQVZ27) {
        minerals = {"POTASYUM", "SODYUM", "KLOR", "SULFUR"};
    } else if (type_ == LibraryType::INRA2018) {
        minerals = {"K", "NA", "CL", "S"};
        decimals = 2;
    } else {
        return false;
    }
    std::vector<std::size_t> columns;
    // The target column is looked up with the four minerals, so the first missing one is named
    // before the user is asked and before a row is changed.
    for (std::string_view name :
         std::vector<std::string_view>{minerals[0], minerals[1], minerals[2], minerals[3], "DCAD"}) {
        const auto c = columnOf(name);
        if (!c) {
            UYARI(prompter, kCaption,
                  "Referans matriste " + std::string(name) + " kolonu yok! DCAD hesaplanamaz.");
            return false;
        }
        columns.push_back(*c);
    }
    if (prompter.ask(MessageKind::Question, kCaption, "Anyon-Katyon Farkı (DCAD) verileri hesaplanacak!",
                     Buttons::YesNoDefaultNo) != Answer::Yes)
        return false;
    const std::size_t dcadColumn = columns[4];
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        double grams[4];
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            const std::string text = cellText(r, columns[i]);
            any = any || !isBlank(text);
            const NutrientDescription* d = descriptionOf(columns[i]);
            // A mineral described in per cent is turned into grams per kilogram, 1 % being 10
            // g/kg, so 1.5 becomes 15. A mineral with another unit, or with no description, is
            // taken as it stands.
            grams[i] = numberTextValue(text) * (d && trimBlanks(d->unit) == "%" ? 10 : 1);
        }
        // A feed without any of the four minerals keeps its DCAD as it is.
        if (!any) continue;
        const std::string result =
            roundedNumberText(dcadOf(grams[0], grams[1], grams[2], grams[3]), decimals);
        rows_[r][dcadColumn] = fitNumberText(result, fields_[dcadColumn].width).value_or(result);
    }
    lRMChange_ = true;
    return true;
}

// Fills SE from TSBM times 0.04409, rounded to 4 decimals: 70 gives 3.0863. It asks for no
// confirmation and overwrites the SE values already there, except where TSBM is blank.
bool LibraryTable::SE_CALC(Prompter& prompter) {
    const auto se = columnOf("SE"), tsbm = columnOf("TSBM");
    if (!se || !tsbm) {
        UYARI(prompter, kCaption,
              "Referans matriste " + std::string(se ? "TSBM" : "SE") + " kolonu yok! SE hesaplanamaz.");
        return false;
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::string t = cellText(r, *tsbm);
        if (isBlank(t)) continue;
        rows_[r][*se] = roundedNumberText(numberTextValue(t) * 0.04409, 4);
    }
    lRMChange_ = true;
    return true;
}

// Rewrites the filled text cells from column index 7 onwards with 2 decimals; blank cells, numeric
// values and the first seven columns are left alone.
void LibraryTable::TCALC() {
    for (auto& row : rows_)
        for (std::size_t c = 7; c < fields_.size(); ++c)
            if (auto* s = std::get_if<std::string>(&row[c]); s && !isBlank(*s)) *s = SDAYA(*s, 2);
}

// Gives the first cell, row by row, whose text has a character the Windows-1254 code page cannot
// hold; only one is reported, so the user meets several such cells one save at a time.
std::optional<std::pair<std::size_t, std::size_t>> LibraryTable::unheldTextCell() const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (std::size_t c = 0; c < rows_[r].size() && c < fields_.size(); ++c)
            if (const auto* s = std::get_if<std::string>(&rows_[r][c]);
                s && cp1254Unheld(*s) != std::string_view::npos)
                return std::pair{r, c};
    return std::nullopt;
}

// Saves the whole matrix in one rewrite. Texts are checked first, then fields and records are
// prepared as copies, and only then is the pair held and written, so a failed save leaves the
// rows, the fields and the change flag in memory as they were.
bool LibraryTable::RMATRIXKAYDI(Prompter& prompter, const std::filesystem::path& farmFolder,
                                CRYPTDBSERVER* writer) {
    // Text the table cannot hold is named with its cell before anything is held or written.
    if (const auto cell = unheldTextCell()) {
        const auto [row, column] = *cell;
        prompter.show(
            MessageKind::Information, "Uyarı...",
            cp1254UnheldRefusal(std::to_string(row + 1) + ". satırın " + fields_[column].name + " alanı",
                                trimBlanks(asString(rows_[row][column])), "Referans Matris'e"));
        return false;
    }
    const std::string_view fileName = libraryLayout(type_).matrixFile;
    // An existing file keeps the spelling it has on disk; the standard name is used only when none
    // is found. On a file system that distinguishes case, a second file could otherwise appear
    // beside the first.
    const std::filesystem::path file = findFileNoCase(farmFolder, fileName).value_or(farmFolder / fileName);
    std::vector<DbfField> fields = fields_;
    // The code field grows with the library: a base library beyond 999 feeds gets a 4-digit code, as
    // a rebuilt table has.
    if (codeColumn_ < fields.size()) {
        const unsigned digits = static_cast<unsigned>(std::to_string(rows_.size()).size());
        // The width only grows: 1000 rows need 4 digits, so a 3-wide code field becomes 4, and it
        // stays 4 after rows are deleted.
        fields[codeColumn_].width = std::max(fields[codeColumn_].width, digits);
    }
    std::vector<std::vector<DbfValue>> records;
    records.reserve(rows_.size());
    for (const auto& row : rows_) {
        std::vector<DbfValue> record(row);
        for (std::size_t c = 0; c < record.size(); ++c)
            if (auto* s = std::get_if<std::string>(&record[c]); s && utf8CharCount(*s) > fields[c].width)
                if (auto fitted = fitNumberText(*s, fields[c].width)) *s = *fitted;
        records.push_back(std::move(record));
    }
    // Written under a hold of the pair: a restore or rebuild another program is making meanwhile is
    // never mixed with this table, and is said to be under way instead; a pair changed since the table
    // was read is never written over.
    const auto hold = holdPairForSave(prompter, farmFolder, type_, readIdentity_);
    if (!hold) return false;
    // The writer used when the caller passes none gets a silent prompter; a failure is shown once,
    // by the message below, from the error the rewrite fills in.
    SilentPrompter quiet;
    CRYPTDBSERVER own(quiet);
    CRYPTDBSERVER& out = writer ? *writer : own;
    // The type is set on a caller's writer too, so the table is written for this library whatever
    // the writer was last used for.
    out.setLibraryType(type_);
    DbStatus error;
    if (!rewriteTable(file, fields, records, error, &out)) {
        MESS2(prompter, std::string(fileName) + " dosyası kaydedilemedi! : " + error.description);
        return false;
    }
    // The possibly wider code field is adopted only once the file really has it.
    fields_ = std::move(fields);
    // The save itself has changed the pair, so its identity is taken afresh; with the old one, the
    // next save from this table would be refused as if someone else had changed the files. A table
    // without an identity stays without one.
    if (readIdentity_) readIdentity_ = pairIdentity(farmFolder, type_);
    prompter.show(MessageKind::Information, "Bilgi...", "Değişiklikler Referans Matris'e kaydedildi...");
    lRMChange_ = false;
    lMatrixSaved_ = true;
    return true;
}

// Backs up the pair and then shows one notice for each of the two files. When backupMatrix returns
// false, nothing more is said here.
void RMYEDEKLE(Prompter& prompter, LibraryType type, const std::filesystem::path& farmFolder,
               const std::filesystem::path& backupFolder, const std::string& farmCode) {
    const LibraryLayout& layout = libraryLayout(type);
    if (!backupMatrix(prompter, layout.typeText, farmFolder, backupFolder, nullptr, backupStampNow(farmCode)))
        return;
    const std::string folder = backupFolder.string();
    for (const char* what : {"RM dosyası", "RM ek dosyası"})
        prompter.show(MessageKind::Information, "Duyuru...",
                      std::string(what) + " '" + folder + "' dizinine yedeklendi!");
}

}  // namespace navo
