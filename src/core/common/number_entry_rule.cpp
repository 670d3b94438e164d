#include "core/common/number_entry_rule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "core/common/number_cell_text.h"
#include "core/common/shown_character.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

// White space that may stand around a number (UTF-8): blank, tab, line feed, carriage return, vertical
// tab, form feed, the no-break spaces U+00A0, U+2007 (figure space) and U+202F (narrow no-break space),
// the typographic spaces U+2002 to U+2006, U+2009 (thin space), U+200A (hair space) and U+3000
// (ideographic space), the zero-width space U+200B, the byte-order mark U+FEFF, and the marks that draw
// nothing and that a web page or a word processor puts around a figure: the left-to-right and
// right-to-left marks U+200E and U+200F and the word joiner U+2060.
constexpr std::string_view kSpaces[] = {" ",
                                        "\t",
                                        "\n",
                                        "\r",
                                        "\v",
                                        "\f",
                                        "\xC2\xA0",
                                        "\xE2\x80\x87",
                                        "\xE2\x80\xAF",
                                        "\xE2\x80\x82",
                                        "\xE2\x80\x83",
                                        "\xE2\x80\x84",
                                        "\xE2\x80\x85",
                                        "\xE2\x80\x86",
                                        "\xE2\x80\x89",
                                        "\xE2\x80\x8A",
                                        "\xE3\x80\x80",
                                        "\xE2\x80\x8B",
                                        "\xEF\xBB\xBF",
                                        "\xE2\x80\x8E",
                                        "\xE2\x80\x8F",
                                        "\xE2\x81\xA0"};
// The minus and its forms from a web page, a PDF or a word processor: U+2212 minus sign, U+2012 figure
// dash, U+2013 en dash, U+FE63 small hyphen-minus, U+FF0D fullwidth hyphen-minus. No other dash: a
// hyphen (U+2010, U+2011), a soft hyphen or an em dash is no minus, and a text holding one is no number.
constexpr std::string_view kMinusForms[] = {
    "-", "\xE2\x88\x92", "\xE2\x80\x92", "\xE2\x80\x93", "\xEF\xB9\xA3", "\xEF\xBC\x8D"};

// The length of the form of `forms` that `text` starts with; 0 for none.
template <std::size_t N>
std::size_t leadingForm(std::string_view text, const std::string_view (&forms)[N]) {
    for (std::string_view form : forms)
        if (text.starts_with(form)) return form.size();
    return 0;
}

// The length of the form of `forms` that `text` ends with; 0 for none.
template <std::size_t N>
std::size_t trailingForm(std::string_view text, const std::string_view (&forms)[N]) {
    for (std::string_view form : forms)
        if (text.ends_with(form)) return form.size();
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number in the program's notation without the zeros that end its fraction, and without its point
// when they were all of it: "5.0" is 5, "-12.50" is -12.5.
std::string withoutTrailingZeros(std::string number) {
    if (number.find('.') == std::string::npos) return number;
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    return number;
}

// How many decimals a number text shows: the digits after its point.
unsigned decimalsShown(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    const std::size_t point = t.find('.');
    return point == std::string_view::npos ? 0 : static_cast<unsigned>(t.size() - point - 1);
}

}  // namespace

std::string_view trimNumberSpace(std::string_view text) {
    while (const std::size_t n = leadingForm(text, kSpaces)) text.remove_prefix(n);
    while (const std::size_t n = trailingForm(text, kSpaces)) text.remove_suffix(n);
    return text;
}

bool isNumberBlank(std::string_view text) {
    return trimNumberSpace(text).empty();
}

NumberUnit numberUnitOf(std::string_view unit) {
    const std::string_view u = trimBlanks(unit);
    return u.starts_with('%') && u.find('/') == std::string_view::npos ? NumberUnit::PerCent
                                                                       : NumberUnit::Plain;
}

