#include "core/app/startup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "core/app/session.h"
#include "core/app/shell_rules.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/farms/user_table.h"
#include "core/platform/environment.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An installation folder in `dir` that ships a matrix table and a sample ration, and a home folder
// beside it, as the start finds them.
FolderSources shippedInstallation(const fs::path& dir) {
    writeText(dir / "install/data/MATKUMAD7.DBF", "shipped matrix");
    writeText(dir / "install/data/Data/ORNEK.RVD", "shipped ration");
    FolderSources sources;
    sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
    sources.executableFolder = dir / "install";
    return sources;
}

TEST(Startup, SecondInstanceIsRefusedWithTheWarning) {
    TempDir dir;
    ScriptedPrompter prompter;
    ASSERT_TRUE(CHECKSINGLEINSTANCE(prompter, dir / "locks"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(CHECKSINGLEINSTANCE(prompter, dir / "locks"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text,
              "NAVO_Qvz 2.7 programı halen sisteminizde çalışıyor.\nGörev çubuğunda olabilir!");
}

TEST(Startup, ShippedTemplatesAreCopiedOnlyWhereMissing) {
    TempDir dir;
    Folders folders;
    folders.installFolder = dir / "install";
    folders.cDataRoot = dir / "root";
    // No data/ folder at all: nothing to copy, no error.
    EXPECT_EQ(copyShippedTemplates(folders), 0u);

    writeText(dir / "install/data/MATKUMAD7.DBF", "shipped matrix");
    writeText(dir / "install/data/Data/ORNEK.RVD", "shipped ration");
    writeText(dir / "root/MATKUMAD7.DBF", "the user's matrix");
    std::vector<std::string> failed;
    EXPECT_EQ(copyShippedTemplates(folders, &failed), 1u);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(readText(dir / "root/MATKUMAD7.DBF"), "the user's matrix");
    EXPECT_EQ(readText(dir / "root/Data/ORNEK.RVD"), "shipped ration");
    // A second start copies nothing and leaves no temporary file.
    EXPECT_EQ(copyShippedTemplates(folders), 0u);
    std::size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(dir / "root"))
        if (e.is_regular_file()) ++files;
    EXPECT_EQ(files, 2u);
}

// The base farm's Data folder gone from an installation that has its register (renamed, or on a share
// not mounted yet) is not made anew at the start, neither empty nor with the sample rations; the other
// shipped files are still put in place, and a first start still makes it.
TEST(Startup, AMissingDataFolderOfAnExistingInstallationIsNotMadeAnew) {
    TempDir dir;
    const FolderSources sources = shippedInstallation(dir.path());
    const fs::path cwd = fs::current_path();
    Folders folders;
    {
        Session session;
        StartupWork work;
        ScriptedPrompter prompter;
        ASSERT_TRUE(startSession(session, prompter, sources, work));
        work.finish(prompter);
        folders = session.folders;
    }
    ASSERT_TRUE(fs::exists(folders.cDataRoot / "Data/ORNEK.RVD"));
    ASSERT_TRUE(fs::exists(folders.cDataRoot / "TEMELRAS.DBF"));
    fs::rename(folders.cDataRoot / "Data", folders.cDataRoot / "Data.away");
    fs::remove(folders.cDataRoot / "MATKUMAD7.DBF");
    {
        Session session;
        StartupWork work;
        ScriptedPrompter prompter;
        ASSERT_TRUE(startSession(session, prompter, sources, work));
        work.finish(prompter);
        EXPECT_TRUE(prompter.messages.empty());
    }
    EXPECT_FALSE(fs::exists(folders.cDataRoot / "Data"));
    EXPECT_EQ(readText(folders.cDataRoot / "MATKUMAD7.DBF"), "shipped matrix");
    fs::current_path(cwd);
}

// A data root carried over from a disk that ignores letter case keeps its own files: the start copies no
// shipped file beside a table or a sample ration that the program finds under another case, its "DATA"
// folder is the Data folder of every user of it, and no "Data" is made beside it.
TEST(Startup, ShippedFilesAreNotCopiedBesideTheUsersOwnInAnotherCase) {
    TempDir dir;
    const FolderSources sources = shippedInstallation(dir.path());
    writeText(dir / "install/data/Data/ÖRNEK BESİ RASYONU.RVD", "shipped sample");
    const fs::path cwd = fs::current_path();
    Folders located;
    ScriptedPrompter prompter;
    ASSERT_TRUE(locateFolders(located, prompter, sources));
    const fs::path root = located.cDataRoot;
    writeText(root / "matkumad7.dbf", "the user's matrix");
    writeText(root / "DATA/örnek besi rasyonu.RVD", "the user's sample");

    Session session;
    ASSERT_TRUE(prepareSession(session, prompter, sources));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(session.folders.cFarmDataFolder, root / "DATA");
    EXPECT_EQ(readText(root / "matkumad7.dbf"), "the user's matrix");
    EXPECT_FALSE(fs::exists(root / "MATKUMAD7.DBF"));
    EXPECT_FALSE(fs::exists(root / "Data"));
    // The samples go only into a Data folder the start makes: the user's folder gets none.
    EXPECT_FALSE(fs::exists(root / "DATA/ORNEK.RVD"));
    EXPECT_EQ(readText(root / "DATA/örnek besi rasyonu.RVD"), "the user's sample");
    EXPECT_FALSE(fs::exists(root / "DATA/ÖRNEK BESİ RASYONU.RVD"));
    // The register lists the sample by its own file, and the folder reads as the Data folder.
    EXPECT_EQ(GETRASKODLIST(session.folders, session.farm, prompter),
              (std::vector<RationCodeItem>{noRationCodeItem(),
                                           {rationCodeLabel(1, "ÖRNEK BESİ"), "örnek besi rasyonu.RVD"}}));
    EXPECT_TRUE(prompter.messages.empty());
    fs::current_path(cwd);
}

// The sample rations are copied once, when the start makes the base farm's Data folder: a sample the
// user deleted stays deleted at the next start, whose other shipped files are still put in place.
TEST(Startup, ADeletedSampleRationStaysDeleted) {
    TempDir dir;
    const FolderSources sources = shippedInstallation(dir.path());
    writeText(dir / "install/data/Data/ORNEK2.RVD", "second sample");
    const fs::path cwd = fs::current_path();
    const auto start = [&] {
        Session session;
        StartupWork work;
        ScriptedPrompter prompter;
        EXPECT_TRUE(startSession(session, prompter, sources, work));
        work.finish(prompter);
        EXPECT_TRUE(prompter.messages.empty());
        return session.folders;
    };
    const Folders folders = start();
    const fs::path data = folders.cDataRoot / "Data";
    EXPECT_EQ(readText(data / "ORNEK.RVD"), "shipped ration");
    EXPECT_EQ(readText(data / "ORNEK2.RVD"), "second sample");
    fs::remove(data / "ORNEK.RVD");
    fs::remove(folders.cDataRoot / "MATKUMAD7.DBF");
    start();
    EXPECT_FALSE(fs::exists(data / "ORNEK.RVD"));
    EXPECT_EQ(readText(data / "ORNEK2.RVD"), "second sample");
    EXPECT_EQ(readText(folders.cDataRoot / "MATKUMAD7.DBF"), "shipped matrix");
    // A Data folder made anew (the user removed it, and with it the register) gets the samples again.
    fs::remove_all(data);
    fs::remove(folders.cDataRoot / "TEMELRAS.DBF");
    start();
    EXPECT_EQ(readText(data / "ORNEK.RVD"), "shipped ration");
    fs::current_path(cwd);
}

// Where an older start already put a shipped file beside the user's own, the start names both files and
// which one the program reads, and changes neither.
TEST(Startup, ShippedNamesThatTwoFilesAnswerToAreNamedAndLeftAlone) {
    TempDir dir;
    Folders folders;
    folders.installFolder = dir / "install";
    folders.cSettingsFolder = dir / "config";
    folders.cDataRoot = dir / "root";
    folders.cFarmDataFolder = dataFolderOf(folders.cDataRoot);
    writeText(folders.cSettingsFolder / std::string(kUserTableFileName), "");  // no user table to make
    writeText(dir / "install/data/MATKUMAD7.DBF", "shipped matrix");
    writeText(dir / "install/data/Data/ÖRNEK SÜT RASYONU.RVD", "shipped sample");
    const fs::path root = folders.cDataRoot;
    const std::pair<fs::path, const char*> held[] = {
        {root / "MATKUMAD7.DBF", "an older shipped matrix"},
        {root / "matkumad7.dbf", "the user's matrix"},
        {root / "Data/ÖRNEK SÜT RASYONU.RVD", "an older shipped sample"},
        {root / "Data/örnek süt rasyonu.RVD", "the user's sample"},
    };
    for (const auto& [file, text] : held) writeText(file, text);

    std::vector<std::string> failed;
    std::vector<SameNamedFiles> sameNamed;
    EXPECT_EQ(copyShippedTemplates(folders, &failed, &sameNamed), 0u);
    EXPECT_TRUE(failed.empty());
    ASSERT_EQ(sameNamed.size(), 2u);
    EXPECT_EQ(sameNamed[0].files, (std::vector<fs::path>{held[0].first, held[1].first}));
    EXPECT_EQ(sameNamed[0].used, held[0].first);
    EXPECT_EQ(sameNamed[1].files, (std::vector<fs::path>{held[2].first, held[3].first}));
    EXPECT_EQ(sameNamed[1].used, held[2].first);
    for (const auto& [file, text] : held) EXPECT_EQ(readText(file), text) << file;

    // The start tells it once the work is finished.
    StartupWork work;
    work.start(folders);
    ScriptedPrompter prompter;
    work.finish(prompter);
    ASSERT_EQ(prompter.messages.size(), 1u);
    const std::string& told = prompter.last().text;
    EXPECT_EQ(told, sameNamedFilesText(sameNamed));
    EXPECT_NE(
        told.find(held[0].first.string() + "  (program bunu kullanıyor)\n" + held[1].first.string() + "\n"),
        std::string::npos);
    for (const auto& [file, text] : held) EXPECT_EQ(readText(file), text) << file;
}

// A Data folder that cannot be read counts as holding every sample ration: the start neither makes it
// nor copies into it or beside it, and reports nothing as not copied; a file in its place is named, and
// the start goes on.
TEST(Startup, ADataFolderThatCannotBeReadIsLeftAlone) {
    struct Place {
        const char* what;
        std::function<void(const fs::path&)> put;
        const char* told;  // after the folder's path; empty: nothing is told
    };
    const Place places[] = {
        {"a file in its place", [](const fs::path& data) { writeText(data, "not a folder"); },
         " bir dosya, klasör değil: temel işletmenin rasyon dosyaları bu klasörde durur.\n\n"
         "Dosyayı başka bir yere taşıyıp klasörü yerine koyunuz."},
        {"a link that leads nowhere", [](const fs::path& data) { fs::create_symlink("nowhere", data); },
         " bir bağlantı, ama gösterdiği klasör (nowhere) yok: temel işletmenin rasyon dosyaları bu klasörde "
         "durur.\n\nBağlantının gösterdiği klasörü yerine getiriniz ya da bağlantıyı kaldırınız."},
        {"a check that fails", [](const fs::path& data) { fs::create_symlink(data.filename(), data); }, ""},
    };
    const fs::path cwd = fs::current_path();
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        TempDir dir;
        const FolderSources sources = shippedInstallation(dir.path());
        Folders located;
        ScriptedPrompter prompter;
        ASSERT_TRUE(locateFolders(located, prompter, sources));
        const fs::path data = located.cFarmDataFolder;
        fs::create_directories(located.cDataRoot);
        place.put(data);
        const auto before = fs::symlink_status(data).type();

        Session session;
        ASSERT_TRUE(prepareSession(session, prompter, sources));
        if (*place.told) {
            for (const auto& m : prompter.messages) SCOPED_TRACE(m.text);
            ASSERT_EQ(prompter.messages.size(), 1u) << prompter.messages.front().text;
            EXPECT_EQ(prompter.last().text, data.string() + place.told);
        } else {
            EXPECT_TRUE(prompter.messages.empty());
        }
        EXPECT_EQ(fs::symlink_status(data).type(), before);
        EXPECT_EQ(readText(located.cDataRoot / "MATKUMAD7.DBF"), "shipped matrix");
        EXPECT_TRUE(fs::exists(farmTablePath(session.folders)));
        fs::current_path(cwd);
    }
}

// A first start shows the log-in window before the shipped files are copied and the default user's
// table is made: the farm table is in place at once, the rest once the work is finished, and a start
// that ends without a log-in still leaves every file in place.
TEST(Startup, AFirstStartEndsWithEveryFileInPlace) {
    TempDir dir;
    const FolderSources sources = shippedInstallation(dir.path());
    const fs::path cwd = fs::current_path();
    auto everyFileInPlace = [](const Folders& folders) {
        EXPECT_EQ(readText(folders.cDataRoot / "MATKUMAD7.DBF"), "shipped matrix");
        EXPECT_EQ(readText(folders.cDataRoot / "Data/ORNEK.RVD"), "shipped ration");
        EXPECT_TRUE(fs::exists(farmTablePath(folders)));
        ScriptedPrompter quiet;
        EXPECT_EQ(logInUser(folders, quiet, kDefaultUserName, kDefaultUserPassword).status,
                  LoginStatus::LoggedIn);
    };

    Folders folders;
    {
        // The log-in cancelled: the start ends without finishing the work.
        Session session;
        StartupWork work;
        ScriptedPrompter prompter;
        ASSERT_TRUE(startSession(session, prompter, sources, work));
        EXPECT_TRUE(work.makesUserTable());
        EXPECT_TRUE(fs::exists(farmTablePath(session.folders)));
        // Nothing of the work runs before the log-in window launches it.
        EXPECT_FALSE(work.launched());
        EXPECT_FALSE(fs::exists(session.folders.cDataRoot / "MATKUMAD7.DBF"));
        folders = session.folders;
    }
    everyFileInPlace(folders);

    fs::remove_all(folders.cDataRoot);
    fs::remove(userTablePath(folders));
    Session session;
    StartupWork work;
    ScriptedPrompter prompter;
    ASSERT_TRUE(startSession(session, prompter, sources, work));
    work.finish(prompter);
    EXPECT_TRUE(work.done());
    EXPECT_TRUE(prompter.messages.empty());
    everyFileInPlace(session.folders);

    // The next start has nothing to make.
    Session again;
    StartupWork againWork;
    ASSERT_TRUE(startSession(again, prompter, sources, againWork));
    EXPECT_FALSE(againWork.makesUserTable());
    againWork.finish(prompter);
    EXPECT_TRUE(prompter.messages.empty());
    fs::current_path(cwd);
}

// The clean-up of what interrupted writes left runs after the log-in window shows, on a worker of its
// own, and once per start: nothing before the launch, a file left later stays for the next start.
TEST(Startup, TheCleanUpRunsOnceAfterTheLaunch) {
    TempDir dir;
    Folders folders;
    folders.cSettingsFolder = dir / "config";
    folders.cDataRoot = dir / "root";
    writeText(folders.cSettingsFolder / std::string(kUserTableFileName), "");  // no user table to make
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto leftBehind = [&](const fs::path& file) {
        writeText(file, "yarım");
        fs::last_write_time(file, old);
    };
    const fs::path stale = folders.cDataRoot / "Isletme" / "0001" / "Data" / ".A.RVD.tmp-abc123";
    leftBehind(stale);

    StartupWork work;
    work.prepare(folders);
    work.prepareCleanup(fs::file_time_type::clock::now());
    EXPECT_FALSE(work.launched());
    EXPECT_TRUE(fs::exists(stale));
    work.launch();
    EXPECT_TRUE(work.launched());
    EXPECT_EQ(work.waitForCleanup(), 1u);
    EXPECT_FALSE(fs::exists(stale));

    const fs::path later = folders.cDataRoot / ".B.RVD.tmp-abc123";
    leftBehind(later);
    work.launch();
    EXPECT_EQ(work.waitForCleanup(), 0u);
    EXPECT_TRUE(fs::exists(later));
}

TEST(Startup, CommandLineFileIsTakenLiterally) {
    const fs::path start = "/ev/kullanıcı/rasyonlar";
    EXPECT_FALSE(commandLineFile({"navo-qvz"}, start));
    EXPECT_FALSE(commandLineFile({"navo-qvz", ""}, start));
    EXPECT_EQ(*commandLineFile({"navo-qvz", "/veri/Süt \"ineği\" $(rm).rvd"}, start),
              fs::path("/veri/Süt \"ineği\" $(rm).rvd"));
    // A relative name is made absolute against the folder the program was started in.
    const std::pair<const char*, const char*> relative[] = {
        {"ÖRNEK BOĞA RASYONU.RVD", "/ev/kullanıcı/rasyonlar/ÖRNEK BOĞA RASYONU.RVD"},
        {"./alt/./A.RVD", "/ev/kullanıcı/rasyonlar/alt/A.RVD"},
        {"../../B.RVD", "/ev/B.RVD"},
        {"../../../../C.RVD", "/C.RVD"},
        // A ".." after a name stays: the name may be a link to a folder elsewhere.
        {"bag/../D.RVD", "/ev/kullanıcı/rasyonlar/bag/../D.RVD"},
    };
    for (const auto& [name, absolute] : relative)
        EXPECT_EQ(*commandLineFile({"navo-qvz", name}, start), fs::path(absolute)) << name;

    struct Case {
        const char* file;
        StartupFile kind;
    };
    const Case cases[] = {{"a/B.RVD", StartupFile::Ration},  {"b.rvd", StartupFile::Ration},
                          {"c.Mak", StartupFile::NrcSample}, {"d.NSM", StartupFile::NasemSample},
                          {"e.OVD", StartupFile::None},      {"RVD", StartupFile::None}};
    for (const auto& c : cases) EXPECT_EQ(startupFileKind(c.file), c.kind) << c.file;
}

RationData sized(std::size_t feeds, std::size_t nutrients, std::size_t matrixRows,
                 std::size_t firstRowCells) {
    RationData p;
    p.aFeedNames.assign(feeds, "f");
    p.aNutrientNames.assign(nutrients, "n");
    p.aActiveMatrix.assign(matrixRows, TextRow(firstRowCells, "1"));
    return p;
}

TEST(ShellRules, RationFactsFollowTheOpenRationsSize) {
    struct Case {
        bool open;
        std::size_t feeds, nutrients, rows, firstRow;
        bool pairs, solvable;
    };
    const Case cases[] = {
        {false, 3, 3, 3, 3, false, false},  // nothing counts without an open file
        {true, 1, 3, 3, 1, false, false},   // one feed
        {true, 2, 2, 1, 2, true, false},    // one matrix row
        {true, 2, 2, 2, 1, true, false},    // a short first row
        {true, 2, 2, 2, 2, true, true},
    };
    for (const auto& c : cases) {
        const auto f =
            rationCommandFacts(c.open, RationProblem(sized(c.feeds, c.nutrients, c.rows, c.firstRow)));
        EXPECT_EQ(f.open, c.open);
        EXPECT_EQ(f.feedsAndNutrients, c.pairs) << c.feeds << " feeds, " << c.nutrients << " nutrients";
        EXPECT_EQ(f.solvableMatrix, c.solvable) << c.rows << " rows of " << c.firstRow;
    }
}

TEST(ShellRules, CaptionAndModelChoices) {
    EXPECT_EQ(idleShellCaption(""),
              "NAVO_Qvz 2.7 - [Temel İşletme]> Optimal & Manuel Rasyon Hazırlama Programı");
    EXPECT_EQ(idleShellCaption("CIFTLIK"),
              "NAVO_Qvz 2.7 - [CIFTLIK İşletme]> Optimal & Manuel Rasyon Hazırlama Programı");
    // The shell's caption follows the open ration: by name with its farm in the farm's data folder, by
    // its full path elsewhere.
    const std::filesystem::path farm = "/veri/CIFTLIK";
    struct Case {
        bool open;
        const char* file;
        const char* caption;
    };
    const Case cases[] = {
        {false, "/veri/CIFTLIK/A.RVD",
         "NAVO_Qvz 2.7 - [CIFTLIK İşletme]> Optimal & Manuel Rasyon Hazırlama Programı"},
        {true, "/veri/CIFTLIK/A.RVD", "NAVO_Qvz 2.7 - [CIFTLIK İşletme]> A.RVD"},
        {true, "/baska/A.RVD", "NAVO_Qvz 2.7 - /baska/A.RVD"},
    };
    for (const auto& c : cases) EXPECT_EQ(shellCaption(c.open, c.file, farm, "CIFTLIK"), c.caption) << c.file;
    EXPECT_EQ(nrcModelCommand(2), "NRESTOFDC01");
    EXPECT_FALSE(nrcModelCommand(0));
    EXPECT_EQ(inraModelClass(4, 0), "CULL_COW");
    EXPECT_EQ(inraModelClass(5, 1), "DAIRY_SEWE_SYSTEM");
    EXPECT_EQ(inraModelClass(5, 2), "INRA_LAMB_REQ");
    EXPECT_EQ(inraModelClass(6, 2), "GOAT_GROW");
    // A sub-chooser closed without a choice runs nothing.
    EXPECT_FALSE(inraModelClass(5, 0));
    EXPECT_FALSE(inraModelClass(6, 0));
    EXPECT_FALSE(inraModelClass(7, 1));
}

}  // namespace
}  // namespace navo
