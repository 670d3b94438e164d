// Reads the farm's NASEM feed library ("NASEMKUMAD.DBF" with its descriptions "NASEMBMDESC.DBF") into
// the records the model makes its feeds of: each record's lead fields and its nutrient values labelled
// by the codes of the description table.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/library/reference_matrix.h"
#include "core/nutrition/nasem/nasem_feed.h"

namespace navo {

// Every record of the library that is not marked deleted, in table order. Nutrient field k carries
// the trimmed ABRRE of description record k as its code; a field whose code is empty or repeats an
// earlier one is left out (the fields after it keep theirs). A blank value is kept as blank. Both
// tables are closed again. Nothing, after the opener's message, when either table does not open.
std::optional<std::vector<NasemLibraryRecord>> readNasemLibrary(ReferenceMatrixServers& servers);

// The records `pick` chooses, read as readNasemLibrary reads them, in the order chosen (a record chosen
// twice is read twice). `pick` sees the open library table and answers record numbers; a number past
// the table's end is skipped. Both tables are closed again. Nothing, after the opener's message, when
// either table does not open.
std::optional<std::vector<NasemLibraryRecord>> readChosenNasemRecords(
    ReferenceMatrixServers& servers,
    const std::function<std::vector<std::uint32_t>(DbfTable& library)>& pick);

}  // namespace navo
