// A CSV source table of the shipped-data generator, read whole: the header's column names and the rows,
// every value as UTF-8 text. Fields may be quoted ("..."), with a quote inside written twice.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace navo::shipped {

// What stops the generator: the message names the file, the feed and the column where it can.
class GeneratorError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CsvTable {
    std::string fileName;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    // The position of the column of exactly this name; stops the generator when there is none.
    std::size_t column(std::string_view name) const;
    // The same, or nothing.
    std::optional<std::size_t> findColumn(std::string_view name) const;
};

// Parses CSV text (lines end with LF or CR LF; a last line without its end counts). An unclosed
// quote, text after a closing quote or a row with another number of fields than the header stops the
// generator, naming `fileName` and the line.
CsvTable parseCsv(std::string_view text, std::string fileName);
// Reads and parses a CSV file; a file that cannot be read stops the generator.
CsvTable readCsv(const std::filesystem::path& file);

}  // namespace navo::shipped
