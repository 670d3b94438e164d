#include "core/reports/manual_ration.h"

#include <algorithm>
#include <utility>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

// The nutrients the manual grids show in columns of their own rather than among the nutrients.
bool isDryMatterName(std::string_view name) {
    return name == "KM" || name == "DM";
}
bool isOwnColumnName(std::string_view name) {
    return isDryMatterName(name) || name == "KMT";
}

// A number as the grids hold it: three decimals, right-aligned in 11 characters.
std::string cellOf(double value) {
    return numberText(value, kNumberWidth, 3);
}

// A total or difference: rounded to three decimals first. Differences round half away from zero, so
// that a shortfall is rounded as an excess of the same size.
std::string roundedCell(double value) {
    return cellOf(MROUND(value, 3));
}
std::string roundedDifference(double value) {
    return cellOf(MROUND2(value, 3));
}

double val(std::string_view text) {
    return numberTextValue(text);
}

// The difference computed minus required, or the blank cell where nothing is required.
std::string difference(const std::string& computed, const std::string& required) {
    return isBlank(required) ? kBlankCell : roundedDifference(val(computed) - val(required));
}

const std::string& cellAt(const std::vector<std::string>& cells, std::size_t k) {
    return k < cells.size() ? cells[k] : kBlankCell;
}

}  // namespace

std::string manualTotalMarker() {
    return padLeft("=>", kNumberWidth);
}

std::string ManualColumn::caption() const {
    return unit.empty() ? name : name + ",\n" + unit;
}

std::vector<ManualColumn> manualColumns(const RationProblem& problem) {
    std::vector<ManualColumn> columns;
    const auto& names = problem.nutrientNames();
    const auto& units = problem.nutrientUnits();
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (isOwnColumnName(names[n])) continue;
        columns.push_back({n, names[n], n < units.size() ? trimText(units[n]) : std::string()});
    }
    return columns;
}

ManualRow blankManualRow(std::size_t columns) {
    return {manualTotalMarker(), kBlankCell, kBlankCell, kBlankCell,
            std::vector<std::string>(columns, kBlankCell)};
}

std::vector<ManualFeed> manualFeeds(const RationProblem& problem, const std::vector<ManualColumn>& columns,
                                    const std::vector<std::string>& earlierDryMatter) {
    // The feed's dry matter % is its cell in the row named "KM" or "DM" (the last such row counts).
    std::optional<std::size_t> dmRow;
    const auto& names = problem.nutrientNames();
    for (std::size_t n = 0; n < names.size(); ++n)
        if (isDryMatterName(names[n])) dmRow = n;

    std::vector<ManualFeed> feeds;
    feeds.reserve(problem.feedCount());
    for (std::size_t i = 0; i < problem.feedCount(); ++i) {
        ManualFeed f;
        f.name = problem.feedCell(i, FeedColumn::Name);
        f.amount = cellAt(problem.manualAmounts(), i);
        f.price = problem.feedCell(i, FeedColumn::Price);
        f.dryMatterPercent = dmRow ? problem.matrixCell(*dmRow, i) : kBlankCell;
        f.dryMatter = cellAt(earlierDryMatter, i);
        for (const ManualColumn& c : columns) f.contents.push_back(problem.matrixCell(c.nutrient, i));
        f.inStock = problem.feedInStock(i);
        feeds.push_back(std::move(f));
    }
    return feeds;
}

namespace {

// The first of the cells `order` of nutrient row n that is not blank, else the blank cell.
std::string firstLimitOf(const RationProblem& problem, std::size_t n,
                         std::initializer_list<NutrientColumn> order) {
    for (NutrientColumn c : order) {
        const std::string& cell = problem.nutrientCell(n, c);
        if (!isBlank(cell)) return cell;
    }
    return kBlankCell;
}

}  // namespace

ManualRow manualRequirementRow(const RationProblem& problem, const std::vector<ManualColumn>& columns) {
    ManualRow row = blankManualRow(columns.size());
    const NutrientSystem system = problem.nutrientSystem();
    const std::string_view dmName = system == NutrientSystem::Base   ? "KM"
                                    : system == NutrientSystem::Inra ? "DM"
                                                                     : "";
    if (!dmName.empty())
        if (const auto n = problem.nutrientPosition(dmName))
            row.dryMatterPercent = problem.nutrientCell(*n, NutrientColumn::OptimalValue);
    if (const auto n = problem.nutrientPosition("KMT")) {
        row.dryMatter = firstLimitOf(problem, *n, {NutrientColumn::Fixed, NutrientColumn::Lower});
        if (isBlank(row.dryMatter) && problem.results().nSolveCount > 0)
            row.dryMatter = problem.nutrientCell(*n, NutrientColumn::OptimalValue);
    }
    for (std::size_t k = 0; k < columns.size(); ++k)
        row.nutrients[k] =
            firstLimitOf(problem, columns[k].nutrient, {NutrientColumn::Fixed, NutrientColumn::Lower});
    return row;
}

