#include "core/optimiser/simplex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace navo {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kZeroTol = 1e-9;            // a pivot, ratio coefficient or reduced cost must exceed this
constexpr double kTieTol = 1e-10;            // ratios and reduced costs this close count as equal
constexpr double kDropTol = 1e-14;           // entries of the inverse below this become exactly 0
constexpr double kDriftTol = 1e-9;           // relative residual of the basic values that triggers a rebuild
constexpr double kFeasibilityTol = 1e-7;     // relative violation of a row that refuses an optimum
constexpr std::size_t kDegenerateRun = 50;   // degenerate pivots in a row before Bland's rule
constexpr std::size_t kCheckPeriod = 25;     // pivots between two drift checks
constexpr std::size_t kRebuildPeriod = 400;  // pivots after which the inverse is rebuilt anyway

}  // namespace

StandardLayout standardLayout(const LinearProgram& lp) {
    StandardLayout s;
    const std::size_t n = lp.columnCount();
    const std::size_t m = lp.rows.size();
    s.lower.assign(n, 0.0);
    s.upper.assign(n, kInf);
    s.lowerRow.assign(n, StandardLayout::npos);
    s.upperRow.assign(n, StandardLayout::npos);
    s.boundColumn.assign(m, StandardLayout::npos);

    // Rows with one coefficient: bounds. The tightest bound wins; the first row on ties.
    for (std::size_t i = 0; i < m; ++i) {
        const LpRow& row = lp.rows[i];
        std::size_t col = StandardLayout::npos, count = 0;
        for (std::size_t j = 0; j < row.coefficients.size() && j < n; ++j)
            if (row.coefficients[j] != 0.0) col = j, ++count;
        if (count != 1) {
            s.generalRows.push_back(i);
            continue;
        }
        s.boundColumn[i] = col;
        const double a = row.coefficients[col];
        const double v = row.rhs / a;
        const bool lowerSide = row.sense == RowSense::Equal || (row.sense == RowSense::AtLeast) == (a > 0.0);
        const bool upperSide = row.sense == RowSense::Equal || (row.sense == RowSense::AtMost) == (a > 0.0);
        if (lowerSide && (s.lowerRow[col] == StandardLayout::npos ? v >= s.lower[col] : v > s.lower[col]))
            s.lower[col] = v, s.lowerRow[col] = i;
        if (upperSide && v < s.upper[col]) s.upper[col] = v, s.upperRow[col] = i;
    }
    for (std::size_t j = 0; j < n; ++j)
        if (s.lower[j] > s.upper[j] + kFeasibilityTol * (1.0 + std::abs(s.upper[j]))) s.boundsConflict = true;

    s.kinds.assign(n, ColumnKind::Structural);
    s.rowOf.assign(n, StandardLayout::npos);
    s.phaseOneCosts.assign(n, 0.0);
    s.phaseTwoCosts = lp.costs;
    const std::size_t g = s.generalRows.size();
    std::vector<double> residual(g);
    for (std::size_t k = 0; k < g; ++k) {
        const LpRow& row = lp.rows[s.generalRows[k]];
        double r = row.rhs;
        for (std::size_t j = 0; j < row.coefficients.size() && j < n; ++j)
            r -= row.coefficients[j] * s.lower[j];
        residual[k] = r;
        const bool negate = r < 0.0 && row.sense != RowSense::AtLeast;
        RowSense sense = row.sense;
        if (negate && sense == RowSense::AtMost) sense = RowSense::AtLeast;
        s.senses.push_back(sense);
        s.negated.push_back(negate);
    }
    auto add = [&](ColumnKind kind, std::size_t row, double phaseOne) {
        s.kinds.push_back(kind);
        s.rowOf.push_back(row);
        s.phaseOneCosts.push_back(phaseOne);
        s.phaseTwoCosts.push_back(0.0);
        return s.kinds.size() - 1;
    };
    std::vector<std::size_t> surplus(g, StandardLayout::npos);
    for (std::size_t k = 0; k < g; ++k)
        if (s.senses[k] == RowSense::AtLeast) surplus[k] = add(ColumnKind::Surplus, k, 0.0);
    for (std::size_t k = 0; k < g; ++k) {
        if (s.senses[k] == RowSense::AtMost) {
            s.startBasis.push_back(add(ColumnKind::Slack, k, 0.0));
            continue;
        }
        const std::size_t c = add(ColumnKind::Artificial, k, 1.0);
        s.artificials.push_back(c);
        // A ">=" row that the start already meets needs no artificial value.
        const bool met = s.senses[k] == RowSense::AtLeast && !s.negated[k] && residual[k] <= 0.0;
        s.startBasis.push_back(met ? surplus[k] : c);
    }
    return s;
}

