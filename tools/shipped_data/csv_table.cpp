/*
 * Parses CSV in one pass over the characters, building fields into records, and only then checks
 * the records against the first one, the header. Reading a file adds nothing but its bytes and its
 * name for the messages. The line counter also counts line ends inside quoted fields, so messages
 * point at lines of the file and not at records. Each failure leaves by a GeneratorError, so a
 * caller never gets half a table.
 */
#include "csv_table.h"

#include <fstream>
#include <iterator>

namespace navo::shipped {

std::optional<std::size_t> CsvTable::findColumn(std::string_view name) const {
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == name) return c;
    return std::nullopt;
}

// Scans the header on each call, so a loop over rows should look its positions up beforehand.
std::size_t CsvTable::column(std::string_view name) const {
    if (auto c = findColumn(name)) return *c;
    throw GeneratorError(fileName + ": no column " + std::string(name));
}

CsvTable parseCsv(std::string_view text, std::string fileName) {
    CsvTable table;
    table.fileName = std::move(fileName);
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> recordLines;  // the line each record starts on
    std::vector<std::string> record;
    std::string field;
    std::size_t line = 1;
    std::size_t recordLine = 1;
    std::size_t i = 0;
    // Reads the line counter at the moment of the call; a caller that means an earlier line sets
    // the counter back first.
    auto fail = [&](const std::string& why) {
        throw GeneratorError(table.fileName + ", line " + std::to_string(line) + ": " + why);
    };
    auto endRecord = [&] {
        record.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before the next field is
        // added to it.
        field.clear();
        records.push_back(std::move(record));
        recordLines.push_back(recordLine);
        record.clear();
    };
    while (i < text.size()) {
        if (text[i] == '"') {
            // A quoted field runs to the next single quote; it may hold commas and line ends.
            ++i;
            const std::size_t quoteLine = line;
            for (;;) {
                if (i >= text.size()) {
                    // The scan has run to the end of the text by now; the line where the quote
                    // opened is the useful one.
                    line = quoteLine;
                    fail("unclosed quote");
                }
                if (text[i] == '"') {
                    // A doubled quote stands for one quote in the value: "a""b" in the file gives
                    // a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\n') ++line;
                field += text[i++];
            }
            // The separator is only looked at here; the next pass of the loop consumes it and ends
            // the field.
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                fail("text after a closing quote");
            continue;
        }
        const char c = text[i++];
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i < text.size() && text[i] == '\n') {
            // CR LF ends the line at the LF.
        } else if (c == '\n') {
            endRecord();
            recordLine = ++line;
        } else {
            field += c;
        }
    }
    // After a final LF both are empty and no record is added; otherwise the last line still has to
    // be stored.
    if (!field.empty() || !record.empty()) endRecord();

    if (records.empty()) fail("no header line");
    table.columns = std::move(records.front());
    for (std::size_t r = 1; r < records.size(); ++r) {
        // An empty line (one empty field) is no record.
        if (records[r].size() == 1 && records[r][0].empty()) continue;
        if (records[r].size() != table.columns.size()) {
            // The counter stands at the end of the text after the loop, so it goes back to where
            // this record starts.
            line = recordLines[r];
            fail(std::to_string(records[r].size()) + " fields where the header has " +
                 std::to_string(table.columns.size()));
        }
        table.rows.push_back(std::move(records[r]));
    }
    return table;
}

CsvTable readCsv(const std::filesystem::path& file) {
    // Binary mode hands the line ends over as stored, leaving CR LF to the parser.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw GeneratorError(file.string() + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw GeneratorError(file.string() + ": cannot be read");
    return parseCsv(text, file.filename().string());
}

}  // namespace navo::shipped
