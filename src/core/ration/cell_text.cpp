#include "core/ration/cell_text.h"

#include <cmath>
#include <cstdlib>

#include "core/common/number_text.h"

namespace navo {

double cellNumber(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && (cell[i] == ' ' || cell[i] == '*')) ++i;
    std::string number;
    if (i < cell.size() && cell[i] == '-') number += cell[i++];
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    return numberTextValue(number);
}

std::string numberText(double value, unsigned width, unsigned decimals) {
    if (!std::isfinite(value)) return std::string(width, '*');
    std::string text = formatFixed(value, decimals);
    // A value that rounds to zero is written without a sign.
    if (text.front() == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    if (text.size() > width) return std::string(width, '*');
    return padLeft(text, width);
}

}  // namespace navo
