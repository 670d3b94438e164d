#include "core/optimiser/simplex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The loops that carry a solve (pricing, the entering column, the pivot) also come in a version for
// processors with wider vectors, chosen when the program loads. Without fused multiply-adds the
// arithmetic is the same operation by operation, and so is every result.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define NAVO_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define NAVO_WIDE_VECTORS
#endif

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
    // The length of a column of the inverse: m rounded up to whole vectors of four, the rows past m
    // held at 0, so that the loops down the columns run without a remainder.
    std::size_t mPad = 0;
    // Columns of the standard form over the general rows, compressed by column.
    std::vector<std::size_t> colStart, rowIndex;
    std::vector<double> colValue;
    std::vector<double> b;       // right-hand sides of the general rows, after the negation
    std::vector<double> lo, up;  // bounds of every column
    std::vector<double> cost;    // costs of the running phase
    std::vector<double> val;     // value of every column (basic ones are kept in xB)
    std::vector<char> artificial, basic, atUpper;
    std::vector<std::size_t> basis;
    // The structural columns over the general rows, dense and row by row (m by nStruct), for pricing.
    std::vector<double> denseA;
    // The basis inverse, m by m, column by column: binv[k * mPad + i] is its row i, column k. Each step
    // on it runs down whole columns.
    std::vector<double> binv;
    std::vector<double> xB, pi, d, alpha;  // alpha: mPad long, 0 past m
    // Per column: how its reduced cost turns into an improvement rate, -1 at its lower bound, +1 at its
    // upper bound, 0 when it cannot enter (basic, artificial or fixed).
    std::vector<double> enterSign;
    std::vector<double> gain;  // per column: the improvement rate of the last pricing
    // Per surplus, slack and artificial column (from nStruct on): its row and its entry, +1 or -1.
    std::vector<std::size_t> unitRow;
    std::vector<double> unitValue;
    std::vector<std::size_t> nz, rowsUsed;
    std::vector<double> scratch, work, inv;
    std::vector<std::size_t> pivotRowOf, order, nzWork, nzInv;
    std::vector<char> pivoted;
    double bScale = 1.0;
    bool phaseOne = true;
    // The state of the iterations: Bland's rule after a long degenerate run, the pivots since the
    // last drift check and rebuild, and whether the inverse was just rebuilt.
    bool bland = false;
    bool freshInverse = true;
    std::size_t degenerate = 0, sinceCheck = 0, sinceRebuild = 0;

    // The leaving side of an iteration: the basic row that leaves (m when none), or the entering
    // column's flip to its other bound, and the step the entering column moves.
    struct Leaving {
        std::size_t row = 0;
        bool atUpper = false;
        bool flip = false;
        double step = 0.0;
    };

    void load(const LinearProgram& lp, const StandardLayout& s);
    std::size_t chooseEntering();
    void priceStructural();
    void priceUnitColumns();
    std::optional<SimplexStatus> endOfPhase(const LinearProgram& lp, const StandardLayout& s,
                                            SimplexResult& res);
    std::optional<Leaving> chooseLeaving(std::size_t q, double dir) const;
    void move(std::size_t q, double dir, const Leaving& leaving);
    bool keepInverseAccurate(double step, SimplexResult& res);
    SimplexResult finish(SimplexStatus status, const LinearProgram& lp, const StandardLayout& s,
                         SimplexResult res);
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
    void updateEnterSign(std::size_t j) {
        enterSign[j] = basic[j] || artificial[j] || lo[j] == up[j] ? 0.0 : atUpper[j] ? 1.0 : -1.0;
    }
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
    denseA.assign(m * nStruct, 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        const auto& c = lp.rows[s.generalRows[k]].coefficients;
        double* row = &denseA[k * nStruct];
        for (std::size_t j = 0; j < c.size() && j < nStruct; ++j)
            if (c[j] != 0.0) row[j] = s.negated[k] ? -c[j] : c[j];
    }
    for (std::size_t j = 0; j < nStruct; ++j) {
        for (std::size_t k = 0; k < m; ++k) {
            const double a = denseA[k * nStruct + j];
            if (a != 0.0) {
                rowIndex.push_back(k);
                colValue.push_back(a);
            }
        }
        colStart.push_back(rowIndex.size());
    }
    unitRow.clear();
    unitValue.clear();
    for (std::size_t j = nStruct; j < n; ++j) {
        unitRow.push_back(s.rowOf[j]);
        unitValue.push_back(s.kinds[j] == ColumnKind::Surplus ? -1.0 : 1.0);
        rowIndex.push_back(unitRow.back());
        colValue.push_back(unitValue.back());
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
    mPad = (m + 3) / 4 * 4;
    binv.assign(m * mPad, 0.0);
    for (std::size_t k = 0; k < m; ++k)
        binv[k * mPad + k] = s.kinds[basis[k]] == ColumnKind::Surplus ? -1.0 : 1.0;
    xB.resize(m);
    scratch.assign(m, 0.0);
    reducedRhs(xB);
    for (std::size_t k = 0; k < m; ++k) xB[k] = std::max(0.0, binv[k * mPad + k] * xB[k]);
    phaseOne = true;
    bland = false;
    freshInverse = true;
    degenerate = sinceCheck = sinceRebuild = 0;
    cost = s.phaseOneCosts;
    pi.assign(m, 0.0);
    recomputeDuals();
    d.assign(n, 0.0);
    gain.assign(n, 0.0);
    alpha.assign(mPad, 0.0);
    enterSign.resize(n);
    for (std::size_t j = 0; j < n; ++j) updateEnterSign(j);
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

// alpha := B^-1 a_q, the columns of the inverse added up by the entries of a_q (in entry order, four
// at a time).
NAVO_WIDE_VECTORS void RevisedSimplex::Work::enteringColumn(std::size_t q) {
    std::fill(alpha.begin(), alpha.end(), 0.0);
    double* out = alpha.data();
    std::size_t k = colStart[q];
    const std::size_t end = colStart[q + 1];
    for (; k + 4 <= end; k += 4) {
        const double a0 = colValue[k], a1 = colValue[k + 1], a2 = colValue[k + 2], a3 = colValue[k + 3];
        const double *c0 = &binv[rowIndex[k] * mPad], *c1 = &binv[rowIndex[k + 1] * mPad],
                     *c2 = &binv[rowIndex[k + 2] * mPad], *c3 = &binv[rowIndex[k + 3] * mPad];
        for (std::size_t i = 0; i < mPad; ++i)
            out[i] = out[i] + c0[i] * a0 + c1[i] * a1 + c2[i] * a2 + c3[i] * a3;
    }
    for (; k < end; ++k) {
        const double a = colValue[k];
        const double* column = &binv[rowIndex[k] * mPad];
        for (std::size_t i = 0; i < mPad; ++i) out[i] += column[i] * a;
    }
}

// Column q takes the place of the basic column of row r (the values were moved already).
NAVO_WIDE_VECTORS void RevisedSimplex::Work::pivot(std::size_t r, std::size_t q, double dq) {
    const double inv1 = 1.0 / alpha[r];
    nz.clear();
    for (std::size_t k = 0; k < m; ++k) {
        double& rk = binv[k * mPad + r];
        if (rk == 0.0) continue;
        rk *= inv1;
        if (std::abs(rk) < kDropTol)
            rk = 0.0;
        else
            nz.push_back(k);
    }
    // Every other row i with alpha_i != 0 loses alpha_i times row r; the rest stay as they are. A
    // sparse alpha is walked by its entries, a dense one down whole columns.
    rowsUsed.clear();
    for (std::size_t i = 0; i < m; ++i)
        if (i != r && alpha[i] != 0.0) rowsUsed.push_back(i);
    const double alphaR = alpha[r];
    alpha[r] = 0.0;
    const bool dense = 2 * rowsUsed.size() > m;
    for (std::size_t k : nz) {
        double* column = &binv[k * mPad];
        const double rk = column[r];
        if (dense) {
            for (std::size_t i = 0; i < mPad; ++i) {
                const double c = column[i];
                const double a = alpha[i];
                const double v = c - a * rk;
                const double kept = std::abs(v) < kDropTol ? 0.0 : v;
                column[i] = a == 0.0 ? c : kept;
            }
        } else {
            for (std::size_t i : rowsUsed) {
                const double v = column[i] - alpha[i] * rk;
                column[i] = std::abs(v) < kDropTol ? 0.0 : v;
            }
        }
        pi[k] += dq * rk;
    }
    alpha[r] = alphaR;
    basic[basis[r]] = 0;
    basis[r] = q;
    basic[q] = 1;
    atUpper[q] = 0;
    updateEnterSign(q);
}

void RevisedSimplex::Work::recomputeDuals() {
    for (std::size_t k = 0; k < m; ++k) {
        const double* column = &binv[k * mPad];
        double s = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            const double c = cost[basis[i]];
            if (c != 0.0) s += c * column[i];
        }
        pi[k] = s;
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
    for (std::size_t p = 0; p < m; ++p) {
        const double* row = &inv[pivotRowOf[p] * m];
        for (std::size_t k = 0; k < m; ++k) binv[k * mPad + p] = row[k];
    }
    reducedRhs(scratch);
    std::fill(xB.begin(), xB.end(), 0.0);
    for (std::size_t k = 0; k < m; ++k) {
        const double* column = &binv[k * mPad];
        const double x = scratch[k];
        for (std::size_t i = 0; i < m; ++i) xB[i] += column[i] * x;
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
        if (v < -kFeasibilityTol * bScale || !std::isfinite(v)) return false;
    // With finite values a zero coefficient adds nothing to either sum, so it is passed over.
    for (const LpRow& row : lp.rows) {
        double act = 0.0, mag = std::abs(row.rhs);
        for (std::size_t j = 0; j < row.coefficients.size() && j < nStruct; ++j) {
            if (row.coefficients[j] == 0.0) continue;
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

// The structural columns' reduced costs in one pass over the rows: d = c - A^T pi, each d_j taking its
// terms in row order. Rows with a zero multiplier add nothing; the others go eight, then four at a time.
NAVO_WIDE_VECTORS void RevisedSimplex::Work::priceStructural() {
    std::copy_n(cost.begin(), nStruct, d.begin());
    rowsUsed.clear();
    for (std::size_t i = 0; i < m; ++i)
        if (pi[i] != 0.0) rowsUsed.push_back(i);
    double* reduced = d.data();
    const auto rowOf = [&](std::size_t u) { return &denseA[rowsUsed[u] * nStruct]; };
    std::size_t u = 0;
    for (; u + 8 <= rowsUsed.size(); u += 8) {
        const double p0 = pi[rowsUsed[u]], p1 = pi[rowsUsed[u + 1]], p2 = pi[rowsUsed[u + 2]],
                     p3 = pi[rowsUsed[u + 3]], p4 = pi[rowsUsed[u + 4]], p5 = pi[rowsUsed[u + 5]],
                     p6 = pi[rowsUsed[u + 6]], p7 = pi[rowsUsed[u + 7]];
        const double *a0 = rowOf(u), *a1 = rowOf(u + 1), *a2 = rowOf(u + 2), *a3 = rowOf(u + 3),
                     *a4 = rowOf(u + 4), *a5 = rowOf(u + 5), *a6 = rowOf(u + 6), *a7 = rowOf(u + 7);
        for (std::size_t j = 0; j < nStruct; ++j)
            reduced[j] = reduced[j] - p0 * a0[j] - p1 * a1[j] - p2 * a2[j] - p3 * a3[j] - p4 * a4[j] -
                         p5 * a5[j] - p6 * a6[j] - p7 * a7[j];
    }
    for (; u + 4 <= rowsUsed.size(); u += 4) {
        const double p0 = pi[rowsUsed[u]], p1 = pi[rowsUsed[u + 1]], p2 = pi[rowsUsed[u + 2]],
                     p3 = pi[rowsUsed[u + 3]];
        const double *a0 = rowOf(u), *a1 = rowOf(u + 1), *a2 = rowOf(u + 2), *a3 = rowOf(u + 3);
        for (std::size_t j = 0; j < nStruct; ++j)
            reduced[j] = reduced[j] - p0 * a0[j] - p1 * a1[j] - p2 * a2[j] - p3 * a3[j];
    }
    for (; u < rowsUsed.size(); ++u) {
        const double p = pi[rowsUsed[u]];
        const double* a = rowOf(u);
        for (std::size_t j = 0; j < nStruct; ++j) reduced[j] -= p * a[j];
    }
}

// The surplus, slack and artificial columns' reduced costs: each column has one entry.
void RevisedSimplex::Work::priceUnitColumns() {
    for (std::size_t j = nStruct; j < n; ++j)
        d[j] = cost[j] - pi[unitRow[j - nStruct]] * unitValue[j - nStruct];
}

// Pricing: the largest improvement rate enters (the first column on ties); Bland's rule takes the
// first improving column. A column at its upper bound improves by decreasing; a column that cannot
// enter has the rate 0. n when none improves.
NAVO_WIDE_VECTORS std::size_t RevisedSimplex::Work::chooseEntering() {
    priceStructural();
    priceUnitColumns();
    for (std::size_t j = 0; j < n; ++j) gain[j] = enterSign[j] * d[j];
    std::size_t q = n;
    double threshold = kZeroTol;
    for (std::size_t j = 0; j < n; ++j) {
        if (!(gain[j] > threshold)) continue;
        q = j;
        threshold = gain[j] + kTieTol;
        if (bland) break;
    }
    return q;
}

// No column improves: phase I ends (infeasible while an artificial value is left) or phase II has its
// optimum, once the values meet every row. A stale inverse is rebuilt and the iterations go on
// (nothing is returned).
std::optional<SimplexStatus> RevisedSimplex::Work::endOfPhase(const LinearProgram& lp,
                                                              const StandardLayout& s, SimplexResult& res) {
    if (phaseOne) {
        double worst = 0.0;
        for (std::size_t i = 0; i < m; ++i)
            if (artificial[basis[i]]) worst = std::max(worst, xB[i]);
        if (worst <= kZeroTol * bScale) {
            phaseOne = false;
            cost = s.phaseTwoCosts;
            recomputeDuals();
            return std::nullopt;
        }
    } else if (rowsSatisfied(lp)) {
        return SimplexStatus::Optimal;
    }
    if (freshInverse) return phaseOne ? SimplexStatus::Infeasible : SimplexStatus::NumericalFailure;
    if (!rebuild()) return SimplexStatus::NumericalFailure;
    ++res.refactorisations;
    freshInverse = true;
    return std::nullopt;
}

// Ratio test: the first basic value to reach a bound leaves (the lowest basic column on ties). In
// phase II an artificial column still basic is held at 0, so it leaves as soon as the entering column
// would move it. The entering column may reach its own other bound first. Nothing when the entering
// column can move without end.
std::optional<RevisedSimplex::Work::Leaving> RevisedSimplex::Work::chooseLeaving(std::size_t q,
                                                                                 double dir) const {
    std::size_t r = m;
    double bestStep = kInf;
    bool leavesAtUpper = false;
    for (std::size_t i = 0; i < m; ++i) {
        const double rate = -dir * alpha[i];  // change of x_B[i] per unit step
        const std::size_t k = basis[i];
        double step;
        bool toUpper = false;
        if (rate < -kZeroTol) {
            const double room = xB[i] - lowerOfBasic(k);
            step = room > kZeroTol ? room / -rate : 0.0;
        } else if (rate > kZeroTol && upperOfBasic(k) < kInf) {
            const double room = upperOfBasic(k) - xB[i];
            step = room > kZeroTol ? room / rate : 0.0;
            toUpper = true;
        } else {
            continue;
        }
        const double tie = kTieTol * std::max(1.0, bestStep == kInf ? step : bestStep);
        if (r == m || step < bestStep - tie) {
            r = i, bestStep = step, leavesAtUpper = toUpper;
        } else if (step <= bestStep + tie && k < basis[r]) {
            r = i, bestStep = std::min(bestStep, step), leavesAtUpper = toUpper;
        }
    }
    const double span = up[q] - lo[q];
    const bool flip = span < kInf && (r == m || span <= bestStep);
    if (r == m && !flip) return std::nullopt;
    return Leaving{r, leavesAtUpper, flip, flip ? span : bestStep};
}

// Moves the values by the step: the entering column flips to its other bound, or takes the place of
// the leaving basic column.
void RevisedSimplex::Work::move(std::size_t q, double dir, const Leaving& leaving) {
    const double step = leaving.step;
    if (step != 0.0)
        for (std::size_t i = 0; i < m; ++i)
            if (alpha[i] != 0.0) xB[i] -= dir * step * alpha[i];
    const double enteringValue = val[q] + dir * step;
    if (leaving.flip) {
        atUpper[q] = !atUpper[q];
        val[q] = atUpper[q] ? up[q] : lo[q];
        updateEnterSign(q);
        return;
    }
    const std::size_t r = leaving.row;
    const std::size_t left = basis[r];
    pivot(r, q, d[q]);
    xB[r] = enteringValue;
    atUpper[left] = leaving.atUpper;
    updateEnterSign(left);
    val[left] = leaving.atUpper ? upperOfBasic(left) : lowerOfBasic(left);
    val[q] = 0.0;
    freshInverse = false;
}

// Counts degenerate steps (Bland's rule after a long run of them) and rebuilds the inverse when it
// drifted or is old. False when the basis turned singular.
bool RevisedSimplex::Work::keepInverseAccurate(double step, SimplexResult& res) {
    if (step <= kZeroTol) {
        if (++degenerate >= kDegenerateRun) bland = true;
    } else {
        degenerate = 0;
        bland = false;
    }
    ++sinceRebuild;
    if (++sinceCheck < kCheckPeriod) return true;
    sinceCheck = 0;
    if (sinceRebuild < kRebuildPeriod && !drifted()) return true;
    if (!rebuild()) return false;
    ++res.refactorisations;
    sinceRebuild = 0;
    freshInverse = true;
    return true;
}

// The result of the solve: the values, the basis, the multipliers of every row (a bound row carries
// the reduced cost of its column while the column rests on that bound) and the cost.
SimplexResult RevisedSimplex::Work::finish(SimplexStatus status, const LinearProgram& lp,
                                           const StandardLayout& s, SimplexResult res) {
    res.status = status;
    res.values = structuralValues();
    res.basis = basis;
    res.basicValues = xB;
    recomputeDuals();
    res.multipliers.assign(lp.rows.size(), 0.0);
    for (std::size_t k = 0; k < m; ++k) res.multipliers[s.generalRows[k]] = s.negated[k] ? -pi[k] : pi[k];
    res.reducedCosts.assign(nStruct, 0.0);
    for (std::size_t j = 0; j < nStruct; ++j) {
        if (basic[j]) continue;
        const double dj = priceColumn(j);
        std::size_t row = atUpper[j] ? s.upperRow[j] : s.lowerRow[j];
        if (lo[j] == up[j]) row = dj >= 0.0 ? s.lowerRow[j] : s.upperRow[j];
        if (row != StandardLayout::npos && status == SimplexStatus::Optimal)
            res.multipliers[row] = dj / lp.rows[row].coefficients[j];
        else
            res.reducedCosts[j] = dj;
    }
    res.cost = 0.0;
    for (std::size_t j = 0; j < nStruct; ++j) res.cost += lp.costs[j] * res.values[j];
    return res;
}

SimplexResult RevisedSimplex::solve(const LinearProgram& lp, const SimplexOptions& options) {
    Work& w = *work_;
    const StandardLayout layout = standardLayout(lp);
    w.load(lp, layout);
    SimplexResult res;
    if (layout.boundsConflict) {
        ++res.iterations;
        return w.finish(SimplexStatus::Infeasible, lp, layout, std::move(res));
    }
    const std::size_t limit = options.iterationLimit ? options.iterationLimit : 1000 + 50 * (w.m + w.n);
    for (;;) {
        if (options.keepGoing && !options.keepGoing())
            return w.finish(SimplexStatus::Stopped, lp, layout, res);
        if (res.iterations >= limit) return w.finish(SimplexStatus::IterationLimit, lp, layout, res);
        ++res.iterations;
        const std::size_t q = w.chooseEntering();
        if (q == w.n) {
            if (const auto status = w.endOfPhase(lp, layout, res)) return w.finish(*status, lp, layout, res);
            continue;
        }
        w.enteringColumn(q);
        const double dir = w.atUpper[q] ? -1.0 : 1.0;
        const auto leaving = w.chooseLeaving(q, dir);
        if (!leaving) return w.finish(SimplexStatus::Unbounded, lp, layout, res);
        w.move(q, dir, *leaving);
        if (!w.keepInverseAccurate(leaving->step, res))
            return w.finish(SimplexStatus::NumericalFailure, lp, layout, res);
    }
}

}  // namespace navo
