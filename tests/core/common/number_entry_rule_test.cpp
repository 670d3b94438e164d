#include "core/common/number_entry_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "support/number_rule_texts.h"

namespace {

// The number right-aligned in a width-11 cell.
std::string cell(std::string_view number) {
    return navo::padLeft(number, navo::kNumberWidth);
}

}  // namespace

// A typed number is taken only as a number text that holds it with the cell's decimals: decimals may be
// cut, a digit of the whole part never, a decimal of the cell's neither, and a text that is not exactly
// one number is none.
TEST(NumberEntryRule, ATypedNumberIsTakenOnlyWhereItsTextHoldsIt) {
    struct Case {
        const char* typed;
        unsigned decimals;
        const char* expected;  // without the blanks on its left; null when refused
    };
    const Case cases[] = {
        {" 12,5 ", 3, "12.500"},
        {"-.5", 2, "-0.50"},
        {",5", 2, "0.50"},
        {"5,", 2, "5.00"},
        {"1.999", 2, "1.99"},  // decimals cut as SDAYA cuts them
        {"0", 3, "0.000"},
        {"9999999.999", 3, "9999999.999"},
        {"12345678", 3, nullptr},      // 12345678.000 needs 12 characters: never 12345678.00
        {"1234567890,5", 1, nullptr},  // never 1234567890.
        {"1234567890", 0, "1234567890"},
        {"123456789012", 3, nullptr},
        {"12345678901234567890", 0, nullptr},
        {"5.0", 0, "5"},  // a fraction of zeros in a cell without decimals
        {"5,000", 0, "5"},
        {"12.5", 0, nullptr},  // SDAYA would make 125 of it
        {"0,1", 0, nullptr},   // nor 1 of this one: a fraction is no whole number
        {"0,5", 0, nullptr},
        {"0,0", 0, "0"},
        {"1.2.3", 3, nullptr},
        {"12a", 2, nullptr},  // nothing may follow the number
        {"5-", 2, nullptr},
        {"-", 2, nullptr},
        {".", 2, nullptr},
        {"", 2, nullptr},
        {"1e5", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<std::string> text = navo::typedNumberText(c.typed, c.decimals);
        if (!c.expected) {
            EXPECT_FALSE(text) << *text;
            continue;
        }
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, cell(c.expected));
    }
    // A normaliser that drops the sign does not hold a negative number, however small.
    EXPECT_FALSE(navo::holdsTypedNumber("-5", navo::SDAYA2("-5", 3)));
    EXPECT_FALSE(navo::holdsTypedNumber("-0.3", navo::SDAYA2("-0.3", 3)));
    EXPECT_FALSE(navo::typedNumberText("-0.3", 3, navo::NumberSign::Unsigned));
    EXPECT_EQ(navo::typedNumberText("-0.0004", 3), cell("-0.000"));  // cut, as SDAYA cuts
    EXPECT_TRUE(navo::holdsTypedNumber("2.75", navo::SDAYA3("2.75", 1, 4), 1));
    // Any normaliser: the decimals it writes count, those of a rounding one too.
    const auto rounded = [](std::string_view n) { return navo::roundedTypedNumber(n, 2, 4); };
    EXPECT_EQ(
        navo::typedNumberCell("123456,789", navo::NumberSign::Signed, rounded, navo::NumberUnit::Plain, 2),
        cell("123456.7900"));
    EXPECT_FALSE(
        navo::typedNumberCell("1234567,5", navo::NumberSign::Signed, rounded, navo::NumberUnit::Plain, 2));
    // A pasted negative with more decimals than the row, whose rest lies a hair short of a whole unit, is
    // taken as its positive twin is (rounded to that unit), never refused; a truly longer one is cut.
    for (const auto& [typed, stored] :
         std::vector<std::pair<const char*, const char*>>{{"0,289999999999999", "0.2900"},
                                                          {"-0,289999999999999", "-0.2900"},
                                                          {"-9,999999999999999", "-10.0000"},
                                                          {"-0,2899", "-0.2800"},
                                                          {"-1,001", "-1.0000"}}) {
        EXPECT_EQ(navo::typedNumberCell(typed, navo::NumberSign::Signed, rounded, navo::NumberUnit::Plain, 2),
                  cell(stored))
            << typed;
    }
    // A per cent sign right after the number, only where the unit is per cent.
    EXPECT_EQ(navo::typedNumberText("12,5%", 2, navo::NumberSign::Unsigned, navo::NumberUnit::PerCent),
              cell("12.50"));
    EXPECT_FALSE(navo::typedNumberText("12,5%", 2, navo::NumberSign::Unsigned));
}

