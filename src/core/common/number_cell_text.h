// Width-11 number text, the cell format of every number the program stores (right-aligned, "." as the
// decimal point, 11 blanks for "no value"), and the rounding and guarded arithmetic shared everywhere.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace navo {

// Width of a number cell.
inline constexpr std::size_t kNumberWidth = 11;
// The empty number cell: no value.
inline const std::string kBlankCell(kNumberWidth, ' ');

// Width-11 number text with `decimals` decimals, or 11 blanks when `typed` holds no number.
// A decimal comma becomes the point; the fraction is cut, not rounded (with no decimals the point and
// every digit after it go: "12.5" is 12, never 125); a minus counts only in front.
std::string SDAYA(std::string_view typed, unsigned decimals);
// As SDAYA for numbers without sign: a minus is dropped.
std::string SDAYA2(std::string_view typed, unsigned decimals);
// Width-11 number text with `maxDecimals` decimals: the typed value cut to `decimals` decimals, then
// rounded (MROUND) to the smaller of `decimals` and `maxDecimals`. 11 asterisks when it does not fit.
std::string SDAYA3(std::string_view typed, unsigned decimals, unsigned maxDecimals = 4);
// Width-11 number text with `shownDecimals` decimals: the whole typed value rounded once (MROUND) to
// the smaller of `decimals` and `shownDecimals`, never cut first ("1.239", 2, 4 gives "1.2400").
// 11 blanks when `typed` holds no number, 11 asterisks when the result does not fit.
std::string roundedTypedNumber(std::string_view typed, unsigned decimals, unsigned shownDecimals = 4);
// `v` rounded with MROUND to `decimals` decimals and written with `shownDecimals` decimals as width-11
// number text (11 asterisks when it does not fit).
std::string roundedNumberText(double v, unsigned decimals, unsigned shownDecimals);
inline std::string roundedNumberText(double v, unsigned decimals) {
    return roundedNumberText(v, decimals, decimals);
}

// `v` rounded half up to `n` decimals; a scaled fraction within 1E-10 below one half counts as a half.
// Negative values are cut toward zero at the last kept decimal: MROUND(-2.75, 1) == -2.7. A scaled value
// within 4 units in the last place (or 1E-12 relative) of a whole number is first taken as that number,
// so that a decimal with no exact binary form keeps its digits: MROUND(-0.29, 2) == -0.29, not -0.28.
double MROUND(double v, unsigned n);
// `v` rounded half away from zero to `n` decimals.
double MROUND2(double v, unsigned n);
// True when `a` and `b` agree at `n` decimals (their difference rounds to 0).
bool FLOATEQUAL(double a, double b, unsigned n);
// a / b, or 0 when either is 0.
double RDIV(double a, double b);

// Raised for 0 to a negative power and for an even root of a negative number.
class PowerDomainError : public std::domain_error {
  public:
    using std::domain_error::domain_error;
};
// `b` raised to `e`; a negative base with an odd root (0 < e < 1) gives the negative real root.
double POWER(double b, double e);

// The numeric value of a width-11 number text (or any text holding a plain decimal number with "."),
// 0 for blanks or text that holds no number. Independent of the C locale.
double numberTextValue(std::string_view text);
// `v` in fixed notation with `decimals` decimals and "." as the point, independent of the C locale.
std::string formatFixed(double v, unsigned decimals);
// `v` with `significant` significant digits in the shorter of fixed and scientific notation, without
// trailing zeros ("%g" of the "C" locale: 12.5, 0.0001, 1e+07), independent of the C library's locale.
std::string formatGeneral(double v, int significant = 6);
// formatFixed right-aligned in `width` characters, or `width` asterisks when it does not fit.
std::string formatFixedWidth(double v, unsigned width, unsigned decimals);

}  // namespace navo
