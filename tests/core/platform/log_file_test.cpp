/*
 * Follows a log from the choice of its file name through appended lines to whole error blocks,
 * comparing exact paths and bytes. The fixture points the state folder at a temporary directory
 * and fixes the clock, so both are predictable. A log is usable after init, which settles the name
 * and creates the file; debugMsg then appends to that file, or goes to stderr when file logging is
 * off, while dumpError writes to the file in either case. Two plain tests cover reports built from
 * exceptions and the path helpers.
 */
#include "core/platform/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/common/version.h"
#include "support/calendar_time.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::LogFile;
using navo::test::readFileBytes;
using navo::test::writeFileBytes;

// Day 7 and month 5 differ, so "07/05/2024 09:05:03" in the dumped header proves that the day
// comes first and that single digits are padded with a zero.
std::tm fixedNow() {
    return navo::test::calendarTime(2024, 5, 7, 9, 5, 3);
}

class LogFileTest : public ::testing::Test {
  protected:
    // Logs made within one test share the same state folder, so a file left by one is already
    // there for the next. HOME is not set here, which keeps the fallback out of play.
    LogFile makeLog() {
        return LogFile(navo::fixedEnvironment({{"XDG_STATE_HOME", dir.path().string()}}), fixedNow);
    }
    std::string state() const { return dir.path().string() + "/navo-qvz/"; }

    navo::test::TempDir dir;
};

TEST_F(LogFileTest, NamesTheFile) {
    const std::string own = dir.path().string();
    struct Case {
        std::optional<std::string> name;
        bool web;
        std::string expected;
    };
    // A bare name goes into the state folder, while a name with a folder stays where it points.
    // Only what follows the last dot of the final path part is replaced: "app.old.txt" becomes
    // "app.old.log", and "data" simply gains ".log".
    const Case cases[] = {
        {std::nullopt, false, state() + "navo-qvz.log"},
        {"", false, state() + "navo-qvz.log"},
        {"data.txt", false, state() + "data.log"},
        {"data", false, state() + "data.log"},
        {own + "/x", false, own + "/x.log"},
        {own + "/my.dir/app", false, own + "/my.dir/app.log"},  // a dot in a folder name stays
        {own + "/my.dir/app.old.txt", false, own + "/my.dir/app.old.log"},
        {std::nullopt, true, state() + "navo-qvz.log"},  // no web log folder here
    };
    for (const auto& c : cases) {
        LogFile log = makeLog();
        log.init(c.name, c.web);
        EXPECT_EQ(log.fileName(), c.expected) << c.name.value_or("(none)");
        EXPECT_EQ(log.serverPath(), state());
        EXPECT_TRUE(log.logToFile());
        EXPECT_TRUE(std::filesystem::exists(c.expected));
    }
    LogFile log = makeLog();
    log.init();
    // logPath gives the folder without the closing slash that serverPath carries.
    EXPECT_EQ(log.logPath(), dir.path().string() + "/navo-qvz");
}

TEST_F(LogFileTest, StateFolderFallsBackToTheHomeFolder) {
    LogFile log(navo::fixedEnvironment({{"HOME", dir.path().string()}}));
    log.init();
    EXPECT_EQ(log.fileName(), dir.path().string() + "/.local/state/navo-qvz/navo-qvz.log");
}

TEST_F(LogFileTest, AppendsOrStartsAfreshWithABackup) {
    LogFile log = makeLog();
    log.init();
    ASSERT_TRUE(log.debugMsg("first"));
    // A second init with default arguments keeps the existing text, so "first" must still stand
    // before "second".
    log.init();
    ASSERT_TRUE(log.debugMsg("second"));
    EXPECT_EQ(readFileBytes(log.fileName()), "first\r\nsecond\r\n");

    // The planted backup shows that a fresh start replaces an older .bak instead of failing on it
    // or adding to it. The false in the third argument of the next call asks for that fresh start:
    // the two lines move to the backup and the log is left empty.
    writeFileBytes(state() + "navo-qvz.bak", "older backup");
    log.init(std::nullopt, false, false);
    EXPECT_EQ(log.backupName(), state() + "navo-qvz.bak");
    EXPECT_EQ(readFileBytes(log.backupName()), "first\r\nsecond\r\n");
    EXPECT_EQ(readFileBytes(log.fileName()), "");
    EXPECT_TRUE(log.debugMsg(""));  // an empty line in the file
    EXPECT_EQ(readFileBytes(log.fileName()), "\r\n");
}

