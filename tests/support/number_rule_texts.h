// The texts every path that takes a number from the user is tried with, and what the one number rule
// makes of each: the number, or nothing for a text that is not one number. Where a box or cell takes no
// sign, a negative number is refused as well.
#pragma once

#include <optional>

namespace navo::test {

struct NumberRuleText {
    const char* text;              // as pasted
    std::optional<double> number;  // what the rule reads; nothing: not one number
};

inline const NumberRuleText kNumberRuleTexts[] = {
    {"4a5", std::nullopt},      // typed it is 45: the letter never enters the box
    {"1-3", std::nullopt},      //
    {"5-", std::nullopt},       //
    {"2E-3", std::nullopt},     // a spreadsheet's 0.002
    {"1.2.3", std::nullopt},    //
    {"1.234,5", std::nullopt},  // no thousands separator is read
    {"1 234,5", std::nullopt},  //
    {"10\t20", std::nullopt},   // two cells of a spreadsheet row
    {"5\n10", std::nullopt},    // two lines
    {"12,5\n", 12.5},           // one spreadsheet cell, copied with its line break
    {"−3", -3},                 // U+2212, the minus of web pages and word processors
    {"−0.5", -0.5},
    {"-0.3", -0.3},  // a small negative keeps its sign
    {"-.3", -0.3},   //
    {"12 kg", 12},   //
    {"TL 12,5", 12.5},
    {"1,5", 1.5},
    {"12.500", 12.5},  // twelve and a half
};

}  // namespace navo::test
