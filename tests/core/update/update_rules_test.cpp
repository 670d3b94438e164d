#include "core/update/update_rules.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/platform/folders.h"
#include "core/update/update_settings.h"
#include "support/file_bytes.h"
#include "support/local_server.h"
#include "support/setup_bodies.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using navo::DirEntry;
using navo::InstallationState;
using navo::SetupCheck;

constexpr year_month_day kDay1{year(2015), month(3), day(12)};
constexpr year_month_day kDay2{year(2015), month(3), day(13)};

DirEntry setupOn(year_month_day date, std::string time = "10:00:00") {
    return DirEntry{"NQvz27-setup.exe", 5000, "", date, std::move(time), "A"};
}

// The start-up check's address: an http://, https:// or ftp:// address, or a host the check completes to
// one, whose host is a name with a dot, an IP address or localhost, and at least as long as an address
// that does not count as missing once stored. An account that has no one reading, or a folder escape
// that gives a zero byte, is an unreadable address; a port past 65535 is no port; anything else is no
// address at all.
TEST(UpdateRules, OnlyAnAddressTheCheckUsesIsAnUpdateAddress) {
    using Fault = navo::UpdateAddressFault;
    const std::pair<const char*, Fault> cases[] = {
        {"https://ornek.org/guncelleme", Fault::None},
        {"  ornek.org/guncelleme/// ", Fault::None},
        {"FTP://ftp.ornek.org", Fault::None},
        {"http://10.0.0.1", Fault::None},
        {"10.0.0.1:80/x", Fault::None},
        {"localhost:8080", Fault::None},
        {"http://LOCALHOST", Fault::None},
        {"http://[fe80::1]:21/x", Fault::None},
        {"upd:pw@ornek.org/x", Fault::None},
        {"http://u%40pd:p%3Fa@ornek.org/x", Fault::None},
        {"http://a.b.c.d.e.example/", Fault::None},
        {"http://güncelleme.örnek.org", Fault::None},
        {"ornek.org:/x", Fault::None},  // an empty port is the scheme's own
        {"QX57", Fault::NotAnAddress},
        {"a.io/x", Fault::NotAnAddress},  // an address, but as short as a missing one
        {"http://", Fault::NotAnAddress},
        {"http:///guncelleme", Fault::NotAnAddress},
        {"kullanici", Fault::NotAnAddress},
        {"TuMoKiZ?2004#", Fault::NotAnAddress},
        {"parola@2004", Fault::NotAnAddress},
        {"pass/w@rd2004", Fault::NotAnAddress},
        {"Sifre.2004", Fault::NotAnAddress},
        {"999.1.1.1/x", Fault::NotAnAddress},
        {"ornek..org/x", Fault::NotAnAddress},
        {"ornek.org-/x", Fault::NotAnAddress},
        {"ornek!.org/x", Fault::NotAnAddress},
        {"http://[ornek]/x", Fault::NotAnAddress},
        {"sunucu:8080/x", Fault::NotAnAddress},
        {"file:///etc/passwd", Fault::NotAnAddress},
        {"ftps://ftp.ornek.org", Fault::NotAnAddress},
        {"http://upd:pa?ss@ornek.org/x", Fault::Unreadable},
        {"upd:pa/ss@ornek.org/x", Fault::Unreadable},
        {"http://ornek.org/x%00y", Fault::Unreadable},
        {"http://ornek.org/x?y=1", Fault::Unreadable},
        {"ornek.org:0/x", Fault::BadPort},
        {"ornek.org:ftp/x", Fault::BadPort},
        {"http://127.0.0.1:18301./x", Fault::BadPort},
        {"http://127.0.0.1:18301:18302/x", Fault::BadPort},
        {"ornek.org:65536/x", Fault::BadPort},
        {"http://ornek.org:1234567/x", Fault::BadPort},
        // A port is read whole, its leading zeros counting for nothing.
        {"ornek.org:00080/x", Fault::None},
        {"127.0.0.1:0018101", Fault::None},
        {"http://[::1]x/", Fault::BadPort},
        {"k.com:0000070000", Fault::BadPort},
        {"ftp://a.b:0101570/x", Fault::BadPort},
        {"ornek.org:0000000/x", Fault::BadPort},
        // Nine characters, not bytes: five letters of two bytes each are no address.
        {"ğı.öç", Fault::NotAnAddress},
        {"ğı.öç.com", Fault::None},
    };
    for (const auto& [typed, fault] : cases) EXPECT_EQ(navo::updateAddressFault(typed), fault) << typed;
    EXPECT_EQ(navo::updateAddressRefusal("https://ornek.org/guncelleme"), "");
    // The refusal of a text that is no address does not quote it: it may be a password.
    const std::string refusal = navo::updateAddressRefusal("Gizli!Parola2004");
    EXPECT_EQ(refusal, navo::kNotAnUpdateAddress);
    EXPECT_EQ(refusal.find("Gizli"), std::string::npos);
    EXPECT_EQ(navo::updateAddressRefusal("ornek.org:65536/x"), navo::kBadPort);
    // Nor does the refusal of an unreadable address: "Gizli.Parola#2024" may be a password too.
    for (const char* typed : {"http://upd:pa?ss@ornek.org/x", "Gizli.Parola#2024"}) {
        const std::string unreadable = navo::updateAddressRefusal(typed);
        EXPECT_EQ(unreadable.rfind("Geçersiz sunucu adresi.\n", 0), 0u) << unreadable;
        for (const char* part : {"pa?ss", "ornek.org", "Gizli", "2024"})
            EXPECT_EQ(unreadable.find(part), std::string::npos) << unreadable;
    }
}

