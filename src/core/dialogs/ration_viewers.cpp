/*
 * Turns the ration's parallel text lists and its matrix into finished, fixed-width display text,
 * and a margin into two intake limits. A name is first looked up to get an index, and that index
 * then addresses the matrix, nutrient first and feed second. Numbers are parsed from text,
 * computed as doubles and formatted again at the end. Missing input comes back as an empty table,
 * an empty list or a notice text, so callers need to test for these.
 */
#include "core/dialogs/ration_viewers.h"

#include <algorithm>

#include "core/common/number_cell_text.h"
#include "core/common/rounded_shares.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

// The match is exact, letter case and padding included, and the first of several equal names wins.
std::optional<std::size_t> findName(const std::vector<std::string>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

std::string withoutMarks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '*') out += c;
    return out;
}

// A position outside the rows reads as empty text, so lists and matrix of unequal length do not
// cause an out-of-range read.
std::string cellOf(const TextRows& rows, std::size_t r, std::size_t c) {
    if (r >= rows.size() || c >= rows[r].size()) return {};
    return rows[r][c];
}

std::string twoDigits(std::size_t n) {
    return padLeft(std::to_string(n), 2);
}

// Same width and decimals as the computed as-fed values, so zero cells line up with them.
const std::string kZero4 = padLeft("0.0000", 11);

}  // namespace

ShareTable feedShares(std::string_view nutrientName, std::string_view nutrientSolution,
                      const std::vector<std::string>& nutrientNames, const TextRows& feedRows,
                      const TextRows& matrix, const ShareOptions& options) {
    ShareTable table;
    // Marks go before the blank test: a value of "*" alone counts as blank and returns without a
    // footer.
    const std::string solution = withoutMarks(nutrientSolution);
    if (isBlank(solution)) return table;
    const double total = numberTextValue(solution);
    const auto row = findName(nutrientNames, trimBlanks(nutrientName));
    // Set before the row is tested, so an unknown nutrient still gets a footer with zero sums when
    // totals are on.
    table.footer.emplace();
    table.footer->name = padCentre("ñ", 30);
    double sumShare = 0, sumSolution = 0;
    if (row) {
        // `fed[k]` is the ration position of the feed behind `supplies[k]`; the two must grow
        // together because feeds without a solution are skipped.
        std::vector<std::size_t> fed;
        std::vector<double> supplies;
        for (std::size_t i = 0; i < feedRows.size(); ++i) {
            const std::string sol =
                trimText(withoutMarks(cellOf(feedRows, i, columnIndex(FeedColumn::OptimalAmount))));
            if (sol.empty()) continue;
            const double amount = numberTextValue(sol);
            fed.push_back(i);
            // Content times amount: a cell of 12 and an amount of 5 supply 60, which is a quarter
            // of a total of 240.
            supplies.push_back(cellNumber(cellOf(matrix, *row, i)) * amount);
            sumSolution += amount;
        }
        // The shares of the total rounded together, so that the column adds up to 100.
        const std::vector<double> shares = sharesOfWhole(supplies, total, 100.0, options.decimals);
        for (std::size_t k = 0; k < fed.size(); ++k) {
            // Numbering uses the ration position, so if only the first and third feeds have a
            // solution, the rows are numbered 1 and 3.
            const std::size_t i = fed[k];
            sumShare += shares[k];
            table.rows.push_back({padLeft(std::to_string(i + 1), options.numberWidth),
                                  cellOf(feedRows, i, columnIndex(FeedColumn::Name)),
                                  cellOf(feedRows, i, columnIndex(FeedColumn::OptimalAmount)),
                                  numberText(shares[k], 8, options.decimals)});
        }
    }
    // With totals off even a built table has no footer, so a missing footer means a blank solution
    // only when totals are on.
    if (!options.totals) {
        table.footer.reset();
        return table;
    }
    table.footer->solution = numberText(sumSolution, 11, 3);
    // Sums the already rounded shares and keeps three decimals whatever `options.decimals` is.
    table.footer->share = numberText(MROUND(sumShare, 3), 8, 3);
    return table;
}

