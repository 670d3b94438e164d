// The entry rules of the feed-by-nutrient matrix grid: its row labels and feed captions, the typed
// cell, and macro-nutrient linking, which rescales the nutrients that depend on one nutrient of a feed
// when that nutrient's value changes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/session.h"

namespace navo {

class ListChooser;
class Prompter;
class RationProblem;

// The label of nutrient n's row: the name, and ", " and the unit when it has one, a daily unit shown
// per kilogram of feed ("g/Gün" as "g/Kg").
std::string matrixRowLabel(const RationProblem& problem, std::size_t n);
// The two-line caption of feed i's column ("\n" between the lines): the feed's name (in nutrient
// system 2 the name cell after the code and its "-") cut into words, the first line taking half of
// them rounded down; a one-word name stands on the first line alone.
std::string matrixFeedCaption(const RationProblem& problem, std::size_t i);

// A typed matrix cell as stored: a minus only in front, cut to the row's decimals, rounded to at most
// 4 and written with 4. 11 blanks when the text holds no number.
std::string matrixCellText(std::string_view typed, unsigned rowDecimals);
// The cell a typed value of a matrix row takes (matrixCellText of the one number the text holds);
// nothing for a text that is no number, a number the cell cannot hold, or a fraction in a row of whole
// numbers ("0,1" or "2,5" where the row's nutrient has 0 decimals), which is never cut to a whole number.
std::optional<std::string> typedMatrixCell(std::string_view typed, unsigned rowDecimals);
// Why typedMatrixCell refuses `typed` as a value of the nutrient `name`: "VITA bir tam sayı olmalıdır:
// 2,5" for a fraction in a row of whole numbers, else the error of every refused cell (kMismatchError).
std::string matrixValueRefusal(std::string_view name, std::string_view typed, unsigned rowDecimals);

// `MBM_WIND`: asks the new value of the macro nutrient, showing the prompt and the current value;
// answers the text of its field (`CTXTVAL`), the current value when the user cancelled.
class MacroValueAsker {
  public:
    virtual ~MacroValueAsker() = default;
    virtual std::string askValue(const std::string& prompt, const std::string& current) = 0;
};

inline constexpr std::string_view kMacroCaption = "Makro BM Seçimi";
inline constexpr std::string_view kLinkedCaption = "Bağlı BM'lerin Seçimi";

// Writes `newText` into the macro nutrient's cell of feed i and rescales the linked nutrients' cells of
// that feed by new / old macro value (0 when the old value is 0), each rounded to its own decimals
// `rowDecimals[n]` (GETAOFDECS; 4 for a row beyond them), at most 4, and written with 4 as a typed cell
// of it is (matrixCellText).
void rescaleLinkedNutrients(RationProblem& problem, std::size_t feed, std::size_t macro,
                            const std::string& newText, const std::vector<std::size_t>& linked,
                            const std::vector<unsigned>& rowDecimals);

// `BMBAGLA` on feed i: the macro nutrient (any but "KMT"), its new value and the linked nutrients are
// asked in turn; a cancel, an unchanged or empty value, or no linked nutrient changes nothing. A ration
// without feed i does nothing. The new value is taken as a typed cell of the macro nutrient's row is
// (typedMatrixCell): one the cell refuses, a fraction in a row of whole numbers among them, is refused
// through `prompter` (matrixValueRefusal) before the linked nutrients are asked, and changes nothing.
// Every row keeps the decimals of `descriptions` (the ration's library). True when the matrix changed.
bool BMBAGLA(RationProblem& problem, std::size_t feed, ListChooser& chooser, MacroValueAsker& asker,
             const std::vector<NutrientDecimals>& descriptions, Prompter& prompter);

}  // namespace navo
