#include "core/common/text_cipher.h"

#include <cstdint>

#include "core/common/utf8_text.h"

namespace navo {

std::string CRYPTX(std::string_view text, std::string_view key, bool encipher) {
    // Only the plain text is checked for blanks: an enciphered text may consist of blanks and must
    // still decipher.
    if (text.empty() || (encipher && isBlank(text))) return {};
    const std::size_t n = text.size();
    std::string out(n, '\0');
    for (std::size_t i = 1; i <= n; ++i) {
        const std::size_t j = i % n;
        const std::size_t keyIndex = j == 0 ? 0 : j - 1;
        const unsigned k = keyIndex < key.size() ? static_cast<unsigned char>(key[keyIndex]) : 0u;
        const unsigned c = static_cast<unsigned char>(text[i - 1]);
        out[i - 1] = static_cast<char>(static_cast<unsigned char>(encipher ? c + k : c + 256 - k));
    }
    return out;
}

std::string keyStreamCipher(std::string_view text, std::string_view key, bool encipher) {
    // The stream: a 64-bit linear congruential generator seeded with the key's FNV-1a hash; each
    // byte takes the top byte of the next state.
    std::uint64_t state = 14695981039346656037ull;
    for (const char c : key) state = (state ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string out(text);
    for (char& c : out) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const auto shift = static_cast<unsigned char>(state >> 56);
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(static_cast<unsigned char>(encipher ? byte + shift : byte - shift));
    }
    return out;
}

}  // namespace navo
