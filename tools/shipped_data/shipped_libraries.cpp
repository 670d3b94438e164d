/*
 * Turns the source CSV tables into the matrix and description tables of four feed libraries
 * (NASEM21, NRC2001, NQVZ27 and INRA2018) and writes them into a folder. Each build function
 * starts from a LibraryBuild, which checks the description records against the matrix fields
 * before a feed is read, then fills one record per feed and hands back both tables. The published
 * feeds supply the figures of all four libraries; the own feed list picks among them by UID for
 * the last two. Nutrient figures pass through NutrientCells, which rounds them as the library
 * would, and many computed values are worked out from those stored figures. A source that breaks a
 * rule throws GeneratorError, and since writing is a separate last step, this happens before a
 * table is written.
 */
#include "shipped_libraries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "core/common/ascii_case.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/db/table_rewrite.h"
#include "core/library/feed_energy.h"
#include "core/library/inra_groups.h"
#include "core/library/library_table.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nrc/nrc2001_feed_energy.h"

namespace navo::shipped {

namespace {

// Units a description record may name: shares that the unit conversion turns into daily amounts
// ("%" of dry matter, "%HP" of crude protein, "%NDF" of NDF), and units it leaves as they are.
// The INRA library's units name its own figures (feed units, fill units, g/kg and MJ/kg of dry matter,
// % of PDI), which the INRA nutrient system takes as they are.
const std::set<std::string, std::less<>> kUnits = {
    "%",    "%HP",  "%NDF", "Mcal/kg", "mg/kg", "IU/kg",   "1000 IU/kg", "%YA",   "%/saat",
    "oran", "g/kg", "%PDI", "UF/kg",   "UE/kg", "kcal/kg", "MJ/kg",      "mEq/kg"};

// Published columns whose names differ from the matrix field they fill.
const std::map<std::string, std::string, std::less<>> kNasemSourceColumns = {
    {"FD_CPARU_A", "Fd_CPARU"},     {"FD_CPBRU_B", "Fd_CPBRU"},    {"FD_CPCRU_C", "Fd_CPCRU"},
    {"FDRUP_BASE", "Fd_RUP_base"},  {"FDC181T_FA", "Fd_C181t_FA"}, {"FDC181C_FA", "Fd_C181c_FA"},
    {"FD_OFA_FA", "Fd_OtherFA_FA"}, {"FD_PINOR_P", "Fd_Pinorg_P"}, {"FD_BCAROTN", "Fd_B_Carotene"},
    {"FD_DNDF48", "Fd_DNDF48_NDF"}, {"FD_ACCA", "Fd_acCa_input"},  {"FD_ACPTOT", "Fd_acPtot_input"},
    {"FD_ACNA", "Fd_acNa_input"},   {"FD_ACCL", "Fd_acCl_input"},  {"FD_ACK", "Fd_acK_input"},
    {"FD_ACCU", "Fd_acCu_input"},   {"FD_ACFE", "Fd_acFe_input"},  {"FD_ACMG", "Fd_acMg_input"},
    {"FD_ACMN", "Fd_acMn_input"},   {"FD_ACZN", "Fd_acZn_input"},
};

// The NASEM model finds the base undegraded protein by this code, unlike the field's name.
const std::map<std::string, std::string, std::less<>> kNasemCodeExceptions = {{"FDRUP_BASE", "Fd_RUP_CP"}};

// The lookup is case-sensitive, which is why both spellings of by-products are keys with one
// Turkish name. A category that is not a key stops the generator in nasemCategory, and the NRC
// 2001 library calls that function for the same check, so a new published category needs an entry
// here even if only that library uses it.
const std::map<std::string, std::string, std::less<>> kNasemCategories = {
    {"Calf Liquid Feed", "Buzağı Sıvı Yemi"},       {"Pasture", "Otlak"},
    {"Animal Protein", "Hayvansal Protein"},        {"Fat Supplement", "Yağ Ek Yemi"},
    {"Fatty Acid Supplement", "Yağ Asidi Ek Yemi"}, {"Sugar/Sugar Alcohol", "Şeker/Şeker Alkolü"},
    {"Vitamin/Mineral", "Vitamin/Mineral"},         {"Grain Crop Forage", "Tahıl Kaba Yemi"},
    {"Grass/Legume Forage", "Çayır/Baklagil Otu"},  {"Energy Source", "Enerji Kaynağı"},
    {"Plant Protein", "Bitkisel Protein"},          {"By-Product/Other", "Yan Ürün/Diğer"},
    {"By-product/Other", "Yan Ürün/Diğer"},         {"Additive", "Katkı Maddesi"},
};

// NRC 2001 fields copied unchanged from a published column.
const std::map<std::string, std::string, std::less<>> kNrcCopied = {
    {"DM", "Fd_DM"},
    {"NDF", "Fd_NDF"},
    {"ADF", "Fd_ADF"},
    {"LIGNIN", "Fd_Lg"},
    {"CP", "Fd_CP"},
    {"NDFIP", "Fd_NDFIP"},
    {"ADFIP", "Fd_ADFIP"},
    {"PRTA", "Fd_CPARU"},
    {"PRTB", "Fd_CPBRU"},
    {"PRTC", "Fd_CPCRU"},
    {"KD", "Fd_KdRUP"},
    {"RUPDIGEST", "Fd_dcRUP"},
    {"EE", "Fd_CFat"},
    {"ASH", "Fd_Ash"},
    {"CA", "Fd_Ca"},
    {"CABIO", "Fd_acCa_input"},
    {"P", "Fd_P"},
    {"PBIO", "Fd_acPtot_input"},
    {"MG", "Fd_Mg"},
    {"MGBIO", "Fd_acMg_input"},
    {"K", "Fd_K"},
    {"KBIO", "Fd_acK_input"},
    {"NA", "Fd_Na"},
    {"NABIO", "Fd_acNa_input"},
    {"CL", "Fd_Cl"},
    {"CLBIO", "Fd_acCl_input"},
    {"S", "Fd_S"},
    {"CO", "Fd_Co"},
    {"CU", "Fd_Cu"},
    {"CUBIO", "Fd_acCu_input"},
    {"I", "Fd_I"},
    {"FE", "Fd_Fe"},
    {"FEBIO", "Fd_acFe_input"},
    {"MN", "Fd_Mn"},
    {"MNBIO", "Fd_acMn_input"},
    {"SE", "Fd_Se"},
    {"ZN", "Fd_Zn"},
    {"ZNBIO", "Fd_acZn_input"},
    {"ARG", "Fd_Arg_CP"},
    {"HIS", "Fd_His_CP"},
    {"ILE", "Fd_Ile_CP"},
    {"LEU", "Fd_Leu_CP"},
    {"LYS", "Fd_Lys_CP"},
    {"MET", "Fd_Met_CP"},
    {"PHE", "Fd_Phe_CP"},
    {"THR", "Fd_Thr_CP"},
    {"TRP", "Fd_Trp_CP"},
    {"VAL", "Fd_Val_CP"},
    {"VITE", "Fd_VitE"},
    {"STARCH", "Fd_St"},
    {"SUGAR", "Fd_WSC"},
};

// The NRC 2001 model balances sulphur, cobalt, iodine and selenium on absorbed supply; with no
// published coefficient they count as wholly available (dietary basis) instead of not at all.
const std::set<std::string, std::less<>> kNrcWhollyAvailable = {"SBIO", "COBIO", "IBIO", "SEBIO"};

// A published value as plain decimal text ("-" allowed in front, "." as the point, nothing else).
bool isPlainNumber(std::string_view t) {
    // Only one minus sign is taken off, so "--5" fails at its second sign. A plus sign, an
    // exponent or a decimal comma fails in the loop too.
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            // Remembered so that a second point, as in "1.2.3", falls through to the refusal.
            point = true;
        } else {
            return false;
        }
    }
    // At least one digit is required: "", "-" and "." fail, while ".5" and "5." pass.
    return digits;
}

