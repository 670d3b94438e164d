// The text reports of the requirement models: lines of the report's width (100 characters unless the
// report names another) each followed by CR LF (left-aligned with an indent, centred, or blank), the
// program's three-line head with the date and time of writing, the centred end mark, the indented
// text, wide, spacer and heading lines of the sectioned reports, their cells, and writing the report
// to the data root's "Temp_Data".
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/common/prompter.h"
#include "core/reports/text_report.h"

namespace navo {

// The width of a report line in characters.
inline constexpr std::size_t kModelReportWidth = 100;
// The file a requirement-model report is written to, in the data root's "Temp_Data", unless the model
// names its own.
inline constexpr const char* kModelReportFileName = "NQVZ_SBIH.TXT";

// A report text being built, line by line. Widths count characters, not bytes.
class ModelReport {
  public:
    // A report whose full lines are `width` characters wide.
    explicit ModelReport(std::size_t width = kModelReportWidth) : width_(width) {}

    // `text` after `indent` blanks, filled with blanks to the width (cut at the width).
    ModelReport& left(std::string_view text, std::size_t indent = 0);
    // `text` centred: (width - length) / 2 blanks before it, the rest after.
    ModelReport& centred(std::string_view text);
    // A line of blanks as wide as the report.
    ModelReport& blank();

    // The lines of a requirement report's sections.
    // Section head: a blank line, then `heading` after 5 blanks.
    ModelReport& section(std::string_view heading) { return blank().left(heading, 5); }
    // Item: `text` after 7 blanks.
    ModelReport& item(std::string_view text) { return left(text, 7); }
    // Requirement item: `label` filled to `labelWidth` characters, N(w,d), then `unit`.
    ModelReport& requirement(std::string_view label, double v, unsigned w, unsigned d, std::string_view unit,
                             std::size_t labelWidth = 45);

    // The lines of a sectioned report, which keep their own widths whatever the report's width.
    // Text line: 5 blanks, then `text` filled or cut to 60 characters.
    ModelReport& textLine(std::string_view text);
    // Indented text line: 10 blanks, then `text` filled or cut to 60 characters.
    ModelReport& indentedLine(std::string_view text);
    // Wide line: 5 blanks, then `text` filled or cut to `width` characters.
    ModelReport& wideLine(std::string_view text, std::size_t width);
    // Value lines: `label` followed directly by `value` as a number of `width` characters with
    // `decimals` decimals (reportValue), written as a text, an indented or a wide line.
    ModelReport& textValue(std::string_view label, double value, unsigned width, unsigned decimals);
    ModelReport& indentedValue(std::string_view label, double value, unsigned width, unsigned decimals);
    ModelReport& wideValue(std::string_view label, double value, unsigned width, unsigned decimals,
                           std::size_t lineWidth);
    // Blank line of a section: 65 blanks.
    ModelReport& textBlank() { return raw(std::string(65, ' ')); }
    // Wide blank line: 5 + `width` blanks.
    ModelReport& wideBlank(std::size_t width) { return raw(std::string(5 + width, ' ')); }
    // Spacer line: 60 blanks, no indent.
    ModelReport& spacer() { return raw(std::string(60, ' ')); }
    // Section title: a text line and a spacer line.
    ModelReport& title(std::string_view text) { return textLine(text).spacer(); }
    // Heading with underline: a text line, then a text line of as many "-" as the heading has characters.
    ModelReport& heading(std::string_view text);
    // End marker: 5 blanks and "<>" centred in 60.
    ModelReport& endMarker() { return raw("     " + padCentreText("<>", 60)); }
    // End marker of width 80: 5 blanks and "<>" centred in 80.
    ModelReport& endMarker80() { return raw("     " + padCentreText("<>", 80)); }
    // End marker centred in 60, filled to 90: 5 blanks, 29 blanks, "<>", 59 blanks.
    ModelReport& endMarker60in90() { return raw("     " + padCentreText("<>", 60) + std::string(30, ' ')); }
    // `content` exactly as given, as one line.
    ModelReport& raw(std::string_view content);
    // The centred end mark "<>".
    ModelReport& endMark() { return centred("<>"); }
    // The program's head: its name and version, its title, and "Tarih: dd/mm/yyyy  Saat: hh:mm:ss".
    ModelReport& head(const std::tm& now,
                      std::string_view title = "OPTİMAL & MANUEL SIĞIR RASYONU HAZIRLAMA PROGRAMI");

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return lines_; }

  private:
    static std::string padCentreText(std::string_view s, std::size_t width);
    void line(std::string content);
    std::size_t width_;
    std::string text_;
    std::size_t lines_ = 0;
};

// `label` filled with blanks to `width` characters (cut when longer).
std::string reportLabel(std::string_view label, std::size_t width);
// `text` centred in `width` characters, the odd blank on the right (cut when longer).
std::string reportCentred(std::string_view text, std::size_t width);
// `value` as a number of `width` characters with `decimals` decimals (asterisks when too wide), then
// filled with blanks on the left to `cell` characters.
std::string reportNumberCell(double value, unsigned width, unsigned decimals, std::size_t cell);
// `label` followed directly by `value` as a number of `width` characters with `decimals` decimals.
std::string reportValue(std::string_view label, double value, unsigned width, unsigned decimals);

// The moment a report is written; tests fix it.
using ReportClock = std::function<std::tm()>;
// The local time now.
std::tm localNow();

// Where a model's report goes and how it is shown: the report is written through RFILEANDTEXT (which
// tells the user when it cannot be written) and, once written, `openReportPad` shows it.
struct ModelReportOutput {
    Prompter& prompter;
    LastReport& lastReport;
    std::filesystem::path dataRoot;
    std::function<void()> openReportPad;
    ReportClock clock = localNow;
};

// Writes `text` to `fileName` in the data root's "Temp_Data" (the folder is made when missing),
// replacing the previous report, and opens it in the report pad. False when it could not be written.
bool writeModelReport(ModelReportOutput& out, const std::string& text,
                      std::string_view fileName = kModelReportFileName);

}  // namespace navo
