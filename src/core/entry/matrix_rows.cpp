/*
 * Labels the matrix grid, checks what is typed into its cells and carries a change of one nutrient
 * over to the nutrients linked to it. Typed values pass through one check that yields either the
 * stored cell text or nothing, and the linking dialog uses that same check for its new macro
 * value. The dialog gathers every answer before the first write, so leaving it early keeps the
 * matrix as it was.
 */
#include "core/entry/matrix_rows.h"

#include <algorithm>
#include <optional>

#include "core/common/array_helpers.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/dialogs/list_choosers.h"
#include "core/entry/cell_rules.h"
#include "core/entry/nutrient_rows.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string matrixRowLabel(const RationProblem& problem, std::size_t n) {
    std::string label = n < problem.nutrientNames().size() ? trimText(problem.nutrientNames()[n]) : "";
    // Names and units are checked against their own lists, so an n past either one drops that part
    // of the label instead of reading out of range.
    if (n < problem.nutrientUnits().size()) {
        const std::string unit = trimText(problem.nutrientUnits()[n]);
        if (!unit.empty()) label += ", " + replaceAll(unit, "Gün", "Kg");
    }
    return label;
}

std::string matrixFeedCaption(const RationProblem& problem, std::size_t i) {
    std::string name;
    if (problem.nutrientSystem() == NutrientSystem::Base) {
        if (i < problem.feedNames().size()) name = problem.feedNames()[i];
    } else if (i < problem.feedCount()) {
        name = trimText(problem.feedCell(i, FeedColumn::Name));
        // Only the first dash separates the code: "12-Arpa-Ezme" becomes "Arpa-Ezme". A name
        // without a dash is kept whole.
        if (const auto dash = name.find('-'); dash != std::string::npos) name = name.substr(dash + 1);
    }
    auto words = STRING2ARRAYUSINGSEPS(name, " .,;:");
    for (auto& w : words) w = trimText(w);  // the lines join the words with single blanks
    // Each way out returns a text with a line break in it, so the caption has its second line even
    // when that line is empty.
    if (words.size() < 2) return trimText(name) + "\n";
    const auto lines = SPLITARRAYASASTRING(words, 2);
    if (lines.size() < 2) return trimText(name) + "\n";
    return trimText(lines[0]) + "\n" + trimText(lines[1]);
}

std::string matrixCellText(std::string_view typed, unsigned rowDecimals) {
    return SDAYA3(typed, rowDecimals, 4);
}

// The text is first tested as a number and then formed by matrixCellText, which receives the row's
// decimals through the lambda.
std::optional<std::string> typedMatrixCell(std::string_view typed, unsigned rowDecimals) {
    std::optional<std::string> cell = typedNumberCell(
        typed, NumberSign::Signed,
        [rowDecimals](std::string_view number) { return matrixCellText(number, rowDecimals); },
        NumberUnit::Plain, rowDecimals);
    // A number too wide for the cell's 11 characters comes back as stars: no number the cell holds.
    if (cell && cell->find('*') != std::string::npos) return std::nullopt;
    return cell;
}

std::string matrixValueRefusal(std::string_view name, std::string_view typed, unsigned rowDecimals) {
    // Only a row of whole numbers has a message of its own for a fraction; in other rows, and for
    // other faults of the text, the general error is returned.
    if (rowDecimals == 0)
        if (auto fraction = tooManyDecimalsRefusal(trimBlanks(name), trimBlanks(typed), 0)) return *fraction;
    return std::string(kMismatchError);
}

void rescaleLinkedNutrients(RationProblem& problem, std::size_t feed, std::size_t macro,
                            const std::string& newText, const std::vector<std::size_t>& linked,
                            const std::vector<unsigned>& rowDecimals) {
    constexpr unsigned kMatrixDecimals = 4;
    // The old value has to be read before the macro cell is written below, because every linked
    // cell is scaled against it. A macro cell without a number counts as 0.
    const double oldValue = problem.matrixNumber(macro, feed).value_or(0.0);
    const double newValue = numberTextValue(trimBlanks(newText));
    auto scope = problem.batch();
    for (const std::size_t n : linked) {
        // With an old value of 8, a new one of 9 and a linked cell of 3, the result is 3 / 8 * 9 =
        // 3.375; a row of 1 decimal stores it as 3.4000. The test for 0 avoids the division, and a
        // linked cell without a number gives 0.
        const double v =
            oldValue == 0 ? 0.0 : problem.matrixNumber(n, feed).value_or(0.0) / oldValue * newValue;
        const unsigned own = n < rowDecimals.size() ? rowDecimals[n] : kDefaultNutrientDecimals;
        problem.setMatrixCell(n, feed,
                              numberText(MROUND(v, std::min(own, kMatrixDecimals)), 11, kMatrixDecimals));
    }
    // Written last, so the macro cell ends with exactly newText even if its own row is among the
    // linked ones.
    problem.setMatrixCell(macro, feed, newText);
}

bool BMBAGLA(RationProblem& problem, std::size_t feed, ListChooser& chooser, MacroValueAsker& asker,
             const std::vector<NutrientDecimals>& descriptions, Prompter& prompter) {
    if (feed >= problem.feedNames().size()) return false;
    std::vector<std::string> choices;
    for (const auto& name : problem.nutrientNames())
        if (name != "KMT") choices.push_back(name);
    const auto chosen = chooser.chooseOne(std::string(kMacroCaption), choices);
    if (!chosen || *chosen >= choices.size()) return false;
    // A copy, since the entry is erased from choices further down while the name is still needed.
    // The chosen index counts without "KMT" and is therefore no matrix row; the row is looked up
    // by name.
    const std::string macroName = choices[*chosen];
    const auto macro = problem.nutrientPosition(macroName);
    if (!macro) return false;
    const std::string prompt =
        trimText(problem.feedNames()[feed]) + "->" + trimText(macroName) + " Değerini Giriniz:";
    const std::string oldText = problem.matrixCell(*macro, feed);
    const std::string newText = asker.askValue(prompt, oldText);
    // The texts are compared, not the numbers: the same number written in another way counts as a
    // new value and goes on.
    if (isBlank(newText) || newText == oldText) return false;
    // The new value is one the macro nutrient's cell takes, or nothing changes: a fraction in a row of
    // whole numbers is neither cut nor rounded to a whole number.
    const std::vector<unsigned> rowDecimals = GETAOFDECS(problem.nutrientNames(), descriptions);
    const unsigned macroDecimals =
        *macro < rowDecimals.size() ? rowDecimals[*macro] : kDefaultNutrientDecimals;
    const std::optional<std::string> newCell = typedMatrixCell(trimBlanks(newText), macroDecimals);
    if (!newCell) {
        ERRMESS(prompter, kErrorCaption, matrixValueRefusal(macroName, newText, macroDecimals));
        return false;
    }
    // The macro nutrient leaves the list so that it cannot be linked to itself. The marks count in
    // the shortened list: with A, B, C and B chosen, mark 1 means C.
    choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(*chosen));
    const auto marked = chooser.markSome(std::string(kLinkedCaption), choices);
    std::vector<std::size_t> linked;
    for (const std::size_t m : marked)
        if (m < choices.size())
            if (const auto n = problem.nutrientPosition(choices[m])) linked.push_back(*n);
    // Without a linked nutrient the macro value is not stored either, although it was accepted
    // above.
    if (linked.empty()) return false;
    rescaleLinkedNutrients(problem, feed, *macro, *newCell, linked, rowDecimals);
    return true;
}

}  // namespace navo
