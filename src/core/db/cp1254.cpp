#include "core/db/cp1254.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace navo {
namespace {

constexpr char32_t kEncodeLimit = 0x2200;  // every Windows-1254 character lies below U+2200

// The code page, learned from iconv once: the UTF-8 form of each byte and the byte of each code point.
struct Cp1254Tables {
    std::array<std::string, 256> decode;
    std::array<std::uint8_t, kEncodeLimit> encode{};  // 0: no Windows-1254 form

    Cp1254Tables() {
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1254");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no WINDOWS-1254");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[8];
            char* inPtr = &in;
            char* outPtr = out;
            std::size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (b == 0) {
                decode[0] = " ";
            } else if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
                decode[b] = "?";
            } else {
                decode[b].assign(out, outPtr);
                char32_t cp = 0;
                std::size_t used = 0;
                if (decodeOne(decode[b], 0, cp, used) && cp < kEncodeLimit)
                    encode[cp] = static_cast<std::uint8_t>(b);
            }
        }
        iconv_close(cd);
    }

    // Reads one well-formed UTF-8 sequence at i; false for a malformed one.
    static bool decodeOne(std::string_view s, std::size_t i, char32_t& cp, std::size_t& used) {
        const auto c0 = static_cast<unsigned char>(s[i]);
        std::size_t n;
        char32_t min;
        if (c0 < 0x80) {
            cp = c0;
            used = 1;
            return true;
        } else if ((c0 & 0xE0) == 0xC0) {
            n = 2, cp = c0 & 0x1F, min = 0x80;
        } else if ((c0 & 0xF0) == 0xE0) {
            n = 3, cp = c0 & 0x0F, min = 0x800;
        } else if ((c0 & 0xF8) == 0xF0) {
            n = 4, cp = c0 & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        used = n;
        return true;
    }
};

const Cp1254Tables& tables() {
    static const Cp1254Tables t;
    return t;
}

}  // namespace

std::string cp1254ToUtf8(std::string_view bytes) {
    const auto& t = tables();
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x80)
            out.push_back(ch);
        else
            out += t.decode[b];
    }
    return out;
}

std::string utf8ToCp1254(std::string_view text) {
    const auto& t = tables();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c0 = static_cast<unsigned char>(text[i]);
        if (c0 < 0x80) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t used = 0;
        if (!Cp1254Tables::decodeOne(text, i, cp, used)) {
            out.push_back('?');
            ++i;
            continue;
        }
        const std::uint8_t b = cp < kEncodeLimit ? t.encode[cp] : 0;
        out.push_back(b ? static_cast<char>(b) : '?');
        i += used;
    }
    return out;
}

}  // namespace navo
