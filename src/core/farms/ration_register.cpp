#include "core/farms/ration_register.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "core/common/atomic_file.h"
#include "core/common/deferred_prompter.h"
#include "core/common/messages.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_text.h"
#include "core/farms/table_io.h"
#include "core/platform/file_helpers.h"
#include "core/platform/kept_file.h"
#include "core/platform/record_lock.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// Removes the rows marked in `marks` (one mark a row), keeping the others in their order. A row is never
// moved onto itself: a self-move would empty it.
template <typename Rows>
void removeMarkedRows(Rows& rows, const std::vector<bool>& marks) {
    std::size_t to = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!marks[i]) {
            if (to != i) rows[to] = std::move(rows[i]);
            ++to;
        }
    rows.resize(to);
}

constexpr std::size_t kRegisterFieldCount = 6;

void info(Prompter& prompter, const std::string& text) {
    prompter.show(MessageKind::Information, "Uyarı...", text);
}

std::optional<farms::TableData> openRegister(const fs::path& file, Prompter& prompter) {
    // A read-only register is read as it is; writing it is refused (see farms::writeTable).
    DbStatus err;
    auto table = farms::readTable(file, DbShare::Exclusive, err, prompter);
    if (!table)
        MESS2(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanı açılamadı! : " + err.description);
    return table;
}

std::optional<std::size_t> column(const farms::TableData& t, std::string_view name) {
    for (std::size_t i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name == name) return i;
    return std::nullopt;
}

RegisterRecord recordOf(const farms::TableData& t, const farms::TableRow& row) {
    const auto text = [&](std::string_view name) { return farms::trimmed(farms::textOf(t, row, name)); };
    const auto date = [&](std::string_view name) {
        const auto c = column(t, name);
        const DbfDate* d = c ? std::get_if<DbfDate>(&row[*c]) : nullptr;
        return d ? *d : DbfDate{};
    };
    return {text("RASCODE"),  text("RASNAME"),  text("RASVTYPE"),
            date("STRTDATE"), date("FINIDATE"), text("FILENAME")};
}

farms::TableRow rowOf(const farms::TableData& t, const RegisterRecord& r) {
    farms::TableRow row(t.fields.size());
    const auto put = [&](std::string_view name, DbfValue v) {
        if (const auto c = column(t, name)) row[*c] = std::move(v);
    };
    put("RASCODE", r.RASCODE);
    put("RASNAME", r.RASNAME);
    put("RASVTYPE", r.RASVTYPE);
    put("STRTDATE", r.STRTDATE);
    put("FINIDATE", r.FINIDATE);
    put("FILENAME", r.FILENAME);
    return row;
}

bool blankRow(const farms::TableRow& row) {
    for (const DbfValue& v : row) {
        if (const auto* s = std::get_if<std::string>(&v); s && !isBlank(*s)) return false;
        if (const auto* d = std::get_if<DbfDate>(&v); d && !d->empty()) return false;
    }
    return true;
}

bool writeRegister(const fs::path& file, const farms::TableData& t, Prompter& prompter) {
    DbStatus err;
    if (farms::writeTable(file, t.fields, t.rows, err)) return true;
    MESS2(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanına yazılamadı! : " + err.description);
    return false;
}

// The register's lock for one read and write, or nothing after a message when another program's writer
// keeps it beyond a few short tries (each writer holds it for a moment only). A folder that keeps no
// locks gives an empty hold: the writer then works as if it were alone.
std::optional<RecordLock> holdRegister(const fs::path& file, Prompter& prompter) {
    if (auto lock = farms::holdTable(file)) return lock;
    MESS2(prompter,
          GETFILENAME2(file) +
              " rasyon kontrol veritabanına şu anda başka bir program yazıyor; değişiklik kaydedilmedi."
              "\n\nBiraz sonra tekrar deneyiniz.");
    return std::nullopt;
}

// What a change of the register's records asks for.
enum class RegisterEdit {
    Write,   // write the records as the change left them
    Keep,    // nothing to write: the register stays as it is, and that is no failure
    Refuse,  // refused (the change told the user why): nothing is written
};

bool updateRegisterHeld(const fs::path& file, Prompter& prompter,
                        const std::function<RegisterEdit(farms::TableData&, Prompter&)>& change) {
    const auto hold = holdRegister(file, prompter);
    if (!hold) return false;
    auto t = openRegister(file, prompter);
    if (!t) return false;
    switch (change(*t, prompter)) {
        case RegisterEdit::Write:
            return writeRegister(file, *t, prompter);
        case RegisterEdit::Keep:
            return true;
        case RegisterEdit::Refuse:
            break;
    }
    return false;
}

// Reads the register under its lock, lets `change` change what it holds and writes it back before the
// lock goes. True when the register was written or had nothing to change. What the change tells the user
// goes to the prompter it is given, shown once the register is let go: no message box keeps other
// programs' writers waiting.
bool updateRegister(const fs::path& file, Prompter& prompter,
                    const std::function<RegisterEdit(farms::TableData&, Prompter&)>& change) {
    DeferredPrompter held(prompter);
    const bool done = updateRegisterHeld(file, held, change);
    held.replay();
    return done;
}

// The plain files of a farm's data folder, read once, as the register looks them up; nothing when the
// folder cannot be read (missing, not a folder, not readable, or an error part-way), which is not the
// same as an empty folder: no record may be called a missing file then.
std::optional<RegisterFileIndex> readDataFolderFiles(const fs::path& folder) {
    RegisterFileIndex files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) addRegisterFile(files, it->path().filename().string());
    }
    if (ec) return std::nullopt;
    return files;
}

