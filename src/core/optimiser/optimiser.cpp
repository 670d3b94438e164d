#include "core/optimiser/optimiser.h"

#include <cmath>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/optimiser/result_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

constexpr double kAmountZero = 1e-9;  // a feed amount above this is in the solution

double rdiv(double a, double b) {
    return a == 0.0 || b == 0.0 ? 0.0 : a / b;
}

void widen(TextRow& row, std::size_t cells) {
    if (row.size() < cells) row.resize(cells, kBlankCell);
}

// The difference cell of two result texts: blank when both read 0.
std::string differenceText(const std::string& now, const std::string& before, bool rounded) {
    const double x = cellNumber(now), y = cellNumber(before);
    if (x == 0.0 && y == 0.0) return kBlankCell;
    const double d = rounded ? MROUND(x - y, 3) : x - y;
    return numberText(d, 11, 3);
}

// Writes the cells of a row copy that differ from the row as it was (or lie beyond it) through the
// problem's setter, so that views hear of every changed cell.
template <typename Column, typename Setter>
void writeChangedCells(const TextRow& before, const TextRow& after, Setter set) {
    for (std::size_t c = 0; c < after.size(); ++c)
        if (c >= before.size() || before[c] != after[c]) set(static_cast<Column>(c), after[c]);
}

}  // namespace

NQVZ_OPTIMIZER::NQVZ_OPTIMIZER(RationProblem& problem, Prompter& prompter, Progress& progress, bool lAuto,
                               OptimiserReport* report)
    : problem_(problem), prompter_(prompter) {
    std::optional<ProblemCopy> copied = copyProblem(problem, prompter);
    if (!copied) {
        FALSEDON();
        return;
    }
    copy_ = std::move(*copied);
    programme_ = buildProgramme(copy_);
    if (programme_.lp.rows.empty()) {
        FALSEDON();
        return;
    }

    progress.open("İşlemler yürütülüyor. Lütfen bekleyiniz!", "Hazırlanıyor...", true);
    // The box is refreshed, and a stop noticed, on every second simplex iteration.
    unsigned steps = 0;
    SimplexOptions options;
    options.keepGoing = [&] {
        if (progress.stopRequested()) return false;
        if (++steps == 2) {
            steps = 0;
            progress.counter();
        }
        return true;
    };
    solution_ = RevisedSimplex().solve(programme_.lp, options);
    progress.close();

    switch (solution_.status) {
        case SimplexStatus::Stopped: {
            FALSEDON();
            return;
        }
        case SimplexStatus::Optimal:
            lopti_ = true;
            break;
        case SimplexStatus::Infeasible:
            break;
        case SimplexStatus::Unbounded:
            MESS(prompter, "Sınırsız çözüm...");
            break;
        case SimplexStatus::IterationLimit:
            ERRMESS(prompter, std::nullopt,
                    "İterasyon sınırı aşıldı, en düşük maliyetli çözüm bulunamadı...\n\nSınırları gözden "
                    "geçirip yeniden deneyiniz.");
            break;
        case SimplexStatus::NumericalFailure:
            ERRMESS(prompter, std::nullopt,
                    "Hesaplanan karışım bütün sınırları sağlamıyor; en düşük maliyetli çözüm "
                    "bulunamadı...\n\nSınırları gözden "
                    "geçirip yeniden deneyiniz.");
            break;
    }

    if (lAuto) {
        // The whole write-back reaches the views as one notice per part.
        auto scope = problem_.batch();
        AUTOSOLUTION();
        GETGLOBARRAYS();
        nResult_ = 1;
    } else if (report && report->askParameters()) {
        AUTOSOLUTION();
        if (report->write(*this)) nResult_ = 1;
    }
}

void NQVZ_OPTIMIZER::FALSEDON() {
    lopti_ = false;
    problem_.setSolveStatus("H");
}

