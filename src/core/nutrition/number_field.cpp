#include "core/nutrition/number_field.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

std::string filterNumberTyping(std::string_view text, bool allowSign) {
    return allowSign ? CHGALPHA1(text) : CHGALPHA2(text);
}

namespace {

NumberSign signOf(const NumberFieldRule& rule) {
    return rule.allowSign ? NumberSign::Signed : NumberSign::Unsigned;
}

}  // namespace

NumberUnit NumberFieldRule::unit() const {
    return caption.find("(%)") != std::string::npos ? NumberUnit::PerCent : NumberUnit::Plain;
}

std::optional<double> fieldNumberValue(const NumberFieldRule& rule, std::string_view text) {
    // A number whose text with the field's decimals would not fit 11 characters is none the field holds:
    // it is never cut to fit.
    const TypedNumber n = readTypedNumber(text, signOf(rule), rule.decimals, rule.unit());
    if (!n.ok()) return std::nullopt;
    return n.value;
}

std::string normaliseNumberField(std::string_view text, unsigned decimals, bool allowSign, NumberUnit unit) {
    const TypedNumber n =
        readTypedNumber(text, allowSign ? NumberSign::Signed : NumberSign::Unsigned, std::nullopt, unit);
    if (n.status == NumberTextStatus::Blank) return {};
    // No number ("1.2.3"), or a sign the field does not take: the text as it stands, never made into a
    // number of its digits.
    if (!n.ok()) return trimText(text);
    if (typedDecimals(text, unit) > decimals || decimals == 0) {
        // More decimals than the field holds are never cut ("1,290" in a field of 1 decimal, "2,750" in
        // a whole-number one): the number stays, without trailing zeros ("1.29", "2.75"), for the check
        // at OK to refuse by name; a whole-number field drops only a fraction of zeros ("3.0" 3).
        std::string t = n.number;
        if (const std::size_t point = t.find('.'); point != std::string::npos) {
            while (t.back() == '0') t.pop_back();
            if (t.back() == '.') t.pop_back();
        }
        return t;
    }
    return trimText(SDAYA(n.number, decimals));
}

std::string normaliseFieldText(const NumberFieldRule& rule, std::string_view text) {
    if (!isNumberBlank(text) && !fieldNumberValue(rule, text)) return std::string(text);
    return normaliseNumberField(text, rule.decimals, rule.allowSign, rule.unit());
}

std::string leaveNumberField(const NumberFieldRule& rule, std::string_view text) {
    if (isNumberBlank(text)) return rule.emptyText;
    const std::optional<double> value = fieldNumberValue(rule, text);
    if (rule.capAtHigh && value && *value > rule.high)
        return normaliseNumberField(formatFixed(rule.high, rule.decimals), rule.decimals, rule.allowSign);
    return normaliseFieldText(rule, text);
}

double modelFieldValue(std::string_view text) {
    // By the one number rule, as the checks read the field: a check and the model never differ over a
    // stored field's white space or its letters. A "%" after the number is read as a per cent box reads
    // it.
    const TypedNumber n = readTypedNumber(text, NumberSign::Signed, std::nullopt, NumberUnit::PerCent);
    return n.ok() ? n.value : 0;
}

int wholeNumberFromText(std::string_view text) {
    const double v = MROUND2(modelFieldValue(text), 0);
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483647.0) return -2147483647;
    return static_cast<int>(v);
}

namespace {

// A value with a fraction where the field holds whole numbers only (no decimals): never cut to one.
bool fractionInWholeField(const NumberFieldRule& rule, double v) {
    return rule.decimals == 0 && !rule.fractionTaken && v != std::trunc(v);
}

// The decimals a field's number may hold: its own, or for a list into which a number is typed
// (fractionTaken), as many as the list keeps of a typed fraction.
unsigned heldDecimals(const NumberFieldRule& rule) {
    return rule.fractionTaken ? std::max(rule.decimals, kTypedListDecimals) : rule.decimals;
}

// "Canlı ağırlık (kg) 100 ile 999 arasında olmalıdır": the field and its range; a field where 0 means
// "not given" says that 0 is taken too ("Laktoz (%) 0 ya da 3.00 ile 6.00 arasında olmalıdır"); a
// whole-number field refusing a fraction says that it takes whole numbers ("Kondüsyon skoru 1 ile 5
// arasında bir tam sayı olmalıdır").
std::string rangeText(const NumberFieldRule& rule, bool whole = false) {
    const unsigned d = rule.decimals;
    return rule.caption + (rule.zeroMeansNone ? " 0 ya da " : " ") + modelNumberTrimmed(rule.low, 12, d) +
           " ile " + modelNumberTrimmed(rule.high, 12, d) +
           (whole ? " arasında bir tam sayı olmalıdır" : " arasında olmalıdır");
}

bool inRange(const NumberFieldRule& rule, double v) {
    if (fractionInWholeField(rule, v)) return false;
    return (v >= rule.low && v <= rule.high) || (rule.zeroMeansNone && v == 0);
}

}  // namespace

