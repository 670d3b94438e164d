/*
 * Starts real programs (sh, touch, sleep, true) and checks how the launcher reports their start,
 * end and exit code. The TKTASK tests set a command line or a task name, launch, poll until ISTASK
 * turns false and then read RETURNCODE, which holds the exit code only after the end. The free
 * functions runToEnd, startOpener and runForOutput take a command and a time limit and wait
 * themselves, so their tests look at the answer, the time spent and what is left behind. The tests
 * need a Unix system with /proc and these tools.
 */
#include "core/platform/launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The processes, zombies included, whose parent is `parent`, read from /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Process folders have all-digit names; this passes over entries such as "self" and keeps
        // std::stoi below from throwing on them.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process can end between the listing and this read; its stat then gives no line and it
        // is left out.
        if (!std::getline(stat, line)) continue;
        // "pid (comm) state ppid ...": the command may hold blanks, so read after its closing bracket.
        const auto close = line.rfind(')');
        // The last bracket is the one that counts, as a command may hold brackets too: in "12 (a)
        // b) S 7" the rest read is " S 7", giving parent 7.
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) out.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    // Sorted so that two snapshots can be compared with ==, whatever order the folder was listed
    // in.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(Launcher, ANewObjectHasNoProcess) {
    TKTASK task;
    EXPECT_FALSE(task.ISTASK());
    // The same 0 as a program that succeeded, so the code alone does not tell that something ran.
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
    // An empty list or name leaves the earlier value in place; the task name then reads as the
    // command's first word.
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
    // A shell would have split the name at its blanks; one entry, the full name, shows it was
    // passed as a single argument.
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
    // RETURNCODE does not wait: it answers this marker until the program has ended.
    EXPECT_EQ(task.RETURNCODE(), TKTASK::STILL_ACTIVE);
    ASSERT_EQ(::kill(task.PROCESSID(), SIGTERM), 0);
    ASSERT_TRUE(waitForEnd(task));
    // Death by a signal is reported as shells do, 128 plus the signal: 128 + 15 = 143 for SIGTERM
    // on Linux.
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
    // The same object can launch after a failed try, once it has a full path.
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
    // An empty command is answered as a failure.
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
    // Far below the 30 seconds of the main sleep, so the call came back because of its limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // The helper's second must be over before the check: 300 ms plus 1500 ms is 1.8 s after the
    // start. Looking earlier would pass even with the helper alive.
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(Launcher, AnOpenerIsJudgedByItsExitAndNeverLeftAZombie) {
    using namespace std::chrono_literals;
    EXPECT_TRUE(navo::startOpener({"sh", "-c", "exit 0"}, 5s));
    EXPECT_FALSE(navo::startOpener({"sh", "-c", "exit 4"}, 5s));  // no program took the file
    EXPECT_FALSE(navo::startOpener({"navo-no-such-program"}, 5s));

    // An opener still running at the end of the wait counts as started, and is reaped once it ends.
    std::vector<pid_t> before = childrenOf(getpid());
    EXPECT_TRUE(navo::startOpener({"sh", "-c", "sleep 0.3"}, 50ms));
    std::this_thread::sleep_for(1s);
    // childrenOf lists zombies too, so an opener that ended after the 50 ms wait but was not
    // reaped would show up here as an extra child.
    EXPECT_EQ(childrenOf(getpid()), before);
}

TEST(Launcher, RunForOutputReturnsWhatTheProgramWrote) {
    using namespace std::chrono_literals;
    EXPECT_EQ(navo::runForOutput({"sh", "-c", "echo firefox.desktop; echo err >&2"}, 10s),
              "firefox.desktop\n");
    // Success without output is an empty string, kept apart from nullopt, which stands for
    // failure; below, "half" is dropped because the exit code is 3.
    EXPECT_EQ(navo::runForOutput({"sh", "-c", "true"}, 10s), "");
    EXPECT_EQ(navo::runForOutput({"sh", "-c", "echo half; exit 3"}, 10s), std::nullopt);
    EXPECT_EQ(navo::runForOutput({"navo-no-such-program"}, 10s), std::nullopt);
    // A program past its time is ended with what it started: nothing to read from it.
    const auto start = std::chrono::steady_clock::now();
    // The background sleep inherits the shell's output, so ending the shell alone would leave a
    // holder of that output for up to 30 seconds.
    EXPECT_EQ(navo::runForOutput({"sh", "-c", "echo early; sleep 30 & sleep 30"}, 300ms), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// A task's output and error output go to its output file, not to ours.
TEST(Launcher, ATasksOutputCanGoToAFile) {
    navo::test::TempDir dir;
    const auto file = dir / "out.txt";
    TKTASK task;
    task.COMMANDLINE({"sh", "-c", "echo to-out; echo to-err >&2; exit 2"});
    task.OUTPUTFILE(file);
    // Capturing has to begin before LAUNCH, since the child inherits the output streams as they
    // are when it starts.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(task.LAUNCH());
    ASSERT_TRUE(waitForEnd(task));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(task.RETURNCODE(), 2u);
    std::ifstream in(file);
    // Both streams land in one file in the order written, neither overwriting the other.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "to-out\nto-err\n");
    // The file is readable and writable by its owner and closed to group and others (0600).
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
