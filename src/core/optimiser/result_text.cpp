#include "core/optimiser/result_text.h"

#include <cmath>

#include "core/ration/cell_text.h"

namespace navo {

std::string valueText(double value, int decimals) {
    const double r = MROUND(value, static_cast<unsigned>(decimals));
    return numberText(r == 0.0 ? 0.0 : r, 11, static_cast<unsigned>(decimals));
}

std::string markedText(std::string_view text, std::string_view mark) {
    if (mark.find('*') == std::string_view::npos) return std::string(text);
    return padLeft("*" + trimText(text), 11);
}

std::string shadowPriceText(double value) {
    const double r = MROUND(value, 3);
    if (r == 0.0) return padLeft(value < 0.0 ? "< 0.000" : "0.000", 11);
    return numberText(r, 11, 3);
}

std::string entryPriceText(double value) {
    if (value > 0.0) return valueText(value);
    return padLeft(value == 0.0 ? "0.000" : "< 0.000", 11);
}

}  // namespace navo
