// Generated ration problems for the optimiser's agreement test and benchmark: the numeric problem
// copy of a ration with feeds, nutrients (some of them scaled), ratios and groups, built around a
// reference mix so that most are feasible; some are made infeasible or degenerate on purpose.
#pragma once

#include <cmath>
#include <random>
#include <string>

#include "core/optimiser/programme.h"

namespace navo::test {

enum class GeneratedKind { Feasible, Infeasible, Degenerate };

// `profile` chooses the nutrient system: the scaled nutrients are "HP" and "VIT-A" in the base system,
// "PDI" and "VitA" in INRA, and the dry-matter row "KM" or "DM".
inline ProblemCopy generateRation(unsigned seed, std::size_t feeds, std::size_t nutrients, GeneratedKind kind,
                                  NutrientProfile profile = {}) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto round4 = [](double v) { return std::round(v * 1e4) / 1e4; };
    ProblemCopy c;
    c.profile = profile;
    if (nutrients < 3) nutrients = 3;

    // Reference mix: a few feeds in kg DM.
    std::vector<double> mix(feeds, 0.0);
    for (std::size_t j = 0; j < feeds; ++j) {
        c.feedNames.push_back("Yem " + std::to_string(j + 1));
        c.feedSource.push_back(j);
        c.feedPrices.push_back(round4(0.1 + u(rng) * 1.4));
        if (u(rng) < std::min(1.0, 8.0 / static_cast<double>(feeds))) mix[j] = 0.5 + u(rng) * 6.0;
    }
    if (mix[0] == 0.0) mix[0] = 3.0;
    double total = 0.0;
    for (double v : mix) total += v;

    // Nutrients: dry matter (no limit), KMT, a protein and a vitamin scaled as the copy holds them, the
    // rest plain.
    for (std::size_t i = 0; i < nutrients; ++i) {
        std::string name = i == 0   ? std::string(profile.dryMatter())
                           : i == 1 ? "KMT"
                           : i == 2 ? (profile.inra() ? "PDI" : "HP")
                           : i == 3 ? (profile.inra() ? "VitA" : "VIT-A")
                                    : "BM" + std::to_string(i);
        std::vector<double> row(feeds);
        for (std::size_t j = 0; j < feeds; ++j) {
            if (i == 0)
                row[j] = std::round(85.0 + u(rng) * 10.0);
            else if (i == 1)
                row[j] = 1.0;
            else if (i == 2)
                row[j] = round4((40.0 + u(rng) * 500.0) / 100.0);
            else if (i == 3)
                row[j] = round4((u(rng) * 20000.0) / 1000.0);
            else
                row[j] = u(rng) < 0.25 ? 0.0 : round4(u(rng) * 10.0);
        }
        double t = 0.0;
        for (std::size_t j = 0; j < feeds; ++j) t += row[j] * mix[j];
        Limits l;
        if (i == 1) {
            if (u(rng) < 0.5)
                l.fixed = total;
            else
                l.lower = total * 0.9, l.upper = total * 1.1;
        } else if (i > 1) {
            const double k = u(rng);
            if (kind == GeneratedKind::Degenerate && k < 0.5)
                l.lower = t;
            else if (k < 0.45)
                l.lower = round4(t * (0.7 + 0.3 * u(rng)));
            else if (k < 0.65)
                l.upper = round4(t * (1.0 + 0.4 * u(rng)));
            else if (k < 0.85)
                l.lower = round4(t * (0.7 + 0.3 * u(rng))), l.upper = round4(t * (1.0 + 0.4 * u(rng)));
            else if (k < 0.88)
                l.fixed = t;
        }
        c.nutrientNames.push_back(name);
        c.nutrientSource.push_back(i);
        c.nutrientLimits.push_back(l);
        c.matrix.push_back(row);
    }
    c.dmRow = 0;
    if (kind == GeneratedKind::Infeasible) {
        // A lower limit above what any mix of this size can give.
        const std::size_t i = 2 + rng() % (nutrients - 2);
        double best = 0.0;
        for (double v : c.matrix[i]) best = std::max(best, v);
        c.nutrientLimits[i] = Limits{std::nullopt, best * total * 1.5 + 1.0, std::nullopt};
    }

    // Feed limits around the mix.
    for (std::size_t j = 0; j < feeds; ++j) {
        Limits l;
        const double k = u(rng);
        if (k < 0.15 && mix[j] > 0.0) l.lower = round4(mix[j] * 0.5);
        if (k > 0.7) l.upper = round4(std::max(mix[j], 0.5) * (1.0 + u(rng)));
        if (k > 0.98) l.fixed = mix[j];
        if (!l.fixed && !l.lower) l.lower = 0.0;
        c.feedLimits.push_back(l);
    }

    // Ratios between plain nutrients and the protein, near the mix's own ratio.
    const std::size_t ratios = nutrients > 5 ? 1 + rng() % 3 : 0;
    for (std::size_t r = 0; r < ratios; ++r) {
        const std::size_t a = 2 + rng() % (nutrients - 2), b = 4 + rng() % (nutrients - 4);
        if (a == b) continue;
        double ta = 0.0, tb = 0.0;
        for (std::size_t j = 0; j < feeds; ++j)
            ta += c.matrix[a][j] * profile.scale(c.nutrientNames[a]) * mix[j],
                tb += c.matrix[b][j] * profile.scale(c.nutrientNames[b]) * mix[j];
        if (tb <= 0.0) continue;
        const double ratio = ta / tb;
        Limits l;
        if (u(rng) < 0.5)
            l.lower = round4(ratio * 0.8);
        else
            l.lower = round4(ratio * 0.8), l.upper = round4(ratio * 1.3);
        c.ratios.push_back({c.nutrientNames[a], c.nutrientNames[b], l, r});
    }

    // Groups: roughage and concentrate halves, and a random one.
    const std::size_t groups = 1 + rng() % 3;
    for (std::size_t g = 0; g < groups; ++g) {
        std::vector<double> member(feeds, 0.0);
        double t = 0.0;
        for (std::size_t j = 0; j < feeds; ++j)
            if (g == 0 ? j % 2 == 0 : g == 1 ? j % 2 == 1 : u(rng) < 0.3) member[j] = 1.0, t += mix[j];
        Limits l;
        if (u(rng) < 0.5)
            l.lower = round4(t * 0.8);
        else
            l.lower = round4(t * 0.7), l.upper = round4(t * 1.2 + 0.5);
        c.groupNames.push_back("Grup " + std::to_string(g + 1));
        c.groupSource.push_back(g);
        c.groupLimits.push_back(l);
        c.groupMatrix.push_back(member);
    }
    computeFeedCosts(c);
    return c;
}

}  // namespace navo::test
