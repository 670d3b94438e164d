// How the user table keeps passwords: a salted Argon2id hash (libsodium) of the password in its
// comparison form, and how a typed password is checked against a stored value, including the plain
// upper-case passwords of user tables written by older versions of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// Width of the user table's password field: room for an encoded Argon2id hash.
inline constexpr std::size_t kPasswordFieldWidth = 128;

// The form of a typed password that is hashed or compared: trimmed, in Turkish upper case, so that
// passwords stay blind to letter case as users know them.
std::string normalizePassword(std::string_view typed);

// An encoded Argon2id hash of the normalised password with a fresh random salt; empty when the
// hash could not be computed (no memory).
std::string hashPassword(std::string_view typed);

// True when a stored value is an encoded Argon2id hash rather than a plain password.
bool isPasswordHash(std::string_view stored);

// The cost of an encoded Argon2id hash: memory in KiB, passes and lanes.
struct PasswordHashCost {
    std::uint64_t memoryKiB = 0;
    std::uint64_t passes = 0;
    std::uint64_t lanes = 0;
};
// The cost a stored hash states; nothing when the text is no well-formed Argon2id hash of the version
// the program writes.
std::optional<PasswordHashCost> passwordHashCost(std::string_view stored);
// True when checking a password against `stored` costs no more than against a hash the program itself
// writes: a stored hash is trusted only that far, so that a hostile user table cannot make a check
// take gigabytes of memory and hours.
bool isAffordablePasswordHash(std::string_view stored);

enum class PasswordCheck {
    Wrong,
    Right,        // matches a stored hash
    RightLegacy,  // matches a plain stored password: the caller should store the hash instead
    Refused,      // the stored hash is malformed or costs more than the program's own: not checked
};

// Checks a typed password against a stored field value (trailing blanks of the field are ignored).
// An empty typed password never matches. A stored hash is checked only when isAffordablePasswordHash.
PasswordCheck checkPassword(std::string_view stored, std::string_view typed);

}  // namespace navo
