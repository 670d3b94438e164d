#include "core/update/update_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/update/curl_library.h"
#include "core/update/update_rules.h"
#include "support/file_bytes.h"
#include "support/local_server.h"
#include "support/scoped_environment.h"
#include "support/setup_bodies.h"
#include "support/temp_dir.h"
#include "support/update_accounts.h"

namespace {

namespace fs = std::filesystem;
using navo::TransferStatus;
using navo::UpdateClient;
using navo::UpdateServer;
using navo::test::readFileBytes;
using navo::test::writeFileBytes;

// A made-up setup of `count` bytes: a Windows program's signature and bytes of every value.
std::string sampleBytes(std::size_t count) {
    return navo::test::withBinaryTail("", count);
}

bool onlyFileIn(const fs::path& folder, const std::string& name) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++count;
        if (entry.path().filename() != name) return false;
    }
    return count == 1;
}

// Where the tests' failed transfers are logged, away from the user's own log.
const fs::path& testLog() {
    static const navo::test::TempDir dir;
    static const fs::path log = dir / "navo-qvz.log";
    return log;
}

// Whether the tests' log holds `line`; the log is shown when it does not.
::testing::AssertionResult logged(std::string_view line) {
    const std::string log = readFileBytes(testLog());
    if (log.find(line) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not logged: " << line << "\n" << log;
}

UpdateServer at(const std::string& scheme, int port) {
    UpdateServer server;
    server.logFile = testLog();
    server.address = scheme + "://127.0.0.1:" + std::to_string(port);
    server.connectTimeout = std::chrono::seconds(5);
    server.stallTimeout = std::chrono::seconds(5);
    return server;
}

// The settings of the tests' FTP server, with its account "navo", "gizli".
UpdateServer ftpAt(int port) {
    UpdateServer server = at("ftp", port);
    server.user = "navo";
    server.password = "gizli";
    return server;
}

class UpdateClientHttp : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(remote_);
        fs::create_directories(local_);
        writeFileBytes(remote_ / "setup.exe", sampleBytes(5000));
        ASSERT_TRUE(server_.startHttp(remote_));
    }
    navo::test::TempDir dir_;
    fs::path remote_ = dir_ / "remote";
    fs::path local_ = dir_ / "local";
    navo::test::LocalServer server_;
};

TEST_F(UpdateClientHttp, SizeDateAndDownload) {
    const UpdateClient client(at("http", server_.port()));
    EXPECT_TRUE(client.isHttp());
    const auto info = client.fileInfo("files", "setup.exe");
    ASSERT_TRUE(info.result.ok()) << info.result.message;
    EXPECT_EQ(info.size, 5000u);
    EXPECT_TRUE(info.modified.has_value());
    EXPECT_EQ(client.fileInfo("files", "none.exe").result.status, TransferStatus::NotFound);

    std::vector<std::string> statuses;
    std::uint64_t lastDone = 0;
    navo::TransferEvents events;
    events.status = [&](std::string_view text) { statuses.emplace_back(text); };
    events.progress = [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_GE(done, lastDone);
        EXPECT_LE(done, total);
        lastDone = done;
    };
    const auto result = client.download("files", "setup.exe", local_, 5000, events);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(readFileBytes(local_ / "setup.exe"), sampleBytes(5000));
    EXPECT_EQ(lastDone, 5000u);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "İsim Çözümleniyor ...");
    EXPECT_EQ(statuses.back(), "Bağlantı kesildi");
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));

    const auto listing = client.list("files", "setup.exe");
    ASSERT_TRUE(listing.result.ok());
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].bytes, 5000u);
    EXPECT_TRUE(client.list("files", "none.exe").entries.empty());
}

TEST_F(UpdateClientHttp, AFailedOrCancelledDownloadKeepsTheEarlierFile) {
    const UpdateClient client(at("http", server_.port()));
    writeFileBytes(local_ / "setup.exe", "the earlier download");

    auto result = client.download("short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::Incomplete) << result.message;
    EXPECT_EQ(result.message, "Aktarım yarıda kesildi; önceki dosya korundu.");

    // The listing announced more than the server sends.
    result = client.download("files", "setup.exe", local_, 6000);
    EXPECT_EQ(result.status, TransferStatus::Incomplete);

    std::atomic<bool> cancel{false};
    navo::TransferEvents events;
    events.cancel = &cancel;
    events.progress = [&](std::uint64_t done, std::uint64_t) {
        if (done >= 1000) cancel = true;
    };
    result = client.download("slow", "setup.exe", local_, 5000, events);
    EXPECT_EQ(result.status, TransferStatus::Cancelled);

    EXPECT_EQ(client.download("files", "../x", local_, 0).status, TransferStatus::BadName);
    EXPECT_EQ(client.download("files", "", local_, 0).status, TransferStatus::BadName);
    EXPECT_EQ(client.download("files", "none.exe", local_, 0).status, TransferStatus::NotFound);

    EXPECT_EQ(readFileBytes(local_ / "setup.exe"), "the earlier download");
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));  // no temporary file left
}

// A failed download says what happened: the server's status as it gave it, by its own text, or no
// status for a connection the server reset; with an earlier file, that the earlier file was kept,
// which stays byte for byte. The title of the box follows the status.
TEST_F(UpdateClientHttp, AFailedDownloadSaysWhatHappenedAndThatTheEarlierFileWasKept) {
    const UpdateClient client(at("http", server_.port()));
    struct Case {
        const char* folder;
        TransferStatus status;
        std::uint32_t httpStatus;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"get403", TransferStatus::Failed, 403, "HTTP hatası 403", "Sunucu bu dosyaya erişime izin vermedi"},
        {"get404", TransferStatus::NotFound, 404, "HTTP hatası 404", "Dosya sunucuda bulunamadı"},
        {"get500", TransferStatus::Failed, 500, "HTTP hatası 500",
         "Sunucuda bir hata oluştu; daha sonra yeniden deneyin"},
        {"getreset", TransferStatus::Failed, 0, "Bağlantı hatası",
         "Sunucudan veri alınamadı; bağlantı kesildi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        for (const bool earlier : {false, true}) {
            fs::remove(local_ / "setup.exe");
            if (earlier) writeFileBytes(local_ / "setup.exe", "the earlier download");
            const auto result = client.download(c.folder, "setup.exe", local_, 5000);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.httpStatus, c.httpStatus);
            EXPECT_EQ(result.ftpReply, 0u);
            EXPECT_EQ(navo::transferErrorTitle(result), c.title);
            EXPECT_EQ(result.message, std::string(c.text) + (earlier ? "; önceki dosya korundu." : "."));
            if (earlier) {
                EXPECT_EQ(readFileBytes(local_ / "setup.exe"), "the earlier download");
                EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));
            } else {
                EXPECT_TRUE(fs::is_empty(local_));
            }
        }
    }
    // The transfer library's number goes to the log only.
    EXPECT_TRUE(logged("/get403/setup.exe: HTTP response code said error (libcurl 22)"));
    // A page read that meets a status says it the same way.
    const auto head = UpdateClient(at("http", server_.port())).fetch("get500", "setup.exe", 1000).result;
    EXPECT_EQ(head.httpStatus, 500u);
    EXPECT_EQ(head.message, "Sunucuda bir hata oluştu; daha sonra yeniden deneyin.");
}

// A server that announces no length (HTTP/1.0, no Content-Length, the body ended by closing) and may
// cut the body: the cut cannot be seen. Such a download is kept with a mark beside it when there is no
// earlier file, and replaces an earlier file, marked or not, only when it is longer: a whole file once
// downloaded is never replaced by a cut one. A download of checked length removes the mark. The list
// shows the unknown size blank.
TEST_F(UpdateClientHttp, ADownloadOfUnknownLengthReplacesOnlyAShorterFile) {
    const UpdateClient client(at("http", server_.port()));
    const auto listing = client.list("close", "setup.exe");
    ASSERT_TRUE(listing.result.ok()) << listing.result.message;
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].bytes, std::nullopt);
    EXPECT_EQ(listing.entries[0].sizeDisplay(), "");

    const fs::path target = local_ / "setup.exe";
    const std::string kept =
        "İndirilen setup.exe dosyasının boyutu doğrulanamadı; önceki dosya korundu.\n"
        "Yerel dosyayı Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile silerseniz, "
        "sonraki indirme her uzunluktaki dosyayı alır.";
    writeFileBytes(target, sampleBytes(2500));
    auto result = client.download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::KeptEarlier);
    EXPECT_EQ(result.message, kept);
    EXPECT_EQ(readFileBytes(target), sampleBytes(2500));
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));

    fs::remove(target);
    result = client.download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::SizeUnverified);
    EXPECT_EQ(result.message, "İndirilen setup.exe dosyasının boyutu doğrulanamadı; dosya eksik olabilir.");
    EXPECT_EQ(readFileBytes(target), sampleBytes(2000));
    EXPECT_TRUE(navo::keptUnverified(target));

    // The whole file, still of unknown length, is longer: it replaces the one kept so, which being
    // marked itself is not kept as an earlier version.
    result = client.download("close", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::SizeUnverified);
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_TRUE(navo::keptUnverified(target));
    EXPECT_FALSE(fs::exists(navo::earlierVersionFile(target)));

    // A cut one, or the same length again, never replaces it: marked or not, it stays byte for byte.
    for (const char* folder : {"close-short", "close"}) {
        SCOPED_TRACE(folder);
        result = client.download(folder, "setup.exe", local_, 0);
        EXPECT_EQ(result.status, TransferStatus::KeptEarlier);
        EXPECT_EQ(result.message, kept);
        EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
        EXPECT_TRUE(navo::keptUnverified(target));
    }
    fs::remove(navo::unverifiedMark(target));
    EXPECT_EQ(client.download("close-short", "setup.exe", local_, 0).status, TransferStatus::KeptEarlier);
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_FALSE(navo::keptUnverified(target));

    // An unmarked file shorter than the new download is replaced, and kept beside it.
    writeFileBytes(target, "the earlier download");
    result = client.download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::SizeUnverified);
    EXPECT_EQ(readFileBytes(target), sampleBytes(2000));
    EXPECT_TRUE(navo::keptUnverified(target));
    EXPECT_EQ(readFileBytes(local_ / "setup.exe.önceki"), "the earlier download");

    // A length from the listing, or a chunked body's end mark, checks the same server's answer.
    result = client.download("close-short", "setup.exe", local_, 5000);
    EXPECT_EQ(result.status, TransferStatus::Incomplete);
    EXPECT_EQ(result.message, "Aktarım yarıda kesildi (2000 / 5000 bayt); önceki dosya korundu.");
    ASSERT_TRUE(client.download("nosize", "setup.exe", local_, 0).ok());
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_FALSE(navo::keptUnverified(target));
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));
}