// Tells the user which records name a file longer than the register's field; false when any does.
bool refuseLongFileNames(Prompter& prompter, const std::vector<RegisterRecord>& records) {
    for (const RegisterRecord& r : records)
        if (!fitsRegisterFileName(r.FILENAME)) {
            info(prompter, registerFileNameTooLong(r.FILENAME));
            return false;
        }
    return true;
}

// Tells the user which record holds a code, name or file name the register cannot hold (a character
// without a Windows-1254 form would be stored as "?": a file name would then name no file, and two codes
// would become one); false when any does.
bool refuseUnheldRecords(Prompter& prompter, const std::vector<RegisterRecord>& records) {
    for (const RegisterRecord& r : records) {
        const std::pair<const char*, const std::string*> fields[] = {
            {"Rasyon kodu", &r.RASCODE}, {"Rasyon adı", &r.RASNAME}, {"Dosya adı", &r.FILENAME}};
        for (const auto& [field, value] : fields)
            if (registerUnheldCharacter(*value)) {
                info(prompter, registerUnheldRefusal(field, *value));
                return false;
            }
    }
    return true;
}

// Tells the user which record lacks its code or its name; false when any does.
bool refuseIncompleteRecords(Prompter& prompter, const std::vector<RegisterRecord>& records) {
    for (const RegisterRecord& r : records)
        if (isBlank(r.RASCODE) || isBlank(r.RASNAME)) {
            info(prompter,
                 r.FILENAME + ": " + blankFieldRefusal(isBlank(r.RASCODE) ? "Rasyon kodu" : "Rasyon adı"));
            return false;
        }
    return true;
}

}  // namespace

std::vector<DbfField> IRASKDBFSTRUCT() {
    return {{"RASCODE", 'C', 20, 0}, {"RASNAME", 'C', 25, 0}, {"RASVTYPE", 'C', 10, 0},
            {"STRTDATE", 'D', 8, 0}, {"FINIDATE", 'D', 8, 0}, {"FILENAME", 'C', 50, 0}};
}

std::vector<RegisterRecord> sampleRegisterRecords() {
    const DbfDate start{1998, 5, 5}, end{1998, 5, 19};
    return {{"ÖRNEK BESİ", "ÖRNEK BESİ RASYONU", "NRC", start, end, "ÖRNEK BESİ RASYONU.RVD"},
            {"ÖRNEK BOĞA", "ÖRNEK BOĞA RASYONU", "NRC", start, end, "ÖRNEK BOĞA RASYONU.RVD"},
            {"ÖRNEK_DÜVE", "ÖRNEK DÜVE RASYONU", "NRC", start, end, "ÖRNEK DÜVE RASYONU.RVD"},
            {"ÖRNEK SÜT", "ÖRNEK SÜT RASYONU", "NRC", start, end, "ÖRNEK SÜT RASYONU.RVD"}};
}

bool CREATEISLRKDBF(const fs::path& file, Prompter& prompter) {
    if (DbfTable::create(file, IRASKDBFSTRUCT())) return true;
    MESS2(prompter, "Temel Rasyon Kodları Veritabanı oluşturma başarısız...");
    return false;
}

bool RASKKONTROL(const Folders& folders, const FarmState& farm, Prompter& prompter) {
    const fs::path file = rationRegisterPath(folders, farm);
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    if (!CREATEISLRKDBF(file, prompter)) return false;
    if (file == baseRegisterPath(folders)) return FILLTDATAKONDBF(folders, prompter);
    return true;
}

bool RASKDBFSIL(const Folders& folders, const FarmState& farm) {
    return SFDELETE(rationRegisterPath(folders, farm));
}

void BASERKCONTROL(const Folders& folders, const FarmState& farm, Prompter& prompter) {
    for (int round = 0; round < 2; ++round) {
        if (!RASKKONTROL(folders, farm, prompter)) return;
        const fs::path file = rationRegisterPath(folders, farm);
        std::size_t fieldCount = 0;
        {
            DbfTable t;
            t.setLimits(farms::kRegisterTableLimits);
            if (!t.open(file, DbShare::Exclusive, DbAccess::ReadOnly)) {
                MESS2(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanı açılamadı! : " +
                                    (t.status() ? t.status()->description : std::string()));
                return;
            }
            fieldCount = t.fieldCount();
        }
        if (fieldCount == kRegisterFieldCount) return;
        // Not a register: keep it aside rather than lose what it holds, then start a new one.
        const fs::path aside = file.parent_path() / (file.stem().string() + "_ESKI.DBF");
        std::error_code ec;
        if (round == 0) fs::rename(file, aside, ec);
        if (ec || round > 0) {
            MESS2(prompter,
                  GETFILENAME2(file) + " rasyon kontrol veritabanının yapısı hatalı ve değiştirilemedi!");
            return;
        }
        info(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanının yapısı hatalıydı; " +
                           GETFILENAME2(aside) + " adıyla saklandı ve yeni bir veritabanı oluşturuldu.");
    }
}

