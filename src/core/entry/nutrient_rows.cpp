/*
 * Decides what the nutrient grids accept, refuse, show and offer. Refusals come back as a message,
 * and an empty result means the step is allowed, so callers test for a value before they act. The
 * same row name can be judged differently by grid and by nutrient system. Deletion changes the
 * problem and takes the ratios along with the nutrient, while the arrows and the menu state are
 * only read from the problem and its last solve.
 */
#include "core/entry/nutrient_rows.h"

#include "core/common/ascii_case.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/evaluators.h"
#include "core/ration/ration_problem.h"

namespace navo {

std::optional<std::string_view> limitEntryRefusal(std::string_view name, NutrientSystem nutrientSystem,
                                                  NutrientGrid grid) {
    const std::string_view trimmed = trimBlanks(name);
    // The compact pane is settled here completely, so the nutrient system plays no part in it and
    // the tests below serve the other two grids.
    if (grid == NutrientGrid::Compact) {
        // The compact pane guards the rows by name alone: "DM" takes limits in either system.
        if (trimmed == "KM") return kDryMatterRowWarning;
        if (trimmed == "SU") return kWaterRowWarning;
        return std::nullopt;
    }
    const bool dryMatter = trimmed == "KM" || (nutrientSystem == NutrientSystem::Inra && trimmed == "DM");
    if (dryMatter) return grid == NutrientGrid::Window ? kDryMatterRowWarning : kPaneDryMatterRowWarning;
    // The combined pane falls through this test: there the water row takes limits.
    if (grid == NutrientGrid::Window && trimmed == "SU") return kWaterRowWarning;
    return std::nullopt;
}

std::optional<std::string> deleteRefusal(std::string_view name, NutrientSystem nutrientSystem,
                                         NutrientGrid grid) {
    const std::string_view trimmed = trimBlanks(name);
    bool reserved = trimmed == "KMT";
    // "KMT" is reserved in every grid. In the combined pane just one dry-matter name joins it, so
    // "DM" can be deleted there in the base system and "KM" in the other.
    if (grid != NutrientGrid::Pane)
        reserved = reserved || trimmed == "KM" || trimmed == "DM";
    else
        reserved = reserved || trimmed == (nutrientSystem == NutrientSystem::Base ? "KM" : "DM");
    if (!reserved) return std::nullopt;
    return std::string(trimmed) + std::string(kReservedRowSuffix);
}

std::vector<unsigned> GETAOFDECS(const std::vector<std::string>& names,
                                 const std::vector<NutrientDecimals>& descriptions) {
    std::vector<unsigned> decimals(names.size(), kDefaultNutrientDecimals);
    // Both lookups stop at the first match, so of two rows with the same name the second keeps the
    // default decimals. This one compares the names untrimmed.
    const auto firstOf = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return i;
        return std::nullopt;
    };
    // The same name in another letter case ("VITA" in a ration, "VitA" in the library): the first row
    // whose trimmed name differs from the description's only in the case of its Latin letters.
    const auto firstBlindOf = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (equalsIgnoringAsciiCase(trimBlanks(names[i]), trimBlanks(name))) return i;
        return std::nullopt;
    };
    // A negative count is taken as 0; converted directly to unsigned it would become a huge number
    // of decimals.
    const auto own = [](const NutrientDecimals& d) { return d.decimals < 0 ? 0u : unsigned(d.decimals); };
    // Set before the descriptions are applied, so one that names "KMT" replaces this 1.
    if (const auto k = firstOf("KMT")) decimals[*k] = 1;
    // A description of the very name wins over one that names the row in another case, whatever their
    // order; among descriptions of one kind the later one wins.
    for (const auto& d : descriptions)
        if (const auto n = firstBlindOf(d.abbreviation)) decimals[*n] = own(d);
    // The second pass overwrites the first. For a row "VITA" with the descriptions "VITA" 0 and
    // then "VitA" 2, the first pass ends at 2 and this one sets 0 again.
    for (const auto& d : descriptions)
        if (const auto n = firstOf(d.abbreviation)) decimals[*n] = own(d);
    return decimals;
}

