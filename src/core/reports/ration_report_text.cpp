/*
 * Builds a ration report as one growing string and, in the same pass, the rows of its summary
 * tables. The block functions append to the ReportText they are given, so the order of the calls
 * is the order on the page. The table functions put headings, feed rows and totals into both the
 * text and the rows, which keeps the two forms in step; rules and blank lines go to the text
 * alone. The finished text goes to writeRationReport with a path from optimalReportPath, and both
 * need the same WordPad choice, because it decides the path and whether the folder is made.
 */
#include "core/reports/ration_report_text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/platform/file_helpers.h"
#include "core/ration/cell_text.h"
#include "core/reports/html_report.h"

namespace navo {

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

std::string reportNumber(double value, unsigned width, unsigned decimals) {
    return numberText(value, width, decimals);
}

RoundedColumn roundedEach(const std::vector<double>& values, unsigned decimals) {
    RoundedColumn column;
    const double scale = std::pow(10.0, decimals);
    long long units = 0;  // the sum in units of the last decimal, free of binary drift
    for (double v : values) {
        const double r = MROUND(v, decimals);
        column.rows.push_back(r);
        // Rows of 0.10 and 0.20 at two decimals add 10 and 20 units and give 30 / 100 = 0.3, where
        // adding the doubles gives 0.30000000000000004. llround is needed because r * scale may
        // fall just beside a whole number.
        units += std::llround(r * scale);
    }
    column.total = static_cast<double>(units) / scale;
    return column;
}

void ReportText::line(std::string_view s) {
    text_ += utf8CharCount(s) < kReportLineWidth ? padRight(s, kReportLineWidth) : std::string(s);
    text_ += "\r\n";
}

void ReportText::centred(std::string_view s) {
    line(padCentre(s, kReportLineWidth));
}

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        // With no blank left, find returns npos; the clamp to the text's size takes the last word
        // and lets start pass the end. Unclamped, end + 1 would wrap to 0 and the loop would begin
        // again.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        // Leading and repeated blanks give empty words, so they collapse to a single blank in the
        // output.
        if (word.empty()) continue;
        // The 1 is the joining blank: at width 10, "abcd" and "efghi" make 4 + 1 + 5 = 10 and
        // still share a line. An empty current line takes any word, so an overlong one never
        // leaves an empty line before it.
        if (!current.empty() && utf8CharCount(current) + 1 + utf8CharCount(word) > width) {
            lines.push_back(std::move(current));
            current.clear();
        }
        current += (current.empty() ? "" : " ") + std::string(word);
    }
    // Empty or all-blank text still gives one empty line, so a caller that prints each line keeps
    // its row.
    if (!current.empty() || lines.empty()) lines.push_back(std::move(current));
    return lines;
}

void headedNotes(ReportText& t, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            t.line(kReportIndent5 + "§ " + lines[i]);
            continue;
        }
        // The indent is taken off the width first, leaving 93 characters for the text. The heading
        // is not wrapped.
        for (const std::string& l : wrappedLines(lines[i], kReportLineWidth - kReportIndent7.size()))
            t.line(kReportIndent7 + l);
    }
}

void ReportText::raw(std::string_view s) {
    text_ += s;
    text_ += "\r\n";
}

ReportStamp reportStamp(const std::function<std::tm()>& clock) {
    std::tm now{};
    if (clock) {
        now = clock();
    } else {
        const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        localtime_r(&t, &now);
    }
    // Room for three ints of any value (11 characters each), two colons and the terminator, 36 in
    // all, so even odd values from a supplied clock are not cut.
    char time[48];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return {reportDate(now), time};
}

void reportTitle(ReportText& t, std::string_view programLine, const ReportStamp& stamp,
                 std::string_view title) {
    t.centred("NAVO_Qvz S 2.7");
    if (!programLine.empty()) t.centred(programLine);
    t.centred("Tarih: " + stamp.date + "  Saat: " + stamp.time);
    t.blank();
    t.centred(title);
}

void producerOrFileBlock(ReportText& t, const std::vector<std::string>& header,
                         const std::filesystem::path& rationFile) {
    if (!header.empty()) {
        t.line(kReportIndent5 + "§ ÜRETİCİ DETAYI (İşletme-Rasyon):");
        for (const std::string& l : header) t.line(kReportIndent7 + l);
    } else {
        const std::string name = PROBFILENAME(rationFile);
        t.line(kReportIndent5 + "§ DOSYA: Veri Dosyasi..: " + name + ".RVD");
        // Fourteen blanks match the five of the indent and the nine characters of "§ DOSYA: ", so
        // the captions stand under each other.
        t.line(repeated(' ', 14) + "Rapor Dosyası.: " + name + ".TXT");
        t.line(repeated(' ', 14) + "Veri/Rapor Dosyası Dizini: " + PROBFILEDIR(rationFile).string());
    }
    t.blank();
}

void animalBlock(ReportText& t, const std::vector<std::string>& animalDesc) {
    t.line(kReportIndent5 + "§ HAYVAN TANIMI: ");
    for (const std::string& l : animalDesc) t.line(kReportIndent7 + l);
    t.blank();
}

std::string rationCodeLine(const std::vector<std::string>& header) {
    if (!header.empty() && std::count(header[0].begin(), header[0].end(), ':') == 2) {
        const std::string& first = header[0];
        // Adding 2 skips the last colon and the blank after it: in "A: 1 B: 27" the colon is at 6
        // and the code starts at 8. The clamp gives an empty code when the line ends at that
        // colon, where substr would otherwise throw.
        return "Rasyon Kodu: " + first.substr(std::min(first.rfind(':') + 2, first.size()));
    }
    return "Rasyon Kodu: Bu rasyonun kaydı yok...";
}