// A newer setup is usually longer than the whole older one, so its cut can be longer too: the older
// file, when it is not marked itself, is kept beside it as "<name>.önceki", byte for byte and with its
// date, and the message names it, says which file is the unverified one and which the last whole setup,
// and that deleting the unverified one brings that one back. A second cut replaces only the marked
// file and leaves the earlier version; a download of checked length removes both. Keeping it fails
// whole or not at all, and the log names the file that could not be written.
TEST_F(UpdateClientHttp, ACutNewerSetupKeepsTheWholeOlderOneBeside) {
    const UpdateClient client(at("http", server_.port()));
    const fs::path target = local_ / "setup.exe";
    const fs::path earlier = local_ / "setup.exe.önceki";
    EXPECT_EQ(navo::earlierVersionFile(target), earlier);
    EXPECT_TRUE(navo::isEarlierVersionFile(earlier));
    EXPECT_FALSE(navo::isEarlierVersionFile(target));
    EXPECT_FALSE(navo::isEarlierVersionFile(local_ / ".önceki"));

    const std::string older = sampleBytes(1500) + "older";
    writeFileBytes(target, older);
    const auto olderTime = fs::file_time_type::clock::now() - std::chrono::hours(240);
    fs::last_write_time(target, olderTime);
    const std::string note =
        "Boyutu doğrulanmamış dosya: setup.exe; son tam kurulum: setup.exe.önceki.\nsetup.exe dosyasını "
        "Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile silerseniz son tam kurulum "
        "(setup.exe.önceki) geri gelir; bilinmeyen uzunluktaki bir indirme onu ancak daha uzunsa "
        "değiştirir; her uzunluktakini almak için onu da silin.";
    const std::string message =
        "İndirilen setup.exe dosyasının boyutu doğrulanamadı; dosya eksik olabilir; önceki sürüm "
        "setup.exe.önceki olarak saklandı.\n" +
        note;

    // A first cut of unknown length (2,000 bytes) is longer than the older whole file.
    auto result = client.download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::SizeUnverified);
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(readFileBytes(target), sampleBytes(2000));
    EXPECT_TRUE(navo::keptUnverified(target));
    EXPECT_EQ(readFileBytes(earlier), older);
    EXPECT_EQ(fs::last_write_time(earlier), olderTime);
    EXPECT_FALSE(navo::keptUnverified(earlier));

    // A second, longer download of unknown length replaces the marked file only.
    result = client.download("close", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::SizeUnverified);
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_EQ(readFileBytes(earlier), older);
    // A shorter one replaces nothing, and says what deleting the marked file would do now.
    result = client.download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::KeptEarlier);
    EXPECT_EQ(result.message,
              "İndirilen setup.exe dosyasının boyutu doğrulanamadı; önceki dosya korundu.\n" + note);
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_EQ(readFileBytes(earlier), older);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(local_)) ++files;
    EXPECT_EQ(files, 3u);  // the file, its mark and the earlier version; no temporary file

    // A marked file whose size is announced exactly loses its mark; another size leaves it.
    EXPECT_FALSE(navo::clearMarkOfWholeFile(target, 4999));
    EXPECT_TRUE(navo::keptUnverified(target));
    EXPECT_TRUE(navo::clearMarkOfWholeFile(target, 5000));
    EXPECT_FALSE(navo::keptUnverified(target));
    EXPECT_FALSE(navo::clearMarkOfWholeFile(target, 5000));

    // A download of checked length removes the earlier version with the mark.
    writeFileBytes(navo::unverifiedMark(target), "");
    ASSERT_TRUE(client.download("nosize", "setup.exe", local_, 0).ok());
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));

    // When the earlier version cannot be written, nothing is replaced and nothing is left behind.
    writeFileBytes(target, older);
    fs::create_directories(earlier / "in the way");
    result = client.download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::LocalFileError);
    EXPECT_EQ(result.message,
              "Dosya setup.exe.önceki, " + local_.string() + " klasörüne yazılamadı; önceki dosya korundu.");
    EXPECT_TRUE(logged((local_ / "setup.exe.önceki").string() + ": "));
    EXPECT_EQ(readFileBytes(target), older);
    EXPECT_FALSE(navo::keptUnverified(target));
    EXPECT_TRUE(fs::is_directory(earlier / "in the way"));
    files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(local_)) ++files;
    EXPECT_EQ(files, 2u);
}

// A setup that is a link is never followed to keep its earlier version: a download that would copy
// the link's target is refused with a message, and the link, its target and the folder stay as they
// were.
TEST_F(UpdateClientHttp, ALinkInTheSetupsPlaceIsNotFollowed) {
    const fs::path outside = dir_ / "outside.exe";
    writeFileBytes(outside, "a file outside the folder");
    const fs::path target = local_ / "setup.exe";
    fs::create_symlink(outside, target);
    const auto result =
        UpdateClient(at("http", server_.port())).download("close-short", "setup.exe", local_, 0);
    EXPECT_EQ(result.status, TransferStatus::LocalFileError);
    EXPECT_EQ(result.message,
              "setup.exe bir sembolik bağlantı olduğu için önceki sürüm olarak saklanamadı (program "
              "bağlantıları izlemez); indirilen dosya alınmadı; önceki dosya korundu.");
    EXPECT_EQ(navo::transferErrorTitle(result), "Hata...");
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(fs::read_symlink(target), outside);
    EXPECT_EQ(readFileBytes(outside), "a file outside the folder");
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));
}

// The files a cut download leaves: the setup kept unverified (marked) and the last whole setup beside it
// as its earlier version, each with its bytes, so that a test can see them stay as they were.
struct CutSetup {
    explicit CutSetup(const fs::path& target)
        : file(target), mark(navo::unverifiedMark(target)), earlier(navo::earlierVersionFile(target)) {
        writeFileBytes(file, sampleBytes(2000));
        writeFileBytes(mark, "boyutu doğrulanamadı\n");
        writeFileBytes(earlier, sampleBytes(1500) + "older");
    }
    // Whether the three files are there byte for byte, and nothing else in their folder.
    bool unchanged() const {
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
        return files == 3 && readFileBytes(file) == sampleBytes(2000) &&
               readFileBytes(mark) == "boyutu doğrulanamadı\n" &&
               readFileBytes(earlier) == sampleBytes(1500) + "older";
    }
    fs::path file, mark, earlier;
};

// Only a setup is saved as a setup: a final answer 200 with at least one byte, not sent as a web page.
// An empty body, another final answer (a short one too) or a log-in page a redirect led to is refused
// with what came and, where there was one, that the earlier file was kept: the setup kept unverified,
// its mark and the last whole setup beside it stay byte for byte, whatever size the listing gave, and
// nothing is left behind. A whole answer 200 then replaces them all. The size question takes the same
// rule: its answer is no setup's size.
TEST_F(UpdateClientHttp, OnlyASetupIsSavedAsASetup) {
    const UpdateClient client(at("http", server_.port()));
    const fs::path target = local_ / "setup.exe";
    const std::string site = "http://127.0.0.1:" + std::to_string(server_.port());
    const auto pageFrom = [&site](const std::string& path) {
        return "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (" + site + path + ")";
    };
    const std::string page = pageFrom("/page/login.html");
    struct Case {
        const char* folder;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "Sunucudaki kurulum dosyası boş"},
        {"a203", "Sunucu beklenmeyen bir cevap verdi (HTTP 203)"},
        {"a204", "Sunucu beklenmeyen bir cevap verdi (HTTP 204)"},
        {"a206", "Sunucu beklenmeyen bir cevap verdi (HTTP 206)"},
        {"a300", "Sunucu beklenmeyen bir cevap verdi (HTTP 300)"},
        {"a304", "Sunucu beklenmeyen bir cevap verdi (HTTP 304)"},
        {"login", page},
        {"getlogin", page},
        // A portal's log-in page whatever its label: judged by its first bytes.
        {"xhtml", pageFrom("/xhtml/setup.exe")},
        {"octet", pageFrom("/octet/setup.exe")},
        {"plain", pageFrom("/plain/setup.exe")},
        {"notype", pageFrom("/notype/setup.exe")},
        {"bom", pageFrom("/bom/setup.exe")},
        {"comment", pageFrom("/comment/setup.exe")},
        // Coded bytes are not the setup, however the answer is labelled.
        {"gzip", "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)"},
        {"deflate", "Sunucu dosyayı sıkıştırılmış gönderdi (deflate)"},
        {"gzipboth", "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)"},
    };
    for (const auto& c : cases)
        for (const std::uint64_t listed : {0u, 5000u})
            for (const bool earlier : {true, false}) {
                SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(listed) +
                             (earlier ? " earlier" : ""));
                fs::remove_all(local_);
                fs::create_directories(local_);
                const std::optional<CutSetup> cut = earlier ? std::optional<CutSetup>(target) : std::nullopt;
                const auto result = client.download(c.folder, "setup.exe", local_, listed);
                EXPECT_EQ(result.status, TransferStatus::NotASetup);
                EXPECT_EQ(result.message,
                          c.message + (earlier ? "; önceki dosya korundu." : "; dosya alınmadı."));
                EXPECT_EQ(navo::transferErrorTitle(result), "Hata...");
                if (cut)
                    EXPECT_TRUE(cut->unchanged());
                else
                    EXPECT_TRUE(fs::is_empty(local_));
            }
    // HEAD has no body to judge, and a label decides nothing: a page under any label, a web page's too,
    // is listed with its size (the download and the first bytes refuse it); a question that counts the
    // bytes judges them, and coded bytes are refused by either. An empty file is one of size 0.
    struct Question {
        const char* folder;
        std::string head;     // what HEAD's question says; empty: the size, 2187
        std::string counted;  // what a count says
    };
    const Question questions[] = {
        {"login", "", page + "."},
        {"xhtml", "", pageFrom("/xhtml/setup.exe") + "."},
        {"octet", "", pageFrom("/octet/setup.exe") + "."},
        {"plain", "", pageFrom("/plain/setup.exe") + "."},
        {"notype", "", pageFrom("/notype/setup.exe") + "."},
        {"bom", "", pageFrom("/bom/setup.exe") + "."},
        {"comment", "", pageFrom("/comment/setup.exe") + "."},
        {"gzipboth", "Sunucu dosyayı sıkıştırılmış gönderdi (gzip).",
         "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)."},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.folder);
        const auto head = client.fileInfo(q.folder, "setup.exe");
        if (q.head.empty()) {
            ASSERT_TRUE(head.result.ok()) << head.result.message;
            EXPECT_GT(head.size, 2000u);
        } else {
            EXPECT_EQ(head.result.status, TransferStatus::NotASetup);
            EXPECT_EQ(head.result.message, q.head);
        }
        const auto counted = client.countBytes(q.folder, "setup.exe");
        EXPECT_EQ(counted.result.status, TransferStatus::NotASetup);
        EXPECT_EQ(counted.result.message, q.counted);
    }
    EXPECT_EQ(client.fileInfo("a204", "setup.exe").result.message,
              "Sunucu beklenmeyen bir cevap verdi (HTTP 204).");
    const auto listing = client.list("gzipboth", "setup.exe");
    EXPECT_EQ(listing.result.status, TransferStatus::NotASetup);
    EXPECT_TRUE(listing.entries.empty());
    const auto listedPage = client.list("login", "setup.exe");
    ASSERT_TRUE(listedPage.result.ok()) << listedPage.result.message;
    ASSERT_EQ(listedPage.entries.size(), 1u);
    EXPECT_EQ(listedPage.entries[0].bytes, 2200u);
    const auto empty = client.fileInfo("empty", "setup.exe");
    ASSERT_TRUE(empty.result.ok()) << empty.result.message;
    EXPECT_TRUE(empty.sizeKnown);
    EXPECT_EQ(empty.size, 0u);
    // What came is logged, to trace the server's side.
    EXPECT_TRUE(
        logged("/login/setup.exe: sunucunun cevabı 200 (text/html; charset=utf-8), 2200 bayt; kurulum "
               "dosyası olarak alınmadı"));

    // A whole setup takes the place of all three.
    fs::remove_all(local_);
    fs::create_directories(local_);
    const CutSetup cut(target);
    ASSERT_TRUE(client.download("files", "setup.exe", local_, 0).ok());
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));
}

