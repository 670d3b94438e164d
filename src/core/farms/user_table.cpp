#include "core/farms/user_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "core/common/deferred_prompter.h"
#include "core/common/messages.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/farms/farm_text.h"
#include "core/farms/password_hash.h"
#include "core/farms/table_io.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

// The table in memory, with the positions (from 0) of its two fields.
struct Users {
    farms::TableData table;
    std::size_t idCol = 0;
    std::size_t pwCol = 0;

    std::string id(std::size_t row) const { return asString(table.rows[row][idCol]); }
    std::string password(std::size_t row) const { return asString(table.rows[row][pwCol]); }
    // The record whose whole name matches, the first one in record order.
    std::optional<std::size_t> find(std::string_view name) const {
        const std::string key = farms::compareForm(name);
        if (key.empty()) return std::nullopt;
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            if (farms::compareForm(id(r)) == key) return r;
        return std::nullopt;
    }
};

void reportOpenFailure(Prompter& prompter, const std::string& why) {
    ERRMESS(prompter, std::nullopt, "Kullanıcı veri dosyası açılamadı: " + why);
}

std::optional<Users> loadUsers(const Folders& folders, Prompter& prompter) {
    DbStatus err;
    auto table = farms::readTable(userTablePath(folders), DbShare::Shared, err, prompter);
    if (!table) {
        reportOpenFailure(prompter, err.description);
        return std::nullopt;
    }
    Users u{std::move(*table)};
    const auto pos = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < u.table.fields.size(); ++i)
            if (u.table.fields[i].name == name && u.table.fields[i].type == 'C') return i;
        return std::nullopt;
    };
    const auto id = pos("KULL_ID"), pw = pos("PASSWORD");
    if (!id || !pw) {
        reportOpenFailure(prompter, std::string(kUserTableFileName) + ": KULL_ID ve PASSWORD alanları yok");
        return std::nullopt;
    }
    u.idCol = *id;
    u.pwCol = *pw;
    return u;
}

// Writes the table anew; a password field too narrow for a hash is widened on the way. Every plain
// password of an older table goes as its hash, whoever logged in (the plain text is the password, in
// the form the hash is made of), and the table becomes readable by its owner only.
bool saveUsers(const Folders& folders, Prompter& prompter, Users& u) {
    auto& pwField = u.table.fields[u.pwCol];
    pwField.width = std::max<unsigned>(pwField.width, static_cast<unsigned>(kPasswordFieldWidth));
    for (auto& row : u.table.rows) {
        const std::string plain = farms::trimmed(asString(row[u.pwCol]));
        if (plain.empty() || isPasswordHash(plain)) continue;
        const std::string hash = hashPassword(plain);
        if (hash.empty()) {
            MESS2(prompter, "Kullanıcı veritabanına kayıt yazılamadı: parola özeti hesaplanamadı");
            return false;
        }
        row[u.pwCol] = hash;
    }
    DbStatus err;
    if (farms::writeTable(userTablePath(folders), u.table.fields, u.table.rows, err, kPrivateFileMode,
                          S_IRWXU))
        return true;
    MESS2(prompter, "Kullanıcı veritabanına kayıt yazılamadı: " + err.description);
    return false;
}

// The user table's lock, held by each of its writers from its read to its write, so that no other
// program's writer writes in between. Nothing after a message while another program's writer keeps it.
std::optional<RecordLock> holdUsers(const Folders& folders, Prompter& prompter) {
    if (auto lock = farms::holdTable(userTablePath(folders))) return lock;
    MESS2(prompter, std::string(kUserTableFileName) +
                        " kullanıcı tablosuna şu anda başka bir program yazıyor; değişiklik kaydedilmedi."
                        "\n\nBiraz sonra tekrar deneyiniz.");
    return std::nullopt;
}

std::string storedId(std::string_view name) {
    return padRight(TRUPPERQV(trimBlanks(name)), kUserNameWidth);
}

}  // namespace

std::vector<DbfField> userTableFields() {
    return {{"KULL_ID", 'C', static_cast<unsigned>(kUserNameWidth), 0},
            {"PASSWORD", 'C', static_cast<unsigned>(kPasswordFieldWidth), 0}};
}