ManualRow manualUpperLimitRow(const RationProblem& problem, const std::vector<ManualColumn>& columns) {
    ManualRow row = blankManualRow(columns.size());
    const auto upperOf = [&](std::size_t n) {
        return firstLimitOf(problem, n, {NutrientColumn::Fixed, NutrientColumn::Upper});
    };
    if (const auto n = problem.nutrientPosition("KMT")) row.dryMatter = upperOf(*n);
    for (std::size_t k = 0; k < columns.size(); ++k) row.nutrients[k] = upperOf(columns[k].nutrient);
    return row;
}

bool ManualLimitCells::any() const {
    return !isBlank(fixed) || !isBlank(lower) || !isBlank(upper);
}

ManualLimits manualLimits(const RationProblem& problem, const std::vector<ManualColumn>& columns) {
    ManualLimits limits;
    const auto columnOf = [&](const std::string& cell) -> std::optional<std::size_t> {
        const auto n = problem.nutrientPosition(trimText(cell));
        if (!n) return std::nullopt;
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (columns[k].nutrient == *n) return k;
        return std::nullopt;  // the dry matter and intake columns hold no nutrient's contents
    };
    for (std::size_t r = 0; r < problem.ratioCount(); ++r) {
        ManualLimitCells cells{problem.ratioCell(r, RatioColumn::Fixed),
                               problem.ratioCell(r, RatioColumn::Lower),
                               problem.ratioCell(r, RatioColumn::Upper)};
        const std::string& first = problem.ratioCell(r, RatioColumn::Numerator);
        const std::string& second = problem.ratioCell(r, RatioColumn::Denominator);
        const auto a = columnOf(first), b = columnOf(second);
        if (!cells.any() || !a || !b) continue;
        limits.ratios.push_back({trimText(first) + "/" + trimText(second), *a, *b, std::move(cells)});
    }
    for (std::size_t i = 0; i < problem.feedCount(); ++i)
        limits.feeds.push_back({problem.feedCell(i, FeedColumn::Fixed),
                                problem.feedCell(i, FeedColumn::Lower),
                                problem.feedCell(i, FeedColumn::Upper)});
    // Feed limits follow the ration's entry mode: as fed (1) or on dry matter (2).
    limits.feedLimitsAsFed = problem.feedEntryMode() == 1;
    for (std::size_t g = 0; g < problem.groupCount(); ++g) {
        ManualLimitCells cells{problem.groupCell(g, GroupColumn::Fixed),
                               problem.groupCell(g, GroupColumn::Lower),
                               problem.groupCell(g, GroupColumn::Upper)};
        const std::string name = trimText(problem.groupCell(g, GroupColumn::Name));
        if (name.empty() || !cells.any()) continue;
        std::vector<double> members(problem.feedCount(), 0.0);
        if (g < problem.groupMatrix().size())
            for (std::size_t i = 0; i < members.size() && i < problem.groupMatrix()[g].size(); ++i)
                members[i] = val(problem.groupMatrix()[g][i]);
        limits.groups.push_back({name, std::move(members), std::move(cells)});
    }
    return limits;
}

namespace {

// The limit `value` (three decimals, as shown) breaks, and on which side: a fixed value both ways, else
// the lower limit from below and the upper limit from above.
std::optional<std::pair<std::string, LimitSide>> brokenLimit(const std::string& value,
                                                             const ManualLimitCells& limits) {
    const double v = val(value);
    if (!isBlank(limits.fixed)) {
        const double fixed = val(limits.fixed);
        if (v == fixed) return std::nullopt;
        return std::pair{limits.fixed, v < fixed ? LimitSide::Below : LimitSide::Above};
    }
    if (!isBlank(limits.lower) && v < val(limits.lower)) return std::pair{limits.lower, LimitSide::Below};
    if (!isBlank(limits.upper) && v > val(limits.upper)) return std::pair{limits.upper, LimitSide::Above};
    return std::nullopt;
}

void addBreak(std::vector<ManualLimitBreak>& breaks, std::size_t index, const std::string& name, double value,
              const ManualLimitCells& limits) {
    const std::string shown = roundedCell(value);
    if (const auto broken = brokenLimit(shown, limits))
        breaks.push_back({index, name, trimText(shown), trimText(broken->first), broken->second});
}

// "KALSIYUM/FOSFOR 0.300 < 1.200, ARPA/X …" after its heading; empty without a break.
std::string breakLine(std::string_view heading, const std::vector<ManualLimitBreak>& breaks) {
    std::string named;
    for (const ManualLimitBreak& b : breaks)
        named += (named.empty() ? "" : ", ") + b.name + " " + b.value +
                 (b.side == LimitSide::Below ? " < " : " > ") + b.limit;
    return named.empty() ? named : std::string(heading) + named;
}

}  // namespace