// A number whose own decimals are fewer than its cell shows (a nutrient of whole units in a grid written
// with 3 or 4): a fraction there is refused, never cut to 0 nor joined to 1; where it has decimals they are
// cut (or rounded to those the cell shows) and nothing else changes.
TEST(NumberEntryRule, ANumbersOwnDecimalsRuleWhereItsCellShowsMore) {
    const auto sdaya3 = [](unsigned own, unsigned shown) {
        return [own, shown](std::string_view n) { return navo::SDAYA3(n, own, shown); };
    };
    struct Case {
        const char* typed;
        unsigned own, shown;
        navo::NumberSign sign;
        const char* expected;  // null when refused
    };
    using navo::NumberSign;
    const Case cases[] = {
        {"0,1", 0, 3, NumberSign::Unsigned, nullptr},    {"0.1", 0, 3, NumberSign::Unsigned, nullptr},
        {"0,01", 0, 3, NumberSign::Unsigned, nullptr},   {"0.001", 0, 4, NumberSign::Signed, nullptr},
        {"-0,1", 0, 4, NumberSign::Signed, nullptr},     {"2,5", 0, 4, NumberSign::Signed, nullptr},
        {"2", 0, 3, NumberSign::Unsigned, "2.000"},      {"-2,00", 0, 4, NumberSign::Signed, "-2.0000"},
        {"12,56", 1, 3, NumberSign::Unsigned, "12.500"}, {"1,23456", 4, 3, NumberSign::Unsigned, "1.235"},
        {"1,239", 2, 4, NumberSign::Signed, "1.2300"},   {"-1,23456", 6, 4, NumberSign::Signed, "-1.2345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " own " + std::to_string(c.own));
        const auto text =
            navo::typedNumberCell(c.typed, c.sign, sdaya3(c.own, c.shown), navo::NumberUnit::Plain, c.own);
        if (!c.expected) {
            EXPECT_FALSE(text) << *text;
            continue;
        }
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, cell(c.expected));
    }
    // The stored value is the typed one cut or rounded to the decimals kept, never a whole unit away.
    EXPECT_FALSE(navo::holdsTypedNumber("0.1", cell("1.000"), 0));
    EXPECT_FALSE(navo::holdsTypedNumber("0.1", cell("1.000")));
    EXPECT_FALSE(navo::holdsTypedNumber("5.5", cell("5.000")));
    EXPECT_TRUE(navo::holdsTypedNumber("5.5", cell("5.000"), 0));
    EXPECT_FALSE(navo::holdsTypedNumber("12.56", cell("12.400"), 1));
    EXPECT_TRUE(navo::holdsTypedNumber("1.239", cell("1.2400"), 2));  // rounded once
    EXPECT_FALSE(navo::holdsTypedNumber("1.239", cell("1.2500"), 2));
}

