// The desktop programs the program hands work to, as argument lists for the launcher: the desktop's
// opener for files, a text editor in place of Notepad and WordPad, a calculator. Also what the program
// asks about WordPad and the system's version.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/platform/environment.h"

namespace navo {

// The first executable file named `program` in the folders of PATH; empty when there is none.
std::filesystem::path findProgram(std::string_view program, const Environment& env);

// Opens a file (or a folder) with the program the desktop associates with it.
std::vector<std::string> desktopOpenCommand(const std::filesystem::path& file);

// Whether the desktop can show a web page (the help): its opener is installed and it names a program
// for HTML pages.
enum class WebPageProgram { Present, NoOpener, NoProgram };
// What a desktop query prints (its output), or nothing when it could not run or failed.
using ProgramOutput = std::function<std::optional<std::string>(const std::vector<std::string>& command)>;
// Looks along PATH for the desktop's opener ("xdg-open") and asks the desktop's program for HTML pages
// ("xdg-mime query default text/html"): an empty answer means none. A query that cannot run or fails
// says nothing against the opener (Present). May take a moment: not for the GUI thread.
WebPageProgram webPageProgram(const Environment& env, const ProgramOutput& run);
// The same on this system, the query given three seconds.
WebPageProgram systemWebPageProgram();

// Appends what an opener wrote (`output`, a file) to the program's log (`logFile`; empty: "navo-qvz.log"
// in the state folder) under a dated line naming the opener and how it ended, then removes the file.
// Nothing is written for an opener that wrote nothing, and nothing ever goes to the terminal.
void logOpenerOutput(const std::filesystem::path& output, const std::filesystem::path& logFile,
                     std::string_view opener, std::string_view outcome);

// In place of Notepad and WordPad: the last report file in the desktop's program for it when that file
// exists, else a text editor found along PATH without a file. Empty when neither is available.
std::vector<std::string> textEditorCommand(const std::filesystem::path& lastReportFile,
                                           const Environment& env);

// A desktop calculator found along PATH; empty when none is installed.
std::vector<std::string> calculatorCommand(const Environment& env);
// `WIN_HESMAK` of the windows: starts the desktop's calculator without waiting; a missing calculator
// and one that would not start are told to the user.
void startDesktopCalculator(Prompter& prompter);

// WordPad does not exist on Linux: always false, so the report viewer falls back to the report pad.
bool HASWORDPAD();
// Tells the user that WordPad is missing ("WordPad bulunamadı!") and returns false.
bool RUNWORDPAD(Prompter& prompter, const std::filesystem::path& file);

// The system's name and version: the distribution's name from os-release, " Build: " and the kernel
// release, for example "Debian GNU/Linux 12 (bookworm) Build: 6.1.0-18-amd64".
std::string GETWINDOWSNAMEVO();
// The same from given os-release text and kernel name and release (empty when unknown).
std::string systemNameAndVersion(std::string_view osRelease, std::string_view kernelName,
                                 std::string_view kernelRelease);

}  // namespace navo
