// Cell helpers of the ration problem on top of the common number text (which holds the empty cell): the
// value of a cell that may carry the mark of a broken limit, and fixed-width text of computed results.
#pragma once

#include <string>
#include <string_view>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"

namespace navo {

// The number a cell holds: leading blanks and marks of a broken limit ("*") are skipped, reading stops
// at the first character that cannot continue the number; a text without a number is 0.
double cellNumber(std::string_view cell);

// The most digits a cell's number may have before its point: far beyond any amount, price or nutrient
// value, and still exact in a double.
inline constexpr std::size_t kMaxCellWholeDigits = 15;

// Whether cellNumber() reads the cell as the number it holds. False for a cell holding a number that is
// not a number ("nan", "inf"), one written with an exponent (cellNumber would stop before it) or one
// with more than kMaxCellWholeDigits digits before the point. A cell without a number (blank, or text) is
// true: it reads as 0.
bool cellNumberIsSound(std::string_view cell);

// Why a price typed into a price cell (the feed window, the library editor, the feed dialog) is refused,
// or "" when it is accepted. A price below 0 would let the optimiser lower the cost by feeding more.
std::string priceEntryRefusal(std::string_view typed);

// `value` rounded to `decimals` decimals, right-aligned in `width` characters with a point; a value
// that needs more than `width` characters gives `width` asterisks.
std::string numberText(double value, unsigned width, unsigned decimals);

}  // namespace navo