struct RevisedSimplex::Work {
    std::size_t m = 0, n = 0, nStruct = 0;
    // Columns of the standard form over the general rows, compressed by column.
    std::vector<std::size_t> colStart, rowIndex;
    std::vector<double> colValue;
    std::vector<double> b;       // right-hand sides of the general rows, after the negation
    std::vector<double> lo, up;  // bounds of every column
    std::vector<double> cost;    // costs of the running phase
    std::vector<double> val;     // value of every column (basic ones are kept in xB)
    std::vector<char> artificial, basic, atUpper;
    std::vector<std::size_t> basis;
    std::vector<double> binv;  // m by m, row by row
    std::vector<double> xB, pi, d, alpha;
    std::vector<std::size_t> nz;
    std::vector<double> scratch, work, inv;
    std::vector<std::size_t> pivotRowOf, order, nzWork, nzInv;
    std::vector<char> pivoted;
    double bScale = 1.0;
    bool phaseOne = true;

    void load(const LinearProgram& lp, const StandardLayout& s);
    double priceColumn(std::size_t j) const;
    void enteringColumn(std::size_t q);
    void pivot(std::size_t r, std::size_t q, double dq);
    void recomputeDuals();
    void reducedRhs(std::vector<double>& out) const;
    bool drifted();
    bool rebuild();
    std::vector<double> structuralValues() const;
    bool rowsSatisfied(const LinearProgram& lp) const;
    double lowerOfBasic(std::size_t k) const { return lo[k]; }
    double upperOfBasic(std::size_t k) const { return artificial[k] && !phaseOne ? 0.0 : up[k]; }
};

RevisedSimplex::RevisedSimplex() : work_(std::make_unique<Work>()) {}
RevisedSimplex::~RevisedSimplex() = default;
RevisedSimplex::RevisedSimplex(RevisedSimplex&&) noexcept = default;
RevisedSimplex& RevisedSimplex::operator=(RevisedSimplex&&) noexcept = default;