namespace {

// The sample records whose ration files lie in the base farm's data folder, in the order of the samples:
// a record without its file would be offered for deletion at once and come back at the next start. The
// folder is read once for all the samples; nothing when it cannot be read.
std::optional<std::vector<RegisterRecord>> samplesWithTheirFiles(const Folders& folders) {
    const auto files = readDataFolderFiles(farmDataFolderOf(folders.cDataRoot, kBaseFarmCode));
    if (!files) return std::nullopt;
    std::vector<RegisterRecord> out;
    for (const RegisterRecord& r : sampleRegisterRecords())
        if (registeredFileOf(*files, r.FILENAME)) out.push_back(r);
    return out;
}

// Puts the samples into a register read as holding no record.
RegisterEdit fillWithSamples(const Folders& folders, farms::TableData& t) {
    if (!t.rows.empty()) return RegisterEdit::Keep;
    const auto samples = samplesWithTheirFiles(folders);
    if (!samples || samples->empty()) return RegisterEdit::Keep;
    for (const RegisterRecord& r : *samples) t.rows.push_back(rowOf(t, r));
    return RegisterEdit::Write;
}

// What the start found of the base register, read without writing.
enum class BaseRegisterRead {
    Missing,
    Empty,       // a register without a live record
    Filled,      // a register with records: nothing to do
    Busy,        // another program kept it open for its own read and write the whole time
    Unreadable,  // damaged, or not to be opened for another reason (`error` says why)
};

// How long the start waits, quietly, for another program that writes the base register.
constexpr auto kStartRegisterWait = std::chrono::seconds(2);
constexpr auto kStartRegisterPause = std::chrono::milliseconds(20);

// Reads the base register shared and read-only, so that nothing of it is written, not even the header
// of a table a crash left with more records than it counts. While another program has it open for its
// read and write, the read is tried again until `deadline`.
BaseRegisterRead readBaseRegister(const fs::path& file, std::chrono::steady_clock::time_point deadline,
                                  DbStatus& error) {
    for (;;) {
        std::error_code ec;
        if (!fs::exists(file, ec) && !ec) return BaseRegisterRead::Missing;
        DbfTable t;
        t.setLimits(farms::kRegisterTableLimits);
        if (t.open(file, DbShare::Shared, DbAccess::ReadOnly)) {
            for (t.goTop(); !t.eof(); t.skip())
                if (!t.deleted()) return BaseRegisterRead::Filled;
            if (!t.status()) return BaseRegisterRead::Empty;
        }
        error = t.status().value_or(DbStatus{"", file.filename().string()});
        if (error.fault != DbFault::InUse) return BaseRegisterRead::Unreadable;
        if (std::chrono::steady_clock::now() >= deadline) return BaseRegisterRead::Busy;
        std::this_thread::sleep_for(kStartRegisterPause);
    }
}

// Creates a missing base register and fills an empty one, under the register's lock (read again there:
// another program may have written it meanwhile). What it tells goes to `prompter`.
bool completeBaseRegisterHeld(const Folders& folders, const fs::path& file, Prompter& prompter) {
    std::error_code ec;
    if (!fs::exists(file, ec) && !CREATEISLRKDBF(file, prompter)) return false;
    DbStatus err;
    auto t = farms::readTable(file, DbShare::Exclusive, err, prompter);
    // Another program reading it just now: the start goes on without writing, as while it writes.
    if (!t && err.fault == DbFault::InUse) return true;
    if (!t) {
        MESS2(prompter, GETFILENAME2(file) + " rasyon kontrol veritabanı açılamadı! : " + err.description);
        return false;
    }
    if (fillWithSamples(folders, *t) != RegisterEdit::Write) return true;
    return writeRegister(file, *t, prompter);
}

}  // namespace

bool FILLTDATAKONDBF(const Folders& folders, Prompter& prompter) {
    return updateRegister(baseRegisterPath(folders), prompter,
                          [&](farms::TableData& t, Prompter&) { return fillWithSamples(folders, t); });
}

bool TEMRASDBFKONT(const Folders& folders, Prompter& prompter) {
    const fs::path file = baseRegisterPath(folders);
    const auto deadline = std::chrono::steady_clock::now() + kStartRegisterWait;
    DbStatus error;
    switch (readBaseRegister(file, deadline, error)) {
        case BaseRegisterRead::Filled:
        case BaseRegisterRead::Busy:
            // Nothing to write, or another program writing it: the start goes on without a word.
            return true;
        case BaseRegisterRead::Unreadable:
            MESS2(prompter,
                  GETFILENAME2(file) + " rasyon kontrol veritabanı açılamadı! : " + error.description);
            return false;
        case BaseRegisterRead::Empty: {
            const auto samples = samplesWithTheirFiles(folders);
            if (!samples || samples->empty()) return true;
            break;
        }
        case BaseRegisterRead::Missing:
            break;
    }
    // Something to write: the register's lock, waited for quietly while another program writes it; the
    // start goes on without writing when it stays taken.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int tries = std::max(1, static_cast<int>(left / kStartRegisterPause) + 1);
    auto hold = farms::holdTable(file, tries);
    if (!hold) return true;
    DeferredPrompter held(prompter);
    const bool done = completeBaseRegisterHeld(folders, file, held);
    hold.reset();
    held.replay();
    return done;
}