// A setup is known by its format, whatever its label: a body without a setup format's signature in its
// place (a portal's script or meta refresh, a JSON error, "Access denied" with or without a closing NUL or
// end-of-file mark, UTF-16 and UTF-32 texts with or without a byte-order mark, a Cyrillic one among them,
// a page after a no-break space or a vertical tab, a shell-script installer, a pixel server's GIF, a PNG,
// a JPEG, a WebP, PDF documents, unknown binary data) is refused with what came, with the listing's size
// and without one, and changes nothing: after a cut the setup, its mark and the last whole setup stay
// byte for byte. A count refuses it too. A setup of every format taken replaces all three byte for byte.
// A body sent without any length is judged the same.
TEST_F(UpdateClientHttp, ASetupIsBinaryDataWhateverItsLabel) {
    const UpdateClient client(at("http", server_.port()));
    const std::string site = "http://127.0.0.1:" + std::to_string(server_.port());
    const fs::path target = local_ / "setup.exe";
    for (const auto& body : navo::test::refusedBodies()) writeFileBytes(remote_ / body.name, body.bytes);
    for (const auto& body : navo::test::setupBodies()) writeFileBytes(remote_ / body.name, body.bytes);
    const auto fresh = [this] {
        fs::remove_all(local_);
        fs::create_directories(local_);
    };
    for (const auto& body : navo::test::refusedBodies())
        for (const char* label : {"octet", "json", "gif", "none"})
            for (const bool listed : {false, true})
                for (const bool earlier : {true, false}) {
                    SCOPED_TRACE(body.name + " " + label + (listed ? " listed" : "") +
                                 (earlier ? " cut" : ""));
                    fresh();
                    const std::optional<CutSetup> cut =
                        earlier ? std::optional<CutSetup>(target) : std::nullopt;
                    const std::string folder = std::string("typed/") + label + "/" + body.name;
                    const std::string from = site + "/" + folder + "/setup.exe";
                    const auto result =
                        client.download(folder, "setup.exe", local_, listed ? body.bytes.size() : 0);
                    EXPECT_EQ(result.status, TransferStatus::NotASetup);
                    EXPECT_EQ(result.message,
                              navo::withWhatWasKept(navo::bodyInsteadOfSetup(body.kind, from), earlier));
                    EXPECT_EQ(navo::transferErrorTitle(result), "Hata...");
                    if (cut)
                        EXPECT_TRUE(cut->unchanged());
                    else
                        EXPECT_TRUE(fs::is_empty(local_));
                    const auto counted = client.countBytes(folder, "setup.exe");
                    EXPECT_EQ(counted.result.status, TransferStatus::NotASetup);
                }
    fresh();
    EXPECT_EQ(client.download("typed/octet/script.htm", "setup.exe", local_, 2241).message,
              "Sunucu kurulum dosyası yerine bir metin gönderdi (" + site +
                  "/typed/octet/script.htm/setup.exe); dosya alınmadı.");
    EXPECT_EQ(client.download("typed/gif/pixel.gif", "setup.exe", local_, 42).message,
              "Sunucu kurulum dosyası yerine bir resim gönderdi (" + site +
                  "/typed/gif/pixel.gif/setup.exe); dosya alınmadı.");
    EXPECT_EQ(client.download("typed/none/unknown.bin", "setup.exe", local_, 0).message,
              "Sunucunun gönderdiği dosya bir kurulum dosyası değil (" + site +
                  "/typed/none/unknown.bin/setup.exe); dosya alınmadı.");
    // Sent without any length, the body is judged before its length is: nothing is kept unverified.
    for (const auto& body : navo::test::refusedBodies()) {
        SCOPED_TRACE(body.name + " without a length");
        fresh();
        const CutSetup cut(local_ / body.name);
        const auto result = client.download("close", body.name, local_, 0);
        EXPECT_EQ(
            result.message,
            navo::withWhatWasKept(navo::bodyInsteadOfSetup(body.kind, site + "/close/" + body.name), true));
        EXPECT_TRUE(cut.unchanged());
    }
    for (const auto& body : navo::test::setupBodies())
        for (const char* label : {"octet", "json", "gif", "none"}) {
            SCOPED_TRACE(body.name + " " + label);
            fresh();
            const CutSetup cut(target);
            const auto result = client.download(std::string("typed/") + label + "/" + body.name, "setup.exe",
                                                local_, body.bytes.size());
            ASSERT_TRUE(result.ok()) << result.message;
            EXPECT_EQ(readFileBytes(target), body.bytes);
            EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));
        }
}

// Only the fields of the header block label an answer: a chunked body's trailer field that calls a
// gzip setup a web page leaves it a setup, and one that calls a gzip body labelled a web page a file of
// octets leaves it a web page.
TEST_F(UpdateClientHttp, TrailerFieldsAreNoHeaderFields) {
    const UpdateClient client(at("http", server_.port()));
    navo::test::Body gz;
    for (const auto& body : navo::test::setupBodies())
        if (body.name == "setup.gz") gz = body;
    writeFileBytes(remote_ / gz.name, gz.bytes);
    const auto taken = client.download("trailer/octet/" + gz.name, "setup.exe", local_, 0);
    ASSERT_TRUE(taken.ok()) << taken.message;
    EXPECT_EQ(readFileBytes(local_ / "setup.exe"), gz.bytes);
    const auto refused = client.download("trailer/html/" + gz.name, "setup.exe", local_, 0);
    EXPECT_EQ(refused.status, TransferStatus::NotASetup);
    EXPECT_EQ(refused.message, "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (http://127.0.0.1:" +
                                   std::to_string(server_.port()) + "/trailer/html/" + gz.name +
                                   "/setup.exe); önceki dosya korundu.");
    EXPECT_EQ(readFileBytes(local_ / "setup.exe"), gz.bytes);
}

