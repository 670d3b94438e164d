// The open ration file (`oRationFile`) and the ration table held in memory. The loader reads the whole
// table into a RationTableImage before it changes anything; the saver changes an image and writes it
// as a complete new table that replaces the old file in one rename, so that an interrupted save leaves
// either the old file or the new one, whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/platform/kept_file.h"

namespace navo {

class RationTableImage {
  public:
    std::vector<DbfField> fields;
    std::vector<std::vector<DbfValue>> records;  // one value per field, in field order

    std::size_t recordCount() const { return records.size(); }
    // 1-based position of a field (case-insensitive), 0 when the table lacks it.
    std::size_t fieldPos(std::string_view name) const;
    bool has(std::string_view name) const { return fieldPos(name) != 0; }
    // Text of a field in record `rec` (0-based); "" for a missing field or record.
    std::string text(std::size_t rec, std::string_view name) const;
    bool logical(std::size_t rec, std::string_view name) const;
    // Puts a value; a missing field or record is passed over.
    void put(std::size_t rec, std::string_view name, DbfValue value);
    // Appends a record of blank values (blank text, false).
    void appendBlank();
};

// The most records a ration table may hold. A ration has a few hundred lines at most (feeds, nutrients,
// ratios, groups, one matrix line per nutrient and group, the model pages); a table claiming more is
// damaged or hostile, and reading it would take memory and time without bound.
inline constexpr std::size_t kMaxRationRecords = 20000;
// The limits a ration table is opened with: kMaxRationRecords records and 64 MB of records.
inline constexpr DbfLimits kRationTableLimits{kMaxRationRecords, 64ull << 20, "bir rasyon dosyası"};

// Reads every record of an open table. False with `error` set when a record cannot be read or the
// table holds more than kMaxRationRecords records.
bool readRationTable(DbfTable& table, RationTableImage& image, std::string& error);

// Writes `image` as a new table at `target`: a complete table is written next to it under a temporary
// name, committed, and renamed over `target`. On any failure the temporary file is removed, `target`
// is untouched and `error` says why. `writer` is the table object used for the new file (tests pass one
// that fails on purpose); a plain table when null.
bool writeRationTable(const std::filesystem::path& target, const RationTableImage& image, std::string& error,
                      DbfTable* writer = nullptr);

// `oRationFile`: the ration table that is open, opened shared. No object (isOpen() false) when no ration
// file is open. While it is open the file is held (KeptFile), so that another program opening it learns
// that it is open here, and a save can tell whether another program wrote the file since it was read.
class RationFile {
  public:
    RationFile();
    ~RationFile();
    RationFile(const RationFile&) = delete;
    RationFile& operator=(const RationFile&) = delete;

    // Opens the table (closing one that is open). A file that the user may not write is opened
    // read-only, as it is: its mode is not changed. False with the table's status text in `error`. The
    // file is held from here until close(); opened again (after a save), it keeps its hold.
    bool open(const std::filesystem::path& file, std::string& error);
    // Whether the open file may not be written, so that a save must be refused.
    bool readOnly() const { return readOnly_; }
    void close();
    // Closes the table while a save replaces the file, keeping the hold for the open that follows.
    void closeTable();
    // The file as the table was read, and its hold.
    const KeptFile& kept() const { return kept_; }
    // The same, for a save through it (KeptFile::save).
    KeptFile& kept() { return kept_; }
    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }
    DbfTable& table() { return *table_; }
    std::size_t recordCount() const;
    const std::vector<DbfField>& fields() const;

  private:
    std::unique_ptr<DbfTable> table_;
    std::filesystem::path path_;
    KeptFile kept_;
    bool readOnly_ = false;
};

}  // namespace navo