// Expects text that isPlainNumber has accepted. The result code of from_chars is not looked at, so
// text it cannot read would come back as 0. It ignores the locale, so the point is the decimal
// mark on a machine set to Turkish as well.
double plainNumberValue(std::string_view t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Where a value stands: "feed "<name>", column <column>", or a description record's label and column.
std::string where(std::string_view feed, std::string_view column) {
    // A description record's label, such as "x.csv record 3", already says where it stands and is
    // not quoted as a feed name. The two kinds are told apart only by the word " record " in the
    // label, so readDescriptions must keep building it that way.
    if (feed.find(" record ") != std::string_view::npos)
        return std::string(feed) + ", column " + std::string(column);
    return "feed \"" + std::string(feed) + "\", column " + std::string(column);
}

// A text for a character field: stops when it is longer than the field or holds a character the
// table's code page lacks. Nothing is ever cut.
std::string fieldText(std::string_view text, const DbfField& field, std::string_view feed) {
    // Characters are counted, not UTF-8 bytes, because a Windows-1254 character takes one byte in
    // the table: "Yağ" is four bytes here but needs a width of 3.
    if (utf8CharCount(text) > field.width)
        throw GeneratorError(where(feed, field.name) + ": \"" + std::string(text) + "\" is longer than " +
                             std::to_string(field.width) + " characters");
    // A character the code page lacks cannot come back unchanged from the round trip, so comparing
    // the result with the original finds it.
    if (cp1254ToUtf8(utf8ToCp1254(text)) != text)
        throw GeneratorError(where(feed, field.name) + ": \"" + std::string(text) +
                             "\" holds a character outside Windows-1254");
    return std::string(text);
}

// The match is exact, and the index counts from the table's first field, lead fields included. An
// unknown name throws, so a misspelt field in one of the mapping tables stops the generator
// instead of leaving a column blank.
std::size_t fieldIndex(const std::vector<DbfField>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return i;
    throw GeneratorError("no field " + std::string(name));
}

// A library's nutrient descriptions from its source table: one record per nutrient field of the
// matrix, in field order. `fitsField(field, abbr)` tells whether a field's record may carry that ABRRE.
struct Descriptions {
    // The same descriptions in two shapes: `records` serve the number formatting and the energy
    // estimation, `table` is what gets written. Both are filled in the same pass of the loop and
    // must stay in step.
    std::vector<NutrientDescription> records;
    ShippedTable table;
};

// Rows and fields are paired by position: row k describes matrixFields[leadFields + k]. Later code
// depends on this, as buildOwnLibrary finds a column's description at c - lead, so a row that does
// not belong to its field has to be refused here.
template <class FitsField>
Descriptions readDescriptions(const CsvTable& csv, LibraryType type,
                              const std::vector<DbfField>& matrixFields, std::size_t leadFields,
                              FitsField fitsField) {
    const LibraryLayout& layout = libraryLayout(type);
    const std::size_t cNum = csv.column("NUM"), cName = csv.column("NAME"), cAbbr = csv.column("ABRRE"),
                      cUnit = csv.column("UNIT"), cDecim = csv.column("DECIM");
    const std::size_t nutrients = matrixFields.size() - leadFields;
    // Equal counts keep csv.rows[k] within bounds in the loop below and make sure that no surplus
    // row is silently ignored.
    if (csv.rows.size() != nutrients)
        throw GeneratorError(csv.fileName + ": " + std::to_string(csv.rows.size()) + " records for " +
                             std::to_string(nutrients) + " nutrient fields");
    Descriptions d;
    d.table.fileName = std::string(layout.descFile);
    d.table.fields = descriptionFieldList();
    // The decimals with which this library shows nutrients are the highest number a record may ask
    // for.
    const unsigned shown = libraryEditorLayout(type).nutrientDecimals;
    std::set<std::string> codes;
    for (std::size_t k = 0; k < nutrients; ++k) {
        const auto& row = csv.rows[k];
        const DbfField& field = matrixFields[leadFields + k];
        const std::string record = csv.fileName + " record " + std::to_string(k + 1);
        // The width limit comes from the description table's own field of the given name, so the
        // text is checked against the column it will be written to.
        auto text = [&](std::size_t column, std::string_view name) {
            return fieldText(trimText(row[column]), d.table.fields[fieldIndex(d.table.fields, name)], record);
        };
        const std::string name = text(cName, "NAME"), abbr = text(cAbbr, "ABRRE"), unit = text(cUnit, "UNIT");
        const std::string num = trimText(row[cNum]), decim = trimText(row[cDecim]);
        // The number is compared as text with the row's position, so "01" is refused as well as a
        // row that was moved, repeated or taken out.
        if (num != std::to_string(k + 1)) throw GeneratorError(where(record, "NUM") + ": \"" + num + "\"");
        // Exactly one digit from 0 to `shown` is allowed: with `shown` at 4, "3" passes while "5",
        // "10" and a blank are refused. This also makes the digit arithmetic further down valid.
        if (decim.size() != 1 || decim[0] < '0' || decim[0] > static_cast<char>('0' + shown))
            throw GeneratorError(where(record, "DECIM") + ": \"" + decim + "\" is not 0 to " +
                                 std::to_string(shown));
        if (!fitsField(field.name, abbr))
            throw GeneratorError(where(record, "ABRRE") + ": \"" + abbr + "\" does not name field " +
                                 field.name);
        // A name the matrix itself carries twice (the INRA digestible amino acids) has two records.
        const auto sameField =
            std::count_if(matrixFields.begin() + static_cast<std::ptrdiff_t>(leadFields), matrixFields.end(),
                          [&](const DbfField& f) { return f.name == field.name; });
        // The suffix decides what counts as a repeat. A field name that occurs once gets "#0", so
        // a second "DM#0" is refused. A field name that occurs twice gets its position, for
        // example "#40" and "#41", so its two records may share a code. Upper case makes codes
        // that differ only in case collide.
        if (!codes.insert(asciiUpper(abbr) + "#" + std::to_string(sameField > 1 ? k : 0)).second)
            throw GeneratorError(where(record, "ABRRE") + ": repeated");
        if (!kUnits.contains(unit))
            throw GeneratorError(where(record, "UNIT") + ": unknown unit \"" + unit + "\"");
        const unsigned decimals = static_cast<unsigned>(decim[0] - '0');
        d.records.push_back({static_cast<double>(k + 1), name, abbr, unit, decimals});
        d.table.records.push_back(
            {static_cast<double>(k + 1), name, abbr, unit, static_cast<double>(decimals)});
    }
    // The layout of the library type fixes the code and decimals expected of the dry matter.
    // Reading front() needs at least one nutrient field in the matrix.
    if (d.records.front().name != "Kuru Madde" || d.records.front().abbreviation != layout.descDmAbbr ||
        d.records.front().decimals != layout.descDmDecimals || d.records.front().unit != "%")
        throw GeneratorError(csv.fileName + ": record 1 must describe the dry matter as \"Kuru Madde\", \"" +
                             std::string(layout.descDmAbbr) + "\", \"%\", " +
                             std::to_string(layout.descDmDecimals));
    return d;
}

// Writes nutrient values as the library editor stores a typed value: rounded once to the nutrient's
// decimals and shown with the library's decimals. A value that does not fit stops the generator.
class NutrientCells {
  public:
    // The table is built without rows: it serves only for its cell formatting and its field list,
    // so that the rounding is done by the library's own class and is not repeated here.
    NutrientCells(LibraryType type, const std::vector<DbfField>& fields, std::vector<NutrientDescription> d,
                  std::size_t leadFields)
        : table_(type, fields, {}, std::move(d), leadFields) {}

    // The stored text of `number` (plain decimal text) in `column`.
    std::string cell(std::size_t column, std::string_view number, std::string_view feed) const {
        // No text comes back when the number cannot be stored. Throwing here names the feed and
        // the column instead of storing a cut or blank figure.
        auto text = table_.normaliseCell(column, number);
        if (!text)
            throw GeneratorError(where(feed, table_.fields()[column].name) + ": " + std::string(number) +
                                 " does not fit " + std::to_string(kNumberWidth) + " characters");
        return *text;
    }
    // For computed values. NaN or infinity from a formula is stopped first, so that it is reported
    // with its feed and column.
    std::string cell(std::size_t column, double v, std::string_view feed) const {
        if (!std::isfinite(v))
            throw GeneratorError(where(feed, table_.fields()[column].name) + ": no finite value");
        // Twelve decimals are far more than a nutrient's single-digit setting, so the rounding
        // that counts is still the one done by the other overload.
        return cell(column, formatFixed(v, 12), feed);
    }

  private:
    LibraryTable table_;
};

// A library being built: its matrix table (the type's fields; the records to come), its descriptions
// read from their source, and the writer of its nutrient cells.
struct LibraryBuild {
    LibraryBuild(LibraryType t, const CsvTable& descriptionCsv,
                 const std::function<bool(const std::string&, const std::string&)>& fitsField)
        : type(t),
          lead(libraryLayout(t).leadFields),
          matrix{std::string(libraryLayout(t).matrixFile), matrixFieldList(t), {}},
          descriptions(readDescriptions(descriptionCsv, t, matrix.fields, lead, fitsField)),
          cells(t, matrix.fields, descriptions.records, lead) {}

    // The matrix table and the description table.
    std::vector<ShippedTable> tables() { return {std::move(matrix), std::move(descriptions.table)}; }

    // The order of these members matters, as C++ initialises them in the order of declaration: the
    // descriptions are read with `matrix.fields` and `lead`, and `cells` needs the finished
    // description records. `cells` gets a copy of those records, so they can still be read from
    // `descriptions` while the feeds are being filled.
    LibraryType type;
    std::size_t lead;
    ShippedTable matrix;
    Descriptions descriptions;
    NutrientCells cells;
};

// The strict test used by the NRC 2001 and own libraries: code and field must agree in case too.
// The own library depends on it, because it uses the abbreviation of an estimated nutrient as the
// field name to store it in.
bool sameName(const std::string& field, const std::string& abbr) {
    return abbr == field;
}

// One published feed: its row and the table it comes from.
struct PublishedFeed {
    // Both pointers lead into the caller's CsvTable and own nothing. That table must outlive the
    // feed, and its rows must not be added to or moved meanwhile.
    const CsvTable* csv;
    const std::vector<std::string>* row;
    std::string name;
    double index = 0;

    std::string text(std::string_view column) const { return trimText((*row)[csv->column(column)]); }
    // A published number; nothing when blank. Text that is no plain number stops the generator.
    std::optional<std::string> number(std::string_view column) const {
        std::string t = text(column);
        // Blank and zero are kept apart: a blank gives no value, so the callers can leave the
        // field empty instead of storing a 0 nobody published.
        if (t.empty()) return std::nullopt;
        if (!isPlainNumber(t)) throw GeneratorError(where(name, column) + ": \"" + t + "\" is no number");
        return t;
    }
};

// The published feeds in index order; a repeated index or UID stops the generator.
std::vector<PublishedFeed> publishedFeeds(const CsvTable& csv) {
    std::vector<PublishedFeed> feeds;
    std::set<double> indexes;
    std::set<std::string> uids;
    for (const auto& row : csv.rows) {
        PublishedFeed f{&csv, &row, trimText(row[csv.column("Fd_Name")])};
        const auto index = f.number("Fd_Index");
        if (!index) throw GeneratorError(where(f.name, "Fd_Index") + ": blank");
        f.index = plainNumberValue(*index);
        // Whole numbers from 1 to 9999 only; 12.5 fails because it differs from its floor. The set
        // below compares values and not texts, so "12" and "12.0" count as the same index.
        if (f.index < 1 || f.index > 9999 || f.index != std::floor(f.index))
            throw GeneratorError(where(f.name, "Fd_Index") + ": " + *index + " is no feed index");
        if (!indexes.insert(f.index).second) throw GeneratorError(where(f.name, "Fd_Index") + ": repeated");
        // feedsByUid depends on this check: its emplace would quietly keep the first of two feeds
        // with the same UID.
        if (!uids.insert(f.text("UID")).second) throw GeneratorError(where(f.name, "UID") + ": repeated");
        feeds.push_back(f);
    }
    // With repeated indexes refused, the order is fully determined and does not depend on the
    // order of the rows. The running codes of the NRC 2001 library are counted in this order.
    std::sort(feeds.begin(), feeds.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return feeds;
}

// Only the two exact words are accepted, so a blank or misspelt type stops the generator instead
// of passing as a concentrate.
bool isForage(const PublishedFeed& f) {
    const std::string type = f.text("Fd_Type");
    if (type != "Forage" && type != "Concentrate")
        throw GeneratorError(where(f.name, "Fd_Type") + ": unknown type \"" + type + "\"");
    return type == "Forage";
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty text is found at every position and the
// loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

}  // namespace

// A name of up to 35 characters stays as it is. A longer one gets every replacement that applies,
// not just enough of them: "(Fed to calves only)" to "(calves)" saves 12 characters, "high starch"
// to "high st." saves 3. The result may still be longer than 35; whether it fits is decided by
// fieldText when the record is filled.
std::string shortFeedName(std::string_view name) {
    std::string s(name);
    if (utf8CharCount(s) <= 35) return s;
    replaceAll(s, "(Fed to calves only)", "(calves)");
    replaceAll(s, "high starch", "high st.");
    replaceAll(s, "low starch", "low st.");
    replaceAll(s, "med starch", "med st.");
    return s;
}

std::string nasemCategory(std::string_view published) {
    const auto it = kNasemCategories.find(published);
    if (it == kNasemCategories.end())
        throw GeneratorError("unknown category \"" + std::string(published) + "\"");
    return it->second;
}

// Goes from a model code back to the published column. "Fd_RUP_CP" is first turned into the field
// FDRUP_BASE by the exception table, which is searched by its values, and then into the column
// "Fd_RUP_base" by the source table. A code in neither table is matched with the column names
// without regard to case.
std::string nasemPublishedColumn(const CsvTable& feeds, std::string_view code) {
    std::string field = asciiUpper(code);
    for (const auto& [name, abbr] : kNasemCodeExceptions)
        if (abbr == code) field = name;
    if (const auto it = kNasemSourceColumns.find(field); it != kNasemSourceColumns.end()) return it->second;
    for (const std::string& column : feeds.columns)
        if (asciiUpper(column) == field) return column;
    throw GeneratorError(feeds.fileName + ": no column for " + std::string(code));
}

// Needs the published English category and the full published name. After shortFeedName the marker
// may read "(calves)" and would no longer be found.
bool isCalfOnlyFeed(std::string_view category, std::string_view name) {
    return category == "Calf Liquid Feed" || name.find("(Fed to calves only)") != std::string_view::npos;
}

// Gives one record per published feed in index order, calf feeds included. The fields 0 to 5 are
// set by position, so a change to the matrix layout must be followed here, while the nutrient
// fields are filled through the list of source columns.
std::vector<ShippedTable> buildNasemLibrary(const CsvTable& csv, const CsvTable& descriptionCsv) {
    // The model's codes name the fields in mixed case, one of them by another name.
    LibraryBuild build(LibraryType::NASEM21, descriptionCsv,
                       [](const std::string& field, const std::string& abbr) {
                           const auto exception = kNasemCodeExceptions.find(field);
                           // An exception is binding: FDRUP_BASE accepts its special code only and
                           // does not fall back to the comparison by name.
                           if (exception != kNasemCodeExceptions.end()) return abbr == exception->second;
                           return asciiUpper(abbr) == field;
                       });
    auto& matrix = build.matrix;
    const auto& fields = matrix.fields;
    const std::size_t lead = build.lead;
    // The published column of each nutrient field: its exception, else the column of the same name.
    std::vector<std::string> sources;
    // Each turn adds exactly one entry or throws, so sources[c - lead] belongs to field c further
    // down. A field without a column stops the generator before a record is built.
    for (std::size_t c = lead; c < fields.size(); ++c) {
        if (const auto it = kNasemSourceColumns.find(fields[c].name); it != kNasemSourceColumns.end()) {
            sources.push_back(it->second);
            continue;
        }
        const auto same = std::find_if(csv.columns.begin(), csv.columns.end(), [&](const std::string& col) {
            return asciiUpper(col) == fields[c].name;
        });
        if (same == csv.columns.end())
            throw GeneratorError(csv.fileName + ": no column for " + fields[c].name);
        sources.push_back(*same);
    }
    const NutrientCells& cells = build.cells;

    std::set<std::string> names;
    for (const PublishedFeed& f : publishedFeeds(csv)) {
        // Fields that are not set below keep their empty value, so a blank published figure stays
        // blank in the library and does not become 0.
        std::vector<DbfValue> record(fields.size());
        std::string uid = f.text("UID");
        // The length is checked before the front of the UID is taken off, so that something is
        // left to store as the code.
        if (utf8CharCount(uid) <= 5)
            throw GeneratorError(where(f.name, "UID") + ": \"" + uid + "\" is too short");
        record[0] = fieldText(utf8Mid(uid, 5), fields[0], f.name);
        record[1] = f.index;
        const std::string name = shortFeedName(f.name);
        // Repeats are looked for after the shortening, because two different published names can
        // become the same one, for instance when they differ only in "high starch" and "high st.".
        if (!names.insert(name).second)
            throw GeneratorError(where(f.name, "FD_NAME") + ": repeated \"" + name + "\"");
        record[2] = fieldText(name, fields[2], f.name);
        record[3] = fieldText(nasemCategory(f.text("Fd_Category")), fields[3], f.name);
        record[4] = fieldText(isForage(f) ? "Kaba Yem" : "Kesif Yem", fields[4], f.name);
        const auto conc = f.number("Fd_Conc");
        // The texts themselves are compared, so "100.0" or a blank is refused and no mixed share
        // such as "50" gets in.
        if (!conc || (*conc != "100" && *conc != "0"))
            throw GeneratorError(where(f.name, "Fd_Conc") + ": not 100 or 0");
        record[5] = roundedNumberText(plainNumberValue(*conc), 0);
        // FD_PRICE stays blank: the user prices the feeds.
        for (std::size_t c = lead; c < fields.size(); ++c)
            if (const auto v = f.number(sources[c - lead])) record[c] = cells.cell(c, *v, f.name);
        matrix.records.push_back(std::move(record));
    }
    // tables() moves the matrix and the descriptions out of the build, so it has to be the last
    // use of `build` and of the references into it.
    return build.tables();
}

namespace {

// The English category of the NRC 2001 library: one spelling of by-products, one "Fat" for both fat
// supplements, the others as published.
std::string nrcCategory(std::string_view published) {
    nasemCategory(published);  // a category nobody knows stops here too
    if (published == "By-product/Other") return "By-Product/Other";
    if (published == "Fat Supplement" || published == "Fatty Acid Supplement") return "Fat";
    return std::string(published);
}

// The two fat categories are tested before the type, so a fat supplement keeps its fat class
// whatever its type says. nrcCategory merges both into "Fat" while this class keeps them apart,
// and the energy functions are given both.
std::string nrcEnergyClass(const PublishedFeed& f) {
    const std::string category = f.text("Fd_Category");
    if (category == "Fat Supplement") return "Fat";
    if (category == "Fatty Acid Supplement") return "Fatty Acid";
    return isForage(f) ? "Forage" : "Concentrate";
}

// One record being filled: nutrient values are stored as the library stores them and read
// back from there, so that every computed value follows from the stored ones.
class StoredRecord {
  public:
    // The fields and the cell writer are held by reference and belong to the LibraryBuild, which
    // must outlive the record. The build functions create one such record per feed inside their
    // loops.
    StoredRecord(const std::vector<DbfField>& fields, const NutrientCells& cells, std::string feed)
        : fields_(fields), cells_(cells), feed_(std::move(feed)), values_(fields.size()) {}

    // Without a number the field is left as it is; it is not cleared. With a number, an earlier
    // value is replaced.
    void put(std::string_view field, const std::optional<std::string>& number) {
        if (number)
            values_[fieldIndex(fields_, field)] = cells_.cell(fieldIndex(fields_, field), *number, feed_);
    }
    void put(std::string_view field, std::optional<double> v) {
        if (v) values_[fieldIndex(fields_, field)] = cells_.cell(fieldIndex(fields_, field), *v, feed_);
    }
    // The stored value; 0 for a blank one, as the NRC 2001 model reads it.
    double stored(std::string_view field) const {
        // Returns the rounded figure: a published 12.3456 in a nutrient with two decimals reads
        // back as 12.35. A field that has not been put yet also reads as 0, without an error, so
        // the order of the put calls matters; use text() where a blank must be told from a zero.
        return numberTextValue(asString(values_[fieldIndex(fields_, field)]));
    }
    // The stored text; empty or blanks for no value.
    std::string text(std::string_view field) const { return asString(values_[fieldIndex(fields_, field)]); }
    // Lets the caller set the descriptive fields directly and move the finished record out at the
    // end. After that move, stored() and text() must not be called.
    std::vector<DbfValue>& values() { return values_; }

  private:
    const std::vector<DbfField>& fields_;
    const NutrientCells& cells_;
    std::string feed_;
    std::vector<DbfValue> values_;
};

std::optional<double> divided(const std::optional<std::string>& number, double by) {
    if (!number) return std::nullopt;
    return plainNumberValue(*number) / by;
}

}  // namespace

// Works in steps that build on each other: copied figures, then digestibilities, then energies,
// each read back from what the steps before have stored. Moving a step up would not fail but would
// compute with zeros.
std::vector<ShippedTable> buildNrcLibrary(const CsvTable& csv, const CsvTable& descriptionCsv) {
    LibraryBuild build(LibraryType::NRC2001, descriptionCsv, sameName);
    auto& matrix = build.matrix;
    const auto& fields = matrix.fields;
    const NutrientCells& cells = build.cells;

    std::set<std::string> names;
    double code = 0;
    for (const PublishedFeed& f : publishedFeeds(csv)) {
        const std::string category = f.text("Fd_Category");
        // Skipped before the code is raised, so the codes run 1, 2, 3 without gaps, and before the
        // record is made, so calf feeds need not fit this library's fields.
        if (isCalfOnlyFeed(category, f.name)) continue;
        StoredRecord r(fields, cells, f.name);
        auto& record = r.values();
        record[0] = ++code;
        // Names are not shortened in this library; one that is too long for the field stops the
        // generator in fieldText.
        if (!names.insert(f.name).second) throw GeneratorError(where(f.name, "FEEDNAME") + ": repeated");
        record[1] = fieldText(f.name, fields[1], f.name);
        record[2] = fieldText(nrcCategory(category), fields[2], f.name);
        const std::string energyClass = nrcEnergyClass(f);
        record[3] = fieldText(energyClass, fields[3], f.name);
        std::string forage = "Concentrate";
        if (energyClass == "Forage") {
            const auto dm = f.number("Fd_DM");
            // Only feeds of the class Forage are divided by their dry matter: 70.9 gives "Wet", 71
            // gives "Dry", and a blank dry matter counts as "Dry". The fat classes keep
            // "Concentrate" even if the published type is Forage.
            forage = dm && plainNumberValue(*dm) < 71 ? "Wet" : "Dry";
        }
        record[4] = fieldText(forage, fields[4], f.name);

        for (const auto& [field, column] : kNrcCopied) r.put(field, f.number(column));
        // A published 5000 is stored as 5, and a blank stays blank because divided() then returns
        // nothing.
        r.put("VITA", divided(f.number("Fd_VitA"), 1000));
        r.put("VITD", divided(f.number("Fd_VitD"), 1000));
        for (const auto& field : kNrcWhollyAvailable) r.put(field, std::optional<double>(1.0));
        r.put("PAF", std::optional<double>(1.0));
        r.put("NFCDIGEST", std::optional<double>(kNrc2001NfcDigest));
        // The published percentage becomes a fraction, 73 to 0.73.
        r.put("FATDIGEST", divided(f.number("Fd_dcFA"), 100));
        const std::string englishCategory = nrcCategory(category);
        // Feeds of other categories keep this field blank, so the energy functions below get 0 as
        // their protein digestibility.
        if (englishCategory == "Animal Protein") r.put("CPDIGEST", divided(f.number("Fd_dcRUP"), 100));
        // Has to follow the copy loop, as it reads the stored NDF, NDFIP and lignin.
        r.put("NDFDIGEST", std::optional<double>(nrc2001NdfDigestibility(r.stored("NDF"), r.stored("NDFIP"),
                                                                         r.stored("LIGNIN"))));

        // The energy of a diet of this feed alone, eaten by a lactating cow at three and four times
        // maintenance, without the correction for fat.
        Nrc2001FeedComposition feed;
        feed.category = englishCategory;
        feed.eneqClass = energyClass;
        feed.paf = r.stored("PAF");
        feed.ndf = r.stored("NDF");
        feed.cp = r.stored("CP");
        feed.ndfip = r.stored("NDFIP");
        feed.adfip = r.stored("ADFIP");
        feed.ee = r.stored("EE");
        feed.ash = r.stored("ASH");
        feed.cpDigest = r.stored("CPDIGEST");
        feed.ndfDigest = r.stored("NDFDIGEST");
        feed.fatDigest = r.stored("FATDIGEST");
        const Nrc2001MaintenanceEnergy m = nrc2001MaintenanceEnergy(feed);
        // Both discounts start from the same maintenance TDN and are factors, not amounts: a TDN
        // of 70 with a factor of 0.92 gives 64.4 in TDN_ACTX.
        const double discount3 = nrc2001Discount(m.tdn, 3), discount4 = nrc2001Discount(m.tdn, 4);
        const auto at3 = nrc2001IntakeEnergy(feed, m.de, discount3, Nrc2001Animal::LactatingCow);
        const auto at4 = nrc2001IntakeEnergy(feed, m.de, discount4, Nrc2001Animal::LactatingCow);
        r.put("TDN", std::optional<double>(m.tdn));
        r.put("DE", std::optional<double>(m.de));
        r.put("TDN_ACTX", std::optional<double>(m.tdn * discount3));
        r.put("DISCDE", std::optional<double>(at3.discountedDe));
        r.put("MENG", std::optional<double>(at3.me));
        r.put("NEL", std::optional<double>(at3.nel));
        r.put("MEFORNEG", at3.meForNeg);
        r.put("NEM", std::optional<double>(at3.nem));
        r.put("NEG", std::optional<double>(at3.neg));
        // ME3X, NEL3X, NEM3X and NEG3X repeat the figures stored above as MENG, NEL, NEM and NEG,
        // so a change to one must be made to its twin. Four times maintenance supplies NEL4X only.
        r.put("ME3X", std::optional<double>(at3.me));
        r.put("NEL3X", std::optional<double>(at3.nel));
        r.put("NEL4X", std::optional<double>(at4.nel));
        r.put("NEM3X", std::optional<double>(at3.nem));
        r.put("NEG3X", std::optional<double>(at3.neg));
        matrix.records.push_back(std::move(record));
    }
    return build.tables();
}

namespace {

// The published feeds by UID.
std::map<std::string, PublishedFeed, std::less<>> feedsByUid(const CsvTable& csv) {
    // The map holds copies of the feeds, but each copy still points into the rows of `csv`, which
    // must therefore outlive the map.
    std::map<std::string, PublishedFeed, std::less<>> byUid;
    for (const PublishedFeed& f : publishedFeeds(csv)) byUid.emplace(f.text("UID"), f);
    return byUid;
}

// One feed of the own library's source: its name, group, example price, the published feed whose
// figures it takes, its INRA group and its crude fibre when one is given.
struct OwnFeed {
    std::string name;
    std::string group;
    std::string price;
    // Points into the map from feedsByUid, which must live as long as the own feeds do. The INRA
    // group below points into the list of inraGroups() and is later compared by address, not by
    // name.
    const PublishedFeed* published = nullptr;
    const InraGroup* inraGroup = nullptr;
    std::optional<std::string> crudeFibre;
};

// Checks each row and keeps the order of the source, which sets the running codes in the own
// library and the order of the feeds within a group in the INRA library.
std::vector<OwnFeed> ownFeeds(const CsvTable& own,
                              const std::map<std::string, PublishedFeed, std::less<>>& byUid) {
    std::vector<OwnFeed> feeds;
    std::set<std::string> names;
    for (const auto& row : own.rows) {
        OwnFeed f;
        auto text = [&](std::string_view column) { return trimText(row[own.column(column)]); };
        f.name = text("YM_ADI");
        if (f.name.empty()) throw GeneratorError(own.fileName + ": a feed without a name");
        if (!names.insert(f.name).second) throw GeneratorError(where(f.name, "YM_ADI") + ": repeated");
        f.group = text("GRUBU");
        if (f.group != "Kaba" && f.group != "Kesif")
            throw GeneratorError(where(f.name, "GRUBU") + ": \"" + f.group + "\" is neither Kaba nor Kesif");
        f.price = text("FIATI");
        // A price is required: a blank one has no digit and is refused.
        if (!isPlainNumber(f.price))
            throw GeneratorError(where(f.name, "FIATI") + ": \"" + f.price + "\" is no price");
        const std::string uid = text("NASEM_UID");
        const auto it = byUid.find(uid);
        // Nothing here demands that a UID is used once, so several own feeds may take their
        // figures from the same published feed.
        if (it == byUid.end())
            throw GeneratorError(where(f.name, "NASEM_UID") + ": no published feed " + uid);
        f.published = &it->second;
        const std::string inra = text("INRA_GRUBU");
        for (const InraGroup& g : inraGroups())
            if (g.group == inra) f.inraGroup = &g;
        if (!f.inraGroup)
            throw GeneratorError(where(f.name, "INRA_GRUBU") + ": unknown group \"" + inra + "\"");
        const std::string hs = text("HS");
        // The crude fibre is optional, unlike the price and the group; a blank leaves it unset and
        // the library field stays empty.
        if (!hs.empty()) {
            if (!isPlainNumber(hs))
                throw GeneratorError(where(f.name, "HS") + ": \"" + hs + "\" is no number");
            f.crudeFibre = hs;
        }
        feeds.push_back(std::move(f));
    }
    return feeds;
}

// Own-library fields copied from the published column that means the same.
const std::vector<std::pair<std::string_view, std::string_view>> kOwnCopied = {
    {"KM", "Fd_DM"},    {"HP", "Fd_CP"},        {"RUP", "Fd_RUP_base"}, {"ADF", "Fd_ADF"},
    {"NDF", "Fd_NDF"},  {"HY", "Fd_CFat"},      {"HK", "Fd_Ash"},       {"KALSIYUM", "Fd_Ca"},
    {"FOSFOR", "Fd_P"}, {"SODYUM", "Fd_Na"},    {"KLOR", "Fd_Cl"},      {"POTASYUM", "Fd_K"},
    {"SULFUR", "Fd_S"}, {"MAGNEZYUM", "Fd_Mg"}, {"CINKO", "Fd_Zn"},     {"COBALT", "Fd_Co"},
    {"BAKIR", "Fd_Cu"}, {"DEMIR", "Fd_Fe"},     {"MANGAN", "Fd_Mn"},    {"SELENYUM", "Fd_Se"},
    {"IYOT", "Fd_I"},   {"VITA", "Fd_VitA"},    {"VITD", "Fd_VitD"},    {"VITE", "Fd_VitE"},
};

// The energy values the estimation fills.
const std::vector<std::string_view> kOwnEnergies = {"TSBM", "ME_RU", "NE_Y", "NE_K", "NE_L"};

// INRA fields taken from a published column: the published value times the factor (% of dry
// matter to g/kg; trace minerals and vitamins unchanged).
struct InraSource {
    std::string_view field;
    std::string_view column;
    double factor;
};
const std::vector<InraSource> kInraCopied = {
    {"DM", "Fd_DM", 1},      {"CP", "Fd_CP", 10},    {"NDF", "Fd_NDF", 10},  {"ADF", "Fd_ADF", 10},
    {"STARCH", "Fd_St", 10}, {"EE", "Fd_CFat", 10},  {"FA", "Fd_FA", 10},    {"P", "Fd_P", 10},
    {"CA", "Fd_Ca", 10},     {"MG", "Fd_Mg", 10},    {"S", "Fd_S", 10},      {"NA", "Fd_Na", 10},
    {"K", "Fd_K", 10},       {"CL", "Fd_Cl", 10},    {"CU", "Fd_Cu", 1},     {"ZN", "Fd_Zn", 1},
    {"MN", "Fd_Mn", 1},      {"CO", "Fd_Co", 1},     {"SE", "Fd_Se", 1},     {"I", "Fd_I", 1},
    {"VITA", "Fd_VitA", 1},  {"VITD", "Fd_VitD", 1}, {"VITE", "Fd_VitE", 1},
};

// Answers every question with Yes: the generator runs the library's own commands unattended.
class YesPrompter final : public Prompter {
  public:
    // Messages are dropped, so a command run with this prompter has to be judged by its return
    // value.
    void show(MessageKind, std::string_view, std::string_view) override {}
    Answer ask(MessageKind, std::string_view, std::string_view, Buttons) override { return Answer::Yes; }
    void beep() override {}
};

// Pads to four digits: "AB" with 10 gives "AB0010". A longer number is not cut.
std::string inraCode(std::string_view prefix, unsigned number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return std::string(prefix) + digits;
}

}  // namespace

// Each own feed gets its published figures first and its energies from those. The record's fields
// are looked up by name, so their position in the matrix does not matter here.
std::vector<ShippedTable> buildOwnLibrary(const CsvTable& nasem, const CsvTable& own,
                                          const CsvTable& descriptionCsv) {
    LibraryBuild build(LibraryType::NQVZ27, descriptionCsv, sameName);
    auto& matrix = build.matrix;
    const auto& fields = matrix.fields;
    const std::size_t lead = build.lead;
    const NutrientCells& cells = build.cells;
    const auto byUid = feedsByUid(nasem);

    double code = 0;
    for (const OwnFeed& f : ownFeeds(own, byUid)) {
        StoredRecord r(fields, cells, f.name);
        auto& record = r.values();
        record[fieldIndex(fields, "KOD")] = ++code;
        record[fieldIndex(fields, "YM_ADI")] =
            fieldText(f.name, fields[fieldIndex(fields, "YM_ADI")], f.name);
        record[fieldIndex(fields, "FIATI")] = cells.cell(fieldIndex(fields, "FIATI"), f.price, f.name);
        record[fieldIndex(fields, "GRUBU")] = fieldText(f.group, fields[fieldIndex(fields, "GRUBU")], f.name);
        const PublishedFeed& p = *f.published;
        for (const auto& [field, column] : kOwnCopied) r.put(field, p.number(column));
        // Taken from the stored RUP so that the two shares still add up after rounding: with one
        // decimal, 35.26 is stored as 35.3 and RDP becomes 64.7. Without the test for a blank,
        // stored() would return 0 and RDP would wrongly be 100.
        if (const auto rup = p.number("Fd_RUP_base"))
            r.put("RDP", std::optional<double>(100.0 - r.stored("RUP")));

        const auto de = p.number("Fd_DE_Base");
        // A blank must not pass, because zero has a meaning of its own here: it marks a feed
        // without energy.
        if (!de) throw GeneratorError(where(p.name, "Fd_DE_Base") + ": blank");
        if (plainNumberValue(*de) == 0) {
            // A feed without digestible energy (a mineral) has none of the energy values.
            for (auto field : kOwnEnergies) r.put(field, std::optional<double>(0.0));
        } else {
            // Must be stored before the rows are collected, since the estimation sees only what
            // the record holds at that moment.
            r.put("TSBM", std::optional<double>(plainNumberValue(*de) / kDigestibleEnergyPerTdn));
            // The estimation reads the stored values; crude fibre is withheld, so that ME_RU follows
            // from TSBM (1.01 x DE - 0.45) on one basis with the other energies.
            FeedNutrientRows rows;
            // Hands over each nutrient field, blank ones included, with the description found at
            // the same position. HS is still blank at this point, which is how the crude fibre is
            // withheld.
            for (std::size_t c = lead; c < fields.size(); ++c) {
                const NutrientDescription& d = build.descriptions.records[c - lead];
                rows.push_back({d.abbreviation, d.unit, asString(record[c]), d.decimals});
            }
            estimateEnergyValues(rows, f.group);
            // Only fields that are still blank are filled, so neither a published figure nor TSBM
            // is overwritten by an estimate. HS is left out so that an estimated fibre cannot
            // appear in the library as if it had been given.
            for (const FeedNutrientRow& row : rows)
                if (row.abbreviation != "HS" && !isBlank(row.value) && isBlank(r.text(row.abbreviation)))
                    r.put(row.abbreviation, std::optional<std::string>(trimText(row.value)));
        }
        // Stored only now, after the estimation. Moving it up to the copied fields would let the
        // crude fibre into the energy values.
        r.put("HS", f.crudeFibre);
        matrix.records.push_back(std::move(record));
    }
    return build.tables();
}

// Goes through the INRA groups and takes the own feeds of each, so the library is ordered by group
// and KOD follows that order. The rows are collected separately because the DCAD command works on
// a complete LibraryTable.
std::vector<ShippedTable> buildInraLibrary(const CsvTable& nasem, const CsvTable& own,
                                           const CsvTable& descriptionCsv) {
    LibraryBuild build(
        LibraryType::INRA2018, descriptionCsv,
        [](const std::string& field, const std::string& abbr) { return asciiUpper(abbr) == field; });
    auto& matrix = build.matrix;
    const auto& fields = matrix.fields;
    const NutrientCells& cells = build.cells;
    const auto byUid = feedsByUid(nasem);
    const std::vector<OwnFeed> feeds = ownFeeds(own, byUid);

    std::vector<LibraryRow> rows;
    double code = 0;
    for (const InraGroup& group : inraGroups()) {
        // Starts again for each group, so the first feeds of a group end in 0010 and 0011, while
        // KOD runs on through all groups.
        unsigned number = 10;
        for (const OwnFeed& f : feeds) {
            // Compares addresses; ownFeeds took its pointers from the same list this loop walks
            // through.
            if (f.inraGroup != &group) continue;
            StoredRecord r(fields, cells, f.name);
            auto& record = r.values();
            auto text = [&](std::string_view field, std::string_view value) {
                record[fieldIndex(fields, field)] =
                    fieldText(value, fields[fieldIndex(fields, field)], f.name);
            };
            record[fieldIndex(fields, "KOD")] = ++code;
            text("INR_FKOD", inraCode(group.prefix, number++));
            text("GRUBU", group.group);
            text("YM_ADI", f.name);
            record[fieldIndex(fields, "FIATI")] = cells.cell(fieldIndex(fields, "FIATI"), f.price, f.name);
            const PublishedFeed& p = *f.published;
            for (const InraSource& s : kInraCopied) {
                const auto v = p.number(s.column);
                // The factor is applied to the published figure and the rounding comes after it: a
                // CP of 16.5 % is stored as 165 g/kg. A blank is not multiplied and stays blank.
                if (v) r.put(s.field, std::optional<double>(plainNumberValue(*v) * s.factor));
            }
            // Organic matter is the dry matter without its ash: 8.5 % ash gives 1000 - 85 = 915
            // g/kg. With a blank ash the field stays blank and does not become 1000.
            if (const auto ash = p.number("Fd_Ash"))
                r.put("OM", std::optional<double>(1000.0 - 10.0 * plainNumberValue(*ash)));
            rows.push_back(std::move(record));
        }
    }
    // The anion-cation difference as the library editor's command computes it.
    LibraryTable table(build.type, fields, std::move(rows), build.descriptions.records, build.lead);
    YesPrompter yes;
    // Run once the rows are complete. A false result is the only sign of failure that reaches this
    // point, so it stops the generator.
    if (!table.DCAD_HES(yes)) throw GeneratorError(matrix.fileName + ": no DCAD");
    // The command changes the table's own rows, so they have to be taken back from there before
    // the tables are handed over.
    matrix.records = table.rows();
    return build.tables();
}

// Returns eight tables, matrix before descriptions, in the order NASEM, NRC 2001, own library,
// INRA. The two feed sources are read once and kept until the end because the builds point into
// their rows; the returned tables hold their own data.
std::vector<ShippedTable> buildShippedTables(const std::filesystem::path& sources) {
    const CsvTable feeds = readCsv(sources / kNasemFeedsFile);
    const CsvTable own = readCsv(sources / kOwnFeedsFile);
    std::vector<ShippedTable> tables = buildNasemLibrary(feeds, readCsv(sources / kNasemDescriptionsFile));
    for (auto& t : buildNrcLibrary(feeds, readCsv(sources / kNrcDescriptionsFile)))
        tables.push_back(std::move(t));
    for (auto& t : buildOwnLibrary(feeds, own, readCsv(sources / kOwnDescriptionsFile)))
        tables.push_back(std::move(t));
    for (auto& t : buildInraLibrary(feeds, own, readCsv(sources / kInraDescriptionsFile)))
        tables.push_back(std::move(t));
    return tables;
}

void writeShippedTables(const std::vector<ShippedTable>& tables, const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error here; only a real failure sets `ec`.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw GeneratorError(folder.string() + ": " + ec.message());
    for (const auto& t : tables) {
        DbfTable writer;
        // The header date is a constant, so it does not change from one run of the generator to
        // the next. Each table gets a fresh writer, so nothing carries over between files.
        writer.setHeaderDate(kShippedTableDate);
        DbStatus error;
        // The first table that cannot be written ends the run; those before it stay in the folder.
        if (!rewriteTable(folder / t.fileName, t.fields, t.records, error, &writer))
            throw GeneratorError(t.fileName + ": " + error.description);
    }
}

}  // namespace navo::shipped
