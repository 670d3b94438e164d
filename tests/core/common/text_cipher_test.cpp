#include "core/common/text_cipher.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextCipher, ShiftsEachByteByItsKeyByte) {
    EXPECT_EQ(navo::CRYPTX("   ", "key", true), "");
    EXPECT_EQ(navo::CRYPTX("", "key", false), "");
    EXPECT_EQ(navo::CRYPTX("metin", "", true), "metin");    // an empty key changes nothing
    EXPECT_EQ(navo::CRYPTX("A", "\x02z", true), "C");       // one byte uses the key's first byte
    EXPECT_EQ(navo::CRYPTX("\xFA", "\x0A", true), "\x04");  // 250 + 10 wraps to 4
    EXPECT_EQ(navo::CRYPTX("\x04", "\x0A", false), "\xFA");
    // Bytes 1..4 use key bytes 1..4 (0 beyond a key of two), the last byte uses the first key byte.
    EXPECT_EQ(navo::CRYPTX("aaaaa", "\x01\x02", true), "bcaab");
    // A key longer than the text: its first byte serves the last position, the rest up to n-1.
    EXPECT_EQ(navo::CRYPTX("aaa", "\x01\x02\x03\x04", true), "bcb");
}

TEST(TextCipher, RoundTrip) {
    const std::string texts[] = {"Arpa kepeği, ezme", "x", "  boşluklu  ", std::string("\0\xFF\x80", 3)};
    const std::string keys[] = {"", "k", "WEXU", "uzun bir anahtar metni", "\xFF\xFE"};
    for (const auto& t : texts)
        for (const auto& k : keys) {
            const std::string enciphered = navo::CRYPTX(t, k, true);
            EXPECT_EQ(enciphered.size(), t.size());
            EXPECT_EQ(navo::CRYPTX(enciphered, k, false), t) << t << " / " << k;
        }
    // A text whose cipher happens to be all blanks still deciphers.
    const std::string text = "\x1F\x1F";
    const std::string enciphered = navo::CRYPTX(text, "\x01\x01", true);
    ASSERT_EQ(enciphered, "  ");
    EXPECT_EQ(navo::CRYPTX(enciphered, "\x01\x01", false), text);
}
