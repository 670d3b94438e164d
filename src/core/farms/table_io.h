// Whole-table reads and writes for the small tables of farms and users: every live record read into
// memory, and a table written anew as a complete file beside the old one and renamed over it, so a
// failed write never leaves a half-written table.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/platform/record_lock.h"

namespace navo::farms {

using TableRow = std::vector<DbfValue>;

// The limits the tables of farms and users and a farm's ration register are opened with.
inline constexpr DbfLimits kRegisterTableLimits{100'000, 32ull << 20, "bir kayıt tablosu"};

struct TableData {
    std::vector<DbfField> fields;
    std::vector<TableRow> rows;  // records without the deleted mark, in record order
};

// Reads every record that is not marked deleted. `share` Exclusive keeps other users out while reading.
// On failure returns nothing and fills `error`. A table that a crash left with whole records after the
// count in its header is read with those records; its header is set right at once (when the file can
// be written) and the user is told, so that the notice comes once.
std::optional<TableData> readTable(const std::filesystem::path& file, DbShare share, DbStatus& error,
                                   Prompter& prompter);

// The caption of the status of a write refused because the table is read-only.
inline constexpr std::string_view kReadOnlyTableCaption = "Salt okunur tablo";

// Writes `rows` (values in the order of `fields`) as the whole table at `file`. A new table gets
// `newFileMode`; a rewritten one keeps its mode. Either keeps only the bits of `modeMask`. A table
// without write permission is refused.
bool writeTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                const std::vector<TableRow>& rows, DbStatus& error, mode_t newFileMode = kSharedFileMode,
                mode_t modeMask = 07777);

// The side file whose record lock every writer of a table holds from its read to its write, so that no
// writer of another program writes between them: ".<table name>.kilit" beside it.
std::filesystem::path tableLockName(const std::filesystem::path& table);

// The lock of `table` for one read and write, taken exclusively: `tries` tries a short moment apart
// while another writer keeps it (each writer holds it for a moment only); nothing when it is still
// kept then, and the caller tells the user. A folder that keeps no locks gives an empty hold: the
// writer then works as if it were alone.
std::optional<RecordLock> holdTable(const std::filesystem::path& table, int tries = 10);

// The text of a row's field by name (trailing blanks kept); "" when the field is missing.
std::string textOf(const TableData& t, const TableRow& row, std::string_view field);

}  // namespace navo::farms