std::optional<double> NQVZ_OPTIMIZER::ACTSINVALUE(std::size_t problemRow) const {
    const Limits& l = programme_.rows[problemRow].given;
    if (l.fixed) return l.fixed;
    if (l.lower) return l.lower;
    return l.upper;
}

std::string NQVZ_OPTIMIZER::ISARETVARMI(std::size_t problemRow, double value, double limit,
                                        int decimals) const {
    if (lopti_) return kNoMark;
    const double v = MROUND(value, decimals), u = MROUND(limit, decimals);
    const Limits& l = programme_.rows[problemRow].given;
    if (l.fixed) return v != u ? kMark : kNoMark;
    if (l.lower) return v < u ? kMark : kNoMark;
    if (l.upper) return v > u ? kMark : kNoMark;
    return kNoMark;
}

double NQVZ_OPTIMIZER::shadowPrice(std::size_t problemRow) const {
    // Without an optimum the multipliers belong to the search for a feasible mix, not to the cost.
    const ProblemRow& row = programme_.rows[problemRow];
    if (!lopti_ || row.lpRow == kNoRow || row.lpRow >= solution_.multipliers.size()) return 0.0;
    const double y = solution_.multipliers[row.lpRow];
    switch (row.section) {
        case Section::Nutrient:
            return y / nutrientScale(row.name);
        case Section::Ratio: {
            // d(cost)/d(ratio) = y × (amount of the second nutrient), the row being first − r × second >= 0.
            const std::string den = copy_.nutrientNames[row.denominator];
            double d = 0.0;
            for (std::size_t j = 0; j < amounts_.size(); ++j)
                d += copy_.matrix[row.denominator][j] * nutrientScale(den) * amounts_[j];
            return y * d;
        }
        case Section::Feed:
        case Section::Group:
            break;
    }
    return y;
}

// The value of a nutrient, ratio or group row in the user's unit.
double NQVZ_OPTIMIZER::rowValue(const ProblemRow& row) const {
    auto total = [&](std::size_t nutrient) {
        const double f = nutrientScale(copy_.nutrientNames[nutrient]);
        double v = 0.0;
        for (std::size_t j = 0; j < amounts_.size(); ++j) {
            const double c = copy_.matrix[nutrient][j];
            if (amounts_[j] != 0.0 && c != 0.0) v += MROUND(c * f * amounts_[j], 12);
        }
        return v;
    };
    switch (row.section) {
        case Section::Nutrient: {
            if (row.name == "KM" || row.name == "SU") {
                double v = rdiv(totalDm_, totalAsFed_);
                if (v != 0.0) v = row.name == "KM" ? v * 100.0 : 100.0 - v * 100.0;
                return v;
            }
            return total(row.source);
        }
        case Section::Ratio: {
            const double v = rdiv(total(row.numerator), total(row.denominator));
            return v == 0.0 ? 0.0 : MROUND(v, 3);
        }
        case Section::Group: {
            double v = 0.0;
            for (std::size_t j = 0; j < amounts_.size(); ++j) {
                const double c = copy_.groupMatrix[row.source][j];
                if (amounts_[j] != 0.0 && c != 0.0) v += MROUND(c * amounts_[j], 12);
            }
            return v;
        }
        case Section::Feed:
            break;
    }
    return amounts_[row.source];
}

