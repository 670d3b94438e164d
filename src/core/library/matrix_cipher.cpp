#include "core/library/matrix_cipher.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <vector>

namespace navo {

namespace {

// Plain number text and the letters it becomes; the letters avoid "E" and "e" (exponents) and
// every character of number text.
constexpr std::u32string_view kNumberChars = U"0123456789.-";
constexpr std::u32string_view kCipherLetters = U"QWRTYUPSGHKZ";
static_assert(kNumberChars.size() == kCipherLetters.size());

// Every other non-blank printable character of Windows-1254, sorted by code point. Built from the
// code page through iconv, so no table of ours can drift from it.
const std::vector<char32_t>& otherAlphabet() {
    static std::vector<char32_t> alphabet;
    static std::once_flag once;
    std::call_once(once, [] {
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1254");
        if (cd == reinterpret_cast<iconv_t>(-1)) return;
        for (int b = 0x21; b <= 0xFF; ++b) {
            if (b == 0x7F || b == 0xA0) continue;  // DEL and the no-break space stay as they are
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inp = &in;
            size_t inLeft = 1;
            char* outp = reinterpret_cast<char*>(out);
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) continue;
            const char32_t cp =
                static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
            if (kNumberChars.find(cp) != std::u32string_view::npos) continue;
            if (kCipherLetters.find(cp) != std::u32string_view::npos) continue;
            alphabet.push_back(cp);
        }
        iconv_close(cd);
        std::sort(alphabet.begin(), alphabet.end());
    });
    return alphabet;
}

// Decodes one UTF-8 sequence; a malformed byte comes back as itself with `valid` false.
char32_t decodeOne(std::string_view s, size_t& i, bool& valid) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    valid = true;
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        valid = false;
        ++i;
        return b0;
    }
    char32_t cp = len == 1 ? b0 : static_cast<char32_t>(b0 & (0x7F >> len));
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            valid = false;
            ++i;
            return b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

void encodeOne(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reflection k -> (shift - k) mod n: an involution on positions 0..n-1 for any shift.
size_t reflect(size_t k, size_t shift, size_t n) {
    return (shift % n + n - k % n) % n;
}

// Where an ASCII character stands in the three alphabets (-1: not there), looked up once: most text
// of a library is ASCII, and every value is deciphered when a library opens.
struct AsciiPlace {
    std::ptrdiff_t number = -1, letter = -1, other = -1;
};

const std::array<AsciiPlace, 0x80>& asciiPlaces() {
    static const std::array<AsciiPlace, 0x80> places = [] {
        std::array<AsciiPlace, 0x80> t;
        const auto& other = otherAlphabet();
        for (char32_t c = 0; c < 0x80; ++c) {
            AsciiPlace& p = t[c];
            if (const auto k = kNumberChars.find(c); k != std::u32string_view::npos)
                p.number = static_cast<std::ptrdiff_t>(k);
            if (const auto k = kCipherLetters.find(c); k != std::u32string_view::npos)
                p.letter = static_cast<std::ptrdiff_t>(k);
            const auto it = std::lower_bound(other.begin(), other.end(), c);
            if (it != other.end() && *it == c) p.other = it - other.begin();
        }
        return t;
    }();
    return places;
}

char32_t cryptChar(char32_t c, size_t shift) {
    if (c < 0x80) {
        const AsciiPlace& p = asciiPlaces()[c];
        if (p.number >= 0)
            return kCipherLetters[reflect(static_cast<size_t>(p.number), shift, kNumberChars.size())];
        if (p.letter >= 0)
            return kNumberChars[reflect(static_cast<size_t>(p.letter), shift, kCipherLetters.size())];
        if (p.other < 0) return c;
        const auto& other = otherAlphabet();
        return other[reflect(static_cast<size_t>(p.other), shift, other.size())];
    }
    if (const auto k = kNumberChars.find(c); k != std::u32string_view::npos)
        return kCipherLetters[reflect(k, shift, kNumberChars.size())];
    if (const auto k = kCipherLetters.find(c); k != std::u32string_view::npos)
        return kNumberChars[reflect(k, shift, kCipherLetters.size())];
    const auto& other = otherAlphabet();
    const auto it = std::lower_bound(other.begin(), other.end(), c);
    if (other.empty() || it == other.end() || *it != c) return c;
    return other[reflect(static_cast<size_t>(it - other.begin()), shift, other.size())];
}

}  // namespace

std::string matrixCrypt(std::string_view text, std::string_view key) {
    if (key.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    size_t pos = 0;
    while (i < text.size()) {
        const size_t start = i;
        bool valid = true;
        const char32_t c = decodeOne(text, i, valid);
        if (!valid) {
            out.append(text.substr(start, i - start));
        } else {
            // The shift mixes the key letter with the position, so equal digits of one value differ.
            const auto k = static_cast<unsigned char>(key[pos % key.size()]);
            encodeOne(cryptChar(c, k * 7 + pos * 5 + 3), out);
        }
        ++pos;
    }
    return out;
}

CipherState cipherState(std::string_view text) {
    bool number = false;
    bool letters = false;
    size_t i = 0;
    while (i < text.size()) {
        bool valid = true;
        const char32_t c = decodeOne(text, i, valid);
        if (valid && c == U' ') continue;
        if (valid && kNumberChars.find(c) != std::u32string_view::npos) {
            number = true;
        } else if (valid && kCipherLetters.find(c) != std::u32string_view::npos) {
            letters = true;
        } else {
            return CipherState::Other;
        }
    }
    if (number && letters) return CipherState::Other;
    if (number) return CipherState::Plain;
    if (letters) return CipherState::Enciphered;
    return CipherState::Blank;
}

}  // namespace navo
