// The points of a sweep's grid: every combination of one value of each axis, for the tests that run a
// model over the whole range its form takes.
#pragma once

#include <cstddef>
#include <vector>

namespace navo::test {

// Calls `visit` with every combination of one value of each axis (`Axis::values`), the last axis
// changing fastest, and returns how many points it visited.
template <class Axis, class Visit>
std::size_t forEachGridPoint(const std::vector<Axis>& axes, Visit&& visit) {
    std::vector<std::size_t> at(axes.size(), 0);  // the odometer: one position per axis
    std::vector<typename decltype(Axis::values)::value_type> point(axes.size());
    std::size_t points = 0;
    for (bool more = true; more; ++points) {
        for (std::size_t i = 0; i < axes.size(); ++i) point[i] = axes[i].values[at[i]];
        visit(static_cast<const decltype(point)&>(point));
        more = false;
        for (std::size_t i = axes.size(); i-- > 0;) {
            if (++at[i] < axes[i].values.size()) {
                more = true;
                break;
            }
            at[i] = 0;
        }
    }
    return points;
}

}  // namespace navo::test
