// The program's message helpers: error, warning and information boxes with their fixed Turkish
// captions, and the error sound. Each shows one modal box with an OK button through a Prompter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"

namespace navo {

// The error of a typed or pasted value that is no number its cell takes, or does not fit its row.
inline constexpr std::string_view kMismatchError = "Uyumsuz veri girişi...";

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
// The refusal of a required field left blank, named as its label names it: "İşletme kodu girilmedi!".
std::string blankFieldRefusal(std::string_view field);
// The same for a number field, with the values it takes ("Canlı ağırlık (kg) girilmedi: 20 ile 150
// arasında bir değer giriniz!"), `low` and `high` written as the field's range message writes them; a
// whole-number field asks for "bir tam sayı".
std::string blankFieldRefusal(std::string_view field, std::string_view low, std::string_view high,
                              bool whole = false);
// The lines of a list that one notice shows instead of one box per item, one item a line.
std::string joinLines(const std::vector<std::string>& items);
// The error sound of a refused input.
void ERRBEEP(Prompter& p);
// The sound of a finished job.
void DONEBEEP(Prompter& p);

}  // namespace navo
