/*
 * Turns typed or pasted text into decimal number text and doubles, and rounds doubles back into
 * fixed-width cells. Text is read in two ways: normaliseNumberText is lenient and drops the
 * characters it cannot use, while readTypedNumber is strict and refuses a text whose number
 * characters do not form one number. typedNumberCell joins the two: it reads strictly, hands the
 * plain number to a normaliser, then reads the cell back to see that the number survived. On the
 * way out, roundedNumberText rounds with MROUND and prints with formatFixed. Nothing here keeps
 * state between calls.
 */
#include "core/common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/common/utf8_text.h"

namespace navo {

namespace {

std::string keepOnly(std::string_view text, std::string_view allowed) {
    std::string out;
    for (char c : text)
        if (allowed.find(c) != std::string_view::npos) out.push_back(c);
    return out;
}

std::string removeAll(std::string_view text, char c) {
    std::string out;
    for (char x : text)
        if (x != c) out.push_back(x);
    return out;
}

// Steps shared by the SDAYA family up to the final padding. Returns false when no number is left.
bool normaliseNumberText(std::string_view typed, unsigned decimals, bool signedNumber, std::string* out) {
    if (isBlank(typed)) return false;
    // Trimmed first because the sign test below takes a minus only at index 0.
    std::string t(trimBlanks(typed));
    // The comma must become a point before keepOnly runs, which has no comma in its set: "12,5"
    // would otherwise shrink to "125".
    for (char& c : t)
        if (c == ',') c = '.';
    if (signedNumber) {
        const std::size_t minus = t.find('-');
        if (minus != std::string::npos) {
            // The position is noted before the minuses are removed, and one is put back only if
            // the text began with it: "-5-3" becomes "-53", "5-3" becomes "53".
            const bool leading = minus == 0;
            t = removeAll(t, '-');
            if (leading) t.insert(t.begin(), '-');
        }
    }
    t = keepOnly(t, signedNumber ? "-.0123456789" : ".0123456789");
    if (t.empty()) return false;

    // Strips leading zeros but leaves one digit for a text of zeros alone. "0.5" becomes ".5" here
    // and gets its zero back below.
    while (t.front() == '0') {
        t.erase(t.begin());
        if (t.empty()) {
            t = "0";
            break;
        }
    }

    if (decimals > 0) {
        const std::size_t point = t.find('.');
        if (point != std::string::npos) {
            // The first point is the decimal point; later ones are dropped and their digits join
            // the fraction, so "1.2.3" has the fraction "23".
            std::string fraction = removeAll(std::string_view(t).substr(point + 1), '.');
            // resize both cuts and pads: with 2 decimals "239" becomes "23" and "5" becomes "50".
            fraction.resize(decimals, '0');
            t = t.substr(0, point) + "." + fraction;
        } else {
            t += "." + std::string(decimals, '0');
        }
    } else {
        t = removeAll(t, '.');
    }

    if (!t.empty() && t.front() == '.') t.insert(t.begin(), '0');
    if (signedNumber && t.starts_with("-.")) t.replace(0, 2, "-0.");
    *out = std::move(t);
    return true;
}

}  // namespace

std::string SDAYA(std::string_view typed, unsigned decimals) {
    std::string t;
    if (!normaliseNumberText(typed, decimals, true, &t)) return kBlankCell;
    return padLeft(trimBlanks(t), kNumberWidth);
}

// Without a sign the minus falls out in keepOnly, so "-5" gives the cell of 5. holdsTypedNumber is
// what notices such a change of sign.
std::string SDAYA2(std::string_view typed, unsigned decimals) {
    std::string t;
    if (!normaliseNumberText(typed, decimals, false, &t)) return kBlankCell;
    return padLeft(trimBlanks(t), kNumberWidth);
}

std::string SDAYA3(std::string_view typed, unsigned decimals, unsigned maxDecimals) {
    std::string t;
    if (!normaliseNumberText(typed, decimals, true, &t)) return kBlankCell;
    // t is already cut to `decimals`, so "1.239" with 2 and 4 arrives as 1.23 and is shown as
    // "1.2300"; roundedTypedNumber gives "1.2400" for the same input.
    return roundedNumberText(numberTextValue(t), decimals > maxDecimals ? maxDecimals : decimals,
                             maxDecimals);
}

namespace {

// The characters of a number's run: digits, the decimal separators and the minus.
bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-';
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string plainMinus(std::string_view text) {
    // U+2212 minus sign, U+2012 figure dash, U+2013 en dash, U+FE63 small hyphen-minus, U+FF0D fullwidth
    // hyphen-minus: what a web page, a PDF or a word processor puts for a minus.
    static constexpr std::string_view kMinusForms[] = {"\xE2\x88\x92", "\xE2\x80\x92", "\xE2\x80\x93",
                                                       "\xEF\xB9\xA3", "\xEF\xBC\x8D"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool minus = false;
        // Each form is compared as a whole UTF-8 sequence. substr stops at the end of the text, so
        // a sequence broken off there does not match and is copied byte by byte.
        for (std::string_view form : kMinusForms)
            if (text.substr(i, form.size()) == form) {
                out += '-';
                i += form.size();
                minus = true;
                break;
            }
        if (!minus) out += text[i++];
    }
    return out;
}

TypedNumber readTypedNumber(std::string_view text, NumberSign sign, std::optional<unsigned> cellDecimals) {
    TypedNumber out;
    const std::string t = plainMinus(text);
    // An empty text counts as white space too, since all_of holds for an empty range; it returns
    // with the default status Blank.
    if (std::all_of(t.begin(), t.end(), isWhiteSpace)) return out;
    // Set ahead of the checks, so that every early return below reports Malformed with an empty
    // `number`.
    out.status = NumberTextStatus::Malformed;
    // The run from the first number character to the last: every character in it must be one.
    const auto first = std::find_if(t.begin(), t.end(), isNumberCharacter);
    if (first == t.end()) return out;
    // base() of the reverse iterator points one past the last number character, which makes
    // [first, last) the whole run.
    const auto last = std::find_if(t.rbegin(), t.rend(), isNumberCharacter).base();
    // A view into the local t, so whatever outlives this call must be copied out of it, as
    // `written` is.
    const std::string_view run(&*first, static_cast<std::size_t>(last - first));
    if (!std::all_of(run.begin(), run.end(), isNumberCharacter)) return out;

    // An optional minus, digits, at most one separator, one digit or more.
    const bool negative = run.front() == '-';
    std::string whole, fraction;
    bool separator = false;
    for (std::size_t i = negative ? 1 : 0; i < run.size(); ++i) {
        const char c = run[i];
        if (c == '.' || c == ',') {
            if (separator) return out;
            separator = true;
        } else if (c == '-') {
            return out;
        } else {
            (separator ? fraction : whole) += c;
        }
    }
    if (whole.empty() && fraction.empty()) return out;

    // For a part that is empty or all zeros the search gives npos, and min turns that into the
    // full length: "007" leaves "7", "000" leaves nothing and becomes "0" on the next line.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) whole = "0";
    // Zero loses its minus in `number`, so "-0,00" reads as "0.00" while `written` keeps "-0.00"
    // or the separator as typed.
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    out.number = (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    out.written = std::string(run);
    const auto parsed = std::from_chars(out.number.data(), out.number.data() + out.number.size(), out.value);
    const bool fits = parsed.ec == std::errc{} && std::isfinite(out.value);
    // from_chars does not store a value when the number is out of range, so a number too large for
    // a double gets an infinity of its own sign here.
    if (!fits) out.value = negative ? -HUGE_VAL : HUGE_VAL;

    // A minus written where no sign is taken is refused, also before a zero ("-0").
    if (sign == NumberSign::Unsigned && negative) {
        out.status = NumberTextStatus::Negative;
    } else if (!fits || (cellDecimals && (negative && !zero ? 1 : 0) + whole.size() +
                                                 (*cellDecimals > 0 ? *cellDecimals + 1 : 0) >
                                             kNumberWidth)) {
        // The width needed is minus, whole digits, point and decimals. With 2 decimals "12345678"
        // takes 8 + 3 = 11 and fits; "-12345678" takes 12 and does not.
        out.status = NumberTextStatus::OutOfRange;
    } else {
        out.status = NumberTextStatus::Number;
    }
    return out;
}

std::string pastedNumberText(std::string_view text) {
    // Converted here as well as in readTypedNumber, because the kept characters are picked from t
    // and a typographic minus would not pass isNumberCharacter.
    const std::string t = plainMinus(text);
    // Only a number too large for a double is OutOfRange here: kept as a number, for the box to refuse.
    const NumberTextStatus status = readTypedNumber(t).status;
    if (status == NumberTextStatus::Number || status == NumberTextStatus::OutOfRange) {
        std::string kept;
        for (char c : t)
            if (isNumberCharacter(c)) kept += c;
        return kept;
    }
    if (std::none_of(t.begin(), t.end(), isNumberCharacter)) return {};
    // The text goes back exactly as pasted, with its own minus forms, not as the converted t.
    return std::string(text);
}

bool isMalformedNumber(std::string_view text) {
    return readTypedNumber(text).status == NumberTextStatus::Malformed;
}

std::string notANumberRefusal(std::string_view field, std::string_view text) {
    return std::string(field) + " bir sayı olmalıdır: " + std::string(text);
}

std::string boxRefusal(std::string_view field, std::string_view text, std::string otherwise) {
    if (isMalformedNumber(text)) return notANumberRefusal(field, trimBlanks(text));
    return otherwise;
}

std::optional<double> typedNumberValue(std::string_view typed) {
    const TypedNumber n = readTypedNumber(typed);
    if (!n.ok()) return std::nullopt;
    return n.value;
}

bool holdsTypedNumber(std::string_view typed, std::string_view stored) {
    const TypedNumber value = readTypedNumber(typed);
    const TypedNumber kept = readTypedNumber(stored);
    // This also refuses a cell that is blank (status Blank) or filled with asterisks (Malformed).
    if (!value.ok() || !kept.ok()) return false;
    // A minus dropped by a normaliser without sign changes the number, however small it is.
    if ((value.value < 0 && kept.value > 0) || (value.value > 0 && kept.value < 0)) return false;
    // Decimals lost by cutting differ by less than 1, as 12.99 kept as 12. A lost whole digit
    // differs by more, as 123 kept as 23.
    return std::fabs(value.value - kept.value) < 1;
}

std::optional<std::string> typedNumberCell(
    std::string_view typed, NumberSign sign,
    const std::function<std::string(std::string_view number)>& normalise) {
    const TypedNumber n = readTypedNumber(typed, sign);
    if (!n.ok()) return std::nullopt;
    // The normaliser gets the cleaned number, not the typed text, so "12 kg" reaches it as "12".
    std::string cell = normalise(n.number);
    if (!holdsTypedNumber(n.number, cell)) return std::nullopt;
    return cell;
}

std::optional<std::string> typedNumberText(std::string_view typed, unsigned decimals, NumberSign sign) {
    return typedNumberCell(typed, sign, [decimals, sign](std::string_view number) {
        return sign == NumberSign::Signed ? SDAYA(number, decimals) : SDAYA2(number, decimals);
    });
}

std::string roundedTypedNumber(std::string_view typed, unsigned decimals, unsigned shownDecimals) {
    // Enough decimals that nothing a user types is cut before the one rounding.
    constexpr unsigned kAllDecimals = 15;
    std::string t;
    // The text is only an intermediate with 15 decimals and may be wider than a cell; the width is
    // checked after rounding, in roundedNumberText.
    if (!normaliseNumberText(typed, kAllDecimals, true, &t)) return kBlankCell;
    return roundedNumberText(numberTextValue(t), decimals > shownDecimals ? shownDecimals : decimals,
                             shownDecimals);
}

std::string roundedNumberText(double v, unsigned decimals, unsigned shownDecimals) {
    const std::string formatted = formatFixed(MROUND(v, decimals), shownDecimals);
    if (formatted.size() > kNumberWidth) return std::string(kNumberWidth, '*');
    return padLeft(formatted, kNumberWidth);
}

std::string CHGALPHA1(std::string_view text) {
    return keepOnly(trimBlanks(text), "-.,0123456789");
}

std::string CHGALPHA2(std::string_view text) {
    return keepOnly(trimBlanks(text), ".,0123456789");
}

double MROUND(double v, unsigned n) {
    if (v == 0) return 0;
    const double s = std::pow(10.0, n);
    double w = v * s;
    // So large a value has no decimals to round (and inf - inf below would give NaN).
    if (!std::isfinite(w)) return v;
    // f carries the sign of v, so a negative value never reaches the half: -2.75 at 1 decimal
    // scales to -27.5, f is -0.5 and the result is -2.7, while 2.75 gives 2.8.
    const double f = w - std::trunc(w);
    w -= f;
    // The tolerance catches halves that binary doubles miss: 1.005 * 100 is 100.49999999999999,
    // which still rounds up to 1.01.
    if (f - 0.5 > 0 || std::fabs(f - 0.5) < 1E-10) w += 1;
    return w / s;
}

double MROUND2(double v, unsigned n) {
    if (v == 0) return 0;
    const double s = std::pow(10.0, n);
    double w = v * s;
    if (!std::isfinite(w)) return v;  // no decimals left to round
    // Symmetric around zero, unlike MROUND: -2.75 at 1 decimal gives -2.8. There is no tolerance
    // either, so 1.005 at 2 decimals gives 1.
    w = w >= 0 ? std::floor(w + 0.5) : std::ceil(w - 0.5);
    return w / s;
}

bool FLOATEQUAL(double a, double b, unsigned n) {
    const double d = MROUND(std::fabs(a - b), n);
    // The unit passes through MROUND like the difference, so both carry the same rounding. At 2
    // decimals a difference of 0.003 rounds to 0 and is equal; 0.007 rounds to 0.01 and is not.
    const double t = MROUND(1 / std::pow(10.0, n), n);
    return d < t;
}

double RDIV(double a, double b) {
    if (b == 0 || a == 0) return 0;
    return a / b;
}

double POWER(double b, double e) {
    // Tested before the base, so 0 to the power 0 is 1.
    if (e == 0) return 1;
    if (e == 1) return b;
    if (e < 0) {
        if (b == 0) throw PowerDomainError("0 raised to a negative power");
        return 1 / std::pow(b, -e);
    }
    if (b == 0) return 0;
    if (e < 1) {
        if (b > 0) return std::pow(b, e);
        // 1 / e is the degree of the root: 0.5 gives 2, which is even and has no real result for a
        // negative base.
        if (std::fmod(1 / e, 2) == 0) throw PowerDomainError("even root of a negative number");
        // std::pow gives NaN for a negative base with a fractional exponent, so the root is taken
        // of -b and negated: -8 with e = 1/3 gives about -2.
        return -std::exp(std::log(-b) * e);
    }
    return std::pow(b, e);
}

double numberTextValue(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    if (t.empty()) return 0;
    const char first = t.front();
    // from_chars would also accept words such as "inf" and "nan"; the first character rules them
    // out, and the isfinite test below stops "-inf".
    if (first != '-' && first != '.' && (first < '0' || first > '9')) return 0;
    double v = 0;
    // Reading stops at the first character that does not belong to the number, and the rest is
    // ignored: "12 kg" gives 12.
    const auto result = std::from_chars(t.data(), t.data() + t.size(), v);
    if (result.ec != std::errc{} || !std::isfinite(v)) return 0;
    return v;
}

std::string formatFixed(double v, unsigned decimals) {
    if (v == 0) v = 0;  // no "-0.00"
    // The cap keeps the result inside buf: the largest double has 309 whole digits, and with sign,
    // point and 60 decimals that makes 371 characters.
    if (decimals > 60) decimals = 60;
    char buf[400];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, static_cast<int>(decimals));
    if (result.ec != std::errc{}) return std::string(kNumberWidth, '*');
    return std::string(buf, result.ptr);
}

}  // namespace navo