// The one rule of every box and cell: each text of the shared table read with and without a sign.
TEST(NumberEntryRule, OneRuleReadsEveryTypedOrPastedText) {
    using navo::NumberSign;
    using navo::NumberTextStatus;
    using navo::test::NotANumber;
    for (const auto& t : navo::test::kNumberRuleTexts) {
        for (const NumberSign sign : {NumberSign::Signed, NumberSign::Unsigned}) {
            SCOPED_TRACE(std::string(t.text) + (sign == NumberSign::Signed ? " signed" : " unsigned"));
            const navo::TypedNumber n = navo::readTypedNumber(t.text, sign);
            if (t.number) {
                EXPECT_EQ(n.status, *t.number < 0 && sign == NumberSign::Unsigned ? NumberTextStatus::Negative
                                                                                  : NumberTextStatus::Number);
                EXPECT_DOUBLE_EQ(n.value, *t.number);
                continue;
            }
            switch (t.otherwise) {
                case NotANumber::Malformed:
                    EXPECT_EQ(n.status, NumberTextStatus::Malformed);
                    break;
                case NotANumber::Blank:
                    EXPECT_EQ(n.status, NumberTextStatus::Blank);
                    break;
                case NotANumber::TooLarge:
                    EXPECT_EQ(n.status, NumberTextStatus::Number);
                    EXPECT_EQ(navo::readTypedNumber(t.text, sign, 1).status, NumberTextStatus::OutOfRange);
                    break;
            }
        }
    }

    struct Case {
        const char* text;
        const char* number;   // the number in the program's notation; null: no number
        const char* written;  // its characters as written
    };
    const Case cases[] = {
        {"-.3", "-0.3", "-.3"},
        {" 007,50 ", "7.50", "007,50"},
        {"-0", "0", "-0"},  // no negative zero
        {"5.", "5", "5."},
        {"\xE2\x80\x92"
         "2",
         "-2", "-2"},  // U+2012 figure dash
        {"\xE2\x80\x93"
         "2",
         "-2", "-2"},  // U+2013 en dash
        {"\xEF\xB9\xA3"
         "2",
         "-2", "-2"},  // U+FE63 small hyphen-minus
        {"\xEF\xBC\x8D"
         "2",
         "-2", "-2"},  // U+FF0D fullwidth hyphen-minus
        {"\u2007\u202F\r\v\f-2\u00A0", "-2", "-2"},
        {"- 2", nullptr, nullptr},  // a blank between the sign and its digits
        {"--2", nullptr, nullptr},
        {"-\u22122", nullptr, nullptr},
        {".", nullptr, nullptr},
        {",", nullptr, nullptr},
        {"-", nullptr, nullptr},
        {"kg", nullptr, nullptr},
        {"1e5", nullptr, nullptr},
        {"5 %", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const navo::TypedNumber n = navo::readTypedNumber(c.text);
        if (!c.number) {
            EXPECT_EQ(n.status, NumberTextStatus::Malformed);
            continue;
        }
        EXPECT_EQ(n.status, NumberTextStatus::Number);
        EXPECT_EQ(n.number, c.number);
        EXPECT_EQ(n.written, c.written);
    }
    // A per cent sign right after the number where the unit is per cent, nowhere else in the text.
    const auto perCent = [](const char* text) {
        return navo::readTypedNumber(text, NumberSign::Unsigned, std::nullopt, navo::NumberUnit::PerCent);
    };
    EXPECT_DOUBLE_EQ(perCent(" 40%\n").value, 40);
    EXPECT_EQ(perCent(" 40%\n").status, NumberTextStatus::Number);
    EXPECT_EQ(perCent("%40").status, NumberTextStatus::Malformed);
    EXPECT_EQ(perCent("40%%").status, NumberTextStatus::Malformed);
    EXPECT_EQ(perCent("40 %").status, NumberTextStatus::Malformed);
    EXPECT_EQ(perCent("%").status, NumberTextStatus::Malformed);
    EXPECT_EQ(navo::numberUnitOf("%"), navo::NumberUnit::PerCent);
    EXPECT_EQ(navo::numberUnitOf("%HP"), navo::NumberUnit::PerCent);
    EXPECT_EQ(navo::numberUnitOf("%/saat"), navo::NumberUnit::Plain);
    EXPECT_EQ(navo::numberUnitOf("Mcal/kg"), navo::NumberUnit::Plain);
    // A cell's 11 characters: the whole part, the sign, the point and the decimals.
    EXPECT_EQ(navo::readTypedNumber("1234567", NumberSign::Signed, 3).status, NumberTextStatus::Number);
    EXPECT_EQ(navo::readTypedNumber("-1234567", NumberSign::Signed, 3).status, NumberTextStatus::OutOfRange);
    EXPECT_EQ(navo::readTypedNumber("0001234567", NumberSign::Signed, 3).status, NumberTextStatus::Number);
    EXPECT_EQ(navo::readTypedNumber("123456789012", NumberSign::Signed, 0).status,
              NumberTextStatus::OutOfRange);
    EXPECT_EQ(navo::readTypedNumber(std::string(400, '9')).status, NumberTextStatus::OutOfRange);
}

// What a number box keeps of a paste: the number alone when the text is one, nothing for white space, the
// text whole when it is no number (to be refused by name with it).
TEST(NumberEntryRule, APasteKeepsItsNumberOrStaysWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"12,5\n", "12,5"},     {"\u00A012,5\u00A0", "12,5"},
        {"\u22123", "-3"},      {"-0.3", "-0.3"},
        {"\u00A0", ""},         {"\t\n", ""},
        {"4a5", "4a5"},         {"10\t20", "10\t20"},
        {"TL 12,5", "TL 12,5"}, {"abc", "abc"},
        {"\u20103", "\u20103"}, {"5%", "5%"},
    };
    for (const auto& [pasted, kept] : cases) EXPECT_EQ(navo::pastedNumberText(pasted), kept) << pasted;
    EXPECT_EQ(navo::boxRefusal("Fiyatı", " 1.234,5\n", "aralık"), "Fiyatı bir sayı olmalıdır: 1.234,5");
    EXPECT_EQ(navo::boxRefusal("Fiyatı", "-3", "aralık"), "aralık");
    EXPECT_EQ(navo::boxRefusal("Oran", "5%", "aralık", navo::NumberUnit::PerCent), "aralık");
    // A long paste is quoted by its first 40 characters.
    const std::string longText = "Arpa " + std::string(100000, 'x');
    EXPECT_EQ(navo::notANumberRefusal("Fiyatı", longText),
              "Fiyatı bir sayı olmalıdır: Arpa " + std::string(35, 'x') + "…");
    EXPECT_EQ(navo::quotedText(std::string(39, 'x') + "ğü"), std::string(39, 'x') + "ğ…");
    EXPECT_EQ(navo::quotedText(std::string(38, 'x') + "ğü"), std::string(38, 'x') + "ğü");
    // A message box draws a tab and a line break as nothing: they are quoted visibly, a CR LF as one.
    const std::pair<const char*, const char*> shown[] = {
        {"12,5\t7", "12,5⇥7"},
        {"Arpa\n12,5", "Arpa↵12,5"},
        {"Arpa\r\n12,5\r7", "Arpa↵12,5↵7"},
        {"10\t20\t30", "10⇥20⇥30"},
        // A word processor's manual line break (a vertical tab), its page break (a form feed), a line
        // separator: line breaks too.
        {"12\v5", "12↵5"},
        {"12\f5\u20287", "12↵5↵7"},
        // Any other character that draws nothing, by its code: marks of writing direction, a
        // zero-width space, a word joiner, a soft hyphen, a control character.
        {"12\u200E,5", "12<U+200E>,5"},
        {"1\u200B2\u2060", "1<U+200B>2<U+2060>"},
        {"\u00AD3", "<U+00AD>3"},
        {"a\x01\x7F", "a<U+0001><U+007F>"},
        {"\xF3\xA0\x80\x81x", "<U+E0001>x"},
        {"ğ İ ı\u00A0", "ğ İ ı\u00A0"},  // letters and a no-break space draw
    };
    for (const auto& [text, quoted] : shown) EXPECT_EQ(navo::quotedText(text), quoted) << text;
    EXPECT_EQ(navo::boxRefusal("Fiyatı", "12,5\t7\n", "aralık"), "Fiyatı bir sayı olmalıdır: 12,5⇥7");
    // The marks around a number are white space; inside it they make it none, and are shown.
    EXPECT_EQ(navo::boxRefusal("Fiyatı", "\u200E12\u200F,5\u2060", "aralık"),
              "Fiyatı bir sayı olmalıdır: 12<U+200F>,5");
    EXPECT_TRUE(navo::isNumberBlank("\u200E\u00A0\t\u3000\u2060"));
    EXPECT_FALSE(navo::isNumberBlank("\u00AD"));
    // The 40 characters quoted are those shown.
    std::string tabs;
    for (int i = 0; i < 39; ++i) tabs += "⇥";
    EXPECT_EQ(navo::quotedText(std::string(39, '\t') + "xy"), tabs + "x…");
}

