// Key-by-key editing of a number field, as in a calculator display: the number stands right-aligned in
// a text of fixed width, digits typed in the integer part push the digits left of the caret further
// left, the decimal separator jumps into the decimals, "-" and "+" set the sign, and the first key
// after entering the field replaces the whole number. Window-free; the edit control feeds it keys.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// A number field's picture: total width of the shown text and number of decimals.
struct NumberFieldSpec {
    int width = 9;
    int decimals = 2;
};

// The number that a field text holds ("Val"): leading blanks skipped, a "-" may be followed by blanks,
// reading stops at the first character that cannot continue the number; no number reads as 0.
double numberFieldValue(std::string_view text);

// The typed text read as a number (thousands separators "," removed), times `sign`, shown by the
// field's picture: right-aligned, `decimals` decimals, "*" over the whole width when it does not fit.
std::string SETFIELD(const NumberFieldSpec& field, std::string_view text, int sign = 1);

// The edit's state between keys. Offsets count characters of `text` (digits, blanks, "-", ".").
struct NumberEditState {
    std::string text;
    int selStart = 0;        // S
    int selEnd = 0;          // F; equal to selStart when nothing is selected
    bool LWHOLETEXT = true;  // the next key replaces the number
    bool LNEGATIVE = false;  // the next digit makes the number negative
    bool modified = false;
};

// One key: a typed character (`WM_CHAR`) or one of the editing keys (`WM_KEYDOWN`).
enum class NumberKey { Character, Backspace, Delete, End, Home, Left, Right };

struct NumberKeyEvent {
    NumberKey key = NumberKey::Character;
    char character = 0;  // for NumberKey::Character
};

struct NumberKeyResult {
    bool beep = false;            // a digit did not fit
    bool moveCaretAfter = false;  // End/Home/Left/Right: the edit moves the caret from the new position
};

// Handles one key of a number field (`PROCESSNUM`); changes the state's text, selection and flags.
NumberKeyResult PROCESSNUM(NumberEditState& state, const NumberFieldSpec& field, NumberKeyEvent event);

}  // namespace navo
