#include "core/reports/report_page_output.h"

#include <functional>
#include <sstream>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/regular_file.h"
#include "core/reports/text_report.h"

namespace navo {

namespace {

constexpr std::string_view kNotCreated = "Rapor oluşturulamadı: ";

void notCreated(Prompter& p, const std::filesystem::path& file, bool lineBreak) {
    UYARI2(p, std::string(kNotCreated) + (lineBreak ? "\r\n" : "") + file.string());
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

}  // namespace

std::string viewerNotStartedText(const std::filesystem::path& file) {
    return file.string() + "\n\nBu dosyayı gösterecek program başlatılamadı!";
}

bool openReportFile(Prompter& prompter, DesktopOpener& opener, const std::filesystem::path& file) {
    if (opener.open(file)) return true;
    UYARI(prompter, std::nullopt, viewerNotStartedText(file));
    return false;
}

bool CONVERTWITHANYBROWSER(ReportOutput& out, const std::filesystem::path& html,
                           const std::filesystem::path& pdf) {
    out.notice.open("İşlem Mesajı...", "PDF raporu hazırlanıyor! Lütfen bekleyiniz...", false);
    bool done = false;
    for (PdfConverter* converter : out.pdfConverters) {
        if (!converter || !converter->available()) continue;
        // An older PDF of the same name must never pass for the new one.
        std::error_code ec;
        std::filesystem::remove(pdf, ec);
        if (ec) break;
        if (converter->convert(html, pdf) && GETFILESIZE(pdf) > 0) {
            done = true;
            break;
        }
    }
    out.notice.close();
    if (!done) {
        // A converter that failed (a browser stopped at its time limit) may have left part of a print.
        std::error_code ec;
        std::filesystem::remove(pdf, ec);
        ERRMESS(out.prompter, std::nullopt, "HATA: PDF oluşturulamadı");
        return false;
    }
    return true;
}

bool HTMLTOEXCELWITHLOGOOPTIMIZED(Prompter& prompter, const std::filesystem::path& html,
                                  const std::filesystem::path& xls) {
    const RegularFileRead page = readRegularFile(html, kMostReportPageBytes);
    if (!page.ok()) return false;
    std::istringstream in(page.bytes);
    std::string text =
        "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"
        "<style>th{font-weight:bold;border:1px solid black;padding:2px;}"
        "td{border:1px solid black;padding:2px;}</style>\r\n"
        "</head><body><table>\r\n";
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (size_t pos = line.find("<img"); pos != std::string::npos; pos = line.find("<img", pos + 4))
            line.replace(pos, 4, "<img width='60' height='40'");
        text += line;
        text += "\r\n";
    }
    text += "</table></body></html>\r\n";
    if (!writeFileAtomically(xls, text)) return false;
    MESS(prompter, "Excel'i açarken 'Evet' deyin, uyumsuzluk sorun olmayacak");
    return true;
}

void HTML_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                 const std::tm& now) {
    const auto page = newReportPage(out.dataRoot, now);
    if (RAPORHTMLOLUSTUR(out.prompter, out.dataRoot, page, in, summary, now) && fileExists(page)) {
        openReportFile(out.prompter, out.opener, page);
        return;
    }
    notCreated(out.prompter, page, true);
}

namespace {

// Builds the HTML page, converts it with `convert` into `folder` under the page's name with `ext`, and
// opens the result. The name is chosen once, new in both folders, and every message names it.
// `lineBreak` sets the message for a missing page or a failed conversion; a result that is not there
// after a conversion that reported success is always told with the line break.
void convertedReport(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                     const std::tm& now, const char* folder, const char* ext, bool lineBreak,
                     const std::function<bool(const std::filesystem::path& page,
                                              const std::filesystem::path& target)>& convert) {
    const auto targetFolder = out.dataRoot / folder;
    const auto page = newReportPage(out.dataRoot, now, {{targetFolder, ext}});
    if (!RAPORHTMLOLUSTUR(out.prompter, out.dataRoot, page, in, summary, now)) {
        notCreated(out.prompter, page, lineBreak);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directory(targetFolder, ec);
    const auto target = targetFolder / page.filename().replace_extension(ext);
    if (!convert(page, target)) {
        notCreated(out.prompter, target, lineBreak);
        return;
    }
    if (fileExists(target))
        openReportFile(out.prompter, out.opener, target);
    else
        notCreated(out.prompter, target, true);
}

}  // namespace

void PDF_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                const std::tm& now) {
    convertedReport(out, in, summary, now, "PDF_Out", ".pdf", false,
                    [&](const std::filesystem::path& page, const std::filesystem::path& pdf) {
                        return CONVERTWITHANYBROWSER(out, page, pdf);
                    });
}

void EXCEL_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                  const std::tm& now) {
    convertedReport(out, in, summary, now, "Excel_Out", ".xls", true,
                    [&](const std::filesystem::path& page, const std::filesystem::path& xls) {
                        return HTMLTOEXCELWITHLOGOOPTIMIZED(out.prompter, page, xls);
                    });
}

}  // namespace navo