void RevisedSimplex::Work::load(const LinearProgram& lp, const StandardLayout& s) {
    m = s.generalRows.size();
    nStruct = lp.columnCount();
    n = s.kinds.size();
    colStart.assign(1, 0);
    rowIndex.clear();
    colValue.clear();
    for (std::size_t j = 0; j < nStruct; ++j) {
        for (std::size_t k = 0; k < m; ++k) {
            const auto& c = lp.rows[s.generalRows[k]].coefficients;
            const double a = j < c.size() ? c[j] : 0.0;
            if (a != 0.0) {
                rowIndex.push_back(k);
                colValue.push_back(s.negated[k] ? -a : a);
            }
        }
        colStart.push_back(rowIndex.size());
    }
    for (std::size_t j = nStruct; j < n; ++j) {
        rowIndex.push_back(s.rowOf[j]);
        colValue.push_back(s.kinds[j] == ColumnKind::Surplus ? -1.0 : 1.0);
        colStart.push_back(rowIndex.size());
    }
    b.resize(m);
    bScale = 1.0;
    for (std::size_t k = 0; k < m; ++k) {
        const double rhs = lp.rows[s.generalRows[k]].rhs;
        b[k] = s.negated[k] ? -rhs : rhs;
        bScale = std::max(bScale, std::abs(b[k]));
    }
    lo.assign(n, 0.0);
    up.assign(n, kInf);
    std::copy(s.lower.begin(), s.lower.end(), lo.begin());
    std::copy(s.upper.begin(), s.upper.end(), up.begin());
    for (std::size_t j = 0; j < nStruct; ++j) {
        if (up[j] < lo[j]) up[j] = lo[j];  // only within the tolerance; a real conflict never gets here
        bScale = std::max(bScale, std::abs(lo[j]));
    }
    val = lo;
    artificial.assign(n, 0);
    for (std::size_t j : s.artificials) artificial[j] = 1;
    basic.assign(n, 0);
    atUpper.assign(n, 0);
    basis = s.startBasis;
    for (std::size_t j : basis) basic[j] = 1;
    binv.assign(m * m, 0.0);
    for (std::size_t k = 0; k < m; ++k)
        binv[k * m + k] = s.kinds[basis[k]] == ColumnKind::Surplus ? -1.0 : 1.0;
    xB.resize(m);
    scratch.assign(m, 0.0);
    reducedRhs(xB);
    for (std::size_t k = 0; k < m; ++k) xB[k] = std::max(0.0, binv[k * m + k] * xB[k]);
    phaseOne = true;
    cost = s.phaseOneCosts;
    pi.assign(m, 0.0);
    recomputeDuals();
    d.assign(n, 0.0);
    alpha.assign(m, 0.0);
}

double RevisedSimplex::Work::priceColumn(std::size_t j) const {
    double s = cost[j];
    for (std::size_t k = colStart[j]; k < colStart[j + 1]; ++k) s -= pi[rowIndex[k]] * colValue[k];
    return s;
}

// b - N·x_N: the right-hand sides less the nonbasic columns at their values.
void RevisedSimplex::Work::reducedRhs(std::vector<double>& out) const {
    std::copy(b.begin(), b.end(), out.begin());
    for (std::size_t j = 0; j < n; ++j) {
        if (basic[j] || val[j] == 0.0) continue;
        for (std::size_t k = colStart[j]; k < colStart[j + 1]; ++k) out[rowIndex[k]] -= colValue[k] * val[j];
    }
}

// alpha := B^-1 a_q
void RevisedSimplex::Work::enteringColumn(std::size_t q) {
    const std::size_t k0 = colStart[q], k1 = colStart[q + 1];
    for (std::size_t i = 0; i < m; ++i) {
        const double* row = &binv[i * m];
        double s = 0.0;
        for (std::size_t k = k0; k < k1; ++k) s += row[rowIndex[k]] * colValue[k];
        alpha[i] = s;
    }
}

// Column q takes the place of the basic column of row r (the values were moved already).
void RevisedSimplex::Work::pivot(std::size_t r, std::size_t q, double dq) {
    double* rowR = &binv[r * m];
    const double inv1 = 1.0 / alpha[r];
    nz.clear();
    for (std::size_t k = 0; k < m; ++k) {
        if (rowR[k] == 0.0) continue;
        rowR[k] *= inv1;
        if (std::abs(rowR[k]) < kDropTol)
            rowR[k] = 0.0;
        else
            nz.push_back(k);
    }
    for (std::size_t i = 0; i < m; ++i) {
        const double a = alpha[i];
        if (i == r || a == 0.0) continue;
        double* row = &binv[i * m];
        for (std::size_t k : nz) {
            const double v = row[k] - a * rowR[k];
            row[k] = std::abs(v) < kDropTol ? 0.0 : v;
        }
    }
    for (std::size_t k : nz) pi[k] += dq * rowR[k];
    basic[basis[r]] = 0;
    basis[r] = q;
    basic[q] = 1;
    atUpper[q] = 0;
}