std::string plainMinus(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = leadingForm(text.substr(i), kMinusForms)) {
            out += '-';
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

TypedNumber readTypedNumber(std::string_view text, NumberSign sign, std::optional<unsigned> cellDecimals,
                            NumberUnit unit) {
    TypedNumber out;
    const std::string_view t = trimNumberSpace(text);
    if (t.empty()) return out;
    out.status = NumberTextStatus::Malformed;

    // Exactly an optional minus, digits with at most one separator, and a per cent sign where one is
    // taken; nothing else anywhere.
    const std::size_t minus = leadingForm(t, kMinusForms);
    const bool negative = minus > 0;
    std::string whole, fraction;
    bool separator = false;
    std::size_t i = minus;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (isDigit(c)) {
            (separator ? fraction : whole) += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    const std::size_t numberEnd = i;
    if (unit == NumberUnit::PerCent && i < t.size() && t[i] == '%') ++i;
    if (i != t.size() || (whole.empty() && fraction.empty())) return out;

    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) whole = "0";
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    out.number = (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    out.written = (negative ? "-" : "") + std::string(t.substr(minus, numberEnd - minus));
    const auto parsed = std::from_chars(out.number.data(), out.number.data() + out.number.size(), out.value);
    const bool fits = parsed.ec == std::errc{} && std::isfinite(out.value);
    if (!fits) out.value = negative ? -HUGE_VAL : HUGE_VAL;

    // A minus written where no sign is taken is refused, also before a zero ("-0").
    if (sign == NumberSign::Unsigned && negative) {
        out.status = NumberTextStatus::Negative;
    } else if (!fits || (cellDecimals && (negative && !zero ? 1 : 0) + whole.size() +
                                                 (*cellDecimals > 0 ? *cellDecimals + 1 : 0) >
                                             kNumberWidth)) {
        out.status = NumberTextStatus::OutOfRange;
    } else {
        out.status = NumberTextStatus::Number;
    }
    return out;
}

std::string pastedNumberText(std::string_view text) {
    const TypedNumber n = readTypedNumber(text);
    switch (n.status) {
        case NumberTextStatus::Blank:
            return {};
        case NumberTextStatus::Malformed:
            return std::string(text);
        case NumberTextStatus::Number:
        case NumberTextStatus::Negative:
        case NumberTextStatus::OutOfRange:
            break;
    }
    return n.written;
}

bool isMalformedNumber(std::string_view text, NumberUnit unit) {
    return readTypedNumber(text, NumberSign::Signed, std::nullopt, unit).status ==
           NumberTextStatus::Malformed;
}

namespace {

// A line break of a text pasted from a spreadsheet, a web page or a word processor: a line feed, a
// carriage return (with the line feed after it), a vertical tab (a word processor's manual line break),
// a form feed (its page break), U+0085 (next line), U+2028 (line separator) and U+2029 (paragraph
// separator).
bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string quotedText(std::string_view text) {
    // A message box draws a tab, a line break and a mark of writing direction as nothing: "12,5<TAB>7"
    // would read "12,57", and a mark inside "12,5" would leave the refusal quoting a figure that looks
    // like a number.
    const std::u32string characters = toCodePoints(text);
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U'\t') {
            shown += kShownTab;
        } else if (isLineBreak(c)) {
            shown += kShownLineBreak;
            if (c == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n') ++i;
        } else if (drawsNothing(c)) {
            shown += characterCode(c);
        } else {
            appendCodePoint(shown, c);
        }
    }
    if (utf8CharCount(shown) <= kQuotedCharacters) return shown;
    return utf8Left(shown, kQuotedCharacters) + "…";
}

std::string notANumberRefusal(std::string_view field, std::string_view text) {
    return std::string(field) + " bir sayı olmalıdır: " + quotedText(text);
}

std::string boxRefusal(std::string_view field, std::string_view text, std::string otherwise,
                       NumberUnit unit) {
    if (isMalformedNumber(text, unit)) return notANumberRefusal(field, trimNumberSpace(text));
    return otherwise;
}

std::string largestCellNumber(unsigned decimals, NumberSign sign) {
    const bool negative = sign == NumberSign::Signed;
    const std::size_t places = decimals > 0 ? decimals + 1 : 0;
    const std::size_t whole = kNumberWidth - places - (negative ? 1 : 0);
    return (negative ? "-" : "") + std::string(whole, '9') +
           (decimals > 0 ? "." + std::string(decimals, '9') : "");
}

std::optional<std::string> tooLargeRefusal(std::string_view field, std::string_view text, unsigned decimals,
                                           NumberSign sign, NumberUnit unit) {
    const TypedNumber n = readTypedNumber(text, sign, decimals, unit);
    if (n.status != NumberTextStatus::OutOfRange) return std::nullopt;
    const bool negative = n.value < 0;
    return std::string(field) + (negative ? " en az " : " en çok ") +
           largestCellNumber(decimals, negative ? NumberSign::Signed : NumberSign::Unsigned) +
           " olabilir: " + quotedText(trimNumberSpace(text));
}

unsigned typedDecimals(std::string_view typed, NumberUnit unit) {
    const TypedNumber n = readTypedNumber(typed, NumberSign::Signed, std::nullopt, unit);
    if (n.status == NumberTextStatus::Blank || n.status == NumberTextStatus::Malformed) return 0;
    const std::size_t point = n.number.find('.');
    if (point == std::string::npos) return 0;
    const std::size_t last = n.number.find_last_not_of('0');
    return last > point ? static_cast<unsigned>(last - point) : 0;
}

std::optional<std::string> tooManyDecimalsRefusal(std::string_view field, std::string_view text,
                                                  unsigned decimals, NumberUnit unit) {
    if (typedDecimals(text, unit) <= decimals) return std::nullopt;
    const std::string quoted = quotedText(trimNumberSpace(text));
    if (decimals == 0) return std::string(field) + " bir tam sayı olmalıdır: " + quoted;
    return std::string(field) + " en çok " + std::to_string(decimals) + " ondalık hane alır: " + quoted;
}

std::optional<double> typedNumberValue(std::string_view typed) {
    const TypedNumber n = readTypedNumber(typed);
    if (!n.ok()) return std::nullopt;
    return n.value;
}

namespace {

double parsedNumber(std::string_view number) {
    double v = 0;
    std::from_chars(number.data(), number.data() + number.size(), v);
    return v;
}

// The number `number` (the program's notation) with its fraction cut to `decimals` decimals.
std::string cutNumber(std::string_view number, unsigned decimals) {
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos) return std::string(number);
    return std::string(
        number.substr(0, decimals == 0 ? point : std::min(number.size(), point + 1 + decimals)));
}

// The number `number` (the program's notation) rounded to `decimals` decimals in its decimal digits, as
// MROUND rounds a value that truly has them: a positive number half up (a discarded fraction within 1E-10
// below one half counts as a half), a negative one cut toward zero, unless what it cuts lies within
// 1E-12 (relative to the scaled number) of a whole unit, which MROUND takes as that unit
// ("-0.289999999999999" to 2 decimals is -0.29, as a positive one is 0.29).
std::string roundedNumber(std::string_view number, unsigned decimals) {
    const std::string cut = cutNumber(number, decimals);
    const bool negative = !number.empty() && number.front() == '-';
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos) return cut;
    const std::string_view rest = number.substr(std::min(number.size(), point + 1 + decimals));
    if (rest.empty()) return cut;
    double f = 0;
    const std::string fraction = "0." + std::string(rest);
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), f);
    if (negative) {
        const double scaled = std::fabs(parsedNumber(number)) * std::pow(10.0, decimals);
        const double ulp = std::nextafter(scaled, HUGE_VAL) - scaled;
        if (!(1 - f <= std::max(4 * ulp, 1E-12 * scaled) && 1 - f < 0.5 - 1E-10)) return cut;
    } else if (!(f - 0.5 > 0 || std::fabs(f - 0.5) < 1E-10)) {
        return cut;
    }
    // One unit added at the last kept digit of the magnitude, carried through the digits.
    std::string up = negative ? cut.substr(1) : cut;
    std::size_t i = up.size();
    bool carried = true;
    while (carried && i-- > 0) {
        if (up[i] == '.') continue;
        carried = up[i] == '9';
        up[i] = carried ? '0' : static_cast<char>(up[i] + 1);
    }
    if (carried) up.insert(up.begin(), '1');
    return negative ? "-" + up : up;
}

}  // namespace

