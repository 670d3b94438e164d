#include "core/optimiser/solve.h"

#include <cmath>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/common/rounded_shares.h"
#include "core/optimiser/result_text.h"
#include "core/ration/cell_text.h"

namespace navo {

namespace {

constexpr double kAmountZero = 1e-9;  // a feed amount above this is in the solution

double rdiv(double a, double b) {
    return a == 0.0 || b == 0.0 ? 0.0 : a / b;
}

// Runs the simplex on the programme with the progress box; the box is refreshed, and a stop
// noticed, on every second iteration.
SimplexResult runSimplex(const LinearProgram& lp, Progress& progress) {
    progress.open("İşlemler yürütülüyor. Lütfen bekleyiniz!", "Hazırlanıyor...", true);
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
    SimplexResult solution = RevisedSimplex().solve(lp, options);
    progress.close();
    return solution;
}

// Tells the user why a solve that ran to its end found no optimum, where the simplex has a notice.
void tellStatus(SimplexStatus status, Prompter& prompter) {
    switch (status) {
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
        case SimplexStatus::Optimal:
        case SimplexStatus::Infeasible:
        case SimplexStatus::Stopped:
            break;
    }
}

// The reduced cost of each feed against the nutrient, ratio and group rows only: its own limit rows
// are bounds, so a feed left out at 0 has its entry price even when it stayed basic.
std::vector<double> reducedCostsOf(const SolveOutcome& o) {
    std::vector<double> d(o.copy.feedCosts);
    const std::vector<double>& y = o.solution.multipliers;
    for (const ProblemRow& row : o.programme.rows) {
        if (row.lpRow == kNoRow || row.section == Section::Feed || row.lpRow >= y.size()) continue;
        const auto& a = o.programme.lp.rows[row.lpRow].coefficients;
        for (std::size_t j = 0; j < d.size() && j < a.size(); ++j) d[j] -= y[row.lpRow] * a[j];
    }
    return d;
}

// The shadow price of a problem row from the multipliers; needs the amounts for a ratio row.
double shadowPriceOf(const SolveOutcome& o, std::size_t problemRow) {
    // Without an optimum the multipliers belong to the search for a feasible mix, not to the cost.
    const ProblemRow& row = o.programme.rows[problemRow];
    if (!o.optimum() || row.lpRow == kNoRow || row.lpRow >= o.solution.multipliers.size()) return 0.0;
    const double y = o.solution.multipliers[row.lpRow];
    switch (row.section) {
        case Section::Nutrient:
            return y / o.copy.profile.scale(row.name);
        case Section::Ratio: {
            // d(cost)/d(ratio) = y × (amount of the second nutrient), the row being first − r × second >= 0.
            const std::string& den = o.copy.nutrientNames[row.denominator];
            double d = 0.0;
            for (std::size_t j = 0; j < o.amounts.size(); ++j)
                d += o.copy.matrix[row.denominator][j] * o.copy.profile.scale(den) * o.amounts[j];
            return y * d;
        }
        case Section::Feed:
        case Section::Group:
            break;
    }
    return y;
}

// The value of a nutrient, ratio or group row in the user's unit; a feed row's amount.
double rowValueOf(const SolveOutcome& o, const ProblemRow& row) {
    auto total = [&](std::size_t nutrient) {
        const double f = o.copy.profile.scale(o.copy.nutrientNames[nutrient]);
        double v = 0.0;
        for (std::size_t j = 0; j < o.amounts.size(); ++j) {
            const double c = o.copy.matrix[nutrient][j];
            if (o.amounts[j] != 0.0 && c != 0.0) v += MROUND(c * f * o.amounts[j], 12);
        }
        return v;
    };
    switch (row.section) {
        case Section::Nutrient: {
            const bool dm = row.name == o.copy.profile.dryMatter();
            if (dm || (!o.copy.profile.moisture().empty() && row.name == o.copy.profile.moisture())) {
                double v = rdiv(o.totalDm, o.totalAsFed);
                if (v != 0.0) v = dm ? v * 100.0 : 100.0 - v * 100.0;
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
            for (std::size_t j = 0; j < o.amounts.size(); ++j) {
                const double c = o.copy.groupMatrix[row.source][j];
                if (o.amounts[j] != 0.0 && c != 0.0) v += MROUND(c * o.amounts[j], 12);
            }
            return v;
        }
        case Section::Feed:
            break;
    }
    return o.amounts[row.source];
}

// Amounts, totals, cost and the feed result texts (amount, share, as fed, entry price).
void feedResults(SolveOutcome& o) {
    const std::size_t nFeeds = o.copy.feedNames.size();
    o.amounts.assign(nFeeds, 0.0);
    o.entryPrices.assign(nFeeds, std::nullopt);
    o.feedReducedCosts = reducedCostsOf(o);
    const bool hasDm = o.copy.dmRow != kNoRow;
    for (std::size_t j = 0; j < nFeeds; ++j) {
        double amount = j < o.solution.values.size() ? o.solution.values[j] : 0.0;
        if (std::abs(amount) <= kAmountZero) amount = 0.0;
        TextRow out(4, kBlankCell);
        if (amount > 0.0) {
            o.amounts[j] = amount;
            o.totalDm += amount;
            o.cost += o.copy.feedCosts[j] * amount;
            out[0] = valueText(amount);
            double asFed = hasDm ? rdiv(100.0, o.copy.feedDm[j]) : 0.0;
            if (asFed != 0.0) asFed *= amount;
            o.totalAsFed += asFed;
            out[2] = valueText(asFed);
        } else if (o.optimum()) {
            const double d = o.feedReducedCosts[j];
            const double e = hasDm ? o.copy.feedPrices[j] - std::abs(rdiv(d, 100.0) * o.copy.feedDm[j])
                                   : o.copy.feedPrices[j] - std::abs(d);
            o.entryPrices[j] = e;
            out[3] = entryPriceText(e);
        }
        o.feedOut.push_back(std::move(out));
    }
    // The shares of the dry matter are rounded together, as every report of the solve rounds them, so
    // that the rows add up to their total (100.00 for any solution).
    std::vector<std::size_t> chosen;
    std::vector<double> dryMatter;
    for (std::size_t j = 0; j < nFeeds; ++j) {
        if (isBlank(o.feedOut[j][0])) continue;
        chosen.push_back(j);
        dryMatter.push_back(o.amounts[j]);
    }
    const std::vector<double> shares =
        o.totalDm > 0.0 ? sharesOfWhole(dryMatter, o.totalDm, 100.0, 2) : std::vector<double>(chosen.size());
    double total = 0.0;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        o.feedOut[chosen[k]][1] = valueText(shares[k], 2);
        total += shares[k];
    }
    o.totalPercent = MROUND(total, 3);
}

// Values, shadow prices and marks of every problem row; the nutrient, ratio and group result texts;
// a feed whose limit is broken gets the mark on its amount.
void rowResults(SolveOutcome& o) {
    const std::size_t rows = o.programme.rows.size();
    o.rowValues.assign(rows, 0.0);
    o.shadowPrices.assign(rows, 0.0);
    o.rowMarks.assign(rows, kNoMark);
    for (std::size_t i = 0; i < rows; ++i) {
        const ProblemRow& row = o.programme.rows[i];
        const double v = rowValueOf(o, row);
        o.rowValues[i] = v;
        o.shadowPrices[i] = shadowPriceOf(o, i);
        std::optional<double> u = o.ACTSINVALUE(i);
        if (u && row.section == Section::Nutrient) *u *= o.copy.profile.scale(row.name);
        const std::string mark = u ? o.ISARETVARMI(i, v, *u, 3) : kNoMark;
        o.rowMarks[i] = mark;
        if (row.section == Section::Feed) {
            if (mark == kMark) o.feedOut[row.source][0] = markedText(o.feedOut[row.source][0], mark);
            continue;
        }
        TextRow out{markedText(valueText(v), mark), u ? shadowPriceText(o.shadowPrices[i]) : kBlankCell};
        (row.section == Section::Nutrient ? o.nutrientOut
         : row.section == Section::Ratio  ? o.ratioOut
                                          : o.groupOut)
            .push_back(std::move(out));
    }
}

}  // namespace

double SolveOutcome::shadowPrice(std::size_t problemRow) const {
    return problemRow < shadowPrices.size() ? shadowPrices[problemRow] : 0.0;
}

std::optional<double> SolveOutcome::ACTSINVALUE(std::size_t problemRow) const {
    const Limits& l = programme.rows[problemRow].given;
    if (l.fixed) return l.fixed;
    if (l.lower) return l.lower;
    return l.upper;
}

std::string SolveOutcome::ISARETVARMI(std::size_t problemRow, double value, double limit,
                                      int decimals) const {
    if (optimum()) return kNoMark;
    const double v = MROUND(value, decimals), u = MROUND(limit, decimals);
    const Limits& l = programme.rows[problemRow].given;
    if (l.fixed) return v != u ? kMark : kNoMark;
    if (l.lower) return v < u ? kMark : kNoMark;
    if (l.upper) return v > u ? kMark : kNoMark;
    return kNoMark;
}

SolveOutcome solveRation(const RationProblem& problem, Prompter& prompter, Progress& progress) {
    SolveOutcome o;
    std::optional<ProblemCopy> copied = copyProblem(problem, prompter);
    if (!copied) return o;
    o.copy = std::move(*copied);
    // The values the limits count on that the feeds lack are named; the solve goes on.
    tellValuesMissing(prompter, o.copy.valuesMissing);
    o.programme = buildProgramme(o.copy);
    if (o.programme.lp.rows.empty()) {
        // Every feed column has a row, so this needs a ration without feed columns.
        ERRBEEP(prompter);
        ERRMESS(prompter, std::nullopt,
                "Hiç besin maddesi sınırı verilmedi...\n\nNOT: Bir hesap yürütebilmek için, en az iki adet "
                "besin maddesi sınırı\nverilmelidir. Sınır verilmeyen diğer besin maddeleri ise, raporda "
                "yer\nalsalar da, hesaplamada dikkate alınmazlar.");
        return o;
    }

    o.solution = runSimplex(o.programme.lp, progress);
    if (o.solution.status == SimplexStatus::Stopped) {
        o.status = SolveStatus::Stopped;
        return o;
    }
    o.status =
        o.solution.status == SimplexStatus::Optimal ? SolveStatus::Optimum : SolveStatus::NoFeasibleRation;
    tellStatus(o.solution.status, prompter);

    feedResults(o);
    rowResults(o);
    return o;
}

}  // namespace navo
