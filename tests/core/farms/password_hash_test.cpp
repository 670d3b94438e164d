/*
 * Checks how passwords are hashed, compared and, when a stored value asks for too much work,
 * refused. A stored value is either a hash made by hashPassword or a plain password from older
 * data, and checkPassword tells the caller which kind matched.
 */
#include "core/farms/password_hash.h"

#include <gtest/gtest.h>

using namespace navo;

TEST(PasswordHash, HashesAreSaltedAndFitTheField) {
    const std::string a = hashPassword("qx57");
    // Case is ignored when passwords are checked, so both calls hash what counts as one password.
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
    // The added blanks stand for the padding of a fixed-width field; they must not spoil the
    // comparison.
    for (const auto& c : cases) EXPECT_EQ(checkPassword(stored + "   ", c.typed), c.expected) << c.typed;
}

// Plain passwords match whole, apart from case and padding: neither QX5 nor QX578 passes for QX57.
// An empty or blank stored value matches nothing, not even an empty entry.
TEST(PasswordHash, PlainLegacyPasswordsMatchAsLegacy) {
    EXPECT_FALSE(isPasswordHash("QX57                "));
    EXPECT_EQ(checkPassword("QX57                ", "qx57"), PasswordCheck::RightLegacy);
    EXPECT_EQ(checkPassword("İSTANBUL", "istanbul"), PasswordCheck::RightLegacy);
    EXPECT_EQ(checkPassword("QX57", "QX5"), PasswordCheck::Wrong);
    EXPECT_EQ(checkPassword("QX57", "QX578"), PasswordCheck::Wrong);
    EXPECT_EQ(checkPassword("", ""), PasswordCheck::Wrong);
    EXPECT_EQ(checkPassword("                    ", "x"), PasswordCheck::Wrong);
}

TEST(PasswordHash, AStoredHashIsTrustedOnlyUpToTheProgramsOwnCost) {
    const std::string own = hashPassword("qx57");
    const auto cost = passwordHashCost(own);
    ASSERT_TRUE(cost);
    EXPECT_TRUE(isAffordablePasswordHash(own));
    // With a real salt and hash behind changed parameters, the parameters alone decide the
    // outcome.
    const std::string tail = own.substr(own.find("$", own.find("p=")));  // "$salt$hash" of a real hash
    struct Case {
        const char* what;
        std::string stored;
        bool affordable;
    };
    // Memory is given in KiB, so m=4194304 is 4 GiB. Cost may be lower than the program's own but
    // not higher, and a text that does not parse counts as unaffordable.
    const Case cases[] = {
        {"a cheaper hash", "$argon2id$v=19$m=4096,t=1,p=1" + tail, true},
        {"4 GiB of memory", "$argon2id$v=19$m=4194304,t=2,p=1" + tail, false},
        {"2^32-1 passes", "$argon2id$v=19$m=65536,t=4294967295,p=1" + tail, false},
        {"both", "$argon2id$v=19$m=4194304,t=4294967295,p=1" + tail, false},
        {"more lanes", "$argon2id$v=19$m=65536,t=2,p=8" + tail, false},
        {"a number beyond any cost", "$argon2id$v=19$m=99999999999999999999,t=2,p=1" + tail, false},
        {"another version", "$argon2id$v=16$m=65536,t=2,p=1" + tail, false},
        {"no salt", "$argon2id$v=19$m=65536,t=2,p=1$$abc", false},
        {"no hash", "$argon2id$v=19$m=65536,t=2,p=1$abc", false},
        {"parameters out of order", "$argon2id$v=19$t=2,m=65536,p=1" + tail, false},
        {"a cut-off hash", "$argon2id$v=19$m=65536", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isAffordablePasswordHash(c.stored), c.affordable);
        // A refused hash is never handed to the verifier: the answer comes at once.
        if (!c.affordable) {
            // Refused is kept apart from Wrong, so a caller can tell an unusable stored value from
            // a mistyped password.
            EXPECT_EQ(checkPassword(c.stored, "qx57"), PasswordCheck::Refused);
        }
    }
}
