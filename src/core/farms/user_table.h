// The user table KULLANICIID.DBF in the settings folder: who may log in, with a salted Argon2id hash of
// each password. Users are looked up in memory by their whole name (no index file is kept). Tables of
// older versions hold plain passwords in a 20-character field; such a password still logs in once. The
// first write of such a table (a log-in included) replaces every plain password by its hash (widening
// the field), and the table is written readable by its owner only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/platform/folders.h"

namespace navo {

inline constexpr std::string_view kUserTableFileName = "KULLANICIID.DBF";
inline constexpr std::size_t kUserNameWidth = 20;
inline constexpr std::string_view kDefaultUserName = "TALP";
inline constexpr std::string_view kDefaultUserPassword = "QX57";

// KULL_ID C 20, PASSWORD C 128.
std::vector<DbfField> userTableFields();
// <settings folder>/KULLANICIID.DBF (or the same name in another letter case).
std::filesystem::path userTablePath(const Folders& folders);

// Creates the table with its default user ("TALP", password "QX57", stored hashed). False after a
// message.
bool CREAPWDBF(const Folders& folders, Prompter& prompter);
// The same without the message, for a worker thread: false when the table could not be written.
bool writeDefaultUserTable(const Folders& folders);
// The message of a user table that could not be created.
void tellUserTableNotCreated(Prompter& prompter);
// The start-up check: creates the table when it is missing; an existing table is left as it is.
bool KONTPWDBF(const Folders& folders, Prompter& prompter);

// The user names (trimmed, each once) in Turkish alphabetical order; nothing after a message when the
// table cannot be read.
std::optional<std::vector<std::string>> userNames(const Folders& folders, Prompter& prompter);

// HashRefused: the user's stored hash is malformed or costs more than the program's own; it was not
// checked, the user was told, and that user cannot log in until the password is set anew.
enum class LoginStatus { LoggedIn, WrongPassword, UnknownUser, TableError, HashRefused };

struct LoginResult {
    LoginStatus status = LoginStatus::TableError;
    std::string userId;     // KULL_ID as stored, blank-padded to 20 characters, when logged in
    bool upgraded = false;  // a plain password was replaced by its hash
};

// Checks a user's password. The name matches a stored name only as a whole (trimmed, Turkish upper case
// on both sides). A right plain password of an older table is replaced by its hash, and so is every
// other plain password of the table; a failure to store the hashes does not stop the log-in. A table error is
// reported to the user; wrong passwords are not (the dialogs say it).
LoginResult logInUser(const Folders& folders, Prompter& prompter, std::string_view name,
                      std::string_view typedPassword);

// True when `typedPassword` is the password of the user `name` (matched as by logInUser). Quiet: a
// table that cannot be read, or an unknown user, gives false without a message; nothing is written.
// For showing, as the user types, whether the password is right.
bool isUserPassword(const Folders& folders, std::string_view name, std::string_view typedPassword);

enum class UserChangeStatus {
    Done,
    WrongPassword,  // the logged-in user's current password does not match
    EmptyName,
    NameTooLong,  // more than 20 characters
    NameUnheld,   // a character the table cannot hold (no Windows-1254 form)
    EmptyPassword,
    NameTaken,   // another user has that name
    TableError,  // reported to the user
};

struct UserChangeResult {
    UserChangeStatus status = UserChangeStatus::TableError;
    std::string userId;  // the new or renamed user's KULL_ID, blank-padded to 20
};

// Adds a user, after the logged-in user `currentUserId` has given their password. The name is stored
// trimmed in Turkish upper case, the password as its hash. The table is written under its lock, read
// again there: what another program wrote since stays. `beforeHold` (tests) runs just before the lock
// is taken.
UserChangeResult addUser(const Folders& folders, Prompter& prompter, std::string_view currentUserId,
                         std::string_view currentPassword, std::string_view newName,
                         std::string_view newPassword, const std::function<void()>& beforeHold = {});

// Replaces the logged-in user's name and password, written as `addUser` writes. The caller keeps the
// returned userId as the logged-in user's id from now on.
UserChangeResult changeUser(const Folders& folders, Prompter& prompter, std::string_view currentUserId,
                            std::string_view currentPassword, std::string_view newName,
                            std::string_view newPassword, const std::function<void()>& beforeHold = {});

}  // namespace navo
