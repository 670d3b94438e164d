#include "core/farms/farm_table.h"

#include <system_error>

#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/farms/farm_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/table_io.h"
#include "core/farms/user_table.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFarmTableName = "NQVZ_ISLETME.DBF";

void info(Prompter& prompter, const std::string& text) {
    prompter.show(MessageKind::Information, "Uyarı...", text);
}

// The fields of a record, in the order of the table's layout.
std::array<std::string FarmRecord::*, 9> recordFields() {
    return {&FarmRecord::OPERCODE, &FarmRecord::PRODUCER, &FarmRecord::ADRESS1,
            &FarmRecord::ADRESS2,  &FarmRecord::ADRESS3,  &FarmRecord::POSTCODE,
            &FarmRecord::TELNUMBR, &FarmRecord::FAXNUMBR, &FarmRecord::EMAIL};
}

FarmRecord recordOf(const farms::TableData& t, const farms::TableRow& row) {
    FarmRecord r;
    const auto layout = ISLTMLRDBFSTRUCT();
    const auto members = recordFields();
    for (std::size_t i = 0; i < members.size(); ++i)
        r.*members[i] = std::string(trimRightBlanks(farms::textOf(t, row, layout[i].name)));
    return r;
}

void putRecord(const farms::TableData& t, farms::TableRow& row, const FarmRecord& r, bool withCode) {
    const auto layout = ISLTMLRDBFSTRUCT();
    const auto members = recordFields();
    for (std::size_t i = withCode ? 0 : 1; i < members.size(); ++i)
        for (std::size_t c = 0; c < t.fields.size(); ++c)
            if (t.fields[c].name == layout[i].name) row[c] = std::string(trimRightBlanks(r.*members[i]));
}

// Opens the farm table for one operation and reads it whole (IDSERVEROPEN).
std::optional<farms::TableData> openFarmTable(const Folders& folders, Prompter& prompter) {
    const fs::path file = farmTablePath(folders);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        info(prompter, std::string(kFarmTableName) + " dosyası yok..!");
        return std::nullopt;
    }
    DbStatus err;
    auto t = farms::readTable(file, DbShare::Exclusive, err, prompter);
    if (!t) MESS2(prompter, std::string(kFarmTableName) + " veri dosyası açılamadı! : " + err.description);
    return t;
}

bool saveFarmTable(const Folders& folders, const farms::TableData& t, std::string* error) {
    DbStatus err;
    if (farms::writeTable(farmTablePath(folders), t.fields, t.rows, err)) return true;
    if (error) *error = err.description;
    return false;
}

farms::TableRow baseRow(const farms::TableData& t) {
    farms::TableRow row(t.fields.size());
    putRecord(t, row, baseFarmRecord(), true);
    return row;
}

}  // namespace

std::array<std::string_view, 8> farmLibraryTables() {
    std::array<std::string_view, 8> names;
    std::size_t i = 0;
    for (LibraryType type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NRC2001, LibraryType::NASEM21}) {
        names[i++] = libraryLayout(type).matrixFile;
        names[i++] = libraryLayout(type).descFile;
    }
    return names;
}

std::vector<DbfField> ISLTMLRDBFSTRUCT() {
    return {{"OPERCODE", 'C', 15, 0}, {"PRODUCER", 'C', 35, 0}, {"ADRESS1", 'C', 35, 0},
            {"ADRESS2", 'C', 35, 0},  {"ADRESS3", 'C', 35, 0},  {"POSTCODE", 'C', 15, 0},
            {"TELNUMBR", 'C', 15, 0}, {"FAXNUMBR", 'C', 15, 0}, {"EMAIL", 'C', 35, 0}};
}

FarmRecord baseFarmRecord() {
    FarmRecord r;
    r.OPERCODE = std::string(kBaseFarmCode);
    r.PRODUCER = "Temel İşletme";
    return r;
}

bool CREATEISLETDBF(const fs::path& file, Prompter& prompter) {
    farms::TableData t{ISLTMLRDBFSTRUCT(), {}};
    t.rows.push_back(baseRow(t));
    DbStatus err;
    if (farms::writeTable(file, t.fields, t.rows, err)) return true;
    MESS2(prompter, "Temel İşletme veritabanı oluşturma başarısız...");
    return false;
}

