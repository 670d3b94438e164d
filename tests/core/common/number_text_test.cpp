#include "core/common/number_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/number_rule_texts.h"

namespace {

// The number right-aligned in a width-11 cell.
std::string cell(const char* number) {
    return std::string(11 - std::strlen(number), ' ') + number;
}

}  // namespace

TEST(NumberText, SdayaFormatsTypedNumbers) {
    struct Case {
        const char* typed;
        unsigned decimals;
        const char* expected;  // without the blanks on its left; "" for an empty cell
    };
    const Case cases[] = {
        {"", 2, ""},
        {"   ", 2, ""},
        {"abc", 2, ""},
        {"0", 2, "0.00"},
        {"00", 0, "0"},
        {" 12,5 ", 2, "12.50"},
        {"12 kg", 2, "12.00"},
        {"ş12ğ", 2, "12.00"},  // Turkish letters are dropped like any other letter
        {"0.5", 2, "0.50"},
        {"-.5", 2, "-0.50"},
        {"5-", 2, "5.00"},  // a minus that is not first makes the number positive
        {"--3", 0, "-3"},
        {"-007", 1, "-007.0"},  // leading zeros after a minus stay
        {"007", 1, "7.0"},
        {"1.2.3", 2, "1.23"},
        {"1.999", 2, "1.99"},  // cut, not rounded
        {"12.5", 0, "125"},    // no decimals: the point goes, its digits stay
        {"-", 2, "-0.00"},
        {".", 0, ""},
        {"*****", 3, ""},  // an overflowed number leaves the limit unset
        {"1234567890.5", 2, "1234567890."},
    };
    for (const auto& c : cases) {
        const std::string expected = *c.expected ? cell(c.expected) : std::string(11, ' ');
        EXPECT_EQ(navo::SDAYA(c.typed, c.decimals), expected)
            << "typed: '" << c.typed << "' d=" << c.decimals;
    }
}

// A typed number is taken only as a number text that holds it: decimals may be cut, a digit of the
// whole part never, and a text with a second point or a letter is no number.
TEST(NumberText, ATypedNumberIsTakenOnlyWhereItsTextHoldsIt) {
    struct Case {
        const char* typed;
        unsigned decimals;
        const char* expected;  // without the blanks on its left; null when refused
    };
    const Case cases[] = {
        {" 12,5 ", 3, "12.500"},
        {"-.5", 2, "-0.50"},
        {"1.999", 2, "1.99"},  // decimals cut as SDAYA cuts them
        {"0", 3, "0.000"},
        {"9999999.999", 3, "9999999.999"},
        {"12345678", 3, "12345678.00"},  // the whole part fits; a decimal less
        {"123456789012", 3, nullptr},    // its last digit would be cut off
        {"12345678901234567890", 0, nullptr},
        {"1.2.3", 3, nullptr},
        {"12.5", 0, nullptr},  // SDAYA would make 125 of it
        {"12a", 2, "12.00"},   // a letter after the number, as "12 kg"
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
    EXPECT_TRUE(navo::holdsTypedNumber("2.75", navo::SDAYA3("2.75", 1, 4)));
}

// The one rule of every box and cell: each text of the shared table read with and without a sign.
TEST(NumberText, OneRuleReadsEveryTypedOrPastedText) {
    using navo::NumberSign;
    using navo::NumberTextStatus;
    for (const auto& t : navo::test::kNumberRuleTexts) {
        for (const NumberSign sign : {NumberSign::Signed, NumberSign::Unsigned}) {
            SCOPED_TRACE(std::string(t.text) + (sign == NumberSign::Signed ? " signed" : " unsigned"));
            const navo::TypedNumber n = navo::readTypedNumber(t.text, sign);
            if (!t.number) {
                EXPECT_EQ(n.status, NumberTextStatus::Malformed);
                continue;
            }
            EXPECT_EQ(n.status, *t.number < 0 && sign == NumberSign::Unsigned ? NumberTextStatus::Negative
                                                                              : NumberTextStatus::Number);
            EXPECT_DOUBLE_EQ(n.value, *t.number);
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
        {"+5", "5", "5"},  // a plus is a character the typing filter drops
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
         "-2", "-2"},               // U+FF0D fullwidth hyphen-minus
        {"- 2", nullptr, nullptr},  // a blank between the sign and its digits
        {"--2", nullptr, nullptr},
        {".", nullptr, nullptr},
        {"-", nullptr, nullptr},
        {"kg", nullptr, nullptr},
        {"1e5", nullptr, nullptr},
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
    EXPECT_EQ(navo::readTypedNumber(" \t\r\n ").status, NumberTextStatus::Blank);
    // A cell's 11 characters: the whole part, the sign, the point and the decimals.
    EXPECT_EQ(navo::readTypedNumber("1234567", NumberSign::Signed, 3).status, NumberTextStatus::Number);
    EXPECT_EQ(navo::readTypedNumber("-1234567", NumberSign::Signed, 3).status, NumberTextStatus::OutOfRange);
    EXPECT_EQ(navo::readTypedNumber("0001234567", NumberSign::Signed, 3).status, NumberTextStatus::Number);
    EXPECT_EQ(navo::readTypedNumber("123456789012", NumberSign::Signed, 0).status,
              NumberTextStatus::OutOfRange);
    EXPECT_EQ(navo::readTypedNumber(std::string(400, '9')).status, NumberTextStatus::OutOfRange);
}

// What a number box keeps of a paste: the number alone when the text is one, the text whole when it is
// not (to be refused by name with it), nothing when it holds no character of a number.
TEST(NumberText, APasteKeepsItsNumberOrStaysWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"TL 12,5", "12,5"}, {"12,5\n", "12,5"},   {"−3", "-3"},       {"-0.3", "-0.3"},
        {"4a5", "4a5"},      {"10\t20", "10\t20"}, {"1.2.3", "1.2.3"}, {"abc", ""},
    };
    for (const auto& [pasted, kept] : cases) EXPECT_EQ(navo::pastedNumberText(pasted), kept) << pasted;
    EXPECT_EQ(navo::boxRefusal("Fiyatı", " 1.234,5 ", "aralık"), "Fiyatı bir sayı olmalıdır: 1.234,5");
    EXPECT_EQ(navo::boxRefusal("Fiyatı", "-3", "aralık"), "aralık");
}

