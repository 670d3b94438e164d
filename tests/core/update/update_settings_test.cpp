#include "core/update/update_settings.h"

#include <gtest/gtest.h>

#include "core/common/text_cipher.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::test::readFileBytes;
using navo::test::writeFileBytes;

TEST(UpdateSettings, SixSettingsRoundTripWithAnyPassword) {
    navo::test::TempDir dir;
    const auto file = dir / "NVTFTP.INI";
    const std::string password = "p[ss\r\nw\xC3\xB6rd ";
    const std::vector<std::string> setup = {"ali",
                                            navo::encodeFtpPassword(password),
                                            "/pub/setup [new]",
                                            "ftp.example.org",
                                            "proxy.example.org:3128",
                                            "1"};
    ASSERT_TRUE(navo::SETFTPSETUP(file, setup));
    const auto read = navo::GETFTPSETUP(file);
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.end()), setup);
    EXPECT_EQ(navo::decodeFtpPassword(read[static_cast<std::size_t>(navo::FtpSetting::Password)]), password);
    // The stored password is hexadecimal digits only.
    EXPECT_EQ(setup[1].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(readFileBytes(file).rfind("[FTP]\r\nUSER=ali\r\nPASSWORD=", 0), 0u);
}

// The proxy's account has keys of its own after the six, its password enciphered as the account's is;
// a file without them reads an empty account.
TEST(UpdateSettings, TheProxyAccountHasKeysOfItsOwn) {
    navo::test::TempDir dir;
    const auto file = dir / "NVTFTP.INI";
    EXPECT_EQ(navo::readProxyAccount(file), navo::ProxyAccount{});
    ASSERT_TRUE(navo::SETFTPSETUP(file, {"ali", "", "", "ftp.example.org", "127.0.0.1:18399", "0"}));
    const navo::ProxyAccount account{"upd", navo::encodeFtpPassword("Px5e#cret")};
    ASSERT_TRUE(navo::writeProxyAccount(file, account));
    EXPECT_EQ(navo::readProxyAccount(file), account);
    EXPECT_EQ(navo::decodeFtpPassword(navo::readProxyAccount(file).password), "Px5e#cret");
    const std::string text = readFileBytes(file);
    EXPECT_NE(text.find("PROXY=127.0.0.1:18399\r\nUSEHTTP=0\r\nPROXYUSER=upd\r\nPROXYPASSWORD=" +
                        account.password + "\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Px5e"), std::string::npos);
    EXPECT_FALSE(navo::writeProxyAccount(file, {"two\nlines", ""}));
    EXPECT_EQ(navo::readProxyAccount(file), account);
}

// No piece of a password stands in the settings file: neither as its bytes nor as the hexadecimal
// digits of its bytes. A password stored by an older version (the CRYPTX cipher alone, which left every
// byte past the key's third as it was) still reads.
TEST(UpdateSettings, NoPieceOfAPasswordStandsInTheFile) {
    const std::string passwords[] = {"Gz7pw93xq", "Px9secret", "aaaaaaaaaaaaaaaaaaaa", "şifre-Ğİ 2026", "ab"};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto hexOf = [](std::string_view bytes) {
        std::string out;
        for (const char c : bytes) {
            out += kDigits[static_cast<unsigned char>(c) >> 4];
            out += kDigits[static_cast<unsigned char>(c) & 0x0Fu];
        }
        return out;
    };
    for (const std::string& password : passwords) {
        SCOPED_TRACE(password);
        const std::string stored = navo::encodeFtpPassword(password);
        EXPECT_EQ(navo::decodeFtpPassword(stored), password);
        for (std::size_t at = 0; at + 2 <= password.size(); ++at) {
            const std::string piece = password.substr(at, 2);
            EXPECT_EQ(stored.find(piece), std::string::npos) << piece;
            // The digits of a piece are looked for at byte boundaries only.
            const std::string digits = hexOf(piece);
            for (std::size_t pos = stored.find(digits); pos != std::string::npos;
                 pos = stored.find(digits, pos + 1))
                EXPECT_NE(pos % 2, 0u) << piece << " in " << stored;
        }
        EXPECT_EQ(navo::decodeFtpPassword(hexOf(navo::CRYPTX(password, navo::kFtpPasswordKey, true))),
                  password);
    }
    EXPECT_EQ(navo::encodeFtpPassword("   "), "");
    EXPECT_EQ(navo::decodeFtpPassword(""), "");
}

