/*
 * Holds the ranges of the sample ration's number cells and total box, and words the refusals of
 * values outside them. Cells go straight to the shared number check, while a typed total is first
 * sorted by how it reads, so that its refusal names the actual fault.
 */
#include "core/nutrition/sample_ration_limits.h"

#include <cmath>

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

const NumberFieldRule& sampleCellRule(SampleCell cell) {
    // The rules are built once, on the first call, and live until the program ends, so callers may
    // keep the reference.
    static const NumberFieldRule amount{"Miktar (kg/gün)", 0, 99999, 3};
    static const NumberFieldRule percent{"Yüzde (%)", 0, 100, 2};
    static const NumberFieldRule price{"Fiyat", 0, 9999999, 2};
    switch (cell) {
        case SampleCell::Amount:
            return amount;
        case SampleCell::Percent:
            return percent;
        case SampleCell::Price:
            break;
    }
    return price;
}

std::optional<std::string> sampleCellProblem(SampleCell cell, std::string_view text) {
    return numberValueProblem(sampleCellRule(cell), text);
}

const NumberFieldRule& sampleTotalRule() {
    // The lower end is the smallest step of 3 decimals, so a total of 0 is refused; the upper end
    // follows the amount cells' rule.
    static const NumberFieldRule total{"Toplam miktar (kg/gün)", 0.001,
                                       sampleCellRule(SampleCell::Amount).high, 3};
    return total;
}

std::optional<std::string> typedTotalProblem(const NumberFieldRule& rule, std::string_view typed) {
    const TypedNumber n =
        readTypedNumber(typed, rule.allowSign ? NumberSign::Signed : NumberSign::Unsigned, rule.decimals);
    switch (n.status) {
        case NumberTextStatus::Blank:
            return std::nullopt;
        case NumberTextStatus::Malformed:
            return notANumberRefusal(rule.caption, trimBlanks(typed));
        // The range comes before the decimals: 100000.1234 gets the range refusal, while 22.00025
        // lies inside it and is refused for its decimals.
        case NumberTextStatus::Number:
            // A total with more decimals than the box holds is refused by name, never cut to them.
            if (!numberValueProblem(rule, n.number)) return numberDecimalsProblem(rule, typed);
            break;
        case NumberTextStatus::Negative:
        case NumberTextStatus::OutOfRange:
            break;
    }
    // A sign the box does not take, too wide a number once written, or one outside the range: never
    // cut to fit.
    return numberRangeRefusal(rule, typed);
}

std::optional<std::string> sampleCodeProblem(double code) {
    // 1.5 fails because its floor is 1; a NaN fails every comparison and infinity the upper bound,
    // so both are refused.
    if (code >= 1 && code <= 9999 && code == std::floor(code)) return std::nullopt;
    return "yem kodu 1 ile 9999 arasında bir tam sayı olmalıdır: " + modelNumberTrimmed(code, 20, 4);
}

std::string refusedValuesNotice(const std::vector<std::string>& refused) {
    std::string text = "Dosyadaki şu değerler geçersiz olduğu için okunmadı (boş bırakıldı):";
    // Each value gets its own line; an empty list would leave the heading alone.
    for (const auto& value : refused) text += "\n" + value;
    return text;
}

}  // namespace navo