std::optional<std::vector<RegisterRecord>> readRegister(const Folders& folders, const FarmState& farm,
                                                        Prompter& prompter) {
    auto t = openRegister(rationRegisterPath(folders, farm), prompter);
    if (!t) return std::nullopt;
    std::vector<RegisterRecord> out;
    out.reserve(t->rows.size());
    for (const auto& row : t->rows) out.push_back(recordOf(*t, row));
    return out;
}

std::vector<RationCodeItem> GETRASKODLIST(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                          std::unordered_set<std::string>* toldNames) {
    const fs::path file = rationRegisterPath(folders, farm);
    auto t = openRegister(file, prompter);
    if (!t) return {};

    // The data folder is read once: each record is looked up in what it holds. A folder that cannot be
    // read (a share not mounted yet, a farm copied without it) says nothing of any record's file: no
    // record is listed and none is offered for deletion; the user is told when a record names a file.
    const std::optional<RegisterFileIndex> files = readDataFolderFiles(folders.cFarmDataFolder);
    // A farm folder that holds the data folder under two names of one letter case ("Data" and "DATA",
    // copied from a disk that ignores case) reads one of them: a record whose file is in the other one
    // is told of, never offered for deletion.
    std::vector<std::pair<fs::path, RegisterFileIndex>> twins;
    for (const fs::path& twin : caseTwinFolders(folders.cFarmDataFolder))
        if (auto index = readDataFolderFiles(twin)) twins.emplace_back(twin, std::move(*index));
    const auto inTwin = [&](const std::string& stored) -> const fs::path* {
        for (const auto& [twin, index] : twins)
            if (registeredFileOf(index, stored)) return &twin;
        return nullptr;
    };
    bool unread = false;
    // Empty records hold nothing and go; records that lack their code, their file name or their file
    // stay out of the list and go only when the user says so.
    struct Kept {
        std::string code;
        std::optional<std::string> file;  // the file the record names, none when it names none
        bool stale = false;
    };
    std::vector<Kept> keptRecords;
    keptRecords.reserve(t->rows.size());
    std::vector<RegisterRecord> staleRecords;
    std::string staleList, foreignList, twinList;
    bool blanks = false;
    for (auto& row : t->rows) {
        if (blankRow(row)) {
            blanks = true;
            continue;
        }
        RegisterRecord r = recordOf(*t, row);
        // A file name that leads out of the data folder is neither listed nor offered for deletion; the
        // user is told of it once ("Kayıtlı Rasyonlar" deletes the record).
        if (!r.FILENAME.empty() && !isPlainFileName(r.FILENAME)) {
            const std::string line = r.RASCODE + ": " + r.FILENAME;
            if (!toldNames || toldNames->insert(file.string() + "\n" + line).second)
                foreignList += "\n" + line;
            keptRecords.push_back({std::move(r.RASCODE), std::nullopt, false});
            continue;
        }
        unread = unread || (!files && !r.FILENAME.empty());
        auto named = r.FILENAME.empty() || !files ? std::nullopt : registeredFileOf(*files, r.FILENAME);
        bool stale = files && (r.RASCODE.empty() || !named);
        if (stale && !named && !r.FILENAME.empty())
            if (const fs::path* twin = inTwin(r.FILENAME)) {
                twinList += "\n" + r.RASCODE + ": " + r.FILENAME + " (" + twin->filename().string() + ")";
                stale = false;
            }
        if (stale) {
            staleList += "\n" + (r.RASCODE.empty() ? std::string("(kodsuz)") : r.RASCODE) + ": " +
                         (r.FILENAME.empty() ? std::string("(dosya adı yok)") : r.FILENAME);
            staleRecords.push_back(r);
        }
        keptRecords.push_back({std::move(r.RASCODE), std::move(named), stale});
    }
    if (unread)
        prompter.show(MessageKind::Warning, "Uyarı...",
                      dataFolderFaultText(folders.cFarmDataFolder, "rasyon kayıtları korundu."));
    if (!twins.empty()) {
        std::string names = "\"" + folders.cFarmDataFolder.filename().string() + "\"";
        for (const auto& [twin, index] : twins) names += ", \"" + twin.filename().string() + "\"";
        const std::string told = file.string() + "\n" + names + twinList;
        if (!toldNames || toldNames->insert(told).second)
            prompter.show(
                MessageKind::Warning, "Uyarı...",
                folders.cFarmDataFolder.parent_path().string() +
                    " klasöründe adı yalnız harf büyüklüğüyle ayrılan birden fazla veri klasörü var: " +
                    names + ".\n\nRasyon dosyaları \"" + folders.cFarmDataFolder.filename().string() +
                    "\" klasöründen okunuyor." +
                    (twinList.empty() ? std::string()
                                      : "\n\nBu kayıtların dosyası öteki klasörde; kayıtlar "
                                        "korundu, listede yer almıyor:" +
                                            twinList) +
                    "\n\nDosyaları tek bir klasörde toplayınız.");
    }
    // The user is told how to go on: such a record names no file here and can only be deleted.
    if (!foreignList.empty())
        refuseRegisterFileName(prompter, foreignList +
                                             "\n\nBu kayıtlar Rasyonlar > Kayıtlı Rasyonlar ile silinebilir; "
                                             "hiçbir dosya silinmez.");
    bool deleteStale = false;
    if (!staleList.empty()) {
        const Answer a = prompter.ask(MessageKind::Question, "Uyarı...",
                                      "Bu rasyon kayıtlarının veri dosyası yok veya bilgisi eksik:\n" +
                                          staleList + "\n\nBu kayıtlar silinsin mi?",
                                      Buttons::YesNoDefaultNo);
        deleteStale = a == Answer::Yes;
        if (deleteStale) std::erase_if(keptRecords, [](const Kept& k) { return k.stale; });
    }
    if (blanks || deleteStale) {
        // The register is read again under its lock: what another program wrote since the read above
        // (its new ration) stays; only the empty records and the records the user agreed to delete go.
        updateRegister(file, prompter, [&](farms::TableData& now, Prompter&) {
            std::vector<bool> drop(now.rows.size(), false);
            for (std::size_t i = 0; i < now.rows.size(); ++i) drop[i] = blankRow(now.rows[i]);
            if (deleteStale)
                for (const RegisterRecord& gone : staleRecords)
                    for (std::size_t i = 0; i < now.rows.size(); ++i)
                        if (!drop[i] && recordOf(now, now.rows[i]) == gone) {
                            drop[i] = true;
                            break;
                        }
            if (std::find(drop.begin(), drop.end(), true) == drop.end()) return RegisterEdit::Keep;
            removeMarkedRows(now.rows, drop);
            return RegisterEdit::Write;
        });
    }

    std::vector<RationCodeItem> items = {noRationCodeItem()};
    std::unordered_set<std::string> listed;
    for (Kept& k : keptRecords) {
        if (k.code.empty() || !k.file || !listed.insert(k.code).second) continue;
        // The item opens the file itself, also when the register holds its name cut.
        items.push_back({rationCodeLabel(listed.size(), k.code), std::move(*k.file)});
    }
    return items;
}

