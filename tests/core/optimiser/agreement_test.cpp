// The optimiser's programme solved by our simplex and by GLPK, on generated rations.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/optimiser/programme.h"
#include "core/optimiser/simplex.h"
#include "glpk_oracle.h"
#include "ration_generator.h"

namespace navo {
namespace {

// True when the optimum is a non-degenerate vertex once the feed rows are read as bounds: then the
// multipliers of the nutrient, ratio and group rows are unique and must equal GLPK's.
bool nondegenerate(const RationProgramme& p, const std::vector<double>& x) {
    std::size_t active = 0;
    std::vector<bool> atBound(x.size(), false);
    for (const ProblemRow& row : p.rows) {
        if (row.lpRow == kNoRow) continue;
        const LpRow& r = p.lp.rows[row.lpRow];
        double act = 0.0, mag = std::abs(r.rhs);
        for (std::size_t j = 0; j < x.size(); ++j)
            act += r.coefficients[j] * x[j], mag += std::abs(r.coefficients[j] * x[j]);
        if (std::abs(act - r.rhs) > 1e-7 * (1.0 + mag)) continue;
        if (row.section == Section::Feed)
            atBound[row.source] = true;
        else
            ++active;
    }
    for (std::size_t j = 0; j < x.size(); ++j)
        if (atBound[j] || x[j] <= 1e-9) ++active;
    return active == x.size();
}

// Every generated ration is solved in both nutrient systems' profiles (other scaled nutrients).
TEST(OptimiserAgreement, SameStatusCostAndMultipliersAsGlpk) {
    RevisedSimplex solver;
    int optimal = 0, infeasible = 0, compared = 0;
    std::size_t rebuilt = 0;
    for (const NutrientProfile profile : {profileOf(NutrientSystem::Base), profileOf(NutrientSystem::Inra)})
        for (unsigned seed = 1; seed <= 300; ++seed) {
            const std::size_t feeds = 5 + (seed * 37) % 116, nutrients = 5 + (seed * 13) % 56;
            const test::GeneratedKind kind = seed % 7 == 0   ? test::GeneratedKind::Infeasible
                                             : seed % 5 == 0 ? test::GeneratedKind::Degenerate
                                                             : test::GeneratedKind::Feasible;
            const RationProgramme p =
                buildProgramme(test::generateRation(seed, feeds, nutrients, kind, profile));
            const SimplexResult ours = solver.solve(p.lp);
            rebuilt += ours.refactorisations;
            const test::GlpkSolution glpk = test::solveWithGlpk(p.lp);
            SCOPED_TRACE(testing::Message() << (profile.inra() ? "INRA, " : "") << "seed " << seed << ", "
                                            << feeds << " feeds, " << p.lp.rows.size() << " rows");
            if (glpk.status == GLP_NOFEAS) {
                EXPECT_EQ(ours.status, SimplexStatus::Infeasible);
                ++infeasible;
                continue;
            }
            ASSERT_EQ(glpk.status, GLP_OPT);
            ASSERT_EQ(ours.status, SimplexStatus::Optimal);
            ++optimal;
            EXPECT_NEAR(ours.cost, glpk.cost, 1e-7 * std::max(1.0, std::abs(glpk.cost)));
            EXPECT_LT(test::worstViolation(p.lp, ours.values), 1e-7);
            // Our multipliers are an optimal dual solution in GLPK's convention (cost change per unit of
            // the right-hand side) ...
            EXPECT_TRUE(test::dualOptimal(p.lp, ours.multipliers, ours.cost));
            // ... and where the dual is unique, they are GLPK's.
            if (!nondegenerate(p, ours.values)) continue;
            ++compared;
            for (const ProblemRow& row : p.rows) {
                if (row.lpRow == kNoRow || row.section == Section::Feed) continue;
                EXPECT_NEAR(ours.multipliers[row.lpRow], glpk.multipliers[row.lpRow],
                            1e-7 * (1.0 + std::abs(glpk.multipliers[row.lpRow])))
                    << row.name;
            }
        }
    std::printf("optimal %d, infeasible %d, multipliers compared %d, inverse rebuilt %zu times\n", optimal,
                infeasible, compared, rebuilt);
    EXPECT_GT(optimal, 300);
    EXPECT_GT(infeasible, 40);
    EXPECT_GT(compared, 100);
    EXPECT_GT(rebuilt, 0u);  // the inverse was rebuilt on the way, and the answers still agree
}

}  // namespace
}  // namespace navo
