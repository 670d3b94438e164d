// The rules of the number fields in the requirement models' dialogs: what typing keeps, how a field is
// rewritten when the focus leaves it, and the range check at OK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/messages.h"
#include "core/common/number_entry_rule.h"

namespace navo {

// The decimals a list into which a number is typed keeps of a typed fraction.
inline constexpr unsigned kTypedListDecimals = 2;

// One number field: its name in messages, its accepted range (both ends included) and its decimals.
struct NumberFieldRule {
    NumberFieldRule(std::string caption_, double low_, double high_, unsigned decimals_ = 2)
        : caption(std::move(caption_)), low(low_), high(high_), decimals(decimals_) {}
    std::string caption;     // the field's name in the range message, e.g. "Canlı ağırlık"
    double low = 0;          // lowest accepted value
    double high = 0;         // highest accepted value
    unsigned decimals = 2;   // decimals the field is written with; 0 for a whole number (no fraction taken)
    bool allowSign = false;  // a minus may be typed (temperatures)
    std::string emptyText;   // what an empty field becomes when the focus leaves it ("1.00"); "" keeps it
    bool capAtHigh = false;  // leaving the field with a value above `high` writes `high`
    // 0, like a blank, means "not given" and is taken besides the range (a milk solid the model can do
    // without).
    bool zeroMeansNone = false;
    // A list into which a number is typed: a fraction is taken, up to kTypedListDecimals decimals or the
    // rule's own when more (with 0 decimals not refused as no whole number).
    bool fractionTaken = false;
    // Per cent for a field whose caption names it as its unit ("Süt yağı (%)"): there a "%" may follow
    // the number.
    NumberUnit unit() const;
};

// What a typed key leaves in a field: blanks trimmed, only digits, "." and "," kept (and "-" when
// signed).
std::string filterNumberTyping(std::string_view text, bool allowSign = false);
// The number a field's text holds by the number rule (readTypedNumber): one number, negative only where
// the field is signed, whose text with the field's decimals fits 11 characters. Nothing for a blank text
// or any other ("1.2.3", "1,2,3", "12..", "-" alone, "-3" in a field without sign, "123456789012").
std::optional<double> fieldNumberValue(const NumberFieldRule& rule, std::string_view text);
// The field rewritten with its decimals: a comma becomes the point, missing decimals are filled with
// zeros. More decimals than the field's are never cut: the number stays, with the point and without
// trailing zeros ("1,290" 1.29 with 1 decimal, "2,750" 2.75 with none), for the check at OK to refuse by
// name; with 0 decimals (a whole-number field) a fraction of zeros is dropped ("3.0" 3). Empty stays empty. A
// text that is no number ("1.2.3"), or a negative one where no sign is taken, is returned as it stands
// (trimmed), never made into a number.
std::string normaliseNumberField(std::string_view text, unsigned decimals, bool allowSign = false,
                                 NumberUnit unit = NumberUnit::Plain);
// The field's text as OK takes it: a number normalised (normaliseNumberField), a blank as it is, and a
// text that is no number the field can hold (fieldNumberValue) as it stands.
std::string normaliseFieldText(const NumberFieldRule& rule, std::string_view text);
// The field's text once the focus leaves it: an empty text becomes `emptyText`, a value above the range
// becomes its upper end when `capAtHigh`, and the text is normalised. A text the field cannot hold as a
// number (fieldNumberValue) stays exactly as typed, for the check at OK to refuse by name. No range is
// checked here.
std::string leaveNumberField(const NumberFieldRule& rule, std::string_view text);
// The value a field's text reads as by the number rule (readTypedNumber: white space around it set
// aside, a comma counts as the point, a "%" may follow); 0 for a blank text and for any text that is
// no number ("12abc", "1e3", "+5").
double modelFieldValue(std::string_view text);
// The whole number a field's text reads as, rounded half away from zero ("3.4" 3, "3.5" 4); 0 for an
// empty text. Shared by every reader of a remembered whole-number field, which a hand-edited file may
// hold with a fraction.
int wholeNumberFromText(std::string_view text);
// The number a field's or a cell's text holds when it is one number by the number rule (readTypedNumber:
// white space around it, an optional minus, digits with at most one "." or ","): nothing for any other
// text ("+5", "1e30", "nan", "inf", "12abc", "5%"), so that a damaged file's or a pasted text is never
// read as a number it does not show.
std::optional<double> plainNumberValue(std::string_view text);
// Why a value read from a file or handed to a model is refused by `rule`: it is not blank and not a
// plain number inside the range ("Canlı ağırlık (kg) 1 ile 1500 arasında olmalıdır: 1e30"), or holds
// a fraction where the field takes whole numbers only ("Kondüsyon skoru 1 ile 5 arasında bir tam sayı
// olmalıdır: 2.75"); nothing for an accepted or blank text (the checks of required fields see to
// blanks).
std::optional<std::string> numberValueProblem(const NumberFieldRule& rule, std::string_view text);
// The refusal of a value a model cannot take, whatever its text holds: the field, its range and the
// value, or the field and its range alone for a blank text (a required value left blank, or refused and
// blanked when its file was read).
std::string numberRangeRefusal(const NumberFieldRule& rule, std::string_view text);
// The refusal of a blank field of `rule`: its caption and its range (blankFieldRefusal of messages.h).
std::string blankFieldRefusal(const NumberFieldRule& rule);
// The message for a field outside its range, or nothing when the value is accepted. A text that is no
// number is refused as such ("Canlı ağırlık (kg) bir sayı olmalıdır: 1.2.3"); a number the field cannot
// hold (a sign where none is taken, too long a one) with the range and the text as typed ("Canlı ağırlık
// (kg) 250 ile 1200 arasında olmalıdır: -3"); a blank text reads as 0; a fraction in
// a whole-number field (0 decimals) is refused as no whole number ("... 1 ile 5 arasında bir tam sayı
// olmalıdır!"), a number in range with more decimals than the field holds as such
// (numberDecimalsProblem).
std::optional<std::string> numberFieldRangeMessage(const NumberFieldRule& rule, std::string_view text);
// The refusal of a number typed into a field of `rule` with more decimals than the field holds, never
// cut to them: "Canlı ağırlık en çok 1 ondalık hane alır: 45.56" (tooManyDecimalsRefusal); nothing for
// any other text, and for a whole-number field, whose fraction its range refusal names.
std::optional<std::string> numberDecimalsProblem(const NumberFieldRule& rule, std::string_view text);

// `v` in its shortest text: no decimals for a whole number, else as many as it needs, up to 3 (5, 5.5,
// 0.95, -0.119).
std::string shortNumberText(double v);
// How a label writes the ends of its range: in their shortest text ("100-800", "0-5.5"), or with the
// field's decimals ("0.70-1.00").
enum class RangeDigits { Shortest, FieldDecimals };
// A label that states its field's range, built from the field's rule so that a changed range changes the
// label with the refusal: `label` with its "{}" replaced by "low-high" ("Canlı ağırlık ({} Kg):" gives
// "Canlı ağırlık (100-800 Kg):").
std::string rangeLabel(std::string_view label, const NumberFieldRule& rule,
                       RangeDigits digits = RangeDigits::Shortest);
// The same for a range given by its two ends, written in their shortest text.
std::string rangeLabel(std::string_view label, double low, double high);

}  // namespace navo