// The first bytes show what the site sends where a size question sees no body: a range of them is
// asked for (its 206 answer taken as 200) and a server that sends the whole file is stopped after them;
// they are judged as a download judges them. An empty file has no range to send (416): it is empty
// when the listing says 0 bytes, else the server is told to have refused the read (the log says so too).
TEST(UpdateClient, TheFirstBytesShowWhatTheSiteSends) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "remote");
    writeFileBytes(dir / "remote" / "big.exe", sampleBytes(3'000'000));
    writeFileBytes(dir / "remote" / "empty.exe", "");
    for (const auto& body : navo::test::refusedBodies())
        writeFileBytes(dir / "remote" / body.name, body.bytes);
    navo::test::LocalServer server;
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir / "remote"));
    const std::string site = "http://127.0.0.1:" + std::to_string(server.port());
    const UpdateClient client(at("http", server.port()));
    std::uint64_t moved = 0;
    navo::TransferEvents events;
    events.progress = [&moved](std::uint64_t done, std::uint64_t) { moved = std::max(moved, done); };
    for (const char* folder :
         {"typed/octet/big.exe", "ranged/octet/big.exe", "ranged/none/big.exe", "ranged/html/big.exe"}) {
        SCOPED_TRACE(folder);
        moved = 0;
        const auto seen = client.checkSetupStart(folder, "NQvz27-setup.exe", 3'000'000u, events);
        EXPECT_TRUE(seen.ok()) << seen.message;
        EXPECT_LT(moved, 1'000'000u);
        EXPECT_EQ(server.requests().back(), "Range: bytes=0-511");
    }
    struct Refused {
        const char* folder;
        TransferStatus status;
        std::string message;
        std::optional<std::uint64_t> listed = 2241u;
    };
    const Refused refused[] = {
        {"typed/octet/script.htm", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir metin gönderdi (" + site + "/typed/octet/script.htm/x.exe)."},
        {"ranged/json/error.json", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir metin gönderdi (" + site + "/ranged/json/error.json/x.exe)."},
        {"ranged/none/utf16.htm", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (" + site +
             "/ranged/none/utf16.htm/x.exe)."},
        {"ranged/octet/install.sh", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir metin gönderdi (" + site + "/ranged/octet/install.sh/x.exe)."},
        // Under a web page's label a text is told as a page, a picture as a picture.
        {"ranged/html/script.htm", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (" + site +
             "/ranged/html/script.htm/x.exe)."},
        {"typed/html/pixel.gif", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir resim gönderdi (" + site + "/typed/html/pixel.gif/x.exe)."},
        {"ranged/octet/pixel.gif", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir resim gönderdi (" + site + "/ranged/octet/pixel.gif/x.exe)."},
        {"typed/gif/pixel.gif", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir resim gönderdi (" + site + "/typed/gif/pixel.gif/x.exe)."},
        {"ranged/none/binary.pdf", TransferStatus::NotASetup,
         "Sunucu kurulum dosyası yerine bir PDF belgesi gönderdi (" + site +
             "/ranged/none/binary.pdf/x.exe)."},
        {"ranged/octet/empty.exe", TransferStatus::NotASetup, "Sunucudaki kurulum dosyası boş.", 0u},
        {"typed/octet/empty.exe", TransferStatus::NotASetup, "Sunucudaki kurulum dosyası boş.", 0u},
        // A range refused for a file listed with bytes in it (or listed without a size) is no empty file.
        {"ranged/octet/empty.exe", TransferStatus::Failed,
         "Sunucu dosyanın ilk baytlarını göndermedi (HTTP 416).", std::nullopt},
        {"range416", TransferStatus::Failed, "Sunucu dosyanın ilk baytlarını göndermedi (HTTP 416).", 2156u},
        {"typed/octet/none.exe", TransferStatus::NotFound, "Dosya sunucuda bulunamadı."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.folder);
        const auto seen = client.checkSetupStart(
            r.folder, r.folder == std::string("range416") ? "big.exe" : "x.exe", r.listed);
        EXPECT_EQ(seen.status, r.status);
        EXPECT_EQ(seen.message, r.message);
        if (r.status == TransferStatus::Failed) {
            EXPECT_EQ(seen.httpStatus, 416u);
            EXPECT_EQ(navo::transferErrorTitle(seen), "HTTP hatası 416");
        }
    }
    EXPECT_TRUE(
        logged("/range416/big.exe: sunucunun cevabı 416, listede 2156 bayt; sunucu dosyanın ilk "
               "baytlarını göndermedi"));
    EXPECT_TRUE(
        logged("/ranged/octet/empty.exe/x.exe: sunucunun cevabı 416, listede 0 bayt; kurulum dosyası boş"));
    const auto forbidden =
        UpdateClient(at("http", server.port())).checkSetupStart("get403", "big.exe", 3'000'000u);
    EXPECT_EQ(forbidden.httpStatus, 403u);
    EXPECT_TRUE(
        logged("/typed/octet/script.htm/x.exe: sunucunun cevabı 200 (application/octet-stream), 2241 bayt "
               "(ilk baytlar); kurulum dosyası olarak alınmadı"));
}

// A proxy that takes the connection and never answers is named: a tunnel's request (https, FTP) and a
// SOCKS handshake are the proxy's alone to answer; a web request it passes on could be the server's to
// answer too, and the message says both. A download keeps what it had, and says so.
TEST(UpdateClient, AProxyThatNeverAnswersIsNamed) {
    const navo::test::ScopedEnvironment noEnvironmentProxy(navo::test::withoutProxies());
    navo::test::TempDir dir;
    navo::test::LocalServer silent;
    ASSERT_TRUE(silent.startSilent());
    const std::string proxyAt = "127.0.0.1:" + std::to_string(silent.port());
    fs::create_directories(dir / "local");
    writeFileBytes(dir / "local" / "setup.exe", "the earlier download");
    struct Case {
        const char* scheme;
        std::string message;
        std::string proxyScheme;
    };
    const std::string silentProxy = "Proxy sunucusu zamanında cevap vermedi (" + proxyAt + ").";
    const Case cases[] = {
        {"http", "Proxy sunucusu (" + proxyAt + ") ya da sunucu zamanında cevap vermedi.", ""},
        {"https", silentProxy, ""},
        {"ftp", silentProxy, ""},
        // A SOCKS proxy takes the connection and never answers its handshake: connected, not answering.
        {"http", silentProxy, "socks5://"},
        {"http", silentProxy, "socks5h://"},
        {"https", silentProxy, "socks4://"},
        {"ftp", silentProxy, "socks4a://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxyScheme + c.scheme);
        UpdateServer settings = at(c.scheme, 1);
        settings.proxy = c.proxyScheme + proxyAt;
        settings.connectTimeout = std::chrono::seconds(2);
        settings.stallTimeout = std::chrono::seconds(1);
        const UpdateClient client(settings);
        const auto connected = client.connect("");
        EXPECT_EQ(connected.status, TransferStatus::ProxyUnreachable);
        EXPECT_EQ(connected.message, c.message);
        EXPECT_EQ(navo::transferErrorTitle(connected), "Bağlantı hatası");
        const auto result = client.download("files", "setup.exe", dir / "local", 5000);
        EXPECT_EQ(result.message, navo::withWhatWasKept(c.message, true));
    }
    EXPECT_EQ(readFileBytes(dir / "local" / "setup.exe"), "the earlier download");
    EXPECT_TRUE(onlyFileIn(dir / "local", "setup.exe"));
}

// A transfer ends once its server has sent nothing for the stall limit, counted from the last byte
// (not averaged over the seconds before it), and says that the earlier file was kept; a transfer that
// keeps moving runs on however long it takes in all.
TEST_F(UpdateClientHttp, ASilentTransferEndsAtItsLimitAfterTheLastByte) {
    UpdateServer settings = at("http", server_.port());
    settings.stallTimeout = std::chrono::seconds(1);
    const UpdateClient client(settings);
    const fs::path target = local_ / "setup.exe";
    struct Case {
        bool earlier;
        const char* message;
    };
    const Case cases[] = {
        {true, "Sunucu zamanında cevap vermedi (zaman aşımı); önceki dosya korundu."},
        {false, "Sunucu zamanında cevap vermedi (zaman aşımı)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        if (c.earlier) writeFileBytes(target, "the earlier download");
        std::uint64_t received = 0;
        auto lastByte = std::chrono::steady_clock::now();
        navo::TransferEvents events;
        events.progress = [&](std::uint64_t done, std::uint64_t) {
            if (done <= received) return;
            received = done;
            lastByte = std::chrono::steady_clock::now();
        };
        const auto result = client.download("stall", "setup.exe", local_, 5000, events);
        const auto silence = std::chrono::steady_clock::now() - lastByte;
        EXPECT_EQ(result.status, TransferStatus::Failed);
        EXPECT_EQ(result.code, 28u);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(received, 2000u);
        EXPECT_GE(silence, std::chrono::milliseconds(900));
        EXPECT_LT(silence, std::chrono::milliseconds(3000));
        if (c.earlier) {
            EXPECT_EQ(readFileBytes(target), "the earlier download");
            EXPECT_TRUE(onlyFileIn(local_, "setup.exe"));
            fs::remove(target);
        }
        EXPECT_TRUE(fs::is_empty(local_));
    }
    // 500 bytes every 0.2 s: about two seconds in all, never a second without a byte.
    const auto result = client.download("slow", "setup.exe", local_, 5000);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(readFileBytes(target), sampleBytes(5000));
    EXPECT_TRUE(logged("/stall/setup.exe: 1000 ms boyunca veri gelmedi (2000 bayt aktarılmıştı)"));
}

// A site that refuses HEAD (405, 501) is read with GET: the size, announced by the GET, and the date.
TEST_F(UpdateClientHttp, ASiteThatRefusesHeadIsReadWithGet) {
    const UpdateClient client(at("http", server_.port()));
    for (const char* folder : {"nohead", "nohead501"}) {
        SCOPED_TRACE(folder);
        const auto info = client.fileInfo(folder, "setup.exe");
        ASSERT_TRUE(info.result.ok()) << info.result.message;
        EXPECT_EQ(info.size, 5000u);
        EXPECT_TRUE(info.sizeKnown);
        EXPECT_TRUE(info.counted);
        EXPECT_TRUE(info.modified.has_value());
        const auto listing = client.list(folder, "setup.exe");
        ASSERT_EQ(listing.entries.size(), 1u);
        EXPECT_EQ(listing.entries[0].bytes, 5000u);
        EXPECT_TRUE(listing.entries[0].date.has_value());
        EXPECT_EQ(client.fileInfo(folder, "none.exe").result.status, TransferStatus::NotFound);
    }
}

// An account written into the address reaches the server but never the log, which only its owner
// may read; a refused account is told as a refused log-in.
TEST_F(UpdateClientHttp, AnAccountInTheAddressStaysOutOfTheLog) {
    const fs::path log = dir_ / "private.log";
    writeFileBytes(log, "an earlier log\r\n");
    fs::permissions(
        log, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    UpdateServer settings = at("http", server_.port());
    settings.logFile = log;
    settings.address = "http://upd:pw@127.0.0.1:" + std::to_string(server_.port());
    const UpdateClient client(settings);
    ASSERT_TRUE(client.download("auth", "setup.exe", local_, 0).ok());
    EXPECT_EQ(client.fileInfo("auth", "none.exe").result.status, TransferStatus::NotFound);
    EXPECT_EQ(client.download("short", "setup.exe", local_, 0).status, TransferStatus::Incomplete);

    settings.address = "http://upd:wrong-pw@127.0.0.1:" + std::to_string(server_.port());
    const auto refused = UpdateClient(settings).fileInfo("auth", "setup.exe");
    EXPECT_EQ(refused.result.status, TransferStatus::LoginDenied);
    EXPECT_EQ(refused.result.message, "Sunucu kullanıcı adını ya da parolayı kabul etmedi.");
    settings.address = "htp://upd:pw@x";
    EXPECT_EQ(UpdateClient(settings).connect("").message, "Geçersiz sunucu adresi: htp://x");

    const std::string text = readFileBytes(log);
    EXPECT_NE(text.find("http://127.0.0.1:" + std::to_string(server_.port()) + "/auth/none.exe"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("/short/setup.exe: Transferred a partial file"), std::string::npos) << text;
    EXPECT_EQ(text.find("pw@"), std::string::npos) << text;
    EXPECT_EQ(text.find("upd:"), std::string::npos) << text;
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // The account runs to the address's last "@"; whatever stands before it never shows, also where
    // the "@" could be a folder's and the address is refused.
    struct Case {
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        {"http://upd:pw@host/x/", "http://host/x/"},
        {"upd:pw@host:21", "host:21"},
        {"upd:p://w@host", "host"},
        {"ftp://a@b:p@w@host/p@x", "ftp://x"},  // refused, and shown so
        {"https://host/a@b", "https://b"},
        {"host", "host"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::withoutAccount(c.address), c.shown) << c.address;
    EXPECT_EQ(navo::withoutAccounts("x: http://u:p#?@h/a -> ftp://v@g:21/b; done"),
              "x: http://h/a -> ftp://g:21/b; done");
}

// Accounts holding "#", "?", "/", "@", "%" and ":" are read whole, reach the server as user and
// password, and show in no log line or message; an account that cannot be read is refused with the
// address shown without it, before anything is logged.
TEST(UpdateClient, EveryWrittenAccountLogsInAndStaysPrivate) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "setup.exe", sampleBytes(3000));
    navo::test::LocalServer server;
    server.acceptAccounts(navo::test::serverAccounts());
    ASSERT_TRUE(server.startHttp(dir.path()));
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    for (const auto& account : navo::test::writtenAccounts()) {
        SCOPED_TRACE(account.written);
        const auto taken = navo::takeAccount("http://" + account.written + "@" + host + "/x");
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->address, "http://" + host + "/x");
        EXPECT_EQ(taken->user, account.user);
        EXPECT_EQ(taken->password, account.password);

        const fs::path log =
            dir / ("log-" + std::to_string(&account - &navo::test::writtenAccounts()[0]) + ".log");
        UpdateServer settings = at("http", server.port());
        settings.logFile = log;
        settings.address = "http://" + account.written + "@" + host;
        const UpdateClient client(settings);
        std::vector<std::string> said;
        navo::TransferEvents events;
        events.status = [&said](std::string_view text) { said.emplace_back(text); };
        const auto info = client.fileInfo("auth", "setup.exe", events);
        ASSERT_TRUE(info.result.ok()) << info.result.message;
        EXPECT_EQ(info.size, 3000u);
        const auto local = dir / "local";
        const auto got = client.download("auth", "setup.exe", local, 0, events);
        ASSERT_TRUE(got.ok()) << got.message;
        EXPECT_EQ(readFileBytes(local / "setup.exe"), sampleBytes(3000));
        const auto missing = client.fileInfo("auth", "none.exe", events);  // logged
        EXPECT_EQ(missing.result.status, TransferStatus::NotFound);
        said.push_back(missing.result.message);
        said.push_back(*client.urlOf("auth", "setup.exe"));
        said.push_back(readFileBytes(log));
        EXPECT_NE(said.back().find(host + "/auth/none.exe"), std::string::npos) << said.back();
        const std::string written = account.written.substr(account.written.find(':') + 1);
        for (const auto& text : said) {
            EXPECT_EQ(text.find(account.password), std::string::npos) << text;
            EXPECT_EQ(text.find(written), std::string::npos) << text;
            EXPECT_EQ(text.find("@127"), std::string::npos) << text;
        }
    }

    // An escape that gives a zero byte cannot be handed over: the address is refused, nothing logged.
    UpdateServer settings = at("http", server.port());
    settings.logFile = dir / "refused.log";
    settings.address = "http://upd:pa%00ss%23x@" + host;
    EXPECT_FALSE(navo::takeAccount(settings.address));
    const auto refused = UpdateClient(settings).connect("");
    EXPECT_EQ(refused.status, TransferStatus::BadName);
    EXPECT_EQ(refused.message, "Geçersiz sunucu adresi: http://" + host);
    EXPECT_FALSE(fs::exists(settings.logFile));

    // A web server that refuses the account refuses the connection.
    settings.address = "http://upd:wrong@" + host;
    EXPECT_EQ(UpdateClient(settings).connect("auth").status, TransferStatus::LoginDenied);

    // The account fields win over the address's, as a pair.
    settings.address = "http://upd:wrong@" + host;
    settings.user = "upd";
    settings.password = "pw";
    EXPECT_TRUE(UpdateClient(settings).fileInfo("auth", "setup.exe").result.ok());
}

// Every address has one reading or none: an account before its last "@", or a refusal where that "@"
// could be a folder's, a query's or a fragment's, or leaves no host, or where a query, a fragment or a
// backslash follows the host; the transfer reaches the address's own host and folder, never a host
// taken from a folder, a query or a fragment, nor a page in the setup's place. A refused address is
// shown without what stands before its last "@", with the line that says why and where the account
// goes, by every transfer alike, and nothing is asked of any server (the server sees no connection)
// or logged.
TEST(UpdateClient, AnAddressIsReadOneWayOrRefused) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "setup.exe", sampleBytes(3000));
    navo::test::LocalServer server;
    server.acceptAccounts(navo::test::serverAccounts());
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir.path()));
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    const std::string fieldsLines =
        "\nHesap (kullanıcı adı ve parola) \"Kullanıcı\" ve \"Parola\" alanlarına yazılır; \"Parola\" "
        "alanında her işaret kullanılabilir.\nAdrese yazılan bir hesapta \"/\", \"?\", \"#\" ve \"\\\" "
        "işaretleri \"%2F\", \"%3F\", \"%23\", \"%5C\" olarak, klasör adındaki \"@\" işareti \"%40\" "
        "olarak yazılır.";
    for (const auto& a : navo::test::readAddresses(host)) {
        SCOPED_TRACE(a.written);
        UpdateServer settings = at("http", server.port());
        settings.logFile = dir / "address.log";
        settings.address = a.written;
        const UpdateClient client(settings);
        const auto taken = navo::takeAccount(a.written);
        if (a.refused) {
            EXPECT_FALSE(taken);
            using navo::test::Refusal;
            const bool accountLines =
                a.why != Refusal::NotAFolder || a.written.find('@') != std::string::npos;
            const std::string message =
                "Geçersiz sunucu adresi: " + a.address +
                (a.why == Refusal::NoHost ? "\nSon \"@\" işaretinden sonra sunucu adı yok." : "") +
                (a.why == Refusal::NotAFolder
                     ? "\nSunucu adresi bir klasör adresidir; \"?\", \"#\" ve \"\\\" içeremez."
                     : "") +
                (accountLines ? fieldsLines : "");
            const auto asked = server.requests().size();
            EXPECT_EQ(navo::invalidAddressMessage(a.written), message);
            EXPECT_EQ(navo::withoutAccount(a.written), a.address);
            EXPECT_FALSE(navo::accountIntoFields({a.written, "", ""}));
            EXPECT_FALSE(navo::accountIntoFields({a.written, "navo", "gizli"}));
            writeFileBytes(dir / "upload.exe", "x");
            for (const auto& r : {client.connect(""), client.list("", "setup.exe").result,
                                  client.fileInfo("files", "setup.exe").result,
                                  client.download("", "setup.exe", dir / "local", 0),
                                  client.upload(dir / "upload.exe", "")}) {
                EXPECT_EQ(r.status, TransferStatus::BadName);
                EXPECT_EQ(r.message, message);
            }
            EXPECT_FALSE(fs::exists(dir / "local" / "setup.exe"));
            EXPECT_FALSE(fs::exists(settings.logFile));
            EXPECT_EQ(server.requests().size(), asked);
            continue;
        }
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->address, a.address);
        EXPECT_EQ(taken->user, a.user);
        EXPECT_EQ(taken->password, a.password);
        EXPECT_EQ(navo::withoutAccount(a.written), a.address);
        const auto asked = server.requests().size();
        const auto got = client.download("", "setup.exe", dir / "local", 0);
        ASSERT_TRUE(got.ok()) << got.message;
        EXPECT_GT(server.requests().size(), asked);
        EXPECT_EQ(readFileBytes(dir / "local" / "setup.exe"), sampleBytes(3000));
        fs::remove(dir / "local" / "setup.exe");
    }
    // An address that is no address at all gets no line on accounts.
    EXPECT_EQ(navo::invalidAddressMessage("htp://x"), "Geçersiz sunucu adresi: htp://x");
    EXPECT_EQ(navo::invalidAddressMessage("http://upd:%00@x"), "Geçersiz sunucu adresi: http://x");
    EXPECT_EQ(navo::invalidAddressMessage("http://u:p?w@x?a@b", navo::AccountPlace::Address),
              "Geçersiz sunucu adresi: http://b\nAdrese yazılan bir hesapta \"/\", \"?\", \"#\" ve \"\\\" "
              "işaretleri \"%2F\", \"%3F\", \"%23\", \"%5C\" olarak, klasör adındaki \"@\" işareti \"%40\" "
              "olarak yazılır.");
    // A file name that leaves its folder is still a bad name, not a bad address.
    UpdateServer plain = at("http", server.port());
    EXPECT_EQ(UpdateClient(plain).download("files", "../x.exe", dir / "local", 0).message,
              "Geçersiz dosya adı: ../x.exe");
}

// An FTP server takes the account from the address as well, whatever characters its password holds.
TEST(UpdateClient, FtpTakesTheWrittenAccount) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "home" / "public_html");
    writeFileBytes(dir / "home" / "public_html" / "NQvz27-setup.exe", sampleBytes(2000));
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startFtp(dir / "home", "upd", "T#?/@%:x"));
    UpdateServer settings = at("ftp", server.port());
    settings.logFile = dir / "ftp.log";
    settings.address = "ftp://upd:T%23%3F%2F@%:x@127.0.0.1:" + std::to_string(server.port());
    const UpdateClient client(settings);
    const auto listing = client.list("public_html", "NQvz27-setup.exe");
    ASSERT_TRUE(listing.result.ok()) << listing.result.message;
    ASSERT_EQ(listing.entries.size(), 1u);
    const auto got = client.download("public_html", "NQvz27-setup.exe", dir / "local", 0);
    ASSERT_TRUE(got.ok()) << got.message;
    EXPECT_EQ(client.fileInfo("public_html", "none.exe").result.status, TransferStatus::NotFound);
    const std::string text = readFileBytes(settings.logFile);
    EXPECT_NE(text.find("/public_html/none.exe"), std::string::npos) << text;
    EXPECT_EQ(text.find("T#?"), std::string::npos) << text;
}

TEST(UpdateClient, RefusesOtherSchemesAndReportsADeadServer) {
    UpdateServer server;
    server.logFile = testLog();
    server.address = "file:///etc";
    EXPECT_EQ(UpdateClient(server).connect("").status, TransferStatus::BadName);
    server.address = "127.0.0.1:1";
    server.useHttp = true;
    const UpdateClient client(server);
    EXPECT_EQ(*client.urlOf("/pub dir", "a b.exe"), "http://127.0.0.1:1/pub%20dir/a%20b.exe");
    EXPECT_FALSE(client.urlOf("pub", "../x"));
    const auto result = client.connect("");
    EXPECT_EQ(result.status, TransferStatus::Failed);
    EXPECT_EQ(result.code, 7u);  // could not connect
    EXPECT_EQ(result.message, "Sunucuya bağlanılamadı.");
    server.useHttp = false;
    EXPECT_EQ(*UpdateClient(server).urlOf("/pub", "x.exe"), "ftp://127.0.0.1:1/%2Fpub/x.exe");
    EXPECT_EQ(*UpdateClient(server).urlOf("public_html"), "ftp://127.0.0.1:1/public_html/");
}

TEST(UpdateClient, HttpsChecksTheCertificate) {
    navo::test::TempDir dir;
    ASSERT_TRUE(navo::test::makeTestCertificates(dir.path()));
    writeFileBytes(dir / "setup.exe", sampleBytes(3000));
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startHttps(dir.path(), dir / "server.pem", dir / "server.key"));

    UpdateServer settings = at("https", server.port());
    auto info = UpdateClient(settings).fileInfo("files", "setup.exe");
    EXPECT_EQ(info.result.status, TransferStatus::Failed);
    EXPECT_EQ(info.result.code, 60u);  // the peer's certificate is not trusted

    settings.extraCaFile = dir / "ca.pem";
    info = UpdateClient(settings).fileInfo("files", "setup.exe");
    ASSERT_TRUE(info.result.ok()) << info.result.message;
    EXPECT_EQ(info.size, 3000u);

    // A redirect from https to http is not followed.
    fs::create_directory(dir / "local");
    const auto result = UpdateClient(settings).download("to-http", "setup.exe", dir / "local", 0);
    EXPECT_EQ(result.status, TransferStatus::Failed);
    EXPECT_EQ(result.code, 1u);  // unsupported protocol
    EXPECT_EQ(result.message, "Sunucu, programın kullanmadığı bir bağlantı türüne yönlendirdi.");
    EXPECT_TRUE(fs::is_empty(dir / "local"));
}

