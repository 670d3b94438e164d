/*
 * Keeps the settings in a DBF table of one record, opened exclusively for as long as the object
 * lives. The constructor creates the table if needed, opens it, rebuilds it when its fields differ
 * from the current list and makes sure the record exists; after any failure `RESULT()` is false
 * and the table is closed. Reads and writes then address the first record by field name. Changes
 * are committed by KAPAT, which the destructor also calls.
 */
#include "core/settings/settings_store.h"

#include <algorithm>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

// Changing this list makes existing stores rebuild at their next opening. Values are carried over
// by name, so a renamed field loses its value, and so does one narrowed below its content.
const std::vector<DbfField>& REGFREECONTROL::GETDBFSTRUCT() {
    static const std::vector<DbfField> fields = {
        {"ORrmdo", 'C', 1, 0},   {"ORScrPos", 'C', 20, 0}, {"ORSakla", 'C', 1, 0},
        {"ORRapEd", 'C', 1, 0},  {"ORRapFor", 'C', 13, 0}, {"ORPrgUpd", 'C', 1, 0},
        {"ORParBir", 'C', 8, 0}, {"ORAgrBir", 'C', 8, 0},  {"ORMixCapa", 'C', 8, 0},
    };
    return fields;
}

REGFREECONTROL::REGFREECONTROL(const fs::path& folder, std::string_view name, Prompter& prompter,
                               RetryClock& clock)
    : prompter_(prompter), clock_(clock), file_(resolveNoCase(folder / (std::string(name) + ".OSF"))) {
    std::error_code ec;
    // The overload with an error code does not throw; a failed check counts as a missing file and
    // leads to the attempt to create it.
    if (!fs::exists(file_, ec)) {
        if (!DBFFILECREATE(file_)) {
            ok_ = false;
            return;
        }
        created_ = true;
    }
    if (!DATAFILEOPEN()) {
        ok_ = false;
        return;
    }
    if (!hasCurrentFields() && !rebuild()) {
        ok_ = false;
        KAPAT();
        return;
    }
    // Reads and writes need a record to work on, so an empty table gets one. The count is tested
    // again because the append may fail.
    if (server_->lastRec() == 0) server_->append();
    if (server_->lastRec() == 0) {
        ok_ = false;
        KAPAT();
    }
}

REGFREECONTROL::~REGFREECONTROL() {
    // The result is dropped here, so a caller that must know whether its changes were saved calls
    // KAPAT itself first.
    KAPAT();
}

