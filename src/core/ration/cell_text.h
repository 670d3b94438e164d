// Small text helpers for the cells of the ration problem: blank tests, trimming, padding counted in
// characters (UTF-8), the numeric value of a cell and the fixed-width number text of results.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace navo {

// The empty value of a numeric cell.
inline const std::string kBlankCell(11, ' ');

// True when the text is empty or holds only blanks.
bool isBlankText(std::string_view s);
// The text without leading and trailing blanks.
std::string trimText(std::string_view s);
// Number of characters (UTF-8 code points) in the text.
std::size_t charCount(std::string_view s);
// The text padded on the right with blanks, or cut, to exactly `width` characters.
std::string padRightTo(std::string_view s, std::size_t width);
// The text padded on the left with blanks to at least `width` characters (never cut).
std::string padLeftTo(std::string_view s, std::size_t width);

// The number a cell holds: leading blanks and marks of a broken limit ("*") are skipped, reading stops
// at the first character that cannot continue the number; a text without a number is 0.
double cellNumber(std::string_view cell);

// `value` right-aligned in `width` characters with `decimals` decimals and a point; a value that needs
// more than `width` characters gives `width` asterisks.
std::string numberText(double value, int width, int decimals);

}  // namespace navo
