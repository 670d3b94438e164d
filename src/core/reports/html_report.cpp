/*
 * Turns a ration's summary tables into an HTML page and writes it to disk, with helpers for the
 * names and time stamps of report files. A caller picks an unused path with newReportPage and
 * passes it to RAPORHTMLOLUSTUR, which finds the logo, has buildReportPage compose the whole text
 * in memory and then writes it in one go. The title, the ration facts and the solution are
 * appended in that order to one PageWriter, so the tags opened by the first part are closed only
 * at the end. Values from the ration pass through htmlText on their way into the markup.
 */
#include "core/reports/html_report.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

// `from` must not be empty: an empty text is found at every position and the loop would not end.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// A file URL for a local path: characters other than unreserved ones and "/" are percent-encoded.
std::string fileUrl(const std::filesystem::path& p) {
    std::string out = "file://";
    // The bytes are taken as unsigned, since a negative char would be widened and print as more
    // than two hex digits. A UTF-8 letter is encoded byte by byte: "ş" gives "%C5%9F".
    for (unsigned char c : p.generic_string()) {
        if (asciiIsAlnum(static_cast<char>(c)) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Exactly "%", two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Gathers the page text in one string. The heading, note and paragraph methods escape what they
// are given; `line` and `raw` take finished markup, so their callers must escape any value they
// put into it.
class PageWriter {
  public:
    void line(std::string_view s) {
        page_ += s;
        page_ += "\r\n";
    }
    void heading(std::string_view x) { line("  <h4 style=\"margin-top: 30px;\">" + htmlText(x) + "</h4>"); }
    void subHeading(std::string_view x) { line("  <h4 class=\"italic\">" + htmlText(x) + "</h4>"); }
    void note(std::string_view x) { line("  <h6 class=\"italic\">" + htmlText(x) + "</h6>"); }
    void paragraph(std::string_view x) { line("  <p>" + htmlText(x) + "</p>"); }
    void raw(std::string_view s) { page_ += s; }
    // Moves the text out, so it is the last call on a writer.
    std::string take() { return std::move(page_); }

    // A table of one report section across the page. Widths and borders are given as attributes as
    // well as styles, so that a browser and Qt's rich-text layout (which reads the attributes) lay it
    // out alike; cells do not wrap, so each row stays one line.
    void sectionTable(const ReportSummary::Rows& heads, const ReportSummary::Rows& rows, size_t textColumns) {
        line("  <table class=\"section\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
        line("    <thead>");
        // A table can have several heading rows; each entry of `heads` becomes a row of its own.
        for (const auto& head : heads) {
            line("      <tr>");
            for (const auto& caption : head)
                line("        <th class=\"text-center\">" + htmlText(trimText(caption)) + "</th>");
            line("      </tr>");
        }
        line("    </thead>");
        line("    <tbody>");
        for (const auto& row : rows) {
            line("      <tr>");
            for (size_t i = 0; i < row.size(); ++i) {
                // Trimmed before the comparison below, so that a dash padded to its column's width
                // still counts as "-".
                const std::string v = trimText(row[i]);
                // The first `textColumns` cells are left-aligned, whatever they hold; behind them
                // a lone dash is centred and the rest goes right as numbers. With 2, cells 0 and 1
                // are text and cell 2 is the first that can be a number.
                if (i < textColumns)
                    line("        <td class=\"text-left\">" + htmlText(v) + "</td>");
                else if (v == "-")
                    line("        <td class=\"text-center\">-</td>");
                else
                    line("        <td class=\"text-right\">" + htmlText(v) + "</td>");
            }
            line("      </tr>");
        }
        line("    </tbody>");
        line("  </table>");
    }

  private:
    std::string page_;
};

// A section needs both heading rows and data rows; with either missing it is left out. `k` must be
// a valid section index, as it is not checked here.
bool sectionWritten(const ReportSummary& s, int k) {
    return !s.aReportSummaryHeads[k].empty() && !s.aReportSummaryRows[k].empty();
}

// The length is tested before the characters are read, so a short text gives 0. "09:05:30" at 3
// gives 5, while "9:05:30" at 0 meets the colon and gives 0. A caller cannot tell such a 0 from a
// real "00".
int twoDigits(std::string_view s, size_t at) {
    if (s.size() < at + 2 || !asciiIsDigit(s[at]) || !asciiIsDigit(s[at + 1])) return 0;
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

}  // namespace

std::string TURKCETOENTITY(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"Ğ", "&#286;"}, {"Ü", "&#220;"}, {"İ", "&#304;"}, {"Ş", "&#350;"}, {"Ö", "&#214;"},
        {"Ç", "&#199;"}, {"ğ", "&#287;"}, {"ü", "&#252;"}, {"ı", "&#305;"}, {"ş", "&#351;"},
        {"ö", "&#246;"}, {"ç", "&#231;"}, {"§", "&sect;"},
    };
    std::string s(text);
    // The letters are matched as UTF-8 byte sequences. The references are plain ASCII, so no later
    // pair can match inside an earlier replacement. Characters outside the table stay as they are,
    // which the page's UTF-8 charset allows for.
    for (const auto& [from, to] : kEntities) replaceAll(s, from, to);
    return s;
}

std::string htmlText(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // One pass over the input, so the "&" of an inserted "&lt;" is not escaped again. Text that is
    // already escaped would be escaped twice, so pass plain text only. The single quote is left
    // alone; attributes holding such text must therefore use double quotes.
    for (char c : text) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    // The letter references come last, because their own "&" would otherwise turn into "&amp;".
    return TURKCETOENTITY(s);
}

std::string MAKETIMESTAMP(const std::tm& now) {
    char buf[32];
    // std::tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 starts the
    // stamp with "200001". Seconds are left out: two reports of the same minute get the same
    // stamp, and freeReportName has to tell them apart.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min);
    return buf;
}

std::string MAKEREPORTFILENAME(std::string_view base, std::string_view ext, const std::tm& now) {
    std::string lowerExt(ext);
    // `ext` comes without its dot, which is added below; a ReportPlace's `ext` carries the dot
    // itself.
    for (char& c : lowerExt) c = asciiLower(c);
    return std::string(base) + "_" + MAKETIMESTAMP(now) + "." + lowerExt;
}

std::string freeReportName(std::string_view name, const std::vector<ReportPlace>& places) {
    // A name is taken by anything that bears it, a dangling link included. A name that cannot be looked
    // at (a folder without access) counts as free: the write there fails and says so.
    const auto taken = [&places](const std::string& candidate) {
        // One place that has the name is enough to refuse it, so a free name is free in all places
        // together.
        for (const ReportPlace& place : places) {
            std::error_code ec;
            // The extension is appended as text, so a dot within the name cuts nothing off.
            // symlink_status looks at the link itself and does not follow it.
            const auto status = std::filesystem::symlink_status(place.folder / (candidate + place.ext), ec);
            if (!ec && status.type() != std::filesystem::file_type::not_found) return true;
        }
        return false;
    };
    // Each number passed over is a file that exists, so the search ends.
    std::string candidate(name);
    // Each candidate is built from the original name, giving "X", "X_2", "X_3" and not "X_2_3".
    // The bare name counts as the first, hence the start at 2.
    for (int n = 2; taken(candidate); ++n) candidate = std::string(name) + "_" + std::to_string(n);
    return candidate;
}

std::filesystem::path newReportPage(const std::filesystem::path& dataRoot, const std::tm& now,
                                    const std::vector<ReportPlace>& alsoIn) {
    const auto folder = dataRoot / "Html_Out";
    // The page's own folder is checked along with the others: a PDF already bearing the stamp in
    // `alsoIn` moves the page to "_2" even if no such page exists. A folder not yet created holds
    // no names and so takes none.
    std::vector<ReportPlace> places = {{folder, ".html"}};
    places.insert(places.end(), alsoIn.begin(), alsoIn.end());
    return folder / (freeReportName("Rapor_" + MAKETIMESTAMP(now), places) + ".html");
}

// The offsets 0, 3 and 6 of these three functions step over the separators, which are not checked.
// Neither is the range: "99:00:00" gives 99.
int HOUR(std::string_view time) {
    return twoDigits(time, 0);
}
int MINUTE(std::string_view time) {
    return twoDigits(time, 3);
}
int SECOND(std::string_view time) {
    return twoDigits(time, 6);
}

std::string reportDate(const std::tm& now) {
    char buf[32];
    // Day first and with slashes, so this form is for display and cannot serve in a file name.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900);
    return buf;
}

namespace {

// The page's head and style, and the title row: the date, the program and report title, the logo.
void writeTitle(PageWriter& w, const ReportPageInput& in, std::string_view date,
                const std::filesystem::path& logo) {
    // The list ends inside an open table cell; the lines written after it fill and close that
    // cell, so a change to the tags here must be matched there.
    for (std::string_view l : {
             "<!DOCTYPE html>",
             "<html lang=\"tr\">",
             "<head>",
             "  <meta charset=\"UTF-8\">",
             "  <title>NAVO_Qvz Rapor</title>",
             "  <style>",
             "    body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; margin: 20px; }",
             "    h4 { font-size: 11pt; margin-top: 18px; margin-bottom: 6px; }",
             "    h6 { font-size: 8pt; margin-top: 4px; margin-bottom: 4px; }",
             "    p { margin-top: 4px; margin-bottom: 4px; }",
             "    table { border-collapse: collapse; margin-top: 6px; }",
             "    table.section { width: 100%; }",
             "    table.section th, table.section td { border: 1px solid #999999; padding: 3px 6px; "
             "white-space: nowrap; }",
             "    th { background-color: #f2f2f2; font-weight: bold; }",
             "    .text-right { text-align: right; }",
             "    .text-center { text-align: center; }",
             "    .text-left { text-align: left; }",
             "    .italic { font-style: italic; }",
             "  </style>",
             "</head>",
             "<body>",
             "  <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\" "
             "style=\"width: 100%; border-bottom: 2px solid #dddddd;\">",
             "    <tr>",
             "      <td width=\"15%\" style=\"width: 15%; text-align: right; vertical-align: middle;\">",
         })
        w.line(l);
    w.line("        <h4 style=\"margin: 0;\">" + htmlText(date) + "</h4>");
    w.line("      </td>");
    // The program's title stays on one line: the middle cell is the widest and never wraps it.
    w.line(
        "      <td width=\"70%\" style=\"width: 70%; text-align: center; vertical-align: middle; "
        "white-space: nowrap;\">");
    // The general title contains a "&", which is escaped below like any farm title's.
    const std::string title = in.title.empty() ? std::string(kGeneralReportTitle) : in.title;
    w.line("        <h4 style=\"margin: 0; font-size: 10pt; white-space: nowrap;\">" + htmlText(in.program) +
           " - " + htmlText(title) + "</h4>");
    w.line("      </td>");
    // This cell is written even without a logo: the widths 15, 70 and 15 make up the full row and
    // keep the title in the middle.
    w.line("      <td width=\"15%\" style=\"width: 15%; text-align: left; vertical-align: middle;\">");
    // The logo only when there is one: a missing image would show as a broken picture on every page.
    if (!logo.empty())
        w.line("        <img src=\"" + fileUrl(logo) +
               "\" alt=\"Logo\" height=\"80\" style=\"height: 80px;\">");
    w.line("      </td>");
    w.line("    </tr>");
    w.line("  </table>");
}

// The animal's description, the ration file, the solve's status and the cost.
void writeRationFacts(PageWriter& w, const ReportPageInput& in, const ReportSummary& s) {
    w.heading("§ HAYVAN TANIMI: ");
    w.line("  <table>");
    w.line("    <tbody>");
    for (const auto& desc : in.animalDesc) w.line("      <tr><td>" + htmlText(desc) + "</td></tr>");
    w.line("    </tbody>");
    w.line("  </table>");
    w.heading("§ RASYON: ");
    w.paragraph(in.rationFileBase + ".RVD");
    // A solve without an optimum, or with feeds lacking values, says so before its cost.
    for (std::size_t i = 0; i < s.aSolveStatusLines.size(); ++i) {
        // Only the first status line becomes a heading, the others are paragraphs under it.
        // Without status lines nothing is written between the ration and its cost.
        if (i == 0)
            w.heading("§ " + s.aSolveStatusLines[i]);
        else
            w.paragraph(s.aSolveStatusLines[i]);
    }
    w.heading("§ MALİYET DURUMU:");
    w.paragraph(s.cReportCostLine);
}

// The solution's mix and, in the full report, the limits with their notes.
void writeSolution(PageWriter& w, const ReportPageInput& in, const ReportSummary& s) {
    // A solve without an optimum heads its mix as no solution.
    const bool failed = s.reportMix == ReportMix::NotASolution;
    // This changes the heading alone; the mix table is written either way.
    const std::string solutionHeading = failed ? std::string("§ ") + kNotASolutionHeading : "§ MEVCUT ÇÖZÜM";
    // Any mode but 0 gives the short report: the mix alone, without limits. There the heading
    // stands even when the table is left out, whereas the full report ties the heading to its
    // table.
    if (s.nReportSummaryMode != 0) {
        w.heading(solutionHeading);
        if (sectionWritten(s, 0)) w.sectionTable(s.aReportSummaryHeads[0], s.aReportSummaryRows[0], 1);
        w.note("GVM: Günde Verilen Miktar");
    } else {
        if (sectionWritten(s, 0)) {
            w.heading(solutionHeading);
            w.subHeading("a) Seçilen Yem Maddeleri:");
            w.sectionTable(s.aReportSummaryHeads[0], s.aReportSummaryRows[0], 1);
        }
        if (sectionWritten(s, 1)) {
            w.subHeading("b) Seçilmeyen Yem Maddeleri:");
            w.sectionTable(s.aReportSummaryHeads[1], s.aReportSummaryRows[1], 2);
        }
        w.heading("§ SINIRLIKLAR");
        static constexpr std::string_view kLimitHeadings[] = {
            "a) Besin Maddesi:", "b) Besin Maddesi Oranı:", "c) Yem Maddesi (%):",
            "d) Yem Maddesi Grubu (%):"};
        // Sections 0 and 1 are the feeds above, so the limits start at 2 and k - 2 picks the
        // heading: k = 5 reads the last of the four. A further section needs a heading of its own,
        // or the index runs past the array.
        for (int k = 2; k < ReportSummary::kSections; ++k) {
            // The letters belong to the sections and are not renumbered: without section 3, "a)"
            // is followed by "c)".
            if (!sectionWritten(s, k)) continue;
            w.subHeading(kLimitHeadings[k - 2]);
            w.sectionTable(s.aReportSummaryHeads[k], s.aReportSummaryRows[k], 2);
            // The nutrient notes hang on their table; when section 2 is skipped they are not shown
            // either.
            if (k == 2)
                for (const std::string& l : s.aNutrientNotes) w.paragraph(l);
        }
        if (!in.manualReport) {
            // When both counts are equal, the notes with one and two stars are dropped; the one
            // with three stars stays.
            if (s.nReportChosenFeeds != s.nReportProblemFeeds) {
                w.note("*Giriş İçin Marjinal Fiyat Değişikliği.");
                w.note("**Bir yem maddesinin, formüle girebilmesi için, satın alınabileceği maksimum fiyat.");
            }
            w.note("***Sınırlık değerinde bir birim değişikliğe karşılık formül maliyetindeki değişiklik.");
        }
        w.note("GVM: Günde Verilen Miktar");
    }
}

}  // namespace

std::string buildReportPage(const ReportPageInput& in, const ReportSummary& s, std::string_view date,
                            const std::filesystem::path& logo) {
    PageWriter w;
    writeTitle(w, in, date, logo);
    writeRationFacts(w, in, s);
    writeSolution(w, in, s);
    // Closes the tags that writeTitle opened. It goes through `raw`, so the page ends without a
    // line break.
    w.raw("</body></html>");
    return w.take();
}

std::optional<std::filesystem::path> RAPORHTMLOLUSTUR(Prompter& prompter,
                                                      const std::filesystem::path& dataRoot,
                                                      const std::filesystem::path& page,
                                                      const ReportPageInput& in, const ReportSummary& summary,
                                                      const std::tm& now) {
    std::error_code ec;
    // Creates one level only, so `dataRoot` must exist for a page in its "Html_Out". The error is
    // not looked at: if the folder is missing after all, the write below fails and tells the user.
    std::filesystem::create_directory(page.parent_path(), ec);
    std::filesystem::path logo = dataRoot / "Logo_In" / "OLogox.png";
    // A missing file and one that cannot be examined are treated alike: the path is emptied, and
    // the page is built without a picture instead of failing.
    if (!std::filesystem::is_regular_file(logo, ec)) logo.clear();
    if (!writeFileAtomically(page, buildReportPage(in, summary, reportDate(now), logo))) {
        MESS(prompter, "Rapor kaydedilemedi!");
        return std::nullopt;
    }
    return page;
}

}  // namespace navo
