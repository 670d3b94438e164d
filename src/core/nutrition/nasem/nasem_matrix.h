// The NASEM feed matrix of a sample ration as a read-only table: each feed's descriptive library fields,
// then one column per nutrient of the library's description table, captioned with its code and unit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/library/reference_matrix.h"
#include "core/nutrition/nasem/nasem_feed.h"

namespace navo {

// A nutrient column: the description table's code (`ABRRE`) and unit (`UNIT`), both trimmed.
struct NasemMatrixColumn {
    std::string code;
    std::string unit;
    bool operator==(const NasemMatrixColumn&) const = default;
};

// The seven descriptive columns' captions: UID, index, name, category, type, concentrate share, price.
const std::vector<std::string>& nasemMatrixLeadCaptions();

// `CREATESTRUCT`'s nutrient columns: every non-blank code of the description table once, in table
// order, with the unit of its first record. Nothing, after the opener's message, when the table does
// not open.
std::optional<std::vector<NasemMatrixColumn>> nasemMatrixColumns(ReferenceMatrixServers& servers);

// One row of the table: the seven descriptive cells, then per column the record's value of that code
// with 4 decimals (blank when the record has no value for it).
std::vector<std::string> nasemMatrixRow(const NasemLibraryRecord& record,
                                        const std::vector<NasemMatrixColumn>& columns);

}  // namespace navo
