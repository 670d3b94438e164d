/*
 * Holds rows of cell texts in memory and tells registered listeners when they change. Writes check
 * their range first, then change the rows and send the notice, so a refused call leaves rows and
 * listeners untouched. Inserting and removing send one notice before the step and one after it,
 * with the same position and count.
 */
#include "core/entry/grid_row_source.h"

#include <algorithm>

namespace navo {

int GridRowSource::addListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void GridRowSource::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// A listener removed during the walk still hears this notice; one added during it hears the next.
void GridRowSource::notify(const GridChange& change) const {
    // A listener may remove itself while it hears a notice: a copy is walked.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.second(change);
}

GridListSource::GridListSource(std::size_t columns, std::vector<std::vector<std::string>> rows)
    : columns_(columns), rows_(std::move(rows)) {
    // Short rows are padded with empty texts and long ones cut, so a column below columns_ exists
    // in each row.
    for (auto& r : rows_) r.resize(columns_);
}

std::string GridListSource::cell(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= columns_) return {};
    return rows_[row][column];
}

bool GridListSource::setCell(std::size_t row, std::size_t column, std::string text) {
    if (row >= rows_.size() || column >= columns_) return false;
    // An unchanged text counts as accepted, but no notice goes out.
    if (rows_[row][column] == text) return true;
    rows_[row][column] = std::move(text);
    notify({GridChangeKind::Cells, GridAxis::Rows, row, 1});
    return true;
}

bool GridListSource::insertRows(std::size_t at, std::size_t count) {
    if (at > rows_.size()) return false;
    if (count == 0) return true;
    notify({GridChangeKind::AboutToInsert, GridAxis::Rows, at, count});
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), count, std::vector<std::string>(columns_));
    notify({GridChangeKind::Inserted, GridAxis::Rows, at, count});
    return true;
}

bool GridListSource::removeRows(std::size_t at, std::size_t count) {
    // The first test keeps the subtraction from wrapping below zero, and at + count is never
    // formed, so it cannot overflow. With 5 rows, at 3 and count 3 are refused since 3 > 2.
    if (at > rows_.size() || count > rows_.size() - at) return false;
    if (count == 0) return true;
    notify({GridChangeKind::AboutToRemove, GridAxis::Rows, at, count});
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(at);
    rows_.erase(first, first + static_cast<std::ptrdiff_t>(count));
    notify({GridChangeKind::Removed, GridAxis::Rows, at, count});
    return true;
}

void GridListSource::setRows(std::vector<std::vector<std::string>> rows) {
    rows_ = std::move(rows);
    for (auto& r : rows_) r.resize(columns_);
    notify({GridChangeKind::Reset, GridAxis::Rows, 0, 0});
}

}  // namespace navo