void RevisedSimplex::Work::recomputeDuals() {
    std::fill(pi.begin(), pi.end(), 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        const double c = cost[basis[i]];
        if (c == 0.0) continue;
        const double* row = &binv[i * m];
        for (std::size_t k = 0; k < m; ++k) pi[k] += c * row[k];
    }
}

// True when the basic values no longer solve B·x_B = b - N·x_N closely.
bool RevisedSimplex::Work::drifted() {
    reducedRhs(scratch);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = basis[i];
        for (std::size_t k = colStart[j]; k < colStart[j + 1]; ++k)
            scratch[rowIndex[k]] -= colValue[k] * xB[i];
    }
    double worst = 0.0;
    for (double v : scratch) worst = std::max(worst, std::abs(v));
    return worst > kDriftTol * bScale;
}

// Rebuilds the inverse from the basic columns (Gauss-Jordan with partial pivoting, skipping zeros),
// then the basic values and the multipliers. False when the basis is singular.
bool RevisedSimplex::Work::rebuild() {
    work.assign(m * m, 0.0);
    inv.assign(m * m, 0.0);
    for (std::size_t p = 0; p < m; ++p) {
        const std::size_t j = basis[p];
        for (std::size_t k = colStart[j]; k < colStart[j + 1]; ++k) work[rowIndex[k] * m + p] = colValue[k];
    }
    for (std::size_t i = 0; i < m; ++i) inv[i * m + i] = 1.0;
    pivotRowOf.assign(m, 0);
    pivoted.assign(m, 0);
    order.clear();
    for (std::size_t p = 0; p < m; ++p)  // unit columns first: they pivot without fill
        if (basis[p] >= nStruct) order.push_back(p);
    for (std::size_t p = 0; p < m; ++p)
        if (basis[p] < nStruct) order.push_back(p);
    for (std::size_t p : order) {
        std::size_t best = m;
        double bestAbs = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            if (pivoted[i]) continue;
            const double v = std::abs(work[i * m + p]);
            if (v > bestAbs) bestAbs = v, best = i;
        }
        if (best == m || bestAbs < 1e-12) return false;
        pivoted[best] = 1;
        pivotRowOf[p] = best;
        double* wr = &work[best * m];
        double* ir = &inv[best * m];
        const double s = 1.0 / wr[p];
        nzWork.clear();
        nzInv.clear();
        for (std::size_t k = 0; k < m; ++k) {
            if (wr[k] != 0.0) wr[k] *= s, nzWork.push_back(k);
            if (ir[k] != 0.0) ir[k] *= s, nzInv.push_back(k);
        }
        for (std::size_t i = 0; i < m; ++i) {
            if (i == best) continue;
            const double f = work[i * m + p];
            if (f == 0.0) continue;
            double* w = &work[i * m];
            double* v = &inv[i * m];
            for (std::size_t k : nzWork) w[k] -= f * wr[k];
            w[p] = 0.0;
            for (std::size_t k : nzInv) {
                const double x = v[k] - f * ir[k];
                v[k] = std::abs(x) < kDropTol ? 0.0 : x;
            }
        }
    }
    for (std::size_t p = 0; p < m; ++p) std::copy_n(&inv[pivotRowOf[p] * m], m, &binv[p * m]);
    reducedRhs(scratch);
    for (std::size_t i = 0; i < m; ++i) {
        const double* row = &binv[i * m];
        double s = 0.0;
        for (std::size_t k = 0; k < m; ++k) s += row[k] * scratch[k];
        xB[i] = s;
    }
    recomputeDuals();
    return true;
}

std::vector<double> RevisedSimplex::Work::structuralValues() const {
    std::vector<double> x(val.begin(), val.begin() + static_cast<long>(nStruct));
    for (std::size_t i = 0; i < m; ++i)
        if (basis[i] < nStruct) x[basis[i]] = xB[i];
    return x;
}

