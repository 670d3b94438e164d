/*
 * Classifies pad names and paths by their text, picks the file a save goes to, words the Turkish
 * messages around saving, and converts plain text between its file and pad forms. reportsRation
 * finds the ration a report belongs to, and its result feeds rationReportSaveQuestion;
 * padOfferedFile can supply another name when the text must stay out of such a report.
 * readPadTextFile ends in padTextFromReport, and padTextForFile puts the file's line ends back. No
 * state is kept between calls, and nothing here writes to disk.
 */
#include "core/reports/report_pad_files.h"

#include <cmath>

#include "core/common/ascii_case.h"
#include "core/common/number_entry_rule.h"
#include "core/common/regular_file.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/platform/file_helpers.h"

namespace navo {

bool isUntitledPadName(std::string_view name) {
    // The 5 counts characters, not bytes: "Adsız" takes 6 bytes in UTF-8, since ı needs two.
    return utf8Left(name, 5) == kUntitledPadName;
}

std::string untitledPadName(int count) {
    return std::string(kUntitledPadName) + std::to_string(count);
}

PadFileKind padFileKind(std::string_view path) {
    // The dot is not tested, so "notrtf" is RichText here, while isReportPadFile asks for it.
    const std::string last = asciiUpper(utf8Right(path, 3));
    if (last == "RTF") return PadFileKind::RichText;
    if (last == "TXT") return PadFileKind::PlainText;
    return PadFileKind::Other;
}

bool isReportPadFile(std::string_view path) {
    if (utf8CharCount(path) <= 3) return false;
    const std::string last = asciiUpper(utf8Right(path, 4));
    return last == ".RTF" || last == ".TXT";
}

std::filesystem::path padSaveAsTarget(std::string_view typed, int filterIndex) {
    std::string name(typed);
    // Any filter other than 2 gives ".TXT": "rapor" becomes "rapor.RTF" for 2, and "rapor.doc"
    // stays as typed.
    if (SFILEEXT(GETFILENAME(name)).empty()) name += filterIndex == 2 ? ".RTF" : ".TXT";
    return std::filesystem::path(name);
}

bool padSavesRichText(const std::filesystem::path& target) {
    return asciiUpper(SFILEEXT(target.filename().string())) == ".RTF";
}

bool inTemporaryReportFolder(const std::filesystem::path& file, const Folders& folders) {
    return samePath(file.parent_path(), folders.tempDataFolder()) ||
           samePath(file.parent_path(), folders.reportFolder());
}

PadSaveTarget padSaveTarget(const std::filesystem::path& open, const Folders& folders) {
    if (inTemporaryReportFolder(open, folders)) return {folders.cFarmDataFolder / open.filename(), true};
    return {open, false};
}

std::string padSavedMessage(const std::filesystem::path& file) {
    return "Dosya başarıyla kaydedildi: " + file.string();
}

namespace {

// "<stem>.RVD" (or ".rvd") beside `file` when there is one.
std::optional<std::filesystem::path> rationBeside(const std::filesystem::path& file,
                                                  const std::string& stem) {
    // On a case-sensitive file system these are two different files; ".RVD" wins when both exist.
    for (const char* extension : {".RVD", ".rvd"}) {
        const std::filesystem::path ration = file.parent_path() / (stem + extension);
        // With an error code, a lookup that fails counts as no ration instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(ration, ec)) return ration;
    }
    return std::nullopt;
}

constexpr std::string_view kActiveMatrixSuffix = "-AM";
// The copies a Farklı Kaydet looks through for a free name.
constexpr int kMaxCopyNumber = 999;

}  // namespace

std::optional<RationReportFile> reportsRation(const std::filesystem::path& file) {
    if (asciiUpper(SFILEEXT(file.filename().string())) != ".TXT") return std::nullopt;
    const std::string stem = file.stem().string();
    // The whole stem is tried first, so "X-AM.TXT" beside "X-AM.RVD" is that ration's Solution
    // report, even when "X.RVD" is there too.
    if (const auto ration = rationBeside(file, stem))
        return RationReportFile{*ration, RationReportFile::Kind::Solution};
    // The size must exceed the suffix's, so a file named just "-AM.TXT" never leads to a ration
    // with an empty stem. "Yem-am" is cut to "Yem".
    if (stem.size() > kActiveMatrixSuffix.size() && asciiUpper(stem).ends_with(kActiveMatrixSuffix))
        if (const auto ration = rationBeside(file, stem.substr(0, stem.size() - kActiveMatrixSuffix.size())))
            return RationReportFile{*ration, RationReportFile::Kind::ActiveMatrix};
    return std::nullopt;
}

std::string rationReportSaveQuestion(const std::filesystem::path& file, const RationReportFile& report) {
    const std::string name = file.filename().string();
    const std::string ration = report.ration.filename().string();
    const std::string whose =
        report.kind == RationReportFile::Kind::Solution
            ? name + " dosyası " + ration +
                  " rasyonunun rapor dosyasıdır: rasyonun her optimal çözümü (Çözüm > Optimal) ve manuel "
                  "çözüm raporu (Rapor Al...) bu dosyayı yeniden yazar"
            : name + " dosyası " + ration +
                  " rasyonunun aktif matris raporudur: her aktif matris raporu (Rapor > Aktif Matris) bu "
                  "dosyayı yeniden yazar";
    return whose +
           " ve buraya kaydettikleriniz kaybolur.\n\nYine de bu dosyaya kaydedilsin mi? Hayır derseniz "
           "farklı bir adla kaydedilebilir.";
}

std::filesystem::path padOfferedFile(const std::filesystem::path& folder, const std::string& name,
                                     const std::filesystem::path& avoid) {
    const std::filesystem::path offered = folder / name;
    if (!samePath(offered, avoid)) return offered;
    const std::string stem = offered.stem().string();
    const std::string extension = offered.extension().string();
    // Declared outside the loop because the last name tried is still returned when all the
    // numbered copies exist.
    std::filesystem::path copy;
    for (int n = 1; n <= kMaxCopyNumber; ++n) {
        // For "Rapor.TXT", n = 1 gives "Rapor - Kopya.TXT" and n = 2 gives "Rapor - Kopya
        // (2).TXT".
        copy = folder /
               (stem + " - Kopya" + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + extension);
        std::error_code ec;
        if (!std::filesystem::exists(copy, ec)) return copy;
    }
    return copy;  // the dialog asks before it writes over it
}

std::string rewrittenReportRefusal(const std::filesystem::path& file) {
    return file.filename().string() +
           " dosyası programın yeniden yazdığı rapor dosyasıdır: metniniz bu dosyaya kaydedilemez.\n\nLütfen "
           "başka bir ad seçiniz.";
}

std::optional<std::string> readPadTextFile(const std::filesystem::path& file) {
    RegularFileRead read = readRegularFile(file, kMaxPadFileBytes);
    if (!read.ok()) return std::nullopt;
    std::string bytes = std::move(read.bytes);
    // The byte order mark is dropped here so that it does not become part of the pad's text.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    // The choice covers the whole file: a single invalid sequence makes all of it read as
    // Windows-1254. Pure ASCII passes as UTF-8.
    if (!isValidUtf8(bytes)) bytes = cp1254ToUtf8(bytes);
    return padTextFromReport(bytes);
}

std::string padTextFromReport(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before LF is dropped; a lone CR, or one at the very end, stays in the
        // text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string padTextForFile(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char c : text) {
        // Expects bare "\n" line ends, as padTextFromReport leaves them; a "\r\n" passed in would
        // come out as "\r\r\n".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::optional<double> marginInches(std::string_view text) {
    if (isBlank(text)) return 0.0;
    const std::optional<double> value = typedNumberValue(text);
    // The limit is inclusive on both sides: 1000 and -1000 pass, 1000,5 does not.
    if (!value || std::fabs(*value) > kMaxMarginInches) return std::nullopt;
    return *value;
}

std::string marginRefusal(std::string_view field, std::string_view text) {
    return boxRefusal(field, text,
                      std::string(field) + " için -" + std::to_string(kMaxMarginInches) + " ile " +
                          std::to_string(kMaxMarginInches) + " arasında bir sayı giriniz!");
}

}  // namespace navo
