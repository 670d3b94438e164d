#include "core/reports/text_report.h"

#include <algorithm>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/platform/kept_file.h"

namespace navo {

bool RFILEANDTEXT(Prompter& prompter, LastReport& last, const std::filesystem::path& file,
                  const std::string& text) {
    // The program's own report: a window of this program that shows the file takes the new one for
    // this program's, and another program's save of it (a note in a pad) is never crossed.
    const KeptSaveStatus written = writeProgramReport(
        file, [&](const std::filesystem::path& target) { return writeFileAtomically(target, text); });
    if (written != KeptSaveStatus::Saved) {
        ERRMESS(prompter, std::nullopt, "Rapor dosyası oluşturmada hata!\r\n\r\nSonra tekrar deneyiniz..");
        return false;
    }
    last.cLastReportFile = file.string();
    last.cLastReportText = text;
    return true;
}

ReportViewer GETACTVIEWER(const ViewerFlags& flags) {
    for (unsigned i = 0; i < flags.size(); ++i)
        if (flags[i]) return static_cast<ReportViewer>(i + 1);
    return ReportViewer::None;
}

void SETACTVIEWER(ViewerFlags& flags, unsigned code) {
    flags.fill(false);
    if (code >= 1 && code <= flags.size()) flags[code - 1] = true;
}

std::filesystem::path wordPadReportPath(const std::filesystem::path& reportFolder,
                                        const std::filesystem::path& usualPath) {
    std::string name = usualPath.filename().string();
    std::replace(name.begin(), name.end(), ' ', '_');
    return reportFolder / name;
}

long long GETFILESIZE(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<long long>(size);
}

}  // namespace navo