// The account written into the start-up address is kept apart from it, its password enciphered as the
// update window's, and the address reads back whole; one stored in clear by an earlier version reads the
// same and is written back the new way. A stored text the address question would refuse is no usable
// address, whatever the reason.
TEST(UpdateRules, TheStartupAddressKeepsItsAccountApart) {
    navo::test::TempDir dir;
    navo::Folders folders;
    folders.cSettingsFolder = dir.path();
    const fs::path ini = dir / "NAVO.INI";
    for (const char* typed : {"http://u:secret@127.0.0.1:18101/", "upd:p%40ssw%3Frd@ornek.org/x"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(navo::storeUpdateUrl(folders, typed));
        const std::string written = navo::test::readFileBytes(ini);
        for (const char* secret : {"secret", "p%40ss", "p@ss"})
            EXPECT_EQ(written.find(secret), std::string::npos) << written;
        EXPECT_EQ(navo::updateUrl(folders), navo::NOFORWARDSLASH(typed));
        EXPECT_EQ(navo::usableUpdateUrl(folders), navo::NOFORWARDSLASH(typed));
        EXPECT_EQ(navo::shownUpdateUrl(folders), navo::withoutAccount(navo::NOFORWARDSLASH(typed)));
    }
    // A new address without an account takes the old one's away; stored by the user, it is confirmed.
    ASSERT_TRUE(navo::storeUpdateUrl(folders, "https://ornek.org/guncelleme"));
    EXPECT_EQ(navo::test::readFileBytes(ini),
              "[NQvz_Update]\r\nUpdateURL=https://ornek.org/guncelleme\r\n"
              "UpdateConfirmed=https://ornek.org/guncelleme\r\n");

    // An earlier version's clear form: read as it stands, written back apart.
    navo::test::writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=http://u:secret@127.0.0.1:18101\r\n");
    EXPECT_EQ(navo::updateUrl(folders), "http://u:secret@127.0.0.1:18101");
    ASSERT_TRUE(navo::storeUpdateAccountApart(folders));
    EXPECT_EQ(navo::test::readFileBytes(ini).find("secret"), std::string::npos);
    EXPECT_EQ(navo::updateUrl(folders), "http://u:secret@127.0.0.1:18101");

    for (const char* stored : {"http://127.0.0.1:0", "[::1]:65536/x", "k.com:0000070000", "QX57",
                               "http://u:p?x@127.0.0.1:18101/", "http://u:Gizli#Parola@127.0.0.1:18101"}) {
        SCOPED_TRACE(stored);
        navo::test::writeFileBytes(ini, std::string("[NQvz_Update]\r\nUpdateURL=") + stored + "\r\n");
        EXPECT_EQ(navo::usableUpdateUrl(folders), std::nullopt);
        EXPECT_EQ(navo::shownUpdateUrl(folders), "");
        EXPECT_EQ(navo::offeredUpdateUrl(folders), navo::kDefaultUpdateUrl);
    }

    // Changed where the settings are: under the same rule, an empty text removing it with its account.
    using Status = navo::StoredAddressStatus;
    ASSERT_TRUE(navo::storeUpdateUrl(folders, "http://u:secret@ornek.org/x"));
    const std::string before = navo::test::readFileBytes(ini);
    for (const char* refused : {"QX57", "ornek.org:0/x", "Gizli.Parola#2024"}) {
        const auto change = navo::changeUpdateUrl(folders, refused);
        EXPECT_EQ(change.status, Status::Refused) << refused;
        EXPECT_EQ(change.refusal, navo::updateAddressRefusal(refused));
        EXPECT_EQ(navo::test::readFileBytes(ini), before);
    }
    EXPECT_EQ(navo::changeUpdateUrl(folders, " ornek.org/yeni ").status, Status::Stored);
    EXPECT_EQ(navo::updateUrl(folders), "ornek.org/yeni");
    EXPECT_EQ(navo::changeUpdateUrl(folders, "  ").status, Status::Removed);
    EXPECT_EQ(navo::updateUrl(folders), "");
    for (const char* key : {"UpdateURL", "UpdateUser", "UpdatePassword", "UpdateConfirmed"})
        EXPECT_EQ(navo::test::readFileBytes(ini).find(key), std::string::npos) << key;
}

// What an earlier version stored is set right at the first start that reads it: an account it kept in
// clear goes apart, enciphered, the address staying unconfirmed; a stored text the check would not use
// goes with its account. An address is confirmed only as the user stored it here (the address question,
// the settings) or agreed to connect to it: one an earlier version stored, or wrote over a confirmed one,
// is not.
TEST(UpdateRules, AnEarlierVersionsAddressIsSetRightAndLeftUnconfirmed) {
    navo::test::TempDir dir;
    navo::Folders folders;
    folders.cSettingsFolder = dir.path();
    const fs::path ini = dir / "NAVO.INI";
    EXPECT_TRUE(navo::tidyStoredUpdateUrl(folders));
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_FALSE(navo::updateUrlConfirmed(folders));

    navo::test::writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=http://u:Gizli5ecret@ornek.org/x\r\n");
    EXPECT_FALSE(navo::updateUrlConfirmed(folders));
    ASSERT_TRUE(navo::tidyStoredUpdateUrl(folders));
    EXPECT_EQ(navo::test::readFileBytes(ini).find("Gizli5ecret"), std::string::npos);
    EXPECT_EQ(navo::updateUrl(folders), "http://u:Gizli5ecret@ornek.org/x");
    EXPECT_FALSE(navo::updateUrlConfirmed(folders));
    ASSERT_TRUE(navo::confirmUpdateUrl(folders));
    EXPECT_TRUE(navo::updateUrlConfirmed(folders));
    const std::string confirmed = navo::test::readFileBytes(ini);
    ASSERT_TRUE(navo::tidyStoredUpdateUrl(folders));
    EXPECT_EQ(navo::test::readFileBytes(ini), confirmed);

    // An earlier version writes another address over it: the confirmation names the old one.
    ASSERT_TRUE(navo::PUTINISTRING("NQvz_Update", "UpdateURL", ini, "Gizli.Parola"));
    EXPECT_FALSE(navo::updateUrlConfirmed(folders));

    for (const char* stored : {"QX57", "http://upd:pa%00ss@ornek.org/x", "ornek.org:0/x"}) {
        SCOPED_TRACE(stored);
        navo::test::writeFileBytes(
            ini, std::string("[NQvz_Update]\r\nUpdateURL=") + stored +
                     "\r\nUpdateUser=upd\r\nUpdatePassword=" + navo::encodeFtpPassword("pw") + "\r\n");
        ASSERT_TRUE(navo::tidyStoredUpdateUrl(folders));
        EXPECT_EQ(navo::updateUrl(folders), "");
        for (const char* key : {"UpdateURL", "UpdateUser", "UpdatePassword"})
            EXPECT_EQ(navo::test::readFileBytes(ini).find(key), std::string::npos) << key;
    }
}

TEST(UpdateRules, WhetherTheInstallationIsCurrent) {
    struct Case {
        std::optional<year_month_day> program;
        std::optional<DirEntry> downloaded;
        std::optional<DirEntry> remote;
        InstallationState expected;
    };
    const Case cases[] = {
        {kDay2, std::nullopt, setupOn(kDay1), InstallationState::NeedsDownload},  // nothing downloaded yet
        {kDay1, setupOn(kDay1), setupOn(kDay1, "23:00:00"), InstallationState::ProgramCurrent},  // by day
        {kDay1, setupOn(kDay2), setupOn(kDay2), InstallationState::DownloadCurrent},
        {kDay1, setupOn(kDay1), setupOn(kDay2), InstallationState::NeedsDownload},
        {std::nullopt, setupOn(kDay2), setupOn(kDay1), InstallationState::DownloadCurrent},
        {kDay2, setupOn(kDay2), std::nullopt, InstallationState::NoRemoteSetup},  // no proof of anything
    };
    for (const auto& c : cases) EXPECT_EQ(navo::GUNCELMI(c.program, c.downloaded, c.remote), c.expected);
    EXPECT_EQ(navo::installationMessage(InstallationState::DownloadCurrent, "/d/NVT-Setup/NQvz27-setup.exe"),
              "/d/NVT-Setup/NQvz27-setup.exe kur dosyası güncel...");
    EXPECT_TRUE(navo::installedProgramDate().has_value());

    const std::vector<DirEntry> listing = {{"nqvz27-setup.exe", 1, "", kDay1, "", "A"},
                                           setupOn(kDay1),
                                           {"NQvz27-setup.exe", std::nullopt, "", kDay1, "", "D"}};
    EXPECT_EQ(navo::setupEntries(listing, navo::kWindowSetupFile), std::vector<DirEntry>{setupOn(kDay1)});
    // The local list holds the start-up check's download too.
    DirEntry startup = setupOn(kDay2);
    startup.name = navo::kStartupSetupFile;
    EXPECT_EQ(navo::downloadedSetupEntries({startup, {"x.exe", 1, "", kDay1, "", "A"}, setupOn(kDay1)}),
              (std::vector<DirEntry>{setupOn(kDay1), startup}));
    // And each setup's kept earlier version after it.
    DirEntry earlier = setupOn(kDay1);
    earlier.name = "NQvz27-setup.exe.önceki";
    DirEntry other = earlier;
    other.name = "x.exe.önceki";
    EXPECT_EQ(navo::downloadedSetupEntries({startup, earlier, other, setupOn(kDay1)}),
              (std::vector<DirEntry>{setupOn(kDay1), earlier, startup}));
}

TEST(UpdateRules, TheUpdateAddressIsStoredWithoutTrailingSlashes) {
    navo::test::TempDir dir;
    navo::Folders folders;
    folders.cSettingsFolder = dir.path();
    EXPECT_EQ(navo::updateUrl(folders), "");
    EXPECT_TRUE(navo::storeUpdateUrl(folders, "  http://example.org/update// "));
    EXPECT_EQ(navo::updateUrl(folders), "http://example.org/update");
    EXPECT_EQ(navo::test::readFileBytes(dir / "NAVO.INI"),
              "[NQvz_Update]\r\nUpdateURL=http://example.org/update\r\n"
              "UpdateConfirmed=http://example.org/update\r\n");
}

TEST(UpdateRules, StartupCheckComparesSizes) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "site");
    fs::create_directories(dir / "local");
    navo::test::writeFileBytes(dir / "site" / "NQvz27-setup2.exe", navo::test::withBinaryTail("", 3000));
    navo::test::writeFileBytes(dir / "site" / "empty.exe", "");
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startHttp(dir / "site"));
    navo::UpdateServer site;
    site.address = "http://127.0.0.1:" + std::to_string(server.port()) + "/files/";
    const navo::UpdateClient client(site);

    auto check = navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local");
    EXPECT_EQ(check.outcome, SetupCheck::Newer);  // no local copy
    EXPECT_EQ(check.remoteSize, 3000u);
    navo::test::writeFileBytes(dir / "local" / "NQvz27-setup2.exe", std::string(2000, 'o'));
    EXPECT_EQ(navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local").outcome,
              SetupCheck::Newer);
    navo::test::writeFileBytes(dir / "local" / "NQvz27-setup2.exe", std::string(3000, 'o'));
    EXPECT_EQ(navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local").outcome,
              SetupCheck::Current);
    EXPECT_EQ(navo::GSLOADLIBRARYFROMWEB(client, "none.exe", dir / "local").outcome,
              SetupCheck::NoRemoteSetup);
    EXPECT_EQ(navo::GSLOADLIBRARYFROMWEB(client, "empty.exe", dir / "local").outcome,
              SetupCheck::EmptyRemoteSetup);

    const int port = server.port();
    server.stop();
    site.address = "http://127.0.0.1:" + std::to_string(port);
    site.connectTimeout = seconds(2);
    const auto started = steady_clock::now();
    check = navo::GSLOADLIBRARYFROMWEB(navo::UpdateClient(site), navo::kStartupSetupFile, dir / "local");
    EXPECT_EQ(check.outcome, SetupCheck::ConnectionFailed);
    EXPECT_LT(steady_clock::now() - started, seconds(10));
}

