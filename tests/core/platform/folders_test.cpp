/*
 * Checks how the program finds its folders: the user's desktop, documents and settings folders,
 * and its own installation. The environment and the program's folder are passed in, so the tests
 * build a small home and installation in a temporary folder and the real user's settings play no
 * part. locateFolders combines these sources, fills a Folders value and reports failures through a
 * prompter that records the messages. Installation sources have a fixed rank: the stored path
 * first, then data beside the program or under share, and last the source tree named by the build.
 */
#include "core/platform/folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/platform/registry.h"
#include "core/platform/special_folders.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using navo::fixedEnvironment;

TEST(SpecialFolders, FollowTheXdgRules) {
    navo::test::TempDir dir;
    const std::string home = (dir / "ev").string();
    fs::create_directories(dir / "ev" / ".config");

    // Without user-dirs.dirs: the English defaults under HOME.
    auto env = fixedEnvironment({{"HOME", home}});
    EXPECT_EQ(navo::MYDOCUMENTRY(env), home + "/Documents");
    EXPECT_EQ(navo::QZVGETFOLDERPATH(navo::CSIDL_DESKTOP, env), home + "/Desktop");
    EXPECT_EQ(navo::QZVGETFOLDERPATH(navo::CSIDL_LOCAL_APPDATA, env), home + "/.local/share");
    // An unknown folder number gives an empty text and not some default folder.
    EXPECT_EQ(navo::QZVGETFOLDERPATH(99, env), "");
    EXPECT_EQ(navo::configHome(env), dir / "ev" / ".config");

    // A Turkish desktop names its folders in user-dirs.dirs.
    std::ofstream(dir / "ev" / ".config" / "user-dirs.dirs")
        << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\nXDG_DOCUMENTS_DIR=\"$HOME/Belgeler/\"\n";
    EXPECT_EQ(navo::MYDOCUMENTRY(env), home + "/Belgeler");
    EXPECT_EQ(navo::QZVGETFOLDERPATH(navo::CSIDL_DESKTOP, env), home + "/Masaüstü");

    // Variables come first; relative values are ignored.
    EXPECT_EQ(navo::MYDOCUMENTRY(fixedEnvironment({{"HOME", home}, {"XDG_DOCUMENTS_DIR", "/belge"}})),
              "/belge");
    // The ignored relative value falls through to user-dirs.dirs, not straight to the English
    // default.
    EXPECT_EQ(navo::MYDOCUMENTRY(fixedEnvironment({{"HOME", home}, {"XDG_DOCUMENTS_DIR", "belge"}})),
              home + "/Belgeler");

    // No home and no variable: no documents folder at all.
    EXPECT_EQ(navo::MYDOCUMENTRY(fixedEnvironment({})), "");
    // An empty HOME counts as none; otherwise the result would be "/Documents" in the root.
    EXPECT_EQ(navo::MYDOCUMENTRY(fixedEnvironment({{"HOME", ""}})), "");
}

namespace {

// A valid starting point for each test: "kur" is an installation because it holds data/, and "ev"
// is an empty home. Tests change single sources to break one condition at a time.
class LocateFolders : public ::testing::Test {
  protected:
    LocateFolders() {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        sources.executableFolder = dir / "kur";
    }
    navo::test::TempDir dir;
    navo::FolderSources sources;
    navo::test::ScriptedPrompter prompter;
    navo::Folders folders;
};

}  // namespace

TEST_F(LocateFolders, OwnInstallationAnswersWithoutSetup) {
    ASSERT_TRUE(navo::locateFolders(folders, prompter, sources));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(folders.installFolder, dir / "kur");
    EXPECT_EQ(folders.shippedDataFolder(), dir / "kur" / "data");
    EXPECT_EQ(folders.cSettingsFolder, dir / "ev" / ".config" / "navo-qvz");
    // The home had no .config, so the settings folder is created together with its parent. The
    // data folders are only worked out.
    EXPECT_TRUE(fs::is_directory(folders.cSettingsFolder));
    EXPECT_EQ(folders.cDataRoot, dir / "ev" / "Documents" / "NAVO_Qvz27 Veriler");
    EXPECT_EQ(folders.cFarmDataFolder, folders.cDataRoot / "Data");
    EXPECT_TRUE(folders.cFarmFolder.empty());
    EXPECT_FALSE(fs::exists(folders.cDataRoot));  // created later, not here
    EXPECT_EQ(folders.reportFolder(), folders.cDataRoot / "NAVO_TData");
    EXPECT_EQ(folders.matrixBackupFolder(), folders.cDataRoot / "NAVO_TData" / "RMD_Yed");
    EXPECT_EQ(folders.htmlOutFolder(), folders.cDataRoot / "Html_Out");
}

TEST_F(LocateFolders, InstallationIsFoundInShareOrInTheSourceTreeTheBuildNames) {
    // An installed program: bin/ beside share/navo-qvz.
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "usr" / "share" / "navo-qvz" / "data");
    EXPECT_EQ(navo::findOwnInstallation(dir / "usr" / "bin"), dir / "usr" / "share" / "navo-qvz");
    EXPECT_TRUE(navo::findOwnInstallation("").empty());

    // A build folder anywhere: the source tree named in the file the build writes, and nothing above
    // the build folder, which may hold some unrelated data/ folder.
    const fs::path build = dir / "derleme" / "src";
    fs::create_directories(build);
    fs::create_directories(dir / "kaynak ağacı" / "data");
    fs::create_directories(dir / "derleme" / "data");
    // "derleme/data" lies directly above the build folder and must not make "derleme" the
    // installation.
    EXPECT_TRUE(navo::findOwnInstallation(build).empty());
    // The name contains a blank and Turkish letters and ends with a line break: the whole line is
    // the path, without its ending.
    std::ofstream(build / navo::kSourceTreeFile) << (dir / "kaynak ağacı").string() << "\n";
    EXPECT_EQ(navo::findOwnInstallation(build), dir / "kaynak ağacı");

    // It is the last fallback: data/ beside the program comes first; a relative or stale name is no answer.
    fs::create_directories(build / "data");
    EXPECT_EQ(navo::findOwnInstallation(build), build);
    // As long as data/ stood beside the program it would win, and the names tried below would
    // never be consulted.
    fs::remove(build / "data");
    // The first name exists under the temporary folder but is relative; the second is absolute but
    // does not exist.
    for (const char* named : {"kaynak ağacı", "/silinmiş kaynak"}) {
        std::ofstream(build / navo::kSourceTreeFile) << named << "\n";
        EXPECT_TRUE(navo::findOwnInstallation(build).empty()) << named;
    }
}

