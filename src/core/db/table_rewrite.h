// Writing a table whole: the new content goes into a complete table beside the old one, which is then
// renamed over it. A failed write leaves the old table exactly as it was and no stray file behind.
#pragma once

#include <filesystem>
#include <vector>

#include "core/common/atomic_file.h"
#include "core/db/dbf_table.h"

namespace navo {

// Writes `rows` (values in the order of `fields`; an empty value leaves its field blank) as the whole
// table at `file`. On failure returns false with `error` set. `writer` is the table object that writes
// the new file (tests pass one that fails on purpose); a plain table when null. The new file's header
// carries the writer's header date (DbfTable::setHeaderDate). The rewritten table
// keeps the old file's mode; a new one gets `newFileMode`. Either keeps only the bits of `modeMask`.
bool rewriteTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                  const std::vector<std::vector<DbfValue>>& rows, DbStatus& error, DbfTable* writer = nullptr,
                  mode_t newFileMode = kSharedFileMode, mode_t modeMask = 07777);

}  // namespace navo