// What a server did, said as it happened: a server that does not answer in HTTP (an FTP server typed
// with http://) is no refused redirect; an FTP 550 is a refused request whose own line says why (no
// file, no permission); a server that echoes the password in that line does not put it on the screen,
// as typed into the field or as escaped into the address.
TEST(UpdateClient, MessagesSayWhatTheServerDid) {
    navo::test::TempDir dir;
    navo::test::LocalServer ftp;
    const std::string password = "Gizli#P?w";
    ASSERT_TRUE(ftp.startFtp(dir.path(), "upd", password, "echo"));
    const std::string host = "127.0.0.1:" + std::to_string(ftp.port());

    UpdateServer typedHttp = at("http", ftp.port());
    for (const auto& result : {UpdateClient(typedHttp).connect(""),
                               UpdateClient(typedHttp).download("", "setup.exe", dir / "local", 0)}) {
        EXPECT_EQ(result.status, TransferStatus::Failed);
        EXPECT_EQ(result.code, 1u);
        EXPECT_EQ(result.message, "Sunucu HTTP ile cevap vermedi; adresi ya da protokolü denetleyin.");
        EXPECT_EQ(navo::transferErrorTitle(result), "Bağlantı hatası");
    }

    UpdateServer typed = at("ftp", ftp.port());
    typed.user = "upd";
    typed.password = password;
    UpdateServer written = at("ftp", ftp.port());
    written.address = "ftp://upd:Gizli%23P%3Fw@" + host;
    for (const auto& settings : {typed, written}) {
        SCOPED_TRACE(settings.address);
        const auto refused = UpdateClient(settings).fileInfo("", "none.exe").result;
        EXPECT_EQ(refused.ftpReply, 550u);
        EXPECT_EQ(navo::transferErrorTitle(refused), "FTP hatası 550");
        EXPECT_EQ(
            refused.message,
            "Sunucu isteği reddetti (550).\nSunucunun cevabı: 550 No none.exe here for the password *** "
            "(***).");
    }
}

TEST(UpdateClient, FtpListsDownloadsUploadsAndDeletes) {
    navo::test::TempDir dir;
    const fs::path home = dir / "home";
    fs::create_directories(home / "public_html" / "old");
    fs::create_directories(dir / "local");
    writeFileBytes(home / "public_html" / "NQvz27-setup.exe", sampleBytes(7000));
    writeFileBytes(home / "public_html" / "readme.txt", "x");
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startFtp(home, "navo", "p[ss"));

    UpdateServer settings = at("ftp", server.port());
    settings.user = "navo";
    settings.password = "wrong";
    EXPECT_FALSE(UpdateClient(settings).connect("public_html").ok());
    settings.password = "p[ss";
    settings.address = "127.0.0.1:" + std::to_string(server.port());  // ftp when no scheme is given
    const UpdateClient client(settings);
    ASSERT_TRUE(client.connect("public_html").ok());

    const auto listing = client.list("public_html", "");
    ASSERT_TRUE(listing.result.ok()) << listing.result.message;
    ASSERT_EQ(listing.entries.size(), 3u);
    const auto setup = std::find_if(listing.entries.begin(), listing.entries.end(),
                                    [](const navo::DirEntry& e) { return e.name == "NQvz27-setup.exe"; });
    ASSERT_NE(setup, listing.entries.end());
    EXPECT_EQ(setup->bytes, 7000u);
    EXPECT_EQ(setup->attributes, "A");
    EXPECT_TRUE(setup->date.has_value());
    const auto info = client.fileInfo("public_html", "NQvz27-setup.exe");
    ASSERT_TRUE(info.result.ok()) << info.result.message;
    EXPECT_EQ(info.size, 7000u);
    EXPECT_TRUE(info.modified.has_value());

    ASSERT_TRUE(client.download("public_html", "NQvz27-setup.exe", dir / "local", 7000).ok());
    EXPECT_EQ(readFileBytes(dir / "local" / "NQvz27-setup.exe"), sampleBytes(7000));

    writeFileBytes(dir / "local" / "up.bin", sampleBytes(4000));
    ASSERT_TRUE(client.upload(dir / "local" / "up.bin", "public_html").ok());
    EXPECT_EQ(readFileBytes(home / "public_html" / "up.bin"), sampleBytes(4000));
    ASSERT_TRUE(client.deleteRemoteFile("public_html", "up.bin").ok());
    EXPECT_FALSE(fs::exists(home / "public_html" / "up.bin"));
    ASSERT_TRUE(client.createRemoteFolder("public_html", "new").ok());
    EXPECT_TRUE(fs::is_directory(home / "public_html" / "new"));
    ASSERT_TRUE(client.removeRemoteFolder("public_html", "old").ok());
    EXPECT_FALSE(fs::exists(home / "public_html" / "old"));
    EXPECT_EQ(client.deleteRemoteFile("public_html", "none.exe").status, TransferStatus::Failed);

    // An FTP server's refusal is told by its reply code, with the server's own words after ours; with
    // an earlier file, that it was kept.
    for (const std::uint64_t listed : {0u, 7000u}) {
        SCOPED_TRACE(listed);
        const auto missing = client.download("public_html", "none.exe", dir / "local", listed);
        EXPECT_EQ(missing.status, TransferStatus::NotFound);
        EXPECT_EQ(missing.ftpReply, 550u);
        EXPECT_EQ(missing.httpStatus, 0u);
        EXPECT_EQ(navo::transferErrorTitle(missing), "FTP hatası 550");
        EXPECT_EQ(missing.message.rfind("Sunucu isteği reddetti (550).\nSunucunun cevabı: 550 ", 0), 0u)
            << missing.message;
    }
    writeFileBytes(dir / "local" / "none.exe", "earlier");
    const auto kept = client.download("public_html", "none.exe", dir / "local", 7000);
    EXPECT_EQ(
        kept.message.rfind("Sunucu isteği reddetti (550); önceki dosya korundu.\nSunucunun cevabı: 550 ", 0),
        0u)
        << kept.message;
    EXPECT_EQ(readFileBytes(dir / "local" / "none.exe"), "earlier");
    settings.password = "wrong";
    const auto denied = UpdateClient(settings).connect("public_html");
    EXPECT_EQ(navo::transferErrorTitle(denied), "FTP hatası 530");
    EXPECT_EQ(denied.message.rfind(
                  "Sunucu kullanıcı adını ya da parolayı kabul etmedi.\nSunucunun cevabı: 530 ", 0),
              0u)
        << denied.message;
    EXPECT_EQ(denied.message.find("wrong"), std::string::npos);
    settings.password = "p[ss";

    UpdateServer http = settings;
    http.useHttp = true;
    EXPECT_EQ(UpdateClient(http).upload(dir / "local" / "up.bin", "x").status, TransferStatus::NotSupported);
}