void NQVZ_OPTIMIZER::AUTOSOLUTION() {
    RationProblem& p = problem_;
    auto scope = p.batch();
    SolveResults r = p.results();
    const std::size_t nFeeds = copy_.feedNames.size();
    amounts_.assign(nFeeds, 0.0);
    feedOut_.clear();
    nutrientOut_.clear();
    ratioOut_.clear();
    groupOut_.clear();
    rowMarks_.assign(programme_.rows.size(), kNoMark);
    cost_ = 0.0;
    totalDm_ = totalAsFed_ = 0.0;

    // The reduced cost of each feed against the nutrient, ratio and group rows only: its own limit
    // rows are bounds, so a feed left out at 0 has its entry price even when it stayed basic.
    std::vector<double> feedReduced(copy_.feedCosts);
    for (const ProblemRow& row : programme_.rows) {
        if (row.lpRow == kNoRow || row.section == Section::Feed) continue;
        const double y = solution_.multipliers[row.lpRow];
        const auto& a = programme_.lp.rows[row.lpRow].coefficients;
        for (std::size_t j = 0; j < nFeeds; ++j) feedReduced[j] -= y * a[j];
    }

    const bool hasDm = copy_.dmRow != kNoRow;
    for (std::size_t j = 0; j < nFeeds; ++j) {
        double amount = solution_.values[j];
        if (std::abs(amount) <= kAmountZero) amount = 0.0;
        TextRow out(4, kBlankCell);
        if (amount > 0.0) {
            amounts_[j] = amount;
            totalDm_ += amount;
            cost_ += copy_.feedCosts[j] * amount;
            out[0] = valueText(amount);
            double asFed = hasDm ? rdiv(100.0, copy_.feedDm[j]) : 0.0;
            if (asFed != 0.0) asFed *= amount;
            totalAsFed_ += asFed;
            out[2] = valueText(asFed);
        } else if (lopti_) {
            const double d = feedReduced[j];
            const double e = hasDm ? copy_.feedPrices[j] - std::abs(rdiv(d, 100.0) * copy_.feedDm[j])
                                   : copy_.feedPrices[j] - std::abs(d);
            out[3] = entryPriceText(e);
        }
        feedOut_.push_back(std::move(out));
    }

    if (r.nTotalDM != 0.0) r.nPrevTotalDM = r.nTotalDM;
    r.nTotalDM = MROUND(totalDm_, 3);
    r.nTotalAsFed = MROUND(totalAsFed_, 3);
    double shares = 0.0;
    for (TextRow& out : feedOut_) {
        if (isBlank(out[0])) continue;
        const double share = totalDm_ > 0.0 ? rdiv(cellNumber(out[0]), totalDm_) * 100.0 : 0.0;
        shares += share;
        out[1] = valueText(share, 2);
    }
    r.nTotalPercent = MROUND(shares, 3);
    if (r.nOptimalCost != 0.0) r.nPrevCost = r.nOptimalCost;
    ++r.nSolveCount;
    r.nOptimalCost = MROUND(cost_, 3);
    p.setResults(std::move(r));
    p.markChanged(ProblemPart::Params);

    // Nutrient, ratio and group rows: value, shadow price, mark; feed rows mark their amount.
    for (std::size_t i = 0; i < programme_.rows.size(); ++i) {
        const ProblemRow& row = programme_.rows[i];
        const double v = rowValue(row);
        std::optional<double> u = ACTSINVALUE(i);
        if (u && row.section == Section::Nutrient) *u *= nutrientScale(row.name);
        const std::string mark = u ? ISARETVARMI(i, v, *u, 3) : kNoMark;
        rowMarks_[i] = mark;
        if (row.section == Section::Feed) {
            if (mark == kMark) feedOut_[row.source][0] = markedText(feedOut_[row.source][0], mark);
            continue;
        }
        TextRow out{markedText(valueText(v), mark), u ? shadowPriceText(shadowPrice(i)) : kBlankCell};
        (row.section == Section::Nutrient ? nutrientOut_
         : row.section == Section::Ratio  ? ratioOut_
                                          : groupOut_)
            .push_back(std::move(out));
    }

    writeNutrients();
    writeRatios();
    writeFeeds();
    writeGroups();
    p.setSolveStatus(lopti_ ? "E" : "H");
}