std::optional<fs::path> registeredFileIn(const fs::path& folder, std::string_view stored) {
    const auto files = readDataFolderFiles(folder);
    if (!files) return std::nullopt;
    const auto name = registeredFileOf(*files, stored);
    if (!name) return std::nullopt;
    return folder / *name;
}

std::optional<fs::path> existingFileIn(const fs::path& folder, std::string_view name) {
    const auto files = readDataFolderFiles(folder);
    if (!files || !isPlainFileName(name)) return std::nullopt;
    if (files->names.contains(std::string(name))) return folder / std::string(name);
    const auto same = files->byKey.find(registerFileKey(name));
    if (same == files->byKey.end()) return std::nullopt;
    return folder / same->second;
}

std::vector<const RegisterRecord*> recordsNaming(const Folders& folders,
                                                 const std::vector<RegisterRecord>& records,
                                                 std::string_view pathOrName) {
    const std::string name = fileNameOfPath(pathOrName);
    // The folder is read only for a record that holds the name in another form.
    std::optional<RegisterFileIndex> files;
    bool read = false;
    std::vector<const RegisterRecord*> out;
    for (const RegisterRecord& r : records) {
        if (!registerNameNames(r.FILENAME, name)) continue;
        if (r.FILENAME != name) {
            if (!read) {
                files = readDataFolderFiles(folders.cFarmDataFolder);
                read = true;
            }
            // The record names another file of the folder that differs from this one in case only; a
            // file that is not in the folder is named by what the record holds.
            if (files && files->names.contains(name) && registeredFileOf(*files, r.FILENAME) != name)
                continue;
        }
        out.push_back(&r);
    }
    return out;
}

std::string KODBUL(const Folders& folders, const FarmState& farm, Prompter& prompter,
                   std::string_view pathOrName) {
    const auto records = readRegister(folders, farm, prompter);
    if (!records) return {};
    const auto naming = recordsNaming(folders, *records, pathOrName);
    return naming.empty() ? std::string() : naming.front()->RASCODE;
}

std::vector<std::pair<std::string, std::string>> GETRASCFILE(const Folders& folders, const FarmState& farm,
                                                             Prompter& prompter) {
    std::vector<std::pair<std::string, std::string>> out;
    if (const auto records = readRegister(folders, farm, prompter))
        for (const auto& r : *records) out.emplace_back(r.RASCODE, r.FILENAME);
    return out;
}

bool ISRFKAYITLI(const Folders& folders, const FarmState& farm, Prompter& prompter,
                 std::string_view fileName) {
    const auto records = readRegister(folders, farm, prompter);
    return records && !recordsNaming(folders, *records, fileName).empty();
}

bool ISKODEXIST(const Folders& folders, const FarmState& farm, Prompter& prompter, std::string_view code) {
    const std::string key = farms::compareForm(code);
    if (const auto records = readRegister(folders, farm, prompter))
        for (const auto& r : *records)
            if (farms::compareForm(r.RASCODE) == key) return true;
    return false;
}