TEST(UpdateClient, FtpWithoutMachineListingGivesTheSameSetupEntryAndFile) {
    navo::test::TempDir dir;
    const fs::path home = dir / "home";
    fs::create_directories(home / "public_html" / "old");
    writeFileBytes(home / "public_html" / "NQvz27-setup.exe", sampleBytes(7000));
    writeFileBytes(home / "public_html" / "readme.txt", "x");
    navo::test::LocalServer machine;
    ASSERT_TRUE(machine.startFtp(home, "navo", "gizli"));
    UpdateServer settings = at("ftp", machine.port());
    settings.user = "navo";
    settings.password = "gizli";
    const auto withMachineListing = UpdateClient(settings).list("public_html", "NQvz27-setup.exe");
    ASSERT_TRUE(withMachineListing.result.ok()) << withMachineListing.result.message;
    const auto setupOf = [](const navo::RemoteListing& listing) {
        const auto it = std::find_if(listing.entries.begin(), listing.entries.end(),
                                     [](const navo::DirEntry& e) { return e.name == "NQvz27-setup.exe"; });
        return it == listing.entries.end() ? std::optional<navo::DirEntry>() : *it;
    };
    ASSERT_TRUE(setupOf(withMachineListing));

    for (const char* mode : {"nomlsd", "dos"}) {
        SCOPED_TRACE(mode);
        navo::test::LocalServer plain;
        ASSERT_TRUE(plain.startFtp(home, "navo", "gizli", mode));
        UpdateServer other = settings;
        other.address = "ftp://127.0.0.1:" + std::to_string(plain.port());
        const UpdateClient client(other);
        const auto listing = client.list("public_html", "NQvz27-setup.exe");
        ASSERT_TRUE(listing.result.ok()) << listing.result.message;
        ASSERT_EQ(listing.entries.size(), 3u);
        EXPECT_EQ(setupOf(listing), setupOf(withMachineListing));  // size, date and time to the second
        const auto folder = std::find_if(listing.entries.begin(), listing.entries.end(),
                                         [](const navo::DirEntry& e) { return e.name == "old"; });
        ASSERT_NE(folder, listing.entries.end());
        EXPECT_TRUE(folder->isFolder());
        const fs::path local = dir / mode;
        ASSERT_TRUE(client.download("public_html", "NQvz27-setup.exe", local, 7000).ok());
        EXPECT_EQ(readFileBytes(local / "NQvz27-setup.exe"), sampleBytes(7000));
    }
}

TEST(UpdateClient, AListingThatNeverEndsIsRefused) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "home" / "public_html");
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startFtp(dir / "home", "navo", "gizli", "endless"));
    UpdateServer settings = at("ftp", server.port());
    settings.user = "navo";
    settings.password = "gizli";
    settings.logFile = dir / "navo-qvz.log";
    settings.listingLimits.bytes = 2 * 1024 * 1024;
    std::uint64_t received = 0;
    navo::TransferEvents events;
    events.progress = [&received](std::uint64_t done, std::uint64_t) { received = done; };
    const auto listing = UpdateClient(settings).list("public_html", "NQvz27-setup.exe", events);
    EXPECT_EQ(listing.result.status, TransferStatus::TooLarge);
    EXPECT_EQ(listing.result.message, "Sunucunun klasör listesi çok büyük; okuma durduruldu.");
    EXPECT_TRUE(listing.entries.empty());
    // The transfer stopped at the bound: no more than the bound and one block beyond it was taken.
    EXPECT_LE(received, settings.listingLimits.bytes + 1024 * 1024);
}

TEST(UpdateClient, FailuresAreToldInTurkishAndLoggedInFull) {
    navo::test::TempDir dir;
    UpdateServer server;
    server.address = "http://127.0.0.1:1";
    server.logFile = dir / "navo-qvz.log";
    const auto refused = UpdateClient(server).connect("");
    EXPECT_EQ(refused.message, "Sunucuya bağlanılamadı.");
    EXPECT_EQ(refused.httpStatus, 0u);
    EXPECT_EQ(navo::transferErrorTitle(refused), "Bağlantı hatası");
    const std::string log = readFileBytes(dir / "navo-qvz.log");
    EXPECT_NE(log.find("http://127.0.0.1:1/: Couldn't connect to server (libcurl 7)"), std::string::npos)
        << log;

    struct Case {
        std::uint32_t code;
        const char* text;
    };
    const Case cases[] = {
        {6, "Sunucunun adı çözümlenemedi. Adresi ve internet bağlantınızı kontrol ediniz."},
        {28, "Sunucu zamanında cevap vermedi (zaman aşımı)."},
        {60, "Sunucunun sertifikası doğrulanamadı; güvenli olmayan bağlantı kurulmadı."},
        {67, "Sunucu kullanıcı adını ya da parolayı kabul etmedi."},
        {78, "Dosya sunucuda bulunamadı."},
        {18, "Aktarım yarıda kesildi; dosya eksik alındı."},
        {56, "Sunucudan veri alınamadı; bağlantı kesildi."},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::XINETERRORMSG(c.code), c.text) << c.code;
}

// libcurl is loaded by the first transfer, not with the program. When it cannot be loaded, every
// operation fails with the Turkish message instead of crashing, the loader's reason is logged, and
// a download leaves nothing behind. The installed library still loads and serves.
TEST(UpdateClient, AMissingLibcurlIsToldInTurkishAndLogged) {
    navo::test::TempDir dir;
    fs::create_directory(dir / "local");
    writeFileBytes(dir / "upload.exe", "bytes");
    UpdateServer server;
    server.address = "ftp://127.0.0.1:1";
    server.logFile = dir / "navo-qvz.log";
    server.curlLibrary = "libnavo-no-such-curl.so.4";
    const UpdateClient client(server);
    const navo::TransferResult results[] = {
        client.connect(""),
        client.fileInfo("pub", "setup.exe").result,
        client.list("pub", "setup.exe").result,
        client.countBytes("pub", "setup.exe").result,
        client.fetch("pub", "index.html", 1000).result,
        client.download("pub", "setup.exe", dir / "local", 0),
        client.upload(dir / "upload.exe", "pub"),
        client.deleteRemoteFile("pub", "setup.exe"),
    };
    for (const auto& r : results) {
        EXPECT_EQ(r.status, TransferStatus::Failed);
        EXPECT_EQ(r.message, navo::kCurlMissing);
    }
    EXPECT_TRUE(fs::is_empty(dir / "local"));
    const std::string log = readFileBytes(dir / "navo-qvz.log");
    EXPECT_NE(log.find("libnavo-no-such-curl.so.4 yüklenemedi: "), std::string::npos) << log;

    const navo::CurlLoad& installed = navo::loadCurl(navo::kCurlLibraryFile);
    ASSERT_TRUE(installed.functions) << installed.failure;
    EXPECT_EQ(&navo::loadCurl(navo::kCurlLibraryFile), &installed);  // loaded once
}

// The client needs libcurl 7.85 (protocol lists by name): an older one is refused at load, and an
// option the library refuses stops the transfer before anything is sent.
TEST(UpdateClient, AnOldLibcurlOrARefusedOptionStopsTheTransfer) {
    EXPECT_FALSE(navo::curlVersionUsable(0x075400));
    EXPECT_TRUE(navo::curlVersionUsable(0x075500));
    EXPECT_TRUE(navo::curlVersionUsable(0x080000));

    navo::test::TempDir dir;
    UpdateServer server;
    server.address = "http://127.0.0.1:1";
    server.logFile = dir / "navo-qvz.log";
    server.curlLibrary = NAVO_FAKE_CURL_OLD;
    const navo::CurlLoad& old = navo::loadCurl(server.curlLibrary);
    EXPECT_FALSE(old.functions);
    EXPECT_TRUE(old.tooOld);
    auto result = UpdateClient(server).connect("");
    EXPECT_EQ(result.status, TransferStatus::Failed);
    EXPECT_EQ(result.message,
              "İnternet aktarım kitaplığı (libcurl) çok eski (en az 7.85 gerekir); güncelleme yapılamıyor.");
    EXPECT_TRUE(navo::libraryUnavailable(result));

    server.curlLibrary = NAVO_FAKE_CURL_REFUSING;  // refuses CURLOPT_PROTOCOLS_STR, then "performs"
    fs::create_directory(dir / "local");
    const UpdateClient refusing(server);
    for (const auto& r : {refusing.connect(""), refusing.fileInfo("x", "setup.exe").result,
                          refusing.download("x", "setup.exe", dir / "local", 0)}) {
        EXPECT_EQ(r.status, TransferStatus::Failed);
        EXPECT_EQ(r.message, "İnternet aktarım kitaplığı bir ayarı kabul etmedi; aktarım yapılmadı.");
        EXPECT_FALSE(navo::libraryUnavailable(r));
    }
    EXPECT_TRUE(fs::is_empty(dir / "local"));
    const std::string log = readFileBytes(dir / "navo-qvz.log");
    EXPECT_NE(log.find("çok eski; en az 7.85 gerekir"), std::string::npos) << log;
    EXPECT_NE(log.find("libcurl seçenek " + std::to_string(CURLOPT_PROTOCOLS_STR) + " değerini reddetti"),
              std::string::npos)
        << log;
}

// An FTP server's emptied setup is listed as 0 bytes and is no setup: its download is refused and the
// setup kept unverified, its mark and the last whole setup stay byte for byte; a whole one, whose
// transfer the server reports complete, is taken.
TEST(UpdateClient, AnEmptiedFtpSetupIsNoSetup) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "home" / "public_html");
    fs::create_directories(dir / "local");
    writeFileBytes(dir / "home" / "public_html" / "NQvz27-setup.exe", "");
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startFtp(dir / "home", "navo", "gizli"));
    const UpdateClient client(ftpAt(server.port()));
    const auto listing = client.list("public_html", "NQvz27-setup.exe");
    ASSERT_TRUE(listing.result.ok()) << listing.result.message;
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].bytes, 0u);

    const CutSetup cut(dir / "local" / "NQvz27-setup.exe");
    for (const std::uint64_t listed : {0u, 5000u}) {
        const auto result = client.download("public_html", "NQvz27-setup.exe", dir / "local", listed);
        EXPECT_EQ(result.status, TransferStatus::NotASetup) << result.message;
        EXPECT_EQ(result.message, "Sunucudaki kurulum dosyası boş; önceki dosya korundu.");
        EXPECT_TRUE(cut.unchanged());
    }
    writeFileBytes(dir / "home" / "public_html" / "NQvz27-setup.exe", sampleBytes(3000));
    ASSERT_TRUE(client.download("public_html", "NQvz27-setup.exe", dir / "local", 0).ok());
    EXPECT_EQ(readFileBytes(cut.file), sampleBytes(3000));
    EXPECT_TRUE(onlyFileIn(dir / "local", "NQvz27-setup.exe"));
}

// Over FTP a setup is known by its format as over HTTP: anything else in its place is refused with what
// came (after a cut with everything kept), with the listing's size and without one, a setup of every
// format taken byte for byte (it replaces a cut one, its mark and its earlier version); the first bytes
// of a large setup are read and the transfer stopped after them.
TEST(UpdateClient, AnFtpSetupIsBinaryData) {
    navo::test::TempDir dir;
    const fs::path remote = dir / "home" / "public_html";
    fs::create_directories(remote);
    for (const auto& body : navo::test::refusedBodies()) writeFileBytes(remote / body.name, body.bytes);
    for (const auto& body : navo::test::setupBodies()) writeFileBytes(remote / body.name, body.bytes);
    writeFileBytes(remote / "big.exe", sampleBytes(3'000'000));
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startFtp(dir / "home", "navo", "gizli"));
    const UpdateClient client(ftpAt(server.port()));
    const std::string site = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/public_html/";
    for (const auto& body : navo::test::refusedBodies())
        for (const bool listed : {false, true}) {
            SCOPED_TRACE(body.name + (listed ? " listed" : ""));
            const fs::path local = dir / ("local-" + body.name);
            fs::remove_all(local);
            fs::create_directories(local);
            const CutSetup cut(local / body.name);
            const auto result =
                client.download("public_html", body.name, local, listed ? body.bytes.size() : 0);
            EXPECT_EQ(result.status, TransferStatus::NotASetup);
            EXPECT_EQ(result.message,
                      navo::withWhatWasKept(navo::bodyInsteadOfSetup(body.kind, site + body.name), true));
            EXPECT_TRUE(cut.unchanged());
            const auto seen = client.checkSetupStart("public_html", body.name, body.bytes.size());
            EXPECT_EQ(seen.status, TransferStatus::NotASetup);
            EXPECT_EQ(seen.message, navo::bodyInsteadOfSetup(body.kind, site + body.name));
        }
    fs::create_directories(dir / "local");
    for (const auto& body : navo::test::setupBodies())
        for (const bool listed : {false, true}) {
            SCOPED_TRACE(body.name + (listed ? " listed" : ""));
            const CutSetup cut(dir / "local" / body.name);
            const auto result =
                client.download("public_html", body.name, dir / "local", listed ? body.bytes.size() : 0);
            ASSERT_TRUE(result.ok()) << result.message;
            EXPECT_EQ(readFileBytes(dir / "local" / body.name), body.bytes);
            EXPECT_FALSE(fs::exists(cut.mark));
            EXPECT_FALSE(fs::exists(cut.earlier));
            EXPECT_TRUE(client.checkSetupStart("public_html", body.name, body.bytes.size()).ok());
        }
    std::uint64_t moved = 0;
    navo::TransferEvents events;
    events.progress = [&moved](std::uint64_t done, std::uint64_t) { moved = std::max(moved, done); };
    const auto seen = client.checkSetupStart("public_html", "big.exe", 3'000'000u, events);
    EXPECT_TRUE(seen.ok()) << seen.message;
    EXPECT_LT(moved, 1'000'000u);
    // The connection is left usable for the next transfer.
    EXPECT_TRUE(client.download("public_html", "big.exe", dir / "local", 3'000'000).ok());
}

