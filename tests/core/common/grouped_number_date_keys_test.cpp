#include "core/common/grouped_number_date_keys.h"

#include <gtest/gtest.h>

namespace navo {
namespace {

using namespace std::chrono;

KeyByKeyEvent chr(char c) {
    return {c, false};
}
const KeyByKeyEvent kDelete{0, true};
const KeyByKeyEvent kBackspace{8, false};

// Types each character of `keys` at the caret; `|` in `start` marks the caret.
KeyEditState typed(std::string start, const std::string& keys, const NumberEditLength& len) {
    const auto caret = static_cast<int>(start.find('|'));
    if (caret >= 0) start.erase(static_cast<std::size_t>(caret), 1);
    KeyEditState st{start, caret < 0 ? static_cast<int>(start.size()) : caret,
                    caret < 0 ? static_cast<int>(start.size()) : caret};
    for (char c : keys) NUMDISPATCH(st, len, chr(c));
    return st;
}

std::string withCaret(const KeyEditState& st) {
    std::string t = st.text;
    t.insert(static_cast<std::size_t>(st.selStart), "|");
    return t;
}

TEST(KeyByKey, NumberTypingGroupsAndKeepsTheCaret) {
    struct Case {
        const char* start;
        const char* keys;
        NumberEditLength len;
        const char* expected;  // with the caret as "|"
    };
    const auto len10_2 = SETLEN(10, 2);
    const Case cases[] = {
        {"", "1", len10_2, "1|"},
        {"", "1234", len10_2, "1,234|"},
        {"", "1234567", len10_2, "1,234,567|"},
        {"", "1234567,", len10_2, "1,234,567.|"},
        {"", "1234567,56", len10_2, "1,234,567.56|"},
        {"", "1234567,567", len10_2, "1,234,567.56|"},  // a third decimal is dropped
        {"", "1234567,56-", len10_2, "-1,234,567.56|"},
        {"", "1234567,56-+", len10_2, "1,234,567.56|"},
        {"1,234,567.56", " ", len10_2, "|"},
        {"1,234,567.|56", ".", len10_2, "1,234,567.|56"},  // a second point only moves the caret
        {"|123", "4", SETLEN(3, 0), "4|12"},
        {"123|", "4", SETLEN(3, 0), "123|"},
        {"|-12", "5", len10_2, "-5|12"},
        {"|-12", ".", len10_2, "-.|12"},
        {"12|", ".,", SETLEN(), "12|"},  // no decimals: the point is ignored
        {"", "123", {}, "123|"},         // without SETLEN the edit behaves as after SETLEN()
    };
    for (const auto& c : cases)
        EXPECT_EQ(withCaret(typed(c.start, c.keys, c.len)), c.expected) << c.start << " + " << c.keys;
}

TEST(KeyByKey, NumberDeleteAndBackspaceStepOverSeparators) {
    const auto len = SETLEN(10, 2);
    KeyEditState st{"1,234", 2, 2};
    NUMDISPATCH(st, len, kBackspace);
    EXPECT_EQ(withCaret(st), "1,|234");
    st = {"1,234", 1, 1};
    NUMDISPATCH(st, len, kDelete);
    EXPECT_EQ(withCaret(st), "1,|234");
    st = {"1,234", 0, 0};
    NUMDISPATCH(st, len, kDelete);
    EXPECT_EQ(withCaret(st), "|234");
    st = {"1,234,567", 0, 5};  // a selection goes whatever the key, even one that is otherwise ignored
    NUMDISPATCH(st, len, chr('x'));
    EXPECT_EQ(withCaret(st), "|567");
}

TEST(KeyByKey, AddMonthKeepsTheDayInsideTheMonth) {
    struct Case {
        KeyDate from;
        int months;
        KeyDate expected;
    };
    const Case cases[] = {
        {2024y / 1 / 31, 1, 2024y / 2 / 29},   {2023y / 1 / 31, 1, 2023y / 2 / 28},
        {2024y / 5 / 13, -1, 2024y / 4 / 13},  {2024y / 1 / 15, -1, 2023y / 12 / 15},
        {2024y / 12 / 15, 1, 2025y / 1 / 15},  {2024y / 2 / 29, 12, 2025y / 2 / 28},
        {2024y / 3 / 31, -25, 2022y / 2 / 28},
    };
    for (const auto& c : cases) EXPECT_EQ(DATE_ADDMONTH(c.from, c.months), c.expected) << dateText(c.from);
    EXPECT_EQ(DATE_ADDMONTH(std::nullopt, 1), std::nullopt);
}

TEST(KeyByKey, DateKeys) {
    const KeyDate today = 2026y / 12 / 12;
    struct Case {
        const char* start;  // "|" marks the caret
        const char* keys;
        const char* expected;
    };
    const Case cases[] = {
        {"|  .  .    ", "12052024", "12.05.2024|"},
        {"|  .  .    ", "1", "1| .  .    "},
        {"|  .  .    ", "12", "12.|  .    "},
        {"12.05.2024|", "D", "13.05.2024|"},
        {"12.05.2024|", "Dm", "13.04.2024|"},
        {"12.05.2024|", "Dmy", "13.04.2023|"},
        {"12.05.2024|", "+-", "12.05.2024|"},
        {"31.01.2024|", "M", "29.02.2024|"},
        {"  .05.2024|", "D", "  .05.2024|"},  // an unreadable date is left alone by day steps
        {"  .05.2024|", "M", "  .  .    |"},  // and gives the blank date by month steps
        {"12.05.2024|", "*", "12.12.2026|"},
        {"12.05.2024|", " ", "  .  .    |"},
        {"|12.05.2024", "\x2e", "|20.52.024 "},  // Delete at the start pulls the digits left
        {"12|.05.2024", ".", "12|.05.2024"},     // Delete on a separator changes nothing
        {"12.|05.2024", "\b", "1| .05.2024"},    // Backspace after the point blanks the second day digit
        {"12|.05.2024", "7", "127|05.2024"},     // a digit before a point replaces it
        {"12.05.2024|", "7", "12.05.2024|"},     // no digit past the end
        {"12.05|.2024", "x", "12.05|.2024"},     // letters are swallowed
        {"|", "3", "3| .  .    "},               // an empty edit takes the blank date's shape
    };
    for (const auto& c : cases) {
        std::string start = c.start;
        const auto caret = static_cast<int>(start.find('|'));
        start.erase(static_cast<std::size_t>(caret), 1);
        KeyEditState st{start, caret, caret};
        for (const char* k = c.keys; *k; ++k) DATEDISPATCH(st, chr(*k), today);
        EXPECT_EQ(withCaret(st), c.expected) << c.start << " + " << c.keys;
    }
    KeyEditState st{"12.05.2024", 0, 0};
    DATEDISPATCH(st, kDelete, today);
    EXPECT_EQ(st.text, "20.52.024 ");
}

TEST(KeyByKey, DateSelectionIsBlankedByADigit) {
    KeyEditState st{"12.05.2024", 0, 5};
    DATEDISPATCH(st, chr('3'), 2026y / 1 / 1);
    EXPECT_EQ(withCaret(st), "3| .  .2024");
    st = {"12.05.2024", 0, 5};
    DATEDISPATCH(st, kDelete, 2026y / 1 / 1);  // with a selection, Delete only collapses it
    EXPECT_EQ(withCaret(st), "|12.05.2024");
}

}  // namespace
}  // namespace navo
