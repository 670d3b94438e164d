// The cipher of the feed-library values: an involutive, length-keeping substitution over the characters
// of the Windows-1254 code page, chosen per position by a key word.
//
// What the fixed-width, code-page table fields need of it:
//  - a blank stays a blank and every other character stays a non-blank character, so padding with
//    blanks commutes with the cipher and nothing turns into blanks that the field would trim;
//  - it never yields NUL or a character outside Windows-1254;
//  - applied twice with the same key word it gives its input back (one operation both ways).
// The characters of plain number text ("0"-"9", "." and "-") map to a set of letters that plain number
// text never holds, and back; so a value can be told plain or enciphered by looking at it.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// The three key words: the base and NRC 2001 libraries, the INRA 2018 library, the NASEM 2021 library.
inline constexpr std::string_view kKeyBase = "WEXU";
inline constexpr std::string_view kKeyInra = "DUSK";
inline constexpr std::string_view kKeyNasem = "PILOF";

// Enciphers or deciphers UTF-8 text (the same call does both). Characters outside the code page,
// control characters and blanks pass unchanged; an empty key leaves the text as it is.
std::string matrixCrypt(std::string_view text, std::string_view key);

enum class CipherState {
    Blank,       // empty or only blanks: stored as it is
    Plain,       // plain number text: digits, ".", "-" and blanks only
    Enciphered,  // enciphered number text: only characters the cipher makes of number text, and blanks
    Other,       // anything else: cannot be told by looking at it
};
CipherState cipherState(std::string_view text);

}  // namespace navo
