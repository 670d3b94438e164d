// The pieces the ration reports (optimal solution, manual ration) share: 100-column lines with CR LF,
// number cells, the title, producer, file and animal blocks, the mixing headings, the feed rows sorted
// by their herd amount and the roughage and concentrate parts of a feed table with its total line.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/common/rounded_shares.h"
#include "core/reports/report_summary.h"
#include "core/reports/text_report.h"

namespace navo {

struct Folders;
struct FarmState;
struct Settings;
class RationProblem;
class ReportParameterQuestion;
class RoughageSource;

// What the report commands of the optimiser and of the manual ration window work with.
struct RationReportContext {
    Prompter& prompter;
    ReportParameterQuestion& question;
    RationProblem& problem;
    // Fills the roughage list when the report needs it and the ration has none yet.
    RoughageSource* roughage = nullptr;
    const Folders& folders;
    const FarmState& farm;
    const Settings& settings;
    std::filesystem::path rationFile;
    LastReport& last;
    ReportSummary& summary;
    std::string& cReportFarmTitle;
    bool& lRoughageSplit;            // the report's feeds were split into roughages and concentrates
    std::function<std::tm()> clock;  // the current local time; empty: the system clock
};

inline constexpr std::size_t kReportLineWidth = 100;
inline const std::string kReportIndent5(5, ' ');
inline const std::string kReportIndent7(7, ' ');
inline const std::string kReportBlank11(11, ' ');

// `n` times the character `c`.
std::string repeated(char c, std::size_t n);
// `value` with `decimals` decimals, right-aligned in `width` characters.
std::string reportNumber(double value, unsigned width, unsigned decimals);

// A report's text: every line padded to 100 characters (a longer line stays as it is), CR LF.
class ReportText {
  public:
    void line(std::string_view s);
    void centred(std::string_view s);
    void blank() { line(""); }
    // A line written as it stands, without padding.
    void raw(std::string_view s);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// `text` broken at blanks into lines of at most `width` characters (a word longer than that stands on a
// line of its own, whole), so that a long sentence stays inside the report's lines.
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width);
// A report's notes under a heading: the first line as the heading ("§ " after five blanks), each further
// one wrapped (wrappedLines) after seven blanks inside the 100 columns.
void headedNotes(ReportText& t, const std::vector<std::string>& lines);

// The date and time a report prints: "dd/mm/yyyy" and "hh:mm:ss".
struct ReportStamp {
    std::string date;
    std::string time;
};
// The stamp of the clock's time; an empty clock reads the system clock.
ReportStamp reportStamp(const std::function<std::tm()>& clock);

// The title block: the program name, the program line when there is one, the date and time, a blank
// line and the report's title.
void reportTitle(ReportText& t, std::string_view programLine, const ReportStamp& stamp,
                 std::string_view title);
// The producer block (the register's farm and ration lines) or, without them, the file block that names
// the ration file, its report file and its folder; then a blank line.
void producerOrFileBlock(ReportText& t, const std::vector<std::string>& header,
                         const std::filesystem::path& rationFile);
// "§ HAYVAN TANIMI: ", one line per entry of the animal description, a blank line.
void animalBlock(ReportText& t, const std::vector<std::string>& animalDesc);
// "Rasyon Kodu: " and the ration's register code from the first header line (which holds two ":"), or
// the text that the ration has no register record.
std::string rationCodeLine(const std::vector<std::string>& header);

// The captions of the mixing column, chosen by the mixing multiplier: 100 gives percentages of the
// as-fed ration, a mixer capacity the kilograms in one load.
struct MixerHeading {
    bool percent = true;
    std::string line1, line2, line3;
};
MixerHeading mixerHeading(double capacity);
// The decimals of the mixing column: hundredths, of a percent or of a kilogram in the mixer, so that a
// premix of a few hundred grams shows in any load; fewer only for a capacity whose figure would not fit
// the column's 11 characters with them.
unsigned mixingDecimals(double capacity);
// The width of the herd column's heading in the detailed reports (the summaries give it 11).
inline constexpr std::size_t kHerdCaptionWidth = 12;
// The herd column's caption: the number of animals as the herd's figures use it, with up to three
// decimals, trailing zeros dropped, and " Hay." ("12.5 Hay.", "1234.567 Hay.").
std::string herdCaption(double animals);
// The caption as the heading of the herd column, `width` characters: centred, or whole where it is wider
// (at most 14 characters for the largest count, 99999.999), never cut to another count.
std::string herdHeading(double animals, std::size_t width = kHerdCaptionWidth);
// The third heading line's caption without its minus signs, for the summary tables.
std::string withoutMinus(std::string_view s);

// The rounding of every report of a ration: an amount (kg, cost) is its own value rounded and a total
// of amounts the sum of the rows as printed; shares are rounded together so that they add up to their
// whole (100.00 %, or a mixer's load: sharesOfWhole, core/common/rounded_shares.h).
//
// A column of amounts: each value rounded on its own to `decimals`, and the sum of those rounded rows.
struct RoundedColumn {
    std::vector<double> rows;
    double total = 0.0;
};
RoundedColumn roundedEach(const std::vector<double>& values, unsigned decimals);

// A row of a feed table with the key it is sorted by.
struct KeyedRow {
    double key = 0.0;
    std::string line;
    ReportSummary::Row cells;
};
// Writes the rows largest key first (rows with equal keys in their order), each as its line and its
// cell row.
void writeSortedRows(ReportText& t, ReportSummary::Rows& rows, std::vector<KeyedRow> list);
// The roughage and concentrate parts of a feed table: each heading (its line, and a cell row of the
// caption and `blankCells` blank cells) with its rows, a blank line between the two. `concentrateCell`
// is the concentrate heading's caption in the cell row.
void roughageAndConcentrateRows(ReportText& t, ReportSummary::Rows& rows, std::vector<KeyedRow> roughages,
                                std::vector<KeyedRow> concentrates, std::size_t blankCells,
                                std::string_view concentrateCell = "KESİF YEMLER:");
// The rule and the total line of a feed table with a price column, and its cell row: "TOPLAM (unit)",
// "-" under the prices, then the dry matter, percentage, mixing and herd totals (11 characters each).
void pricedTableTotal(ReportText& t, ReportSummary::Rows& rows, std::string_view weightUnit,
                      const std::array<std::string, 4>& totals);

// Where a ration's report is written: beside the ration file as "<name>.TXT", or with the WordPad
// viewer into `reportFolder` with the blanks of the name replaced by "_".
std::filesystem::path optimalReportPath(const std::filesystem::path& rationFile, bool wordPad,
                                        const std::filesystem::path& reportFolder);

// The report file of the ration `rationFile` under the viewer choice `viewers` (the WordPad viewer's
// into `reportFolder`): what the optimal and the manual solution reports write, and the file the
// report pads give way to before either runs.
std::filesystem::path rationReportFile(const std::filesystem::path& rationFile, const ViewerFlags& viewers,
                                       const std::filesystem::path& reportFolder);

// Writes a ration report's text where optimalReportPath puts it (making the report folder when it is
// missing) through RFILEANDTEXT; false, with the message shown, when it could not be written.
bool writeRationReport(Prompter& prompter, LastReport& last, const std::filesystem::path& file, bool wordPad,
                       const std::string& text);

}  // namespace navo
