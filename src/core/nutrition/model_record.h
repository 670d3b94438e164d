// The ration's model-input record as the transfer of a model's rows writes it. The record (`ModelInputs`:
// the model's tag, its animal type and that animal's inputs, which the ration file saves) describes the
// animal whose rows the ration holds, so only a transfer changes it, and always whole: the rows of an NRC
// model carry the record of their animal, the rows of the other models (INRA, NASEM) carry none, and the
// transfer replaces whatever the ration held with that. The file saves one model's animal only, so a
// record that kept another model's inputs beside the new ones would show them until the ration is saved
// and opened again, and then no more.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/ration/ration_problem.h"

namespace navo {

// The NRC 1989 animal: its type (1 growing, 2 cow, 3 bull) and its dialog's items.
struct Nrc89Record {
    int nNrc89AnimalType = 0;
    std::vector<std::string> items;
    bool operator==(const Nrc89Record&) const = default;
};
// The NRC 2000 beef animal: its type (1 to 5), its four page lists (page 4 empty for the types without
// it) and the desired daily gain of its first page.
struct BeefRecord {
    int nBeefAnimalType = 0;
    std::array<std::vector<std::string>, 4> aBeefPageInputs;
    double nBeefDailyGain = 0.0;
    bool operator==(const BeefRecord&) const = default;
};
// The NRC 2001 animal: its three pages (the type is the first item of page 1); empty pages for rows whose
// animal's inputs are not known (a sample ration's animal read from its file).
struct Nrc2001Record {
    std::array<std::vector<std::string>, 3> aNrc01PageInputs;
    bool operator==(const Nrc2001Record&) const = default;
};
using ModelRecord = std::variant<Nrc89Record, BeefRecord, Nrc2001Record>;

inline constexpr const char* kNrc89Tag = "NRC_DC_89";
inline constexpr const char* kNrc2001Tag = "NRC_DC_01";
inline constexpr const char* kBeefTag = "NRC_BC_01";

// The ration's whole record after the transfer of rows that carry `record`: the model's tag ("NRC_DC_89",
// "NRC_BC_01", "NRC_DC_01") with the record's type and inputs, every other model's inputs empty (the
// beef model's net energy too, which belongs to the animal whose rows it came with); all empty for rows
// that carry no record.
ModelInputs recordModelInputs(const std::optional<ModelRecord>& record);

}  // namespace navo
