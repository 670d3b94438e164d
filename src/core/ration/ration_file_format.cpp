#include "core/ration/ration_file_format.h"

#include <algorithm>

#include "core/common/ascii_case.h"
#include "core/ration/cell_text.h"

namespace navo {

namespace {

const std::string kLowQuote = "\u201A";  // "‚", byte 0x82 in Windows-1254

std::vector<DbfField> fieldList(bool withInraCode) {
    std::vector<DbfField> f = {
        {"YMADI", 'C', 30, 0},    {"YMFIAT", 'C', 11, 0},   {"YMSABIT", 'C', 11, 0},
        {"YMALTLIM", 'C', 11, 0}, {"YMUSTLIM", 'C', 11, 0}, {"YMKCOZUM", 'C', 11, 0},
    };
    if (withInraCode) f.push_back({"INRAFKOD", 'C', 11, 0});
    const std::vector<DbfField> rest = {
        {"YMMANMIK", 'C', 11, 0}, {"YMMCOZUM", 'C', 11, 0}, {"YMSTOKVY", 'L', 1, 0},
        {"BMADI", 'C', 15, 0},    {"BMBIRIM", 'C', 11, 0},  {"BMSABIT", 'C', 11, 0},
        {"BMALTLIM", 'C', 11, 0}, {"BMUSTLIM", 'C', 11, 0}, {"BMKCOZUM", 'C', 11, 0},
        {"BMADIA", 'C', 15, 0},   {"BMADIB", 'C', 15, 0},   {"OSABIT", 'C', 11, 0},
        {"OALTLIM", 'C', 11, 0},  {"OUSTLIM", 'C', 11, 0},  {"OKCOZUM", 'C', 11, 0},
        {"GADI", 'C', 20, 0},     {"GSABIT", 'C', 11, 0},   {"GALTLIM", 'C', 11, 0},
        {"GUSTLIM", 'C', 11, 0},  {"GKCOZUM", 'C', 11, 0},  {"YMBMAT", 'C', kLineFieldWidth, 0},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

}  // namespace

std::vector<DbfField> DATAFILESTRUCT() {
    return fieldList(true);
}

std::vector<DbfField> NVT_DATAFILESTRUCT() {
    return fieldList(false);
}

std::vector<std::string> AOFDFFIELDNAME(const std::vector<DbfField>& fields) {
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const auto& f : fields) names.push_back(f.name);
    return names;
}

bool isOldRationLayout(const std::vector<DbfField>& fields) {
    if (fields.size() < DATAFILESTRUCT().size() - 1) return true;
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [](const DbfField& f) { return equalsIgnoringAsciiCase(f.name, "YMADI"); });
    return it == fields.end() || it->width < 30;
}

std::vector<std::string> splitItems(std::string_view line) {
    const std::string text = trimText(line);
    std::vector<std::string> items;
    std::size_t start = 0;
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

std::string joinItems(const std::vector<std::string>& items) {
    std::string line;
    for (const auto& item : items) {
        line += item;
        line += ',';
    }
    return line;
}

std::string protectItem(std::string_view item) {
    std::string out;
    for (char c : item) {
        if (c == ',')
            out += kLowQuote;
        else
            out += c;
    }
    return out;
}

std::string restoreItem(std::string_view item) {
    std::string out(item);
    for (auto pos = out.find(kLowQuote); pos != std::string::npos; pos = out.find(kLowQuote, pos + 1))
        out.replace(pos, kLowQuote.size(), ",");
    return out;
}

unsigned ymbmatWidthFor(std::size_t longest) {
    if (longest <= kLineFieldWidth) return kLineFieldWidth;
    // Whole kilo-characters, so that a table grows rarely and its width says what it is.
    return static_cast<unsigned>((longest + kLineFieldWidth - 1) / kLineFieldWidth * kLineFieldWidth);
}

}  // namespace navo
