// The text rules that farms, users and the ration register apply to names, codes and file names:
// trimming, Turkish upper case and the folding of Turkish letters for names that become folders.
#pragma once

#include <string>
#include <string_view>

namespace navo::farms {

// Blanks removed from both ends.
std::string trimmed(std::string_view s);
// Turkish upper case (i to İ, ı to I, ç ğ ö ş ü to Ç Ğ Ö Ş Ü, a to z to A to Z).
std::string upperTr(std::string_view s);
// Trimmed, then in Turkish upper case: the form in which user names, passwords, ration codes and
// ration file names are compared.
std::string compareForm(std::string_view s);
// The Turkish letters replaced by their plain ASCII letters, case kept (ş to s, İ to I, ...).
std::string foldTurkish(std::string_view s);
// Trimmed, with each of | : . * \ / ? < > replaced by "_" (a typed ration file name made safe).
std::string safeFileName(std::string_view s);
// Character count of a UTF-8 text.
std::size_t charCount(std::string_view s);
// Exactly `width` characters: cut, or blanks added on the right.
std::string padTo(std::string_view s, std::size_t width);

}  // namespace navo::farms