std::filesystem::path userTablePath(const Folders& folders) {
    return resolveNoCase(folders.cSettingsFolder / std::string(kUserTableFileName));
}

bool writeDefaultUserTable(const Folders& folders) {
    const std::string hash = hashPassword(kDefaultUserPassword);
    DbStatus err;
    // The table holds password hashes: only its owner may read it.
    return !hash.empty() &&
           farms::writeTable(folders.cSettingsFolder / std::string(kUserTableFileName), userTableFields(),
                             {{std::string(kDefaultUserName), hash}}, err, kPrivateFileMode);
}

void tellUserTableNotCreated(Prompter& prompter) {
    UYARI(prompter, "Hata...", "Kullanıcı veri dosyası oluşturma başarısız...");
}

bool CREAPWDBF(const Folders& folders, Prompter& prompter) {
    if (writeDefaultUserTable(folders)) return true;
    tellUserTableNotCreated(prompter);
    return false;
}

bool KONTPWDBF(const Folders& folders, Prompter& prompter) {
    if (findFileNoCase(folders.cSettingsFolder, kUserTableFileName)) return true;
    return CREAPWDBF(folders, prompter);
}

std::optional<std::vector<std::string>> userNames(const Folders& folders, Prompter& prompter) {
    const auto u = loadUsers(folders, prompter);
    if (!u) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t r = 0; r < u->table.rows.size(); ++r) {
        std::string name = farms::trimmed(u->id(r));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return TURKCE(a) < TURKCE(b); });
    return names;
}

LoginResult logInUser(const Folders& folders, Prompter& prompter, std::string_view name,
                      std::string_view typedPassword) {
    auto u = loadUsers(folders, prompter);
    if (!u) return {LoginStatus::TableError, {}, false};
    const auto row = u->find(name);
    if (!row) return {LoginStatus::UnknownUser, {}, false};
    const PasswordCheck check = checkPassword(u->password(*row), typedPassword);
    if (check == PasswordCheck::Refused) {
        ERRMESS(prompter, std::nullopt,
                farms::trimmed(u->id(*row)) +
                    " kullanıcısının kayıtlı parolası denetlenemiyor: parola kaydı bozuk ya da programın "
                    "kendi yazdığından çok daha ağır bir denetim istiyor. Parola denetlenmedi; bu kullanıcı, "
                    "yönetici parolasını yeniden belirleyene kadar giriş yapamaz.");
        return {LoginStatus::HashRefused, {}, false};
    }
    if (check == PasswordCheck::Wrong) return {LoginStatus::WrongPassword, {}, false};
    LoginResult result{LoginStatus::LoggedIn, padRight(farms::trimmed(u->id(*row)), kUserNameWidth), false};
    // Plain passwords (this user's or any other's) are stored as hashes from the first log-in on.
    const bool plainLeft =
        std::any_of(u->table.rows.begin(), u->table.rows.end(), [&](const farms::TableRow& r) {
            const std::string pw = farms::trimmed(asString(r[u->pwCol]));
            return !pw.empty() && !isPasswordHash(pw);
        });
    if (plainLeft) {
        // The log-in stands even when the hashes cannot be stored this time. They are stored into the
        // table as it is now, read again under its lock.
        SilentPrompter quiet;
        const auto hold = holdUsers(folders, quiet);
        if (auto now = hold ? loadUsers(folders, quiet) : std::nullopt)
            result.upgraded = saveUsers(folders, quiet, *now);
    }
    return result;
}

bool isUserPassword(const Folders& folders, std::string_view name, std::string_view typedPassword) {
    if (normalizePassword(typedPassword).empty()) return false;
    SilentPrompter quiet;
    const auto u = loadUsers(folders, quiet);
    if (!u) return false;
    const auto row = u->find(name);
    if (!row) return false;
    const PasswordCheck check = checkPassword(u->password(*row), typedPassword);
    return check == PasswordCheck::Right || check == PasswordCheck::RightLegacy;
}

