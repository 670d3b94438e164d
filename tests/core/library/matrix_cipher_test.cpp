#include "core/library/matrix_cipher.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

namespace {

// The text split into its UTF-8 characters.
std::vector<std::string> chars(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) out.emplace_back();
        out.back() += static_cast<char>(c);
    }
    return out;
}

// True when the text converts to Windows-1254 without loss.
bool fitsCodePage(const std::string& s) {
    iconv_t cd = iconv_open("WINDOWS-1254", "UTF-8");
    std::string in = s;
    std::vector<char> out(s.size() + 4);
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    return r != static_cast<size_t>(-1) && il == 0;
}

}  // namespace

TEST(MatrixCipher, KeepsLengthBlanksAndIsItsOwnInverse) {
    const std::vector<std::string> values = {
        "",
        "           ",
        "     12.500",
        "-0.5",
        "1",
        "0123456789.-",
        "Kaba",
        "ŞşĞğİıÖöÜüÇç",
        "Arpa Kırması",
        "a b  c   ",
        "QWRTYUPSGHKZ",
        "€‰ŠŒ~{}",
        "  12.5  ",
        std::string(30, 'X'),
    };
    for (std::string_view key : {navo::kKeyBase, navo::kKeyInra, navo::kKeyNasem}) {
        for (const auto& v : values) {
            const std::string c = navo::matrixCrypt(v, key);
            EXPECT_EQ(navo::matrixCrypt(c, key), v) << v;
            const auto vc = chars(v), cc = chars(c);
            ASSERT_EQ(cc.size(), vc.size()) << v;
            EXPECT_TRUE(fitsCodePage(c)) << v;
            EXPECT_EQ(c.find('\0'), std::string::npos);
            // Blank positions stay blank and no other position becomes blank.
            for (size_t i = 0; i < vc.size(); ++i) EXPECT_EQ(vc[i] == " ", cc[i] == " ") << v;
        }
    }
}

TEST(MatrixCipher, NumberTextBecomesRecognisableLetters) {
    const std::string plain = "  1234.5678";
    const std::string c = navo::matrixCrypt(plain, navo::kKeyBase);
    EXPECT_NE(c, plain);
    EXPECT_EQ(navo::cipherState(plain), navo::CipherState::Plain);
    EXPECT_EQ(navo::cipherState(c), navo::CipherState::Enciphered);
    EXPECT_EQ(navo::cipherState("   "), navo::CipherState::Blank);
    EXPECT_EQ(navo::cipherState(""), navo::CipherState::Blank);
    EXPECT_EQ(navo::cipherState("-1.5"), navo::CipherState::Plain);  // a minus sign is number text
    EXPECT_EQ(navo::cipherState("12,5"), navo::CipherState::Other);
    // The key word matters: a value reads back only under its own key word.
    EXPECT_NE(navo::matrixCrypt(c, navo::kKeyInra), plain);
    // Equal digits of one value do not all encipher alike.
    const std::string ones = navo::matrixCrypt("11111111111", navo::kKeyNasem);
    EXPECT_NE(ones.find_first_not_of(ones[0]), std::string::npos);
}

TEST(MatrixCipher, EnciphersEveryAsciiCharacterAsTheStoredLibrariesHoldIt) {
    // The letters the library files already hold: a change of the cipher would make them unreadable.
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    EXPECT_EQ(
        navo::matrixCrypt(ascii, navo::kKeyBase),
        " ÊsbtÛ¥r¦íµ¤¶QS¶GPZPQKTKYRşôŠf‡Ş•v)†*¨E5-ºc-eËtc6-3652¼8¾-.¾Ñ‰âÎã,óáôJœòŞd„Œ†t'”(¦C&D¶_B`Æo^p×¡");
    EXPECT_EQ(navo::matrixCrypt(navo::matrixCrypt(ascii, navo::kKeyNasem), navo::kKeyNasem), ascii);
}