TEST(NumberText, Sdaya2DropsTheSign) {
    EXPECT_EQ(navo::SDAYA2("-3", 1), cell("3.0"));
    EXPECT_EQ(navo::SDAYA2("-.5", 2), cell("0.50"));
    EXPECT_EQ(navo::SDAYA2("12,345", 2), cell("12.34"));
    EXPECT_EQ(navo::SDAYA2("-", 2), std::string(11, ' '));
}

TEST(NumberText, Sdaya3CutsRoundsAndShowsMaxDecimals) {
    struct Case {
        const char* typed;
        unsigned decimals, maxDecimals;
        const char* expected;
    };
    const Case cases[] = {
        {"1.5", 2, 4, "1.5000"},
        {"1.23456", 6, 4, "1.2346"},  // rounded to 4
        {"1.239", 2, 4, "1.2300"},    // cut to 2 first
        {"-1.25", 2, 1, "-1.2"},      // MROUND cuts negative values toward zero
        {"2.5", 0, 2, "25.00"},
        {"-0.001", 3, 2, "0.00"},  // no negative zero
        {"123456789.5", 1, 4, "***********"},
        {"", 2, 4, "           "},
        {"x", 2, 4, "           "},
    };
    for (const auto& c : cases) {
        const std::string expected = std::strlen(c.expected) == 11 ? c.expected : cell(c.expected);
        EXPECT_EQ(navo::SDAYA3(c.typed, c.decimals, c.maxDecimals), expected)
            << "typed: '" << c.typed << "' d=" << c.decimals << " m=" << c.maxDecimals;
    }
}

TEST(NumberText, RoundedTypedNumberRoundsOnce) {
    struct Case {
        const char* typed;
        unsigned decimals, shown;
        const char* expected;
    };
    const Case cases[] = {
        {"1.239", 2, 4, "1.2400"},  // rounded, not cut to 1.23 first
        {"1,23456", 2, 4, "1.2300"}, {"1.2345678", 6, 4, "1.2346"},        {"12,5", 2, 2, "12.50"},
        {"2.5", 0, 2, "3.00"},       {"123456789.5", 1, 4, "***********"}, {"abc", 2, 4, "           "},
    };
    for (const auto& c : cases) {
        const std::string expected = std::strlen(c.expected) == 11 ? c.expected : cell(c.expected);
        EXPECT_EQ(navo::roundedTypedNumber(c.typed, c.decimals, c.shown), expected) << c.typed;
    }
}

