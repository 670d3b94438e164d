#include "core/farms/password_hash.h"

#include <sodium.h>

#include <stdexcept>

#include "core/farms/farm_text.h"

namespace navo {

namespace {

void initSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

std::string normalizePassword(std::string_view typed) {
    return farms::compareForm(typed);
}

std::string hashPassword(std::string_view typed) {
    initSodium();
    const std::string pw = normalizePassword(typed);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.data(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

bool isPasswordHash(std::string_view stored) {
    return farms::trimmed(stored).starts_with(crypto_pwhash_argon2id_STRPREFIX);
}

PasswordCheck checkPassword(std::string_view stored, std::string_view typed) {
    const std::string pw = normalizePassword(typed);
    if (pw.empty()) return PasswordCheck::Wrong;
    const std::string value = farms::trimmed(stored);
    if (isPasswordHash(value)) {
        initSodium();
        return crypto_pwhash_str_verify(value.c_str(), pw.data(), pw.size()) == 0 ? PasswordCheck::Right
                                                                                  : PasswordCheck::Wrong;
    }
    // A plain password of an older user table, stored in upper case.
    return !value.empty() && farms::compareForm(value) == pw ? PasswordCheck::RightLegacy
                                                             : PasswordCheck::Wrong;
}

}  // namespace navo