namespace {

// The write of a new user or of a change, under the table's lock: the table is read again and the
// change goes into it as it is now, so that another program's new user or password change made since
// the caller's read stays. The logged-in user's record must still take `currentPassword`.
UserChangeResult storeUserChange(const Folders& folders, Prompter& prompter, std::string_view currentUserId,
                                 std::string_view currentPassword, const std::string& checkedPassword,
                                 const std::string& name, const std::string& hash, bool add) {
    const auto hold = holdUsers(folders, prompter);
    if (!hold) return {UserChangeStatus::TableError, {}};
    auto u = loadUsers(folders, prompter);
    if (!u) return {UserChangeStatus::TableError, {}};
    const auto current = u->find(currentUserId);
    // Unchanged, or only stored anew as its hash by another program's log-in: the password still holds.
    const auto stillTakes = [&] {
        if (u->password(*current) == checkedPassword) return true;
        const PasswordCheck check = checkPassword(u->password(*current), currentPassword);
        return check == PasswordCheck::Right || check == PasswordCheck::RightLegacy;
    };
    if (!current || !stillTakes()) {
        MESS2(prompter, farms::trimmed(currentUserId) +
                            " kullanıcısının kaydı bu arada başka bir programda değiştirildi; değişiklik "
                            "kaydedilmedi.\n\nTekrar deneyiniz.");
        return {UserChangeStatus::TableError, {}};
    }
    const auto holder = u->find(name);
    if (holder && (add || *holder != *current)) return {UserChangeStatus::NameTaken, {}};
    std::size_t target = *current;
    if (add) {
        u->table.rows.emplace_back(u->table.fields.size());
        target = u->table.rows.size() - 1;
    }
    u->table.rows[target][u->idCol] = name;
    u->table.rows[target][u->pwCol] = hash;
    if (!saveUsers(folders, prompter, *u)) return {UserChangeStatus::TableError, {}};
    return {UserChangeStatus::Done, storedId(name)};
}

UserChangeResult addOrChange(const Folders& folders, Prompter& prompter, std::string_view currentUserId,
                             std::string_view currentPassword, std::string_view newName,
                             std::string_view newPassword, bool add,
                             const std::function<void()>& beforeHold) {
    auto u = loadUsers(folders, prompter);
    if (!u) return {UserChangeStatus::TableError, {}};
    const auto current = u->find(currentUserId);
    const PasswordCheck check =
        current ? checkPassword(u->password(*current), currentPassword) : PasswordCheck::Wrong;
    if (check != PasswordCheck::Right && check != PasswordCheck::RightLegacy)
        return {UserChangeStatus::WrongPassword, {}};
    const std::string name = TRUPPERQV(trimBlanks(newName));
    if (name.empty()) return {UserChangeStatus::EmptyName, {}};
    if (utf8CharCount(name) > kUserNameWidth) return {UserChangeStatus::NameTooLong, {}};
    if (cp1254Unheld(name) != std::string_view::npos) return {UserChangeStatus::NameUnheld, {}};
    if (normalizePassword(newPassword).empty()) return {UserChangeStatus::EmptyPassword, {}};
    const auto holder = u->find(name);
    if (holder && (add || *holder != *current)) return {UserChangeStatus::NameTaken, {}};

    const std::string hash = hashPassword(newPassword);
    if (hash.empty()) {
        MESS2(prompter, "Kullanıcı veritabanına kayıt yazılamadı!");
        return {UserChangeStatus::TableError, {}};
    }

    // The password is checked and the hash made before the lock is taken: both take a while, and other
    // programs' writers wait for the lock only a moment.
    const std::string checkedPassword = u->password(*current);
    if (beforeHold) beforeHold();
    DeferredPrompter held(prompter);
    const UserChangeResult result =
        storeUserChange(folders, held, currentUserId, currentPassword, checkedPassword, name, hash, add);
    held.replay();
    return result;
}

}  // namespace

UserChangeResult addUser(const Folders& folders, Prompter& prompter, std::string_view currentUserId,
                         std::string_view currentPassword, std::string_view newName,
                         std::string_view newPassword, const std::function<void()>& beforeHold) {
    return addOrChange(folders, prompter, currentUserId, currentPassword, newName, newPassword, true,
                       beforeHold);
}

UserChangeResult changeUser(const Folders& folders, Prompter& prompter, std::string_view currentUserId,
                            std::string_view currentPassword, std::string_view newName,
                            std::string_view newPassword, const std::function<void()>& beforeHold) {
    return addOrChange(folders, prompter, currentUserId, currentPassword, newName, newPassword, false,
                       beforeHold);
}

}  // namespace navo