void NQVZ_OPTIMIZER::writeFeeds() {
    RationProblem& p = problem_;
    SolveResults r = p.results();
    r.nCurrentRationDiffTotal = 0.0;
    r.nCurrentRationTotal = 0.0;
    int withCurrent = 0;
    for (std::size_t i = 0; i < p.feedCount(); ++i)
        if (!isBlank(p.feedCell(i, FeedColumn::CurrentAmount))) ++withCurrent;
    r.lCurrentRationExists = withCurrent >= 2;
    if (feedOut_.empty()) {
        p.setResults(std::move(r));
        return;
    }

    std::vector<std::size_t> entryOf(p.feedCount(), kNoRow);
    for (std::size_t j = 0; j < copy_.feedSource.size(); ++j) entryOf[copy_.feedSource[j]] = j;
    for (std::size_t i = 0; i < p.feedCount(); ++i) {
        const TextRow before = p.feeds()[i];
        TextRow row = before;
        widen(row, kFeedColumns);
        const auto store = [&] {
            writeChangedCells<FeedColumn>(
                before, row, [&](FeedColumn c, const std::string& text) { p.setFeedResult(i, c, text); });
        };
        if (entryOf[i] == kNoRow) {
            for (const auto c : {FeedColumn::OptimalAmount, FeedColumn::DryMatterShare,
                                 FeedColumn::AsFedAmount, FeedColumn::MaximumPrice})
                row[columnIndex(c)] = kBlankCell;
            store();
            continue;
        }
        if (p.results().nSolveCount >= 2)
            row[columnIndex(FeedColumn::PreviousAmount)] = row[columnIndex(FeedColumn::OptimalAmount)];
        const TextRow& out = feedOut_[entryOf[i]];
        row[columnIndex(FeedColumn::OptimalAmount)] = out[0];
        row[columnIndex(FeedColumn::DryMatterShare)] = out[1];
        row[columnIndex(FeedColumn::AsFedAmount)] = out[2];
        row[columnIndex(FeedColumn::MaximumPrice)] = out[3];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(FeedColumn::PreviousDifference)] =
                differenceText(row[columnIndex(FeedColumn::OptimalAmount)],
                               row[columnIndex(FeedColumn::PreviousAmount)], false);
        if (p.results().lSavedSolutionFlags[0])
            row[columnIndex(FeedColumn::SavedDifference)] =
                differenceText(row[columnIndex(FeedColumn::OptimalAmount)],
                               row[columnIndex(FeedColumn::SavedAmount)], false);
        if (r.nSolveCount >= 1 && r.lCurrentRationExists) {
            const double a = cellNumber(row[columnIndex(FeedColumn::AsFedAmount)]);
            const double c = isBlank(row[columnIndex(FeedColumn::CurrentAmount)])
                                 ? 0.0
                                 : cellNumber(row[columnIndex(FeedColumn::CurrentAmount)]);
            row[columnIndex(FeedColumn::CurrentDifference)] =
                a == 0.0 && c == 0.0 ? kBlankCell : numberText(a - c, 11, 3);
            r.nCurrentRationTotal += c;
            r.nCurrentRationDiffTotal += a - c;
        }
        store();
    }
    p.setResults(std::move(r));
    p.markChanged(ProblemPart::Feeds);
}