// Nothing is offered that the site's first bytes do not show to be a setup: a text that opens with a
// Windows program's signature, under a text's label and under a web page's, without a local setup and
// with a smaller one, is told with what came and what was kept; a real setup under a web page's label is
// offered.
TEST(UpdateRules, StartupCheckOffersOnlyWhatItsFirstBytesShowToBeASetup) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "site");
    const navo::test::Body text = navo::test::signatureOpenings().front();
    navo::test::writeFileBytes(dir / "site" / text.name, text.bytes);
    navo::test::writeFileBytes(dir / "site" / "setup.exe", navo::test::withBinaryTail("", 3000));
    navo::test::LocalServer server;
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir / "site"));
    const std::string site = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path local = dir / "local" / "NQvz27-setup2.exe";
    for (const char* label : {"plain", "html"})
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(label) + (earlier ? " earlier" : ""));
            fs::remove_all(local.parent_path());
            fs::create_directories(local.parent_path());
            if (earlier) navo::test::writeFileBytes(local, std::string(500, 'o'));
            navo::UpdateServer settings;
            const std::string folder = site + "/typed/" + label + "/" + text.name + "/";
            settings.address = folder;
            const auto check = navo::GSLOADLIBRARYFROMWEB(navo::UpdateClient(settings),
                                                          navo::kStartupSetupFile, local.parent_path());
            EXPECT_EQ(check.outcome, SetupCheck::NotOffered);
            EXPECT_EQ(check.result.status, navo::TransferStatus::NotASetup);
            EXPECT_EQ(check.result.message,
                      navo::withWhatWasKept(
                          navo::bodyInsteadOfSetup(
                              label == std::string("html") ? navo::BodyKind::WebPage : navo::BodyKind::Text,
                              folder + "NQvz27-setup2.exe"),
                          earlier));
            EXPECT_EQ(server.requests().back(), "Range: bytes=0-511");
            EXPECT_EQ(navo::test::readFileBytes(local), earlier ? std::string(500, 'o') : "");
        }
    navo::UpdateServer settings;
    settings.address = site + "/typed/html/setup.exe/";
    EXPECT_EQ(
        navo::GSLOADLIBRARYFROMWEB(navo::UpdateClient(settings), navo::kStartupSetupFile, local.parent_path())
            .outcome,
        SetupCheck::Newer);
}

