// The one way every writer replaces a file: links planted where a temporary file would go are never
// written through, the replaced file keeps its mode, and leftovers of an interrupted save are found.
#include "core/common/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/startup.h"
#include "core/app/startup_work.h"
#include "core/common/write_failure.h"
#include "core/db/table_rewrite.h"
#include "core/library/library_fixture.h"
#include "core/library/matrix_backup.h"
#include "core/platform/file_helpers.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The settings folder and data root of a start in `dir`.
Folders foldersIn(const TempDir& dir) {
    Folders folders;
    folders.cSettingsFolder = dir / "config";
    folders.cDataRoot = dir / "root";
    return folders;
}

// A farm's data folder under the data root of `folders`.
fs::path farmDataOf(const Folders& folders) {
    return folders.cDataRoot / "Isletme" / "0001" / "Data";
}

// Every name the writers of earlier versions would have used beside `target` for this process:
// ".NAME.tmp<pid>_<n>" for the first counter values, and "NAME.tmpXXXXXX" is random. A link planted
// under each points at `victim`.
void plantLinks(const fs::path& target, const fs::path& victim) {
    for (int n = 0; n < 64; ++n)
        fs::create_symlink(victim,
                           target.parent_path() / ("." + target.filename().string() + ".tmp" +
                                                   std::to_string(::getpid()) + "_" + std::to_string(n)));
}

TEST(AtomicFile, EveryWriterIgnoresLinksPlantedUnderTemporaryNames) {
    struct Writer {
        const char* what;
        std::function<bool(const fs::path& source, const fs::path& target)> write;
    };
    const Writer writers[] = {
        {"SFCOPY", [](const fs::path& s, const fs::path& t) { return SFCOPY(s, t); }},
        {"whole-file write",
         [](const fs::path&, const fs::path& t) { return writeFileAtomically(t, "yeni"); }},
        {"table rewrite",
         [](const fs::path&, const fs::path& t) {
             DbStatus error;
             return rewriteTable(t, {{"A", 'C', 4, 0}}, {{std::string("yeni")}}, error);
         }},
        {"empty table",
         [](const fs::path&, const fs::path& t) {
             return DbfTable::create(t, {{"A", 'C', 4, 0}});
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        TempDir dir;
        fs::create_directories(dir / "data");
        writeFileBytes(dir / "victim", "kurban");
        writeFileBytes(dir / "data" / "source", "kaynak");
        const fs::path target = dir / "data" / "T.DBF";
        plantLinks(target, dir / "victim");
        EXPECT_TRUE(w.write(dir / "data" / "source", target));
        EXPECT_EQ(readFileBytes(dir / "victim"), "kurban");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    }
}

TEST(AtomicFile, ShippedTemplatesAndMatrixRestoreIgnorePlantedLinks) {
    TempDir dir;
    writeFileBytes(dir / "victim", "kurban");
    // Shipped templates: the data root gets the copy, the link's target stays as it was.
    Folders folders;
    folders.installFolder = dir / "install";
    folders.cDataRoot = dir / "root";
    fs::create_directories(folders.installFolder / "data");
    fs::create_directories(folders.cDataRoot);
    writeFileBytes(folders.installFolder / "data" / "MATKUMAD7.DBF", "şablon");
    plantLinks(folders.cDataRoot / "MATKUMAD7.DBF", dir / "victim");
    EXPECT_EQ(copyShippedTemplates(folders), 1u);
    EXPECT_EQ(readFileBytes(folders.cDataRoot / "MATKUMAD7.DBF"), "şablon");
    EXPECT_EQ(readFileBytes(dir / "victim"), "kurban");

    // Matrix restore: both tables replaced, nothing written through a link.
    fs::create_directories(dir / "farm");
    fs::create_directories(dir / "backup");
    // The restore reads the backup as a library pair first: both folders hold whole pairs.
    test::writeOneFeedPair(dir / "farm", "eski");
    test::writeOneFeedPair(dir / "backup", "yedek");
    for (const char* name : {"MATKUMAD7.DBF", "NQVZBMDESC7.DBF"})
        plantLinks(dir / "farm" / name, dir / "victim");
    test::ScriptedPrompter prompter({Answer::Yes});
    EXPECT_TRUE(restoreMatrix(prompter, "NQVZ27", dir / "farm", dir / "backup"));
    for (const char* name : {"MATKUMAD7.DBF", "NQVZBMDESC7.DBF"})
        EXPECT_EQ(readFileBytes(dir / "farm" / name), readFileBytes(dir / "backup" / name)) << name;
    EXPECT_EQ(readFileBytes(dir / "victim"), "kurban");
}

TEST(AtomicFile, AReplacedFileKeepsItsModeAndANewOneGetsTheGivenMode) {
    TempDir dir;
    const fs::path file = dir / "F";
    ASSERT_TRUE(writeFileAtomically(file, "1", nullptr, kPrivateFileMode));
    EXPECT_EQ(modeOf(file), 0600u);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0444}}) {
        ::chmod(file.c_str(), mode);
        ASSERT_TRUE(writeFileAtomically(file, "2"));
        EXPECT_EQ(modeOf(file), mode);
        DbStatus error;
        ASSERT_TRUE(rewriteTable(file, {{"A", 'C', 1, 0}}, {}, error)) << error.description;
        EXPECT_EQ(modeOf(file), mode);
    }
    // A copy over an existing file keeps the mode of the file it replaces.
    writeFileBytes(dir / "G", "eski");
    ::chmod((dir / "G").c_str(), 0600);
    ASSERT_TRUE(SFCOPY(file, dir / "G"));
    EXPECT_EQ(modeOf(dir / "G"), 0600u);
    ASSERT_TRUE(DbfTable::create(dir / "NEW.DBF", {{"A", 'C', 1, 0}}, nullptr, kPrivateFileMode));
    EXPECT_EQ(modeOf(dir / "NEW.DBF"), 0600u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"F", "G", "NEW.DBF"}));
}