// A server that echoes the password at the end of a long refusal: the password is blanked out of the
// whole reply before the quote is cut, so that no part of it reaches the box, wherever the cut falls;
// a cut that falls inside the mask goes before it, leaving no "*" or "**" of it.
TEST(UpdateClient, ALongRefusalEndingInThePasswordShowsNothingOfIt) {
    navo::test::TempDir dir;
    navo::test::LocalServer server;
    const std::string longer = "Wr0ngSecret9-Wr0ngSecret9-Wr0ngSecret9-Wr0ngSecret9-";  // 52 characters
    for (const std::string& password :
         {std::string("Wr0ngSecret9"), longer + "Wr0n", longer, longer.substr(0, 51)}) {
        SCOPED_TRACE(password);
        ASSERT_TRUE(server.startFtp(dir.path(), "upd", "dogru", "long530"));
        UpdateServer settings = at("ftp", server.port());
        settings.user = "upd";
        settings.password = password;
        const auto refused = UpdateClient(settings).connect("");
        EXPECT_EQ(refused.status, TransferStatus::LoginDenied);
        EXPECT_EQ(navo::transferErrorTitle(refused), "FTP hatası 530");
        const std::string lead =
            "Sunucu kullanıcı adını ya da parolayı kabul etmedi.\nSunucunun cevabı: 530 ";
        ASSERT_EQ(refused.message.rfind(lead, 0), 0u) << refused.message;
        EXPECT_LE(refused.message.size() - lead.size() + 4, 203u);
        EXPECT_EQ(refused.message.find("Wr0"), std::string::npos) << refused.message;
        // The reply is 250 characters: a password of 56 leaves its mask whole below the cut at 200, one
        // of 52 or 51 would have it cut.
        if (password.size() > 52) {
            EXPECT_TRUE(refused.message.ends_with("-***")) << refused.message;
        } else if (password.size() > 50) {
            EXPECT_TRUE(refused.message.ends_with("-")) << refused.message;
        }
    }
}

// A proxy is read by the server address's rule: an account written into it, or typed into its fields,
// reaches the proxy apart from its address and never the log; a proxy without a scheme is an HTTP
// proxy, for an FTP server's address too. A proxy the rule refuses is told before anything is sent
// (the server, which is the proxy here, sees no connection), and so is one the library cannot read.
TEST(UpdateClient, AProxyAccountIsAnAccount) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "setup.exe", sampleBytes(3000));
    navo::test::LocalServer server;
    server.acceptProxyAccounts({"upd:Px5e#cret"});
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir.path()));
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    UpdateServer settings = at("http", server.port());
    settings.logFile = dir / "proxy.log";
    struct Accepted {
        std::string proxy, user, password;
    };
    const Accepted accepted[] = {
        {"upd:Px5e%23cret@" + host, "", ""},
        {"http://upd:Px5e%23cret@" + host + "/", "", ""},
        {host, "upd", "Px5e#cret"},
        {"upd:wrong@" + host, "upd", "Px5e#cret"},  // the fields win
    };
    for (const auto& a : accepted) {
        SCOPED_TRACE(a.proxy);
        settings.proxy = a.proxy;
        settings.proxyUser = a.user;
        settings.proxyPassword = a.password;
        const auto got = UpdateClient(settings).download("files", "setup.exe", dir / "local", 0);
        ASSERT_TRUE(got.ok()) << got.message;
        EXPECT_EQ(server.requests().back(), "GET /files/setup.exe");
        EXPECT_EQ(server.requests()[server.requests().size() - 2], "proxy GET /files/setup.exe as upd");
    }
    // A wrong account is the proxy's refusal; logged without the account.
    settings.proxy = "upd:Wr0ng%23pw@" + host;
    settings.proxyUser.clear();
    settings.proxyPassword.clear();
    EXPECT_FALSE(UpdateClient(settings).download("files", "setup.exe", dir / "local", 0).ok());
    EXPECT_EQ(server.requests().back(), "proxy refused GET http://" + host + "/files/setup.exe");

    const auto asked = server.requests().size();
    struct Refused {
        std::string proxy, shown;
    };
    const Refused refused[] = {
        {"upd:Px5e#cret@" + host, host},  // a "#" before the last "@": the host could end there
        {"http://upd:pa/ss@" + host, "http://" + host},
        {"upd:Px5e%23cret@" + host + "@", ""},
        {"ftp://" + host, "ftp://" + host},
        {"upd:Px5e%23cret@" + host + "/pub", host + "/pub"},
        {"127.0.0.1:99999", "127.0.0.1:99999"},
        {"upd:Px5e%23cret@127.0.0.1:18301.", "127.0.0.1:18301."},
        {"127.0.0.1:18301:18302", "127.0.0.1:18301:18302"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.proxy);
        settings.proxy = r.proxy;
        const UpdateClient client(settings);
        for (const auto& result :
             {client.connect(""), client.download("files", "setup.exe", dir / "none", 0)}) {
            EXPECT_EQ(result.status, TransferStatus::BadName);
            EXPECT_EQ(result.message.rfind("Geçersiz proxy adresi: " + r.shown, 0), 0u) << result.message;
            EXPECT_EQ(result.message.find("Px5e"), std::string::npos);
            EXPECT_EQ(navo::transferErrorTitle(result), "Hata...");
        }
    }
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_FALSE(fs::exists(dir / "none"));
    EXPECT_EQ(
        navo::invalidProxyMessage("upd:Px5e#cret@" + host),
        "Geçersiz proxy adresi: " + host +
            "\nProxy hesabı (kullanıcı adı ve parola) \"Proxy kullanıcı\" ve \"Proxy parola\" alanlarına "
            "yazılır; \"Proxy parola\" alanında her işaret kullanılabilir.\nAdrese yazılan bir hesapta "
            "\"/\", \"?\", \"#\" ve \"\\\" işaretleri \"%2F\", \"%3F\", \"%23\", \"%5C\" olarak, klasör "
            "adındaki \"@\" işareti \"%40\" olarak yazılır.");

    // A proxy the library itself cannot read is an invalid address, not a name it failed to resolve;
    // its own words, logged, hold no account.
    settings.proxy = "upd:Px5e%23cret@[::1";
    const auto unreadable = UpdateClient(settings).connect("");
    EXPECT_EQ(unreadable.status, TransferStatus::BadName);
    EXPECT_EQ(unreadable.code, 5u);
    EXPECT_EQ(unreadable.message, "Proxy adresi geçersiz.");
    EXPECT_EQ(navo::transferErrorTitle(unreadable), "Hata...");
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(navo::XINETERRORMSG(5), "Proxy sunucusunun adı çözümlenemedi.");

    const std::string log = readFileBytes(settings.logFile);
    EXPECT_NE(log.find("Unsupported proxy syntax"), std::string::npos) << log;
    for (const char* secret : {"Px5e", "Wr0ng", "upd:"})
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

// A port that is no port is told as such before anything is sent, under "Hata...": nothing was
// connected.
TEST(UpdateClient, APortThatIsNoPortIsTold) {
    navo::test::TempDir dir;
    navo::test::LocalServer server;
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir.path()));
    const std::string port = std::to_string(server.port());
    for (const std::string& address :
         std::vector<std::string>{"http://127.0.0.1:99999", "127.0.0.1:" + port + ".",
                                  "http://127.0.0.1:" + port + ":" + port + "/", "http://127.0.0.1:0",
                                  "ftp://upd:pw@127.0.0.1:-21", "http://[::1]:65536", "http://[::1]x"}) {
        SCOPED_TRACE(address);
        UpdateServer settings = at("http", server.port());
        settings.address = address;
        settings.useHttp = true;
        const UpdateClient client(settings);
        EXPECT_FALSE(client.urlOf(""));
        for (const auto& result : {client.connect(""), client.fileInfo("files", "setup.exe").result}) {
            EXPECT_EQ(result.status, TransferStatus::BadName);
            EXPECT_EQ(result.message, "Sunucu adresindeki kapı numarası geçersiz.");
            EXPECT_EQ(navo::transferErrorTitle(result), "Hata...");
        }
    }
    EXPECT_TRUE(server.requests().empty());
    UpdateServer written = at("http", server.port());
    written.address = "http://127.0.0.1:" + port + "/files/";
    EXPECT_TRUE(UpdateClient(written).connect("").ok());
}

// A port is read one way by the address question (and the settings) and by the transfers: leading zeros
// count for nothing, so an address the question takes is one the client connects to, on the port as
// read; one it refuses for its port, the client refuses too.
TEST(UpdateClient, APortIsReadAlikeByTheAddressQuestionAndTheClient) {
    navo::test::TempDir dir;
    navo::test::LocalServer server;
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir.path()));
    const std::string port = std::to_string(server.port());
    const std::string zeros = "00" + port;
    struct Case {
        std::string address;
        bool taken;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + zeros + "/", true},
        {"127.0.0.1:" + zeros, true},
        {"http://upd:pw@127.0.0.1:0" + port + "/", true},
        {"http://[::1]:" + zeros + "/x", true},
        {"http://127.0.0.1:0000070000/", false},
        {"http://127.0.0.1:" + zeros + "./", false},
        {"http://127.0.0.1:000/", false},
        {"http://[::1]x/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(navo::updateAddressFault(c.address) == navo::UpdateAddressFault::None, c.taken);
        UpdateServer settings = at("http", server.port());
        settings.address = c.address;
        settings.useHttp = true;
        const UpdateClient client(settings);
        const auto url = client.urlOf("", "setup.exe");
        EXPECT_EQ(url.has_value(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(navo::updateAddressFault(c.address), navo::UpdateAddressFault::BadPort);
            EXPECT_EQ(client.connect("").message, navo::kBadPort);
            continue;
        }
        EXPECT_NE(url->find(":" + port + "/"), std::string::npos) << *url;
        EXPECT_EQ(url->find(zeros), std::string::npos) << *url;
    }
    // Taken, it is used: the site is reached on the port as read.
    UpdateServer zeroed = at("http", server.port());
    zeroed.address = "127.0.0.1:" + zeros + "/";
    zeroed.useHttp = true;
    EXPECT_TRUE(UpdateClient(zeroed).connect("").ok());
}

// The type judged is the final answer's: a setup behind a redirect sent as text/html (as common web
// servers send a 302), itself sent without a type, is taken by the size question, the count and the
// download alike. Every request asks for the file as it is; an answer coded all the same is refused and
// its bytes never saved.
TEST(UpdateClient, TheFinalAnswerIsJudgedAsItCame) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "remote");
    writeFileBytes(dir / "remote" / "setup.exe", sampleBytes(5000));
    navo::test::LocalServer server;
    server.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(server.startHttp(dir / "remote"));
    const UpdateClient client(at("http", server.port()));
    const auto info = client.fileInfo("htmlredirect", "setup.exe");
    ASSERT_TRUE(info.result.ok()) << info.result.message;
    EXPECT_EQ(info.size, 5000u);
    const auto counted = client.countBytes("htmlredirect", "setup.exe");
    ASSERT_TRUE(counted.result.ok()) << counted.result.message;
    EXPECT_EQ(counted.size, 5000u);
    const auto taken = client.download("htmlredirect", "setup.exe", dir / "local", 5000);
    ASSERT_TRUE(taken.ok()) << taken.message;
    EXPECT_EQ(readFileBytes(dir / "local" / "setup.exe"), sampleBytes(5000));

    // The listing's size is the plain file's; the coded answer is longer, and refused.
    const auto coded = client.download("gzip", "setup.exe", dir / "local", 5000);
    EXPECT_EQ(coded.status, TransferStatus::NotASetup);
    EXPECT_EQ(coded.message, "Sunucu dosyayı sıkıştırılmış gönderdi (gzip); önceki dosya korundu.");
    EXPECT_EQ(readFileBytes(dir / "local" / "setup.exe"), sampleBytes(5000));
    EXPECT_TRUE(onlyFileIn(dir / "local", "setup.exe"));
    const auto requests = server.requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "Accept-Encoding: identity"), requests.end());
    EXPECT_EQ(std::find(requests.begin(), requests.end(), "Accept-Encoding: -"), requests.end());
}

