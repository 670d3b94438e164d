/*
 * Reworks UTF-8 text for comparing, file names and fixed-width columns. The case and folding
 * functions run each character through one decode, map and encode loop, while counting and padding
 * use only the decoder. Bytes that do not decode travel through the loop as marker values and come
 * out unchanged, so damaged text is neither dropped nor rejected.
 */
#include "core/farms/farm_text.h"

namespace navo::farms {

namespace {

// Decodes one UTF-8 character at `i`; an invalid byte stands for itself (as U+DC00 + byte).
char32_t next(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes; -1 marks a byte that cannot start a
    // character. For example 0xC5, the first byte of "ş", gives 1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // A sequence cut off by the end of the text is taken one byte at a time, so `i` moves on with
    // every call and the callers' loops end.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xDC00 + b;
    }
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xDC00 + b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// The inverse of next(): U+DC80..U+DCFF turn back into the single bytes 0x80..0xFF they stood for.
void append(std::string& out, char32_t cp) {
    if (cp >= 0xDC80 && cp <= 0xDCFF) {
        out += static_cast<char>(cp - 0xDC00);
    } else if (cp < 0x80) {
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

template <typename F>
std::string mapChars(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) append(out, f(next(s, i)));
    return out;
}

}  // namespace

std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    // Text of blanks only must return here, since substr() throws for a start at npos.
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The dotted and dotless i stay apart, as Turkish needs: "ılik" becomes "ILİK".
std::string upperTr(std::string_view s) {
    return mapChars(s, [](char32_t c) -> char32_t {
        if (c == U'i') return U'İ';
        if (c == U'ı') return U'I';
        if (c >= U'a' && c <= U'z') return c - 0x20;
        if (c == U'ğ') return U'Ğ';
        if (c == U'ş') return U'Ş';
        // U+00F7 is the division sign, and U+00FF stays out because its capital is not 0x20 below
        // it.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // ç ö ü and the other Latin-1 letters
        return c;
    });
}

std::string compareForm(std::string_view s) {
    return upperTr(trimmed(s));
}

std::string foldTurkish(std::string_view s) {
    return mapChars(s, [](char32_t c) -> char32_t {
        switch (c) {
            case U'ş':
                return U's';
            case U'Ş':
                return U'S';
            case U'ü':
                return U'u';
            case U'Ü':
                return U'U';
            case U'ö':
                return U'o';
            case U'Ö':
                return U'O';
            case U'ı':
                return U'i';
            case U'İ':
                return U'I';
            case U'ç':
                return U'c';
            case U'Ç':
                return U'C';
            case U'ğ':
                return U'g';
            case U'Ğ':
                return U'G';
            default:
                return c;
        }
    });
}

std::string safeFileName(std::string_view s) {
    std::string out = trimmed(s);
    // Going byte by byte cannot split a letter, as no byte of a multi-byte UTF-8 character is
    // ASCII. The dot is replaced too, so an extension must be added afterwards; "A.1" and "A:1"
    // both become "A_1".
    for (char& c : out)
        if (std::string_view("|:.*\\/?<>").find(c) != std::string_view::npos) c = '_';
    return out;
}

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) next(s, i);
    return n;
}

// Cuts or pads to `width` characters, not bytes: "Işık" at width 6 gets two blanks and takes 8
// bytes.
std::string padTo(std::string_view s, std::size_t width) {
    std::string out;
    std::size_t n = 0, i = 0;
    while (i < s.size() && n < width) {
        const std::size_t start = i;
        next(s, i);
        out.append(s.substr(start, i - start));
        ++n;
    }
    // The loop stops at `width`, so this subtraction cannot wrap.
    out.append(width - n, ' ');
    return out;
}

}  // namespace navo::farms
