#include "core/update/update_connections.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/file_bytes.h"
#include "support/local_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using navo::DirEntry;
using navo::QVFTP;
using navo::QVHTTP;
using navo::ServerType;
using navo::UpdateServer;
using navo::test::writeFileBytes;

std::string sampleBytes(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 11 + 5) % 249);
    return bytes;
}

UpdateServer quickSettings(const fs::path& log) {
    UpdateServer settings;
    settings.connectTimeout = seconds(5);
    settings.stallTimeout = seconds(5);
    settings.logFile = log;
    return settings;
}

std::vector<std::string> namesOf(const std::vector<DirEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Qvftp, ListsThePublicFolderInBothModes) {
    navo::test::TempDir dir;
    const fs::path home = dir / "home";
    fs::create_directories(home / "public_html" / "sub");
    writeFileBytes(home / "public_html" / "NQvz27-setup.exe", sampleBytes(3000));
    writeFileBytes(home / "public_html" / "old  copy of setup.exe", "x");
    writeFileBytes(home / "readme.txt", "outside the public folder");
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startFtp(home, "navo", "gizli"));
    const std::string host = "127.0.0.1:" + std::to_string(server.port());

    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "passive");
        QVFTP ftp(quickSettings(dir / "log"));
        ASSERT_TRUE(ftp.CONNECTREMOTE(host, "navo", "gizli", active)) << ftp.error().message;
        EXPECT_TRUE(ftp.connected());
        const auto all = ftp.DIRECTORY("*.*");
        ASSERT_TRUE(ftp.error().ok()) << ftp.error().message;
        // The name with blanks keeps the text after its first blank, inner blanks included.
        EXPECT_EQ(namesOf(all), (std::vector<std::string>{"NQvz27-setup.exe", "copy of setup.exe", "sub"}));
        EXPECT_EQ(namesOf(ftp.DIRECTORY("NQvz*")), std::vector<std::string>{"NQvz27-setup.exe"});
        const auto shown = QVFTP::GETDIREX(all);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[0].name, "[..]");
        EXPECT_EQ(shown[1].name, "[sub]");
    }

    std::vector<std::string> statuses;
    navo::TransferEvents events;
    events.status = [&statuses](std::string_view text) { statuses.emplace_back(text); };
    QVFTP refused(quickSettings(dir / "log"), events);
    EXPECT_FALSE(refused.CONNECTREMOTE(host, "navo", "yanlis"));
    EXPECT_FALSE(refused.connected());
    EXPECT_EQ(refused.error().code, 67u);
    EXPECT_EQ(refused.error().ftpReply, 530u);
    EXPECT_EQ(refused.error().message.rfind(
                  "Sunucu kullanıcı adını ya da parolayı kabul etmedi.\nSunucunun cevabı: 530 ", 0),
              0u)
        << refused.error().message;
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "Bağlantı kesildi");

    QVFTP bad(quickSettings(dir / "log"));
    EXPECT_FALSE(bad.CONNECTREMOTE("file:///etc"));
    EXPECT_EQ(bad.error().code, navo::kNameNotResolved);
}

TEST(Qvftp, FileDataFromAStatRecord) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "setup.exe", "12345");
    writeFileBytes(dir / "README", "1");
    writeFileBytes(dir / "ro.txt", "1");
    fs::permissions(dir / "ro.txt", fs::perms::owner_read);
    writeFileBytes(dir / ".hidden", "1");
    fs::create_directory(dir / "pub.d");
    struct Case {
        const char* file;
        const char* name;  // as the record carries it
        const char* expectedName;
        const char* attributes;
    };
    const Case cases[] = {
        {"setup.exe", "My setup.exe", "setup.exe", ""},  // bits 0 with a dot: no letters
        {"README", "README", "README", "D"},             // bits 0 without a dot: a folder
        {"ro.txt", "ro.txt", "ro.txt", "R"},
        {".hidden", ".hidden", ".hidden", "H"},
        {"pub.d", "pub.d", "pub.d", "D"},
    };
    for (const auto& c : cases) {
        struct stat record {};
        ASSERT_EQ(::stat((dir / c.file).c_str(), &record), 0) << c.file;
        const DirEntry entry = navo::GETFILEDATA(c.name, record);
        EXPECT_EQ(entry.name, c.expectedName);
        EXPECT_EQ(entry.attributes, c.attributes) << c.file;
        EXPECT_TRUE(entry.date.has_value());
        EXPECT_EQ(entry.time.size(), 8u);
    }
    struct stat record {};
    ASSERT_EQ(::stat((dir / "setup.exe").c_str(), &record), 0);
    EXPECT_EQ(navo::GETFILEDATA("setup.exe", record).bytes, 5u);
    record.st_size = (off_t{1} << 32) + 7;  // only the low 32 bits count
    record.st_mtime = 1426155300;           // 2015-03-12 10:15:00 UTC
    const DirEntry big = navo::GETFILEDATA("setup.exe", record);
    EXPECT_EQ(big.bytes, 7u);
    EXPECT_EQ(big.date, (year_month_day{year(2015), month(3), day(12)}));
    EXPECT_EQ(big.time, "10:15:00");
}

class QvhttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(site_);
        writeFileBytes(site_ / "NQvz27-setup2.exe", "first setup");
        writeFileBytes(site_ / "big.bin", sampleBytes(300000));
        ASSERT_TRUE(server_.startHttp(site_));
    }
    std::string base(const char* kind) const {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + "/" + kind + "/";
    }
    UpdateServer settings() const { return quickSettings(dir_ / "navo-qvz.log"); }

    navo::test::TempDir dir_;
    fs::path site_ = dir_ / "site";
    navo::test::LocalServer server_;
};

TEST_F(QvhttpTest, TheDocumentIsFetchedOncePerConnection) {
    QVHTTP http(settings());
    ASSERT_TRUE(http.CONNECTREMOTE(base("apache")));
    EXPECT_EQ(http.GETURL(), base("apache"));
    EXPECT_EQ(http.DOCUMENT(), "first setup");
    EXPECT_EQ(http.serverType(), (ServerType{"APACHE", ""}));
    writeFileBytes(site_ / "NQvz27-setup2.exe", "second setup");
    EXPECT_EQ(http.DOCUMENT(), "first setup");  // served from what it fetched

    QVHTTP other(settings());
    ASSERT_TRUE(other.CONNECTREMOTE(base("iis")));
    EXPECT_EQ(other.DOCUMENT(), "second setup");
    EXPECT_EQ(other.serverType(), (ServerType{"IIS", "8.5"}));

    // An empty result is fetched again at the next access.
    fs::remove(site_ / "NQvz27-setup2.exe");
    QVHTTP late(settings());
    ASSERT_TRUE(late.CONNECTREMOTE(base("litespeed")));
    EXPECT_EQ(late.DOCUMENT(), "");
    EXPECT_EQ(late.error().status, navo::TransferStatus::NotFound);
    writeFileBytes(site_ / "NQvz27-setup2.exe", "third setup");
    EXPECT_EQ(late.DOCUMENT(), "third setup");
    EXPECT_EQ(late.serverType(), (ServerType{"LITESPEED", ""}));
    http.CLOSEREMOTE();
    http.CLOSEREMOTE();
    EXPECT_FALSE(http.connected());
}

TEST_F(QvhttpTest, GetResponseReadsTheOpenRequestWhole) {
    QVHTTP http(settings());
    EXPECT_FALSE(http.OPENFILE("public_html/big.bin"));  // not connected
    ASSERT_TRUE(http.CONNECTREMOTE(base("apache")));
    EXPECT_FALSE(http.OPENFILE("public_html/../x"));
    ASSERT_TRUE(http.OPENFILE("public_html/big.bin"));
    EXPECT_EQ(http.GETRESPONSE(), sampleBytes(300000));
    EXPECT_EQ(http.response(), sampleBytes(300000));
    EXPECT_NE(http.responseHeader().find("Content-Length: 300000"), std::string::npos);
    EXPECT_NE(http.responseHeader().find("Server: Apache/2.4.41"), std::string::npos);
    http.EXTRACTSERVERFROMRESPONSE();
    EXPECT_EQ(http.serverType(), (ServerType{"APACHE", ""}));
    EXPECT_EQ(http.GETRESPONSE(), "");  // nothing is open any more
}

TEST_F(QvhttpTest, FindsTheSetupInTheFolderPage) {
    QVHTTP http(settings());
    ASSERT_TRUE(http.CONNECTREMOTE(base("apache")));
    const auto found = http.FINDFILEINDIRECTORY("NQvz27-setup2.exe");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "NQvz27-setup2.exe");
    EXPECT_TRUE(found[0].date.has_value());
    EXPECT_EQ(found[0].time.size(), 8u);
    EXPECT_EQ(found[0].sizeText, "0.0K");
    EXPECT_TRUE(http.FINDFILEINDIRECTORY("nqvz27-setup2.exe").empty());  // compared as written

    auto connected = navo::HTTPCONNECT(base("apache"), "big.bin", settings());
    ASSERT_TRUE(connected.connection);
    EXPECT_TRUE(connected.connection->connected());
    ASSERT_EQ(connected.entries.size(), 1u);
    EXPECT_EQ(connected.entries[0].sizeText, "293.0K");

    const auto endless = navo::HTTPCONNECT("http://127.0.0.1:" + std::to_string(server_.port()) + "/endless/",
                                           "file.exe", settings());
    EXPECT_TRUE(endless.entries.empty());
    EXPECT_EQ(endless.connection->error().status, navo::TransferStatus::TooLarge);
    EXPECT_EQ(endless.connection->error().message, "Sunucunun sayfası çok büyük; okuma durduruldu.");

    const auto dead = navo::HTTPCONNECT("http://127.0.0.1:1/", "big.bin", settings());
    EXPECT_TRUE(dead.entries.empty());
    EXPECT_FALSE(dead.connection->connected());
}

}  // namespace
