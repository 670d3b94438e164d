// The NRC 2001 dairy model's text reports (mode 2), one per animal type: the animal, its daily
// requirements, its minerals and vitamins, and for cows and heifers the body-condition or gain lines.
#pragma once

#include <ctime>
#include <string>

#include "core/nutrition/nrc/nrc2001_model.h"

namespace navo {

// A milk's lactose (%) as the reports print it: with its field's decimals, or, for a lactose not given
// (0), "girilmedi (4.86 alındı)" with the lactose the milk's energy was computed with. A cow giving no
// milk (`milkYield` 0) has no milk energy computed, so her lactose not given is only "girilmedi".
std::string nrc2001LactoseText(double lactose, double milkYield);
// `OUTPUT1` (calf), `OUTPUT2` (lactating cow), `OUTPUT3` (dry cow) or `OUTPUT4` (heifer), written at `now`.
std::string nrc2001Report(const Nrc2001Result& r, const std::tm& now);

}  // namespace navo
