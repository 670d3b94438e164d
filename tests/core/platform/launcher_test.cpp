#include "core/platform/launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

using navo::TKTASK;

namespace {

// Polls until the program has ended; false when it still runs after ten seconds.
bool waitForEnd(TKTASK& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (task.ISTASK()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TEST(Launcher, ANewObjectHasNoProcess) {
    TKTASK task;
    EXPECT_FALSE(task.ISTASK());
    EXPECT_EQ(task.RETURNCODE(), 0u);
    EXPECT_EQ(task.PROCESSID(), 0);
    EXPECT_EQ(task.HANDLE(), 0);
    EXPECT_FALSE(task.LAUNCH());  // nothing to start
    EXPECT_FALSE(task.LAUNCH1());
    EXPECT_TRUE(task.errorText().empty());
}

TEST(Launcher, CommandLineKeepsItsCaseAndIgnoresEmptyValues) {
    TKTASK task;
    task.COMMANDLINE({"/usr/bin/Editor", "Rapor.txt"});
    task.COMMANDLINE({});
    task.TASKNAME("");
    EXPECT_EQ(task.COMMANDLINE(), (std::vector<std::string>{"/usr/bin/Editor", "Rapor.txt"}));
    EXPECT_EQ(task.TASKNAME(), "/usr/bin/Editor");
    task.TASKNAME("/bin/other");
    EXPECT_EQ(task.COMMANDLINE().front(), "/usr/bin/Editor");
}

TEST(Launcher, AnArgumentWithBlanksAndShellCharactersArrivesWhole) {
    navo::test::TempDir dir;
    const auto file = dir / "Rapor 1; $(echo x) *.txt";
    TKTASK task;
    task.COMMANDLINE({"touch", file.string()});  // found along PATH
    ASSERT_TRUE(task.LAUNCH()) << task.errorText();
    EXPECT_GT(task.PROCESSID(), 0);
    ASSERT_TRUE(waitForEnd(task));
    EXPECT_EQ(task.RETURNCODE(), 0u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Launcher, AProgramThatFailedHasEndedAndKeepsItsCode) {
    TKTASK task;
    task.COMMANDLINE({"sh", "-c", "exit 3"});
    ASSERT_TRUE(task.LAUNCH());
    ASSERT_TRUE(waitForEnd(task));
    EXPECT_FALSE(task.STILLRUNNING());
    EXPECT_FALSE(task.RUNNING());
    EXPECT_EQ(task.RETURNCODE(), 3u);
}

TEST(Launcher, ARunningProgramAnswersStillActive) {
    TKTASK task;
    task.COMMANDLINE({"sleep", "30"});
    ASSERT_TRUE(task.LAUNCH());
    EXPECT_TRUE(task.ISTASK());
    EXPECT_EQ(task.RETURNCODE(), TKTASK::STILL_ACTIVE);
    ASSERT_EQ(::kill(task.PROCESSID(), SIGTERM), 0);
    ASSERT_TRUE(waitForEnd(task));
    EXPECT_EQ(task.RETURNCODE(), 128u + SIGTERM);
}

TEST(Launcher, AMissingProgramStartsNothingAndSaysWhy) {
    TKTASK task;
    task.COMMANDLINE({"navo-qvz-no-such-program", "x"});
    EXPECT_FALSE(task.LAUNCH());
    EXPECT_FALSE(task.errorText().empty());
    EXPECT_FALSE(task.ISTASK());
    EXPECT_EQ(task.PROCESSID(), 0);

    // The task name is a program file: no PATH search.
    TKTASK byName;
    byName.TASKNAME("true");
    EXPECT_FALSE(byName.LAUNCH1());
    byName.TASKNAME("/bin/true");
    ASSERT_TRUE(byName.LAUNCH1()) << byName.errorText();
    ASSERT_TRUE(waitForEnd(byName));
    EXPECT_EQ(byName.RETURNCODE(), 0u);
}

TEST(Launcher, RunToEndTellsSuccessFromFailure) {
    using namespace std::chrono_literals;
    EXPECT_TRUE(navo::runToEnd({"sh", "-c", "echo out; echo err >&2; exit 0"}, 10s));
    EXPECT_FALSE(navo::runToEnd({"sh", "-c", "exit 3"}, 10s));
    EXPECT_FALSE(navo::runToEnd({"navo-no-such-program"}, 10s));
    EXPECT_FALSE(navo::runToEnd({}, 10s));
}

TEST(Launcher, RunToEndKillsAProgramAndItsHelpersAtTheTimeout) {
    using namespace std::chrono_literals;
    navo::test::TempDir dir;
    const auto mark = dir / "helper-ran";
    // The helper would write its mark after a second unless it is killed with the program.
    const std::string script = "(sleep 1; touch '" + mark.string() + "') & sleep 30";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(navo::runToEnd({"sh", "-c", script}, 300ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(std::filesystem::exists(mark));
}
