// The grids' row source lives with the core (core/entry/grid_row_source.h), so that a core list such as
// a sample ration can be the source of its own grid.
#pragma once

#include "core/entry/grid_row_source.h"
