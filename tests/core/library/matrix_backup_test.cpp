#include "core/library/matrix_backup.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>

#include "core/app/startup.h"
#include "core/library/library_change.h"
#include "core/library/library_fixture.h"
#include "core/library/library_table.h"
#include "support/calendar_time.h"
#include "support/child_process.h"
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
// A library table of a whole pair, told apart from another pair's by `text`: its words before "matrix"
// or "descriptions" name a nutrient of the pair ("farm matrix" and "farm descriptions" agree). A backup
// and a restore check that the two tables agree, so they are real tables, not text.
std::map<std::string, std::string>& writtenTables() {
    static std::map<std::string, std::string> bytes;
    return bytes;
}
void putTable(const fs::path& file, const std::string& text) {
    std::string tag;
    for (const char c : text.substr(0, text.rfind(' ') == std::string::npos ? 0 : text.rfind(' ')))
        if (std::isalnum(static_cast<unsigned char>(c)) && tag.size() < 9)
            tag += static_cast<char>(std::toupper(c));
    if (tag.empty()) tag = "X";
    const std::string name = file.filename().string();
    const bool nasem = name.starts_with("NASEM");
    const LibraryType type = nasem ? LibraryType::NASEM21 : LibraryType::NQVZ27;
    const std::string dm = nasem ? "FD_DM" : "KM";
    fs::create_directories(file.parent_path());
    if (name.find("DESC") != std::string::npos) {
        test::writeDescriptions(file.parent_path(), type, {{nasem ? "Fd_DM" : "KM", "%"}, {"T" + tag, "%"}},
                                false);
    } else {
        std::vector<DbfField> fields = matrixFieldList(type);
        fields.resize(libraryLayout(type).leadFields);
        fields.push_back({dm, 'C', 11, 0});
        fields.push_back({"T" + tag, 'C', 11, 0});
        test::writeMatrix(file.parent_path(), type, {{{std::string(libraryLayout(type).codeField), "1"}}},
                          fields, false);
    }
    writtenTables()[text] = get(file);
}
std::string written(const std::string& text) {
    return writtenTables().at(text);
}