TEST(NumberText, ChgalphaKeepsNumberCharacters) {
    EXPECT_EQ(navo::CHGALPHA1(" 1a2,5-ş "), "12,5-");
    EXPECT_EQ(navo::CHGALPHA2(" 1a2,5-ş "), "12,5");
    EXPECT_EQ(navo::CHGALPHA1("   "), "");
}

TEST(NumberText, MroundRoundsHalfUpAndCutsNegatives) {
    struct Case {
        double v;
        unsigned n;
        double expected;
    };
    const Case cases[] = {
        {0, 3, 0},         {2.5, 0, 3},         {2.49999999999, 0, 3},  // within 1E-10 of the half
        {2.4999999, 0, 2}, {0.125, 2, 0.13},    {1.005, 2, 1.01},       // the double lies just below the half
        {-2.5, 0, -2},     {-2.7, 0, -2},       {-2.75, 1, -2.7},      {123.456789, 4, 123.4568},
        {1e308, 4, 1e308}, {-1e308, 3, -1e308},  // too large for decimals: unchanged, not NaN
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(navo::MROUND(c.v, c.n), c.expected) << c.v << " n=" << c.n;
}

TEST(NumberText, Mround2RoundsHalfAwayFromZero) {
    struct Case {
        double v;
        unsigned n;
        double expected;
    };
    const Case cases[] = {
        {0, 2, 0},      {1.005, 2, 1.0}, {-2.5, 0, -3},     {-2.7, 0, -3},       {-2.75, 1, -2.8},
        {2.25, 1, 2.3}, {2.4, 0, 2},     {1e308, 4, 1e308}, {-1e308, 3, -1e308},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(navo::MROUND2(c.v, c.n), c.expected) << c.v << " n=" << c.n;
}

TEST(NumberText, FloatequalRdivPower) {
    EXPECT_TRUE(navo::FLOATEQUAL(1.004, 1.0, 2));
    EXPECT_TRUE(navo::FLOATEQUAL(1.0, 1.004, 2));
    EXPECT_FALSE(navo::FLOATEQUAL(1.006, 1.0, 2));
    EXPECT_FALSE(navo::FLOATEQUAL(5, 5.6, 0));

    EXPECT_EQ(navo::RDIV(0, 0), 0);
    EXPECT_EQ(navo::RDIV(5, 0), 0);
    EXPECT_EQ(navo::RDIV(0, 5), 0);
    EXPECT_DOUBLE_EQ(navo::RDIV(6, 4), 1.5);

    EXPECT_THROW(navo::POWER(0, -1), navo::PowerDomainError);
    EXPECT_THROW(navo::POWER(-4, 0.5), navo::PowerDomainError);
    EXPECT_DOUBLE_EQ(navo::POWER(4, 0.5), 2);
    EXPECT_DOUBLE_EQ(navo::POWER(0, 0), 1);
    EXPECT_DOUBLE_EQ(navo::POWER(0, 0.5), 0);
    EXPECT_DOUBLE_EQ(navo::POWER(7, 1), 7);
    EXPECT_DOUBLE_EQ(navo::POWER(2, -2), 0.25);
    EXPECT_DOUBLE_EQ(navo::POWER(-2, 3), -8);
    EXPECT_NEAR(navo::POWER(-8, 1.0 / 3), -2, 1e-12);  // odd root of a negative number
}

TEST(NumberText, ValueAndFixedTextIgnoreTheLocale) {
    EXPECT_DOUBLE_EQ(navo::numberTextValue("     -12.50"), -12.5);
    EXPECT_DOUBLE_EQ(navo::numberTextValue("           "), 0);
    EXPECT_DOUBLE_EQ(navo::numberTextValue("nan"), 0);
    EXPECT_EQ(navo::formatFixed(2.345, 2), "2.35");
    EXPECT_EQ(navo::formatFixed(-0.0, 1), "0.0");
}
