#include "core/common/number_cell_text.h"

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
    std::string t(trimBlanks(typed));
    for (char& c : t)
        if (c == ',') c = '.';
    if (signedNumber) {
        const std::size_t minus = t.find('-');
        if (minus != std::string::npos) {
            const bool leading = minus == 0;
            t = removeAll(t, '-');
            if (leading) t.insert(t.begin(), '-');
        }
    }
    t = keepOnly(t, signedNumber ? "-.0123456789" : ".0123456789");
    if (t.empty()) return false;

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
            std::string fraction = removeAll(std::string_view(t).substr(point + 1), '.');
            fraction.resize(decimals, '0');
            t = t.substr(0, point) + "." + fraction;
        } else {
            t += "." + std::string(decimals, '0');
        }
    } else if (const std::size_t point = t.find('.'); point != std::string::npos) {
        // No decimals: the fraction is cut at the point, never joined to the whole part ("12.5" is 12,
        // not 125), and a fraction alone leaves zero (".5" and "-0.5" are 0).
        const bool digits = t.find_first_of("0123456789") != std::string::npos;
        t.erase(point);
        if (digits && t.find_first_not_of("-0") == std::string::npos) t = "0";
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

std::string SDAYA2(std::string_view typed, unsigned decimals) {
    std::string t;
    if (!normaliseNumberText(typed, decimals, false, &t)) return kBlankCell;
    return padLeft(trimBlanks(t), kNumberWidth);
}

std::string SDAYA3(std::string_view typed, unsigned decimals, unsigned maxDecimals) {
    std::string t;
    if (!normaliseNumberText(typed, decimals, true, &t)) return kBlankCell;
    return roundedNumberText(numberTextValue(t), decimals > maxDecimals ? maxDecimals : decimals,
                             maxDecimals);
}

std::string roundedTypedNumber(std::string_view typed, unsigned decimals, unsigned shownDecimals) {
    // Enough decimals that nothing a user types is cut before the one rounding.
    constexpr unsigned kAllDecimals = 15;
    std::string t;
    if (!normaliseNumberText(typed, kAllDecimals, true, &t)) return kBlankCell;
    return roundedNumberText(numberTextValue(t), decimals > shownDecimals ? shownDecimals : decimals,
                             shownDecimals);
}

std::string roundedNumberText(double v, unsigned decimals, unsigned shownDecimals) {
    const std::string formatted = formatFixed(MROUND(v, decimals), shownDecimals);
    if (formatted.size() > kNumberWidth) return std::string(kNumberWidth, '*');
    return padLeft(formatted, kNumberWidth);
}

double MROUND(double v, unsigned n) {
    if (v == 0) return 0;
    const double s = std::pow(10.0, n);
    double w = v * s;
    // So large a value has no decimals to round (and inf - inf below would give NaN).
    if (!std::isfinite(w)) return v;
    // A decimal such as -0.29 has no exact binary form: scaled, it lies a few units in the last place
    // off its whole number (-28.999999999999996), and the cut toward zero below would take a whole unit
    // from it. So near a whole number the scaled value is that number, for either sign; a value that
    // truly holds more decimals is still cut or rounded by the steps below. (For positive values the
    // result is the same as without this step: a scaled value just below a whole number rounds up to it.)
    const double whole = std::round(w);
    const double off = std::fabs(w - whole);
    const double ulp = std::nextafter(std::fabs(w), HUGE_VAL) - std::fabs(w);
    if (off <= std::max(4 * ulp, 1E-12 * std::fabs(w)) && off < 0.5 - 1E-10) return whole / s;
    const double f = w - std::trunc(w);
    w -= f;
    if (f - 0.5 > 0 || std::fabs(f - 0.5) < 1E-10) w += 1;
    return w / s;
}

double MROUND2(double v, unsigned n) {
    if (v == 0) return 0;
    const double s = std::pow(10.0, n);
    double w = v * s;
    if (!std::isfinite(w)) return v;  // no decimals left to round
    w = w >= 0 ? std::floor(w + 0.5) : std::ceil(w - 0.5);
    return w / s;
}

bool FLOATEQUAL(double a, double b, unsigned n) {
    const double d = MROUND(std::fabs(a - b), n);
    const double t = MROUND(1 / std::pow(10.0, n), n);
    return d < t;
}

double RDIV(double a, double b) {
    if (b == 0 || a == 0) return 0;
    return a / b;
}

double POWER(double b, double e) {
    if (e == 0) return 1;
    if (e == 1) return b;
    if (e < 0) {
        if (b == 0) throw PowerDomainError("0 raised to a negative power");
        return 1 / std::pow(b, -e);
    }
    if (b == 0) return 0;
    if (e < 1) {
        if (b > 0) return std::pow(b, e);
        if (std::fmod(1 / e, 2) == 0) throw PowerDomainError("even root of a negative number");
        return -std::exp(std::log(-b) * e);
    }
    return std::pow(b, e);
}

double numberTextValue(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    if (t.empty()) return 0;
    const char first = t.front();
    if (first != '-' && first != '.' && (first < '0' || first > '9')) return 0;
    double v = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), v);
    if (result.ec != std::errc{} || !std::isfinite(v)) return 0;
    return v;
}

std::string formatFixed(double v, unsigned decimals) {
    if (v == 0) v = 0;  // no "-0.00"
    if (decimals > 60) decimals = 60;
    char buf[400];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, static_cast<int>(decimals));
    if (result.ec != std::errc{}) return std::string(kNumberWidth, '*');
    return std::string(buf, result.ptr);
}

std::string formatGeneral(double v, int significant) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general,
                                      significant < 1    ? 1
                                      : significant > 17 ? 17
                                                         : significant);
    if (result.ec != std::errc{}) return "*";
    return std::string(buf, result.ptr);
}

std::string formatFixedWidth(double v, unsigned width, unsigned decimals) {
    if (!std::isfinite(v)) return std::string(width, '*');
    const std::string text = formatFixed(v, decimals);
    if (text.size() > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace navo
