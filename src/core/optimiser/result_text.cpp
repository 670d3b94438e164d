#include "core/optimiser/result_text.h"

#include <cmath>

#include "core/ration/cell_text.h"

namespace navo {

double roundTo(double value, int decimals) {
    if (value == 0.0) return 0.0;
    const double scale = std::pow(10.0, decimals);
    const double x = value * scale;
    double whole = std::trunc(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || std::abs(fraction - 0.5) < 1e-10) whole += 1.0;
    return whole / scale;
}

std::string valueText(double value, int decimals) {
    const double r = roundTo(value, decimals);
    return numberText(r == 0.0 ? 0.0 : r, 11, decimals);
}

std::string markedText(std::string_view text, std::string_view mark) {
    if (mark.find('*') == std::string_view::npos) return std::string(text);
    return padLeftTo("*" + trimText(text), 11);
}

std::string shadowPriceText(double value) {
    const double r = roundTo(value, 3);
    if (r == 0.0) return padLeftTo(value < 0.0 ? "< 0.000" : "0.000", 11);
    return numberText(r, 11, 3);
}

std::string entryPriceText(double value) {
    if (value > 0.0) return valueText(value);
    return padLeftTo(value == 0.0 ? "0.000" : "< 0.000", 11);
}

}  // namespace navo
