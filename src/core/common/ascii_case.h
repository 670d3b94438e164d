// Letter case and character classes of the ASCII characters only, for names whose letters are ASCII by
// their format: table field names, file name extensions, names of stored settings, numbers in files.
// Other bytes (Turkish letters among them) are left as they are and belong to no class; text a user
// reads takes the Turkish rules of turkish_text.h. Unlike <cctype>, nothing here depends on the C
// library's locale: under tr_TR its toupper('i') is 'i'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace navo {

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

inline std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiLower(c);
    return out;
}

constexpr bool asciiIsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool asciiIsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool asciiIsAlnum(char c) {
    return asciiIsAlpha(c) || asciiIsDigit(c);
}

constexpr bool asciiIsXDigit(char c) {
    return asciiIsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool asciiIsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True when `a` and `b` differ at most in the case of ASCII letters.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

}  // namespace navo
