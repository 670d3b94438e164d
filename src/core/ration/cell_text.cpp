#include "core/ration/cell_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace navo {

bool isBlankText(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string trimText(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string padRightTo(std::string_view s, std::size_t width) {
    std::size_t chars = 0;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == width) break;
            ++chars;
        }
    }
    std::string out(s.substr(0, i));
    out.append(width - chars, ' ');
    return out;
}

std::string padLeftTo(std::string_view s, std::size_t width) {
    const std::size_t chars = charCount(s);
    if (chars >= width) return std::string(s);
    return std::string(width - chars, ' ') + std::string(s);
}

double cellNumber(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && (cell[i] == ' ' || cell[i] == '*')) ++i;
    std::string digits;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) digits += cell[i++];
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    if (digits.empty()) return 0.0;
    return std::strtod(digits.c_str(), nullptr);
}

std::string numberText(double value, int width, int decimals) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    if (n < 0 || n > width) return std::string(static_cast<std::size_t>(width), '*');
    std::string out(buf, static_cast<std::size_t>(n));
    // "-0.000" carries no information beyond "0.000".
    if (out.find_first_of("123456789") == std::string::npos) {
        const auto minus = out.find('-');
        if (minus != std::string::npos) out[minus] = ' ';
    }
    return out;
}

}  // namespace navo
