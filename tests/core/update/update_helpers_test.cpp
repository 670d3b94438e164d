#include "core/update/update_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/update/listing_parsers.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono;
using navo::DirEntry;

constexpr year_month_day kMarch12{year(2015), month(3), day(12)};

TEST(UpdateHelpers, NormaliseTheEndsOfPathsAndAddresses) {
    struct Case {
        std::string (*function)(std::string_view);
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {navo::ADDBACKSLASH, "  C:\\NVT-Setup\\\\  ", "C:\\NVT-Setup\\"},
        {navo::ADDBACKSLASH, "C:\\NVT", "C:\\NVT\\"},
        {navo::ADDBACKSLASH, "", "\\"},
        {navo::NOBACKSLASH, "\\\\", ""},
        {navo::NOFORWARDSLASH, " http://example.org/update/// ", "http://example.org/update"},
        {navo::NOFORWARDSLASH, "http://", "http://"},
        {navo::NOFORWARDSLASH, "http:///", "http:"},
        {navo::ADDFORWARDSLASH, "http:///", "http:/"},
        {navo::ADDFORWARDSLASH, "http://example.org", "http://example.org/"},
        {navo::ADDFORWARDSLASH, "http://", "http://"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.function(c.input), c.expected) << "input: '" << c.input << "'";
}

TEST(UpdateHelpers, SmallConversions) {
    EXPECT_EQ(navo::FILEATTRIBFROMDWORD(0x31), "ADR");
    EXPECT_EQ(navo::FILEATTRIBFROMDWORD(0x27), "AHRS");
    EXPECT_EQ(navo::FILEATTRIBFROMDWORD(0x40), "");
    EXPECT_EQ(navo::MAKEFILESIZE("2K"), 2048u);
    EXPECT_EQ(navo::MAKEFILESIZE("1m"), 1024000u);
    EXPECT_EQ(navo::MAKEFILESIZE("512"), 512u);
    EXPECT_EQ(navo::XINETERRORMSG(0), "");
    EXPECT_EQ(navo::XINETERRORMSG(12029), "İnternet Hatası 12029");
    EXPECT_EQ(navo::INETERRORMSG(12999), "İnternet hatası 12999");
    EXPECT_FALSE(navo::XINETERRORMSG(7).empty());  // the transfer library's own text
    const auto parts = navo::MYSPLITPATH("C:\\pub\\files\\NQvz27-setup.exe");
    EXPECT_EQ(parts.drive, "C:");
    EXPECT_EQ(parts.dir, "\\pub\\files\\");
    EXPECT_EQ(parts.name, "NQvz27-setup");
    EXPECT_EQ(parts.ext, ".exe");
    EXPECT_EQ(navo::MYSPLITPATH("/pub/SETUP.EXTENSIONLONG").ext, ".EXTENSIONLONG");
}

// The texts of a failed download: an HTTP status by its meaning, the note on the earlier file closing
// the first line once, a full disk named as such.
TEST(UpdateHelpers, FailureTexts) {
    struct Case {
        std::uint32_t status;
        const char* text;
    };
    const Case cases[] = {
        {400, "Sunucu isteği reddetti."},
        {401, "Sunucu kullanıcı adını ya da parolayı kabul etmedi."},
        {403, "Sunucu bu dosyaya erişime izin vermedi."},
        {404, "Dosya sunucuda bulunamadı."},
        {410, "Sunucu isteği reddetti."},
        {499, "Sunucu isteği reddetti."},
        {500, "Sunucuda bir hata oluştu; daha sonra yeniden deneyin."},
        {503, "Sunucuda bir hata oluştu; daha sonra yeniden deneyin."},
        {599, "Sunucuda bir hata oluştu; daha sonra yeniden deneyin."},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::httpStatusMessage(c.status), c.text) << c.status;

    // What a failed download kept closes the first line of its message, once.
    struct Kept {
        const char* message;
        bool earlier;
        const char* said;
    };
    const Kept kept[] = {
        {"Sunucuya bağlanılamadı.", true, "Sunucuya bağlanılamadı; önceki dosya korundu."},
        {"Dosya yok.\nSunucunun cevabı: 550 x.", true,
         "Dosya yok; önceki dosya korundu.\nSunucunun cevabı: 550 x."},
        {"Aktarım yarıda kesildi (1 / 2 bayt).", true,
         "Aktarım yarıda kesildi (1 / 2 bayt); önceki dosya korundu."},
        {"Aktarım yarıda kesildi (1 / 2 bayt).", false,
         "Aktarım yarıda kesildi (1 / 2 bayt); dosya alınmadı."},
        {"Sunucudaki kurulum dosyası boş", false, "Sunucudaki kurulum dosyası boş; dosya alınmadı."},
        {"X; önceki dosya korundu.", true, "X; önceki dosya korundu."},
        {"X; dosya alınmadı.\nY; önceki dosya korundu.", false,
         "X; dosya alınmadı.\nY; önceki dosya korundu."},
    };
    for (const auto& k : kept) EXPECT_EQ(navo::withWhatWasKept(k.message, k.earlier), k.said) << k.message;

    EXPECT_EQ(navo::downloadWriteFailureMessage("a.exe", "/tmp/x", ENOSPC),
              "Disk dolu; a.exe dosyası /tmp/x klasörüne yazılamadı.");
    EXPECT_EQ(navo::downloadWriteFailureMessage("a.exe", "/tmp/x", EDQUOT),
              "Disk dolu; a.exe dosyası /tmp/x klasörüne yazılamadı.");
    EXPECT_EQ(navo::downloadWriteFailureMessage("a.exe", "/tmp/x", EACCES),
              "Dosya a.exe, /tmp/x klasörüne yazılamadı.");
}

// A password a server echoes is blanked out of its quoted reply as typed, as written into the address
// and escaped in either case; one shorter than three characters is left, so that words stay whole.
TEST(UpdateHelpers, APasswordIsBlankedOutOfAQuotedReply) {
    struct Case {
        const char* reply;
        const char* password;
        const char* written;
        const char* shown;
    };
    const Case cases[] = {
        {"550 no file for pa#ss", "pa#ss", "", "550 no file for ***"},
        {"550 pa%23ss", "pa#ss", "", "550 ***"},
        {"550 pa%2fs%3fs and pa%2Fs%3Fs", "pa/s?s", "", "550 *** and ***"},
        {"550 user upd, p@ss%40", "p@ss@", "p@ss%40", "550 user upd, ***"},
        {"550 pw pw", "pw", "", "550 pw pw"},
        {"550 gizligizli", "gizli", "", "550 ******"},
        {"550 nothing of it", "gizli", "", "550 nothing of it"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::withPasswordBlanked(c.reply, c.password, c.written), c.shown) << c.reply;
}

// A quoted reply is cut only after every whole occurrence of the password is blanked, so that a cut
// never shows the start of one; a cut that still ends in the first characters of a form of the password
// (one the server broke itself) loses them too. A reply that needs no cut keeps its end as it is.
TEST(UpdateHelpers, AQuotedReplyShowsNoPartOfThePassword) {
    const std::string fill(195, '-');  // the 200th byte follows it
    const std::string before(190, '-');
    const std::string escaped(188, '-');
    struct Case {
        std::string reply;
        const char* password;
        std::string shown;
    };
    const Case cases[] = {
        {"530 " + before + "Wr0ngSecret9 for upd", "Wr0ngSecret9",
         ("530 " + before + "*** for upd").substr(0, 200)},
        {"530 " + before + "Wr0ngSecret9", "Wr0ngSecret9", "530 " + before + "***"},
        {"530 " + fill + "Wr0Xx and more text to pass the cut", "Wr0ngSecret9", "530 " + fill + "***"},
        {"530 " + escaped + "Gizli%2Fx and more text to pass the cut", "Gizli/x#", "530 " + escaped + "***"},
        {"530 " + escaped + "Gizli%2fx and more text to pass the cut", "Gizli/x#", "530 " + escaped + "***"},
        {"530 " + fill + "abcd and more text to pass the cut", "Wr0ngSecret9", "530 " + fill + "a"},
        {"530 " + fill + "W", "Wr0ngSecret9", "530 " + fill + "W"},  // no cut: the whole reply
        {"530 " + fill + "pw and more text to pass the cut", "pw", "530 " + fill + "p"},
        {"530 " + fill + "ş and more text", "Wr0ngSecret9", "530 " + fill},  // no half character
        // A mask the cut would split goes whole: no "*" or "**" is left of it.
        {"530 " + fill + "Wr0ngSecret9 and more text", "Wr0ngSecret9", "530 " + fill},
        {"530 " + std::string(194, '-') + "Wr0ngSecret9 and more text", "Wr0ngSecret9",
         "530 " + std::string(194, '-')},
        {"530 " + std::string(193, '-') + "Wr0ngSecret9 and more text", "Wr0ngSecret9",
         "530 " + std::string(193, '-') + "***"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::quotedReply(c.reply, 200, c.password), c.shown) << c.reply;
}

// The log's cleaning takes the account out of words without a scheme too, as the transfer library
// quotes a proxy it cannot read; a mail address, which holds no password, stays.
TEST(UpdateHelpers, TheLogLeavesOutAccountsWithoutAScheme) {
    EXPECT_EQ(navo::withoutAccounts("Unsupported proxy syntax in 'upd:Px5e#cret@127.0.0.1:18399': Bad port"),
              "Unsupported proxy syntax in '127.0.0.1:18399': Bad port");
    EXPECT_EQ(navo::withoutAccounts("(u:p@w@host) \"a:b@c\" and ftp://x:y@h/z"),
              "(host) \"c\" and ftp://h/z");
    EXPECT_EQ(navo::withoutAccounts("mail upd@example.org at 10:22"), "mail upd@example.org at 10:22");
}

TEST(UpdateHelpers, ListsALocalFolderInUtc) {
    navo::test::TempDir dir;
    navo::test::writeFileBytes(dir / "NQvz27-setup.exe", std::string(1234, 'x'));
    navo::test::writeFileBytes(dir / "other.txt", "x");
    std::filesystem::create_directory(dir / "sub");
    const auto moment = sys_days(kMarch12) + hours(10) + minutes(22) + seconds(5);
    std::filesystem::last_write_time(dir / "NQvz27-setup.exe", file_clock::from_sys(moment));

    const auto rows = navo::OURDIRAPI(dir / "*.exe");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (DirEntry{"NQvz27-setup.exe", 1234, "", kMarch12, "10:22:05", "A"}));
    EXPECT_EQ(navo::OURDIRAPI(dir / "*").size(), 3u);
    EXPECT_TRUE(navo::OURDIRAPI(dir / "missing.exe").empty());
    EXPECT_TRUE(navo::OURDIRAPI(dir / "nofolder" / "*").empty());
}

TEST(UpdateHelpers, DisplayEntriesPutTheParentAndFoldersFirst) {
    const std::vector<DirEntry> listing = {
        {"setup.exe", 10, "", kMarch12, "10:00:00", "A"},
        {"pub", std::nullopt, "", kMarch12, "09:00:00", "D"},
        {".hidden", std::nullopt, "", kMarch12, "09:00:00", "D"},
        {"..", std::nullopt, "", kMarch12, "08:00:00", "D"},
    };
    const auto shown = navo::GETHTTPDIR(listing);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (DirEntry{"[..]", std::nullopt, "<Dir>", kMarch12, "08:00:00", "D"}));
    EXPECT_EQ(shown[1].name, "[pub]");
    EXPECT_EQ(shown[2], listing[0]);
    const auto now = sys_days(kMarch12) + hours(7);
    EXPECT_EQ(navo::GETHTTPDIR({}, now),
              (std::vector<DirEntry>{{"[..]", std::nullopt, "<Dir>", kMarch12, "07:00:00", "D"}}));
}

TEST(ListingParsers, TimesDatesAndMonths) {
    const std::pair<const char*, const char*> times[] = {
        {"10:22", "10:22:00"},   {"10:45AM", "10:45:00"}, {"03:45PM", "15:45:00"},
        {"12:10PM", "12:10:00"}, {"12:10AM", "00:10:00"}, {"10:45 AM", "10:45 "},
    };
    for (const auto& [input, expected] : times) EXPECT_EQ(navo::GETVOTIME(input), expected) << input;

    EXPECT_EQ(navo::HTTPDATE2DATE("12-MAR-2015", "-"), kMarch12);
    EXPECT_EQ(navo::HTTPDATE2DATE(" MARCH 12, 2015 ", " "), kMarch12);
    EXPECT_EQ(navo::HTTPDATE2DATE("12-XYZ-2015", "-"), std::nullopt);
    EXPECT_EQ(navo::HTTPDATE2DATE("12 MAR 2015", "-"), std::nullopt);
    EXPECT_EQ(navo::CMONTH2NUM("mar"), 3);
    EXPECT_EQ(navo::CMONTH2NUM("JU"), 6);
    EXPECT_EQ(navo::CMONTH2NUM("XYZ"), 0);
    EXPECT_EQ(navo::CMONTH2NUM(""), 0);
    EXPECT_EQ(navo::STRIPMONTHFROM("March 12, 2015").second, "");  // the text must be upper case
    EXPECT_EQ(navo::STRIPMONTHFROM("MARCH 12, 2015"),
              (std::pair<std::string, std::string>{"12, 2015", "MARCH"}));
    EXPECT_EQ(navo::STRIPDAYFROM("TUESDAY, MARCH 12, 2015"), "MARCH 12, 2015");
    EXPECT_EQ(navo::GETFNAME("/PUB/FILES/", true), "FILES");
    EXPECT_EQ(navo::GETFNAME("/PUB/SETUP.EXE", false), "SETUP.EXE");
    DirEntry entry;
    navo::GETATTR(" 1,234,567 ", entry);
    EXPECT_EQ(entry.bytes, 1234567u);
    EXPECT_EQ(entry.attributes, "A");
}

TEST(ListingParsers, IndexLines) {
    const std::string apache =
        R"(<a href="NQvz27-setup.exe">NQvz27-setup.exe</a>   12-Mar-2015 10:22  4.8M )";
    EXPECT_EQ(navo::GETFILEAPACHE(apache, 0),
              (DirEntry{"NQvz27-setup.exe", std::nullopt, "4.8M", kMarch12, "10:22:00", ""}));
    const std::string folder = R"(<a href="pub/">pub/</a>   12-Mar-2015 10:22  - )";
    EXPECT_EQ(navo::GETFILEAPACHE(folder, 0)->sizeText, "-");
    EXPECT_EQ(navo::GETFILEAPACHE(R"(<a href="..">Parent</a>)", 0), std::nullopt);

    const std::string iis =
        R"(TUESDAY, MARCH 12, 2015 10:45 AM        5000 <A HREF="/pub/NQVZ27-SETUP.EXE">X</A>)";
    EXPECT_EQ(navo::GETFILEIIS(iis),
              (DirEntry{"NQVZ27-SETUP.EXE", std::nullopt, "5000", kMarch12, "10:45 ", ""}));
    EXPECT_EQ(navo::GETFILEIIS(R"(NO TIME HERE <A HREF="/X.EXE">X</A>)"), std::nullopt);

    const std::string ftpFile = R"(03/12/2015 03:45PM      5,000 <A HREF="/pub/setup.exe">setup.exe</A>)";
    EXPECT_EQ(navo::GETFILEFTP(ftpFile, ftpFile.find('<')),
              (DirEntry{"setup.exe", 5000, "", kMarch12, "15:45:00", "A"}));
    const std::string ftpFolder = R"(03/12/15 10:00AM   Directory <a href="/pub/files/">files</a>)";
    const auto row = navo::GETFILEFTP(ftpFolder, ftpFolder.find('<'));
    EXPECT_EQ(row->name, "files");
    EXPECT_EQ(row->attributes, "D");
    EXPECT_EQ(row->date, kMarch12);
}

TEST(ListingParsers, FindAFileInAPage) {
    navo::ServerType type;
    navo::EXTRACTSERVERFROMRESPONSE("HTTP/1.1 200 OK\r\nServer: Microsoft-IIS/8.5\r\n", type);
    EXPECT_EQ(type, (navo::ServerType{"IIS", "8.5"}));
    navo::EXTRACTSERVERFROMRESPONSE("Content-Type: text/html\r\n", type);
    EXPECT_EQ(type.kind, "IIS");  // no server named: unchanged
    navo::EXTRACTSERVERFROMRESPONSE("Server: Apache (IIS compatible)\r\n", type);
    EXPECT_EQ(type.kind, "APACHE");

    const std::string page =
        "<html><pre>\n"
        "<a href=\"other.exe\">other.exe</a>   01-Jan-2014 09:00  1K \n"
        "<a href=\"nqvz27-setup.exe\">nqvz27-setup.exe</a>   12-Mar-2015 10:22  4.8M \n";
    const auto found = navo::FINDFILEINPAGE(page, "NQvz27-setup.exe", navo::ServerType{"APACHE", ""}, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "NQVZ27-SETUP.EXE");
    EXPECT_EQ(found->date, kMarch12);
    EXPECT_FALSE(navo::FINDFILEINPAGE(page, "NQvz27-setup.exe", navo::ServerType{}, false));
    EXPECT_FALSE(navo::FINDFILEINDIRECTORY(page, "NQvz27-setup.exe"));  // compared as written
    EXPECT_EQ(navo::FINDFILEINDIRECTORY(page, "nqvz27-setup.exe")->sizeText, "4.8M");

    const std::string listing =
        "03/12/2015 03:45PM      5,000 <A HREF=\"/pub/setup.exe\">setup.exe</A>\r\n"
        "03/12/2015 10:00AM   <DIR> <a href=\"/pub/files/\">files</a>\r\n";
    const auto rows = navo::FTPDIRECTORY(listing);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "files");
    EXPECT_EQ(navo::FINDFILEINPAGE(listing, "SETUP.EXE", {}, true)->bytes, 5000u);
}

}  // namespace
