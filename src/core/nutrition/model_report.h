// The text reports of the requirement models: lines of exactly 100 characters each followed by CR LF
// (left-aligned with an indent, centred, or blank), the program's three-line head with the date and
// time of writing, the centred end mark, and writing the report to the data root's "Temp_Data".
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
    // `text` after `indent` blanks, filled with blanks to 100 characters (cut at 100).
    ModelReport& left(std::string_view text, std::size_t indent = 0);
    // `text` centred: (100 - length) / 2 blanks before it, the rest after.
    ModelReport& centred(std::string_view text);
    // 100 blanks.
    ModelReport& blank();
    // The centred end mark "<>".
    ModelReport& endMark() { return centred("<>"); }
    // The program's head: its name and version, its title, and "Tarih: dd/mm/yyyy  Saat: hh:mm:ss".
    ModelReport& head(const std::tm& now,
                      std::string_view title = "OPTİMAL & MANUEL SIĞIR RASYONU HAZIRLAMA PROGRAMI");

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return lines_; }

  private:
    void line(std::string content);
    std::string text_;
    std::size_t lines_ = 0;
};

// `label` filled with blanks to `width` characters (cut when longer).
std::string reportLabel(std::string_view label, std::size_t width);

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
