/*
 * Decodes and encodes UTF-8 and builds cutting, padding and counting by characters on top.
 * utf8SequenceLength is the one place that judges whether bytes are well formed; the walks here
 * advance by its result, or by one byte where it returns 0. toCodePoints and appendCodePoint carry
 * such bytes through as reserved code points, so a text survives the round trip.
 */
#include "core/common/utf8_text.h"

namespace navo {

// `i` must be below s.size(), since the byte is read unchecked. `cp` is written only when the
// result is not 0.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i, char32_t* cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t value;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        // `minimum` is the smallest code point that needs this many bytes; a smaller decoded value
        // means an overlong form.
        len = 2, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, value = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A character cut off by the end of the text counts as invalid, which also keeps the loop
    // below inside `s`.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits. For ş, bytes C5 9F, 0x05 shifted by six is 0x140, and
        // 0x1F makes it 0x15F.
        value = (value << 6) | (b & 0x3F);
    }
    // The bytes C0 AF decode to 0x2F, below 0x80, and are refused. Refusing surrogates also keeps
    // U+DC80 to U+DCFF free to stand for raw bytes in toCodePoints.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *cp = value;
    return len;
}

namespace {

// An ASCII byte is valid by itself, so raw bytes are 0x80 or above and land on U+DC80 to U+DCFF.
constexpr char32_t kRawByteBase = 0xDC00;

// Byte length of the character at s[i] (1 for an invalid byte).
std::size_t charBytes(std::string_view s, std::size_t i) {
    char32_t cp;
    const std::size_t len = utf8SequenceLength(s, i, &cp);
    // Never 0, or the loops that step by this length would not end.
    return len == 0 ? 1 : len;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    char32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8SequenceLength(s, i, &cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

namespace {

// Byte offset of the character number `n` (or s.size() when there are fewer).
std::size_t byteOffset(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    while (n > 0 && i < s.size()) {
        i += charBytes(s, i);
        --n;
    }
    return i;
}

}  // namespace

std::size_t utf8CharCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += charBytes(s, i)) ++count;
    return count;
}

std::string utf8Left(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, byteOffset(s, n)));
}

std::string utf8LeftBytes(std::string_view s, std::size_t bytes) {
    // Stops before the first character that would not fit: "aş" limited to 2 bytes gives "a",
    // because ş would end at byte 3.
    std::size_t i = 0;
    while (i < s.size() && i + charBytes(s, i) <= bytes) i += charBytes(s, i);
    return std::string(s.substr(0, i));
}

std::string utf8Right(std::string_view s, std::size_t n) {
    const std::size_t len = utf8CharCount(s);
    // The comparison comes first because len - n is unsigned and would wrap for a text shorter
    // than `n`.
    return len <= n ? std::string(s) : std::string(s.substr(byteOffset(s, len - n)));
}

std::string utf8Mid(std::string_view s, std::size_t start, std::size_t count) {
    // The offset is at most s.size(), so a start past the end gives an empty text and substr does
    // not throw.
    const std::size_t from = byteOffset(s, start);
    const std::string_view rest = s.substr(from);
    return count == std::string_view::npos ? std::string(rest)
                                           : std::string(rest.substr(0, byteOffset(rest, count)));
}

std::string padRight(std::string_view s, std::size_t width) {
    const std::size_t len = utf8CharCount(s);
    // Returning here also keeps width - len from wrapping in the lines below.
    if (len >= width) return utf8Left(s, width);
    std::string out(s);
    out.append(width - len, ' ');
    return out;
}

std::string padLeft(std::string_view s, std::size_t width) {
    const std::size_t len = utf8CharCount(s);
    if (len >= width) return utf8Left(s, width);
    std::string out(width - len, ' ');
    out.append(s);
    return out;
}

std::string padCentre(std::string_view s, std::size_t width, char fill) {
    const std::size_t len = utf8CharCount(s);
    if (len >= width) return utf8Left(s, width);
    // "abc" in a width of 6 has 3 to fill: 1 goes to the left and 2 to the right.
    const std::size_t left = (width - len) / 2;
    return std::string(left, fill) + std::string(s) + std::string(width - len - left, fill);
}

// The trimming functions return views into the caller's text, valid only as long as that text is.
// Tabs and line breaks are not blanks here.
std::string_view trimLeftBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimRightBlanks(std::string_view s) {
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view trimBlanks(std::string_view s) {
    return trimRightBlanks(trimLeftBlanks(s));
}

bool isBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::u32string toCodePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp;
        const std::size_t len = utf8SequenceLength(s, i, &cp);
        if (len == 0) {
            out.push_back(kRawByteBase + static_cast<unsigned char>(s[i]));
            ++i;
        } else {
            out.push_back(cp);
            i += len;
        }
    }
    return out;
}

void appendCodePoint(std::string& out, char32_t cp) {
    // This must be tested first: these values also lie below 0x10000 and would otherwise come out
    // as three bytes instead of the original one.
    if (cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF) {
        out.push_back(static_cast<char>(cp - kRawByteBase));
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // ₺, U+20BA, is split into 2, 0x02 and 0x3A and written as E2 82 BA.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string fromCodePoints(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) appendCodePoint(out, cp);
    return out;
}

}  // namespace navo
