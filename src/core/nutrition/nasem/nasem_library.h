// Reads the farm's NASEM feed library ("NASEMKUMAD.DBF" with its descriptions "NASEMBMDESC.DBF") into
// the records the model makes its feeds of: each record's lead fields and its nutrient values labelled
// by the codes of the description table.
#pragma once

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

}  // namespace navo