void NQVZ_OPTIMIZER::writeNutrients() {
    RationProblem& p = problem_;
    if (nutrientOut_.empty()) return;
    // Each nutrient row gets the results of its own programme row; a two-sided nutrient also shows
    // the shadow price and the mark of its upper limit when that is the one that binds or breaks.
    std::vector<std::size_t> own(copy_.nutrientNames.size(), kNoRow),
        upper(copy_.nutrientNames.size(), kNoRow);
    for (std::size_t i = 0; i < programme_.rows.size(); ++i) {
        const ProblemRow& row = programme_.rows[i];
        if (row.section == Section::Nutrient) (row.upperPart ? upper : own)[row.source] = i;
    }
    std::vector<std::size_t> entryOf(p.nutrientCount(), kNoRow);
    for (std::size_t n = 0; n < copy_.nutrientSource.size(); ++n)
        if (copy_.nutrientSource[n] < entryOf.size()) entryOf[copy_.nutrientSource[n]] = n;
    for (std::size_t r = 0; r < p.nutrientCount(); ++r) {
        const TextRow before = p.nutrients()[r];
        TextRow row = before;
        widen(row, columnIndex(NutrientColumn::SavedDifference) + 1);
        const auto store = [&] {
            writeChangedCells<NutrientColumn>(before, row, [&](NutrientColumn c, const std::string& text) {
                p.setNutrientResult(r, c, text);
            });
        };
        if (entryOf[r] == kNoRow) {
            row[columnIndex(NutrientColumn::OptimalValue)] = row[columnIndex(NutrientColumn::ShadowPrice)] =
                kBlankCell;
            store();
            continue;
        }
        const std::size_t n = entryOf[r];
        const std::size_t i = own[n];  // problem rows of nutrients come first, in copy order
        TextRow out = nutrientOut_[i];
        if (upper[n] != kNoRow) {
            const std::size_t u = upper[n];
            if (rowMarks_[u] == kMark && rowMarks_[i] != kMark) out[0] = nutrientOut_[u][0];
            if (shadowPrice(i) == 0.0 && shadowPrice(u) != 0.0) out[1] = nutrientOut_[u][1];
        }
        if (p.results().nSolveCount >= 2)
            row[columnIndex(NutrientColumn::PreviousValue)] = row[columnIndex(NutrientColumn::OptimalValue)];
        row[columnIndex(NutrientColumn::OptimalValue)] = out[0];
        row[columnIndex(NutrientColumn::ShadowPrice)] = out[1];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(NutrientColumn::PreviousDifference)] =
                differenceText(row[columnIndex(NutrientColumn::OptimalValue)],
                               row[columnIndex(NutrientColumn::PreviousValue)], true);
        if (p.results().lSavedSolutionFlags[1])
            row[columnIndex(NutrientColumn::SavedDifference)] =
                differenceText(row[columnIndex(NutrientColumn::OptimalValue)],
                               row[columnIndex(NutrientColumn::SavedValue)], true);
        store();
    }
    p.markChanged(ProblemPart::Nutrients);
}

void NQVZ_OPTIMIZER::writeRatios() {
    RationProblem& p = problem_;
    // Entry of aRatioOut for each ratio of the copy (its own part, not an added upper row).
    std::vector<std::size_t> entryOfRatio(copy_.ratios.size(), kNoRow);
    std::size_t k = 0;
    for (const ProblemRow& row : programme_.rows) {
        if (row.section != Section::Ratio) continue;
        if (!row.upperPart) entryOfRatio[row.source] = k;
        ++k;
    }
    if (ratioOut_.empty()) return;
    std::vector<std::size_t> entryOf(p.ratioCount(), kNoRow);
    for (std::size_t e = 0; e < copy_.ratios.size(); ++e) entryOf[copy_.ratios[e].source] = entryOfRatio[e];
    for (std::size_t r = 0; r < p.ratioCount(); ++r) {
        const TextRow before = p.ratios()[r];
        TextRow row = before;
        widen(row, columnIndex(RatioColumn::SavedDifference) + 1);
        const auto store = [&] {
            writeChangedCells<RatioColumn>(
                before, row, [&](RatioColumn c, const std::string& text) { p.setRatioResult(r, c, text); });
        };
        if (entryOf[r] == kNoRow) {  // a name is missing, or a nutrient is not in the ration
            row[columnIndex(RatioColumn::OptimalValue)] = row[columnIndex(RatioColumn::ShadowPrice)] =
                kBlankCell;
            store();
            continue;
        }
        const TextRow& out = ratioOut_[entryOf[r]];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(RatioColumn::PreviousValue)] = row[columnIndex(RatioColumn::OptimalValue)];
        row[columnIndex(RatioColumn::OptimalValue)] = out[0];
        row[columnIndex(RatioColumn::ShadowPrice)] = out[1];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(RatioColumn::PreviousDifference)] =
                differenceText(row[columnIndex(RatioColumn::OptimalValue)],
                               row[columnIndex(RatioColumn::PreviousValue)], true);
        if (p.results().lSavedSolutionFlags[2])
            row[columnIndex(RatioColumn::SavedDifference)] = differenceText(
                row[columnIndex(RatioColumn::OptimalValue)], row[columnIndex(RatioColumn::SavedValue)], true);
        store();
    }
    p.markChanged(ProblemPart::Ratios);
}

