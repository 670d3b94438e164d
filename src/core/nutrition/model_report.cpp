#include "core/nutrition/model_report.h"

#include <cstdio>
#include <system_error>

#include "core/common/utf8_text.h"

namespace navo {

namespace fs = std::filesystem;

void ModelReport::line(std::string content) {
    text_ += padRight(content, kModelReportWidth);
    text_ += "\r\n";
    ++lines_;
}

ModelReport& ModelReport::left(std::string_view text, std::size_t indent) {
    line(std::string(indent, ' ') + std::string(text));
    return *this;
}

ModelReport& ModelReport::centred(std::string_view text) {
    const std::size_t length = utf8CharCount(text);
    const std::size_t before = length < kModelReportWidth ? (kModelReportWidth - length) / 2 : 0;
    line(std::string(before, ' ') + std::string(text));
    return *this;
}

ModelReport& ModelReport::blank() {
    line({});
    return *this;
}

ModelReport& ModelReport::head(const std::tm& now, std::string_view title) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "Tarih: %02d/%02d/%04d  Saat: %02d:%02d:%02d", now.tm_mday,
                  now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
    return centred("NAVO_Qvz S 2.7").centred(title).centred(stamp);
}

std::string reportLabel(std::string_view label, std::size_t width) {
    return padRight(label, width);
}

std::tm localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    return now;
}

bool writeModelReport(ModelReportOutput& out, const std::string& text, std::string_view fileName) {
    const fs::path folder = out.dataRoot / "Temp_Data";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!RFILEANDTEXT(out.prompter, out.lastReport, folder / std::string(fileName), text)) return false;
    if (out.openReportPad) out.openReportPad();
    return true;
}

}  // namespace navo
