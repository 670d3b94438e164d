/*
 * Appends messages and error reports to a text file that several processes may share, using
 * advisory file locks to keep their writes apart. init settles the paths, opens the file once to
 * learn whether file logging works, and closes it again. No descriptor stays open between calls:
 * debugMsg and dumpError go through appendText, which reopens the file with openRetry, writes at
 * the end and gives the lock back. Until init has run, the file name is empty unless set by hand,
 * and messages go to stderr. The free functions supply the call stack, the paths and the exception
 * details that a report is filled with.
 */
#include "core/platform/log_file.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>
#include <typeinfo>

#include "core/common/version.h"

namespace navo {

namespace {

// Used twice: as the folder under the state folder and as the log's name when init gets none,
// which gives "navo-qvz/navo-qvz.log".
constexpr char kProgramName[] = "navo-qvz";
// The log and its backup are the user's alone: failed transfers write server addresses into them.
constexpr mode_t kLogFileMode = 0600;

// Pads to at least eight digits but never cuts: 255 becomes "000000FF", while a 64-bit address may
// take up to sixteen digits, which the buffer has room for.
std::string hex8(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(value));
    return text;
}

std::tm localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm result{};
    ::localtime_r(&t, &result);
    return result;
}

void closeFd(int fd) {
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

}  // namespace

// subCode keeps its default 0, so dumpError writes such a report with the decimal OsCode lines and
// not with the hexadecimal exception lines.
ErrorReport ErrorReport::fromException(const std::exception& error, std::string backtrace) {
    ErrorReport report;
    report.subSystem = "C++";
    // typeid on a reference to a polymorphic class gives the type actually thrown, not
    // std::exception. The demangled copy comes from malloc, hence std::free; when demangling fails
    // the raw name is used.
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    report.genCode = status == 0 && demangled ? demangled.get() : mangled;
    report.description = error.what();
    // Only a std::system_error carries an error number; for other exceptions osCode stays 0.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        report.osCode = static_cast<std::uint32_t>(system->code().value());
    report.stack = std::move(backtrace);
    report.severity = "2";
    return report;
}

std::string currentBacktrace() {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    // backtrace_symbols returns one block that holds both the pointers and the texts, so a single
    // free releases it all and the entries must not be freed one by one. A null result skips the
    // loop and gives an empty text. Stacks deeper than 64 frames are cut.
    std::unique_ptr<char*, void (*)(void*)> names(::backtrace_symbols(frames, count), std::free);
    std::string text;
    for (int i = 1; i < count && names; ++i) {  // the first frame is this function
        if (!text.empty()) text += "\r\n";
        text += names.get()[i];
    }
    return text;
}

std::string executablePath(bool full) {
    std::error_code ec;
    // When the link cannot be read, path is empty and both forms of the answer are "".
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (full) return path;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOfPath(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash + 1));
}

std::string webLogFolder() {
    return {};
}

