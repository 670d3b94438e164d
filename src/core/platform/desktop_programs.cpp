/*
 * Finds and prepares the desktop programs that the application hands work to, and describes the
 * system it runs on. The lookups rest on one search through `PATH`, and the environment is passed
 * in, so a result depends on that environment and on the files on disk. The command builders only
 * return argument lists, where an empty list means that no candidate is installed; starting the
 * process is a separate step. Failures reach the user through the prompter or come back as an
 * empty or fallback value.
 */
#include "core/platform/desktop_programs.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/common/ascii_case.h"
#include "core/common/messages.h"
#include "core/platform/launcher.h"
#include "core/platform/log_file.h"

namespace navo {

namespace fs = std::filesystem;

// Returns the first match in `PATH` order, or an empty path. A name containing a slash is refused
// because only bare names are searched for.
fs::path findProgram(std::string_view program, const Environment& env) {
    if (program.empty() || program.find('/') != std::string_view::npos) return {};
    const std::string path = env("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    std::size_t start = 0;
    // The bound is inclusive so that the last entry ends the loop by itself: for "/a:/b" (size 5)
    // `start` goes 0, 3, 6.
    while (start <= path.size()) {
        std::size_t colon = path.find(':', start);
        if (colon == std::string::npos) colon = path.size();
        const std::string folder = path.substr(start, colon - start);
        if (!folder.empty()) {
            const fs::path candidate = fs::path(folder) / program;
            std::error_code ec;
            // The file type is tested too, because a folder can also pass the X_OK check.
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = colon + 1;
    }
    return {};
}

std::vector<std::string> desktopOpenCommand(const fs::path& file) {
    return {"xdg-open", file.string()};
}

// `NoProgram` needs a query that succeeded with a blank answer. When the query can't be made or
// fails, the result stays `Present`, so doubt never reports a missing program.
WebPageProgram webPageProgram(const Environment& env, const ProgramOutput& run) {
    if (findProgram("xdg-open", env).empty()) return WebPageProgram::NoOpener;
    if (findProgram("xdg-mime", env).empty() || !run) return WebPageProgram::Present;
    const std::optional<std::string> answer = run({"xdg-mime", "query", "default", "text/html"});
    if (!answer) return WebPageProgram::Present;
    const bool blank = std::all_of(answer->begin(), answer->end(), [](char c) { return asciiIsSpace(c); });
    return blank ? WebPageProgram::NoProgram : WebPageProgram::Present;
}

WebPageProgram systemWebPageProgram() {
    return webPageProgram(systemEnvironment(), [](const std::vector<std::string>& command) {
        return runForOutput(command, std::chrono::seconds(3));
    });
}

// Consumes `output`: the file is removed even when it is empty or no log file is in use.
void logOpenerOutput(const fs::path& output, const fs::path& logFile, std::string_view opener,
                     std::string_view outcome) {
    std::error_code ec;
    std::string text;
    {
        // The inner block closes the stream before the file is removed.
        std::ifstream in(output, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(output, ec);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return;
    LogFile log;
    log.init(logFile.empty() ? std::nullopt : std::optional<std::string>(logFile.string()));
    // With no log file the messages are dropped: they never go to the terminal.
    if (!log.logToFile()) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The format gives 19 characters for a four-digit year, so 32 bytes leave room for the
    // terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    log.debugMsg(std::string(stamp) + " Yardım açıcısı " + std::string(opener) + " (" + std::string(outcome) +
                 "):");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        log.debugMsg("  " + line);
    }
}

namespace {

// The list order is the preference. The bare name is returned, not the path found.
std::vector<std::string> firstInstalled(std::initializer_list<std::string_view> programs,
                                        const Environment& env) {
    for (std::string_view p : programs)
        if (!findProgram(p, env).empty()) return {std::string(p)};
    return {};
}

}  // namespace

std::vector<std::string> textEditorCommand(const fs::path& lastReportFile, const Environment& env) {
    std::error_code ec;
    // An existing report opens in the desktop's own choice of program; otherwise an editor is
    // started without a file.
    if (!lastReportFile.empty() && fs::is_regular_file(lastReportFile, ec))
        return desktopOpenCommand(lastReportFile);
    return firstInstalled(
        {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad", "leafpad"},
        env);
}

std::vector<std::string> calculatorCommand(const Environment& env) {
    return firstInstalled({"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"},
                          env);
}

void startDesktopCalculator(Prompter& prompter) {
    const std::vector<std::string> command = calculatorCommand(systemEnvironment());
    if (command.empty()) {
        UYARI(prompter, std::nullopt, "Hesap makinesi bulunamadı!");
        return;
    }
    TKTASK task;
    task.COMMANDLINE(command);
    if (!task.LAUNCH())
        ERRMESS(prompter, std::nullopt, "Hesap makinesi başlatılamadı!\r\n\r\n" + task.errorText());
}

bool HASWORDPAD() {
    return false;
}

// Shows the notice and returns false whatever path is passed.
bool RUNWORDPAD(Prompter& prompter, const fs::path&) {
    prompter.show(MessageKind::Information, "Hata...", "WordPad bulunamadı!");
    return false;
}

// PRETTY_NAME wins, then NAME with VERSION, then the kernel name. NAME=Foo and VERSION="12" with
// release 6.1 give "Foo 12 Build: 6.1".
std::string systemNameAndVersion(std::string_view osRelease, std::string_view kernelName,
                                 std::string_view kernelRelease) {
    std::string prettyName, name, version;
    std::istringstream in{std::string(osRelease)};
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        const std::string key = line.substr(0, eq);
        if (key == "PRETTY_NAME") prettyName = value;
        if (key == "NAME") name = value;
        if (key == "VERSION") version = value;
    }
    std::string system = prettyName;
    if (system.empty()) system = version.empty() ? name : name + " " + version;
    if (system.empty()) system = std::string(kernelName);
    if (system.empty()) return "Windows versiyonu alınamadı";
    return system + " Build: " + std::string(kernelRelease);
}

std::string GETWINDOWSNAMEVO() {
    std::string osRelease;
    // The first file that opens is used alone; the two are not merged.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        if (!in) continue;
        std::stringstream s;
        s << in.rdbuf();
        osRelease = s.str();
        break;
    }
    struct utsname u {};
    // Without kernel data the distribution name is still reported, with nothing after "Build: ".
    if (::uname(&u) != 0) return systemNameAndVersion(osRelease, "", "");
    return systemNameAndVersion(osRelease, u.sysname, u.release);
}

}  // namespace navo
