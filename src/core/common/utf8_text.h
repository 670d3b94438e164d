// Character-wise work on UTF-8 text: counting, cutting, padding and trimming measure characters
// (code points), never bytes, so that "padded to 15" means fifteen characters for Turkish text too.
// Bytes that are not valid UTF-8 count as one character each and pass through unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace navo {

// The number of characters in `s`.
std::size_t utf8CharCount(std::string_view s);
// True when every byte of `s` belongs to a well-formed UTF-8 character (no overlong form, no surrogate).
bool isValidUtf8(std::string_view s);
// The length in bytes of the well-formed UTF-8 character at s[i], with its code point in `cp`; 0 when
// the byte there starts none.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i, char32_t* cp);

// The first `n` characters of `s` (all of it when it is shorter).
std::string utf8Left(std::string_view s, std::size_t n);
// The most whole characters from the start of `s` that take at most `bytes` bytes.
std::string utf8LeftBytes(std::string_view s, std::size_t bytes);
// The last `n` characters of `s` (all of it when it is shorter).
std::string utf8Right(std::string_view s, std::size_t n);
// `count` characters of `s` from the character at `start` (counted from 0).
std::string utf8Mid(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);

// Exactly `width` characters: blanks added on the right, or `s` cut to its first `width` characters.
std::string padRight(std::string_view s, std::size_t width);
// Exactly `width` characters: blanks added on the left, or `s` cut to its first `width` characters.
std::string padLeft(std::string_view s, std::size_t width);
// Exactly `width` characters: `s` centred between `fill` characters, the odd one on the right, or cut
// as padRight cuts.
std::string padCentre(std::string_view s, std::size_t width, char fill = ' ');

// Blanks (spaces) removed from both ends, from the start, or from the end.
std::string_view trimBlanks(std::string_view s);
std::string_view trimLeftBlanks(std::string_view s);
std::string_view trimRightBlanks(std::string_view s);
// trimBlanks() as an owned string.
inline std::string trimText(std::string_view s) {
    return std::string(trimBlanks(s));
}
// True for the empty text and a text of blanks only.
bool isBlank(std::string_view s);

// The code points of `s`. An invalid byte b becomes U+DC00 + b, so that fromCodePoints() gives back the
// original bytes.
std::u32string toCodePoints(std::string_view s);
std::string fromCodePoints(std::u32string_view cps);
// Appends the UTF-8 form of one code point (or the raw byte of an invalid one, see toCodePoints()).
void appendCodePoint(std::string& out, char32_t cp);

}  // namespace navo
