#include "core/common/ascii_case.h"

#include <gtest/gtest.h>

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
