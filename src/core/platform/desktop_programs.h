// The desktop programs the program hands work to, as argument lists for the launcher: the desktop's
// opener for files, a text editor in place of Notepad and WordPad, a calculator. Also what the program
// asks about WordPad and the system's version.
#pragma once

#include <filesystem>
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
