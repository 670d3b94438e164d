#include "core/farms/farm_table.h"

#include <algorithm>
#include <system_error>

#include "core/common/deferred_prompter.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/farms/farm_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/table_io.h"
#include "core/farms/user_table.h"
#include "core/library/library_change.h"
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

// The farm table's lock, held by each of its writers from its read to its write (the farm table's writers
// hold it for a moment, a new farm for the copies of its libraries too). Nothing after a message while
// another program's writer keeps it.
std::optional<RecordLock> holdFarmTable(const Folders& folders, Prompter& prompter) {
    if (auto lock = farms::holdTable(farmTablePath(folders), 50)) return lock;
    MESS2(prompter, std::string(kFarmTableName) +
                        " işletme tablosuna şu anda başka bir program yazıyor; değişiklik kaydedilmedi."
                        "\n\nBiraz sonra tekrar deneyiniz.");
    return std::nullopt;
}

// Runs `work`, a writer that holds the farm table, with the messages it shows kept until it has let the
// table go: no message box keeps other programs' writers waiting.
bool underFarmTableHold(Prompter& prompter, const std::function<bool(Prompter&)>& work) {
    DeferredPrompter held(prompter);
    const bool done = work(held);
    held.replay();
    return done;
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

namespace {

bool checkFarmTableHeld(const Folders& folders, FarmState& farm, Prompter& prompter) {
    // The table is created and cleaned under its lock, so that no other program's new farm is written
    // between this read and this write. While another program writes it, this start writes nothing and
    // only reads it.
    const auto hold = farms::holdTable(farmTablePath(folders), 50);
    std::error_code ec;
    if (hold && !fs::exists(farmTablePath(folders), ec) &&
        !CREATEISLETDBF(folders.cDataRoot / std::string(kFarmTableName), prompter))
        return false;
    auto t = openFarmTable(folders, prompter);
    if (!t) return true;
    const std::size_t before = t->rows.size();
    std::erase_if(t->rows, [&](const farms::TableRow& row) { return isBlank(recordOf(*t, row).OPERCODE); });
    if (hold && t->rows.size() != before) {
        std::string why;
        if (!saveFarmTable(folders, *t, &why))
            MESS2(prompter, std::string(kFarmTableName) + " veri dosyası yazılamadı! : " + why);
    }
    farm.lMoreFarms = t->rows.size() > 1;
    return true;
}

// The base farm's record put into an empty farm table, read again under its lock: another program may
// have written it meanwhile.
std::optional<farms::TableData> addBaseRecordHeld(const Folders& folders, Prompter& prompter) {
    const auto hold = holdFarmTable(folders, prompter);
    if (!hold) return std::nullopt;
    auto t = openFarmTable(folders, prompter);
    if (!t || !t->rows.empty()) return t;
    t->rows.push_back(baseRow(*t));
    if (saveFarmTable(folders, *t, nullptr)) return t;
    MESS2(prompter, "Temel İşletme veritabanına kayıt ekleme başarısız...");
    return std::nullopt;
}

}  // namespace

bool ISISLETMEEXIST(const Folders& folders, FarmState& farm, Prompter& prompter) {
    farm.lMoreFarms = false;
    return underFarmTableHold(prompter,
                              [&](Prompter& held) { return checkFarmTableHeld(folders, farm, held); });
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
        DeferredPrompter held(prompter);
        t = addBaseRecordHeld(folders, held);
        held.replay();
        if (!t) return std::nullopt;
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

namespace {

bool writeBaseFarmHeld(const Folders& folders, Prompter& prompter, const FarmRecord& record) {
    // Read under the table's lock: only the base farm's record changes, every other record stays as
    // another program may just have written it.
    const auto hold = holdFarmTable(folders, prompter);
    if (!hold) return false;
    auto t = openFarmTable(folders, prompter);
    if (!t) return false;
    if (t->rows.empty()) t->rows.push_back(baseRow(*t));
    putRecord(*t, t->rows.front(), record, false);
    std::string why;
    if (saveFarmTable(folders, *t, &why)) return true;
    MESS2(prompter, std::string(kFarmTableName) + " veri dosyası yazılamadı! : " + why);
    return false;
}

}  // namespace

bool writeBaseFarm(const Folders& folders, Prompter& prompter, const FarmRecord& record) {
    if (refuseUnheldFarmText(prompter, record)) return false;
    return underFarmTableHold(prompter,
                              [&](Prompter& held) { return writeBaseFarmHeld(folders, held, record); });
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

namespace {

// The data root's library pairs held against other programs' changes (a restore, a rebuild) while a new
// farm copies them, once a change of them that a crash interrupted is ended. Nothing, after a message,
// while another program is changing one of them. A pair whose interrupted change could not be ended
// (told) is left out: `skipped` gets its type.
std::optional<std::vector<LibraryHold>> holdBaseLibraries(const Folders& folders, Prompter& prompter,
                                                          std::vector<LibraryType>& skipped) {
    std::vector<LibraryHold> holds;
    for (LibraryType type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NRC2001, LibraryType::NASEM21}) {
        const bool ended = endUnfinishedChange(prompter, folders.cDataRoot, type, {}, true);
        LibraryHold hold = LibraryHold::take(folders.cDataRoot, type, LibraryHold::Kind::Read);
        if (!holdAvailable(prompter, hold)) return std::nullopt;
        if (!ended) skipped.push_back(type);
        holds.push_back(std::move(hold));
    }
    return holds;
}

// Copies a library pair of the data root into the new farm's folder as one change (library_change.h),
// so that a crash leaves both tables or neither; a table the folder holds already is never replaced,
// and a table alone (its pair partner missing in the data root or present in the folder) is copied by
// itself. The tables copied go to `made`, the others to `notCopied`.
void copyLibraryPair(const Folders& folders, const fs::path& farmFolder, LibraryType type,
                     std::vector<fs::path>& made, std::vector<std::string>& notCopied) {
    const LibraryLayout& layout = libraryLayout(type);
    std::vector<ChangedFile> files;
    for (std::string_view name : {layout.matrixFile, layout.descFile}) {
        if (findFileNoCase(farmFolder, name)) continue;
        if (const auto source = findFileNoCase(folders.cDataRoot, name))
            files.push_back(ChangedFile::copy(farmFolder / std::string(name), *source));
        else
            notCopied.emplace_back(name);
    }
    if (files.size() == 2) {
        const LibraryHold hold = LibraryHold::take(farmFolder, type, LibraryHold::Kind::Change);
        if (!hold.busy() && changeLibraryFiles(hold, files) == ChangeOutcome::Done) {
            for (const ChangedFile& f : files) made.push_back(f.file);
            return;
        }
    } else if (files.size() == 1 && SFCOPY(files.front().source, files.front().file)) {
        made.push_back(files.front().file);
        return;
    }
    for (const ChangedFile& f : files) notCopied.push_back(f.file.filename().string());
}

// Copies the library pairs of the data root that `farmFolder` lacks (held by holdBaseLibraries; a pair in
// `skipped` is not copied); the tables copied go to `made`. The tables that could not be copied are told
// in one notice, not one box each, as tables not carried `where` ("yeni işletmeye").
void copyFarmLibraries(const Folders& folders, Prompter& prompter, const fs::path& farmFolder,
                       const std::vector<LibraryType>& skipped, std::vector<fs::path>& made,
                       std::string_view where) {
    std::vector<std::string> notCopied;
    for (LibraryType type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NRC2001, LibraryType::NASEM21}) {
        if (std::find(skipped.begin(), skipped.end(), type) == skipped.end()) {
            copyLibraryPair(folders, farmFolder, type, made, notCopied);
            continue;
        }
        for (std::string_view name : {libraryLayout(type).matrixFile, libraryLayout(type).descFile})
            if (!findFileNoCase(farmFolder, name)) notCopied.emplace_back(name);
    }
    const std::string to(where);
    if (notCopied.size() == 1)
        info(prompter, notCopied.front() + " veritabanı " + to +
                           " aktarılamadı!\n\nYedekleme servisinden yararlanınız...");
    else if (!notCopied.empty())
        info(prompter, "Şu veritabanları " + to + " aktarılamadı!\n\n" + joinLines(notCopied) +
                           "\n\nYedekleme servisinden yararlanınız...");
}

bool createFarmHeld(Folders& folders, FarmState& farm, Prompter& prompter, const FarmRecord& record,
                    const std::function<void()>& beforeSave) {
    // The farm table is held from the check of the code to the record's write: no other program writes
    // the table in between, nor makes a farm of the same code.
    const auto tableHold = holdFarmTable(folders, prompter);
    if (!tableHold) return false;
    std::string code;
    if (checkNewFarm(folders, prompter, record, &code) != NewFarmCheck::Ok) return false;
    const std::string typedCode = farms::trimmed(record.OPERCODE);
    std::vector<LibraryType> skipped;
    const auto libraryHolds = holdBaseLibraries(folders, prompter, skipped);
    if (!libraryHolds) return false;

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

    copyFarmLibraries(folders, prompter, farmFolder, skipped, madeFiles, "yeni işletmeye");

    if (beforeSave) beforeSave();
    // Read again at the write, under the lock held since the check: the record is added to the table
    // as it is now.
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

}  // namespace

bool createFarm(Folders& folders, FarmState& farm, Prompter& prompter, const FarmRecord& record,
                const std::function<void()>& beforeSave) {
    if (refuseUnheldFarmText(prompter, record)) return false;
    return underFarmTableHold(
        prompter, [&](Prompter& held) { return createFarmHeld(folders, farm, held, record, beforeSave); });
}

std::vector<std::string> unlistedFarmFolders(const Folders& folders) {
    // Read under the table's lock, which a new farm keeps from its folder's making to its record's write:
    // the folder of a farm another program is making now is not taken for a lost one. While another
    // program keeps the lock, nothing is named this time.
    const auto hold = farms::holdTable(farmTablePath(folders), 50);
    if (!hold) return {};
    SilentPrompter quiet;
    const auto farms = readFarms(folders, quiet);
    if (!farms) return {};
    // Each record's folder is looked up once (a look may read the farms' folder), not once per folder.
    std::vector<std::string> listedFolders;
    listedFolders.reserve(farms->size());
    for (const FarmRecord& f : *farms) listedFolders.push_back(farmFolderName(folders.cDataRoot, f.OPERCODE));
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(farmsFolderOf(folders.cDataRoot), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code kind;
        if (!it->is_directory(kind)) continue;
        const std::string name = it->path().filename().string();
        // Only a name the code field holds whole can become the farm's code again.
        if (!isFolderSafeCode(name) || utf8CharCount(name) > kFarmCodeWidth ||
            cp1254Unheld(name) != std::string_view::npos || sameFarmFolder(name, kBaseFarmCode))
            continue;
        const bool listed =
            std::find(listedFolders.begin(), listedFolders.end(), name) != listedFolders.end() ||
            std::any_of(farms->begin(), farms->end(),
                        [&](const FarmRecord& f) { return sameFarmFolder(f.OPERCODE, name); });
        // The register is looked for only in a folder no record names.
        if (!listed && findFileNoCase(it->path(), name + ".DBF")) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> missingFarmLibraryTables(const Folders& folders, std::string_view folderName) {
    const fs::path farmFolder = farmsFolderOf(folders.cDataRoot) / std::string(folderName);
    std::vector<std::string> missing;
    for (LibraryType type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NRC2001, LibraryType::NASEM21})
        for (std::string_view name : {libraryLayout(type).matrixFile, libraryLayout(type).descFile})
            if (!findFileNoCase(farmFolder, name)) missing.emplace_back(name);
    return missing;
}

namespace {

bool listFarmFolderHeld(const Folders& folders, FarmState& farm, Prompter& prompter,
                        std::string_view folderName, const FarmRecord& record) {
    const auto hold = holdFarmTable(folders, prompter);
    if (!hold) return false;
    auto t = openFarmTable(folders, prompter);
    if (!t) return false;
    for (const auto& row : t->rows) {
        const std::string code = recordOf(*t, row).OPERCODE;
        if (sameFarmFolder(code, folderName) || farmFolderName(folders.cDataRoot, code) == folderName) {
            farm.lMoreFarms = farm.lMoreFarms || t->rows.size() > 1;
            return true;  // listed by now (another program put it back)
        }
    }
    // A farm whose making a crash cut short may lack some of its library tables: they are copied from
    // the data root as a new farm's are, before its record makes it a farm of the list again.
    const fs::path farmFolder = farmsFolderOf(folders.cDataRoot) / std::string(folderName);
    if (!missingFarmLibraryTables(folders, folderName).empty()) {
        std::vector<LibraryType> skipped;
        const auto libraryHolds = holdBaseLibraries(folders, prompter, skipped);
        if (!libraryHolds) return false;
        std::vector<fs::path> made;
        copyFarmLibraries(folders, prompter, farmFolder, skipped, made,
                          "\"" + std::string(folderName) + "\" işletmesine");
    }
    if (t->rows.empty()) t->rows.push_back(baseRow(*t));  // the base farm stays the first record
    farms::TableRow row(t->fields.size());
    putRecord(*t, row, record, true);
    t->rows.push_back(std::move(row));
    std::string why;
    if (!saveFarmTable(folders, *t, &why)) {
        MESS2(prompter, "İşletme kaydı yapılamadı!\n\n" + why);
        return false;
    }
    farm.lMoreFarms = true;
    return true;
}

}  // namespace

bool listFarmFolder(const Folders& folders, FarmState& farm, Prompter& prompter, std::string_view folderName,
                    std::string_view producer) {
    FarmRecord record;
    record.OPERCODE = std::string(folderName);
    record.PRODUCER = std::string(trimRightBlanks(producer));
    if (refuseUnheldFarmText(prompter, record)) return false;
    return underFarmTableHold(prompter, [&](Prompter& held) {
        return listFarmFolderHeld(folders, farm, held, folderName, record);
    });
}

}  // namespace navo