// A number too large for its box's cell is refused as too large, with the largest the box takes; any
// other text is left to the box's own refusal.
TEST(NumberEntryRule, ANumberTooLargeForItsBoxIsRefusedAsSuch) {
    using navo::NumberSign;
    EXPECT_EQ(navo::largestCellNumber(2), "99999999.99");
    EXPECT_EQ(navo::largestCellNumber(0), "99999999999");
    EXPECT_EQ(navo::largestCellNumber(4, NumberSign::Signed), "-99999.9999");
    EXPECT_EQ(navo::tooLargeRefusal("İstenen oran (%)", " 123456789012\n", 2, NumberSign::Unsigned,
                                    navo::NumberUnit::PerCent),
              "İstenen oran (%) en çok 99999999.99 olabilir: 123456789012");
    EXPECT_EQ(navo::tooLargeRefusal("Yeni değer", "-1234567", 4, NumberSign::Signed),
              "Yeni değer en az -99999.9999 olabilir: -1234567");
    EXPECT_EQ(navo::tooLargeRefusal("X", std::string(400, '9'), 0),
              "X en çok 99999999999 olabilir: " + std::string(40, '9') + "…");
    // A number that fits, one of the wrong sign, a text that is no number, a blank: not for this refusal.
    for (const char* text : {"99999999.99", "-123456789012", "12a", "", "5%"})
        EXPECT_FALSE(navo::tooLargeRefusal("X", text, 2)) << text;
}

