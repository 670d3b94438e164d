#include "core/farms/password_hash.h"

#include <gtest/gtest.h>

using namespace navo;

TEST(PasswordHash, HashesAreSaltedAndFitTheField) {
    const std::string a = hashPassword("qx57");
    const std::string b = hashPassword("QX57");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_NE(a, b);  // fresh salt each time
    EXPECT_LE(a.size(), kPasswordFieldWidth);
    EXPECT_EQ(a.find("QX57"), std::string::npos);
}

TEST(PasswordHash, ChecksTypedPasswordsCaseBlind) {
    const std::string stored = hashPassword("şifre");
    struct Case {
        const char* typed;
        PasswordCheck expected;
    };
    const Case cases[] =
        {
            {"şifre", PasswordCheck::Right},   {"ŞİFRE", PasswordCheck::Right},
            {" Şifre ", PasswordCheck::Right}, {"sifre", PasswordCheck::Wrong},
            {"ŞIFRE", PasswordCheck::Wrong},  // dotless I is not the upper case of i
            {"", PasswordCheck::Wrong},        {"   ", PasswordCheck::Wrong},
        };
    for (const auto& c : cases) EXPECT_EQ(checkPassword(stored + "   ", c.typed), c.expected) << c.typed;
}

TEST(PasswordHash, PlainLegacyPasswordsMatchAsLegacy) {
    EXPECT_FALSE(isPasswordHash("QX57                "));
    EXPECT_EQ(checkPassword("QX57                ", "qx57"), PasswordCheck::RightLegacy);
    EXPECT_EQ(checkPassword("İSTANBUL", "istanbul"), PasswordCheck::RightLegacy);
    EXPECT_EQ(checkPassword("QX57", "QX5"), PasswordCheck::Wrong);
    EXPECT_EQ(checkPassword("QX57", "QX578"), PasswordCheck::Wrong);
    EXPECT_EQ(checkPassword("", ""), PasswordCheck::Wrong);
    EXPECT_EQ(checkPassword("                    ", "x"), PasswordCheck::Wrong);
}