bool ISDADIMEVCUT(const Folders& folders, const FarmState& farm, Prompter& prompter,
                  std::string_view fileName) {
    if (const auto records = readRegister(folders, farm, prompter))
        for (const auto& r : *records)
            if (registerNameNames(r.FILENAME, fileName)) return true;
    return false;
}

std::optional<std::size_t> codeItemForFile(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                           const std::vector<RationCodeItem>& items,
                                           std::string_view pathOrName) {
    const std::string code = KODBUL(folders, farm, prompter, pathOrName);
    if (code.empty()) return 0;
    return findCodeItem(items, code);
}

namespace {

// False, after telling the user which, when a record of `t` has the code of `record` (Turkish upper case
// on both sides) or names its file (`registerNameNames`).
bool refuseTakenRecord(Prompter& prompter, const farms::TableData& t, const RegisterRecord& record) {
    const std::string code = farms::compareForm(record.RASCODE);
    for (const auto& row : t.rows) {
        const RegisterRecord r = recordOf(t, row);
        const bool codeTaken = farms::compareForm(r.RASCODE) == code;
        if (!codeTaken && (isBlank(record.FILENAME) || !registerNameNames(r.FILENAME, record.FILENAME)))
            continue;
        constexpr std::string_view kNotSaved =
            " (başka bir programda eklenmiş olabilir); kayıtlar kaydedilmedi.\n\n";
        info(prompter, codeTaken ? "\"" + record.RASCODE + "\" kodlu bir rasyon kaydı zaten var" +
                                       std::string(kNotSaved) + "Lütfen bu kodu değiştiriniz..."
                                 : "\"" + record.FILENAME + "\" dosyası zaten \"" + r.RASCODE +
                                       "\" koduyla kayıtlı" + std::string(kNotSaved) +
                                       "Pencereyi kapatıp yeniden açınız.");
        return false;
    }
    return true;
}

bool storeRecords(const Folders& folders, const FarmState& farm, Prompter& prompter,
                  const std::vector<RegisterRecord>& records, bool keepOld) {
    // The register never holds a cut name, nor one it would store with "?" in place of a character.
    if (!refuseLongFileNames(prompter, records) || !refuseUnheldRecords(prompter, records)) return false;
    // New records come from the forms, which ask for a code and a name: one without either is refused
    // by name rather than left out without a word.
    if (keepOld && !refuseIncompleteRecords(prompter, records)) return false;
    return updateRegister(rationRegisterPath(folders, farm), prompter,
                          [&](farms::TableData& t, Prompter& held) {
                              if (!keepOld) t.rows.clear();
                              for (const RegisterRecord& r : records) {
                                  // A new record's code and file are checked against the register as it is
                                  // now, read under its lock: another program may have registered either
                                  // since the form was filled in.
                                  if (keepOld && !refuseTakenRecord(held, t, r)) return RegisterEdit::Refuse;
                                  t.rows.push_back(rowOf(t, r));
                              }
                              return RegisterEdit::Write;
                          });
}

}  // namespace

bool replaceRegister(const Folders& folders, const FarmState& farm, Prompter& prompter,
                     const std::vector<RegisterRecord>& records) {
    return storeRecords(folders, farm, prompter, records, false);
}

bool appendRegisterRecords(const Folders& folders, const FarmState& farm, Prompter& prompter,
                           const std::vector<RegisterRecord>& records) {
    return storeRecords(folders, farm, prompter, records, true);
}

bool saveRegisterChanges(const Folders& folders, const FarmState& farm, Prompter& prompter,
                         const std::vector<RegisterChange>& changes) {
    std::vector<RegisterRecord> edited;
    for (const RegisterChange& c : changes)
        if (c.now && *c.now != c.asRead) edited.push_back(*c.now);
    if (!refuseLongFileNames(prompter, edited) || !refuseUnheldRecords(prompter, edited)) return false;
    return updateRegister(
        rationRegisterPath(folders, farm), prompter, [&](farms::TableData& t, Prompter& held) {
            // Each change takes the first record now there that equals the one it showed and that no other
            // change took.
            std::vector<RegisterRecord> present;
            present.reserve(t.rows.size());
            for (const auto& row : t.rows) present.push_back(recordOf(t, row));
            std::vector<bool> taken(t.rows.size(), false), dropped(t.rows.size(), false);
            bool any = false;
            for (const RegisterChange& c : changes) {
                if (c.now && *c.now == c.asRead) continue;
                std::size_t at = 0;
                while (at < present.size() && (taken[at] || present[at] != c.asRead)) ++at;
                if (at == present.size()) {
                    if (!c.now) continue;  // deleted here and gone there too
                    info(held, "\"" + c.asRead.RASCODE + "\" (" + c.asRead.FILENAME +
                                   ") rasyon kaydı bu pencere açıldıktan sonra başka bir programda "
                                   "değiştirildi ya da silindi; değişiklikleriniz kaydedilmedi.\n\n"
                                   "Pencereyi kapatıp yeniden açınız.");
                    return RegisterEdit::Refuse;
                }
                taken[at] = true;
                any = true;
                if (c.now)
                    t.rows[at] = rowOf(t, *c.now);
                else
                    dropped[at] = true;
            }
            if (!any) return RegisterEdit::Keep;
            removeMarkedRows(t.rows, dropped);
            return RegisterEdit::Write;
        });
}

