// Width-11 number text, the cell format of every number the program stores (right-aligned, "." as the
// decimal point, 11 blanks for "no value"), and the rounding and guarded arithmetic shared everywhere.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace navo {

// Width of a number cell.
inline constexpr std::size_t kNumberWidth = 11;
// The empty number cell: no value.
inline const std::string kBlankCell(kNumberWidth, ' ');

// Width-11 number text with `decimals` decimals, or 11 blanks when `typed` holds no number.
// A decimal comma becomes the point; the fraction is cut, not rounded; a minus counts only in front.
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

// Whether a box or cell takes a negative number.
enum class NumberSign { Unsigned, Signed };

// What a text typed, pasted or taken from a box or cell holds, by the one number rule of the program.
enum class NumberTextStatus {
    Number,     // one number
    Blank,      // nothing but white space (blanks, tabs, line breaks)
    Malformed,  // no number, or characters that do not form one: "4a5", "1.2.3", "5-", "2E-3", "10<TAB>20"
    Negative,   // one number, negative, where no sign is taken
    OutOfRange  // one number whose whole part the 11 characters of a cell cannot hold with its decimals
};

// A text read by readTypedNumber.
struct TypedNumber {
    NumberTextStatus status = NumberTextStatus::Blank;
    double value = 0;     // the number read (also when it is refused for its sign or size)
    std::string number;   // the number alone, "." as its point, no leading zeros: "-12.5", "0.3", "12.500"
    std::string written;  // the number's characters as written, a minus of any form as "-": "12,5"
    bool ok() const { return status == NumberTextStatus::Number; }
};

// The one rule by which a text a user typed or pasted, or a box's or cell editor's whole text when it is
// taken, becomes a number. The minus forms U+2212, U+2012, U+2013, U+FE63 and U+FF0D read as "-" first.
// The text is one number when its characters "-.,0123456789" form one run of an optional minus, digits and
// at most one decimal separator ("." or ","), with one digit or more; any other characters (the ones the
// typing filter drops: letters, blanks, tabs, line breaks) may stand before or after that run, never
// inside it: "12 kg" and "TL 12,5" are numbers, "4a5", "1-3", "5-", "2E-3", "1.2.3", "1.234,5",
// "1 234,5", "10<TAB>20" and two lines are not. "12.500" is twelve and a half: no thousands separator is
// read. `sign` says whether a negative number is taken; `cellDecimals`, when given, that the number must
// fit a width-11 cell with that many decimals.
TypedNumber readTypedNumber(std::string_view text, NumberSign sign = NumberSign::Signed,
                            std::optional<unsigned> cellDecimals = std::nullopt);
// `text` with every minus form of readTypedNumber written as "-".
std::string plainMinus(std::string_view text);
// What a number box keeps of a text pasted or set into it: the number's characters alone when the text
// is one number by readTypedNumber ("TL 12,5" keeps "12,5", "-3" its sign for the box's own rule to
// refuse where none is taken); the text as it stands when it holds a number character but is no number,
// so that taking the box refuses it by name with the text as pasted; nothing when it holds no number
// character at all.
std::string pastedNumberText(std::string_view text);
// Whether `text` holds no number by readTypedNumber (a number refused for its sign or size is one).
bool isMalformedNumber(std::string_view text);
// The refusal of a box's text that is not one number: "<field> bir sayı olmalıdır: <text>".
std::string notANumberRefusal(std::string_view field, std::string_view text);
// The refusal of a box's text `text` named `field`: notANumberRefusal (the text trimmed) when it is not
// one number (isMalformedNumber), else the box's own refusal `otherwise` of a number it does not take.
std::string boxRefusal(std::string_view field, std::string_view text, std::string otherwise);

// The value of a typed text that is one number (readTypedNumber, a sign taken); nothing for any other.
std::optional<double> typedNumberValue(std::string_view typed);
// Whether `stored`, the number text a normaliser of the SDAYA family made of `typed` (one number), holds
// the number typed: the same sign, and a difference of less than 1, that is decimals cut or rounded away,
// never a digit of the whole part cut off for want of room.
bool holdsTypedNumber(std::string_view typed, std::string_view stored);
// The cell text `normalise` makes of the number `typed` holds (readTypedNumber with `sign`, handed over in
// the program's notation, "-12.5"), when that text holds the number (holdsTypedNumber); nothing for a text
// that is no number, one with a sign where none is taken, or one whose whole part the cell cuts off.
std::optional<std::string> typedNumberCell(
    std::string_view typed, NumberSign sign,
    const std::function<std::string(std::string_view number)>& normalise);
// typedNumberCell with SDAYA (SDAYA2 without sign) and `decimals`: width-11 number text.
std::optional<std::string> typedNumberText(std::string_view typed, unsigned decimals,
                                           NumberSign sign = NumberSign::Signed);

// The text trimmed, keeping only the characters "-.,0123456789" (CHGALPHA1) or ".,0123456789" (CHGALPHA2).
std::string CHGALPHA1(std::string_view text);
std::string CHGALPHA2(std::string_view text);

// `v` rounded half up to `n` decimals; a scaled fraction within 1E-10 below one half counts as a half.
// Negative values are cut toward zero at the last kept decimal: MROUND(-2.75, 1) == -2.7.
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

}  // namespace navo
