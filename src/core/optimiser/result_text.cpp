#include "core/optimiser/result_text.h"

#include <cmath>

#include "core/ration/cell_text.h"

namespace navo {

std::string valueText(double value, int decimals) {
    const double r = MROUND(value, static_cast<unsigned>(decimals));
    return numberText(r == 0.0 ? 0.0 : r, 11, static_cast<unsigned>(decimals));
}

namespace {

// The number text rounded half away from zero to one decimal fewer, worked on the digits so that no
// binary fraction creeps in: "1234567.125" gives "1234567.13", "99.95" gives "100.0", "9.5" gives "10".
std::string withOneDecimalFewer(std::string number) {
    const std::size_t point = number.find('.');
    if (point == std::string::npos) return number;
    const bool up = number.back() >= '5';
    number.pop_back();
    if (number.size() == point + 1) number.pop_back();  // no decimal left: the point goes too
    if (!up) return number;
    std::size_t i = number.size();
    while (i > 0) {
        char& c = number[--i];
        if (c == '.') continue;
        if (c < '0' || c > '9') {  // a sign: the carry becomes a new leading digit after it
            number.insert(i + 1, 1, '1');
            return number;
        }
        if (c != '9') {
            ++c;
            return number;
        }
        c = '0';
    }
    return "1" + number;
}

}  // namespace

std::string markedText(std::string_view text, std::string_view mark) {
    if (mark.find('*') == std::string_view::npos) return std::string(text);
    // The asterisk and the value share 11 characters: a value that fills them loses decimals, rounded.
    std::string value = trimText(text);
    while (value.size() + 1 > 11 && value.find('.') != std::string::npos) value = withOneDecimalFewer(value);
    return padLeft("*" + value, 11);
}

std::string shadowPriceText(double value) {
    const double r = MROUND(value, 3);
    if (r != 0.0) return numberText(r, 11, 3);
    if (value < 0.0) return padLeft("< 0.000", 11);
    // A real cost change that 3 decimals would show as nothing is shown with the decimals it needs
    // (a ratio's price per unit of the ratio can be that small); below a millionth it is the
    // simplex's rounding, not a price.
    for (unsigned decimals = 4; decimals <= 6; ++decimals)
        if (MROUND(value, decimals) != 0.0) return numberText(MROUND(value, decimals), 11, decimals);
    return padLeft("0.000", 11);
}

std::string entryPriceText(double value) {
    if (value > 0.0) return valueText(value);
    return padLeft(value == 0.0 ? "0.000" : "< 0.000", 11);
}

}  // namespace navo
