#include "core/library/matrix_backup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/calendar_time.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

void put(const fs::path& f, const std::string& text) {
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << text;
}
std::string get(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
std::size_t fileCount(const fs::path& folder) {
    std::size_t n = 0;
    for (auto& e : fs::directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

TEST(MatrixBackup, BackupCopiesThePairOfTheType) {
    TempDir dir;
    put(dir / "farm/NASEMKUMAD.DBF", "matrix");
    put(dir / "farm/NASEMBMDESC.DBF", "descriptions");
    put(dir / "farm/MATKUMAD7.DBF", "other");
    put(dir / "yedek/NASEMKUMAD.DBF", "older copy");
    ScriptedPrompter p;
    ASSERT_TRUE(backupMatrix(p, "NASEM21", dir / "farm", dir / "yedek"));
    EXPECT_EQ(get(dir / "yedek/NASEMKUMAD.DBF"), "matrix");
    EXPECT_EQ(get(dir / "yedek/NASEMBMDESC.DBF"), "descriptions");
    EXPECT_EQ(fileCount(dir / "yedek"), 2u);

    EXPECT_FALSE(backupMatrix(p, "NASEM21", dir / "farm", dir / "farm"));
    EXPECT_EQ(p.last().text, "Farklı bir sürücü/klasör seçilmedi...");
    EXPECT_FALSE(backupMatrix(p, "INRA2018", dir / "farm", dir / "yedek"));
    EXPECT_EQ(p.last().text, "IFUSKUMAD.DBF Veritabanı dosyası bulunamadı...");
}

// Records the notice's life beside the prompter's messages.
struct NoticeLog final : Progress {
    explicit NoticeLog(ScriptedPrompter& p) : prompter(p) {}
    void open(std::string_view caption, std::string_view text, bool stoppable) override {
        events.push_back("open " + std::string(caption) + " " + std::string(text) +
                         (stoppable ? " stop" : ""));
    }
    void setText(std::string_view) override {}
    void counter() override {}
    bool stopRequested() const override { return false; }
    void close() override { events.push_back("close after " + std::to_string(prompter.messages.size())); }
    ScriptedPrompter& prompter;
    std::vector<std::string> events;
};

// The notice shows while the tables are copied and is gone before any message of a failed copy.
TEST(MatrixBackup, TheWorkingNoticeShowsWhileTheTablesAreCopied) {
    TempDir dir;
    put(dir / "farm/MATKUMAD7.DBF", "matrix");
    ScriptedPrompter p;
    NoticeLog notice(p);
    EXPECT_FALSE(backupMatrix(p, "NQVZ27", dir / "farm", dir / "yedek", &notice));
    EXPECT_EQ(notice.events,
              (std::vector<std::string>{"open İşlem Mesajı... İşlemler yürütülüyor. Lütfen Bekleyiniz...",
                                        "close after 0"}));
    EXPECT_EQ(p.last().text, "NQVZBMDESC7.DBF Veritabanı dosyası bulunamadı...");

    put(dir / "farm/NQVZBMDESC7.DBF", "descriptions");
    notice.events.clear();
    EXPECT_TRUE(backupMatrix(p, "NQVZ27", dir / "farm", dir / "yedek", &notice));
    EXPECT_EQ(notice.events.size(), 2u);
    p.queue(Answer::Yes);
    notice.events.clear();
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek", &notice));
    EXPECT_EQ(notice.events.size(), 2u);
    // A refused restore shows no notice.
    p.queue(Answer::No);
    notice.events.clear();
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek", &notice));
    EXPECT_TRUE(notice.events.empty());
}

TEST(MatrixBackup, RestoreAsksFirstAndReplacesBothOrNeither) {
    TempDir dir;
    put(dir / "farm/MATKUMAD7.DBF", "farm matrix");
    put(dir / "farm/NQVZBMDESC7.DBF", "farm descriptions");
    put(dir / "yedek/MATKUMAD7.DBF", "backup matrix");

    // Only the matrix in the backup: nothing is asked, nothing copied.
    ScriptedPrompter p;
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek"));
    EXPECT_EQ(p.last().text, "NQVZBMDESC7.DBF Veritabanı dosyası seçilen dizinde yok...");
    EXPECT_EQ(get(dir / "farm/MATKUMAD7.DBF"), "farm matrix");

    put(dir / "yedek/NQVZBMDESC7.DBF", "backup descriptions");
    p.queue(Answer::No);
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek"));
    EXPECT_TRUE(p.last().asked);
    EXPECT_EQ(get(dir / "farm/MATKUMAD7.DBF"), "farm matrix");
    EXPECT_EQ(get(dir / "farm/NQVZBMDESC7.DBF"), "farm descriptions");

    p.queue(Answer::Yes);
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek"));
    EXPECT_EQ(get(dir / "farm/MATKUMAD7.DBF"), "backup matrix");
    EXPECT_EQ(get(dir / "farm/NQVZBMDESC7.DBF"), "backup descriptions");
    EXPECT_EQ(fileCount(dir / "farm"), 2u);
}

// A backup names the farm and time it was taken; restoring another farm's backup asks twice.
TEST(MatrixBackup, ABackupOfAnotherFarmIsNamedAndConfirmedTwice) {
    TempDir dir;
    put(dir / "yayla/MATKUMAD7.DBF", "yayla matrix");
    put(dir / "yayla/NQVZBMDESC7.DBF", "yayla descriptions");
    put(dir / "temel/MATKUMAD7.DBF", "temel matrix");
    put(dir / "temel/NQVZBMDESC7.DBF", "temel descriptions");
    const std::tm taken = test::calendarTime(2026, 12, 5, 9, 30);
    ScriptedPrompter p;
    ASSERT_TRUE(backupMatrix(p, "NQVZ27", dir / "yayla", dir / "yedek", nullptr, {"YAYLA", taken}));
    const auto stamp = readBackupStamp(dir / "yedek", "MATKUMAD7.DBF");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->farmCode, "YAYLA");
    EXPECT_EQ(stamp->taken.tm_mday, 5);
    EXPECT_EQ(stamp->taken.tm_min, 30);

    // The same farm: one question that names the backup.
    p.queue(Answer::Yes);
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", dir / "yayla", dir / "yedek", nullptr, "Yayla"));
    EXPECT_NE(p.last().text.find("Yedek \"YAYLA\" işletmesinde 05.12.2026 09:30 tarihinde alınmış."),
              std::string::npos)
        << p.last().text;

    // Another farm: the second question decides; No keeps the farm's own library.
    p.messages.clear();
    p.queue(Answer::Yes);
    p.queue(Answer::No);
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "temel", dir / "yedek", nullptr, "Temel"));
    ASSERT_EQ(p.messages.size(), 2u);
    EXPECT_NE(p.last().text.find("başka bir işletmenin (\"YAYLA\")"), std::string::npos) << p.last().text;
    EXPECT_EQ(get(dir / "temel/MATKUMAD7.DBF"), "temel matrix");
    p.queue(Answer::Yes);
    p.queue(Answer::Yes);
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", dir / "temel", dir / "yedek", nullptr, "Temel"));
    EXPECT_EQ(get(dir / "temel/MATKUMAD7.DBF"), "yayla matrix");
    // The stamp stays with the backup, never in the farm's folder.
    EXPECT_EQ(fileCount(dir / "temel"), 2u);
}

}  // namespace
}  // namespace navo
