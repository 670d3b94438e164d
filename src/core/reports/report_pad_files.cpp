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
    return utf8Left(name, 5) == kUntitledPadName;
}

std::string untitledPadName(int count) {
    return std::string(kUntitledPadName) + std::to_string(count);
}

PadFileKind padFileKind(std::string_view path) {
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
    if (SFILEEXT(GETFILENAME(name)).empty()) name += filterIndex == 2 ? ".RTF" : ".TXT";
    return std::filesystem::path(name);
}

bool padSavesRichText(const std::filesystem::path& target) {
    return asciiUpper(SFILEEXT(target.filename().string())) == ".RTF";
}

PadSaveTarget padSaveTarget(const std::filesystem::path& open, const std::filesystem::path& tempFolder,
                            const std::filesystem::path& farmDataFolder) {
    if (samePath(open.parent_path(), tempFolder)) return {farmDataFolder / open.filename(), true};
    return {open, false};
}

std::string padSavedMessage(const std::filesystem::path& file) {
    return "Dosya başarıyla kaydedildi: " + file.string();
}

std::optional<std::filesystem::path> reportsRation(const std::filesystem::path& file) {
    if (asciiUpper(SFILEEXT(file.filename().string())) != ".TXT") return std::nullopt;
    for (const char* extension : {".RVD", ".rvd"}) {
        std::filesystem::path ration = file;
        ration.replace_extension(extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(ration, ec)) return ration;
    }
    return std::nullopt;
}

std::optional<std::string> readPadTextFile(const std::filesystem::path& file) {
    RegularFileRead read = readRegularFile(file, kMaxPadFileBytes);
    if (!read.ok()) return std::nullopt;
    std::string bytes = std::move(read.bytes);
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    if (!isValidUtf8(bytes)) bytes = cp1254ToUtf8(bytes);
    return padTextFromReport(bytes);
}

std::string padTextFromReport(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string padTextForFile(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::optional<double> marginInches(std::string_view text) {
    if (isBlank(text)) return 0.0;
    const std::optional<double> value = typedNumberValue(text);
    if (!value || std::fabs(*value) > kMaxMarginInches) return std::nullopt;
    return *value;
}

std::string marginRefusal(std::string_view field, std::string_view text) {
    return boxRefusal(field, text,
                      std::string(field) + " için -" + std::to_string(kMaxMarginInches) + " ile " +
                          std::to_string(kMaxMarginInches) + " arasında bir sayı giriniz!");
}

}  // namespace navo
