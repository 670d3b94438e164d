#include "core/db/cp1254.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/common/shown_character.h"
#include "core/common/utf8_text.h"

namespace navo {
namespace {

constexpr char32_t kEncodeLimit = 0x2200;  // every Windows-1254 character lies below U+2200
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

// The length of the run of ASCII bytes at the start of p[0..n), which pass between Windows-1254 and
// UTF-8 as they are; NUL ends the run when `nulEnds`. Eight bytes at a time: field text is mostly
// ASCII and blanks.
std::size_t asciiRun(const char* p, std::size_t n, bool nulEnds) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + i, 8);
        std::uint64_t ends = v & kHighs;
        if (nulEnds) ends |= (v - kOnes) & ~v & kHighs;  // a zero byte sets its high bit here
        if (ends != 0) break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80 && (p[i] != 0 || !nulEnds)) ++i;
    return i;
}

// The UTF-8 form of one Windows-1254 byte (at most three bytes; four leave room to spare).
struct Utf8Form {
    char bytes[4] = {};
    std::uint8_t size = 0;
    std::string_view view() const { return {bytes, size}; }
};

// The code page, learned from iconv once: the UTF-8 form of each byte and the byte of each code point.
struct Cp1254Tables {
    std::array<Utf8Form, 256> decode{};
    std::array<std::uint8_t, kEncodeLimit> encode{};  // 0: no Windows-1254 form

    // Out of line, so that tables() stays a check of its first use, cheap enough for every field.
    [[gnu::noinline]] Cp1254Tables() {
        iconv_t cd = iconv_open("UTF-8", "WINDOWS-1254");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no WINDOWS-1254");
        for (int b = 0; b < 256; ++b) {
            Utf8Form& form = decode[b];
            const bool defined = learn(cd, b, form);
            char32_t cp = 0;
            if (defined && utf8SequenceLength(form.view(), 0, &cp) != 0 && cp < kEncodeLimit)
                encode[cp] = static_cast<std::uint8_t>(b);
        }
        iconv_close(cd);
    }

    // The UTF-8 form of byte b; false, with a blank for NUL and '?' for the bytes the code page leaves
    // undefined, when the byte stands for no character.
    static bool learn(iconv_t cd, int b, Utf8Form& form) {
        form.size = 1;
        form.bytes[0] = b == 0 ? ' ' : '?';
        if (b == 0) return false;
        char in = static_cast<char>(b);
        char* inPtr = &in;
        char* outPtr = form.bytes;
        std::size_t inLeft = 1, outLeft = sizeof form.bytes;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            form.bytes[0] = '?';
            form.size = 1;
            return false;
        }
        form.size = static_cast<std::uint8_t>(outPtr - form.bytes);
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
    const char* from = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = asciiRun(from, n, true);
    if (i == n) return std::string(bytes);
    std::size_t size = i;
    for (std::size_t k = i; k < n; ++k) size += t.decode[static_cast<unsigned char>(from[k])].size;
    // Sized once: the returned text's own allocation is the only one, and none when it fits the string.
    std::string out(size, ' ');
    std::memcpy(out.data(), from, i);
    char* to = out.data() + i;
    while (i < n) {
        const Utf8Form& form = t.decode[static_cast<unsigned char>(from[i++])];
        std::memcpy(to, form.bytes, form.size);
        to += form.size;
        const std::size_t run = asciiRun(from + i, n - i, true);
        std::memcpy(to, from + i, run);
        to += run, i += run;
    }
    return out;
}

std::size_t utf8ToCp1254(std::string_view text, char* out, std::size_t width) {
    const auto& t = tables();
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size() && written < width;) {
        const std::size_t run = asciiRun(text.data() + i, std::min(text.size() - i, width - written), false);
        std::memcpy(out + written, text.data() + i, run);
        written += run, i += run;
        if (written == width || i == text.size()) break;
        char32_t cp = 0;
        const std::size_t used = utf8SequenceLength(text, i, &cp);
        if (used == 0) {
            out[written++] = '?';
            ++i;
            continue;
        }
        const std::uint8_t b = cp < kEncodeLimit ? t.encode[cp] : 0;
        out[written++] = b ? static_cast<char>(b) : '?';
        i += used;
    }
    return written;
}

std::size_t cp1254Unheld(std::string_view text) {
    const auto& t = tables();
    for (std::size_t i = 0; i < text.size();) {
        i += asciiRun(text.data() + i, text.size() - i, true);
        if (i == text.size()) break;
        char32_t cp = 0;
        const std::size_t used = text[i] == 0 ? 0 : utf8SequenceLength(text, i, &cp);
        if (used == 0 || cp >= kEncodeLimit || t.encode[cp] == 0) return i;
        i += used;
    }
    return std::string_view::npos;
}

std::optional<std::string> cp1254UnheldCharacter(std::string_view text) {
    const std::size_t at = cp1254Unheld(text);
    if (at == std::string_view::npos) return std::nullopt;
    char32_t cp = 0;
    const std::size_t used = utf8SequenceLength(text, at, &cp);
    // One that draws nothing or looks like another is named by its code: "<U+200B>".
    if (used != 0 && text[at] != 0) return namedCharacter(cp);
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[at]));
    return std::string(byte) + " baytı";
}

std::string cp1254UnheldRefusal(std::string_view field, std::string_view value, std::string_view where) {
    return std::string(field) + " \"" + shownText(value) + "\" içinde " + std::string(where) +
           " yazılamayan bir karakter var: " + cp1254UnheldCharacter(value).value_or("") +
           "\n\nBu tablo yalnız Türkçe Windows (Windows-1254) karakterlerini tutar. Lütfen bu karakteri "
           "değiştiriniz...";
}

std::string utf8ToCp1254(std::string_view text) {
    // A text never has more characters than bytes.
    std::string out(text.size(), ' ');
    out.resize(utf8ToCp1254(text, out.data(), out.size()));
    return out;
}

}  // namespace navo
