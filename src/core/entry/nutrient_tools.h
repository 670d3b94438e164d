// Three small commands of the nutrient grids that work on a requirement model's rows and on a solve:
// the margin around the dry-matter intake, the ration's ratios after an NRC 2001 or beef solve, and
// the animal description shown above the nutrient grid.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/ration_viewers.h"

namespace navo {

class RationProblem;
class RoughageSource;

// `KMTEMNIPAYS` once the margin dialog closed with "Tamam": the intake row "KMT" gets the upper limit
// intake x (1 + margin/100) and the lower limit intake / (1 + margin/100), its fixed value blank. An
// empty or negative margin, or an intake row without a value, gives the notice to show and changes
// nothing; a ration without an intake row changes nothing either, without a notice.
std::optional<std::string_view> applyIntakeMargin(RationProblem& problem, std::string_view marginText);

inline constexpr std::string_view kNrcOnlyNotice = "Bu fonksiyon NRC sisteminde geçerlidir...";
// What `RSVERILER` shows: a notice, the ratio list for `RS_VERIGOR`, or nothing at all.
struct RationRatios {
    std::optional<std::string_view> notice;
    bool show = false;
    std::vector<RequirementDatum> data;
};
// `RSVERILER`: the shares of the ration's dry-matter intake solution that total digestible nutrients,
// fat (NRC 2001 dairy only) and the NDF of the roughages make up, each in per cent with 2 decimals.
// Roughages are the feeds of the library whose group is "Kaba"; each NDF cell is read as a share of dry
// matter by its row's unit ("%" is divided by 100, grams per kilogram by 1000).
RationRatios RSVERILER(const RationProblem& problem, RoughageSource& roughage);

// The line the first description text shows when the ration has no animal description.
inline constexpr std::string_view kNoAnimalDescription = "Hayvan tanımı  yok...";
// `SETANIDESCS`: the nine description texts above the nutrient grid: the first nine lines (without
// any line, the first text says there is no description).
std::array<std::string, 9> SETANIDESCS(const std::vector<std::string>& lines);
// `GETANITEXT`: the description as one text, each line after a blank, a line break after every fourth.
std::string GETANITEXT(const std::vector<std::string>& lines);

}  // namespace navo
