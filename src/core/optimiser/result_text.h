// The fixed-width texts of the optimiser's results: values, marks of broken limits,
// shadow prices and entry prices, all 11 characters wide.
#pragma once

#include <string>
#include <string_view>

#include "core/common/number_cell_text.h"

namespace navo {

// `value` rounded to `decimals` and written right-aligned in 11 characters.
std::string valueText(double value, int decimals = 3);

// "      *" for a broken limit, else 7 blanks.
inline const std::string kMark = "      *";
inline const std::string kNoMark = "       ";

// The value text with the asterisk of `mark` in front of its first character, right-aligned in 11;
// unchanged without a mark.
std::string markedText(std::string_view text, std::string_view mark);

// A shadow price (cost change per unit of the limit) with 3 decimals, right-aligned in 11; "< 0.000"
// when it is below 0 but rounds to 0; a positive one that rounds to 0 keeps up to 6 decimals, so that
// a real price never reads "0.000"; "0.000" below a millionth.
std::string shadowPriceText(double value);

// The price at which a feed left out would enter: the value when above 0, "0.000" at 0 and
// "< 0.000" below 0; right-aligned in 11.
std::string entryPriceText(double value);

}  // namespace navo
