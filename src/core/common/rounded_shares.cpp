/*
 * Cuts each value down to whole units of the last decimal, then hands the units still missing from
 * the rounded total to the values that lost most. sharesOfWhole turns raw values into shares first
 * and passes them on with its scale as the total.
 */
#include "core/common/rounded_shares.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_cell_text.h"

namespace navo {

std::vector<double> partsOfTotal(const std::vector<double>& values, double total, unsigned decimals) {
    const double scale = std::pow(10.0, decimals);
    std::vector<double> units(values.size());
    std::vector<std::size_t> order(values.size());
    long long missing = std::llround(MROUND(total, decimals) * scale);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The small allowance keeps 7.791 (7790.9999... units in binary) at 7791.
        units[i] = std::floor(values[i] * scale + 1e-7);
        missing -= static_cast<long long>(units[i]);
        order[i] = i;
    }
    // One unit per value closes a gap of at most the number of values. Values 1 and 1 with total 5
    // and no decimals leave 3 missing, so both are rounded alone.
    if (missing < 0 || missing > static_cast<long long>(values.size())) {
        std::vector<double> rounded;
        for (double v : values) rounded.push_back(MROUND(v, decimals));
        return rounded;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return values[a] * scale - units[a] > values[b] * scale - units[b];
    });
    // Three values of 33.3333 with total 100 and two decimals are cut to 3333 units each; 1 of
    // 10000 is missing, and the first becomes 33.34.
    for (std::size_t k = 0; k < static_cast<std::size_t>(missing); ++k) units[order[k]] += 1;
    std::vector<double> parts;
    for (double u : units) parts.push_back(u / scale);
    return parts;
}

std::vector<double> sharesOfWhole(const std::vector<double>& values, double whole, double scale,
                                  unsigned decimals) {
    std::vector<double> shares;
    for (double v : values) shares.push_back(RDIV(v, whole) * scale);
    return whole == 0.0 ? shares : partsOfTotal(shares, scale, decimals);
}

}  // namespace navo