TEST(AtomicFile, TemporaryNamesAreUniqueAndAFailedWriteLeavesNothing) {
    TempDir dir;
    const fs::path target = dir / "T";
    std::vector<HeldTempFile> held;
    std::vector<fs::path> kept;
    for (int i = 0; i < 50; ++i) {
        held.push_back(newTempFileBeside(target));
        kept.push_back(held.back().path());
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(std::unique(kept.begin(), kept.end()), kept.end());
    for (const auto& k : kept) {
        EXPECT_TRUE(isOwnTempFileName(k.filename().string())) << k;
        fs::remove(k);
    }
    {
        ReplacementFile file(target);
        ASSERT_TRUE(file.created());
        ASSERT_TRUE(file.write("yarım"));
    }  // not committed
    EXPECT_TRUE(namesIn(dir.path()).empty());
    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "T", "x"));
}

// A copy whose source is a FIFO or a folder is refused at once (a FIFO with no writer would block the
// open for ever), and the target stays as it was.
TEST(AtomicFile, ACopyOfAFifoOrAFolderIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "klasor");
    writeFileBytes(dir / "T", "eski");
    for (const char* source : {"fifo", "klasor"}) {
        EXPECT_FALSE(copyFileAtomically(dir / source, dir / "T")) << source;
        EXPECT_EQ(readFileBytes(dir / "T"), "eski");
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"T", "fifo", "klasor"}));
}

TEST(AtomicFile, OwnTemporaryNames) {
    for (const char* name : {".KULLANICIID.DBF.tmp-a1B2c3", ".registry.ini.tmp-ZZZZZZ", ".X.RVD.tmp1234_0",
                             ".X.RVD.tmp99_17", "MATKUMAD7.DBF.fiyat.tmp"})
        EXPECT_TRUE(isOwnTempFileName(name)) << name;
    for (const char* name :
         {"X.RVD", ".X.RVD", "X.RVD.tmp-abcdef", ".X.RVD.tmp-abc", ".X.RVD.tmp-abcde!", ".X.RVD.tmp12_",
          ".X.RVD.tmp_3", ".tmp-abcdef", "notes.tmp1_2", ".fiyat.tmp", "fiyat.tmp", "X.fiyat.tmp.bak"})
        EXPECT_FALSE(isOwnTempFileName(name)) << name;
}

