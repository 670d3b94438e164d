#include "core/platform/desktop_programs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

void makeProgram(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n";
    fs::permissions(file, fs::perms::owner_all);
}

}  // namespace

TEST(DesktopPrograms, ProgramsAreFoundAlongPath) {
    navo::test::TempDir dir;
    makeProgram(dir / "b" / "kate");
    makeProgram(dir / "b" / "xcalc");
    std::ofstream(dir / "a" / "gedit");              // not a program: not executable
    fs::create_directories(dir / "a" / "mousepad");  // a folder
    const auto env = navo::fixedEnvironment({{"PATH", (dir / "a").string() + "::" + (dir / "b").string()}});

    EXPECT_EQ(navo::findProgram("kate", env), dir / "b" / "kate");
    EXPECT_TRUE(navo::findProgram("gedit", env).empty());
    EXPECT_TRUE(navo::findProgram("mousepad", env).empty());
    EXPECT_TRUE(navo::findProgram("b/kate", env).empty());

    // Notepad without a report opens an editor; with a report, the desktop opens the report.
    EXPECT_EQ(navo::textEditorCommand("", env), (std::vector<std::string>{"kate"}));
    EXPECT_EQ(navo::textEditorCommand(dir / "yok.txt", env), (std::vector<std::string>{"kate"}));
    std::ofstream(dir / "Son Rapor.TXT") << "x";
    EXPECT_EQ(navo::textEditorCommand(dir / "Son Rapor.TXT", env),
              (std::vector<std::string>{"xdg-open", (dir / "Son Rapor.TXT").string()}));
    EXPECT_EQ(navo::calculatorCommand(env), (std::vector<std::string>{"xcalc"}));

    const auto empty = navo::fixedEnvironment({{"PATH", (dir / "a").string()}});
    EXPECT_TRUE(navo::textEditorCommand("", empty).empty());
    EXPECT_TRUE(navo::calculatorCommand(empty).empty());
}

TEST(DesktopPrograms, WordPadIsReportedMissing) {
    navo::test::ScriptedPrompter p;
    EXPECT_FALSE(navo::HASWORDPAD());
    EXPECT_FALSE(navo::RUNWORDPAD(p, "x.txt"));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.last().caption, "Hata...");
    EXPECT_EQ(p.last().text, "WordPad bulunamadı!");
}

TEST(DesktopPrograms, SystemNameAndVersion) {
    struct Case {
        const char* osRelease;
        const char* kernel;
        const char* release;
        const char* expected;
    };
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Linux",
         "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm) Build: 6.1.0-18-amd64"},
        {"NAME='Pardus'\nVERSION=\"23.0\"\n", "Linux", "6.1", "Pardus 23.0 Build: 6.1"},
        {"", "Linux", "5.10", "Linux Build: 5.10"},
        {"", "", "", "Windows versiyonu alınamadı"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::systemNameAndVersion(c.osRelease, c.kernel, c.release), c.expected) << c.osRelease;
    EXPECT_NE(navo::GETWINDOWSNAMEVO().find(" Build: "), std::string::npos);
}
