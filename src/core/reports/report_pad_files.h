// The file rules of the report pad: untitled names, which files it opens and how, the name a "save as"
// writes to, and reading and writing its plain-text files (whole, never half-written).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/folders.h"

namespace navo {

// The name of an untitled pad is "Adsız" followed by a number.
inline constexpr std::string_view kUntitledPadName = "Adsız";

// True when the pad's name begins with "Adsız": it has no file yet.
bool isUntitledPadName(std::string_view name);
// "Adsız1", "Adsız2", ...
std::string untitledPadName(int count);

enum class PadFileKind { RichText, PlainText, Other };
// By the last three characters of the name in upper case: "RTF" rich text, "TXT" plain text.
PadFileKind padFileKind(std::string_view path);
// Whether the pad opens the file: longer than three characters, ending in ".RTF" or ".TXT" in any case.
bool isReportPadFile(std::string_view path);

// The file a "save as" writes: the typed name, with ".TXT" (filter 1) or ".RTF" (filter 2) added when
// it has no extension of its own.
std::filesystem::path padSaveAsTarget(std::string_view typed, int filterIndex);
// A "save as" writes rich text only for the extension ".RTF" in any letter case.
bool padSavesRichText(const std::filesystem::path& target);

// The temporary report folders of the data root (Temp_Data, NAVO_TData), which every program on it
// writes its reports into: a report there is the program's own output, never a file of the user's.
bool inTemporaryReportFolder(const std::filesystem::path& file, const Folders& folders);

// Where the pad's Kaydet writes the file it has open (`open`): there, whichever folder it was opened
// from or last written to with "Farklı Kaydet"; a report the program made in a temporary report folder
// into the farm data folder under its name.
struct PadSaveTarget {
    std::filesystem::path file;
    bool intoFarmFolder = false;  // a program's report saved into the farm folder
};
PadSaveTarget padSaveTarget(const std::filesystem::path& open, const Folders& folders);
// The status message of a pad saved into `file`, which it names whole: the folder is the user's to see.
std::string padSavedMessage(const std::filesystem::path& file);

// A report that a command of the program writes anew beside a ration whenever it runs.
struct RationReportFile {
    enum class Kind {
        Solution,     // "<ration>.TXT": the optimal and the manual solution reports
        ActiveMatrix  // "<ration>-AM.TXT": the active-matrix report
    };
    std::filesystem::path ration;  // "<ration>.RVD" beside it
    Kind kind = Kind::Solution;
};
// Which report of a ration `file` is; nothing for any other file.
std::optional<RationReportFile> reportsRation(const std::filesystem::path& file);
// The question before the pad's Kaydet writes into such a report (`file`), naming the command that
// writes it anew (Hayır the default).
std::string rationReportSaveQuestion(const std::filesystem::path& file, const RationReportFile& report);

// The file a pad's Farklı Kaydet offers when its text must not go into `avoid` (a report that a command
// writes anew): `folder`/`name`, or when that is `avoid`, the first of "<stem> - Kopya<ext>",
// "<stem> - Kopya (2)<ext>", ... in `folder` that no file takes.
std::filesystem::path padOfferedFile(const std::filesystem::path& folder, const std::string& name,
                                     const std::filesystem::path& avoid);
// The notice of a Farklı Kaydet into `file`, a report that the program writes anew: the text goes into
// another file.
std::string rewrittenReportRefusal(const std::filesystem::path& file);

// The largest file the pad opens (text or rich text): far more than any report.
inline constexpr std::uint64_t kMaxPadFileBytes = 64u << 20;

// The text of a plain-text file for the pad, lines separated by "\n". UTF-8 files are taken as they
// are, others as Windows-1254. Nothing when the file cannot be read, is no regular file (a folder, a
// FIFO, a device) or is larger than kMaxPadFileBytes.
std::optional<std::string> readPadTextFile(const std::filesystem::path& file);
// Report text with "\n" or "\r\n" line ends as the pad shows it ("\n").
std::string padTextFromReport(std::string_view text);
// The pad's text as a file holds it: UTF-8 with CR LF line ends, like the program's text reports.
std::string padTextForFile(std::string_view text);

// The margins of the dialog "Sayfa Marjı" are inches from the left edge of the line, at most this many
// either way: no page has more, and their twips stay in range.
inline constexpr int kMaxMarginInches = 1000;
// The inches a margin field's text stands for: its number read whole by the one number rule, decimals
// too ("12,5" is 12.5, never 12; "-0,5" is -0.5), 0 for an empty field. Nothing for a text that is no
// number ("1.2.3", "-", "4a5") or lies beyond kMaxMarginInches.
std::optional<double> marginInches(std::string_view text);
// The message of a margin field that holds no margin (`text`), naming it by its caption ("Sol marj"): a
// text that is no number as such ("Sol marj bir sayı olmalıdır: 4a5").
std::string marginRefusal(std::string_view field, std::string_view text);

}  // namespace navo