std::vector<CompositionRow> feedComposition(std::string_view feedKey, NutrientSystem nutrientSystem,
                                            const std::vector<std::string>& nutrientNames,
                                            const std::vector<std::string>& nutrientUnits,
                                            const std::vector<std::string>& feedNames, const TextRows& matrix,
                                            const CompositionOptions& options) {
    std::vector<CompositionRow> rows;
    const auto feed = findName(feedNames, feedKey);
    if (!feed) return rows;
    std::optional<std::size_t> dmRow;
    if (nutrientSystem == NutrientSystem::Base)
        dmRow = findName(nutrientNames, "KM");
    else if (nutrientSystem == NutrientSystem::Inra)
        dmRow = findName(nutrientNames, "DM");
    // Stays 0 for another nutrient system or a missing dry-matter row; every as-fed value then
    // comes out as zero.
    const double dm = dmRow ? cellNumber(cellOf(matrix, *dmRow, *feed)) : 0.0;

    // Counts shown rows, not nutrients, so skipping "KMT" leaves no gap in the numbers.
    std::size_t n = 0;
    for (std::size_t i = 0; i < nutrientNames.size(); ++i) {
        const std::string& name = nutrientNames[i];
        if (name == "KMT") continue;
        // Cells are per dry matter, so the as-fed value scales by the dry-matter percentage: 20 at
        // 88 per cent gives 17.6.
        double value = 0;
        if (name == "KM" || name == "DM")
            value = dm;
        else if (dm > 0)
            value = MROUND(cellNumber(cellOf(matrix, i, *feed)) * (dm / 100.0), 4);
        std::string unit = i < nutrientUnits.size() ? nutrientUnits[i] : std::string();
        // "g/Gün" becomes "g/Kg". The length is taken in bytes, so the multi-byte letter is
        // replaced whole.
        for (std::size_t at = unit.find("Gün"); at != std::string::npos; at = unit.find("Gün", at))
            unit.replace(at, std::string_view("Gün").size(), "Kg");
        const std::string cell = cellOf(matrix, i, *feed);
        rows.push_back({twoDigits(++n), name, unit, isBlank(cell) && options.emptyCellAsZero ? kZero4 : cell,
                        value == 0 ? kZero4 : numberText(value, 11, 4)});
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> animalDescriptionRows(
    const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) rows.emplace_back(twoDigits(i + 1), lines[i]);
    return rows;
}

std::vector<std::array<std::string, 3>> requirementDataRows(const std::vector<RequirementDatum>& data) {
    std::vector<std::array<std::string, 3>> rows;
    for (std::size_t i = 0; i < data.size(); ++i)
        rows.push_back({twoDigits(i + 1), data[i].name, data[i].value});
    return rows;
}

const std::vector<std::string>& intakeMarginEntries() {
    static const std::vector<std::string> entries{"05", "10", "15", "20"};
    return entries;
}

std::variant<IntakeLimits, std::string_view> intakeMarginLimits(std::string_view marginText,
                                                                std::string_view fixed,
                                                                std::string_view lower,
                                                                std::string_view upper,
                                                                NutrientSystem nutrientSystem) {
    if (isBlank(marginText)) return kNoValidMargin;
    // A margin of "10" gives a factor of 1.1.
    const double f = 1 + numberTextValue(trimBlanks(marginText)) / 100.0;
    // The first filled source decides: a fixed cell that reads zero does not fall back to the
    // limits but ends in the notice below.
    double intake = 0;
    if (!isBlank(fixed))
        intake = cellNumber(fixed);
    else if (!isBlank(lower) && !isBlank(upper))
        intake = MROUND((cellNumber(lower) + cellNumber(upper)) / 2, 3);
    else if (nutrientSystem == NutrientSystem::Inra && !isBlank(lower))
        intake = cellNumber(lower);
    if (intake == 0) return kNoIntakeValue;
    const double up = MROUND(intake * f, 3);
    // Divides instead of subtracting the percentage: an intake of 20 at 10 per cent gives 18.182
    // and 22.000. A margin of -100 or less would make the factor zero or negative, so the lower
    // limit becomes 0 without dividing.
    const double low = f > 0 ? MROUND(intake / f, 3) : 0.0;
    return IntakeLimits{numberText(low, 11, 3), numberText(up, 11, 3)};
}

}  // namespace navo
