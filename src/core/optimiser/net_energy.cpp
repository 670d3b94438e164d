/*
 * Turns metabolisable energy, or a maintenance and gain pair, into one total net energy, and folds
 * a ration copy's two net-energy limits into a single new row. Both conversions use the same
 * gain-dependent output factor, and ADD_NE_TOT applies them to the limits and to the feed
 * coefficients.
 */
#include "core/optimiser/net_energy.h"

#include <cmath>

#include "core/common/number_cell_text.h"

namespace navo {

namespace {

double levelQ(double g) {
    return 0.62 - 0.262 * std::exp(-3.175 * g);
}
// Steps at gain 1: about 0.583 at gain 0, 0.645 at exactly 1, then a flat 0.62 above it.
double outputFactor(double g) {
    return g > 1.0 ? 0.62 : 0.65 + 0.247 * (levelQ(g) - 0.63);
}

std::size_t find(const ProblemCopy& c, const char* name) {
    for (std::size_t i = 0; i < c.nutrientNames.size(); ++i)
        if (c.nutrientNames[i] == name) return i;
    return kNoRow;
}

}  // namespace

double TOP_NEREQ_CALC(double x, double g) {
    return MROUND(x * outputFactor(g), 4);
}

double TOP_NEREQ_CALC2(double a, double b, double g) {
    const double qm = g > 1.0 ? 0.6 : levelQ(g);
    const double km = 0.287 * qm + 0.554;
    return MROUND((a / km + b / 0.51) * outputFactor(g), 4);
}

// Inverts km = 0.287 * q + 0.554, so a = 7.262 and b = 10 give q = 0.6; the result is not clamped.
std::optional<double> CALC_Q(double a, double b) {
    if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    return ((a / b) - 0.554) / 0.287;
}

void ADD_NE_TOT(ProblemCopy& copy, double gain, double& neTotalLimit) {
    const std::size_t pY = find(copy, "NE_Y"), pK = find(copy, "NE_K");
    if (pY == kNoRow || pK == kNoRow || !(gain > 0.0)) return;
    const std::size_t pM = find(copy, "ME_RU");
    const Limits y = copy.nutrientLimits[pY], k = copy.nutrientLimits[pK];

    if (neTotalLimit == 0.0) {
        if (y.lower && k.lower)
            neTotalLimit = TOP_NEREQ_CALC2(*y.lower, *k.lower, gain);
        else if (!y.upper && !k.upper)
            return;
    }
    // Stays 0, meaning no upper limit, when neither row has one; if just one has, the other row's
    // lower limit stands in.
    double upper = 0.0;
    if (y.upper && k.upper) {
        upper = TOP_NEREQ_CALC2(*y.upper, *k.upper, gain);
    } else if (y.upper) {
        if (!k.lower) return;
        upper = TOP_NEREQ_CALC2(*y.upper, *k.lower, gain);
    } else if (k.upper) {
        if (!y.lower) return;
        upper = TOP_NEREQ_CALC2(*y.lower, *k.upper, gain);
    }
    // The early returns all come before this point, so they leave the copy unchanged. Without
    // limits the two rows stay in the copy but buildProgramme makes no constraint from them.
    copy.nutrientLimits[pY] = Limits{};
    copy.nutrientLimits[pK] = Limits{};

    Limits total;
    if (neTotalLimit > 0.0) total.lower = neTotalLimit;
    if (upper > 0.0) total.upper = upper;
    std::vector<double> row(copy.feedNames.size(), 0.0);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = pM != kNoRow ? TOP_NEREQ_CALC(copy.matrix[pM][j], gain)
                              : TOP_NEREQ_CALC2(copy.matrix[pY][j], copy.matrix[pK][j], gain);
    // These four vectors are parallel by index and must grow together.
    copy.nutrientNames.push_back("NE_T");
    copy.nutrientSource.push_back(kNoRow);
    copy.nutrientLimits.push_back(total);
    copy.matrix.push_back(std::move(row));
}

}  // namespace navo
