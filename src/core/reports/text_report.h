// The one writer of text reports and the choice of the viewer that shows them.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "core/common/prompter.h"

namespace navo {

// The last report that was written successfully: the report pad, the text editor and WordPad show it.
struct LastReport {
    std::string cLastReportFile;
    std::string cLastReportText;
};

// Writes the whole report text to `file` as the program's own report (writeProgramReport). On success
// remembers file and text as the last report; on failure (another program's save holding the file
// too long among them) shows "Rapor dosyası oluşturmada hata!" and leaves the last report as it was.
bool RFILEANDTEXT(Prompter& prompter, LastReport& last, const std::filesystem::path& file,
                  const std::string& text);

// Viewer codes, in the order the flags are tested.
enum class ReportViewer : unsigned {
    None = 0,
    Pad = 1,
    Notepad = 2,
    WordPad = 3,
    Html = 4,
    Pdf = 5,
    Excel = 6
};
using ViewerFlags = std::array<bool, 6>;

// The code of the first set flag, or None.
ReportViewer GETACTVIEWER(const ViewerFlags& flags);
// Clears every flag, then sets the one of `code` when it is 1 to 6.
void SETACTVIEWER(ViewerFlags& flags, unsigned code);

// The file name a ration report is written to when WordPad is the chosen viewer: the name without
// its folder, with every blank replaced by "_", in `reportFolder`.
std::filesystem::path wordPadReportPath(const std::filesystem::path& reportFolder,
                                        const std::filesystem::path& usualPath);

// Size of a file in bytes, 0 when it cannot be read.
long long GETFILESIZE(const std::filesystem::path& file);

}  // namespace navo
