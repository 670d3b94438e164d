/*
 * The intake margin, the solve ratios and the animal description lines are turned into nutrient
 * cells or display text here. Only the margin command writes to the ration, and it does so in one
 * batch after every check has passed. The ratio command only reads the problem: it takes the last
 * solve's optimal values and relates them to the "KMT" solution, so it yields figures only after a
 * solve with a positive intake.
 */
#include "core/entry/nutrient_tools.h"

#include <algorithm>
#include <variant>

#include "core/common/number_cell_text.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

std::optional<std::string_view> applyIntakeMargin(RationProblem& problem, std::string_view marginText) {
    // A negative margin would put the lower limit above the upper one.
    if (isBlank(marginText) || numberTextValue(trimBlanks(marginText)) < 0) return kNoValidMargin;
    const auto k = problem.nutrientPosition("KMT");
    if (!k) return std::nullopt;
    // The limits are worked out from the row's present cells before anything is written, so a
    // notice returns with the ration untouched.
    const auto limits =
        intakeMarginLimits(marginText, problem.nutrientCell(*k, NutrientColumn::Fixed),
                           problem.nutrientCell(*k, NutrientColumn::Lower),
                           problem.nutrientCell(*k, NutrientColumn::Upper), problem.nutrientSystem());
    if (const auto* notice = std::get_if<std::string_view>(&limits)) return *notice;
    const auto& l = std::get<IntakeLimits>(limits);
    auto scope = problem.batch();
    problem.setNutrientCell(*k, NutrientColumn::Upper, l.upper);
    problem.setNutrientCell(*k, NutrientColumn::Lower, l.lower);
    problem.setNutrientCell(*k, NutrientColumn::Fixed, kBlankCell);
    return std::nullopt;
}

namespace {

std::string percentText(double v) {
    return numberText(MROUND(v, 2), 11, 2);
}

// The share of dry matter one unit of an NDF cell stands for.
double dryMatterShareOfUnit(std::string_view unit) {
    const std::string u = TRUPPERQV(trimBlanks(unit));
    if (u == "%") return 0.01;
    // Only the first two characters count, so every unit starting with "g/" is read as per
    // thousand; an empty or other unit leaves the cell unscaled.
    if (u.starts_with("G/")) return 0.001;
    return 1.0;
}

}  // namespace

RationRatios RSVERILER(const RationProblem& problem, RoughageSource& roughage) {
    RationRatios out;
    if (problem.nutrientSystem() == NutrientSystem::Inra) {
        out.notice = kNrcOnlyNotice;
        return out;
    }
    const std::string& tag = problem.modelInputs().cRequirementSystem;
    // Leaving here keeps both the notice empty and `show` false, so nothing is shown.
    if (problem.results().nSolveCount <= 0 || (tag != "NRC_DC_01" && tag != "NRC_BC_01")) return out;
    out.show = true;
    const auto solution = [&](std::size_t n) {
        return problem.nutrientNumber(n, NutrientColumn::OptimalValue).value_or(0.0);
    };
    const auto k = problem.nutrientPosition("KMT");
    const double intake = k ? solution(*k) : 0.0;
    // Intake is the divisor of every ratio below; without it the list is shown empty.
    if (intake <= 0) return out;

    if (const auto t = problem.nutrientPosition("TSBM"))
        out.data.push_back({"Rasyon TSBM Oranı (% KMT)", percentText(solution(*t) / intake * 100)});
    if (tag != "NRC_DC_01") return out;
    // Intake is multiplied by 1000 to match a solution in grams: 800 over an intake of 20 gives
    // 800 / 20000 * 100 = 4.00.
    if (const auto h = problem.nutrientPosition("HY"))
        out.data.push_back({"Rasyon HY Oranı (% KMT)", percentText(solution(*h) / (intake * 1000) * 100)});
    const auto ndf = problem.nutrientPosition("NDF");
    if (!ndf) return out;
    const auto keys = roughage.roughageKeys(NutrientSystem::Base);
    if (!keys) return out;
    const double share = dryMatterShareOfUnit(
        *ndf < problem.nutrientUnits().size() ? problem.nutrientUnits()[*ndf] : std::string_view{});
    double sum = 0;
    for (std::size_t i = 0; i < problem.feedNames().size() && i < problem.feedCount(); ++i) {
        if (std::find(keys->begin(), keys->end(), problem.feedNames()[i]) == keys->end()) continue;
        const double amount = problem.feedNumber(i, FeedColumn::OptimalAmount).value_or(0.0);
        if (amount <= 0) continue;
        // An amount of 8 with an NDF cell of 45 in "%" adds 8 * 45 * 0.01 = 3.6, which is 18.00
        // per cent of an intake of 20.
        sum += amount * problem.matrixNumber(*ndf, i).value_or(0.0) * share;
    }
    out.data.push_back({"Kaba Yem NDF Oranı (% KMT)", percentText(sum / intake * 100)});
    return out;
}

std::array<std::string, 9> SETANIDESCS(const std::vector<std::string>& lines) {
    std::array<std::string, 9> texts{};
    if (lines.empty()) texts[0] = std::string(kNoAnimalDescription);
    for (std::size_t i = 0; i < lines.size() && i < texts.size(); ++i) texts[i] = lines[i];
    return texts;
}

std::string GETANITEXT(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += " " + lines[i];
        // Five lines give four on the first row and one on the second; exactly four end with a
        // line break.
        if ((i + 1) % 4 == 0) text += "\r\n";
    }
    return text;
}

}  // namespace navo