std::string blankFieldRefusal(const NumberFieldRule& rule) {
    const unsigned d = rule.decimals;
    return blankFieldRefusal(rule.caption, modelNumberTrimmed(rule.low, 12, d),
                             modelNumberTrimmed(rule.high, 12, d), d == 0 && !rule.fractionTaken);
}

std::optional<std::string> numberFieldRangeMessage(const NumberFieldRule& rule, std::string_view text) {
    const TypedNumber n = readTypedNumber(text, signOf(rule), rule.decimals, rule.unit());
    if (n.status == NumberTextStatus::Malformed)
        return notANumberRefusal(rule.caption, trimNumberSpace(text));
    // A negative number where no sign is taken, or one too long for the field: its range, with the text.
    if (n.status != NumberTextStatus::Blank && !n.ok()) return numberRangeRefusal(rule, text);
    const double value = n.value;  // 0 for a blank text
    if (!inRange(rule, value)) return rangeText(rule, fractionInWholeField(rule, value)) + "!";
    return numberDecimalsProblem(rule, text);
}

std::optional<std::string> numberDecimalsProblem(const NumberFieldRule& rule, std::string_view text) {
    // A whole-number field's fraction is refused with its range (rangeText).
    if (heldDecimals(rule) == 0) return std::nullopt;
    return tooManyDecimalsRefusal(rule.caption, text, heldDecimals(rule), rule.unit());
}

std::optional<double> plainNumberValue(std::string_view text) {
    // The one number rule, as modelFieldValue reads the field: a "+" is no sign ("+500" reads as no
    // weight), nor is a letter or an exponent part of a number.
    const TypedNumber n = readTypedNumber(text);
    if (!n.ok()) return std::nullopt;
    return n.value;
}

std::optional<std::string> numberValueProblem(const NumberFieldRule& rule, std::string_view text) {
    const std::string_view t = trimNumberSpace(text);
    if (t.empty()) return std::nullopt;
    const auto value = plainNumberValue(t);
    if (value && inRange(rule, *value)) return std::nullopt;
    return rangeText(rule, value && fractionInWholeField(rule, *value)) + ": " + quotedText(t);
}

std::string numberRangeRefusal(const NumberFieldRule& rule, std::string_view text) {
    const std::string_view t = trimNumberSpace(text);
    if (t.empty()) return rangeText(rule) + "!";
    const auto value = plainNumberValue(t);
    return rangeText(rule, value && fractionInWholeField(rule, *value)) + ": " + quotedText(t);
}

std::string shortNumberText(double v) {
    unsigned d = 0;
    while (d < 3 && std::abs(v * std::pow(10.0, d) - std::round(v * std::pow(10.0, d))) > 1e-9) ++d;
    return modelNumberTrimmed(v, 24, d);
}

namespace {

std::string withRange(std::string_view label, const std::string& range) {
    std::string text(label);
    if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, range);
    return text;
}

}  // namespace

std::string rangeLabel(std::string_view label, const NumberFieldRule& rule, RangeDigits digits) {
    if (digits == RangeDigits::Shortest) return rangeLabel(label, rule.low, rule.high);
    return withRange(label, modelNumberTrimmed(rule.low, 24, rule.decimals) + "-" +
                                modelNumberTrimmed(rule.high, 24, rule.decimals));
}

std::string rangeLabel(std::string_view label, double low, double high) {
    return withRange(label, shortNumberText(low) + "-" + shortNumberText(high));
}

}  // namespace navo
