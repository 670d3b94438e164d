// The program's message helpers: error, warning and information boxes with their fixed Turkish
// captions, and the error sound. Each shows one modal box with an OK button through a Prompter.
#pragma once

#include <optional>
#include <string_view>

#include "core/common/prompter.h"

namespace navo {

// Error box; a missing caption becomes "Hata...", an empty caption stays empty.
void ERRMESS(Prompter& p, std::optional<std::string_view> caption, std::string_view text);
// Warning box; a missing caption becomes "Uyarı...".
void UYARI(Prompter& p, std::optional<std::string_view> caption, std::string_view text);
// Error box without owner, always captioned "Hata...".
void MESS2(Prompter& p, std::string_view text);
// Warning box without owner, always captioned "Uyarı...".
void UYARI2(Prompter& p, std::string_view text);
// Information box captioned "Mesaj...".
void MESS(Prompter& p, std::string_view text);
void MESS(Prompter& p, double value);
// The error sound of a refused input.
void ERRBEEP(Prompter& p);
// The sound of a finished job.
void DONEBEEP(Prompter& p);

}  // namespace navo