std::string nutrientLimitText(std::string_view typed, unsigned rowDecimals) {
    return SDAYA3(typed, rowDecimals, 3);
}

// Only the ratio cells are trimmed here, so name must arrive trimmed or it matches nothing.
std::size_t deleteRatiosNaming(RationProblem& problem, std::string_view name) {
    auto scope = problem.batch();
    std::size_t deleted = 0;
    // The index moves on only past a ratio that stays, because after a deletion the next ratio
    // stands at the same r. The count is read anew on each turn for the same reason.
    for (std::size_t r = 0; r < problem.ratioCount();) {
        const bool names = trimBlanks(problem.ratioCell(r, RatioColumn::Numerator)) == name ||
                           trimBlanks(problem.ratioCell(r, RatioColumn::Denominator)) == name;
        if (!names) {
            ++r;
            continue;
        }
        problem.deleteRatio(r);
        ++deleted;
    }
    return deleted;
}

std::size_t deleteNutrientAndRatios(RationProblem& problem, std::size_t n) {
    // The 0 for a missing row is the same answer as for a nutrient that no ratio names, so the
    // result does not tell whether a nutrient was deleted.
    if (n >= problem.nutrientCount()) return 0;
    auto scope = problem.batch();
    // The name is copied before the deletion, since afterwards n no longer stands for this
    // nutrient.
    const std::string name = trimText(problem.nutrientCell(n, NutrientColumn::Name));
    problem.deleteNutrient(n);
    return deleteRatiosNaming(problem, name);
}

std::optional<std::string_view> feedSharesRefusal(const RationProblem& problem, std::size_t n) {
    // The missing solve is reported first, so before a solve even a dry-matter row gets that
    // message.
    if (problem.results().nSolveCount == 0) return kNotSolvedYet;
    const std::string_view name = trimBlanks(problem.nutrientCell(n, NutrientColumn::Name));
    if (name == "KM" || name == "DM") return kDryMatterNotALimit;
    return std::nullopt;
}

LimitPicture limitRowPicture(const RationProblem& problem, std::string_view fixed, std::string_view lower,
                             std::string_view upper, std::string_view solution) {
    const SolveResults& r = problem.results();
    if (r.nSolveCount <= 0 || r.cSolveStatus != "E" || isBlank(solution)) return LimitPicture::None;
    const double s = cellNumber(solution);
    const auto at = [&](std::string_view limit) { return onLimit(s, cellNumber(limit)); };
    // A fixed value decides alone: when the solution is off it, the lower and upper limits are not
    // looked at.
    if (!isBlank(fixed)) return at(fixed) ? LimitPicture::Down : LimitPicture::None;
    const bool hasLower = !isBlank(lower), hasUpper = !isBlank(upper);
    // With 10 as both lower and upper limit and a solution of 10, this earlier test gives the up
    // arrow.
    if (hasUpper && at(upper)) return LimitPicture::Up;
    if (hasLower && at(lower)) return LimitPicture::Down;
    return LimitPicture::None;
}

NutrientMenuState nutrientMenuState(const RationProblem& problem, bool rationOpen, NutrientGrid grid) {
    NutrientMenuState s;
    const bool pane = grid != NutrientGrid::Window;
    // The two model commands exclude each other, and in the window both stay off while no ration
    // is open.
    s.nrcModels = (rationOpen || pane) && problem.nutrientSystem() == NutrientSystem::Base;
    s.inraModels = (rationOpen || pane) && problem.nutrientSystem() != NutrientSystem::Base;
    s.animalDesc = !problem.animalDesc().empty();
    const bool solved = problem.results().nSolveCount > 0;
    s.feedShares = solved;
    const std::string& tag = problem.modelInputs().cRequirementSystem;
    // Three conditions meet here: a solve, one of the two requirement tags and, in a pane only,
    // the base nutrient system.
    s.rationRatios = solved && (tag == "NRC_DC_01" || tag == "NRC_BC_01") &&
                     (!pane || problem.nutrientSystem() == NutrientSystem::Base);
    s.intakeMargin = ACTKMTDEGERI3(problem) != 0;
    s.solve = problem.results().lCanSolve;
    return s;
}

}  // namespace navo
