/*
 * Turns typed passwords into Argon2id strings through libsodium and checks typed passwords against
 * stored values. Typed text is brought to the same compare form on both paths, so case and outer
 * blanks do not count. A stored value is first sorted into hash or plain text, and a hash has its
 * cost read and limited before libsodium computes anything with it.
 */
#include "core/farms/password_hash.h"

#include <sodium.h>

#include <stdexcept>

#include "core/farms/farm_text.h"

namespace navo {

namespace {

// The static runs sodium_init() once; a failure is remembered, so every later call throws as well.
void initSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

// Changing this form would make the hashes already stored stop matching their passwords.
std::string normalizePassword(std::string_view typed) {
    return farms::compareForm(typed);
}

// Each call draws a new salt, so two hashes of one password differ and only checkPassword() can
// compare them. An empty result means hashing failed, for instance for lack of memory, and must
// not be stored.
std::string hashPassword(std::string_view typed) {
    initSodium();
    const std::string pw = normalizePassword(typed);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.data(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

namespace {

// Reads the decimal number at the start of `s` into `value` and drops it from `s`; false when `s` does
// not start with one or it is longer than any cost the format allows.
bool takeNumber(std::string_view& s, std::uint64_t& value) {
    // Ten digits at most keep the value far below the 64-bit limit; an eleventh fails.
    std::size_t n = 0;
    value = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        if (n == 10) return false;
        value = value * 10 + static_cast<std::uint64_t>(s[n] - '0');
        ++n;
    }
    s.remove_prefix(n);
    return n > 0;
}

bool takeText(std::string_view& s, std::string_view text) {
    if (!s.starts_with(text)) return false;
    s.remove_prefix(text.size());
    return true;
}

}  // namespace

// Each step consumes its part of `s`, so their order is the format's order: "m=65536,t=2,p=1"
// gives 65536 KiB, 2 passes and 1 lane.
std::optional<PasswordHashCost> passwordHashCost(std::string_view stored) {
    std::string_view s = stored;
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    PasswordHashCost cost;
    std::uint64_t version = 0;
    // "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<hash>"
    if (!takeText(s, crypto_pwhash_argon2id_STRPREFIX) || !takeText(s, "v=") || !takeNumber(s, version) ||
        version != 19 || !takeText(s, "$m=") || !takeNumber(s, cost.memoryKiB) || !takeText(s, ",t=") ||
        !takeNumber(s, cost.passes) || !takeText(s, ",p=") || !takeNumber(s, cost.lanes) || !takeText(s, "$"))
        return std::nullopt;
    // Salt and hash must both be non-empty; their characters are not examined here.
    const std::size_t salt = s.find('$');
    if (salt == 0 || salt == std::string_view::npos || salt + 1 == s.size()) return std::nullopt;
    return cost;
}

// The limits are those hashPassword() uses, with libsodium's bytes divided into KiB. Raising the
// cost there without raising it here would get new hashes refused.
bool isAffordablePasswordHash(std::string_view stored) {
    const auto cost = passwordHashCost(stored);
    return cost && cost->memoryKiB <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 &&
           cost->passes <= crypto_pwhash_OPSLIMIT_INTERACTIVE && cost->lanes == 1;
}

// Only the prefix counts, so a damaged hash is still treated as a hash and never compared as plain
// text.
bool isPasswordHash(std::string_view stored) {
    return farms::trimmed(stored).starts_with(crypto_pwhash_argon2id_STRPREFIX);
}

PasswordCheck checkPassword(std::string_view stored, std::string_view typed) {
    const std::string pw = normalizePassword(typed);
    if (pw.empty()) return PasswordCheck::Wrong;
    const std::string value = farms::trimmed(stored);
    if (isPasswordHash(value)) {
        // Verifying spends the memory and passes named in the stored text, so this test has to
        // come first.
        if (!isAffordablePasswordHash(value)) return PasswordCheck::Refused;
        initSodium();
        return crypto_pwhash_str_verify(value.c_str(), pw.data(), pw.size()) == 0 ? PasswordCheck::Right
                                                                                  : PasswordCheck::Wrong;
    }
    // A plain password of an older user table, stored in upper case.
    return !value.empty() && farms::compareForm(value) == pw ? PasswordCheck::RightLegacy
                                                             : PasswordCheck::Wrong;
}

}  // namespace navo
