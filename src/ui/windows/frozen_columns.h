// Leading columns of a grid that stay in view when the grid scrolls sideways: a view of the same model
// and selection laid over the grid's left edge, showing only those columns. The frozen columns are read
// only; a click on them moves the grid's cursor and gives the grid the keys.
#pragma once

class QTableView;

namespace navo {

// Freezes the first `count` columns of `grid` (which keeps ownership of the overlay).
void freezeLeadingColumns(QTableView& grid, int count);

}  // namespace navo
