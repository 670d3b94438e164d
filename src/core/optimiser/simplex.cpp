#include "core/optimiser/simplex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace navo {

namespace {

constexpr double kZeroTol = 1e-9;            // a pivot, ratio coefficient or reduced cost must exceed this
constexpr double kTieTol = 1e-10;            // ratios and reduced costs this close count as equal
constexpr double kDropTol = 1e-14;           // entries of the inverse below this become exactly 0
constexpr double kDriftTol = 1e-9;           // relative residual of B·x_B = b that triggers a rebuild
constexpr double kFeasibilityTol = 1e-7;     // relative violation of a row that refuses an optimum
constexpr std::size_t kDegenerateRun = 50;   // degenerate pivots in a row before Bland's rule
constexpr std::size_t kCheckPeriod = 25;     // pivots between two drift checks
constexpr std::size_t kRebuildPeriod = 400;  // pivots after which the inverse is rebuilt anyway

}  // namespace

StandardLayout standardLayout(const LinearProgram& lp) {
    StandardLayout s;
    const std::size_t n = lp.columnCount();
    const std::size_t m = lp.rows.size();
    s.kinds.assign(n, ColumnKind::Structural);
    s.rowOf.assign(n, StandardLayout::npos);
    s.phaseOneCosts.assign(n, 0.0);
    s.phaseTwoCosts = lp.costs;
    for (const LpRow& row : lp.rows) {
        const bool negate = row.rhs < 0.0;
        RowSense sense = row.sense;
        if (negate && sense == RowSense::AtLeast)
            sense = RowSense::AtMost;
        else if (negate && sense == RowSense::AtMost)
            sense = RowSense::AtLeast;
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
    for (std::size_t i = 0; i < m; ++i)
        if (s.senses[i] == RowSense::AtLeast) add(ColumnKind::Surplus, i, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        if (s.senses[i] == RowSense::AtMost) {
            s.startBasis.push_back(add(ColumnKind::Slack, i, 0.0));
        } else {
            const std::size_t c = add(ColumnKind::Artificial, i, 1.0);
            s.startBasis.push_back(c);
            s.artificials.push_back(c);
        }
    }
    return s;
}

struct RevisedSimplex::Work {
    std::size_t m = 0, n = 0, nStruct = 0;
    // Columns of the standard form, compressed by column.
    std::vector<std::size_t> colStart, rowIndex;
    std::vector<double> colValue;
    std::vector<double> b;     // right-hand sides after the negation, all >= 0
    std::vector<double> cost;  // costs of the running phase
    std::vector<char> artificial, basic;
    std::vector<std::size_t> basis;
    std::vector<double> binv;  // m by m, row by row
    std::vector<double> xB, pi, d, alpha;
    std::vector<std::size_t> nz;
    std::vector<double> scratch;
    std::vector<std::size_t> pivotRowOf;
    std::vector<char> pivoted;
    double bScale = 1.0;

    void load(const LinearProgram& lp, const StandardLayout& s);
    double priceColumn(std::size_t j) const;
    void enteringColumn(std::size_t q);
    void pivot(std::size_t r, std::size_t q, double theta, double dq);
    void recomputeDuals();
    bool drifted();
    bool rebuild();
    bool rowsSatisfied(const LinearProgram& lp, const StandardLayout& s) const;
    std::vector<double> structuralValues() const;
};

RevisedSimplex::RevisedSimplex() : work_(std::make_unique<Work>()) {}
RevisedSimplex::~RevisedSimplex() = default;
RevisedSimplex::RevisedSimplex(RevisedSimplex&&) noexcept = default;
RevisedSimplex& RevisedSimplex::operator=(RevisedSimplex&&) noexcept = default;

void RevisedSimplex::Work::load(const LinearProgram& lp, const StandardLayout& s) {
    m = lp.rows.size();
    nStruct = lp.columnCount();
    n = s.kinds.size();
    colStart.assign(1, 0);
    rowIndex.clear();
    colValue.clear();
    for (std::size_t j = 0; j < nStruct; ++j) {
        for (std::size_t i = 0; i < m; ++i) {
            const auto& c = lp.rows[i].coefficients;
            const double a = j < c.size() ? c[j] : 0.0;
            if (a != 0.0) {
                rowIndex.push_back(i);
                colValue.push_back(s.negated[i] ? -a : a);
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
    for (std::size_t i = 0; i < m; ++i) {
        b[i] = std::abs(lp.rows[i].rhs);
        bScale = std::max(bScale, b[i]);
    }
    artificial.assign(n, 0);
    for (std::size_t j : s.artificials) artificial[j] = 1;
    basic.assign(n, 0);
    basis = s.startBasis;
    for (std::size_t j : basis) basic[j] = 1;
    binv.assign(m * m, 0.0);
    for (std::size_t i = 0; i < m; ++i) binv[i * m + i] = 1.0;
    xB = b;
    cost = s.phaseOneCosts;
    pi.assign(m, 0.0);
    for (std::size_t i = 0; i < m; ++i) pi[i] = cost[basis[i]];
    d.assign(n, 0.0);
    alpha.assign(m, 0.0);
    scratch.assign(m, 0.0);
}

double RevisedSimplex::Work::priceColumn(std::size_t j) const {
    double s = cost[j];
    for (std::size_t k = colStart[j]; k < colStart[j + 1]; ++k) s -= pi[rowIndex[k]] * colValue[k];
    return s;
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

void RevisedSimplex::Work::pivot(std::size_t r, std::size_t q, double theta, double dq) {
    for (std::size_t i = 0; i < m; ++i) {
        if (i == r || alpha[i] == 0.0) continue;
        double v = xB[i] - theta * alpha[i];
        if (v < 0.0 && v > -kZeroTol * bScale) v = 0.0;
        xB[i] = v;
    }
    xB[r] = theta;

    double* rowR = &binv[r * m];
    const double inv = 1.0 / alpha[r];
    nz.clear();
    for (std::size_t k = 0; k < m; ++k) {
        if (rowR[k] == 0.0) continue;
        rowR[k] *= inv;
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
            double v = row[k] - a * rowR[k];
            row[k] = std::abs(v) < kDropTol ? 0.0 : v;
        }
    }
    for (std::size_t k : nz) pi[k] += dq * rowR[k];

    basic[basis[r]] = 0;
    basis[r] = q;
    basic[q] = 1;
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

// True when the basic values no longer solve B·x_B = b closely.
bool RevisedSimplex::Work::drifted() {
    std::copy(b.begin(), b.end(), scratch.begin());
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
    // Dense copy of B in `work`, the growing inverse in `inv`: both m by m, row by row.
    std::vector<double> work(m * m, 0.0), inv(m * m, 0.0);
    for (std::size_t p = 0; p < m; ++p) {
        const std::size_t j = basis[p];
        for (std::size_t k = colStart[j]; k < colStart[j + 1]; ++k) work[rowIndex[k] * m + p] = colValue[k];
    }
    for (std::size_t i = 0; i < m; ++i) inv[i * m + i] = 1.0;
    pivotRowOf.assign(m, 0);
    pivoted.assign(m, 0);
    // Unit columns first: they pivot without fill.
    std::vector<std::size_t> order;
    order.reserve(m);
    for (std::size_t p = 0; p < m; ++p)
        if (basis[p] >= nStruct) order.push_back(p);
    for (std::size_t p = 0; p < m; ++p)
        if (basis[p] < nStruct) order.push_back(p);
    std::vector<std::size_t> nzWork, nzInv;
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
    for (std::size_t i = 0; i < m; ++i) {
        const double* row = &binv[i * m];
        double s = 0.0;
        for (std::size_t k = 0; k < m; ++k) s += row[k] * b[k];
        if (s < 0.0 && s > -kZeroTol * bScale) s = 0.0;
        xB[i] = s;
    }
    recomputeDuals();
    return true;
}

std::vector<double> RevisedSimplex::Work::structuralValues() const {
    std::vector<double> x(nStruct, 0.0);
    for (std::size_t i = 0; i < m; ++i)
        if (basis[i] < nStruct) x[basis[i]] = xB[i];
    return x;
}

bool RevisedSimplex::Work::rowsSatisfied(const LinearProgram& lp, const StandardLayout& s) const {
    (void)s;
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
    bool phaseOne = true;
    bool bland = false;
    std::size_t degenerate = 0, sinceCheck = 0, sinceRebuild = 0;
    bool freshInverse = true;

    auto finish = [&](SimplexStatus status) {
        res.status = status;
        res.values = w.structuralValues();
        res.basis = w.basis;
        res.basicValues = w.xB;
        w.recomputeDuals();
        res.multipliers.assign(m, 0.0);
        for (std::size_t i = 0; i < m; ++i) res.multipliers[i] = layout.negated[i] ? -w.pi[i] : w.pi[i];
        res.reducedCosts.assign(w.nStruct, 0.0);
        for (std::size_t j = 0; j < w.nStruct; ++j)
            if (!w.basic[j]) res.reducedCosts[j] = w.priceColumn(j);
        res.cost = 0.0;
        for (std::size_t j = 0; j < w.nStruct; ++j) res.cost += lp.costs[j] * res.values[j];
        return res;
    };

    for (;;) {
        if (options.keepGoing && !options.keepGoing()) return finish(SimplexStatus::Stopped);
        if (res.iterations >= limit) return finish(SimplexStatus::IterationLimit);
        ++res.iterations;

        // Pricing: the most negative reduced cost enters (the first on ties); Bland's rule takes
        // the first negative one.
        std::size_t q = n;
        double best = -kZeroTol;
        for (std::size_t j = 0; j < n; ++j) {
            if (w.basic[j] || w.artificial[j]) continue;
            const double dj = w.priceColumn(j);
            w.d[j] = dj;
            if (dj < best - (q == n ? 0.0 : kTieTol)) {
                best = dj;
                q = j;
                if (bland) break;
            }
        }

        if (q == n) {
            if (phaseOne) {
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
                phaseOne = false;
                w.cost = layout.phaseTwoCosts;
                w.recomputeDuals();
                continue;
            }
            if (w.rowsSatisfied(lp, layout)) return finish(SimplexStatus::Optimal);
            if (freshInverse) return finish(SimplexStatus::NumericalFailure);
            if (!w.rebuild()) return finish(SimplexStatus::NumericalFailure);
            ++res.refactorisations;
            freshInverse = true;
            for (std::size_t i = 0; i < m; ++i)
                if (w.xB[i] < 0.0) return finish(SimplexStatus::NumericalFailure);
            continue;
        }

        w.enteringColumn(q);

        // Ratio test. In phase II an artificial column still basic (at 0) leaves as soon as the
        // entering column would move it either way, so it can never carry a value.
        std::size_t r = m;
        double bestRatio = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            const double a = w.alpha[i];
            double ratio;
            if (a > kZeroTol)
                ratio = w.xB[i] > kZeroTol ? w.xB[i] / a : 0.0;
            else if (!phaseOne && a < -kZeroTol && w.artificial[w.basis[i]])
                ratio = 0.0;
            else
                continue;
            if (r == m || ratio < bestRatio - kTieTol * std::max(1.0, bestRatio)) {
                r = i;
                bestRatio = ratio;
            } else if (ratio <= bestRatio + kTieTol * std::max(1.0, bestRatio) && w.basis[i] < w.basis[r]) {
                r = i;
                bestRatio = std::min(bestRatio, ratio);
            }
        }
        if (r == m) return finish(SimplexStatus::Unbounded);

        const double a = w.alpha[r];
        const double theta = (a > 0.0 && w.xB[r] > kZeroTol) ? w.xB[r] / a : 0.0;
        w.pivot(r, q, theta, w.d[q]);
        freshInverse = false;

        if (theta <= kZeroTol) {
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
