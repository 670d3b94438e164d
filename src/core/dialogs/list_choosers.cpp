/*
 * Keeps one mark per row for the list dialogs and builds the single-choice click rule on those
 * marks. A row past the end of the list changes nothing.
 */
#include "core/dialogs/list_choosers.h"

#include <algorithm>

#include "core/common/utf8_text.h"

namespace navo {

void TickList::set(std::size_t row, bool on) {
    if (row < ticks_.size()) ticks_[row] = on;
}

void TickList::toggle(std::size_t row) {
    if (row < ticks_.size()) ticks_[row] = !ticks_[row];
}

void TickList::setAll(bool on) {
    std::fill(ticks_.begin(), ticks_.end(), on);
}

bool TickList::any() const {
    return std::find(ticks_.begin(), ticks_.end(), true) != ticks_.end();
}

std::size_t TickList::count() const {
    return static_cast<std::size_t>(std::count(ticks_.begin(), ticks_.end(), true));
}

std::vector<std::size_t> TickList::tickedRows() const {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < ticks_.size(); ++i)
        if (ticks_[i]) rows.push_back(i);
    return rows;
}

void chooseSingle(TickList& ticks, std::size_t row) {
    if (row >= ticks.size()) return;
    // Must be tested before setAll clears the marks, or a click on the ticked row would tick it
    // again.
    if (ticks.ticked(row)) {
        ticks.set(row, false);
        return;
    }
    ticks.setAll(false);
    ticks.set(row, true);
}

std::string rowNumberText(std::size_t row) {
    // Row 0 gives "1" after two blanks, and row 999 gives "1000" unpadded.
    const std::string number = std::to_string(row + 1);
    return number.size() >= 3 ? number : padLeft(number, 3);
}

}  // namespace navo
