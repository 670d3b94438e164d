// The grid notice of a list's own change notice, for the lists that tell their changes in the grid's
// kinds under their own enum (a sample ration's rows): Cells, AboutToInsert, Inserted, AboutToRemove and
// Removed map to the grid's kinds of those names; any other kind is a reset.
#pragma once

#include "ui/models/grid_row_source.h"

namespace navo {

template <typename Kind>
GridChangeKind gridChangeKindOf(Kind kind) {
    if (kind == Kind::Cells) return GridChangeKind::Cells;
    if (kind == Kind::AboutToInsert) return GridChangeKind::AboutToInsert;
    if (kind == Kind::Inserted) return GridChangeKind::Inserted;
    if (kind == Kind::AboutToRemove) return GridChangeKind::AboutToRemove;
    if (kind == Kind::Removed) return GridChangeKind::Removed;
    return GridChangeKind::Reset;
}

}  // namespace navo
