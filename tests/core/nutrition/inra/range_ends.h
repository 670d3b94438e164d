// The ends of an INRA form's number ranges: each end is taken, and one step past it, or a field whose text
// is no number (read as NaN), the form refuses with the field named and the range's own message,
// whatever the other fields hold (a valid animal).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/nutrition/inra/inra_frame.h"

namespace navo::test {

// One number field of a form: its name in a failure, the field a refusal names, its range, the step
// past each end, and how a value reaches the inputs.
template <class Inputs, class Field>
struct RangeField {
    const char* name;
    Field field;
    InraRange range;
    double step;
    std::function<void(Inputs&, double)> set;
};

// For every field of `fields`: `base` with the field at each end of its range is taken by `refusal`,
// and one step past each end, or NaN, is refused naming the field with the range's message. Returns how
// many values were tried.
template <class Inputs, class Field, class Refusal>
std::size_t expectRangeEnds(const Inputs& base, const std::vector<RangeField<Inputs, Field>>& fields,
                            const Refusal& refusal) {
    std::size_t tried = 0;
    for (const auto& f : fields) {
        const double values[] = {f.range.low, f.range.high, f.range.low - f.step, f.range.high + f.step,
                                 std::numeric_limits<double>::quiet_NaN()};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            Inputs in = base;
            f.set(in, values[i]);
            ++tried;
            const auto refused = refusal(in);
            if (i < 2) {
                EXPECT_FALSE(refused) << f.name << " " << values[i] << ": " << refused->text;
                continue;
            }
            if (!refused) {
                ADD_FAILURE() << f.name << " " << values[i] << " was taken";
                continue;
            }
            EXPECT_EQ(refused->field, f.field) << f.name << " " << values[i] << ": " << refused->text;
            const std::optional<std::string> message = inraRangeMessage(f.range, values[i]);
            EXPECT_EQ(refused->text.rfind(*message, 0), 0u) << f.name << " " << values[i];
        }
    }
    return tried;
}

}  // namespace navo::test
