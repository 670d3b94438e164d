#include "core/common/number_cell_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

#include "support/comma_locale.h"

namespace {

// The number right-aligned in a width-11 cell.
std::string cell(const char* number) {
    return std::string(11 - std::strlen(number), ' ') + number;
}

}  // namespace

TEST(NumberCellText, SdayaFormatsTypedNumbers) {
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
        {"12.5", 0, "12"},     // no decimals: the fraction is cut, never joined to the whole part
        {"0.1", 0, "0"},
        {"-0,1", 0, "0"},  // no negative zero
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

TEST(NumberCellText, Sdaya2DropsTheSign) {
    EXPECT_EQ(navo::SDAYA2("-3", 1), cell("3.0"));
    EXPECT_EQ(navo::SDAYA2("-.5", 2), cell("0.50"));
    EXPECT_EQ(navo::SDAYA2("12,345", 2), cell("12.34"));
    EXPECT_EQ(navo::SDAYA2("-", 2), std::string(11, ' '));
}

TEST(NumberCellText, Sdaya3CutsRoundsAndShowsMaxDecimals) {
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
        {"2.5", 0, 2, "2.00"},        // the fraction cut, never joined to the whole part
        {"0.001", 0, 3, "0.000"},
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

TEST(NumberCellText, RoundedTypedNumberRoundsOnce) {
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

TEST(NumberCellText, MroundRoundsHalfUpAndCutsNegatives) {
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

TEST(NumberCellText, Mround2RoundsHalfAwayFromZero) {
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

TEST(NumberCellText, FloatequalRdivPower) {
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

TEST(NumberCellText, ValueAndFixedTextIgnoreTheLocale) {
    // Under a locale whose decimal mark is a comma, as QApplication sets it on a Turkish desktop: the
    // C library would read "12.50" as 12 and write 12.5 as "12,5".
    NAVO_UNDER_COMMA_LOCALE(turkish);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_DOUBLE_EQ(navo::numberTextValue("     -12.50"), -12.5);
    EXPECT_DOUBLE_EQ(navo::numberTextValue("           "), 0);
    EXPECT_DOUBLE_EQ(navo::numberTextValue("nan"), 0);
    EXPECT_DOUBLE_EQ(navo::numberTextValue("12,50"), 12);  // the point is the only decimal mark here
    EXPECT_EQ(navo::formatFixed(2.345, 2), "2.35");
    EXPECT_EQ(navo::formatFixed(-0.0, 1), "0.0");
    EXPECT_EQ(navo::formatFixedWidth(12.5, 8, 2), "   12.50");
    EXPECT_EQ(navo::formatFixedWidth(-0.0, 5, 2), " 0.00");
    EXPECT_EQ(navo::formatFixedWidth(123456.5, 8, 2), "********");
    EXPECT_EQ(navo::formatFixedWidth(std::nan(""), 4, 1), "****");
    // "%g" of the "C" locale.
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{12.5, "12.5"},       {0, "0"},
                          {-0.0001, "-0.0001"}, {1e7, "1e+07"},
                          {1.5e-5, "1.5e-05"},  {123456.7, "123457"},
                          {2.0 / 3, "0.666667"}};
    for (const Case& c : cases) EXPECT_EQ(navo::formatGeneral(c.value), c.text) << c.text;
    EXPECT_EQ(navo::formatGeneral(2.0 / 3, 3), "0.667");
}
