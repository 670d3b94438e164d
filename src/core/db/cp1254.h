// Windows-1254 (Turkish) text at the boundary of the DBF files: the program holds UTF-8, the files hold
// one byte per character in Windows-1254.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// Decodes Windows-1254 bytes to UTF-8. The seven byte values that Windows-1254 leaves undefined
// (0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E) and NUL come back as '?' and ' ' respectively. The
// returned text is sized once: its own allocation is the only one, and none where the string's own
// buffer holds it.
std::string cp1254ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1254, one byte per character. A character without a Windows-1254 form,
// and every byte of a malformed UTF-8 sequence, becomes '?', so the byte count always equals the
// character count of the text.
std::string utf8ToCp1254(std::string_view text);
// The same into `out`, without allocating: the first `width` characters of the text, one byte each.
// Answers the bytes written, fewer than `width` when the text has fewer characters.
std::size_t utf8ToCp1254(std::string_view text, char* out, std::size_t width);

// The byte position in `text` of the first character that a Windows-1254 field cannot hold as it is:
// a character without a Windows-1254 form, a byte of a malformed UTF-8 sequence, or NUL. npos when the
// text reads back from such a field exactly as it was written.
std::size_t cp1254Unheld(std::string_view text);

// The first character of `text` that a Windows-1254 field cannot hold, as the user is told of it: the
// character in quotes ("\"≥\""), one that draws nothing or looks like another by its code ("<U+200B>",
// namedCharacter), or a byte that is no UTF-8 (or NUL) by its value ("0xDD baytı"); nothing when the
// text is held as it is.
std::optional<std::string> cp1254UnheldCharacter(std::string_view text);

// The refusal of a text a table cannot hold: "<field> \"<value>\" içinde <where> yazılamayan bir
// karakter var: <character>" and the advice that the table holds only Turkish Windows (Windows-1254)
// characters. `where` names the table as the user knows it, in the dative ("rasyon kaydına").
std::string cp1254UnheldRefusal(std::string_view field, std::string_view value, std::string_view where);

}  // namespace navo