// A site file of unknown length is offered only when its counted size is above the local file's,
// marked or not (a download of unknown length replaces nothing else); a local setup kept without a
// verified length is current when the site announces that very length. An offer is made only where
// the download would replace the local file.
TEST(UpdateRules, StartupCheckOffersWhatWouldReplaceTheLocalFile) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "site");
    navo::test::writeFileBytes(dir / "site" / "NQvz27-setup2.exe", navo::test::withBinaryTail("", 3000));
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startHttp(dir / "site"));
    const std::string site = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path local = dir / "local" / "NQvz27-setup2.exe";
    fs::create_directories(local.parent_path());
    struct Case {
        const char* folder;  // "close-short" sends 2,000 bytes without a length, "files" 3,000 with it
        std::size_t localSize;
        bool marked;
        SetupCheck expected;
    };
    const Case cases[] = {
        {"close-short", 2000, true, SetupCheck::Current},  // the same count would replace nothing
        {"close-short", 2500, true, SetupCheck::Current},  // nor would a shorter one, marked or not
        {"close-short", 2500, false, SetupCheck::Current},
        {"close-short", 1500, false, SetupCheck::Newer},
        {"close-short", 1500, true, SetupCheck::Newer},
        {"files", 3000, true, SetupCheck::Current},  // the announced length is the file's
        {"files", 2000, true, SetupCheck::Newer},
        {"files", 3500, true, SetupCheck::Newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.localSize) + (c.marked ? " marked" : ""));
        navo::test::writeFileBytes(local, std::string(c.localSize, 'o'));
        if (c.marked)
            navo::test::writeFileBytes(navo::unverifiedMark(local), "");
        else
            fs::remove(navo::unverifiedMark(local));
        navo::UpdateServer settings;
        settings.address = site + "/" + c.folder + "/";
        const navo::UpdateClient client(settings);
        const auto check = navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local");
        EXPECT_EQ(check.outcome, c.expected);
        if (check.outcome != SetupCheck::Newer) continue;
        const auto result = client.download("", navo::kStartupSetupFile, dir / "local",
                                            check.sizeAnnounced ? check.remoteSize : 0);
        EXPECT_NE(result.status, navo::TransferStatus::KeptEarlier) << result.message;
    }
}

