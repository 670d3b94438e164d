// Key-by-key editing of a grouped number ("-1,234,567.50") or a ten-character date ("12.05.2024"): every
// key rebuilds the whole text and places the caret. Pure functions over the edit's text and selection;
// the edit control only feeds them its keys. Unlike the calculator-style number field of
// calculator_number_keys.h, digits are inserted where the caret stands and the text grows from the left.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// The edit's text and selection; offsets are 0-based character offsets, equal when nothing is selected.
struct KeyEditState {
    std::string text;
    int selStart = 0;
    int selEnd = 0;
};

// One key the edit hands over: a typed character (Backspace is character 8) or the Delete key.
struct KeyByKeyEvent {
    char character = 0;
    bool deleteKey = false;
};

// The lengths of a number edit (`SETLEN`): `WINTDIGITS` integer characters and `WDECIMALS` decimals.
// The defaults are those of `SETLEN()`: ten integer characters and no decimal point.
struct NumberEditLength {
    unsigned WINTDIGITS = 10;  // most characters kept in the integer part
    unsigned WDECIMALS = 0;    // decimals; 0: the number takes no point
};

// `SETLEN`: the integer length of a total `length` that holds the point and `decimals` decimals.
NumberEditLength SETLEN(unsigned length = 10, unsigned decimals = 0);

// `SETPOS`: a caret position converted between the shown text and the text without ",". With
// `toBuffer`: position minus the "," among the first `position` characters; otherwise position plus
// the "," among the first `offset` + 1 characters.
int SETPOS(std::string_view shown, int position, int offset, bool toBuffer = false);

// `NUMDISPATCH`: one key of the number edit; the text is regrouped and cut to the lengths.
void NUMDISPATCH(KeyEditState& state, const NumberEditLength& length, KeyByKeyEvent event);

using KeyDate = std::chrono::year_month_day;

// The blank date "  .  .    ".
inline constexpr std::string_view kBlankDate = "  .  .    ";

// A "dd.MM.yyyy" text read as a date; none for a blank or impossible date.
std::optional<KeyDate> readDateText(std::string_view text);
// A date as "dd.MM.yyyy".
std::string dateText(const KeyDate& date);

// `DATE_ADDMONTH`: the date moved by whole months; a day the target month lacks becomes its last day.
// No date gives no date.
std::optional<KeyDate> DATE_ADDMONTH(const std::optional<KeyDate>& date, int months);

// `DATEDISPATCH`: one key of the date edit. `today` is the date that "*" puts in.
void DATEDISPATCH(KeyEditState& state, KeyByKeyEvent event, const KeyDate& today);

}  // namespace navo
