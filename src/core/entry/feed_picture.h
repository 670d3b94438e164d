// The arrow a feed row shows beside its amounts after a solve: which limit the feed is held at, or that
// its price must come down for it to enter the solution.
#pragma once

#include <cstddef>

namespace navo {

class RationProblem;

// The picture of a limited row (a feed, a group) after a solve: none, the down arrow (`ASOK`: at its
// fixed amount or lower limit) or the up arrow (`YUKOK`: at its upper limit).
enum class LimitPicture { None, Down, Up };
// The picture of a feed row.
using FeedPicture = LimitPicture;

// Whether a value lies on a limit: within half of the last shown decimal (0.0005) of it.
bool onLimit(double value, double limit);

// `GETPIX`: the picture of feed i. Only after a solve that found an optimum. A feed in the solution
// shows the down arrow when its amount lies on its fixed amount or its lower limit (within 0.0005),
// the up arrow when it lies on its upper limit (the upper limit wins when both are equal); the amount is the
// as-fed amount in entry mode 1, else the dry-matter amount. A feed outside the solution shows the down arrow
// when its entry price is above 0.
FeedPicture GETPIX(const RationProblem& problem, std::size_t i);

}  // namespace navo
