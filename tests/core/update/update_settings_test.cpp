#include "core/update/update_settings.h"

#include <gtest/gtest.h>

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

}  // namespace
