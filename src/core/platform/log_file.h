// A plain-text log file for the program: named after the program (or a given name) in the program's
// state folder, started fresh with one backup of the previous file or appended to, one CR LF line
// per message and a full block per error report. The file is readable by its owner only (0600), an
// older one made so when it is opened. With file logging off, messages go to stderr.
#pragma once

#include "core/platform/environment.h"

#include <cstdint>
#include <ctime>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// The fields of a runtime error, as `dumpError` writes them.
struct ErrorReport {
    std::string subSystem;
    int subCode = 0;      // 5333: an operating-system exception, written with hexadecimal values
    std::string genCode;  // the message of the general error code
    std::string stack;    // CR LF separated call stack, may be empty
    std::uint32_t osCode = 0;
    std::uint32_t argType = 0;  // the exception flags, for subCode 5333
    std::string argTypeName;    // the argument's type name otherwise
    std::uint64_t funcPtr = 0;  // the exception address, for subCode 5333
    int argNum = 0;
    std::uint32_t funcSymCode = 0;  // the exception information, for subCode 5333
    std::string funcSym;
    std::string severity;
    std::string canDefault;
    std::string canRetry;
    std::string canSubstitute;
    std::string operation;
    std::string description;
    std::string fileName;
    std::string tries;
    std::string fileHandle;
    std::string subCodeText;
    std::string arg;
    std::string argTypeReq;
    std::string maxSize;
    std::string substituteType;
    std::string callFuncSym;

    // A report of a caught exception: its type and message, and the given call stack.
    static ErrorReport fromException(const std::exception& error, std::string backtrace);
};

// The calling thread's call stack, one frame a line, CR LF separated.
std::string currentBacktrace();

// `EXECUTABLEPATH`: the running program's full file name, or only its name when full is false.
std::string executablePath(bool full);
// `FOLDEROFPATH`: path up to and including its last "/"; path itself when it holds none.
std::string folderOfPath(std::string_view path);
// `WEBLOGFOLDER`: no web server keeps a log folder for us, so always "".
std::string webLogFolder();
// `OPENRETRY`: opens file for reading and writing and takes its exclusive lock, retrying ten times,
// a millisecond apart, while another process holds the lock. The descriptor, or -1.
int openRetry(const std::string& file, bool* busy = nullptr);

// `LOGFILE`
class LogFile {
  public:
    using Now = std::function<std::tm()>;  // the local date and time for error reports

    explicit LogFile(Environment environment = systemEnvironment(), Now now = {});

    // `INIT`: names the file (name without a folder: in the state folder; no name: "navo-qvz.log"),
    // makes the folder, then appends to an existing log or, with append false, copies it to the
    // backup and starts it empty. File logging is on when the file could be opened.
    void init(std::optional<std::string> name = {}, bool web = false, bool append = true);

    const std::string& fileName() const { return fileName_; }  // `FNAME`
    void setFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& backupName() const { return backupName_; }  // `BACKUPNAME`
    void setBackupName(std::string name) { backupName_ = std::move(name); }
    const std::string& serverPath() const {
        return serverPath_;
    }                                              // `SERVERPATH`: the state folder, ending in "/"
    bool logToFile() const { return logToFile_; }  // `LOG2FILE`
    void setLogToFile(bool on) { logToFile_ = on; }
    bool append() const { return append_; }  // `APPEND`
    void setAppend(bool on) { append_ = on; }
    // `LOGPATH`: the folder of the log file without the final "/".
    std::string logPath() const;

    // `DEBUGMSG`: appends text and CR LF to the log, or writes text to stderr when file logging is
    // off. True when something was written; a missing log file is not created.
    bool debugMsg(std::string_view text);
    // `DUMPERROR`: appends the report's block to the log, whether file logging is on or not.
    LogFile& dumpError(const ErrorReport& error);

  private:
    bool appendText(const std::string& text);

    Environment environment_;
    Now now_;
    std::string fileName_;
    std::string backupName_;
    std::string serverPath_;
    bool logToFile_ = false;
    bool append_ = true;
};

}  // namespace navo