// A local setup kept without a verified length loses its mark when the site announces its size
// exactly, over HTTP (Content-Length) as over FTP (SIZE); another size leaves the mark. A kept earlier
// version counts as no local file and is left as it is.
TEST(UpdateRules, StartupCheckClearsTheMarkOfAWholeFileAndIgnoresTheEarlierVersion) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "site");
    fs::create_directories(dir / "local");
    navo::test::writeFileBytes(dir / "site" / "NQvz27-setup2.exe", navo::test::withBinaryTail("", 3000));
    navo::test::LocalServer http;
    ASSERT_TRUE(http.startHttp(dir / "site"));
    navo::test::LocalServer ftp;
    ASSERT_TRUE(ftp.startFtp(dir / "site", "navo", "gizli", "nomlsd"));
    navo::UpdateServer overHttp;
    overHttp.address = "http://127.0.0.1:" + std::to_string(http.port()) + "/files/";
    navo::UpdateServer overFtp;
    overFtp.address = "ftp://127.0.0.1:" + std::to_string(ftp.port());
    overFtp.user = "navo";
    overFtp.password = "gizli";
    const fs::path local = dir / "local" / "NQvz27-setup2.exe";
    const fs::path earlier = navo::earlierVersionFile(local);
    for (const auto* site : {&overHttp, &overFtp}) {
        SCOPED_TRACE(site->address);
        const navo::UpdateClient client(*site);
        fs::remove(local);
        navo::test::writeFileBytes(earlier, std::string(3000, 'e'));
        auto check = navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local");
        EXPECT_EQ(check.outcome, SetupCheck::Newer);
        EXPECT_EQ(navo::test::readFileBytes(earlier), std::string(3000, 'e'));

        navo::test::writeFileBytes(local, std::string(2999, 'o'));
        navo::test::writeFileBytes(navo::unverifiedMark(local), "");
        check = navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local");
        EXPECT_EQ(check.outcome, SetupCheck::Newer);
        EXPECT_TRUE(navo::keptUnverified(local));

        navo::test::writeFileBytes(local, std::string(3000, 'o'));
        check = navo::GSLOADLIBRARYFROMWEB(client, navo::kStartupSetupFile, dir / "local");
        EXPECT_EQ(check.outcome, SetupCheck::Current);
        EXPECT_FALSE(navo::keptUnverified(local));
        EXPECT_EQ(navo::test::readFileBytes(local), std::string(3000, 'o'));
        EXPECT_EQ(navo::test::readFileBytes(earlier), std::string(3000, 'e'));
    }
}