ManualRationResult computeManualRation(const ManualRationInput& input) {
    ManualRationResult r;
    const bool anyAmount = std::any_of(input.feeds.begin(), input.feeds.end(),
                                       [](const ManualFeed& f) { return !isBlank(f.amount); });
    if (!anyAmount) {
        r.refusal = ManualRefusal::NoAmounts;
        return r;
    }
    if (!input.dryMatterColumn) {
        r.refusal = ManualRefusal::NoDryMatterColumn;
        return r;
    }

    const std::size_t columns = input.requirement.nutrients.size();
    double asFed = 0.0, cost = 0.0, dryMatter = 0.0;
    std::vector<double> nutrients(columns, 0.0);
    for (const ManualFeed& f : input.feeds) {
        if (!f.inStock) {
            r.feedDryMatter.push_back(f.dryMatter);
            continue;
        }
        const double amount = val(f.amount);
        // The totals read the written text back, as the feed grid shows it.
        const std::string dm = cellOf(amount * val(f.dryMatterPercent) / 100.0);
        r.feedDryMatter.push_back(dm);
        const double dmKg = val(dm);
        asFed += amount;
        cost += val(f.price) * amount;
        dryMatter += dmKg;
        for (std::size_t k = 0; k < columns; ++k) nutrients[k] += val(cellAt(f.contents, k)) * dmKg;
    }

    ManualRow& c = r.computed;
    c.asFed = roundedCell(asFed);
    c.cost = roundedCell(cost);
    c.dryMatter = roundedCell(dryMatter);
    // The percentage comes from the rounded totals as written.
    const double shownAsFed = val(c.asFed);
    c.dryMatterPercent = roundedCell(shownAsFed == 0.0 ? 0.0 : val(c.dryMatter) / shownAsFed * 100.0);
    for (double v : nutrients) c.nutrients.push_back(roundedCell(v));

    const ManualRow& req = input.requirement;
    ManualRow& d = r.differences;
    d = blankManualRow(columns);
    d.dryMatter = difference(c.dryMatter, req.dryMatter);
    for (std::size_t k = 0; k < columns; ++k) d.nutrients[k] = difference(c.nutrients[k], req.nutrients[k]);

    // The totals above their upper limits, compared as both are shown.
    const auto excess = [&](std::optional<std::size_t> column, const std::string& total,
                            const std::string& limit) {
        if (!isBlank(limit) && val(total) > val(limit))
            r.excesses.push_back({column, trimText(total), trimText(limit)});
    };
    excess(std::nullopt, c.dryMatter, input.upper.dryMatter);
    for (std::size_t k = 0; k < columns; ++k) excess(k, c.nutrients[k], cellAt(input.upper.nutrients, k));

    // The ratios of the unrounded totals, as the solve forms them.
    const ManualLimits& limits = input.limits;
    for (std::size_t q = 0; q < limits.ratios.size(); ++q) {
        const ManualRatioLimit& ratio = limits.ratios[q];
        if (ratio.numerator >= columns || ratio.denominator >= columns) continue;
        const double first = nutrients[ratio.numerator], second = nutrients[ratio.denominator];
        if (second == 0.0 && first != 0.0) {
            // Over a zero second nutrient the ratio is beyond every number, as the solve's row
            // (first − r × second) holds it: a positive first nutrient meets any lower limit and breaks
            // a fixed value or an upper limit, a negative one the reverse.
            const LimitSide side = first > 0 ? LimitSide::Above : LimitSide::Below;
            const ManualLimitCells& cells = ratio.limits;
            const std::string& limit = !isBlank(cells.fixed)      ? cells.fixed
                                       : side == LimitSide::Above ? cells.upper
                                                                  : cells.lower;
            if (!isBlank(limit)) r.ratioBreaks.push_back({q, ratio.name, "sonsuz", trimText(limit), side});
            continue;
        }
        const double value = second == 0.0 ? 0.0 : first / second;
        addBreak(r.ratioBreaks, q, ratio.name, value, ratio.limits);
    }
    // The feeds in stock by the amount their limits are entered in; a feed without an amount gives 0.
    r.feedLimitsOnDryMatter = !limits.feedLimitsAsFed;
    for (std::size_t i = 0; i < input.feeds.size() && i < limits.feeds.size(); ++i) {
        const ManualFeed& f = input.feeds[i];
        if (!f.inStock || !limits.feeds[i].any()) continue;
        const double amount = limits.feedLimitsAsFed ? val(f.amount) : val(r.feedDryMatter[i]);
        addBreak(r.feedBreaks, i, trimText(f.name), amount, limits.feeds[i]);
    }
    // A group's amount: its members' dry matter in stock.
    for (std::size_t g = 0; g < limits.groups.size(); ++g) {
        const ManualGroupLimit& group = limits.groups[g];
        double amount = 0.0;
        for (std::size_t i = 0; i < input.feeds.size() && i < group.members.size(); ++i)
            if (input.feeds[i].inStock) amount += group.members[i] * val(r.feedDryMatter[i]);
        addBreak(r.groupBreaks, g, group.name, amount, group.limits);
    }
    return r;
}

