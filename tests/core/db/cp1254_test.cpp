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

// A character the field cannot hold is named so that the user finds it: in quotes, or by its code when it
// draws nothing or looks like another character (a thin or narrow no-break space looks like a blank),
// and the quoted value shows it the same way; a byte that is no UTF-8 by its value.
TEST(Cp1254, AnUnheldCharacterIsNamedSoThatTheUserFindsIt) {
    struct Case {
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"a₺b", "\"₺\""},
        {"a\u200Bb", "<U+200B>"},
        {"12\u2009345", "<U+2009>"},
        {"12\u202F345", "<U+202F>"},
        {"\u22125", "<U+2212>"},
        {"a\xFF"
         "b",
         "0xFF baytı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(navo::cp1254UnheldCharacter(c.text), c.named);
    }
    EXPECT_FALSE(navo::cp1254UnheldCharacter("İnek\u00A0ve dana"));  // a no-break space is held
    EXPECT_EQ(
        navo::cp1254UnheldRefusal("Grup adı", "KABA\u2009YEM", "rasyon dosyasına"),
        "Grup adı \"KABA<U+2009>YEM\" içinde rasyon dosyasına yazılamayan bir karakter var: <U+2009>\n\n"
        "Bu tablo yalnız Türkçe Windows (Windows-1254) karakterlerini tutar. Lütfen bu karakteri "
        "değiştiriniz...");
}
