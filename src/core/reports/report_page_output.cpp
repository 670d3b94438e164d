#include "core/reports/report_page_output.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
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

std::filesystem::path outputFile(const ReportOutput& out, const char* folder,
                                 const std::filesystem::path& page, const char* ext) {
    std::error_code ec;
    std::filesystem::create_directory(out.dataRoot / folder, ec);
    auto name = page.filename();
    name.replace_extension(ext);
    return out.dataRoot / folder / name;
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
    std::ifstream in(html, std::ios::binary);
    if (!in) return false;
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
    if (in.bad()) return false;
    text += "</table></body></html>\r\n";
    if (!writeFileAtomically(xls, text)) return false;
    MESS(prompter, "Excel'i açarken 'Evet' deyin, uyumsuzluk sorun olmayacak");
    return true;
}

void HTML_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                 const std::tm& now) {
    const auto page = RAPORHTMLOLUSTUR(out.prompter, out.dataRoot, in, summary, now);
    if (page && fileExists(*page)) {
        openReportFile(out.prompter, out.opener, *page);
        return;
    }
    notCreated(out.prompter, out.dataRoot / "Html_Out" / MAKEREPORTFILENAME("Rapor", "html", now), true);
}

void PDF_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                const std::tm& now) {
    const auto page = RAPORHTMLOLUSTUR(out.prompter, out.dataRoot, in, summary, now);
    if (!page) {
        notCreated(out.prompter, out.dataRoot / "Html_Out" / MAKEREPORTFILENAME("Rapor", "html", now), false);
        return;
    }
    const auto pdf = outputFile(out, "PDF_Out", *page, ".pdf");
    if (!CONVERTWITHANYBROWSER(out, *page, pdf)) {
        notCreated(out.prompter, pdf, false);
        return;
    }
    if (fileExists(pdf))
        openReportFile(out.prompter, out.opener, pdf);
    else
        notCreated(out.prompter, pdf, true);
}

void EXCEL_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                  const std::tm& now) {
    const auto page = RAPORHTMLOLUSTUR(out.prompter, out.dataRoot, in, summary, now);
    if (!page) {
        notCreated(out.prompter, out.dataRoot / "Html_Out" / MAKEREPORTFILENAME("Rapor", "html", now), true);
        return;
    }
    const auto xls = outputFile(out, "Excel_Out", *page, ".xls");
    if (!HTMLTOEXCELWITHLOGOOPTIMIZED(out.prompter, *page, xls)) {
        notCreated(out.prompter, xls, true);
        return;
    }
    if (fileExists(xls))
        openReportFile(out.prompter, out.opener, xls);
    else
        notCreated(out.prompter, xls, true);
}

}  // namespace navo
