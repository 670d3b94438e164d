// Solves rations with our simplex and with GLPK's and prints one line per ration:
//   file=NAME status=E cost=... iters=N ours_us=... glpk_status=opt glpk_cost=... glpk_us=... ratio=...
// With ration files as arguments it opens each (matrix rebuild from the reference matrix off) and
// runs the optimiser in the mode that only fills the result columns; without arguments it generates
// rations of 20, 40, 80 and 120 feeds (fixed seeds). The times are the median microseconds of one
// solve of the ration's linear programme (ours: RevisedSimplex::solve; GLPK: loading the programme
// and glp_simplex without presolve), the two solvers run in turns so that both see the same load.
#include <benchmark/benchmark.h>
#include <glpk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../tests/core/optimiser/glpk_oracle.h"
#include "../tests/core/optimiser/ration_generator.h"
#include "core/common/progress.h"
#include "core/common/prompter.h"
#include "core/optimiser/programme.h"
#include "core/optimiser/simplex.h"
#include "core/optimiser/solve.h"
#include "core/ration/ration_file_commands.h"

namespace {

using namespace navo;

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// The median microseconds of one call of each, the two called in turns (so that both see the same load
// of the machine), at least 15 times each and for about 400 ms.
template <typename A, typename B>
std::pair<double, double> medianMicros(A&& first, B&& second) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> a, b;
    auto timed = [](auto& f) {
        const auto t0 = Clock::now();
        f();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    const auto start = Clock::now();
    while (a.size() < 15 || (a.size() < 2000 && Clock::now() - start < std::chrono::milliseconds(400))) {
        a.push_back(timed(first));
        b.push_back(timed(second));
    }
    return {median(a), median(b)};
}

const char* glpkStatus(int s) {
    switch (s) {
        case GLP_OPT:
            return "opt";
        case GLP_NOFEAS:
            return "nofeas";
        case GLP_UNBND:
            return "unbnd";
        case GLP_FEAS:
            return "feas";
        case GLP_INFEAS:
            return "infeas";
        default:
            return "undef";
    }
}

// `status` is the optimiser's "E" or "H" when a ration file was solved, else taken from the simplex.
void report(const std::string& name, const LinearProgram& lp, const char* status = nullptr) {
    RevisedSimplex solver;
    SimplexResult ours;
    test::GlpkSolution glpk;
    const auto [oursUs, glpkUs] = medianMicros(
        [&] {
            ours = solver.solve(lp);
            benchmark::DoNotOptimize(ours.cost);
        },
        [&] {
            glpk = test::solveWithGlpk(lp);
            benchmark::DoNotOptimize(glpk.cost);
        });
    std::printf(
        "file=%s status=%s cost=%.6f iters=%zu ours_us=%.1f glpk_status=%s glpk_cost=%.6f glpk_us=%.1f "
        "ratio=%.2f\n",
        name.c_str(),
        status                                  ? status
        : ours.status == SimplexStatus::Optimal ? "E"
                                                : "H",
        ours.cost, ours.iterations, oursUs, glpkStatus(glpk.status), glpk.cost, glpkUs, oursUs / glpkUs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        int failed = 0;
        for (int a = 1; a < argc; ++a) {
            RationProblem problem;
            SilentPrompter prompter;
            RationFileViews views;
            RationFileCommands files(problem, prompter, views);
            files.loadOptions.lReadyMatrixSource = false;
            if (!files.DOOPENFILE(argv[a])) {
                std::fprintf(stderr, "solve_rations: %s could not be opened\n", argv[a]);
                ++failed;
                continue;
            }
            SilentProgress progress;
            const SolveOutcome solve = solveRation(problem, prompter, progress);
            applySolution(problem, solve);
            if (!solve.delivered()) {
                std::fprintf(stderr, "solve_rations: %s was refused by the optimiser\n", argv[a]);
                ++failed;
                continue;
            }
            report(std::filesystem::path(argv[a]).filename().string(), solve.programme.lp,
                   problem.results().cSolveStatus.c_str());
        }
        return failed ? 1 : 0;
    }
    const std::size_t sizes[] = {20, 40, 80, 120};
    for (const NutrientProfile profile : {profileOf(NutrientSystem::Base), profileOf(NutrientSystem::Inra)})
        for (std::size_t feeds : sizes) {
            const ProblemCopy copy =
                test::generateRation(static_cast<unsigned>(1000 + feeds), feeds, 12 + feeds / 4,
                                     test::GeneratedKind::Feasible, profile);
            report(std::string(profile.inra() ? "generated-inra-" : "generated-") + std::to_string(feeds),
                   buildProgramme(copy).lp);
        }
    return 0;
}
