// The entry rules of the nutrient-ratio grids: adding a ratio of two of the ration's nutrients, the
// typed limits of a ratio, and the ratios of the current ration that the ratio window shows after a
// solve.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace navo {

class ListChooser;
class RationProblem;

inline constexpr std::string_view kNumeratorCaption = "Bölünen Seçimi";
inline constexpr std::string_view kDenominatorCaption = "Bölen Seçimi";
inline constexpr std::string_view kRatioExists = "Girilen BMO halen mevcut...";
inline constexpr std::string_view kDeleteRatioQuestion = "Seçili Besin Maddesi Oranı Siliniyor!";

// `ISBMOEXIST`: whether a ratio of `numerator` over `denominator` is in the ration. The names are
// compared as a pair, trimmed and in Turkish upper case: "ca" over "p" is CA over P, while C over AP
// and P over CA are other ratios.
bool ISBMOEXIST(const RationProblem& problem, std::string_view numerator, std::string_view denominator);

// What `PBEKLE` did.
enum class RatioAdd { Added, Cancelled, Exists };
// `PBEKLE`: the numerator from the ration's nutrients, the denominator from the others; a new pair is
// appended with blank limits and results.
RatioAdd addRatio(RationProblem& problem, ListChooser& chooser);

// A typed ratio limit as stored: sign kept, fraction cut or filled to 3 decimals, never rounded.
std::string ratioLimitText(std::string_view typed);

// `MCBMOHESABI`: the current ration's value of every ratio, from the feeds' as-fed amounts and their
// dry matter: the supplies of the two nutrients divided (0 when the denominator has no supply), with 4
// decimals; and, where the ratio's solution is a number other than 0, the solution minus it with 3.
// Marks the ratios changed.
void MCBMOHESABI(RationProblem& problem);

}  // namespace navo
