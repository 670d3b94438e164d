#include "core/common/text_cipher.h"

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

}  // namespace navo