TEST(UpdateSettings, RefusesAnIncompleteSetupWithoutCreatingTheFile) {
    navo::test::TempDir dir;
    const auto file = dir / "NVTFTP.INI";
    EXPECT_FALSE(navo::SETFTPSETUP(file, {"ali"}));
    EXPECT_FALSE(navo::SETFTPSETUP(file, {"ali", "", "", "two\nlines", "", "0"}));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(navo::GETFTPSETUP(file), navo::FtpSetup{});
    EXPECT_EQ(navo::decodeFtpPassword("ABC"), "");  // odd length
    EXPECT_EQ(navo::decodeFtpPassword("zz"), "");
}

TEST(UpdateSettings, ReadsAHandWrittenFile) {
    navo::test::TempDir dir;
    const auto file = dir / "NAVO.INI";
    writeFileBytes(file,
                   "[nqvz_update]\r\n"
                   "OldUpdateURL=old\r\n"
                   "UpdateURL =  http://example.org/setup [2] \r\n"
                   "Count=12\r\n");
    // The engine: a lower-case header is found, the value is trimmed and keeps its "[".
    EXPECT_EQ(navo::GETINISTRING("NQvz_Update", "UPDATEURL", file), "http://example.org/setup [2]");
    EXPECT_EQ(navo::XGETINISTRING("NQvz_Update", "UpdateURL", file, false), "http://example.org/setup [2]");
    EXPECT_EQ(navo::GETINIINT("NQvz_Update", "count", file), 12);
    EXPECT_EQ(navo::GETINISTRINGX("NQvz_Update", "missing", file), "");
    // The loose reader takes the first line that merely holds "updateurl=", untrimmed; a blank
    // before "=" hides a key from it.
    EXPECT_EQ(navo::XGETINISTRING("NQvz_Update", "UpdateURL", file, true), "old");
    EXPECT_EQ(navo::GETUNBUFFEREDINISTRING("NQvz_Update", "count", file), "12");
    writeFileBytes(file, "[NQvz_Update]\nUpdateURL = x\n[Next]\nUpdateURL=y\n");
    EXPECT_EQ(navo::GETUNBUFFEREDINISTRING("NQvz_Update", "UpdateURL", file), "");
    writeFileBytes(file, "[NQvz_Update]\nupdateurl=  spaced  \n");
    EXPECT_EQ(navo::GETUNBUFFEREDINISTRING("NQvz_Update", "UpdateURL", file), "  spaced  ");
    EXPECT_EQ(navo::GETUNBUFFEREDINISTRING("NQvz_Update", "UpdateURL", dir / "none.ini"), "");

    EXPECT_EQ(navo::GETSECTIONSETTING("USER=ali\r\n", "user", "fb"), "ali");
    EXPECT_EQ(navo::GETSECTIONSETTING("USER=ali\r\n", "SERVER", "fb"), "fb");

    EXPECT_TRUE(navo::PUTINISTRING("NQvz_Update", "UpdateURL", file, "http://example.org"));
    EXPECT_EQ(readFileBytes(file), "[NQvz_Update]\nUpdateURL=http://example.org\n");
    EXPECT_TRUE(navo::SETINISTRING("Other", "K", file, "v"));
    EXPECT_EQ(navo::GETINISTRING("other", "k", file), "v");
}

TEST(UpdateSettings, EveryWriteLeavesTheFilesReadableByTheirOwnerOnly) {
    navo::test::TempDir dir;
    const auto modeOf = [](const std::filesystem::path& file) {
        return std::filesystem::status(file).permissions() & std::filesystem::perms::all;
    };
    const auto ftp = dir / "NVTFTP.INI";
    const auto url = dir / "NAVO.INI";
    // A file written before, readable by everyone, becomes private at its next write; so is a new one.
    writeFileBytes(ftp, "[FTP]\r\nUSER=ali\r\n");
    std::filesystem::permissions(
        ftp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                 std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ASSERT_TRUE(
        navo::SETFTPSETUP(ftp, {"ali", navo::encodeFtpPassword("gizli"), "", "ftp.example.org", "", "0"}));
    EXPECT_EQ(modeOf(ftp), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(navo::decodeFtpPassword(navo::GETFTPSETUP(ftp)[1]), "gizli");
    ASSERT_TRUE(navo::PUTINISTRING("NQvz_Update", "UpdateURL", url, "http://example.org"));
    EXPECT_EQ(modeOf(url), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The stored form of a file written before still reads.
    writeFileBytes(ftp, "[FTP]\r\nPASSWORD=" + navo::encodeFtpPassword("eski") + "\r\n");
    EXPECT_EQ(navo::decodeFtpPassword(navo::GETFTPSETUP(ftp)[1]), "eski");
}

}  // namespace