fs::path registerLockName(const fs::path& registerFile) {
    return farms::tableLockName(registerFile);
}

namespace {

enum class AppendOutcome { Added, CodeExists, FileExists, RegisterError };

AppendOutcome appendRecordHeld(const fs::path& file, Prompter& prompter, const RegisterRecord& record,
                               bool checkFile) {
    const auto hold = holdRegister(file, prompter);
    if (!hold) return AppendOutcome::RegisterError;
    auto t = openRegister(file, prompter);
    if (!t) return AppendOutcome::RegisterError;
    const std::string code = farms::compareForm(record.RASCODE);
    for (const auto& row : t->rows) {
        const RegisterRecord r = recordOf(*t, row);
        if (farms::compareForm(r.RASCODE) == code) return AppendOutcome::CodeExists;
        if (checkFile && registerNameNames(r.FILENAME, record.FILENAME)) return AppendOutcome::FileExists;
    }
    t->rows.push_back(rowOf(*t, record));
    DbStatus err;
    if (farms::writeTable(file, t->fields, t->rows, err)) return AppendOutcome::Added;
    // A read-only register will not take the record later either: the user is told why.
    const bool readOnly = err.caption == farms::kReadOnlyTableCaption;
    ERRMESS(prompter, std::nullopt,
            "İşletme Rasyon Kodları veritabanına kayıt ekleme başarısız...\n\n" +
                (readOnly ? err.description : std::string("Sonra tekrar deneyiniz...")));
    return AppendOutcome::RegisterError;
}

// Appends `record` to the register unless its code (or, when `checkFile`, its file name) is taken. What
// the append tells the user is shown once the register is let go, as updateRegister shows it.
AppendOutcome appendRecord(const fs::path& file, Prompter& prompter, const RegisterRecord& record,
                           bool checkFile) {
    if (!refuseLongFileNames(prompter, {record}) || !refuseUnheldRecords(prompter, {record}))
        return AppendOutcome::RegisterError;
    DeferredPrompter held(prompter);
    const AppendOutcome outcome = appendRecordHeld(file, held, record, checkFile);
    held.replay();
    return outcome;
}

// Takes back the record that appendRecord added for `code`.
void removeRecord(const fs::path& file, Prompter& prompter, std::string_view code) {
    const std::string key = farms::compareForm(code);
    updateRegister(file, prompter, [&](farms::TableData& t, Prompter&) {
        std::erase_if(t.rows, [&](const farms::TableRow& row) {
            return farms::compareForm(recordOf(t, row).RASCODE) == key;
        });
        return RegisterEdit::Write;
    });
}

}  // namespace

AddRationStatus ADDFEEDKOD(const Folders& folders, const FarmState& farm, Prompter& prompter,
                           const RegisterRecord& record) {
    switch (appendRecord(rationRegisterPath(folders, farm), prompter, record, false)) {
        case AppendOutcome::Added:
            return AddRationStatus::Added;
        case AppendOutcome::CodeExists:
            info(prompter, "Aynı kodlu bir rasyon mevcut...\n\nLütfen bu kodu değiştiriniz...");
            return AddRationStatus::CodeExists;
        default:
            return AddRationStatus::RegisterError;
    }
}

std::optional<fs::path> farmDataFile(const Folders& folders, std::string_view fileName) {
    if (!isPlainFileName(fileName)) return std::nullopt;
    return folders.cFarmDataFolder / std::string(fileName);
}

void refuseRegisterFileName(Prompter& prompter, std::string_view fileName) {
    ERRMESS(prompter, std::nullopt,
            "Rasyon kaydındaki dosya adı geçersiz, dosya çiftlik veri klasöründe olmalı:" +
                std::string(fileName.starts_with('\n') ? "" : "\n") + std::string(fileName));
}

RationCodeItem nextCodeItem(const std::vector<RationCodeItem>& items, std::string_view code,
                            std::string_view fileName) {
    const std::size_t listed = items.empty() ? 0 : items.size() - 1;
    return {rationCodeLabel(listed + 1, code), std::string(fileName)};
}

NutrientSystem nutrientSystemOfType(std::string_view type) {
    return farms::trimmed(type) == "NRC" ? NutrientSystem::Base : NutrientSystem::Inra;
}