TEST_F(LocateFolders, MissingInstallationNamesTheFoldersSearchedAndHowToInstall) {
    // The home has no data/, so the program's own folder is no installation either.
    sources.executableFolder = dir / "ev";
    // The store file is derived from the same environment that locateFolders receives, so the
    // value written here is the one it reads.
    navo::CLASS_HKLM reg(navo::defaultRegistryFile(sources.env));
    reg.WORKING_SUBKEY(navo::kSettingsRegistryKey);
    reg.WRITESTRING("", "ORpath", (dir / "eski kurulum").string());
    EXPECT_FALSE(navo::locateFolders(folders, prompter, sources));
    ASSERT_EQ(prompter.messages.size(), 1u);
    const std::string& text = prompter.last().text;
    EXPECT_TRUE(text.starts_with("Program tam kurulu değil!\n")) << text;
    // The stored path, the program's folder, and share beside that folder: from "ev" one level up
    // and into "share/navo-qvz". Each must stand on an indented line of its own.
    for (const fs::path& searched : {dir / "eski kurulum", dir / "ev", dir / "share" / "navo-qvz"})
        EXPECT_NE(text.find("\n    " + searched.string() + "\n"), std::string::npos) << searched;
    EXPECT_NE(text.find("cmake --install"), std::string::npos) << text;
    for (const char* windowsWord : {"CD", "EXE", "setup"})
        EXPECT_EQ(text.find(windowsWord), std::string::npos);
}

TEST_F(LocateFolders, OrPathOfTheStoreNamesTheInstallationWhileItHoldsData) {
    fs::create_directories(dir / "başka kurulum" / "data");
    navo::CLASS_HKLM reg(navo::defaultRegistryFile(sources.env));
    reg.WORKING_SUBKEY(navo::kSettingsRegistryKey);
    reg.WRITESTRING("", "ORpath", (dir / "başka kurulum").string());
    // "kur" is still a valid installation, so this result shows that the stored path has priority.
    ASSERT_TRUE(navo::locateFolders(folders, prompter, sources));
    EXPECT_EQ(folders.installFolder, dir / "başka kurulum");

    // A stale value falls back to the program's own installation.
    reg.WRITESTRING("", "ORpath", (dir / "silinmiş").string());
    ASSERT_TRUE(navo::locateFolders(folders, prompter, sources));
    EXPECT_EQ(folders.installFolder, dir / "kur");
}

TEST_F(LocateFolders, FailuresStopWithAClearMessageAndChangeNothing) {
    struct Case {
        const char* what;
        navo::FolderSources sources;
        const char* messageStart;
    };
    navo::FolderSources noInstall = sources;
    noInstall.executableFolder = dir / "ev";
    // Without any variable both the settings and the documents folder are unknown. The one
    // expected message is about settings, so that check comes first and ends the search.
    navo::FolderSources noHome = sources;
    noHome.env = fixedEnvironment({});
    navo::FolderSources noDocuments = sources;
    // XDG_CONFIG_HOME alone is enough for the settings folder, which leaves the documents folder
    // as the only thing missing.
    noDocuments.env = fixedEnvironment({{"XDG_CONFIG_HOME", (dir / "cfg").string()}});
    const Case cases[] = {
        {"no installation", noInstall, "Program tam kurulu değil!"},
        {"no home", noHome, "Ayar klasörü bulunamadı!"},
        {"no documents folder", noDocuments, "Belgeler klasörü bulunamadı!"},
    };
    for (const auto& c : cases) {
        navo::test::ScriptedPrompter p;
        navo::Folders f;
        // A value from before the call. It must survive a failure, so a caller never sees a
        // half-filled result.
        f.cDataRoot = "/önceki";
        EXPECT_FALSE(navo::locateFolders(f, p, c.sources)) << c.what;
        ASSERT_EQ(p.messages.size(), 1u) << c.what;
        EXPECT_EQ(p.last().caption, "Hata...");
        EXPECT_TRUE(p.last().text.starts_with(c.messageStart)) << c.what << ": " << p.last().text;
        EXPECT_EQ(f.cDataRoot, "/önceki") << c.what;
    }
}

TEST_F(LocateFolders, OrDefaultsMakesTheSettingsFolderCurrent) {
    // The current folder belongs to the whole process. It is put back at the end so that later
    // tests do not run inside this test's temporary folder.
    const fs::path before = fs::current_path();
    ASSERT_TRUE(navo::locateFolders(folders, prompter, sources));
    // Starts from a different folder, so that the check below can only pass if ORDEFAULTS really
    // changes it.
    fs::current_path(dir / "kur");
    navo::ORDEFAULTS(folders);
    EXPECT_EQ(fs::current_path(), folders.cSettingsFolder);
    fs::current_path(before);
}