TEST(AtomicFile, StaleTemporaryFilesAreRemovedAtStartOnly) {
    TempDir dir;
    TempDir outside;
    const Folders folders = foldersIn(dir);
    const fs::path farm = folders.cDataRoot / "CIFTLIK";
    const fs::path data = farmDataOf(folders);
    const fs::path deep = data / "A" / "B";
    for (const auto& f : {folders.cSettingsFolder, farm, deep}) fs::create_directories(f);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // What saves killed half-way left at every depth under the data root.
    const fs::path stale[] = {folders.cSettingsFolder / ".registry.ini.tmp-abc123",
                              folders.cDataRoot / ".X.RVD.tmp77_1",
                              farm / ".IRASKOD.DBF.tmp-Qq9Zz0",
                              data / ".RASYON.RVD.tmp-k1ll3d",
                              data / "MATKUMAD7.DBF.fiyat.tmp",
                              deep / ".Y.RVD.tmp-abc123"};
    for (const auto& f : stale) {
        writeFileBytes(f, "yarım");
        fs::last_write_time(f, old);
    }
    // Not ours, or not stale, or a link, or behind a linked folder: they stay.
    const fs::path behindLink = outside / ".Z.RVD.tmp-abc123";
    writeFileBytes(behindLink, "dışarıda");
    fs::last_write_time(behindLink, old);
    fs::create_directory_symlink(outside.path(), data / "BAGLANTI");
    const fs::path kept[] = {folders.cDataRoot / "X.RVD", folders.cDataRoot / ".X.RVD.tmp-new000",
                             farm / ".L.RVD.tmp-link00", data / "NOTLAR.TXT", behindLink};
    writeFileBytes(kept[0], "rasyon");
    fs::last_write_time(kept[0], old);
    writeFileBytes(kept[1], "şimdi yazılıyor");
    fs::create_symlink(kept[0], kept[2]);
    writeFileBytes(kept[3], "notlar");
    fs::last_write_time(kept[3], old);

    const auto start = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    EXPECT_EQ(removeStaleTempFilesIn(folders, start), std::size(stale));
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(f))) << f;
    EXPECT_EQ(readFileBytes(kept[0]), "rasyon");
}

// Whether a child process that began to replace `target` with `bytes` was killed before it ended: what
// a crash or a killed program leaves beside the target.
bool killedWhileWriting(const fs::path& target, std::string_view bytes) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ReplacementFile file(target);
        if (file.created()) (void)file.write(bytes);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

TEST(AtomicFile, ASaveKilledHalfWayLeavesNothingAfterTheNextStart) {
    TempDir dir;
    const Folders folders = foldersIn(dir);
    const fs::path data = farmDataOf(folders);
    fs::create_directories(data);
    writeFileBytes(data / "RASYON.RVD", "eski rasyon");
    ASSERT_TRUE(killedWhileWriting(data / "RASYON.RVD", "yarım kalan kayıt"));
    ASSERT_EQ(namesIn(data).size(), 2u);  // the ration and what the killed save left

    // The next start runs its clean-up with the time it took the instance lock.
    EXPECT_EQ(removeStaleTempFilesIn(folders, fs::file_time_type::clock::now()), 1u);
    EXPECT_EQ(namesIn(data), std::vector<std::string>{"RASYON.RVD"});
    EXPECT_EQ(readFileBytes(data / "RASYON.RVD"), "eski rasyon");
}