// Order counts as well as name, type and width: the same fields in another sequence also lead to a
// rebuild. Decimals are not compared.
bool REGFREECONTROL::hasCurrentFields() const {
    const auto& want = GETDBFSTRUCT();
    const auto& have = server_->fields();
    if (have.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (!equalsIgnoringAsciiCase(have[i].name, want[i].name) || have[i].type != want[i].type ||
            have[i].width != want[i].width)
            return false;
    return true;
}

// Builds a table with the current fields beside the old one, carries every value over by field name,
// and only then renames it over the old table: the old table stays whole until the new one is complete.
bool REGFREECONTROL::rebuild() {
    std::vector<std::pair<std::string, std::string>> saved;
    // Only the first record is carried over, as the store has just one. Blank values are left out.
    server_->goTop();
    if (!server_->eof()) {
        // Field positions start at 1, while the vector from `fields()` starts at 0, hence the `pos
        // - 1` further down.
        for (std::size_t i = 1; i <= server_->fieldCount(); ++i) {
            std::string value(trimBlanks(asString(server_->fieldGet(i))));
            if (!value.empty()) saved.emplace_back(server_->fieldName(i), std::move(value));
        }
    }
    server_->close();

    HeldTempFile held = newTempFileBeside(file_, kPrivateFileMode);
    const fs::path& temp = held.path();
    if (temp.empty()) return false;
    if (!DBFFILECREATE(temp)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    bool ok = false;
    {
        // The inner scope ends the use of the new table before the file is renamed.
        DBSERVERR fresh(prompter_, clock_);
        if (fresh.open(temp, DbShare::Exclusive, DbAccess::ReadWrite) && fresh.append()) {
            for (const auto& [fieldName, value] : saved) {
                const std::size_t pos = fresh.fieldPos(fieldName);
                // A value that no longer fits its field is dropped rather than cut into another value.
                if (pos != 0 && utf8CharCount(value) <= fresh.fields()[pos - 1].width)
                    fresh.fieldPut(pos, value);
            }
            // `ok` becomes true only after a successful commit, so a table that could not be
            // opened, appended to or saved never replaces the old one.
            ok = fresh.commit();
        }
        fresh.close();
    }
    std::error_code ec;
    if (ok) ok = held.renameTo(file_, ec);
    if (!ok) {
        fs::remove(temp, ec);
        MESS2(prompter_, file_.filename().string() + " dosyası oluşturulamadı...");
        DATAFILEOPEN();  // the old table is still there, for KAPAT to close
        return false;
    }
    return DATAFILEOPEN();
}

bool REGFREECONTROL::DBFFILECREATE(const fs::path& target) {
    // The settings are the user's own: a new table is readable by its owner only.
    if (!DbfTable::create(target, GETDBFSTRUCT(), nullptr, kPrivateFileMode)) {
        // Names the store even when `target` is the temporary file of a rebuild, since that is the
        // name the user knows.
        MESS2(prompter_, file_.filename().string() + " dosyası oluşturulamadı...");
        return false;
    }
    return true;
}

// Leaves `server_` open on success and null on failure, which the other methods test before using
// it. For a damaged table it calls offerFreshStore, which calls back here once the new table is
// made.
bool REGFREECONTROL::DATAFILEOPEN() {
    const std::string name = file_.filename().string();
    std::error_code ec;
    const auto st = fs::status(file_, ec);
    if (ec || !fs::exists(st)) {
        MESS2(prompter_, name + " dosyası yok..!");
        return false;
    }
    // The table is opened for reading and writing, so a file without the owner's write permission
    // is dealt with first.
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) FACLEARRO(file_);

    server_ = std::make_unique<DBSERVERR>(prompter_, clock_);
    if (!server_->open(file_, DbShare::Exclusive, DbAccess::ReadWrite)) {
        // The status and its description are copied before the server that supplied them is
        // destroyed.
        const std::optional<DbStatus> status = server_->status();
        const std::string why = status ? status->description : std::string();
        server_.reset();
        // A damaged store would stop every start: the user may set it aside and start afresh.
        if (status && status->fault != DbFault::Other) return offerFreshStore(why);
        MESS2(prompter_, name + " dosyası açılamadı! : " + why);
        return false;
    }
    return true;
}

bool REGFREECONTROL::offerFreshStore(const std::string& why) {
    const std::string name = file_.filename().string();
    // A free name beside the store for the damaged file, which is kept as it is.
    fs::path aside;
    // Tries "NAVO_Qvz27.OSF.bozuk", then the same name with 2, 3 and so on up to 999 added.
    for (int n = 1; n < 1000 && aside.empty(); ++n) {
        const fs::path candidate =
            file_.parent_path() / (name + ".bozuk" + (n == 1 ? std::string() : std::to_string(n)));
        std::error_code ec;
        // Looks at the link itself, so a symbolic link whose target is gone still counts as a
        // taken name.
        if (!fs::exists(fs::symlink_status(candidate, ec))) aside = candidate;
    }
    const std::string question =
        name + " dosyası açılamadı! : " + why + "\n\nAyar dosyası bozuk. Bozuk dosya " +
        (aside.empty() ? std::string() : "\"" + aside.filename().string() + "\" adıyla ") +
        "kenara alınıp (silinmez) program varsayılan ayarlarla başlatılsın mı?";
    // Stops the cycle with DATAFILEOPEN: if the fresh table cannot be opened either, the question
    // is not asked again.
    if (freshOffered_) return false;
    freshOffered_ = true;
    if (aside.empty() ||
        prompter_.ask(MessageKind::Error, "Hata...", question, Buttons::YesNo) != Answer::Yes)
        return false;
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        MESS2(prompter_, name + " dosyası kenara alınamadı! : " + ec.message());
        return false;
    }
    syncFolder(file_.parent_path());
    if (!DBFFILECREATE(file_)) return false;
    // Makes `CREATED()` true, so that AYARLARIOKU puts the install defaults into the new store as
    // it does for a new installation.
    created_ = true;
    return DATAFILEOPEN();
}

// An unknown name, a closed store and a blank field all give "", so the caller cannot tell them
// apart.
std::string REGFREECONTROL::GETSTR(std::string_view key) {
    if (!server_ || !server_->isOpen()) return {};
    server_->goTop();
    const std::size_t pos = server_->fieldPos(key);
    if (pos == 0) return {};
    return std::string(trimBlanks(asString(server_->fieldGet(pos))));
}

bool REGFREECONTROL::PUTSTR(std::string_view key, std::string_view value) {
    if (!server_ || !server_->isOpen()) return false;
    server_->goTop();
    const std::size_t pos = server_->fieldPos(key);
    if (pos == 0) return false;
    const std::string_view trimmed = trimBlanks(value);
    // Width is compared in characters, not bytes: "Krş" counts as 3 although it takes 4 bytes in
    // UTF-8. A value that is too wide is refused and the old one stays.
    if (utf8CharCount(trimmed) > server_->fields()[pos - 1].width) return false;
    return server_->fieldPut(pos, std::string(trimmed));
}

std::vector<std::string> REGFREECONTROL::GETSTRS(const std::vector<std::string>& keys) {
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const auto& k : keys) values.push_back(GETSTR(k));
    return values;
}

bool REGFREECONTROL::PUTSTRS(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    // Lists of different length give false, yet the pairs both lists have are still written.
    bool all = keys.size() == values.size();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        all = PUTSTR(keys[i], values[i]) && all;
    return all;
}

std::vector<std::pair<std::string, std::string>> REGFREECONTROL::GETVTABLE() {
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& f : GETDBFSTRUCT()) table.emplace_back(f.name, GETSTR(f.name));
    return table;
}

// May be called repeatedly: once the server is gone it returns true. A failed commit is therefore
// reported by the first call alone, and the table is closed even then.
bool REGFREECONTROL::KAPAT() {
    if (!server_) return true;
    bool ok = true;
    if (server_->isOpen()) {
        ok = server_->commit();
        server_->close();
    }
    server_.reset();
    return ok;
}

}  // namespace navo
