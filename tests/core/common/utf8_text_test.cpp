/*
 * Checks text helpers that measure in characters rather than bytes, so that cutting or padding
 * does not split a multi-byte letter. Bytes that are not valid UTF-8 count as one character each
 * and must come back unchanged, while a separate check tells whether a text is valid at all.
 */
#include "core/common/utf8_text.h"

#include <gtest/gtest.h>

TEST(Utf8Text, CountsCutsAndPadsCharacters) {
    // Ten bytes, since ç, ğ and ü take two each, but seven characters.
    EXPECT_EQ(navo::utf8CharCount("çiğ süt"), 7u);
    EXPECT_EQ(navo::utf8CharCount(""), 0u);
    EXPECT_EQ(navo::padRight("Süt", 5), "Süt  ");
    EXPECT_EQ(navo::padLeft("ş", 3), "  ş");
    EXPECT_EQ(navo::padRight("ŞEKERPANCARI", 5), "ŞEKER");
    // A text that is too long loses its right end in padLeft too, not its left.
    EXPECT_EQ(navo::padLeft("ŞEKERPANCARI", 5), "ŞEKER");
    EXPECT_EQ(navo::padRight("", 2), "  ");
    EXPECT_EQ(navo::utf8Left("çğı", 2), "çğ");
    EXPECT_EQ(navo::utf8LeftBytes("açğı", 4), "aç");  // "ğ" would end at byte 5
    EXPECT_EQ(navo::utf8LeftBytes("açğı", 5), "açğ");
    EXPECT_EQ(navo::utf8LeftBytes("ab", 9), "ab");
    EXPECT_EQ(navo::utf8Right("abçd", 2), "çd");
    EXPECT_EQ(navo::utf8Right("ab", 5), "ab");
    // The start counts from 0, so 1 skips the "a"; the length is in characters.
    EXPECT_EQ(navo::utf8Mid("aşbğc", 1, 3), "şbğ");
    EXPECT_EQ(navo::utf8Mid("aşb", 2), "b");
    EXPECT_EQ(navo::utf8Mid("aşb", 7), "");
}

TEST(Utf8Text, TrimsBlanksOnly) {
    EXPECT_EQ(navo::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(navo::trimLeftBlanks("  a "), "a ");
    EXPECT_EQ(navo::trimRightBlanks("  a "), "  a");
    EXPECT_EQ(navo::trimBlanks("   "), "");
    EXPECT_EQ(navo::trimText("  ı ş  "), "ı ş");
    EXPECT_TRUE(navo::isBlank(""));
    EXPECT_TRUE(navo::isBlank("   "));
    // Only the space is a blank; a tab makes the text non-blank.
    EXPECT_FALSE(navo::isBlank(" \t "));
}

TEST(Utf8Text, InvalidBytesCountAsCharactersAndSurviveARoundTrip) {
    const std::string mixed =
        "a\xFD\xC3"
        "b\xE2\x82";  // stray bytes and a cut sequence
    EXPECT_EQ(navo::utf8CharCount(mixed), 6u);
    // Each stray byte needs a code point of its own that turns back into that same byte.
    EXPECT_EQ(navo::fromCodePoints(navo::toCodePoints(mixed)), mixed);
    EXPECT_EQ(navo::toCodePoints("İ€😀"), std::u32string(U"İ€😀"));
    EXPECT_EQ(navo::fromCodePoints(U"İ€😀"), "İ€😀");
}

TEST(Utf8Text, TellsValidUtf8FromOtherBytes) {
    EXPECT_TRUE(navo::isValidUtf8(""));
    EXPECT_TRUE(navo::isValidUtf8("ASCII and İ€😀"));
    EXPECT_FALSE(
        navo::isValidUtf8("M\xFC"
                          "d\xFC"
                          "r"));                      // Windows-1254
    EXPECT_FALSE(navo::isValidUtf8("\xC3"));          // cut short
    EXPECT_FALSE(navo::isValidUtf8("\xC0\xAF"));      // overlong "/"
    EXPECT_FALSE(navo::isValidUtf8("\xED\xA0\x80"));  // a surrogate
}
