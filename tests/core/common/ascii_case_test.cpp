#include "core/common/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

#include "support/comma_locale.h"

TEST(AsciiCase, ChangesAsciiLettersOnly) {
    EXPECT_EQ(navo::asciiUpper("ymAdi_1.dbf"), "YMADI_1.DBF");
    EXPECT_EQ(navo::asciiUpper("çığ"), "çığ");  // Turkish letters and their bytes stay as they are
    EXPECT_EQ(navo::asciiLower('Q'), 'q');
    EXPECT_EQ(navo::asciiLower('['), '[');
    EXPECT_TRUE(navo::equalsIgnoringAsciiCase("Ymadi", "YMADI"));
    EXPECT_FALSE(navo::equalsIgnoringAsciiCase("YMADI", "YMADI "));
    EXPECT_FALSE(navo::equalsIgnoringAsciiCase("ı", "I"));
    EXPECT_TRUE(navo::equalsIgnoringAsciiCase("", ""));
}

// Under tr_TR the C library's toupper('i') is 'i' and tolower('I') is 'I': ASCII names ("VitA", "ymadi")
// would no longer match. The ASCII classes and folds keep to ASCII under every locale.
TEST(AsciiCase, FoldsAndClassesIgnoreTheLocale) {
    NAVO_UNDER_COMMA_LOCALE(turkish);
    EXPECT_EQ(navo::asciiUpper("vita ymadi"), "VITA YMADI");
    EXPECT_EQ(navo::asciiLower("VITD YMADI"), "vitd ymadi");
    EXPECT_TRUE(navo::equalsIgnoringAsciiCase("VitD", "VITD"));
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string d, l, a, x, s;
    for (char c : all) {
        if (navo::asciiIsDigit(c)) d += c;
        if (navo::asciiIsAlpha(c)) l += c;
        if (navo::asciiIsAlnum(c)) a += c;
        if (navo::asciiIsXDigit(c)) x += c;
        if (navo::asciiIsSpace(c)) s += c;
    }
    EXPECT_EQ(d, "0123456789");
    EXPECT_EQ(l, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(a, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(x, "0123456789ABCDEFabcdef");
    EXPECT_EQ(s, "\t\n\v\f\r ");
}
