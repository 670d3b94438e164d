/*
 * Builds a report as one growing string and writes it to disk. Lines take one of two paths: `line`
 * fits the content to the report's width, while `raw` takes it as it comes, so sectioned lines set
 * their own widths first. Both end the line with CR LF and count it. The builders return the
 * report itself, so calls chain in output order.
 */
#include "core/nutrition/model_report.h"

#include <cstdio>
#include <system_error>

#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/ration/cell_text.h"

namespace navo {

namespace fs = std::filesystem;

void ModelReport::line(std::string content) {
    text_ += padRight(content, width_);
    text_ += "\r\n";
    ++lines_;
}

ModelReport& ModelReport::left(std::string_view text, std::size_t indent) {
    line(std::string(indent, ' ') + std::string(text));
    return *this;
}

ModelReport& ModelReport::centred(std::string_view text) {
    const std::size_t length = utf8CharCount(text);
    // The test keeps the unsigned subtraction from wrapping when the text is wider than the
    // report. In 100 characters "<>" gets (100 - 2) / 2 = 49 blanks before it.
    const std::size_t before = length < width_ ? (width_ - length) / 2 : 0;
    line(std::string(before, ' ') + std::string(text));
    return *this;
}

ModelReport& ModelReport::blank() {
    line({});
    return *this;
}

ModelReport& ModelReport::requirement(std::string_view label, double v, unsigned w, unsigned d,
                                      std::string_view unit, std::size_t labelWidth) {
    // With the default label width the number starts after 7 + 45 = 52 characters, which lines up
    // the values of successive items.
    return item(reportLabel(label, labelWidth) + modelNumber(v, w, d) + std::string(unit));
}

// Counts one line per call, so `content` must hold no line break of its own or `lineCount` falls
// behind the text.
ModelReport& ModelReport::raw(std::string_view content) {
    text_ += content;
    text_ += "\r\n";
    ++lines_;
    return *this;
}

ModelReport& ModelReport::textLine(std::string_view text) {
    return raw("     " + padRight(text, 60));
}

ModelReport& ModelReport::indentedLine(std::string_view text) {
    return raw("          " + padRight(text, 60));
}

ModelReport& ModelReport::wideLine(std::string_view text, std::size_t width) {
    return raw("     " + padRight(text, width));
}

ModelReport& ModelReport::textValue(std::string_view label, double value, unsigned width, unsigned decimals) {
    return textLine(reportValue(label, value, width, decimals));
}

ModelReport& ModelReport::indentedValue(std::string_view label, double value, unsigned width,
                                        unsigned decimals) {
    return indentedLine(reportValue(label, value, width, decimals));
}

ModelReport& ModelReport::wideValue(std::string_view label, double value, unsigned width, unsigned decimals,
                                    std::size_t lineWidth) {
    return wideLine(reportValue(label, value, width, decimals), lineWidth);
}

ModelReport& ModelReport::heading(std::string_view text) {
    // The underline is counted in characters, not bytes, so Turkish letters do not lengthen it;
    // both lines are cut at 60.
    return textLine(text).textLine(std::string(utf8CharCount(text), '-'));
}

std::string ModelReport::padCentreText(std::string_view s, std::size_t width) {
    return padCentre(s, width);
}

ModelReport& ModelReport::head(const std::tm& now, std::string_view title) {
    char stamp[64];
    // `tm_mon` counts from 0 and `tm_year` from 1900: month 2 and year 124 print as 03 and 2024.
    std::snprintf(stamp, sizeof stamp, "Tarih: %02d/%02d/%04d  Saat: %02d:%02d:%02d", now.tm_mday,
                  now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
    return centred("NAVO_Qvz S 2.7").centred(title).centred(stamp);
}

std::string reportLabel(std::string_view label, std::size_t width) {
    return padRight(label, width);
}

std::string reportCentred(std::string_view text, std::size_t width) {
    return padCentre(text, width);
}

std::string reportNumberCell(double value, unsigned width, unsigned decimals, std::size_t cell) {
    return padLeft(numberText(value, width, decimals), cell);
}

std::string reportValue(std::string_view label, double value, unsigned width, unsigned decimals) {
    // Unlike `requirement`, which gives up decimals to fit, this shows asterisks when the number
    // is too wide: 1234.56 in 6 characters with 2 decimals is "1234.6" there.
    return std::string(label) + numberText(value, width, decimals);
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
    // The `error_code` form does not throw; a folder that cannot be made is left for the write
    // below to report.
    fs::create_directories(folder, ec);
    if (!RFILEANDTEXT(out.prompter, out.lastReport, folder / std::string(fileName), text)) return false;
    // Calling an empty `std::function` would throw, so a caller without a report pad still gets
    // true for a written report.
    if (out.openReportPad) out.openReportPad();
    return true;
}

}  // namespace navo
