#include "shipped_libraries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/common/ascii_case.h"
#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/db/table_rewrite.h"
#include "core/library/library_table.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nrc/nrc2001_feed_energy.h"

namespace navo::shipped {

namespace {

// Units a description record may name: shares that the unit conversion turns into daily amounts
// ("%" of dry matter, "%HP" of crude protein, "%NDF" of NDF), and units it leaves as they are.
const std::set<std::string, std::less<>> kUnits = {"%",     "%HP",        "%NDF", "Mcal/kg", "mg/kg",
                                                   "IU/kg", "1000 IU/kg", "%YA",  "%/saat",  "oran"};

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
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

double plainNumberValue(std::string_view t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Where a value stands: "feed "<name>", column <column>", or a description record's label and column.
std::string where(std::string_view feed, std::string_view column) {
    if (feed.find(" record ") != std::string_view::npos)
        return std::string(feed) + ", column " + std::string(column);
    return "feed \"" + std::string(feed) + "\", column " + std::string(column);
}

// A text for a character field: stops when it is longer than the field or holds a character the
// table's code page lacks. Nothing is ever cut.
std::string fieldText(std::string_view text, const DbfField& field, std::string_view feed) {
    if (utf8CharCount(text) > field.width)
        throw GeneratorError(where(feed, field.name) + ": \"" + std::string(text) + "\" is longer than " +
                             std::to_string(field.width) + " characters");
    if (cp1254ToUtf8(utf8ToCp1254(text)) != text)
        throw GeneratorError(where(feed, field.name) + ": \"" + std::string(text) +
                             "\" holds a character outside Windows-1254");
    return std::string(text);
}

std::size_t fieldIndex(const std::vector<DbfField>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return i;
    throw GeneratorError("no field " + std::string(name));
}

// A library's nutrient descriptions from its source table: one record per nutrient field of the
// matrix, in field order. `fitsField(field, abbr)` tells whether a field's record may carry that ABRRE.
struct Descriptions {
    std::vector<NutrientDescription> records;
    ShippedTable table;
};

template <class FitsField>
Descriptions readDescriptions(const CsvTable& csv, LibraryType type,
                              const std::vector<DbfField>& matrixFields, std::size_t leadFields,
                              FitsField fitsField) {
    const LibraryLayout& layout = libraryLayout(type);
    const std::size_t cNum = csv.column("NUM"), cName = csv.column("NAME"), cAbbr = csv.column("ABRRE"),
                      cUnit = csv.column("UNIT"), cDecim = csv.column("DECIM");
    const std::size_t nutrients = matrixFields.size() - leadFields;
    if (csv.rows.size() != nutrients)
        throw GeneratorError(csv.fileName + ": " + std::to_string(csv.rows.size()) + " records for " +
                             std::to_string(nutrients) + " nutrient fields");
    Descriptions d;
    d.table.fileName = std::string(layout.descFile);
    d.table.fields = descriptionFieldList();
    const unsigned shown = libraryEditorLayout(type).nutrientDecimals;
    std::set<std::string> codes;
    for (std::size_t k = 0; k < nutrients; ++k) {
        const auto& row = csv.rows[k];
        const DbfField& field = matrixFields[leadFields + k];
        const std::string record = csv.fileName + " record " + std::to_string(k + 1);
        auto text = [&](std::size_t column, std::string_view name) {
            return fieldText(trimText(row[column]), d.table.fields[fieldIndex(d.table.fields, name)], record);
        };
        const std::string name = text(cName, "NAME"), abbr = text(cAbbr, "ABRRE"), unit = text(cUnit, "UNIT");
        const std::string num = trimText(row[cNum]), decim = trimText(row[cDecim]);
        if (num != std::to_string(k + 1)) throw GeneratorError(where(record, "NUM") + ": \"" + num + "\"");
        if (decim.size() != 1 || decim[0] < '0' || decim[0] > static_cast<char>('0' + shown))
            throw GeneratorError(where(record, "DECIM") + ": \"" + decim + "\" is not 0 to " +
                                 std::to_string(shown));
        if (!fitsField(field.name, abbr))
            throw GeneratorError(where(record, "ABRRE") + ": \"" + abbr + "\" does not name field " +
                                 field.name);
        if (!codes.insert(asciiUpper(abbr)).second)
            throw GeneratorError(where(record, "ABRRE") + ": repeated");
        if (!kUnits.contains(unit))
            throw GeneratorError(where(record, "UNIT") + ": unknown unit \"" + unit + "\"");
        const unsigned decimals = static_cast<unsigned>(decim[0] - '0');
        d.records.push_back({static_cast<double>(k + 1), name, abbr, unit, decimals});
        d.table.records.push_back(
            {static_cast<double>(k + 1), name, abbr, unit, static_cast<double>(decimals)});
    }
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
    NutrientCells(LibraryType type, const std::vector<DbfField>& fields, std::vector<NutrientDescription> d,
                  std::size_t leadFields)
        : table_(type, fields, {}, std::move(d), leadFields) {}

    // The stored text of `number` (plain decimal text) in `column`.
    std::string cell(std::size_t column, std::string_view number, std::string_view feed) const {
        auto text = table_.normaliseCell(column, number);
        if (!text)
            throw GeneratorError(where(feed, table_.fields()[column].name) + ": " + std::string(number) +
                                 " does not fit " + std::to_string(kNumberWidth) + " characters");
        return *text;
    }
    std::string cell(std::size_t column, double v, std::string_view feed) const {
        if (!std::isfinite(v))
            throw GeneratorError(where(feed, table_.fields()[column].name) + ": no finite value");
        return cell(column, formatFixed(v, 12), feed);
    }

  private:
    LibraryTable table_;
};

// One published feed: its row and the table it comes from.
struct PublishedFeed {
    const CsvTable* csv;
    const std::vector<std::string>* row;
    std::string name;
    double index = 0;

    std::string text(std::string_view column) const { return trimText((*row)[csv->column(column)]); }
    // A published number; nothing when blank. Text that is no plain number stops the generator.
    std::optional<std::string> number(std::string_view column) const {
        std::string t = text(column);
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
        if (f.index < 1 || f.index > 9999 || f.index != std::floor(f.index))
            throw GeneratorError(where(f.name, "Fd_Index") + ": " + *index + " is no feed index");
        if (!indexes.insert(f.index).second) throw GeneratorError(where(f.name, "Fd_Index") + ": repeated");
        if (!uids.insert(f.text("UID")).second) throw GeneratorError(where(f.name, "UID") + ": repeated");
        feeds.push_back(f);
    }
    std::sort(feeds.begin(), feeds.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    return feeds;
}

bool isForage(const PublishedFeed& f) {
    const std::string type = f.text("Fd_Type");
    if (type != "Forage" && type != "Concentrate")
        throw GeneratorError(where(f.name, "Fd_Type") + ": unknown type \"" + type + "\"");
    return type == "Forage";
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

}  // namespace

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

bool isCalfOnlyFeed(std::string_view category, std::string_view name) {
    return category == "Calf Liquid Feed" || name.find("(Fed to calves only)") != std::string_view::npos;
}

std::vector<ShippedTable> buildNasemLibrary(const CsvTable& csv, const CsvTable& descriptionCsv) {
    const LibraryType type = LibraryType::NASEM21;
    const LibraryLayout& layout = libraryLayout(type);
    ShippedTable matrix{std::string(layout.matrixFile), NASMAT_STRUCTCREATE(), {}};
    const auto& fields = matrix.fields;
    const std::size_t lead = layout.leadFields;
    // The model's codes name the fields in mixed case, one of them by another name.
    auto descriptions = readDescriptions(descriptionCsv, type, fields, lead,
                                         [](const std::string& field, const std::string& abbr) {
                                             const auto exception = kNasemCodeExceptions.find(field);
                                             if (exception != kNasemCodeExceptions.end())
                                                 return abbr == exception->second;
                                             return asciiUpper(abbr) == field;
                                         });
    // The published column of each nutrient field: its exception, else the column of the same name.
    std::vector<std::string> sources;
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
    const NutrientCells cells(type, fields, descriptions.records, lead);

    std::set<std::string> names;
    for (const PublishedFeed& f : publishedFeeds(csv)) {
        std::vector<DbfValue> record(fields.size());
        std::string uid = f.text("UID");
        if (utf8CharCount(uid) <= 5)
            throw GeneratorError(where(f.name, "UID") + ": \"" + uid + "\" is too short");
        record[0] = fieldText(utf8Mid(uid, 5), fields[0], f.name);
        record[1] = f.index;
        const std::string name = shortFeedName(f.name);
        if (!names.insert(name).second)
            throw GeneratorError(where(f.name, "FD_NAME") + ": repeated \"" + name + "\"");
        record[2] = fieldText(name, fields[2], f.name);
        record[3] = fieldText(nasemCategory(f.text("Fd_Category")), fields[3], f.name);
        record[4] = fieldText(isForage(f) ? "Kaba Yem" : "Kesif Yem", fields[4], f.name);
        const auto conc = f.number("Fd_Conc");
        if (!conc || (*conc != "100" && *conc != "0"))
            throw GeneratorError(where(f.name, "Fd_Conc") + ": not 100 or 0");
        record[5] = roundedNumberText(plainNumberValue(*conc), 0);
        // FD_PRICE stays blank: the user prices the feeds.
        for (std::size_t c = lead; c < fields.size(); ++c)
            if (const auto v = f.number(sources[c - lead])) record[c] = cells.cell(c, *v, f.name);
        matrix.records.push_back(std::move(record));
    }
    return {std::move(matrix), std::move(descriptions.table)};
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

std::string nrcEnergyClass(const PublishedFeed& f) {
    const std::string category = f.text("Fd_Category");
    if (category == "Fat Supplement") return "Fat";
    if (category == "Fatty Acid Supplement") return "Fatty Acid";
    return isForage(f) ? "Forage" : "Concentrate";
}

// One NRC 2001 record being filled: nutrient values are stored as the library stores them and read
// back from there, so that every computed value follows from the stored ones.
class NrcRecord {
  public:
    NrcRecord(const std::vector<DbfField>& fields, const NutrientCells& cells, std::string feed)
        : fields_(fields), cells_(cells), feed_(std::move(feed)), values_(fields.size()) {}

    void put(std::string_view field, const std::optional<std::string>& number) {
        if (number)
            values_[fieldIndex(fields_, field)] = cells_.cell(fieldIndex(fields_, field), *number, feed_);
    }
    void put(std::string_view field, std::optional<double> v) {
        if (v) values_[fieldIndex(fields_, field)] = cells_.cell(fieldIndex(fields_, field), *v, feed_);
    }
    // The stored value; 0 for a blank one, as the NRC 2001 model reads it.
    double stored(std::string_view field) const {
        return numberTextValue(asString(values_[fieldIndex(fields_, field)]));
    }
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

std::vector<ShippedTable> buildNrcLibrary(const CsvTable& csv, const CsvTable& descriptionCsv) {
    const LibraryType type = LibraryType::NRC2001;
    const LibraryLayout& layout = libraryLayout(type);
    ShippedTable matrix{std::string(layout.matrixFile), NRCMAT_STRUCTCREATE(), {}};
    const auto& fields = matrix.fields;
    const std::size_t lead = layout.leadFields;
    auto descriptions =
        readDescriptions(descriptionCsv, type, fields, lead,
                         [](const std::string& field, const std::string& abbr) { return abbr == field; });
    const NutrientCells cells(type, fields, descriptions.records, lead);

    std::set<std::string> names;
    double code = 0;
    for (const PublishedFeed& f : publishedFeeds(csv)) {
        const std::string category = f.text("Fd_Category");
        if (isCalfOnlyFeed(category, f.name)) continue;
        NrcRecord r(fields, cells, f.name);
        auto& record = r.values();
        record[0] = ++code;
        if (!names.insert(f.name).second) throw GeneratorError(where(f.name, "FEEDNAME") + ": repeated");
        record[1] = fieldText(f.name, fields[1], f.name);
        record[2] = fieldText(nrcCategory(category), fields[2], f.name);
        const std::string energyClass = nrcEnergyClass(f);
        record[3] = fieldText(energyClass, fields[3], f.name);
        std::string forage = "Concentrate";
        if (energyClass == "Forage") {
            const auto dm = f.number("Fd_DM");
            forage = dm && plainNumberValue(*dm) < 71 ? "Wet" : "Dry";
        }
        record[4] = fieldText(forage, fields[4], f.name);

        for (const auto& [field, column] : kNrcCopied) r.put(field, f.number(column));
        r.put("VITA", divided(f.number("Fd_VitA"), 1000));
        r.put("VITD", divided(f.number("Fd_VitD"), 1000));
        for (const auto& field : kNrcWhollyAvailable) r.put(field, std::optional<double>(1.0));
        r.put("PAF", std::optional<double>(1.0));
        r.put("NFCDIGEST", std::optional<double>(kNrc2001NfcDigest));
        r.put("FATDIGEST", divided(f.number("Fd_dcFA"), 100));
        const std::string englishCategory = nrcCategory(category);
        if (englishCategory == "Animal Protein") r.put("CPDIGEST", divided(f.number("Fd_dcRUP"), 100));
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
        r.put("ME3X", std::optional<double>(at3.me));
        r.put("NEL3X", std::optional<double>(at3.nel));
        r.put("NEL4X", std::optional<double>(at4.nel));
        r.put("NEM3X", std::optional<double>(at3.nem));
        r.put("NEG3X", std::optional<double>(at3.neg));
        matrix.records.push_back(std::move(record));
    }
    return {std::move(matrix), std::move(descriptions.table)};
}

std::vector<ShippedTable> buildShippedTables(const std::filesystem::path& sources) {
    const CsvTable feeds = readCsv(sources / kNasemFeedsFile);
    std::vector<ShippedTable> tables = buildNasemLibrary(feeds, readCsv(sources / kNasemDescriptionsFile));
    for (auto& t : buildNrcLibrary(feeds, readCsv(sources / kNrcDescriptionsFile)))
        tables.push_back(std::move(t));
    return tables;
}

void writeShippedTables(const std::vector<ShippedTable>& tables, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw GeneratorError(folder.string() + ": " + ec.message());
    for (const auto& t : tables) {
        DbfTable writer;
        writer.setHeaderDate(kShippedTableDate);
        DbStatus error;
        if (!rewriteTable(folder / t.fileName, t.fields, t.records, error, &writer))
            throw GeneratorError(t.fileName + ": " + error.description);
    }
}

}  // namespace navo::shipped