bool RevisedSimplex::Work::rowsSatisfied(const LinearProgram& lp) const {
    const std::vector<double> x = structuralValues();
    for (double v : x)
        if (v < -kFeasibilityTol * bScale) return false;
    for (const LpRow& row : lp.rows) {
        double act = 0.0, mag = std::abs(row.rhs);
        for (std::size_t j = 0; j < row.coefficients.size() && j < nStruct; ++j) {
            const double t = row.coefficients[j] * x[j];
            act += t;
            mag += std::abs(t);
        }
        const double tol = kFeasibilityTol * (1.0 + mag);
        const bool ok = row.sense == RowSense::Equal     ? std::abs(act - row.rhs) <= tol
                        : row.sense == RowSense::AtLeast ? act >= row.rhs - tol
                                                         : act <= row.rhs + tol;
        if (!ok) return false;
    }
    return true;
}

SimplexResult RevisedSimplex::solve(const LinearProgram& lp, const SimplexOptions& options) {
    Work& w = *work_;
    const StandardLayout layout = standardLayout(lp);
    w.load(lp, layout);
    const std::size_t m = w.m, n = w.n;
    const std::size_t limit = options.iterationLimit ? options.iterationLimit : 1000 + 50 * (m + n);

    SimplexResult res;
    bool bland = false;
    std::size_t degenerate = 0, sinceCheck = 0, sinceRebuild = 0;
    bool freshInverse = true;

    auto finish = [&](SimplexStatus status) {
        res.status = status;
        res.values = w.structuralValues();
        res.basis = w.basis;
        res.basicValues = w.xB;
        w.recomputeDuals();
        res.multipliers.assign(lp.rows.size(), 0.0);
        for (std::size_t k = 0; k < m; ++k)
            res.multipliers[layout.generalRows[k]] = layout.negated[k] ? -w.pi[k] : w.pi[k];
        // A bound row carries the reduced cost of its column while the column rests on that bound.
        res.reducedCosts.assign(w.nStruct, 0.0);
        for (std::size_t j = 0; j < w.nStruct; ++j) {
            if (w.basic[j]) continue;
            const double dj = w.priceColumn(j);
            std::size_t row = w.atUpper[j] ? layout.upperRow[j] : layout.lowerRow[j];
            if (w.lo[j] == w.up[j]) row = dj >= 0.0 ? layout.lowerRow[j] : layout.upperRow[j];
            if (row != StandardLayout::npos && status == SimplexStatus::Optimal)
                res.multipliers[row] = dj / lp.rows[row].coefficients[j];
            else
                res.reducedCosts[j] = dj;
        }
        res.cost = 0.0;
        for (std::size_t j = 0; j < w.nStruct; ++j) res.cost += lp.costs[j] * res.values[j];
        return res;
    };

    if (layout.boundsConflict) {
        ++res.iterations;
        return finish(SimplexStatus::Infeasible);
    }

    for (;;) {
        if (options.keepGoing && !options.keepGoing()) return finish(SimplexStatus::Stopped);
        if (res.iterations >= limit) return finish(SimplexStatus::IterationLimit);
        ++res.iterations;

        // Pricing: the largest improvement rate enters (the first column on ties); Bland's rule
        // takes the first improving column. A column at its upper bound improves by decreasing.
        std::size_t q = n;
        double best = kZeroTol;
        for (std::size_t j = 0; j < n; ++j) {
            if (w.basic[j] || w.artificial[j] || w.lo[j] == w.up[j]) continue;
            const double dj = w.priceColumn(j);
            w.d[j] = dj;
            const double gain = w.atUpper[j] ? dj : -dj;
            if (gain > best + (q == n ? 0.0 : kTieTol)) {
                best = gain;
                q = j;
                if (bland) break;
            }
        }

        if (q == n) {
            if (w.phaseOne) {
                double worst = 0.0;
                for (std::size_t i = 0; i < m; ++i)
                    if (w.artificial[w.basis[i]]) worst = std::max(worst, w.xB[i]);
                if (worst > kZeroTol * w.bScale) {
                    if (!freshInverse) {
                        if (!w.rebuild()) return finish(SimplexStatus::NumericalFailure);
                        ++res.refactorisations;
                        freshInverse = true;
                        continue;
                    }
                    return finish(SimplexStatus::Infeasible);
                }
                w.phaseOne = false;
                w.cost = layout.phaseTwoCosts;
                w.recomputeDuals();
                continue;
            }
            if (w.rowsSatisfied(lp)) return finish(SimplexStatus::Optimal);
            if (freshInverse) return finish(SimplexStatus::NumericalFailure);
            if (!w.rebuild()) return finish(SimplexStatus::NumericalFailure);
            ++res.refactorisations;
            freshInverse = true;
            continue;
        }

        w.enteringColumn(q);
        const double dir = w.atUpper[q] ? -1.0 : 1.0;

        // Ratio test: the first basic value to reach a bound leaves (the lowest basic column on
        // ties). In phase II an artificial column still basic is held at 0, so it leaves as soon as
        // the entering column would move it. The entering column may reach its own other bound first.
        std::size_t r = m;
        double bestStep = kInf;
        bool leavesAtUpper = false;
        for (std::size_t i = 0; i < m; ++i) {
            const double rate = -dir * w.alpha[i];  // change of x_B[i] per unit step
            const std::size_t k = w.basis[i];
            double step;
            bool toUpper = false;
            if (rate < -kZeroTol) {
                const double room = w.xB[i] - w.lowerOfBasic(k);
                step = room > kZeroTol ? room / -rate : 0.0;
            } else if (rate > kZeroTol && w.upperOfBasic(k) < kInf) {
                const double room = w.upperOfBasic(k) - w.xB[i];
                step = room > kZeroTol ? room / rate : 0.0;
                toUpper = true;
            } else {
                continue;
            }
            const double tie = kTieTol * std::max(1.0, bestStep == kInf ? step : bestStep);
            if (r == m || step < bestStep - tie) {
                r = i, bestStep = step, leavesAtUpper = toUpper;
            } else if (step <= bestStep + tie && k < w.basis[r]) {
                r = i, bestStep = std::min(bestStep, step), leavesAtUpper = toUpper;
            }
        }
        const double span = w.up[q] - w.lo[q];
        const bool flip = span < kInf && (r == m || span <= bestStep);
        if (r == m && !flip) return finish(SimplexStatus::Unbounded);
        const double step = flip ? span : bestStep;

        // Move the values.
        if (step != 0.0)
            for (std::size_t i = 0; i < m; ++i)
                if (w.alpha[i] != 0.0) w.xB[i] -= dir * step * w.alpha[i];
        const double enteringValue = w.val[q] + dir * step;
        if (flip) {
            w.atUpper[q] = !w.atUpper[q];
            w.val[q] = w.atUpper[q] ? w.up[q] : w.lo[q];
        } else {
            const std::size_t leaving = w.basis[r];
            w.pivot(r, q, w.d[q]);
            w.xB[r] = enteringValue;
            w.atUpper[leaving] = leavesAtUpper;
            w.val[leaving] = leavesAtUpper ? w.upperOfBasic(leaving) : w.lowerOfBasic(leaving);
            w.val[q] = 0.0;
            freshInverse = false;
        }

        if (step <= kZeroTol) {
            if (++degenerate >= kDegenerateRun) bland = true;
        } else {
            degenerate = 0;
            bland = false;
        }
        ++sinceRebuild;
        if (++sinceCheck >= kCheckPeriod) {
            sinceCheck = 0;
            if (sinceRebuild >= kRebuildPeriod || w.drifted()) {
                if (!w.rebuild()) return finish(SimplexStatus::NumericalFailure);
                ++res.refactorisations;
                sinceRebuild = 0;
                freshInverse = true;
            }
        }
    }
}

}  // namespace navo
