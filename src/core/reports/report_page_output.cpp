#include "core/reports/report_page_output.h"

#include <functional>
#include <sstream>
#include <system_error>

#include "core/common/ascii_case.h"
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

namespace {

// The report page cut into what a spreadsheet file takes from it: the style blocks of its head and the
// content of its body. Tags are found in any ASCII letter case; a page without a body tag gives what
// follows its html tag (or all of it) up to its closing body or html tag.
struct PageParts {
    std::string styles;
    std::string body;
};

PageParts pageParts(const std::string& page) {
    const std::string lower = asciiLower(page);
    const auto after = [&](std::string_view tag, std::size_t from) {
        const std::size_t at = lower.find(tag, from);
        if (at == std::string::npos) return std::string::npos;
        const std::size_t close = lower.find('>', at);
        return close == std::string::npos ? std::string::npos : close + 1;
    };
    PageParts parts;
    const std::size_t headEnd = lower.find("</head>");
    if (headEnd != std::string::npos) {
        for (std::size_t at = lower.find("<style"); at != std::string::npos && at < headEnd;
             at = lower.find("<style", at + 1)) {
            const std::size_t close = lower.find("</style>", at);
            if (close == std::string::npos || close > headEnd) break;
            parts.styles += page.substr(at, close + 8 - at) + "\r\n";
        }
    }
    std::size_t begin = after("<body", 0);
    if (begin == std::string::npos) begin = after("<html", 0);
    if (begin == std::string::npos) begin = 0;
    std::size_t end = lower.find("</body>", begin);
    if (end == std::string::npos) end = lower.find("</html>", begin);
    if (end == std::string::npos) end = page.size();
    parts.body = page.substr(begin, end - begin);
    return parts;
}

}  // namespace

bool HTMLTOEXCELWITHLOGOOPTIMIZED(Prompter& prompter, const std::filesystem::path& html,
                                  const std::filesystem::path& xls) {
    const RegularFileRead page = readRegularFile(html, kMostReportPageBytes);
    if (!page.ok()) return false;
    // One document: the spreadsheet's head with the page's own styles, then the page's body as it is.
    const PageParts parts = pageParts(page.bytes);
    std::string text =
        "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"
        "<style>th{font-weight:bold;border:1px solid black;padding:2px;}"
        "td{border:1px solid black;padding:2px;}</style>\r\n" +
        parts.styles + "</head><body>\r\n";
    std::istringstream in(parts.body);
    std::string line;
    bool leading = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line break after the body tag is no line of the page.
        if (leading && line.empty()) continue;
        leading = false;
        for (size_t pos = line.find("<img"); pos != std::string::npos; pos = line.find("<img", pos + 4))
            line.replace(pos, 4, "<img width='60' height='40'");
        text += line;
        text += "\r\n";
    }
    text += "</body></html>\r\n";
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