TEST_F(LogFileTest, MessagesThatCannotBeWrittenAnswerFalse) {
    LogFile log = makeLog();
    log.init();
    const std::string missing = state() + "gone.log";
    // Setting a name creates nothing, and debugMsg does not create a missing file either; that is
    // left to init.
    log.setFileName(missing);
    EXPECT_FALSE(log.debugMsg("lost"));
    EXPECT_FALSE(std::filesystem::exists(missing));

    log.init();
    // flock locks belong to the open file description, so this second descriptor conflicts with
    // the log's own even inside one process. The log has to give up at once: waiting would hang
    // the test, since the same thread releases the lock further down.
    const int holder = ::open(log.fileName().c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);  // another writer holds the log
    EXPECT_FALSE(log.debugMsg("blocked"));
    ::close(holder);
    EXPECT_TRUE(log.debugMsg("free again"));
    // Neither "lost" nor "blocked" turns up later, so a message that was refused is not queued for
    // the next write.
    EXPECT_EQ(readFileBytes(log.fileName()), "free again\r\n");

    log.setLogToFile(false);  // to stderr
    // An empty message is refused on stderr, although in a file it succeeds and leaves a bare line
    // end.
    EXPECT_FALSE(log.debugMsg(""));
    EXPECT_TRUE(log.debugMsg("to stderr"));
}

TEST_F(LogFileTest, DumpsAnErrorBlock) {
    LogFile log = makeLog();
    log.init();
    log.setLogToFile(false);  // the block is written all the same
    navo::ErrorReport report;
    report.subSystem = "BASE";
    report.subCode = 1003;
    report.genCode = "Variable does not exist";
    // The lines of the stack are split at CRLF and quoted one by one; only the first carries the
    // "Stack" label, and the final CRLF adds no empty entry.
    report.stack = "main(12)\r\nrun(40)\r\nstart(3)\r\n";
    report.osCode = 2;
    report.argTypeName = "U";
    report.argNum = 1;
    report.description = "X";
    log.dumpError(report);
    const std::string header = "***********************ERROR********************************\r\n" +
                               std::string(navo::kProgramTitle) +
                               "\r\n07/05/2024 09:05:03\r\n \r\n"
                               "Error Object created:\r\n--------------------\r\n";
    const std::string tail =
        "Severity        :\r\nCanDefault      :\r\nCanRetry        :\r\nCanSubstitute   :\r\n"
        "Operation       :\r\nDescription     :X\r\nFileName        :\r\nTries           :\r\n"
        "FileHandle      :\r\nSubCodeText     :\r\nArg             :\r\nArgTypeReq      :\r\n"
        "MaxSize         :\r\nSubstituteType  :\r\nCallFuncSym     :\r\n--------------------\r\n";
    EXPECT_EQ(readFileBytes(log.fileName()),
              header +
                  "SubSystem       :BASE\r\nSubCode         :1003\r\n"
                  "GenCode         :Variable does not exist\r\n"
                  "Stack           :'main(12)'\r\n"
                  "                :'run(40)'\r\n"
                  "                :'start(3)'\r\n"
                  "OsCode          :2\r\nArgType         :U\r\nFuncPtr         :0\r\n"
                  "ArgNum          :1\r\nFuncSym         :\r\n" +
                  tail);

    // Emptying the file leaves only the second block to compare, because dumpError appends.
    writeFileBytes(log.fileName(), "");
    // These values bring out the exception layout. osCode is printed as eight hex digits under
    // ExceptionCode, funcPtr 0x401A2B is padded to 00401A2B, argNum stays decimal as ParamNumber,
    // and funcSymCode 7 becomes 00000007. The lines for OsCode, ArgType, FuncPtr, ArgNum and
    // FuncSym are absent.
    report.subCode = 5333;
    report.stack.clear();
    report.osCode = 0xC0000005;
    report.funcPtr = 0x401A2B;
    report.funcSymCode = 7;
    log.dumpError(report);
    EXPECT_EQ(readFileBytes(log.fileName()), header +
                                                 "SubSystem       :BASE\r\nSubCode         :5333\r\n"
                                                 "GenCode         :Variable does not exist\r\n"
                                                 "ExceptionCode   :C0000005\r\nExceptionFlags  :00000000\r\n"
                                                 "ExceptionAddress:00401A2B\r\nParamNumber     :1\r\n"
                                                 "ExceptionInfo   :00000007\r\n" +
                                                 tail);
}

TEST(ErrorReport, ComesFromACaughtException) {
    try {
        throw std::runtime_error("disk full");
    } catch (const std::exception& e) {
        // The exception is caught through its base class, so the expected "std::runtime_error" has
        // to come from the type of the object itself.
        const auto report = navo::ErrorReport::fromException(e, navo::currentBacktrace());
        EXPECT_EQ(report.genCode, "std::runtime_error");
        EXPECT_EQ(report.description, "disk full");
        EXPECT_FALSE(report.stack.empty());
    }
}

TEST(LogFileNames, FolderOfPath) {
    EXPECT_EQ(navo::folderOfPath("/p/app.log"), "/p/");
    // A path without a slash comes back whole, not as an empty folder.
    EXPECT_EQ(navo::folderOfPath("app.log"), "app.log");
    EXPECT_EQ(navo::webLogFolder(), "");
    EXPECT_EQ(navo::executablePath(false), "navo_core_tests");
    EXPECT_EQ(navo::folderOfPath(navo::executablePath(true)) + "navo_core_tests", navo::executablePath(true));
}

}  // namespace
