// A number as the program writes it in a cell, a report or a file ("." as the decimal point), read by a
// test independently of the C library's locale: the suite runs under a Turkish locale too, where strtod
// and std::stod read "12.5" as 12.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace navo::test {

// The number `text` holds whole, blanks around it set aside (an optional sign, digits, a point, an
// exponent, "inf" or "nan"); nothing for any other text.
inline std::optional<double> numberIn(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec != std::errc{} || read.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// numberIn, or NaN for a text that holds no number (which every comparison then fails).
inline double number(std::string_view text) {
    return numberIn(text).value_or(NAN);
}

}  // namespace navo::test