// What a proxy refuses or fails is told as the proxy's: a wrong account, refused with 407 to a request
// or to the tunnel an https address opens, as the proxy's refusal of the account; a proxy that does not
// listen, or whose name cannot be resolved, by its address. Whatever the download had stays, and says
// so. The right account reaches the https server through the tunnel, whose answer is judged as the
// server's own.
TEST(UpdateClient, WhatAProxyRefusesIsToldAsTheProxys) {
    const navo::test::ScopedEnvironment noEnvironmentProxy(navo::test::withoutProxies());
    navo::test::TempDir dir;
    ASSERT_TRUE(navo::test::makeTestCertificates(dir.path()));
    fs::create_directories(dir / "remote");
    writeFileBytes(dir / "remote" / "setup.exe", sampleBytes(3000));
    navo::test::LocalServer proxy;
    proxy.acceptProxyAccounts({"upd:Px5e#cret"});
    proxy.logRequestsTo(dir / "requests.log");
    ASSERT_TRUE(proxy.startHttp(dir / "remote"));
    navo::test::LocalServer secure;
    ASSERT_TRUE(secure.startHttps(dir / "remote", dir / "server.pem", dir / "server.key"));
    const std::string proxyAt = "127.0.0.1:" + std::to_string(proxy.port());
    const fs::path local = dir / "local";
    fs::create_directories(local);
    writeFileBytes(local / "setup.exe", "the earlier download");

    for (const std::string scheme : {"http", "https"}) {
        SCOPED_TRACE(scheme);
        UpdateServer settings = at(scheme, scheme == "http" ? proxy.port() : secure.port());
        settings.extraCaFile = dir / "ca.pem";
        settings.proxy = proxyAt;
        settings.proxyUser = "upd";
        settings.proxyPassword = "Wr0ng";
        const UpdateClient client(settings);
        for (const auto& result : {client.connect(""), client.fileInfo("files", "setup.exe").result,
                                   client.download("files", "setup.exe", local, 0)}) {
            EXPECT_EQ(result.status, TransferStatus::LoginDenied);
            EXPECT_EQ(result.httpStatus, 407u);
            EXPECT_EQ(navo::transferErrorTitle(result), "HTTP hatası 407");
            EXPECT_EQ(result.message.rfind(
                          navo::kProxyLoginDenied.substr(0, navo::kProxyLoginDenied.size() - 1), 0),
                      0u)
                << result.message;
        }
        EXPECT_EQ(client.download("files", "setup.exe", local, 0).message,
                  "Proxy sunucusu kullanıcı adını ya da parolayı kabul etmedi; önceki dosya korundu.");
        EXPECT_EQ(readFileBytes(local / "setup.exe"), "the earlier download");
        const std::string refused = scheme == "http" ? "proxy refused GET http://" : "proxy refused CONNECT ";
        EXPECT_EQ(proxy.requests().back().rfind(refused, 0), 0u) << proxy.requests().back();
    }
    // Through the tunnel with the right account: the server's answer, a setup and then a log-in page.
    UpdateServer tunnelled = at("https", secure.port());
    tunnelled.extraCaFile = dir / "ca.pem";
    tunnelled.proxy = proxyAt;
    tunnelled.proxyUser = "upd";
    tunnelled.proxyPassword = "Px5e#cret";
    const auto got = UpdateClient(tunnelled).download("files", "setup.exe", local, 3000);
    ASSERT_TRUE(got.ok()) << got.message;
    EXPECT_EQ(readFileBytes(local / "setup.exe"), sampleBytes(3000));
    EXPECT_EQ(proxy.requests().back(), "proxy CONNECT 127.0.0.1:" + std::to_string(secure.port()));
    EXPECT_EQ(UpdateClient(tunnelled).download("octet", "setup.exe", local, 0).status,
              TransferStatus::NotASetup);
    EXPECT_EQ(readFileBytes(local / "setup.exe"), sampleBytes(3000));

    // FTP goes through the proxy in tunnels, its data connections too: refused with a wrong account as
    // the proxy's refusal, served with the right one.
    fs::create_directories(dir / "home" / "public_html");
    writeFileBytes(dir / "home" / "public_html" / "NQvz27-setup.exe", sampleBytes(4000));
    navo::test::LocalServer ftp;
    ASSERT_TRUE(ftp.startFtp(dir / "home", "navo", "gizli"));
    UpdateServer viaProxy = at("ftp", ftp.port());
    viaProxy.user = "navo";
    viaProxy.password = "gizli";
    viaProxy.proxy = proxyAt;
    viaProxy.proxyUser = "upd";
    viaProxy.proxyPassword = "Wr0ng";
    const auto ftpRefused = UpdateClient(viaProxy).connect("public_html");
    EXPECT_EQ(ftpRefused.status, TransferStatus::LoginDenied);
    EXPECT_EQ(ftpRefused.message, navo::kProxyLoginDenied);
    viaProxy.proxyPassword = "Px5e#cret";
    const auto ftpListing = UpdateClient(viaProxy).list("public_html", "NQvz27-setup.exe");
    ASSERT_TRUE(ftpListing.result.ok()) << ftpListing.result.message;
    ASSERT_EQ(navo::setupEntries(ftpListing.entries, "NQvz27-setup.exe").size(), 1u);
    const auto ftpGot =
        UpdateClient(viaProxy).download("public_html", "NQvz27-setup.exe", dir / "ftp-local", 4000);
    ASSERT_TRUE(ftpGot.ok()) << ftpGot.message;
    EXPECT_EQ(readFileBytes(dir / "ftp-local" / "NQvz27-setup.exe"), sampleBytes(4000));

    // A proxy that does not listen, and proxies whose names cannot be resolved (no name server is asked
    // for a name with an empty label).
    navo::test::LocalServer gone;
    ASSERT_TRUE(gone.startHttp(dir.path()));
    const std::string goneAt = "127.0.0.1:" + std::to_string(gone.port());
    gone.stop();
    struct Unreached {
        std::string proxy, message;
    };
    const Unreached unreached[] = {
        {goneAt, "Proxy sunucusuna bağlanılamadı (" + goneAt + ")."},
        {"socks5://" + goneAt, "Proxy sunucusuna bağlanılamadı (" + goneAt + ")."},
        {"proxy..invalid:3128", "Proxy sunucusunun adı çözümlenemedi (proxy..invalid)."},
        {"socks5h://proxy..invalid", "Proxy sunucusunun adı çözümlenemedi (proxy..invalid)."},
    };
    for (const auto& u : unreached) {
        SCOPED_TRACE(u.proxy);
        UpdateServer settings = at("http", proxy.port());
        settings.proxy = u.proxy;
        const UpdateClient client(settings);
        const auto connected = client.connect("");
        EXPECT_EQ(connected.status, TransferStatus::ProxyUnreachable);
        EXPECT_EQ(connected.message, u.message);
        EXPECT_EQ(navo::transferErrorTitle(connected), "Bağlantı hatası");
        const auto result = client.download("files", "setup.exe", local, 0);
        EXPECT_EQ(result.status, TransferStatus::ProxyUnreachable);
        EXPECT_EQ(result.message, u.message.substr(0, u.message.size() - 1) + "; önceki dosya korundu.");
    }
    EXPECT_EQ(readFileBytes(local / "setup.exe"), sampleBytes(3000));
    EXPECT_TRUE(onlyFileIn(local, "setup.exe"));
}

// Without a proxy of its own a transfer goes through the environment's, as the transfer library takes
// it, and a failure of that one is told as the proxy's too; a server that no_proxy exempts is reached
// directly.
TEST(UpdateClient, TheEnvironmentsProxyIsToldAsAProxy) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "setup.exe", sampleBytes(3000));
    navo::test::LocalServer server;
    ASSERT_TRUE(server.startHttp(dir.path()));
    navo::test::LocalServer gone;
    ASSERT_TRUE(gone.startHttp(dir.path()));
    const std::string goneAt = "127.0.0.1:" + std::to_string(gone.port());
    gone.stop();
    const UpdateClient client(at("http", server.port()));
    {
        const navo::test::ScopedEnvironment environment(
            navo::test::withoutProxies({{"http_proxy", "http://" + goneAt}}));
        const auto result = client.connect("");
        EXPECT_EQ(result.status, TransferStatus::ProxyUnreachable);
        EXPECT_EQ(result.message, "Proxy sunucusuna bağlanılamadı (" + goneAt + ").");
    }
    // The exemption is the program's own reading of no_proxy, the one its messages follow, whatever
    // the library's version reads of it (an address range, for one).
    for (const char* noProxy : {"localhost,127.0.0.1", "intra.local 127.0.0.0/8"}) {
        SCOPED_TRACE(noProxy);
        const navo::test::ScopedEnvironment exempt(
            navo::test::withoutProxies({{"http_proxy", "http://" + goneAt}, {"no_proxy", noProxy}}));
        EXPECT_TRUE(client.connect("").ok());
    }
}

// An FTP server that ends a transfer with another reply than 226 or 250 (200, 225, 426, 451) did not
// report it complete: nothing is taken, whatever arrived, and the message says what was kept; the setup
// kept unverified, its mark and the last whole setup stay byte for byte.
TEST(UpdateClient, AnFtpTransferNotReportedCompleteIsCut) {
    navo::test::TempDir dir;
    fs::create_directories(dir / "home" / "public_html");
    writeFileBytes(dir / "home" / "public_html" / "NQvz27-setup.exe", sampleBytes(5000));
    for (const char* mode : {"end200", "end225", "end426", "end451"}) {
        SCOPED_TRACE(mode);
        navo::test::LocalServer server;
        ASSERT_TRUE(server.startFtp(dir / "home", "navo", "gizli", mode));
        UpdateServer settings = at("ftp", server.port());
        settings.user = "navo";
        settings.password = "gizli";
        const UpdateClient client(settings);
        for (const bool earlier : {true, false}) {
            const fs::path local = dir / (std::string("local-") + mode + (earlier ? "-cut" : ""));
            fs::create_directories(local);
            const std::optional<CutSetup> cut =
                earlier ? std::optional<CutSetup>(local / "NQvz27-setup.exe") : std::nullopt;
            for (const std::uint64_t listed : {0u, 5000u}) {
                const auto result = client.download("public_html", "NQvz27-setup.exe", local, listed);
                EXPECT_EQ(result.status, TransferStatus::Incomplete);
                EXPECT_EQ(result.message, earlier ? "Aktarım yarıda kesildi; önceki dosya korundu."
                                                  : "Aktarım yarıda kesildi; dosya alınmadı.");
                if (cut)
                    EXPECT_TRUE(cut->unchanged());
                else
                    EXPECT_TRUE(fs::is_empty(local));
            }
        }
    }
}

TEST(UpdateClient, MachineListingAndStatusTexts) {
    const auto entries = navo::parseMachineListing(
        "type=cdir;modify=20150312102205; .\r\n"
        "type=pdir;modify=20150312102205; ..\r\n"
        "type=dir;modify=20150312102205;perm=el; pub\r\n"
        "Type=file;Size=5000;Modify=20150312102205.123; NQvz27 setup.exe\r\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "..");
    EXPECT_EQ(entries[1].attributes, "D");
    EXPECT_EQ(entries[2],
              (navo::DirEntry{"NQvz27 setup.exe", 5000, "",
                              std::chrono::year_month_day{std::chrono::year(2015), std::chrono::month(3),
                                                          std::chrono::day(12)},
                              "10:22:05", "A"}));
    EXPECT_EQ(navo::INTERNETSTATUS(60), std::nullopt);
    EXPECT_EQ(navo::INTERNETSTATUS(200), "Bilinmeyen FTP Durumu");
    EXPECT_EQ(navo::INTERNETSTATUS(21), "Server'e Bağlanıldı ...");
}

}  // namespace