// A download that a crash or a killed program ended leaves its hidden temporary file in the download
// folder: the next start removes it. A temporary file changed since this instance started (a download
// running in another instance) stays, and so does a link of such a name.
TEST(AtomicFile, ADownloadKilledHalfWayLeavesNothingAfterTheNextStart) {
    TempDir dir;
    TempDir outside;
    const Folders folders = foldersIn(dir);
    const fs::path setups = folders.setupDownloadFolder();
    fs::create_directories(setups);
    writeFileBytes(setups / "NQvz27-setup.exe", "bütün kurulum");
    ASSERT_TRUE(killedWhileWriting(setups / "NQvz27-setup.exe", "yarım kalan indirme"));
    ASSERT_EQ(namesIn(setups).size(), 2u);

    const auto start = fs::file_time_type::clock::now();
    const fs::path running = setups / ".NQvz27-setup2.exe.tmp-run000";
    writeFileBytes(running, "başka bir programın indirmesi");
    fs::last_write_time(running, start + std::chrono::minutes(1));
    writeFileBytes(outside / "dosya", "dışarıda");
    fs::last_write_time(outside / "dosya", start - std::chrono::hours(1));
    const fs::path link = setups / ".NQvz27-setup.exe.tmp-link00";
    fs::create_symlink(outside / "dosya", link);

    EXPECT_EQ(removeStaleTempFilesIn(folders, start), 1u);
    EXPECT_EQ(namesIn(setups),
              (std::vector<std::string>{".NQvz27-setup.exe.tmp-link00", ".NQvz27-setup2.exe.tmp-run000",
                                        "NQvz27-setup.exe"}));
    EXPECT_EQ(readFileBytes(setups / "NQvz27-setup.exe"), "bütün kurulum");
    EXPECT_EQ(readFileBytes(outside / "dosya"), "dışarıda");
}

// Whether a clean-up would find `file` held: another open of it cannot take the exclusive lock.
bool heldByAWriter(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// The temporary files of the program's in `folder`.
std::vector<fs::path> tempFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (isOwnTempFileName(e.path().filename().string())) found.push_back(e.path());
    return found;
}

