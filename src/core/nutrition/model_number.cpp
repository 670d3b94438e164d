/*
 * Turns values into fixed-width text in one chain: rounding to text, fitting to a width by giving
 * up decimals, then stripping blanks or trailing zeros. Requirement cells take the rounded text
 * straight to `SDAYA`, so no field width can shorten them.
 */
#include "core/nutrition/model_number.h"

#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

// `v` rounded half away from zero to `d` decimals in fixed notation.
std::string roundedText(double v, unsigned d) {
    std::string text = formatFixed(MROUND2(v, d), d);
    // A value that rounds to zero is written without a sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string modelNumber(double v, unsigned w, unsigned d) {
    // Each pass rounds `v` afresh, so no rounding builds on an earlier one: 99.96 with w 4 and d 1
    // gives "100.0", too wide, then " 100". The counter is signed so that it can drop below zero
    // and end the loop.
    for (int decimals = static_cast<int>(d); decimals >= 0; --decimals) {
        const std::string text = roundedText(v, static_cast<unsigned>(decimals));
        if (text.size() <= w) return padLeft(text, w);
    }
    return std::string(w, '*');
}

std::string modelNumberTrimmed(double v, unsigned w, unsigned d) {
    std::string text = modelNumber(v, w, d);
    std::erase(text, ' ');
    return text;
}

std::string modelNumberShort(double v, unsigned d) {
    std::string text = modelNumberTrimmed(v, 24, d);
    // Without a point the zeros belong to the whole part; stripping them would turn 100 into 1.
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string requirementCell(double v) {
    return SDAYA(roundedText(v, 3), 3);
}

std::string reportNumberCell(double v, unsigned w, unsigned d) {
    std::string text = modelNumberTrimmed(v, w, d);
    if (text.find('*') != std::string::npos) text = roundedText(v, 0);
    return SDAYA(text, 3);
}

}  // namespace navo