std::size_t fileCount(const fs::path& folder) {
    std::size_t n = 0;
    for (auto& e : fs::directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

TEST(MatrixBackup, BackupCopiesThePairOfTheType) {
    TempDir dir;
    putTable(dir / "farm/NASEMKUMAD.DBF", "matrix");
    putTable(dir / "farm/NASEMBMDESC.DBF", "descriptions");
    putTable(dir / "farm/MATKUMAD7.DBF", "other");
    putTable(dir / "yedek/NASEMKUMAD.DBF", "older copy");
    // An older copy that does not say whose it is may be anyone's: the backup asks first.
    ScriptedPrompter p({Answer::Yes});
    ASSERT_TRUE(backupMatrix(p, "NASEM21", dir / "farm", dir / "yedek"));
    EXPECT_TRUE(p.last().text.starts_with("Klasördeki yedeğin hangi işletmeden")) << p.last().text;
    EXPECT_EQ(p.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(get(dir / "yedek/NASEMKUMAD.DBF"), written("matrix"));
    EXPECT_EQ(get(dir / "yedek/NASEMBMDESC.DBF"), written("descriptions"));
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

// The notice shows while the tables are copied and is gone before any message of a failed copy; the
// checks and questions before the copy show none.
TEST(MatrixBackup, TheWorkingNoticeShowsWhileTheTablesAreCopied) {
    TempDir dir;
    putTable(dir / "farm/MATKUMAD7.DBF", "matrix");
    ScriptedPrompter p;
    NoticeLog notice(p);
    EXPECT_FALSE(backupMatrix(p, "NQVZ27", dir / "farm", dir / "yedek", &notice));
    EXPECT_TRUE(notice.events.empty());
    EXPECT_EQ(p.last().text, "NQVZBMDESC7.DBF Veritabanı dosyası bulunamadı...");

    putTable(dir / "farm/NQVZBMDESC7.DBF", "descriptions");
    notice.events.clear();
    EXPECT_TRUE(backupMatrix(p, "NQVZ27", dir / "farm", dir / "yedek", &notice));
    EXPECT_EQ(notice.events,
              (std::vector<std::string>{"open İşlem Mesajı... İşlemler yürütülüyor. Lütfen Bekleyiniz...",
                                        "close after 1"}));
    // A copy that fails closes the notice before its message.
    putTable(dir / "farm2/MATKUMAD7.DBF", "matrix");
    putTable(dir / "farm2/NQVZBMDESC7.DBF", "descriptions");
    notice.events.clear();
    EXPECT_FALSE(backupMatrix(p, "NQVZ27", dir / "farm2", dir / "yedek2", &notice, {},
                              [](ChangeStep step, std::size_t) { return step == ChangeStep::Journal; }));
    EXPECT_EQ(notice.events.back(), "close after 1");
    EXPECT_TRUE(p.last().text.starts_with("MATKUMAD7.DBF Veritabanı dosyası kopyalanamadı..."))
        << p.last().text;
    EXPECT_EQ(p.messages.size(), 2u);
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
    putTable(dir / "farm/MATKUMAD7.DBF", "farm matrix");
    putTable(dir / "farm/NQVZBMDESC7.DBF", "farm descriptions");
    putTable(dir / "yedek/MATKUMAD7.DBF", "backup matrix");

    // Only the matrix in the backup: nothing is asked, nothing copied.
    ScriptedPrompter p;
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek"));
    EXPECT_EQ(p.last().text, "NQVZBMDESC7.DBF Veritabanı dosyası seçilen dizinde yok...");
    EXPECT_EQ(get(dir / "farm/MATKUMAD7.DBF"), written("farm matrix"));

    putTable(dir / "yedek/NQVZBMDESC7.DBF", "backup descriptions");
    p.queue(Answer::No);
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek"));
    EXPECT_TRUE(p.last().asked);
    EXPECT_EQ(get(dir / "farm/MATKUMAD7.DBF"), written("farm matrix"));
    EXPECT_EQ(get(dir / "farm/NQVZBMDESC7.DBF"), written("farm descriptions"));

    p.queue(Answer::Yes);
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", dir / "farm", dir / "yedek"));
    EXPECT_EQ(get(dir / "farm/MATKUMAD7.DBF"), written("backup matrix"));
    EXPECT_EQ(get(dir / "farm/NQVZBMDESC7.DBF"), written("backup descriptions"));
    EXPECT_EQ(fileCount(dir / "farm"), 2u);
}

// A backup names the farm and time it was taken; restoring another farm's backup asks twice.
TEST(MatrixBackup, ABackupOfAnotherFarmIsNamedAndConfirmedTwice) {
    TempDir dir;
    putTable(dir / "yayla/MATKUMAD7.DBF", "yayla matrix");
    putTable(dir / "yayla/NQVZBMDESC7.DBF", "yayla descriptions");
    putTable(dir / "temel/MATKUMAD7.DBF", "temel matrix");
    putTable(dir / "temel/NQVZBMDESC7.DBF", "temel descriptions");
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
    EXPECT_EQ(get(dir / "temel/MATKUMAD7.DBF"), written("temel matrix"));
    p.queue(Answer::Yes);
    p.queue(Answer::Yes);
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", dir / "temel", dir / "yedek", nullptr, "Temel"));
    EXPECT_EQ(get(dir / "temel/MATKUMAD7.DBF"), written("yayla matrix"));
    // The stamp stays with the backup, never in the farm's folder.
    EXPECT_EQ(fileCount(dir / "temel"), 2u);
}

// Every file of a folder with its bytes: what a crash test compares, leftovers included.
using FolderState = std::map<std::string, std::string>;
FolderState stateOf(const fs::path& folder) {
    FolderState files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = get(e.path());
    return files;
}

// A change under test: sets its folders up in `root`, then runs with `fault` on every step.
struct KilledChange {
    const char* label;
    std::function<void(const fs::path& root)> setUp;
    std::function<void(const fs::path& root, const ChangeFault& fault)> run;
    fs::path folder;  // the folder the change writes, under the root
    // What comes after the crash, as the program does it: the start for the farm's folder, the next
    // restore from it for a backup's.
    std::function<void(const fs::path& root)> next;
};

// Runs the change in a child process that kills itself at its step number `at` (counted from 0), as a
// crash at that moment would end it; `fails` makes steps fail before that. True when it was killed.
bool killedAt(const KilledChange& change, const fs::path& root, int at, const ChangeFault& fails = {}) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        int seen = 0;
        change.run(root, [&](ChangeStep step, std::size_t i) {
            if (seen++ == at) ::kill(::getpid(), SIGKILL);
            return fails && fails(step, i);
        });
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The files of the change's folder before and after it, and the steps it passes through.
struct ChangeRun {
    FolderState before, after;
    std::vector<ChangeStep> steps;
    std::ptrdiff_t failedAt = -1;  // the step that `fails` made fail
};
ChangeRun runOnce(const KilledChange& change, const ChangeFault& fails) {
    ChangeRun r;
    TempDir dir;
    change.setUp(dir.path());
    r.before = stateOf(dir / change.folder);
    change.run(dir.path(), [&](ChangeStep step, std::size_t i) {
        const bool fail = fails && fails(step, i);
        if (fail && r.failedAt < 0) r.failedAt = static_cast<std::ptrdiff_t>(r.steps.size());
        r.steps.push_back(step);
        return fail;
    });
    r.after = stateOf(dir / change.folder);
    return r;
}

// A kill at every step of the change, then what comes next: the folder holds the old files or the new
// ones, whole and byte for byte, and nothing else. Until the journal is written the old ones, from it
// on the new ones. With `fails`, a rename fails and is undone: from its undo on, the old ones.
void expectWholeAfterEveryKill(const KilledChange& change, const ChangeFault& fails = {}) {
    SCOPED_TRACE(change.label);
    const ChangeRun whole = runOnce(change, {});
    ASSERT_NE(whole.before, whole.after);
    const ChangeRun run = fails ? runOnce(change, fails) : whole;
    if (fails) {
        ASSERT_GE(run.failedAt, 0);
        EXPECT_EQ(run.after, run.before) << "a failed rename is undone";
    }
    const auto journal =
        std::find(run.steps.begin(), run.steps.end(), ChangeStep::Journal) - run.steps.begin();
    for (std::ptrdiff_t at = 0; at < static_cast<std::ptrdiff_t>(run.steps.size()); ++at) {
        SCOPED_TRACE("killed before step " + std::to_string(at));
        TempDir dir;
        change.setUp(dir.path());
        ASSERT_TRUE(killedAt(change, dir.path(), static_cast<int>(at), fails));
        change.next(dir.path());
        const bool carried = at > journal && (run.failedAt < 0 || at <= run.failedAt);
        EXPECT_EQ(stateOf(dir / change.folder), carried ? whole.after : whole.before);
    }
}

const fs::path kFarm = "Isletme/0001";
const fs::path kBackups = "NAVO_TData/RMD_Yed";

// The start of the program after the crash: the farm's library changes ended, then the clean-up.
void startOver(const fs::path& root) {
    SilentPrompter quiet;
    EXPECT_TRUE(finishLibraryChanges(quiet, root / kFarm));
    Folders folders;
    folders.cSettingsFolder = root / "config";
    folders.cDataRoot = root;
    removeStaleTempFilesIn(folders, fs::file_time_type::clock::now());
}

// What the start of the program says of the farm's library changes, ending what it finds.
std::vector<std::string> startMessages(const fs::path& farm) {
    ScriptedPrompter start;
    finishLibraryChanges(start, farm);
    std::vector<std::string> texts;
    for (const auto& m : start.messages) texts.push_back(m.text);
    return texts;
}

// The start takes up the farm's interrupted change and says only which pair is now in place: "tamamlandı:
// <farm> klasöründe artık yeni …" or "geri alındı: <farm> klasöründe değişiklikten önceki …".
void expectStartTakesUp(const fs::path& farm, LibraryChange change, const std::string& said,
                        const std::string& pair) {
    const std::string text = takenUpChangeText(LibraryType::NQVZ27, farm, change);
    EXPECT_EQ(startMessages(farm), std::vector<std::string>{text});
    EXPECT_NE(
        text.find(said + ": " + farm.string() + " klasöründe " + pair + " MATKUMAD7.DBF ve NQVZBMDESC7.DBF"),
        std::string::npos)
        << text;
}

// The next restore from the backup folder, refused at its question: it ends the interrupted backup
// before it looks at the tables.
void restoreRefused(const fs::path& root) {
    ScriptedPrompter p({Answer::No});
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", root / kFarm, root / kBackups));
}

// A whole base-library pair in `folder` with these nutrients (a backup and a restore check that the two
// tables agree) and `feeds` feeds.
void putPair(const fs::path& folder, const std::vector<std::string>& nutrients, int feeds) {
    fs::create_directories(folder);
    std::vector<DbfField> fields = {
        {"KOD", 'N', 3, 0}, {"YM_ADI", 'C', 30, 0}, {"FIATI", 'C', 11, 0}, {"GRUBU", 'C', 11, 0}};
    std::vector<test::DescRow> desc;
    for (const auto& n : nutrients) {
        fields.push_back({n, 'C', 11, 0});
        desc.push_back({n, "%"});
    }
    test::writeDescriptions(folder, LibraryType::NQVZ27, desc);
    std::vector<test::FeedRecord> rows;
    for (int f = 1; f <= feeds; ++f) rows.push_back({{"KOD", std::to_string(f)}, {"YM_ADI", "Yem"}});
    test::writeMatrix(folder, LibraryType::NQVZ27, rows, fields);
}

void putFarmPair(const fs::path& root) {
    putPair(root / kFarm, {"KM", "HP"}, 40);
}

void putBackup(const fs::path& root, const std::string& stampFarm) {
    putPair(root / kBackups, {"KM", "HP", "RDP", "NDF"}, 3);
    if (!stampFarm.empty())
        put(root / kBackups / "MATKUMAD7.DBF.yedek",
            "İşletme: " + stampFarm + "\r\nTarih: 01.02.2026 10:00\r\n");
}

// The farm's pair and a stamped backup of another farm's.
void farmAndStampedBackup(const fs::path& root) {
    putFarmPair(root);
    putBackup(root, "YAYLA");
}

void restoreYes(const fs::path& root, const ChangeFault& fault) {
    ScriptedPrompter p({Answer::Yes});
    restoreMatrix(p, "NQVZ27", root / kFarm, root / kBackups, nullptr, {}, fault);
}

void backUp(const fs::path& root, const BackupStamp& stamp, const ChangeFault& fault) {
    ScriptedPrompter p({Answer::Yes});  // over another farm's backup
    backupMatrix(p, "NQVZ27", root / kFarm, root / kBackups, nullptr, stamp, fault);
}

// A restore killed at any step, then one start: the farm holds its old pair or the backup's, never a
// mix, never without a table that was there, and no copy or journal is left beside it.
TEST(MatrixBackup, ARestoreKilledAtAnyStepLeavesAWholePairAfterOneStart) {
    const KilledChange restores[] = {
        {"both tables", farmAndStampedBackup, restoreYes, kFarm, startOver},
        {"no description table in the farm",
         [](const fs::path& root) {
             put(root / kFarm / "MATKUMAD7.DBF", "farm matrix");
             putBackup(root, "");
         },
         restoreYes, kFarm, startOver},
        {"tables in lower case",
         [](const fs::path& root) {
             put(root / kFarm / "matkumad7.dbf", "farm matrix");
             put(root / kFarm / "nqvzbmdesc7.dbf", "farm descriptions");
             putBackup(root, "");
         },
         restoreYes, kFarm, startOver},
    };
    for (const auto& r : restores) expectWholeAfterEveryKill(r);

    // The second rename fails: the old pair comes back, and a kill while it does leaves it after the start.
    expectWholeAfterEveryKill(
        restores[0], [](ChangeStep step, std::size_t i) { return step == ChangeStep::Replace && i == 1; });
}

// The same for a backup over an older one: the backup folder holds the old backup or the new one, its
// stamp with it, once the next restore from it has looked at it.
TEST(MatrixBackup, ABackupKilledAtAnyStepLeavesAWholeBackup) {
    const auto stamped = [](const fs::path& root, const ChangeFault& fault) {
        backUp(root, {"TEMEL", test::calendarTime(2026, 3, 4, 5, 6)}, fault);
    };
    const auto unstamped = [](const fs::path& root, const ChangeFault& fault) { backUp(root, {}, fault); };
    const KilledChange backups[] = {
        {"stamped over a stamped backup", farmAndStampedBackup, stamped, kBackups, restoreRefused},
        {"unstamped over a stamped backup", farmAndStampedBackup, unstamped, kBackups, restoreRefused},
        {"stamped into a folder with the matrix only",
         [](const fs::path& root) {
             putFarmPair(root);
             put(root / kBackups / "MATKUMAD7.DBF", "older backup matrix");
         },
         stamped, kBackups, restoreRefused},
    };
    for (const auto& b : backups) expectWholeAfterEveryKill(b);
}

// A rename that fails and an undo that cannot end: the restore says so, and the next start puts the
// old pair back from the journal.
TEST(MatrixBackup, AnUndoThatCannotEndIsEndedAtTheNextStart) {
    TempDir dir;
    putFarmPair(dir.path());
    putBackup(dir.path(), "");
    const FolderState before = stateOf(dir / kFarm);
    ScriptedPrompter p({Answer::Yes});
    EXPECT_FALSE(restoreMatrix(
        p, "NQVZ27", dir / kFarm, dir / kBackups, nullptr, {}, [](ChangeStep step, std::size_t i) {
            return (step == ChangeStep::Replace && i == 1) || (step == ChangeStep::Undo && i == 0);
        }));
    EXPECT_TRUE(
        p.last().text.starts_with("MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyalarının değiştirilmesi "
                                  "yarıda kaldı; program bir sonraki açılışta tamamlayacak."))
        << p.last().text;
    EXPECT_EQ(get(dir / kFarm / "MATKUMAD7.DBF"), get(dir / kBackups / "MATKUMAD7.DBF"))
        << "the matrix was not put back";
    const fs::path journal = libraryJournalName(dir / kFarm / "MATKUMAD7.DBF");
    const fs::path kept = keptTableName(dir / kFarm / "MATKUMAD7.DBF");
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_EQ(get(kept), before.at("MATKUMAD7.DBF"));

    // The clean-up of stale temporary files, whenever it runs, leaves the copy the undo needs.
    Folders folders;
    folders.cDataRoot = dir.path();
    removeStaleTempFilesIn(folders, fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_TRUE(fs::exists(kept));

    // The next start ends the undo and says which pair is in place.
    expectStartTakesUp(dir / kFarm, LibraryChange::Undone, "geri alındı", "değişiklikten önceki");
    EXPECT_EQ(stateOf(dir / kFarm), before);
}

// Farm CIFTB's backup, then farm Temel's backup from its library editor's close into the same folder:
// Temel is asked before CIFTB's backup goes, and CIFTB's restore names Temel and asks again.
TEST(MatrixBackup, ARestoreNamesTheFarmOfTheEditorsBackup) {
    TempDir dir;
    putTable(dir / "ciftb/MATKUMAD7.DBF", "CIFTB matrix");
    putTable(dir / "ciftb/NQVZBMDESC7.DBF", "CIFTB descriptions");
    putTable(dir / "temel/MATKUMAD7.DBF", "Temel matrix");
    putTable(dir / "temel/NQVZBMDESC7.DBF", "Temel descriptions");
    const fs::path backups = dir / kBackups;
    ScriptedPrompter p;
    ASSERT_TRUE(backupMatrix(p, "NQVZ27", dir / "ciftb", backups, nullptr,
                             {"CIFTB", test::calendarTime(2026, 5, 6, 7, 8)}));

    // Hayır, the default, keeps CIFTB's backup and says nothing more.
    p.queue(Answer::No);
    RMYEDEKLE(p, LibraryType::NQVZ27, dir / "temel", backups, "Temel");
    EXPECT_EQ(p.last().text,
              "Klasördeki \"CIFTB\" işletmesinin 06.05.2026 07:08 tarihli yedeğinin üzerine yazılsın mı?");
    EXPECT_EQ(p.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(get(backups / "MATKUMAD7.DBF"), written("CIFTB matrix"));
    p.queue(Answer::Yes);
    RMYEDEKLE(p, LibraryType::NQVZ27, dir / "temel", backups, "Temel");
    EXPECT_EQ(p.last().text, "RM ek dosyası '" + backups.string() + "' dizinine yedeklendi!");
    EXPECT_EQ(get(backups / "MATKUMAD7.DBF"), written("Temel matrix"));
    EXPECT_EQ(get(backups / "NQVZBMDESC7.DBF"), written("Temel descriptions"));

    // The farm's own earlier backup is replaced without a question.
    p.messages.clear();
    RMYEDEKLE(p, LibraryType::NQVZ27, dir / "temel", backups, "TEMEL");
    ASSERT_EQ(p.messages.size(), 2u);
    EXPECT_FALSE(p.messages[0].asked);

    p.messages.clear();
    p.queue(Answer::Yes);
    p.queue(Answer::No);
    EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / "ciftb", backups, nullptr, "CIFTB"));
    ASSERT_EQ(p.messages.size(), 2u);
    EXPECT_NE(p.messages[0].text.find("Yedek \"TEMEL\" işletmesinde"), std::string::npos)
        << p.messages[0].text;
    EXPECT_NE(p.messages[1].text.find("başka bir işletmenin (\"TEMEL\")"), std::string::npos);
    EXPECT_EQ(get(dir / "ciftb/MATKUMAD7.DBF"), written("CIFTB matrix"));
}

// Another program on the same data root while a restore runs: each bit is a way it disturbed the restore.
int disturbs(const fs::path& root) {
    const auto saysHeld = [&](const ScriptedPrompter& p) {
        return !p.messages.empty() && p.last().text == heldElsewhereText(LibraryType::NQVZ27, root / kFarm);
    };
    int bits = 0;
    if (finishLibraryChange(root / kFarm, LibraryType::NQVZ27) != LibraryChange::Held) bits |= 1;
    // Its start goes on without a word; its library open waits for the change.
    ScriptedPrompter start;
    if (!finishLibraryChanges(start, root / kFarm) || !start.messages.empty()) bits |= 2;
    ScriptedPrompter open;
    if (endUnfinishedChange(open, root / kFarm, LibraryType::NQVZ27) || !saysHeld(open)) bits |= 4;
    // Its own restore and backup of the pair are refused by name.
    ScriptedPrompter restore({Answer::Yes, Answer::Yes});
    if (restoreMatrix(restore, "NQVZ27", root / kFarm, root / kBackups) || !saysHeld(restore)) bits |= 8;
    ScriptedPrompter backup({Answer::Yes});
    if (backupMatrix(backup, "NQVZ27", root / kFarm, root / "baska", nullptr, {"DIGER", {}}) ||
        !saysHeld(backup))
        bits |= 16;
    return bits;
}

// A restore held by one program, and another program's start, library open, restore and backup at each
// of its steps: the other program leaves the change alone, and the restore ends whole.
TEST(MatrixBackup, AChangeHeldByOneProgramIsLeftAloneByAnother) {
    const KilledChange restore{"restore", farmAndStampedBackup, restoreYes, kFarm, startOver};
    const ChangeRun whole = runOnce(restore, {});
    for (std::size_t at = 0; at < whole.steps.size(); ++at) {
        SCOPED_TRACE("another program at step " + std::to_string(at));
        TempDir dir;
        farmAndStampedBackup(dir.path());
        std::size_t seen = 0;
        int disturbed = -1;
        ScriptedPrompter p({Answer::Yes});
        EXPECT_TRUE(restoreMatrix(
            p, "NQVZ27", dir / kFarm, dir / kBackups, nullptr, {}, [&](ChangeStep, std::size_t) {
                if (seen++ == at) disturbed = test::exitStatusInChild([&] { return disturbs(dir.path()); });
                return false;
            }));
        EXPECT_EQ(disturbed, 0);
        EXPECT_EQ(stateOf(dir / kFarm), whole.after);
    }
}

// A restore whose program died after its journal is taken up by the next start, which says so.
TEST(MatrixBackup, AnAbandonedChangeIsTakenUp) {
    const KilledChange restore{"restore", farmAndStampedBackup, restoreYes, kFarm, startOver};
    const ChangeRun whole = runOnce(restore, {});
    const auto journal =
        std::find(whole.steps.begin(), whole.steps.end(), ChangeStep::Journal) - whole.steps.begin();
    TempDir dir;
    farmAndStampedBackup(dir.path());
    ASSERT_TRUE(killedAt(restore, dir.path(), static_cast<int>(journal + 1)));
    expectStartTakesUp(dir / kFarm, LibraryChange::Completed, "tamamlandı", "artık yeni");
    EXPECT_EQ(stateOf(dir / kFarm), whole.after);
}

// A program that does not hold the folder (an earlier version's clean-up) takes the restore's copies
// away: the restore names what went and reports a failure, and the old pair stays.
TEST(MatrixBackup, ARestoreWhoseCopiesAreTakenAwayFails) {
    struct Case {
        const char* label;
        ChangeStep step;
        std::size_t index;
        const char* removed;
    };
    const Case cases[] = {
        {"before the journal", ChangeStep::Journal, 0, "MATKUMAD7.DBF.yeni"},
        {"the copy for an undo, before the journal", ChangeStep::Journal, 0, "MATKUMAD7.DBF.eski"},
        {"before the second rename", ChangeStep::Replace, 1, "NQVZBMDESC7.DBF.yeni"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        farmAndStampedBackup(dir.path());
        const FolderState before = stateOf(dir / kFarm);
        ScriptedPrompter p({Answer::Yes});
        EXPECT_FALSE(restoreMatrix(p, "NQVZ27", dir / kFarm, dir / kBackups, nullptr, {},
                                   [&](ChangeStep step, std::size_t i) {
                                       if (step == c.step && i == c.index)
                                           fs::remove(dir / kFarm / c.removed);
                                       return false;
                                   }));
        EXPECT_EQ(p.last().kind, MessageKind::Error);
        EXPECT_NE(p.last().text.find(std::string(c.removed) + ": dosya kayboldu"), std::string::npos)
            << p.last().text;
        EXPECT_EQ(stateOf(dir / kFarm), before);
    }
}

// A journal found by the clean-up is checked before it is obeyed: one that names a file outside the
// change or holds a NUL is refused by name and nothing is touched; one cut short or naming one table is
// rolled back while no rename has begun, and refused after.
TEST(MatrixBackup, AJournalIsCheckedBeforeItIsObeyed) {
    using namespace std::string_literals;
    enum class Then { NewPair, OldPair, Untouched };
    struct Case {
        const char* label;
        std::string journal;
        bool matrixRenamed;  // the matrix's new copy is in place already
        LibraryChange result;
        Then then;
        const char* why;  // in the refusal
    };
    const Case cases[] = {
        {"whole", "/dosya 2\nMATKUMAD7.DBF\nNQVZBMDESC7.DBF\n/son\n", false, LibraryChange::Completed,
         Then::NewPair, ""},
        {"in another letter case", "/dosya 2\nmatkumad7.dbf\nNqvzBmDesc7.dbf\n/son\n", false,
         LibraryChange::Completed, Then::NewPair, ""},
        {"of an earlier version", "MATKUMAD7.DBF\nNQVZBMDESC7.DBF\n", false, LibraryChange::Completed,
         Then::NewPair, ""},
        {"cut short", "/dosya 2\nMATKUMAD7.DBF\nNQVZBMD", false, LibraryChange::Undone, Then::OldPair, ""},
        {"cut short after a rename", "/dosya 2\nMATKUMAD7.DBF\nNQVZBMD", true, LibraryChange::Refused,
         Then::Untouched, "yarıda kesilmiş"},
        {"naming one table", "/dosya 1\nMATKUMAD7.DBF\n/son\n", false, LibraryChange::Undone, Then::OldPair,
         ""},
        {"naming one table after a rename", "/dosya 1\nMATKUMAD7.DBF\n/son\n", true, LibraryChange::Refused,
         Then::Untouched, "yalnız birini"},
        {"with another count", "/dosya 3\nMATKUMAD7.DBF\nNQVZBMDESC7.DBF\n/son\n", false,
         LibraryChange::Undone, Then::OldPair, ""},
        {"naming a ration file", "/dosya 2\nMATKUMAD7.DBF\nRASYON.RVD\n/son\n", false, LibraryChange::Refused,
         Then::Untouched, "\"RASYON.RVD\""},
        {"of an earlier version naming a ration file", "MATKUMAD7.DBF\nRASYON.RVD\n", false,
         LibraryChange::Refused, Then::Untouched, "\"RASYON.RVD\""},
        {"naming a file of another folder", "/dosya 2\nMATKUMAD7.DBF\n../yedek/NQVZBMDESC7.DBF\n/son\n",
         false, LibraryChange::Refused, Then::Untouched, "../yedek/NQVZBMDESC7.DBF"},
        {"holding a NUL", "/dosya 2\nMATKUMAD7.DBF\nNQVZBMDESC7.DBF\0.RVD\n/son\n"s, false,
         LibraryChange::Refused, Then::Untouched, "NUL"},
        {"removing a table", "/dosya 2\n/sil MATKUMAD7.DBF\nNQVZBMDESC7.DBF\n/son\n", false,
         LibraryChange::Refused, Then::Untouched, "silmek"},
        // An earlier version's journal naming one table is never carried forward as the new pair.
        {"of an earlier version naming one table", "MATKUMAD7.DBF\n", false, LibraryChange::Undone,
         Then::OldPair, ""},
        {"of an earlier version naming one table after a rename", "MATKUMAD7.DBF\n", true,
         LibraryChange::Refused, Then::Untouched, "iki tablodan yalnız birini"},
        {"naming only the stamp after a rename", "/dosya 1\nMATKUMAD7.DBF.yedek\n/son\n", true,
         LibraryChange::Refused, Then::Untouched, "iki tablodan hiçbirini"},
        {"after a byte-order mark", "\xEF\xBB\xBF/dosya 2\nMATKUMAD7.DBF\nNQVZBMDESC7.DBF\n/son\n", false,
         LibraryChange::Refused, Then::Untouched, "\"<U+FEFF>/dosya 2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path farm = dir / kFarm;
        put(farm / "MATKUMAD7.DBF", c.matrixRenamed ? "new matrix" : "old matrix");
        put(farm / "NQVZBMDESC7.DBF", "old descriptions");
        if (!c.matrixRenamed) put(farm / "MATKUMAD7.DBF.yeni", "new matrix");
        put(farm / "NQVZBMDESC7.DBF.yeni", "new descriptions");
        put(farm / "MATKUMAD7.DBF.eski", "old matrix");
        put(farm / "MATKUMAD7.DBF.degisim", c.journal);
        // Files outside the change, each beside a copy a careless clean-up would take for its own.
        put(farm / "RASYON.RVD", "ration");
        put(farm / "RASYON.RVD.yeni", "not the ration");
        put(dir / "Isletme/yedek/NQVZBMDESC7.DBF", "backup descriptions");
        put(dir / "Isletme/yedek/NQVZBMDESC7.DBF.yeni", "another change");
        const FolderState before = stateOf(farm);
        const FolderState beside = stateOf(dir / "Isletme/yedek");

        std::string why;
        EXPECT_EQ(finishLibraryChange(farm, LibraryType::NQVZ27, &why), c.result) << why;
        FolderState expected = before;
        if (c.then != Then::Untouched) {
            expected = {{"RASYON.RVD", "ration"}, {"RASYON.RVD.yeni", "not the ration"}};
            const bool renewed = c.then == Then::NewPair;
            expected["MATKUMAD7.DBF"] = renewed ? "new matrix" : "old matrix";
            expected["NQVZBMDESC7.DBF"] = renewed ? "new descriptions" : "old descriptions";
        }
        EXPECT_EQ(stateOf(farm), expected);
        EXPECT_EQ(stateOf(dir / "Isletme/yedek"), beside);
        if (c.result != LibraryChange::Refused) continue;
        EXPECT_NE(why.find("MATKUMAD7.DBF.degisim okunamadı: "), std::string::npos) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // The start names the journal and what to do, and leaves it for the user.
        ScriptedPrompter start;
        EXPECT_FALSE(finishLibraryChanges(start, farm));
        EXPECT_NE(start.last().text.find("Yedekten Al"), std::string::npos) << start.last().text;
        EXPECT_EQ(stateOf(farm), before);
        // What it says to do works: a restore replaces the pair whole, in the journal's place.
        putBackup(dir.path(), "");
        ScriptedPrompter restore({Answer::Yes});
        EXPECT_TRUE(restoreMatrix(restore, "NQVZ27", farm, dir / kBackups));
        EXPECT_NE(restore.last().text.find("bu değişikliğin yerine geçer"), std::string::npos)
            << restore.last().text;
        expected = {{"RASYON.RVD", "ration"},
                    {"RASYON.RVD.yeni", "not the ration"},
                    {"MATKUMAD7.DBF", get(dir / kBackups / "MATKUMAD7.DBF")},
                    {"NQVZBMDESC7.DBF", get(dir / kBackups / "NQVZBMDESC7.DBF")}};
        EXPECT_EQ(stateOf(farm), expected);
        EXPECT_EQ(stateOf(dir / "Isletme/yedek"), beside);
    }
}

// With no journal, what a change stored before it goes; what shows that its renames had begun (the
// journal deleted by hand) is kept and named, and the pair is not used until a restore replaces it.
TEST(MatrixBackup, LeftoversOfRenamesWithoutAJournalAreKeptAndNamed) {
    struct Case {
        const char* label;
        std::vector<const char*> left;
        LibraryChange result;
    };
    const Case cases[] = {
        {"stopped while storing", {"MATKUMAD7.DBF.yeni"}, LibraryChange::None},
        {"stopped before the journal",
         {"MATKUMAD7.DBF.yeni", "NQVZBMDESC7.DBF.yeni", "MATKUMAD7.DBF.eski"},
         LibraryChange::None},
        {"the matrix renamed", {"NQVZBMDESC7.DBF.yeni", "MATKUMAD7.DBF.eski"}, LibraryChange::Leftovers},
        {"both renamed", {"MATKUMAD7.DBF.eski"}, LibraryChange::Leftovers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path farm = dir / kFarm;
        put(farm / "MATKUMAD7.DBF", "matrix");
        put(farm / "NQVZBMDESC7.DBF", "descriptions");
        for (const char* f : c.left) put(farm / f, f);
        const FolderState before = stateOf(farm);
        std::string why;
        EXPECT_EQ(finishLibraryChange(farm, LibraryType::NQVZ27, &why), c.result) << why;
        if (c.result == LibraryChange::None) {
            EXPECT_EQ(fileCount(farm), 2u);
            continue;
        }
        EXPECT_EQ(stateOf(farm), before);
        ScriptedPrompter open;
        EXPECT_FALSE(endUnfinishedChange(open, farm, LibraryType::NQVZ27));
        const std::string& text = open.last().text;
        for (const char* f : c.left)
            EXPECT_NE(text.find("\"" + std::string(f) + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("MATKUMAD7.DBF.degisim) yok"), std::string::npos) << text;
        EXPECT_NE(text.find("karışmış olabilir"), std::string::npos) << text;
        EXPECT_NE(text.find("Yedekten Al"), std::string::npos) << text;
        EXPECT_EQ(stateOf(farm), before);
    }
}

// A backup folder whose journal is refused: a new backup, once the user says so, takes its place whole;
// Hayır leaves the folder as it is.
TEST(MatrixBackup, ANewBackupReplacesABackupWhoseChangeWasRefused) {
    TempDir dir;
    putFarmPair(dir.path());
    putBackup(dir.path(), "YAYLA");
    put(dir / kBackups / "MATKUMAD7.DBF.degisim", std::string("/dosya 2\nMATKUMAD7.DBF\0\n/son\n", 29));
    const FolderState before = stateOf(dir / kBackups);
    ScriptedPrompter p({Answer::No});
    EXPECT_FALSE(backupMatrix(p, "NQVZ27", dir / kFarm, dir / kBackups, nullptr, {"TEMEL", {}}));
    EXPECT_NE(p.last().text.find("MATKUMAD7.DBF.degisim okunamadı"), std::string::npos) << p.last().text;
    EXPECT_EQ(p.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(stateOf(dir / kBackups), before);
    p.queue(Answer::Yes);
    EXPECT_TRUE(backupMatrix(p, "NQVZ27", dir / kFarm, dir / kBackups, nullptr, {"TEMEL", {}}));
    const FolderState after = stateOf(dir / kBackups);
    EXPECT_EQ(after.size(), 3u);
    EXPECT_EQ(after.at("MATKUMAD7.DBF"), get(dir / kFarm / "MATKUMAD7.DBF"));
    EXPECT_EQ(readBackupStamp(dir / kBackups, "MATKUMAD7.DBF")->farmCode, "TEMEL");
}

}  // namespace
}  // namespace navo
