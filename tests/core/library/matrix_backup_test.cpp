#include "core/library/matrix_backup.h"

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace navo