// An account typed into the server address moves into empty account fields; filled fields win.
TEST(UpdateRules, AnAccountInTheServerAddressMovesIntoTheFields) {
    struct Case {
        navo::ConnectionFields typed;
        navo::ConnectionFields kept;
        bool moved;
    };
    const Case cases[] = {
        {{"http://upd:pa%23ss@host/x", "", ""}, {"http://host/x", "upd", "pa#ss"}, true},
        {{"http://upd:p@ss@host/", "", ""}, {"http://host/", "upd", "p@ss"}, true},
        {{"upd:p%2Fw@host:21", "", ""}, {"host:21", "upd", "p/w"}, true},
        {{"http://upd:pw@host", "navo", ""}, {"http://host", "navo", ""}, true},
        {{"http://upd:pw@host", "", "gizli"}, {"http://host", "", "gizli"}, true},
        {{"http://host", "navo", "gizli"}, {"http://host", "navo", "gizli"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.server);
        const auto moved = navo::accountIntoFields(c.typed);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->moved, c.moved);
        EXPECT_EQ(moved->fields.server, c.kept.server);
        EXPECT_EQ(moved->fields.user, c.kept.user);
        EXPECT_EQ(moved->fields.password, c.kept.password);
    }
    EXPECT_FALSE(navo::accountIntoFields({"http://upd:%00@host", "", ""}));
    // An "@" that could be a folder's, a query's, a fragment's or the account's is read neither way,
    // filled fields or not, and so is one with no host after it.
    for (const char* server :
         {"upd:p/w@host:21", "http://upd:p?w@host", "http://upd:p#w@host", "http://upd:p\\w@host",
          "http://upd:pw@127.0.0.1:18832?m=a@localhost:18833", "http://upd:pw@127.0.0.1:18831@"})
        for (const char* user : {"", "navo"})
            EXPECT_FALSE(navo::accountIntoFields({server, user, ""})) << server;
    EXPECT_FALSE(navo::accountIntoFields({"upd:p/w@host:21", "", ""}));
    EXPECT_FALSE(navo::accountIntoFields({"http://127.0.0.1:18701/pub@lic", "", ""}));
    EXPECT_FALSE(navo::accountIntoFields({"http://127.0.0.1:18701/pub@lic", "navo", "gizli"}));
}

