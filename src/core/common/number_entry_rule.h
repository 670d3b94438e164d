// The one rule by which a text a user typed or pasted into a number box or cell becomes a number, the
// refusals that name a box whose text is no number, and the cell text a typed number is written as.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// Whether a box or cell takes a negative number.
enum class NumberSign { Unsigned, Signed };

// Whether a box or cell is one whose unit is per cent ("Yem Con.", "İstenen oran (%)"): only there may a
// "%" follow the number ("12,5%").
enum class NumberUnit { Plain, PerCent };

// The NumberUnit of a box or cell by its unit's text: PerCent for a share in per cent ("%", "%HP", "%KM"),
// Plain for any other, a rate in per cent an hour ("%/saat") too.
NumberUnit numberUnitOf(std::string_view unit);

// What a text typed, pasted or taken from a box or cell holds, by the one number rule of the program.
enum class NumberTextStatus {
    Number,     // one number
    Blank,      // nothing but white space (blanks, tabs, line breaks, no-break and zero-width spaces)
    Malformed,  // anything else: "4a5", "1.2.3", "5-", "2E-3", "+5", "(5)", "12 kg", "10<TAB>20"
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

// The one rule by which a text a user typed or pasted, a box's or cell editor's whole text when it is
// taken, or a number field stored in a file, becomes a number. White space at either end is set aside
// (trimNumberSpace): blanks, tabs, line breaks, the no-break spaces U+00A0, U+2007 and U+202F, the
// typographic spaces U+2002 to U+2006, U+2009, U+200A and U+3000, the zero-width space U+200B, the
// byte-order mark U+FEFF, the left-to-right and right-to-left marks U+200E and U+200F and the word joiner
// U+2060 (a spreadsheet's, a web table's or a word processor's cell copied with them). What remains is one
// number only when it is exactly an optional minus, digits and at most one decimal separator ("." or ","),
// with one digit or more; the minus may be "-" or one of the forms a web page, a PDF or a word processor
// gives for it (U+2212, U+2012, U+2013, U+FE63, U+FF0D). With NumberUnit::PerCent a "%" may follow the
// number. Any other character anywhere makes the text no number, so that no figure is ever read out of a text
// that does not show it alone: "+5", "‐5" (U+2010 and every other dash), "(5)", "12 kg", "TL 12,5",
// "#DIV/0!", "2½", "１2", "4a5", "1-3", "5-", "2E-3", "1.2.3", "1.234,5", "1 234,5", "10<TAB>20" and
// two lines are refused. "12.500" is twelve and a half, ",5" a half and "5," five: no thousands separator
// is read. `sign` says whether a negative number is taken; `cellDecimals`, when given, that the number
// must fit a width-11 cell with that many decimals.
TypedNumber readTypedNumber(std::string_view text, NumberSign sign = NumberSign::Signed,
                            std::optional<unsigned> cellDecimals = std::nullopt,
                            NumberUnit unit = NumberUnit::Plain);
// `text` without the white space of the number rule (readTypedNumber) at either end.
std::string_view trimNumberSpace(std::string_view text);
// Whether `text` is blank by the number rule: nothing but its white space (" ", a tab, a no-break or an
// ideographic space alone). A stored number field so blank holds no value.
bool isNumberBlank(std::string_view text);
// `text` with every minus form of readTypedNumber written as "-".
std::string plainMinus(std::string_view text);
// What a number box keeps of a text pasted, dropped or set into it: nothing for white space alone (the
// box is emptied); the number's characters alone when the text is one number by readTypedNumber (" 12,5\n"
// keeps "12,5", "−3" keeps "-3", its sign for the box's own rule to refuse where none is taken); the
// text as it stands when it is no number ("4a5", "abc", "5%"), so that taking the box refuses it by name
// with the text as pasted (or, in a box whose unit is per cent, takes "5%").
std::string pastedNumberText(std::string_view text);
// Whether `text` holds no number by readTypedNumber (a number refused for its sign or size is one).
bool isMalformedNumber(std::string_view text, NumberUnit unit = NumberUnit::Plain);
// How many characters of a user's text a message quotes.
inline constexpr std::size_t kQuotedCharacters = 40;
// What a message shows for a tab and for a line break (LF, CR or CR LF, a vertical tab, a form feed, and
// U+0085, U+2028 and U+2029) of a quoted text.
inline constexpr std::string_view kShownTab = "⇥", kShownLineBreak = "↵";
// `text` as a message quotes it: its tabs and line breaks shown (kShownTab, kShownLineBreak), so that a
// spreadsheet row "12,5<TAB>7" never reads as "12,57", and every other character that draws nothing (a
// control character, a mark of writing direction, a zero-width space or joiner, a soft hyphen) by its
// code, "<U+200E>"; whole, or its first kQuotedCharacters characters and "…", so that a long paste never
// outgrows the message box.
std::string quotedText(std::string_view text);
// The refusal of a box's text that is not one number: "<field> bir sayı olmalıdır: <text>" (quotedText).
std::string notANumberRefusal(std::string_view field, std::string_view text);
// The refusal of a box's text `text` named `field`: notANumberRefusal (the text trimmed) when it is not
// one number (isMalformedNumber), else the box's own refusal `otherwise` of a number it does not take.
std::string boxRefusal(std::string_view field, std::string_view text, std::string otherwise,
                       NumberUnit unit = NumberUnit::Plain);

// The largest number a width-11 cell written with `decimals` decimals holds, or with NumberSign::Signed
// the lowest: "99999999.99", "-9999999.99".
std::string largestCellNumber(unsigned decimals, NumberSign sign = NumberSign::Unsigned);
// The refusal of a box's text named `field` that is one number too large for the box's width-11 cell with
// `decimals` decimals (readTypedNumber's OutOfRange): "İstenen oran (%) en çok 99999999.99 olabilir:
// 123456789012" ("en az -9999999.99" for a negative one where a sign is taken); nothing for any other
// text, so that a box never refuses a number too large as one of the wrong sign or as no number.
std::optional<std::string> tooLargeRefusal(std::string_view field, std::string_view text, unsigned decimals,
                                           NumberSign sign = NumberSign::Unsigned,
                                           NumberUnit unit = NumberUnit::Plain);

// How many decimals the number `typed` holds by readTypedNumber, trailing zeros of its fraction not
// counted ("1,29" 2, "1.20" 1, "5." 0); 0 for a text that is no number.
unsigned typedDecimals(std::string_view typed, NumberUnit unit = NumberUnit::Plain);
// The refusal of a box's number named `field` with more decimals than the box's `decimals` hold, so that
// its figure is never cut: "Canlı ağırlık en çok 1 ondalık hane alır: 45.56" ("<field> bir tam sayı
// olmalıdır: 2.5" for a box of whole numbers); nothing for a text that is no number or holds no more
// decimals than the box.
std::optional<std::string> tooManyDecimalsRefusal(std::string_view field, std::string_view text,
                                                  unsigned decimals, NumberUnit unit = NumberUnit::Plain);

// The value of a typed text that is one number (readTypedNumber, a sign taken); nothing for any other.
std::optional<double> typedNumberValue(std::string_view typed);
// Whether `stored`, the number text a normaliser of the SDAYA family (or the library's rounding one) made
// of `typed` (one number), holds the number typed: exactly the typed value cut, or rounded, to the
// decimals it keeps, that is `decimals` (the number's own, a nutrient's) or the fewer decimals `stored`
// shows. A sign dropped, a digit of the whole part cut off for want of room or a fraction joined to the
// whole part ("0.1" as 1) is never held.
bool holdsTypedNumber(std::string_view typed, std::string_view stored,
                      std::optional<unsigned> decimals = std::nullopt);
// The cell text `normalise` makes of the number `typed` holds (readTypedNumber with `sign` and `unit`,
// handed over in the program's notation without trailing zeros of its fraction: "5.0" as "5", "-12.50" as
// "-12.5"), when that text holds the number (holdsTypedNumber with `valueDecimals`) and the number fits
// the cell's 11 characters with the decimals the cell is written with; nothing for a text that is no
// number, one with a sign where none is taken, one too large for the cell, which is never cut to fit
// ("1234567890,5" in a cell of 1 decimal), or one with a fraction where the number is whole:
// `valueDecimals`, the number's own decimals (a nutrient's, which its cell may show more of: 0 in a cell
// written "2.000"), or else the decimals the cell is written with, is 0.
std::optional<std::string> typedNumberCell(
    std::string_view typed, NumberSign sign,
    const std::function<std::string(std::string_view number)>& normalise, NumberUnit unit = NumberUnit::Plain,
    std::optional<unsigned> valueDecimals = std::nullopt);
// typedNumberCell with SDAYA (SDAYA2 without sign) and `decimals`: width-11 number text.
std::optional<std::string> typedNumberText(std::string_view typed, unsigned decimals,
                                           NumberSign sign = NumberSign::Signed,
                                           NumberUnit unit = NumberUnit::Plain);

// Whether the text a number box or cell editor holds when an edit ends is only what typing leaves behind
// without a digit: nothing, or a minus or separator alone ("-", ","). Such an edit gives no number: a
// cell keeps its value (only Delete, cut and the clear commands blank a number cell). Any other text, a
// pasted one ("abc", "#DIV/0!") or white space alone included, is for readTypedNumber to read.
bool typedWithoutDigit(std::string_view typed);
// Whether an edit of a ration's number cell or box that ends with `typed` gives no number and so changes
// nothing: typedWithoutDigit, or white space alone pasted into it (a copied empty spreadsheet cell).
bool editGivesNoNumber(std::string_view typed);

// The text trimmed, keeping only the characters "-.,0123456789" (CHGALPHA1) or ".,0123456789" (CHGALPHA2).
std::string CHGALPHA1(std::string_view text);
std::string CHGALPHA2(std::string_view text);

}  // namespace navo