// Two programs of one user: the first is saving a ration, downloading a setup and printing a report
// (a file filled by name) when the second starts. Whatever the first wrote last, even a moment before
// the second started, its files are held: the second's clean-up leaves them and each write ends whole.
// What a killed save left, held by no one, still goes.
TEST(AtomicFile, ASecondProgramsStartLeavesTheRunningWritesOfTheFirst) {
    TempDir dir;
    const Folders folders = foldersIn(dir);
    const fs::path data = farmDataOf(folders);
    const fs::path setups = folders.setupDownloadFolder();
    for (const auto& f : {folders.cSettingsFolder, data, setups}) fs::create_directories(f);
    writeFileBytes(data / "RASYON.RVD", "eski rasyon");
    writeFileBytes(setups / "NQvz27-setup.exe", "eski kurulum");
    ASSERT_TRUE(killedWhileWriting(data / "RASYON.RVD", "yarım kalan kayıt"));

    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ReplacementFile save(data / "RASYON.RVD");
        ReplacementFile download(setups / "NQvz27-setup.exe");
        HeldTempFile report = newTempFileBeside(data / "RAPOR.PDF");
        bool ok = save.created() && save.write("yeni rasyon") && download.created() &&
                  download.write("yeni kurulum") && !report.empty();
        if (ok) writeFileBytes(report.path(), "rapor");
        char c = 'r';
        ok = ::write(ready[1], &c, 1) == 1 && ok;
        ok = ::read(go[0], &c, 1) == 1 && ok;
        std::error_code ec;
        ok = ok && save.commit() && download.commit() && report.renameTo(data / "RAPOR.PDF", ec);
        ::_exit(ok ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // Every temporary file looks as old as the killed one: only the lock tells them apart.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& folder : {data, setups})
        for (const auto& f : tempFilesIn(folder)) fs::last_write_time(f, old);
    ASSERT_EQ(tempFilesIn(data).size(), 3u);

    StartupWork second;
    second.prepare(folders);
    second.prepareCleanup(fs::file_time_type::clock::now());
    EXPECT_EQ(second.waitForCleanup(), 1u);
    EXPECT_EQ(tempFilesIn(data).size(), 2u);
    EXPECT_EQ(tempFilesIn(setups).size(), 1u);

    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    EXPECT_EQ(readFileBytes(data / "RASYON.RVD"), "yeni rasyon");
    EXPECT_EQ(readFileBytes(data / "RAPOR.PDF"), "rapor");
    EXPECT_EQ(readFileBytes(setups / "NQvz27-setup.exe"), "yeni kurulum");
    EXPECT_EQ(namesIn(data), (std::vector<std::string>{"RAPOR.PDF", "RASYON.RVD"}));
    EXPECT_EQ(namesIn(setups), std::vector<std::string>{"NQvz27-setup.exe"});
}

// A work file (a table written beside its target, renamed at the end) stays held through every step
// that fills it: created as a table, opened by the table layer by name, written anew through a
// temporary file of its own. Once its holder ends it is stale.
TEST(AtomicFile, AWorkFileStaysHeldWhileTheProgramWritesItByName) {
    TempDir dir;
    const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    const std::vector<DbfField> fields = {{"AD", 'C', 10, 0}};
    HeldTempFile work = newTempFileBeside(dir / "X.OVD");
    ASSERT_FALSE(work.empty());
    EXPECT_TRUE(heldByAWriter(work.path()));

    ASSERT_TRUE(DbfTable::create(work.path(), fields));
    EXPECT_TRUE(heldByAWriter(work.path()));
    {
        DbfTable table;
        ASSERT_TRUE(table.open(work.path(), DbShare::Exclusive)) << table.status()->description;
        ASSERT_TRUE(table.append() && table.fieldPut(1, std::string("bir")) && table.commit());
    }
    DbStatus error;
    ASSERT_TRUE(rewriteTable(work.path(), fields, {{std::string("iki")}}, error)) << error.description;
    EXPECT_TRUE(heldByAWriter(work.path()));
    EXPECT_EQ(removeStaleTempFiles(dir.path(), later), 0u);

    work = HeldTempFile{};
    EXPECT_EQ(removeStaleTempFiles(dir.path(), later), 1u);
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

// A failed save names what went wrong in the user's words and in Turkish, never the hidden temporary
// file or the C library's English.
TEST(AtomicFile, AFailedWriteIsToldInTurkishWithoutTheTemporaryFile) {
    const struct {
        int error;
        const char* text;
    } cases[] = {{EACCES, "yazma izni yok"},           {EPERM, "yazma izni yok"},
                 {ENAMETOOLONG, "dosya adı çok uzun"}, {ENOSPC, "diskte yer kalmadı"},
                 {EROFS, "disk yalnız okunabilir"},    {ENOENT, "klasör yok"}};
    for (const auto& c : cases) EXPECT_EQ(writeFailureText(c.error), c.text) << c.error;

    test::TempDir dir;
    std::string error;
    // A name the folder entry holds (255 bytes) is written: the temporary file's name is cut to fit.
    EXPECT_TRUE(writeFileAtomically(dir / (std::string(251, 'A') + ".TXT"), "metin", &error)) << error;
    const fs::path tooLong = dir / (std::string(252, 'A') + ".TXT");
    EXPECT_FALSE(writeFileAtomically(tooLong, "metin", &error));
    EXPECT_EQ(error, "dosya adı çok uzun");
    EXPECT_FALSE(writeFileAtomically(dir / "yok" / "RAPOR.TXT", "metin", &error));
    EXPECT_EQ(error, "klasör yok");

    DbStatus status;
    EXPECT_FALSE(rewriteTable(dir / "yok" / "SÜT.RVD", {{"YMADI", 'C', 30, 0}}, {}, status));
    EXPECT_EQ(status.description.find(".tmp"), std::string::npos) << status.description;
    EXPECT_NE(status.description.find("SÜT.RVD"), std::string::npos) << status.description;
    EXPECT_NE(status.description.find("klasör yok"), std::string::npos) << status.description;
}

}  // namespace
}  // namespace navo
