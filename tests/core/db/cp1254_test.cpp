#include "core/db/cp1254.h"

#include <gtest/gtest.h>

TEST(Cp1254, EveryDefinedByteRoundTrips) {
    int undefined = 0;
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string text = navo::cp1254ToUtf8(byte);
        if (text == "?" && b != '?') {
            ++undefined;
            continue;
        }
        EXPECT_EQ(navo::utf8ToCp1254(text), byte) << "byte " << b;
    }
    EXPECT_EQ(undefined, 7);  // 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E
    EXPECT_EQ(navo::cp1254ToUtf8(std::string("a\0b", 3)), "a b");
}

TEST(Cp1254, TextWithoutAWindows1254FormBecomesQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"İstanbul ığdır", "\xDDstanbul \xFD\xF0\x64\xFDr"},
        {"€ 5", "\x80 5"},
        {"a中b", "a?b"},          // a character outside the code page: one '?'
        {"😀", "?"},               // four bytes, one character
        {"x\xC3", "x?"},          // a sequence cut short
        {"\xC0\xAF", "??"},       // an overlong form: every byte is '?'
        {"\xED\xA0\x80", "???"},  // a surrogate
        {"\xFF", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::utf8ToCp1254(c.utf8), c.bytes) << c.utf8;
}