NewRationResult createNewRation(const Folders& folders, const FarmState& farm, Prompter& prompter,
                                const NewRationRequest& request, const RationFileCreator& createFile,
                                const RationFileRelease& release) {
    NewRationResult result;
    RegisterRecord& rec = result.record;
    rec.RASCODE = farms::trimmed(request.code);
    rec.RASNAME = farms::trimmed(request.name);
    rec.RASVTYPE = nutrientSystemOfType(request.type) == NutrientSystem::Base ? "NRC" : "INRA";
    rec.FILENAME = rationFileNameFromTyped(request.fileName);
    result.nutrientSystem = nutrientSystemOfType(request.type);
    if (rec.RASCODE.empty() || rec.FILENAME.empty()) return result;
    if (rec.RASNAME.empty()) {
        info(prompter, blankFieldRefusal("Rasyon adı"));
        return result;
    }
    if (!refuseUnheldRecords(prompter, {rec})) return result;
    if (!isPlainFileName(rec.FILENAME)) {
        refuseRegisterFileName(prompter, rec.FILENAME);
        return result;
    }
    if (!fitsRegisterFileName(rec.FILENAME)) {
        info(prompter, registerFileNameTooLong(rec.FILENAME));
        return result;
    }
    const auto start = registerDateFromText(request.startDate);
    const auto end = registerDateFromText(request.endDate);
    if (!start || !end) {
        info(prompter, "Tarih bilgilerini '25/05/15' şeklinde giriniz.");
        return result;
    }
    rec.STRTDATE = *start;
    rec.FINIDATE = *end;

    std::error_code ec;
    if (!fs::is_directory(folders.cFarmDataFolder, ec)) {
        // The files of a register's records lie in this folder: gone (renamed, moved, on a share not
        // mounted yet), it is not made anew and empty, where the code list would then call every
        // record's file missing and offer the whole register for deletion.
        const auto records = readRegister(folders, farm, prompter);
        if (!records) return result;  // its opener said why
        if (folderStateOf(folders.cFarmDataFolder) == FolderState::NotAFolder ||
            std::any_of(records->begin(), records->end(),
                        [](const RegisterRecord& r) { return !r.FILENAME.empty(); })) {
            prompter.show(MessageKind::Warning, "Uyarı...",
                          dataFolderFaultText(folders.cFarmDataFolder, "yeni rasyon oluşturulmadı."));
            return result;
        }
        fs::create_directories(folders.cFarmDataFolder, ec);
        if (ec) {
            MESS2(prompter, folders.cFarmDataFolder.string() + ": " + ec.message());
            return result;
        }
    }
    // An existing file that the new record would name is the one replaced, and the record names it as it
    // is named.
    const auto existing = registeredFileIn(folders.cFarmDataFolder, rec.FILENAME);
    const fs::path target = existing.value_or(folders.cFarmDataFolder / rec.FILENAME);

    // Refusals that change nothing come first: a taken code or file name, then the overwrite question.
    if (ISKODEXIST(folders, farm, prompter, rec.RASCODE)) {
        info(prompter, "Bu kodu alan bir rasyon mevcut!\n\nLütfen bu kodu değiştiriniz...");
        return result;
    }
    if (ISDADIMEVCUT(folders, farm, prompter, rec.FILENAME)) {
        info(prompter, "Aynı adı alan bir dosya mevcut...\n\nLütfen bu dosya adını değiştiriniz...");
        return result;
    }
    // A file there is asked about outside any hold, naming another program that has it open. The open
    // ration, when it is that file, closes next, also outside the hold (its windows may ask about their
    // own changes). The new file is then made, registered and renamed over the old one under the file's
    // save hold, once the file is found to be the one the user answered about (a save of another
    // program since asks again): it never crosses another program's save of it.
    const OverwriteQuestion question{MessageKind::Question, "Uyarı...",
                                     target.filename().string() + " Dosyası mevcut!\n\nÜzerine yazılsın mı?"};
    const auto consent = askWriteOver(prompter, target, question);
    if (!consent) return result;
    rec.FILENAME = target.filename().string();
    if (release && !release(target)) return result;

    const fs::path registerFile = rationRegisterPath(folders, farm);
    const auto makeFile = [&](const fs::path& file, Prompter& tell) {
        ReplacementFile made(file);
        if (!made.created()) {
            // A folder that cannot be written (read-only, or a share mounted so) is named with the reason.
            MESS2(tell, folders.cFarmDataFolder.string() +
                            " klasörüne yazılamadı; yeni rasyon oluşturulmadı.\n\n" + made.error());
            return false;
        }
        HeldTempFile held = made.keep();
        const fs::path& tmp = held.path();
        if (tmp.empty() || !createFile(tmp, file, tell)) {
            fs::remove(tmp, ec);
            return false;
        }
        switch (appendRecord(registerFile, tell, rec, true)) {
            case AppendOutcome::Added:
                break;
            case AppendOutcome::CodeExists:
                info(tell, "Aynı kodlu bir rasyon mevcut...\n\nLütfen bu kodu değiştiriniz...");
                fs::remove(tmp, ec);
                return false;
            case AppendOutcome::FileExists:
                // Registered by another program since the check above.
                info(tell, "Aynı adı alan bir dosya mevcut...\n\nLütfen bu dosya adını değiştiriniz...");
                fs::remove(tmp, ec);
                return false;
            case AppendOutcome::RegisterError:
                fs::remove(tmp, ec);
                return false;
        }
        if (!held.renameTo(file, ec)) {
            fs::remove(tmp, ec);
            removeRecord(registerFile, tell, rec.RASCODE);
            ERRMESS(tell, std::nullopt, rec.FILENAME + " veri dosyası oluşturulamadı...");
            return false;
        }
        return true;
    };
    KeptFile newFile;  // let go on return, before the caller opens the new file
    if (saveKeptFileAs(newFile, target, prompter, makeFile, question, consent) != KeptSaveStatus::Saved)
        return result;
    result.created = true;
    result.file = target;
    return result;
}

}  // namespace navo
