#include "core/common/calculator_number_keys.h"

#include <gtest/gtest.h>

#include <string>

using navo::NumberEditState;
using navo::NumberFieldSpec;
using navo::NumberKey;
using navo::NumberKeyEvent;

namespace {

// Keys written as a string: digits and signs as typed, '<' Backspace, '>' Delete, 'H' Home, 'E' End,
// 'l' Left, 'r' Right, 'x' a letter.
NumberKeyEvent keyOf(char c) {
    switch (c) {
        case '<':
            return {NumberKey::Backspace, 0};
        case '>':
            return {NumberKey::Delete, 0};
        case 'H':
            return {NumberKey::Home, 0};
        case 'E':
            return {NumberKey::End, 0};
        case 'l':
            return {NumberKey::Left, 0};
        case 'r':
            return {NumberKey::Right, 0};
        default:
            return {NumberKey::Character, c};
    }
}

struct Typed {
    std::string text;
    int caret;
    bool beeped;
};

// Starts from `text` with the caret at `caret` (or the whole text selected when `caret` < 0), feeds
// the keys; a navigation key moves the caret one place as the edit would.
Typed type(const std::string& text, int caret, const std::string& keys, NumberFieldSpec field = {9, 2}) {
    NumberEditState st;
    st.text = text;
    if (caret < 0) {
        st.selStart = 0;
        st.selEnd = static_cast<int>(text.size());
        st.LWHOLETEXT = true;
    } else {
        st.selStart = st.selEnd = caret;
        st.LWHOLETEXT = false;
    }
    bool beeped = false;
    for (char c : keys) {
        const auto r = navo::PROCESSNUM(st, field, keyOf(c));
        beeped = beeped || r.beep;
        if (r.moveCaretAfter) {
            int& p = st.selStart;
            const int n = static_cast<int>(st.text.size());
            if (c == 'l') p = std::max(0, p - 1);
            if (c == 'r') p = std::min(n, p + 1);
            if (c == 'H') p = 0;
            if (c == 'E') p = n;
            st.selEnd = p;
        }
    }
    return {st.text, st.selStart, beeped};
}

}  // namespace

TEST(NumberKeys, KeySequences) {
    struct Case {
        const char* start;
        int caret;  // -1: whole text selected (the field was just entered)
        const char* keys;
        const char* text;
        int caretAfter;
        bool beep;
    };
    const Case cases[] = {
        // The first key replaces the number; digits push left; the separator jumps into the decimals.
        {"     0.00", -1, "7", "     7.00", 6, false},
        {"     0.00", -1, "75", "    75.00", 6, false},
        {"     0.00", -1, "75.", "    75.00", 7, false},
        {"     0.00", -1, "75.3", "    75.30", 8, false},
        {"   123.45", -1, ".", "     0.00", 7, false},
        {"   123.45", -1, "x", "     0.00", 6, false},
        // Sign keys.
        {"     0.00", -1, "-4", "    -4.00", 6, false},
        {"    75.00", 6, "-", "   -75.00", 6, false},
        {"   -75.00", 6, "+", "    75.00", 6, false},
        {"   -75.00", 6, "-", "   -75.00", 6, false},
        {"    75.00", 6, "+", "    75.00", 6, false},
        // Backspace in the integer part and in the decimals.
        {"   123.45", 5, "<", "    13.45", 5, false},
        {"   123.45", 8, "<", "   123.50", 7, false},
        {"   123.45", 9, "<", "   123.40", 8, false},
        {"   123.45", 7, "<", "   123.45", 6, false},  // directly after the separator: only moves
        {"     5.00", 6, "<", "     0.00", 6, false},  // a number that becomes 0: before the separator
        // Digits in the decimals.
        {"   123.45", 7, "9", "   123.94", 8, false},
        {"   123.45", 8, "9", "   123.49", 9, false},
        // A caret among the leading blanks types before the first digit.
        {"    75.00", 2, "1", "   175.00", 4, false},
        {"    -4.00", 1, "1", "   -14.00", 5, false},
        // A number that fills the width takes no further digit.
        {"999999.99", 6, "1", "999999.99", 6, true},
        // Letters and a second separator change nothing, without a beep.
        {"   123.45", 5, "x", "   123.45", 5, false},
        {"   123.45", 8, ".", "   123.45", 8, false},
        // Navigation after entering the field goes to the separator first.
        {"   123.45", -1, "r", "   123.45", 7, false},
        {"   123.45", -1, "l5", "  1253.45", 5, false},  // Left lands between 2 and 3
    };
    for (const auto& c : cases) {
        const Typed r = type(c.start, c.caret, c.keys);
        EXPECT_EQ(r.text, c.text) << "start '" << c.start << "' caret " << c.caret << " keys " << c.keys;
        EXPECT_EQ(r.caret, c.caretAfter)
            << "start '" << c.start << "' caret " << c.caret << " keys " << c.keys;
        EXPECT_EQ(r.beeped, c.beep) << "start '" << c.start << "' keys " << c.keys;
    }
}

TEST(NumberKeys, FieldWithoutDecimals) {
    const NumberFieldSpec field{5, 0};
    EXPECT_EQ(type("    0", -1, "12", field).text, "   12");
    EXPECT_EQ(type("   12", 5, "<", field).text, "    1");
    EXPECT_EQ(type("12345", 5, "6", field).beeped, true);
}

TEST(NumberKeys, SelectionInsideTheNumberIsReplaced) {
    navo::NumberEditState st;
    st.text = "   123.45";
    st.selStart = 4;
    st.selEnd = 6;  // "23"
    st.LWHOLETEXT = false;
    navo::PROCESSNUM(st, {9, 2}, {NumberKey::Character, '9'});
    EXPECT_EQ(st.text, "    19.45");
    st.selStart = 4;
    st.selEnd = 5;
    navo::PROCESSNUM(st, {9, 2}, {NumberKey::Delete, 0});
    EXPECT_EQ(st.text, "     9.45");
}

TEST(NumberKeys, TextWithoutSeparatorDoesNotFail) {
    const Typed r = type("abc", 1, "5");
    EXPECT_EQ(r.text.size(), 9u);
}

TEST(NumberKeys, SetfieldFormsThePicture) {
    struct Case {
        const char* in;
        int sign;
        const char* out;
    };
    const Case cases[] = {
        {"1,234.5", 1, "  1234.50"}, {"-    4.00", 1, "    -4.00"}, {"  -75.00", -1, "    75.00"},
        {"", 1, "     0.00"},        {"12345678", 1, "*********"},  {"-0.001", 1, "     0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::SETFIELD({9, 2}, c.in, c.sign), c.out) << c.in;
}
