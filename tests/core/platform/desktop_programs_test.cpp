#include "core/platform/desktop_programs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The parent folders come first because an ofstream does not create them. The temporary stream
// closes at the end of its statement, and owner_all then sets the execute bit that makes the file
// count as a program.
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
    // The double colon leaves an empty entry in the middle of PATH; the search has to get past it
    // to reach folder b.
    const auto env = navo::fixedEnvironment({{"PATH", (dir / "a").string() + "::" + (dir / "b").string()}});

    EXPECT_EQ(navo::findProgram("kate", env), dir / "b" / "kate");
    EXPECT_TRUE(navo::findProgram("gedit", env).empty());
    EXPECT_TRUE(navo::findProgram("mousepad", env).empty());
    // A name with a folder in it is not found, even though b/kate exists under the temporary
    // folder.
    EXPECT_TRUE(navo::findProgram("b/kate", env).empty());

    // Notepad without a report opens an editor; with a report, the desktop opens the report.
    EXPECT_EQ(navo::textEditorCommand("", env), (std::vector<std::string>{"kate"}));
    // A report that does not exist is treated like no report: the editor opens without a file
    // argument.
    EXPECT_EQ(navo::textEditorCommand(dir / "yok.txt", env), (std::vector<std::string>{"kate"}));
    std::ofstream(dir / "Son Rapor.TXT") << "x";
    // The upper-case extension is accepted and the name with a space stays one argument. No
    // xdg-open stub is on this PATH, so the command is built whether or not the opener is found.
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
    // PRETTY_NAME wins over NAME; without it NAME and VERSION are joined, so 'Pardus' and "23.0"
    // give Pardus 23.0 with either kind of quote removed. With no release text the kernel name is
    // used, and with nothing at all the failure text.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Linux",
         "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm) Build: 6.1.0-18-amd64"},
        {"NAME='Pardus'\nVERSION=\"23.0\"\n", "Linux", "6.1", "Pardus 23.0 Build: 6.1"},
        {"", "Linux", "5.10", "Linux Build: 5.10"},
        {"", "", "", "Windows versiyonu alınamadı"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::systemNameAndVersion(c.osRelease, c.kernel, c.release), c.expected) << c.osRelease;
    // This call reads the real machine, so only the separator can be checked.
    EXPECT_NE(navo::GETWINDOWSNAMEVO().find(" Build: "), std::string::npos);
}

// The desktop is asked for a program for web pages only where its opener is installed; an empty answer
// means none, and a question that cannot be answered leaves the opener to try.
TEST(DesktopPrograms, TheDesktopsProgramForWebPages) {
    using navo::WebPageProgram;
    navo::test::TempDir dir;
    makeProgram(dir / "opener" / "xdg-open");
    makeProgram(dir / "both" / "xdg-open");
    makeProgram(dir / "both" / "xdg-mime");
    struct Case {
        const char* path;
        std::optional<std::string> answer;
        WebPageProgram expected;
        bool asked;
    };
    // In the first row the prepared answer names a browser, yet the result is NoOpener because the
    // question is never put. An answer of only white space counts as empty.
    const Case cases[] = {
        {"none", "firefox.desktop\n", WebPageProgram::NoOpener, false},
        {"both", "firefox.desktop\n", WebPageProgram::Present, true},
        {"both", "", WebPageProgram::NoProgram, true},
        {"both", " \n", WebPageProgram::NoProgram, true},
        {"both", std::nullopt, WebPageProgram::Present, true},  // the query failed
        {"opener", "", WebPageProgram::Present, false},         // no xdg-mime to ask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.answer.value_or("(failed)"));
        std::vector<std::vector<std::string>> asked;
        const auto run = [&](const std::vector<std::string>& command) {
            asked.push_back(command);
            return c.answer;
        };
        const auto env = navo::fixedEnvironment({{"PATH", (dir / c.path).string()}});
        EXPECT_EQ(navo::webPageProgram(env, run), c.expected);
        if (c.asked)
            EXPECT_EQ(asked,
                      (std::vector<std::vector<std::string>>{{"xdg-mime", "query", "default", "text/html"}}));
        else
            EXPECT_TRUE(asked.empty());
    }
}

// What an opener wrote goes to the program's log under a line naming it; the file is removed, and an
// opener that wrote nothing leaves the log as it was.
TEST(DesktopPrograms, AnOpenersMessagesGoToTheLog) {
    navo::test::TempDir dir;
    const fs::path output = dir / "opener.txt";
    // The state folder does not exist yet, so logging has to create it.
    const fs::path log = dir / "state" / "navo-qvz.log";
    std::ofstream(output) << "xdg-open: no method available for opening 'x'\r\nline two\n";
    navo::logOpenerOutput(output, log, "xdg-open", "açamadı");
    EXPECT_FALSE(fs::exists(output));
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find(" Yardım açıcısı xdg-open (açamadı):\r\n  xdg-open: no method available for opening "
                        "'x'\r\n  line two\r\n"),
              std::string::npos)
        << text;

    // A lone line break counts as nothing written.
    std::ofstream(output) << "\n";
    navo::logOpenerOutput(output, log, "xdg-open", "açtı");
    EXPECT_FALSE(fs::exists(output));
    std::ifstream again(log);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), text);
}