// The lock belongs to the returned descriptor, so the caller must hand it to closeFd when done. A
// missing file fails at once, as O_CREAT is not given. busy tells a lock held elsewhere from other
// failures, and init relies on that difference.
int openRetry(const std::string& file, bool* busy) {
    if (busy != nullptr) *busy = false;
    for (int tries = 0; tries < 10; ++tries) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        // Read before close, which may overwrite errno. Only a held lock is worth another try;
        // other lock errors end the loop.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        if (!held) return -1;
        if (busy != nullptr) *busy = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

LogFile::LogFile(Environment environment, Now now)
    : environment_(std::move(environment)), now_(std::move(now)) {}

std::string LogFile::logPath() const {
    const auto slash = fileName_.rfind('/');
    return slash == std::string::npos ? fileName_ : fileName_.substr(0, slash);
}

// Expects an absolute or relative path in name when it holds a "/", and otherwise places the file
// under serverPath_. It leaves no descriptor open; its lasting results are the names, append_ and
// logToFile_.
void LogFile::init(std::optional<std::string> name, bool web, bool append) {
    std::string state;
    if (auto xdg = environment_("XDG_STATE_HOME"); xdg && !xdg->empty())
        state = *xdg;
    else
        state = environment_("HOME").value_or("") + "/.local/state";
    // Set whatever name is given, so serverPath() is right even when the log itself lies
    // elsewhere.
    serverPath_ = state + "/" + kProgramName + "/";

    std::string base;
    if (name && !name->empty())
        base = name->find('/') != std::string::npos ? *name : serverPath_ + *name;
    else
        base = serverPath_ + kProgramName;
    // Only the file name's own extension is replaced; a dot in a folder name is left alone.
    const auto slash = base.rfind('/');
    // The dot must come after the first character of the file name to count as an extension.
    // "a.b/trace.txt" has nameStart 4 and dot 9, so the stem is "a.b/trace"; in "a.b/trace" the
    // dot at 1 lies in the folder, and ".hidden" keeps its leading dot and becomes ".hidden.log".
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = base.rfind('.');
    const std::string stem = dot != std::string::npos && dot > nameStart ? base.substr(0, dot) : base;
    // No web server names a log folder here, so the web log stays in the ordinary place.
    const std::string webFolder = web ? webLogFolder() : std::string{};
    fileName_ = webFolder.empty() ? stem + ".log"
                                  : webFolder + stem.substr(slash == std::string::npos ? 0 : slash) + ".log";

    append_ = append;
    std::error_code ec;
    std::filesystem::create_directories(folderOfPath(fileName_).empty() ? "." : folderOfPath(fileName_), ec);
    bool busy = false;
    int fd = -1;
    if (std::filesystem::exists(fileName_, ec)) {
        if (append_) {
            fd = openRetry(fileName_, &busy);
        } else {
            // A backup name set beforehand is kept; otherwise "x.log" gives "x.bak".
            if (backupName_.empty()) {
                const auto logDot = fileName_.rfind('.');
                backupName_ =
                    (logDot == std::string::npos ? fileName_ + "." : fileName_.substr(0, logDot + 1)) + "bak";
            }
            std::filesystem::copy_file(fileName_, backupName_,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (!ec) ::chmod(backupName_.c_str(), kLogFileMode);
            fd = ::open(fileName_.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
        }
    } else {
        fd = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kLogFileMode);
    }
    if (fd >= 0) {
        logToFile_ = true;
        // A log written by an earlier version for anyone to read becomes the owner's alone.
        ::fchmod(fd, kLogFileMode);
        closeFd(fd);
    } else {
        logToFile_ = busy;  // held by another process: it will be free for later messages
    }
}

// Seeking to the end and writing happen under the exclusive lock, so processes that use the same
// lock cannot overwrite each other's text. False when the file cannot be opened or locked, when a
// write fails, or when text is empty.
bool LogFile::appendText(const std::string& text) {
    const int fd = openRetry(fileName_);
    if (fd < 0) return false;
    bool written = ::lseek(fd, 0, SEEK_END) >= 0;
    std::size_t done = 0;
    while (written && done < text.size()) {
        // write may take only a part of the text, so the loop goes on from done; a call broken off
        // by a signal is simply repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            written = false;
        else
            done += static_cast<std::size_t>(n);
    }
    closeFd(fd);
    return written && done > 0;
}

bool LogFile::debugMsg(std::string_view text) {
    // The line end is joined on first so that message and CR LF go out under one lock. An empty
    // message therefore still writes a blank line here, while the stderr branch answers false for
    // it.
    if (logToFile_) return appendText(std::string(text) + "\r\n");
    std::cerr << text << '\n';
    return !text.empty();
}

// The whole block is built in memory and appended in one call, so messages of other processes
// cannot land between its lines. The result of the append is not passed on.
LogFile& LogFile::dumpError(const ErrorReport& e) {
    std::string block;
    const auto line = [&block](std::string_view text) {
        block += text;
        block += "\r\n";
    };
    const auto field = [&line](std::string_view label, std::string_view value) {
        std::string text(label);
        // Labels are padded to 16 columns so the colons line up; resize would also cut a longer
        // label, and "ExceptionAddress" already fills all 16.
        text.resize(16, ' ');
        line(text + ":" + std::string(value));
    };
    const std::tm t = now_ ? now_() : localNow();
    char stamp[80];
    // tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 124 print as "03/2024".
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    line("***********************ERROR********************************");
    line(kProgramTitle);
    line(stamp);
    line(" ");
    line("Error Object created:");
    line("--------------------");
    field("SubSystem", e.subSystem);
    field("SubCode", std::to_string(e.subCode));
    field("GenCode", e.genCode);
    std::string_view stack = e.stack;
    // Only the first frame carries the label, so "a\r\nb" gives a "Stack" line with 'a' and an
    // unlabelled line with 'b'. An empty frame ends the list.
    for (bool first = true; !stack.empty(); first = false) {
        const auto end = stack.find("\r\n");
        const std::string_view part = stack.substr(0, end);
        if (part.empty()) break;
        field(first ? "Stack" : "", "'" + std::string(part) + "'");
        stack = end == std::string_view::npos ? std::string_view{} : stack.substr(end + 2);
    }
    if (e.subCode == 5333) {
        field("ExceptionCode", hex8(e.osCode));
        field("ExceptionFlags", hex8(e.argType));
        field("ExceptionAddress", hex8(e.funcPtr));
        field("ParamNumber", std::to_string(e.argNum));
        field("ExceptionInfo", hex8(e.funcSymCode));
    } else {
        field("OsCode", std::to_string(e.osCode));
        field("ArgType", e.argTypeName);
        field("FuncPtr", std::to_string(e.funcPtr));
        field("ArgNum", std::to_string(e.argNum));
        field("FuncSym", e.funcSym);
    }
    field("Severity", e.severity);
    field("CanDefault", e.canDefault);
    field("CanRetry", e.canRetry);
    field("CanSubstitute", e.canSubstitute);
    field("Operation", e.operation);
    field("Description", e.description);
    field("FileName", e.fileName);
    field("Tries", e.tries);
    field("FileHandle", e.fileHandle);
    field("SubCodeText", e.subCodeText);
    field("Arg", e.arg);
    field("ArgTypeReq", e.argTypeReq);
    field("MaxSize", e.maxSize);
    field("SubstituteType", e.substituteType);
    field("CallFuncSym", e.callFuncSym);
    line("--------------------");
    appendText(block);
    return *this;
}

}  // namespace navo
