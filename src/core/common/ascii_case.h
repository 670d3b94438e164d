// Letter case of the ASCII letters only, for names whose letters are ASCII by their format: table field
// names, file name extensions, names of stored settings. Other bytes (Turkish letters among them) are
// left as they are; text a user reads takes the Turkish rules of turkish_text.h.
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

// True when `a` and `b` differ at most in the case of ASCII letters.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

}  // namespace navo
