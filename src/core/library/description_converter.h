// The one-off converter of a nutrient-description table of the base library's older layout
// ("NVTBMDESC.DBF", key field `KOD`) into a description table of the current layout (`NUM`).
// Nothing in the program calls it; it is kept for converting such a table by hand.
#pragma once

#include <filesystem>

#include "core/common/prompter.h"

namespace navo {

// `DONUSTURX`: creates the target with its dry-matter record when it is missing, then, when the source
// opens, writes the target whole with exactly the source's records (`KOD` into `NUM`, the other four
// fields by name). A source that does not open gives "Dosya açam başarısız..." and leaves the target as
// it was. True when the records were converted.
bool DONUSTURX(const std::filesystem::path& source, const std::filesystem::path& target, Prompter& prompter);

}  // namespace navo
