// The texts every path that takes a number from the user is tried with, and what the one number rule
// makes of each: the number, a blank, or nothing for a text that is not one number. Where a box or cell
// takes no sign, a negative number is refused as well.
#pragma once

#include <optional>

namespace navo::test {

// What a text is besides one number.
enum class NotANumber {
    Malformed,  // refused by name in a box, with "Uyumsuz veri girişi..." in a cell
    Blank,      // white space alone: taken as each path takes a blank
    TooLarge    // one number, refused everywhere: no box or cell holds it with its decimals
};

struct NumberRuleText {
    const char* text;              // as pasted
    std::optional<double> number;  // what the rule reads; nothing: not one number (see `otherwise`)
    NotANumber otherwise = NotANumber::Malformed;
};

inline const NumberRuleText kNumberRuleTexts[] = {
    {"4a5", std::nullopt},      // typed it is 45: the letter never enters the box
    {"1-3", std::nullopt},      //
    {"5-", std::nullopt},       //
    {"2E-3", std::nullopt},     // a spreadsheet's 0.002
    {"1.2.3", std::nullopt},    //
    {"1.234,5", std::nullopt},  // no thousands separator is read
    {"1 234,5", std::nullopt},  //
    {"1\u00A0234,5", std::nullopt},
    {"10\t20", std::nullopt},  // two cells of a spreadsheet row
    {"5\n10", std::nullopt},   // two lines
    {"12,5\n", 12.5},          // one spreadsheet cell, copied with its line break
    {"\u00A012,5\u00A0", 12.5},
    {"\u200B12,5\uFEFF", 12.5},    // a web page's zero-width space, a byte-order mark
    {"\u200E12,5\u200F", 12.5},    // a web page's marks of writing direction, left-to-right and right-to-left
    {"\u206012,5\u2060", 12.5},    // a word joiner
    {"12\u200E,5", std::nullopt},  // a mark inside the number: quoted "12<U+200E>,5"
    // A word processor's typographic spaces: en, em, three- four- and six-per-em, thin, hair, ideographic.
    {"\u2002\u200312,5\u2004\u2005", 12.5},
    {"\u2006\u2009\u200A"
     "8\u3000",
     8},
    {"12,5\t7", std::nullopt},  // a spreadsheet row of two cells: quoted "12,5⇥7", never read as 12,57
    {"0,1", 0.1},               // a fraction: refused in a cell of whole numbers, never made 1 there
    {"0,5", 0.5},
    {"\u2212"
     "3",
     -3},  // U+2212, the minus of web pages and word processors
    {"\u2212"
     "0.5",
     -0.5},
    {"-0.3", -0.3},  // a small negative keeps its sign
    {"-.3", -0.3},   //
    {"1,5", 1.5},
    {"12.500", 12.5},  // twelve and a half
    {",5", 0.5},
    {"5,", 5},
    {"5.0", 5},  // 5 also in a cell without decimals
    // Dashes that are no minus: a PDF's hyphen, a non-breaking and a soft hyphen, an em dash, a
    // superscript minus.
    {"\u2010"
     "3",
     std::nullopt},
    {"\u2011"
     "3",
     std::nullopt},
    {"\u00AD"
     "3",
     std::nullopt},
    {"\u2014"
     "3",
     std::nullopt},
    {"\u207B"
     "3",
     std::nullopt},
    {"+5", std::nullopt},
    {"+-5", std::nullopt},
    {"(5)", std::nullopt},  // a spreadsheet's negative
    {"(5,00)", std::nullopt},
    {"(0,2447) TL", std::nullopt},
    {"#DIV/0!", std::nullopt},  // error cells
    {"#SAYI/0!", std::nullopt},
    {"Err:502", std::nullopt},
    {"2\u00BD", std::nullopt},  // 2½
    {"\uFF11"
     "2",
     std::nullopt},             // a full-width digit
    {"1\u0662", std::nullopt},  // a digit of another script
    {"12 kg", std::nullopt},    // a unit or currency is not pasted with a number
    {"TL 12,5", std::nullopt},
    {"Fiyat\t12,5", std::nullopt},  // two cells, one of them a number
    {"Arpa\n12,5", std::nullopt},   // two lines
    {"5%", std::nullopt},           // a per cent sign only where the unit is per cent
    {"%5", std::nullopt},
    // Too large for a cell with a decimal: never cut to 1234567890.
    {"1234567890,5", std::nullopt, NotANumber::TooLarge},
    {"\u00A0", std::nullopt, NotANumber::Blank},  // an empty web-table cell
    {"\t\n", std::nullopt, NotANumber::Blank},    // an empty spreadsheet cell
    {"\u3000\u2009", std::nullopt, NotANumber::Blank},
};

}  // namespace navo::test