bool ISISLETMEEXIST(const Folders& folders, FarmState& farm, Prompter& prompter) {
    farm.lMoreFarms = false;
    std::error_code ec;
    if (!fs::exists(farmTablePath(folders), ec) &&
        !CREATEISLETDBF(folders.cDataRoot / std::string(kFarmTableName), prompter))
        return false;
    auto t = openFarmTable(folders, prompter);
    if (!t) return true;
    const std::size_t before = t->rows.size();
    std::erase_if(t->rows, [&](const farms::TableRow& row) { return isBlank(recordOf(*t, row).OPERCODE); });
    if (t->rows.size() != before) {
        std::string why;
        if (!saveFarmTable(folders, *t, &why))
            MESS2(prompter, std::string(kFarmTableName) + " veri dosyası yazılamadı! : " + why);
    }
    farm.lMoreFarms = t->rows.size() > 1;
    return true;
}

void farmStartupChecks(const Folders& folders, FarmState& farm, Prompter& prompter) {
    KONTPWDBF(folders, prompter);
    ISISLETMEEXIST(folders, farm, prompter);
    TEMRASDBFKONT(folders, prompter);
}

std::optional<std::vector<FarmRecord>> readFarms(const Folders& folders, Prompter& prompter) {
    const auto t = openFarmTable(folders, prompter);
    if (!t) return std::nullopt;
    std::vector<FarmRecord> out;
    for (const auto& row : t->rows) out.push_back(recordOf(*t, row));
    return out;
}

std::optional<std::vector<std::string>> loginFarmCodes(const Folders& folders, Prompter& prompter) {
    auto t = openFarmTable(folders, prompter);
    if (!t) return std::nullopt;
    if (t->rows.empty()) {
        t->rows.push_back(baseRow(*t));
        if (!saveFarmTable(folders, *t, nullptr)) {
            MESS2(prompter, "Temel İşletme veritabanına kayıt ekleme başarısız...");
            return std::nullopt;
        }
    }
    std::vector<std::string> codes;
    for (const auto& row : t->rows) {
        std::string code = farms::trimmed(recordOf(*t, row).OPERCODE);
        if (!code.empty()) codes.push_back(std::move(code));
    }
    return codes;
}

bool logInFarm(Folders& folders, FarmState& farm, Prompter& prompter, std::string_view code) {
    const std::string c = farms::trimmed(code);
    if (!isFolderSafeCode(c)) {
        MESS2(prompter, "\"" + c + "\" işletme kodu bir klasör adı olamaz!");
        return false;
    }
    selectFarm(folders, farm, c);
    return true;
}

std::optional<std::size_t> refuseUnheldFarmText(Prompter& prompter, const FarmRecord& record) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"İşletme kodu", &record.OPERCODE}, {"İşletmeci", &record.PRODUCER}, {"Adres", &record.ADRESS1},
        {"Adres", &record.ADRESS2},         {"Adres", &record.ADRESS3},      {"Posta kodu", &record.POSTCODE},
        {"Telefon", &record.TELNUMBR},      {"Fax", &record.FAXNUMBR},       {"E_Mail", &record.EMAIL}};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        if (cp1254Unheld(*fields[i].second) != std::string_view::npos) {
            info(prompter, cp1254UnheldRefusal(fields[i].first, *fields[i].second, "işletme tablosuna"));
            return i;
        }
    return std::nullopt;
}

bool writeBaseFarm(const Folders& folders, Prompter& prompter, const FarmRecord& record) {
    if (refuseUnheldFarmText(prompter, record)) return false;
    auto t = openFarmTable(folders, prompter);
    if (!t) return false;
    if (t->rows.empty()) t->rows.push_back(baseRow(*t));
    putRecord(*t, t->rows.front(), record, false);
    std::string why;
    if (saveFarmTable(folders, *t, &why)) return true;
    MESS2(prompter, std::string(kFarmTableName) + " veri dosyası yazılamadı! : " + why);
    return false;
}