bool holdsTypedNumber(std::string_view typed, std::string_view stored, std::optional<unsigned> decimals) {
    const TypedNumber value = readTypedNumber(typed);
    const TypedNumber kept = readTypedNumber(stored);
    if (!value.ok() || !kept.ok()) return false;
    // The decimals the value keeps: those of the number it stands for, of which the cell may show more
    // (a whole-number nutrient written "2.000") or fewer (a nutrient of 4 decimals written with 3).
    const unsigned shown = decimalsShown(kept.number);
    const unsigned keptDecimals = decimals ? std::min(*decimals, shown) : shown;
    // The SDAYA family cuts the fraction (SDAYA3 then rounds what it cut to the decimals it shows, which
    // rounds as the whole number would), the library's nutrient values are rounded once: the stored value
    // is either, exactly, and never a digit more or less. Both are taken from the typed digits, never
    // from the typed value's binary form, whose rounding is what the stored value is checked against.
    const double cut = parsedNumber(cutNumber(value.number, keptDecimals));
    const double rounded = parsedNumber(roundedNumber(value.number, keptDecimals));
    return kept.value == cut || kept.value == rounded;
}

std::optional<std::string> typedNumberCell(
    std::string_view typed, NumberSign sign,
    const std::function<std::string(std::string_view number)>& normalise, NumberUnit unit,
    std::optional<unsigned> valueDecimals) {
    const TypedNumber n = readTypedNumber(typed, sign, std::nullopt, unit);
    if (!n.ok()) return std::nullopt;
    // Zeros that end the fraction say nothing: "5.0" is 5.
    const std::string number = withoutTrailingZeros(n.number);
    // The decimals the cell is written with, as its normaliser writes 0: with them the number must fit
    // the cell's 11 characters, or a normaliser of the SDAYA family would cut it ("1234567890.").
    const unsigned shown = decimalsShown(normalise("0"));
    if (!readTypedNumber(number, sign, shown).ok()) return std::nullopt;
    // A whole number takes no fraction, also where the cell shows decimals (a nutrient of 0 decimals in a
    // grid of 3): "0,1" is neither 0 nor 1.
    const unsigned decimals = valueDecimals.value_or(shown);
    if (decimals == 0 && number.find('.') != std::string::npos) return std::nullopt;
    std::string cell = normalise(number);
    if (!holdsTypedNumber(number, cell, decimals)) return std::nullopt;
    return cell;
}

std::optional<std::string> typedNumberText(std::string_view typed, unsigned decimals, NumberSign sign,
                                           NumberUnit unit) {
    return typedNumberCell(
        typed, sign,
        [decimals, sign](std::string_view number) {
            return sign == NumberSign::Signed ? SDAYA(number, decimals) : SDAYA2(number, decimals);
        },
        unit);
}

bool typedWithoutDigit(std::string_view typed) {
    const std::string t = plainMinus(typed);
    return std::all_of(t.begin(), t.end(), [](char c) { return c == '-' || c == '.' || c == ','; });
}

bool editGivesNoNumber(std::string_view typed) {
    return typedWithoutDigit(typed) || readTypedNumber(typed).status == NumberTextStatus::Blank;
}

std::string CHGALPHA1(std::string_view text) {
    std::string kept;
    std::ranges::copy_if(trimBlanks(text), std::back_inserter(kept),
                         [](char c) { return isDigit(c) || c == '.' || c == ',' || c == '-'; });
    return kept;
}

std::string CHGALPHA2(std::string_view text) {
    std::string kept = CHGALPHA1(text);
    std::erase(kept, '-');
    return kept;
}

}  // namespace navo