std::vector<std::string> manualLimitBreakLines(const ManualRationResult& result) {
    std::vector<std::string> lines;
    for (std::string line : {breakLine("Sınırı aşan oranlar: ", result.ratioBreaks),
                             breakLine("Sınırı dışındaki yemler: ", result.feedBreaks),
                             breakLine("Sınırı dışındaki yem grupları: ", result.groupBreaks)})
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string manualExcessLine(const std::vector<ManualColumn>& columns,
                             const std::vector<ManualExcess>& excesses) {
    std::string named;
    for (const ManualExcess& e : excesses) {
        const std::string name = !e.column                    ? std::string("KMT")
                                 : *e.column < columns.size() ? columns[*e.column].name
                                                              : std::string();
        named += (named.empty() ? "" : ", ") + name + " " + e.total + " > " + e.limit;
    }
    return named.empty() ? named : "Üst sınırı aşan besin maddeleri: " + named;
}

ValuesMissing manualValuesMissing(const RationProblem& problem, const std::vector<ManualColumn>& columns) {
    std::vector<std::size_t> feeds;
    for (std::size_t i = 0; i < problem.feedCount(); ++i) {
        const std::string& amount = cellAt(problem.manualAmounts(), i);
        if (problem.feedInStock(i) && !isBlank(amount) && val(amount) != 0.0) feeds.push_back(i);
    }
    std::vector<bool> read(problem.nutrientCount(), false);
    for (const ManualColumn& c : columns)
        if (c.nutrient < read.size()) read[c.nutrient] = true;
    return findValuesMissing(problem, feeds, [&](std::size_t n) {
        return read[n] ? ownValueLimit(problem, n) : ValueLimit::None;
    });
}

void tellManualRefusal(Prompter& prompter, ManualRefusal refusal) {
    switch (refusal) {
        case ManualRefusal::NoAmounts:
            prompter.show(MessageKind::Information, "Uyarı...", "Yem maddesi miktarları girilmedi...");
            break;
        case ManualRefusal::NoDryMatterColumn:
            ERRMESS(prompter, "Hata...", "KM (%) girişi yok\n\nGerekli girişi yaparak tekrar deneyiniz!");
            break;
        case ManualRefusal::None:
            break;
    }
}

std::optional<std::string> manualAmountCell(std::string_view typed) {
    // By the one number rule: no number ("1.2.3" is not 1.230, "5<TAB>10" not 510), a sign (a pasted
    // "-3" is not 3) or a number too long for its cell (eight whole digits and more) is refused.
    if (readTypedNumber(typed).status == NumberTextStatus::Blank) return kBlankCell;
    // A fourth decimal is refused rather than cut: "1,2345" is not 1.234.
    if (tooManyDecimalsRefusal(kManualAmountField, typed, 3)) return std::nullopt;
    return typedNumberText(typed, 3, NumberSign::Unsigned);
}

std::string manualAmountRefusal(std::string_view typed) {
    if (auto decimals = tooManyDecimalsRefusal(kManualAmountField, typed, 3)) return *decimals;
    return std::string(kMismatchError);
}

}  // namespace navo
