#include "core/db/cp1254.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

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

TEST(Cp1254, RunsOfPlainAndMappedBytesDecodeInOrder) {
    struct Case {
        std::string bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"\xDE"
         "eker pancar\xFD posas\xFD   ",
         "Şeker pancarı posası   "},
        {std::string("\x80\0\x81 x\xC7", 6), "€ ? xÇ"},  // the euro, NUL, an undefined byte
        {"\xFE\xF0\xDD\xFD", "şğİı"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::cp1254ToUtf8(c.bytes), c.utf8) << c.utf8;
}

// The form into a buffer writes the first `width` characters and never a byte past them.
TEST(Cp1254, EncodingIntoABufferStopsAtTheWidth) {
    struct Case {
        const char* utf8;
        std::size_t width;
        const char* bytes;
    };
    const Case cases[] = {
        {"Üçüncü", 4, "\xDC\xE7\xFC\x6E"},
        {"İstanbul", 3, "\xDDst"},
        {"ab", 5, "ab"},     // fewer characters than the width
        {"aı", 1, "a"},      // cut before a two-byte character
        {"x\xC3", 2, "x?"},  // a sequence cut short
        {"a中b", 2, "a?"},   // a three-byte character without a form
        {"", 3, ""},
    };
    for (const auto& c : cases) {
        char out[16];
        std::fill(std::begin(out), std::end(out), '#');
        const std::size_t n = navo::utf8ToCp1254(c.utf8, out, c.width);
        EXPECT_EQ(std::string(out, n), c.bytes) << c.utf8;
        EXPECT_EQ(std::string(out + n, sizeof out - n), std::string(sizeof out - n, '#')) << c.utf8;
    }
}