MixerHeading mixerHeading(double capacity) {
    // The comparison is exact: 100 itself selects percentages, and any other value, such as 100.5,
    // is taken as a load in kilograms.
    if (capacity == 100.0) return {true, "Havada", "Kuru,", "-----%-----"};
    return {false, "Karıştı-", "rıcıda,", "---Kg/Kg---"};
}

unsigned mixingDecimals(double capacity) {
    // A capacity of 100000000 takes 12 characters with two decimals and 11 with one, so it gets
    // one. The test for zero comes first because the unsigned count would wrap below it; a figure
    // still too wide then stays at 0 decimals.
    unsigned decimals = 2;
    while (decimals > 0 && formatFixed(capacity, decimals).size() > 11) --decimals;
    return decimals;
}

std::string herdCaption(double animals) {
    // The three fixed decimals guarantee a point, where the stripping of zeros stops: "100.000"
    // becomes "100." and then "100". Without the point the zeros of the count itself would go.
    std::string count = formatFixed(MROUND2(animals, 3), 3);
    while (count.back() == '0') count.pop_back();
    if (count.back() == '.') count.pop_back();
    return count + " Hay.";
}

std::string herdHeading(double animals, std::size_t width) {
    const std::string caption = herdCaption(animals);
    // Byte length serves as width here because the caption is plain ASCII. "1234.567 Hay." has 13
    // characters and so stays whole in a width of 12.
    return caption.size() > width ? caption : padCentre(caption, width);
}

std::string withoutMinus(std::string_view s) {
    std::string out(s);
    // "-----%-----" becomes "%", and "---Kg/Kg---" becomes "Kg/Kg".
    out.erase(std::remove(out.begin(), out.end(), '-'), out.end());
    return out;
}

void writeSortedRows(ReportText& t, ReportSummary::Rows& rows, std::vector<KeyedRow> list) {
    // The comparison must stay strict: with >= equal keys would each come before the other, which
    // std::stable_sort does not allow. The list is taken by value, so sorting it and moving its
    // cells out leaves a caller's copy untouched.
    std::stable_sort(list.begin(), list.end(),
                     [](const KeyedRow& a, const KeyedRow& b) { return a.key > b.key; });
    for (KeyedRow& r : list) {
        t.line(r.line);
        rows.push_back(std::move(r.cells));
    }
}

void roughageAndConcentrateRows(ReportText& t, ReportSummary::Rows& rows, std::vector<KeyedRow> roughages,
                                std::vector<KeyedRow> concentrates, std::size_t blankCells,
                                std::string_view concentrateCell) {
    const auto heading = [&](std::string_view caption, std::string_view cell) {
        t.line(kReportIndent7 + padRight(caption, kReportLineWidth));
        // The caption cell and the blank cells together must match the column count of the feed
        // rows, which is why the caller supplies blankCells. Both headings are written even when
        // their part has no feeds.
        ReportSummary::Row row{padRight(cell, 30)};
        row.insert(row.end(), blankCells, kReportBlank11);
        rows.push_back(std::move(row));
    };
    heading("KABA YEMLER:", "KABA YEMLER:");
    writeSortedRows(t, rows, std::move(roughages));
    t.blank();
    heading("KESİF YEMLER:", concentrateCell);
    writeSortedRows(t, rows, std::move(concentrates));
}

void pricedTableTotal(ReportText& t, ReportSummary::Rows& rows, std::string_view weightUnit,
                      const std::array<std::string, 4>& totals) {
    t.line(kReportIndent7 + repeated('-', 30) + " " + repeated('-', 10) + " " + repeated('-', 11) + " " +
           repeated('-', 11) + " " + repeated('-', 11) + " " + repeated('-', 12));
    const std::string label = padRight("TOPLAM (" + trimText(weightUnit) + ")", 30);
    // The price dash is set in 8 characters and followed by 4 blanks; these 12 cover the price
    // rule of 10 and the blank on each side, so the first total starts at column 42 after the
    // indent, under its own rule.
    t.line(kReportIndent7 + label + padLeft("-", 8) + repeated(' ', 4) + totals[0] + " " + totals[1] + " " +
           totals[2] + " " + totals[3]);
    rows.push_back({label, padCentre("-", 10), totals[0], totals[1], totals[2], totals[3]});
}

std::filesystem::path optimalReportPath(const std::filesystem::path& rationFile, bool wordPad,
                                        const std::filesystem::path& reportFolder) {
    const std::filesystem::path usual = PROBFILEBASE(rationFile) + ".TXT";
    return wordPad ? wordPadReportPath(reportFolder, usual) : usual;
}

std::filesystem::path rationReportFile(const std::filesystem::path& rationFile, const ViewerFlags& viewers,
                                       const std::filesystem::path& reportFolder) {
    // A viewer's flag stands at its enumerator value less one.
    return optimalReportPath(rationFile, viewers[static_cast<unsigned>(ReportViewer::WordPad) - 1],
                             reportFolder);
}

bool writeRationReport(Prompter& prompter, LastReport& last, const std::filesystem::path& file, bool wordPad,
                       const std::string& text) {
    if (wordPad) {
        // The error_code form reports a failure without throwing a filesystem error, so control
        // goes on to RFILEANDTEXT, whose result tells the caller.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);  // a failure shows up as a failed write
    }
    return RFILEANDTEXT(prompter, last, file, text);
}

}  // namespace navo