NewFarmCheck checkNewFarm(const Folders& folders, Prompter& prompter, const FarmRecord& record,
                          std::string* safeCode) {
    if (isBlank(record.OPERCODE)) return NewFarmCheck::EmptyCode;
    if (isBlank(record.PRODUCER)) return NewFarmCheck::EmptyProducer;
    const FarmCode code = makeFarmCode(record.OPERCODE);
    if (code.fault != FarmCodeFault::None) {
        info(prompter, farmCodeFaultText(code.fault));
        return NewFarmCheck::BadCode;
    }
    const auto farms = readFarms(folders, prompter);
    if (!farms) return NewFarmCheck::TableError;
    // A code taken by a farm, or whose folder already holds a farm's register, names an existing farm.
    bool taken = sameFarmFolder(code.code, kBaseFarmCode);
    for (const auto& f : *farms) taken = taken || sameFarmFolder(f.OPERCODE, code.code);
    if (const auto folder = findFileNoCase(farmsFolderOf(folders.cDataRoot), code.code))
        taken = taken || findFileNoCase(*folder, code.code + ".DBF").has_value();
    if (taken) {
        info(prompter, "Girilen işletme kodu mevcut!");
        return NewFarmCheck::CodeTaken;
    }
    if (safeCode) *safeCode = code.code;
    return NewFarmCheck::Ok;
}

bool createFarm(Folders& folders, FarmState& farm, Prompter& prompter, const FarmRecord& record) {
    if (refuseUnheldFarmText(prompter, record)) return false;
    std::string code;
    if (checkNewFarm(folders, prompter, record, &code) != NewFarmCheck::Ok) return false;
    const std::string typedCode = farms::trimmed(record.OPERCODE);

    // Folders first; those this call makes are taken back when the farm cannot be completed.
    const fs::path farmsFolder = farmsFolderOf(folders.cDataRoot);
    const fs::path farmFolder = farmFolderOf(folders.cDataRoot, code);
    std::vector<fs::path> made, madeFiles;
    const auto undo = [&] {
        std::error_code ec;
        for (const fs::path& f : madeFiles) fs::remove(f, ec);
        for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
    };
    for (const fs::path& dir : {farmsFolder, farmFolder, dataFolderOf(farmFolder)}) {
        std::error_code ec;
        if (ISDIR(dir)) continue;
        if (!fs::create_directory(dir, ec) || ec) {
            MESS2(prompter, dir.string() + ": " + (ec ? ec.message() : std::string("klasör oluşturulamadı")));
            undo();
            return false;
        }
        made.push_back(dir);
    }

    const fs::path registerFile = farmFolder / (code + ".DBF");
    if (!CREATEISLRKDBF(registerFile, prompter)) {
        info(prompter, registerFile.filename().string() +
                           "  işletme veritabanı oluşturulamadı!\n\nSonra tekrar deneyiniz...");
        undo();
        return false;
    }
    madeFiles.push_back(registerFile);

    // The tables that could not be copied are told in one notice, not one box each.
    std::vector<std::string> notCopied;
    for (std::string_view name : farmLibraryTables()) {
        const fs::path target = farmFolder / std::string(name);
        if (findFileNoCase(farmFolder, name)) continue;  // never replace a table the folder holds
        const auto source = findFileNoCase(folders.cDataRoot, name);
        if (source && SFCOPY(*source, target))
            madeFiles.push_back(target);
        else
            notCopied.emplace_back(name);
    }
    if (notCopied.size() == 1)
        info(prompter,
             notCopied.front() +
                 " veritabanı yeni işletmeye aktarılamadı!\n\nYedekleme servisinden yararlanınız...");
    else if (!notCopied.empty())
        info(prompter, "Şu veritabanları yeni işletmeye aktarılamadı!\n\n" + joinLines(notCopied) +
                           "\n\nYedekleme servisinden yararlanınız...");

    auto t = openFarmTable(folders, prompter);
    bool written = false;
    if (t) {
        farms::TableRow row(t->fields.size());
        // The record keeps the code as typed: it is the farm's name wherever the program shows one.
        FarmRecord stored = record;
        stored.OPERCODE = typedCode;
        putRecord(*t, row, stored, true);
        t->rows.push_back(std::move(row));
        written = saveFarmTable(folders, *t, nullptr);
        if (!written) MESS2(prompter, "İşletme kaydı yapılamadı!\n\nSonra tekrar deneyiniz...");
    }
    if (!written) {
        undo();
        return false;
    }

    selectFarm(folders, farm, typedCode);
    farm.lMoreFarms = true;
    if (typedCode != code)
        info(prompter, "\"" + typedCode + "\" işletmesinin klasörü ve rasyon kayıtları \"" + code +
                           "\" koduyla saklandı.");
    return true;
}

}  // namespace navo