TEST(UpdateRules, AFailedDeleteSaysWhyInTurkish) {
    struct Case {
        std::error_code error;
        const char* text;
    };
    const Case cases[] = {
        {{}, "a.exe silinemedi: dosya bulunamadı"},
        {std::make_error_code(std::errc::no_such_file_or_directory), "a.exe silinemedi: dosya bulunamadı"},
        {std::make_error_code(std::errc::permission_denied), "a.exe silinemedi: izin yok"},
        {std::make_error_code(std::errc::operation_not_permitted), "a.exe silinemedi: izin yok"},
        {std::error_code(EIO, std::generic_category()), "a.exe silinemedi (sistem hatası 5)"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::deleteFailureMessage("a.exe", c.error), c.text) << c.error;
}

// "Kur Dosyasını Sil..." keeps the last whole setup: a setup kept unverified gives way to its earlier
// version, which takes its name byte for byte with its date; an unmarked setup, or the earlier version
// on its own row, goes alone; a link is never restored, and a restore that fails leaves both files.
TEST(UpdateRules, DeletingASetupKeepsTheLastWholeOne) {
    using navo::SetupDeletion;
    using navo::test::readFileBytes;
    using navo::test::writeFileBytes;
    enum class Earlier { None, File, Link };
    struct Case {
        const char* what;
        bool marked;
        Earlier earlier;
        bool earliersRow;  // the earlier version's own row is deleted, not the setup's
        SetupDeletion outcome;
        const char* setupAfter;  // the setup's bytes afterwards; none when it is gone
        bool earlierAfter;       // the earlier version is still there
        const char* message;
    };
    const Case cases[] = {
        {"marked", true, Earlier::File, false, SetupDeletion::Restored, "whole", false,
         "Boyutu doğrulanmamış a.exe silindi; önceki sürüm geri yüklendi: a.exe.önceki yeniden a.exe oldu."},
        {"unmarked", false, Earlier::File, false, SetupDeletion::Deleted, nullptr, true, ""},
        {"earlier version's row", true, Earlier::File, true, SetupDeletion::Deleted, "cut", false, ""},
        {"marked, no earlier version", true, Earlier::None, false, SetupDeletion::Deleted, nullptr, false,
         ""},
        {"marked, earlier version a link", true, Earlier::Link, false, SetupDeletion::LinkNotRestored,
         nullptr, true,
         "Boyutu doğrulanmamış a.exe silindi; a.exe.önceki bir sembolik bağlantı olduğu için önceki sürüm "
         "geri yüklenmedi."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        navo::test::TempDir dir;
        const fs::path setup = dir / "a.exe";
        const fs::path earlier = dir / "a.exe.önceki";
        writeFileBytes(setup, "cut");
        if (c.marked) writeFileBytes(navo::unverifiedMark(setup), "");
        writeFileBytes(dir / "outside.exe", "whole");
        if (c.earlier == Earlier::File) fs::copy_file(dir / "outside.exe", earlier);
        if (c.earlier == Earlier::Link) fs::create_symlink(dir / "outside.exe", earlier);
        const auto earlierTime = fs::file_time_type::clock::now() - hours(240);
        if (c.earlier == Earlier::File) fs::last_write_time(earlier, earlierTime);

        const auto deleted = navo::deleteDownloadedSetup(c.earliersRow ? earlier : setup);
        EXPECT_EQ(deleted.outcome, c.outcome);
        EXPECT_EQ(deleted.message, c.message);
        EXPECT_EQ(fs::exists(setup), c.setupAfter != nullptr);
        if (c.setupAfter) {
            EXPECT_EQ(readFileBytes(setup), c.setupAfter);
        }
        if (c.outcome == SetupDeletion::Restored) {
            EXPECT_EQ(fs::last_write_time(setup), earlierTime);
        }
        EXPECT_EQ(fs::exists(fs::symlink_status(earlier)), c.earlierAfter);
        if (c.earlierAfter) {
            EXPECT_EQ(readFileBytes(earlier), "whole");
        }
        // The mark goes with the setup it marks, and only with it.
        EXPECT_EQ(fs::exists(navo::unverifiedMark(setup)), c.marked && c.earliersRow);
        EXPECT_EQ(readFileBytes(dir / "outside.exe"), "whole");
    }

    // A restore that cannot be done (here a folder stands in the setup's place) leaves both as they
    // were, and says so.
    navo::test::TempDir dir;
    const fs::path setup = dir / "a.exe";
    fs::create_directories(setup / "in the way");
    writeFileBytes(navo::unverifiedMark(setup), "");
    writeFileBytes(dir / "a.exe.önceki", "whole");
    const auto failed = navo::deleteDownloadedSetup(setup);
    EXPECT_EQ(failed.outcome, SetupDeletion::RestoreFailed);
    EXPECT_EQ(failed.message.rfind("a.exe.önceki geri yüklenemedi", 0), 0u) << failed.message;
    EXPECT_TRUE(failed.message.ends_with("; a.exe ve a.exe.önceki olduğu gibi bırakıldı.")) << failed.message;
    EXPECT_NE(failed.logLine.find("a.exe.önceki geri yüklenemedi: "), std::string::npos) << failed.logLine;
    EXPECT_TRUE(fs::is_directory(setup / "in the way"));
    EXPECT_EQ(readFileBytes(dir / "a.exe.önceki"), "whole");
    EXPECT_TRUE(navo::keptUnverified(setup));
}

}  // namespace
