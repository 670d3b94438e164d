// The rules of the compact four-pane ration window that its panes add to the shared entry rules: which
// feed cells the feed pane shows, and the twelve animal-description lines of the header.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/ration/ration_problem.h"

namespace navo {

// The feed cells the feed pane shows, in their order (the picture stands after the upper limit).
const std::vector<FeedColumn>& compactFeedCells();

// The header's twelve animal-description lines: the first twelve of `lines`, the rest empty, so a
// shorter description clears the lines a longer one filled before.
std::array<std::string, 12> compactAnimalLines(const std::vector<std::string>& lines);

}  // namespace navo