// The decimals a typed number holds are its fraction's without trailing zeros; a box that holds fewer
// refuses the number by name, never cut to them.
TEST(NumberEntryRule, ANumberWithMoreDecimalsThanItsBoxIsRefusedAsSuch) {
    struct Case {
        const char* typed;
        unsigned decimals;
    };
    const Case counts[] = {{"1,29", 2}, {"1.20", 1}, {"5.", 0}, {"5", 0},    {",125", 3},
                           {"-0.5", 1}, {"12a", 0},  {"", 0},   {"1.2.3", 0}};
    for (const Case& c : counts) EXPECT_EQ(navo::typedDecimals(c.typed), c.decimals) << c.typed;
    EXPECT_EQ(navo::typedDecimals("4.55%", navo::NumberUnit::PerCent), 2u);

    EXPECT_EQ(navo::tooManyDecimalsRefusal("İstenen CA artışı", " 1,29 ", 1),
              "İstenen CA artışı en çok 1 ondalık hane alır: 1,29");
    EXPECT_EQ(navo::tooManyDecimalsRefusal("Toplam KMT (kg/gün)", "22.00025", 3),
              "Toplam KMT (kg/gün) en çok 3 ondalık hane alır: 22.00025");
    EXPECT_EQ(navo::tooManyDecimalsRefusal("Gebelik süresi", "2.5", 0),
              "Gebelik süresi bir tam sayı olmalıdır: 2.5");
    // As many decimals as the box holds, trailing zeros, a text that is no number: not for this refusal.
    for (const char* text : {"1.2", "1.2000", "12", "1.2.3", "", "1.25x"})
        EXPECT_FALSE(navo::tooManyDecimalsRefusal("X", text, 1)) << text;
}

// What an editor left without a digit holds: nothing for the rule to read.
TEST(NumberEntryRule, AnEditWithoutADigitIsNoEntry) {
    for (const char* text : {"", "-", ",", ".", "\u2212"}) EXPECT_TRUE(navo::typedWithoutDigit(text)) << text;
    for (const char* text : {"abc", " ", "\u00A0", "#DIV/0!", "5"})
        EXPECT_FALSE(navo::typedWithoutDigit(text)) << text;
    // A ration's cell or box also changes nothing for white space alone; a text to refuse is an entry.
    for (const char* text : {"", "-", " ", "\u00A0\t"}) EXPECT_TRUE(navo::editGivesNoNumber(text)) << text;
    for (const char* text : {"abc", "#DIV/0!", "5"}) EXPECT_FALSE(navo::editGivesNoNumber(text)) << text;
}

TEST(NumberEntryRule, ChgalphaKeepsNumberCharacters) {
    EXPECT_EQ(navo::CHGALPHA1(" 1a2,5-ş "), "12,5-");
    EXPECT_EQ(navo::CHGALPHA2(" 1a2,5-ş "), "12,5");
    EXPECT_EQ(navo::CHGALPHA1("   "), "");
}