void NQVZ_OPTIMIZER::writeGroups() {
    RationProblem& p = problem_;
    if (groupOut_.empty()) return;
    std::vector<std::size_t> entryOfGroup(copy_.groupNames.size(), kNoRow);
    std::size_t k = 0;
    for (const ProblemRow& row : programme_.rows) {
        if (row.section != Section::Group) continue;
        if (!row.upperPart) entryOfGroup[row.source] = k;
        ++k;
    }
    std::vector<std::size_t> entryOf(p.groupCount(), kNoRow);
    for (std::size_t g = 0; g < copy_.groupSource.size(); ++g)
        entryOf[copy_.groupSource[g]] = entryOfGroup[g];
    const auto roughage = p.roughageGroup(), concentrate = p.concentrateGroup();
    SolveResults results = p.results();
    for (std::size_t g = 0; g < p.groupCount(); ++g) {
        const TextRow before = p.groups()[g];
        TextRow row = before;
        widen(row, columnIndex(GroupColumn::SavedDifference) + 1);
        const auto store = [&] {
            writeChangedCells<GroupColumn>(
                before, row, [&](GroupColumn c, const std::string& text) { p.setGroupResult(g, c, text); });
        };
        if (entryOf[g] == kNoRow) {
            row[columnIndex(GroupColumn::OptimalAmount)] = row[columnIndex(GroupColumn::IntakeShare)] =
                row[columnIndex(GroupColumn::ShadowPrice)] = kBlankCell;
            store();
            continue;
        }
        const TextRow& out = groupOut_[entryOf[g]];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(GroupColumn::PreviousAmount)] = row[columnIndex(GroupColumn::OptimalAmount)];
        row[columnIndex(GroupColumn::OptimalAmount)] = out[0];
        double share = 0.0;
        if (results.nTotalDM > 0.0) {
            share = cellNumber(out[0]);
            if (share != 0.0) share = MROUND(share / results.nTotalDM * 100.0, 2);
        }
        if (roughage && *roughage == g)
            results.nRoughagePercent = share;
        else if (concentrate && *concentrate == g)
            results.nConcentratePercent = share;
        row[columnIndex(GroupColumn::IntakeShare)] = numberText(share, 11, 2);
        row[columnIndex(GroupColumn::ShadowPrice)] = out[1];
        if (p.results().nSolveCount >= 2)
            row[columnIndex(GroupColumn::PreviousDifference)] =
                differenceText(row[columnIndex(GroupColumn::OptimalAmount)],
                               row[columnIndex(GroupColumn::PreviousAmount)], false);
        if (p.results().lSavedSolutionFlags[3])
            row[columnIndex(GroupColumn::SavedDifference)] =
                differenceText(row[columnIndex(GroupColumn::OptimalAmount)],
                               row[columnIndex(GroupColumn::SavedAmount)], false);
        store();
    }
    p.setResults(std::move(results));
    p.markChanged(ProblemPart::Groups);
}

void NQVZ_OPTIMIZER::GETGLOBARRAYS() {
    SolveResults results = problem_.results();
    results.aFeedResults = feedOut_;
    results.aNutrientResults = nutrientOut_;
    results.aRatioResults = ratioOut_;
    results.aGroupResults = groupOut_;
    problem_.setResults(std::move(results));
}

}  // namespace navo
