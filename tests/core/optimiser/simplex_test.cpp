#include "core/optimiser/simplex.h"

#include <gtest/gtest.h>

#include <random>

#include "glpk_oracle.h"

namespace navo {
namespace {

LpRow row(std::vector<double> a, RowSense s, double rhs) {
    return LpRow{std::move(a), s, rhs};
}

// Two columns of cost 2 and 3 and one fixed row x1 + x2 = 10 (its artificial is column 3).
TEST(RevisedSimplex, WorkedExampleTakesTheCheaperColumn) {
    LinearProgram lp{{2.0, 3.0}, {row({1.0, 1.0}, RowSense::Equal, 10.0)}};
    const StandardLayout s = standardLayout(lp);
    EXPECT_EQ(s.startBasis, (std::vector<std::size_t>{2}));
    EXPECT_EQ(s.artificials, (std::vector<std::size_t>{2}));
    EXPECT_EQ(s.phaseOneCosts, (std::vector<double>{0.0, 0.0, 1.0}));

    const SimplexResult r = RevisedSimplex().solve(lp);
    EXPECT_EQ(r.status, SimplexStatus::Optimal);
    EXPECT_EQ(r.basis, (std::vector<std::size_t>{0}));  // the first of two equal candidates entered
    EXPECT_EQ(r.values, (std::vector<double>{10.0, 0.0}));
    EXPECT_DOUBLE_EQ(r.cost, 20.0);
    EXPECT_DOUBLE_EQ(r.multipliers[0], 2.0);
    EXPECT_DOUBLE_EQ(r.reducedCosts[1], 1.0);
    EXPECT_EQ(r.iterations, 3u);  // pivot, phase switch, optimal pricing
}

// A basic feed whose cost is exactly the artificial cost 1 is still an optimum.
TEST(RevisedSimplex, CostOneColumnIsAnOptimumNotAnArtificial) {
    LinearProgram lp{{1.0, 3.0}, {row({1.0, 1.0}, RowSense::Equal, 10.0)}};
    const SimplexResult r = RevisedSimplex().solve(lp);
    EXPECT_EQ(r.status, SimplexStatus::Optimal);
    EXPECT_DOUBLE_EQ(r.cost, 10.0);
}

TEST(RevisedSimplex, EndStates) {
    // x1 >= 5 and x1 <= 3 cannot both hold.
    LinearProgram infeasible{{1.0}, {row({1.0}, RowSense::AtLeast, 5.0), row({1.0}, RowSense::AtMost, 3.0)}};
    EXPECT_EQ(RevisedSimplex().solve(infeasible).status, SimplexStatus::Infeasible);

    // A negative cost with nothing above it.
    LinearProgram unbounded{{-1.0, 1.0}, {row({1.0, -1.0}, RowSense::AtLeast, 1.0)}};
    EXPECT_EQ(RevisedSimplex().solve(unbounded).status, SimplexStatus::Unbounded);

    LinearProgram noRows{{1.0, 2.0}, {}};
    const SimplexResult r = RevisedSimplex().solve(noRows);
    EXPECT_EQ(r.status, SimplexStatus::Optimal);
    EXPECT_EQ(r.values, (std::vector<double>{0.0, 0.0}));
}

// x2 - x1 >= 2 typed as x1 - x2 <= -2: the row is negated before phase I and its multiplier is
// given back for the row as typed.
TEST(RevisedSimplex, NegativeRightHandSideIsNormalised) {
    LinearProgram lp{{1.0, 1.0}, {row({1.0, -1.0}, RowSense::AtMost, -2.0)}};
    const StandardLayout s = standardLayout(lp);
    EXPECT_EQ(s.senses[0], RowSense::AtLeast);
    const SimplexResult r = RevisedSimplex().solve(lp);
    ASSERT_EQ(r.status, SimplexStatus::Optimal);
    EXPECT_NEAR(r.values[1], 2.0, 1e-12);
    EXPECT_NEAR(r.multipliers[0], -1.0, 1e-12);  // a higher limit (-1) makes the mix cheaper
}

// An artificial variable that stays basic at 0 after phase I (the rows are dependent) must not
// take a value in phase II: the mix would break the equality rows.
TEST(RevisedSimplex, ArtificialLeftAtZeroKeepsRowsSatisfied) {
    LinearProgram lp{{1.0, 1.0, 0.5},
                     {row({1.0, 1.0, 0.0}, RowSense::Equal, 4.0), row({2.0, 2.0, 0.0}, RowSense::Equal, 8.0),
                      row({1.0, 0.0, 1.0}, RowSense::AtLeast, 1.0)}};
    const SimplexResult r = RevisedSimplex().solve(lp);
    ASSERT_EQ(r.status, SimplexStatus::Optimal);
    EXPECT_LT(test::worstViolation(lp, r.values), 1e-9);
    EXPECT_NEAR(r.cost, test::solveWithGlpk(lp).cost, 1e-9);
}

// A programme that cycles under the most-negative rule with lowest-index ties (maximise
// 10x1 - 57x2 - 9x3 - 24x4) terminates and finds the optimum -1.
TEST(RevisedSimplex, DegenerateCyclingProgrammeTerminates) {
    LinearProgram lp{{-10.0, 57.0, 9.0, 24.0},
                     {row({0.5, -5.5, -2.5, 9.0}, RowSense::AtMost, 0.0),
                      row({0.5, -1.5, -0.5, 1.0}, RowSense::AtMost, 0.0),
                      row({1.0, 0.0, 0.0, 0.0}, RowSense::AtMost, 1.0)}};
    const SimplexResult r = RevisedSimplex().solve(lp);
    ASSERT_EQ(r.status, SimplexStatus::Optimal);
    EXPECT_NEAR(r.cost, -1.0, 1e-9);
}

TEST(RevisedSimplex, StopAndIterationLimit) {
    LinearProgram lp{{2.0, 3.0}, {row({1.0, 1.0}, RowSense::Equal, 10.0)}};
    int asked = 0;
    SimplexOptions stop;
    stop.keepGoing = [&] { return ++asked < 2; };
    EXPECT_EQ(RevisedSimplex().solve(lp, stop).status, SimplexStatus::Stopped);
    EXPECT_EQ(asked, 2);

    SimplexOptions capped;
    capped.iterationLimit = 2;
    const SimplexResult r = RevisedSimplex().solve(lp, capped);
    EXPECT_EQ(r.status, SimplexStatus::IterationLimit);
    EXPECT_EQ(r.iterations, 2u);
}

// Dense random programmes with equality, >= and <= rows against GLPK; one solver object is reused.
TEST(RevisedSimplex, AgreesWithGlpkOnRandomProgrammes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    RevisedSimplex solver;
    int optimal = 0, infeasible = 0;
    for (int t = 0; t < 200; ++t) {
        const std::size_t n = 2 + rng() % 40, m = 1 + rng() % 40;
        LinearProgram lp;
        for (std::size_t j = 0; j < n; ++j) lp.costs.push_back(std::round(u(rng) * 100.0) / 10.0);
        for (std::size_t i = 0; i < m; ++i) {
            LpRow r;
            for (std::size_t j = 0; j < n; ++j)
                r.coefficients.push_back(u(rng) < 0.4 ? std::round(u(rng) * 50.0) / 10.0 : 0.0);
            const double k = u(rng);
            r.sense = k < 0.15 ? RowSense::Equal : k < 0.6 ? RowSense::AtLeast : RowSense::AtMost;
            r.rhs = std::round((u(rng) * 40.0 - (t % 5 == 0 ? 10.0 : 0.0)) * 10.0) / 10.0;
            lp.rows.push_back(r);
        }
        const SimplexResult ours = solver.solve(lp);
        const test::GlpkSolution glpk = test::solveWithGlpk(lp);
        SCOPED_TRACE(t);
        if (glpk.status == GLP_OPT) {
            ASSERT_EQ(ours.status, SimplexStatus::Optimal);
            EXPECT_NEAR(ours.cost, glpk.cost, 1e-7 * (1.0 + std::abs(glpk.cost)));
            EXPECT_LT(test::worstViolation(lp, ours.values), 1e-7);
            EXPECT_TRUE(test::dualOptimal(lp, ours.multipliers, ours.cost));
            ++optimal;
        } else if (glpk.status == GLP_NOFEAS) {
            EXPECT_EQ(ours.status, SimplexStatus::Infeasible);
            ++infeasible;
        } else {
            EXPECT_EQ(glpk.status, GLP_UNBND);
            EXPECT_EQ(ours.status, SimplexStatus::Unbounded);
        }
    }
    EXPECT_GT(optimal, 40);
    EXPECT_GT(infeasible, 10);
}

}  // namespace
}  // namespace navo
