/*
 * Sorts one field's values from all records, then answers movement and prefix searches from that
 * list, with place() bringing the table to the current key's record. Later changes to the table
 * are not seen until the next load.
 */
#include "core/db/wild_key_cursor.h"

#include <algorithm>

namespace navo {

bool WildKeyCursor::load(std::string_view field) {
    const std::size_t pos = table_.fieldPos(field);
    if (pos == 0) return false;
    keys_.clear();
    for (std::uint32_t rec = 1; rec <= table_.lastRec(); ++rec) {
        table_.goTo(rec);
        keys_.emplace_back(asString(table_.fieldGet(pos)), rec);
    }
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    at_ = 0;
    place();
    return true;
}

void WildKeyCursor::place() {
    if (at_ < keys_.size())
        table_.goTo(keys_[at_].second);
    else
        table_.goTo(table_.lastRec() + 1);
}

bool WildKeyCursor::goTop() {
    at_ = 0;
    place();
    return !keys_.empty();
}

bool WildKeyCursor::seek(std::string_view prefix) {
    // With the keys "ARPA" and "MISIR", seeking "B" gives at_ 1: the table stands on "MISIR", yet
    // the answer is false.
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), prefix,
                                     [](const auto& entry, std::string_view p) { return entry.first < p; });
    at_ = static_cast<std::size_t>(it - keys_.begin());
    place();
    return at_ < keys_.size() && std::string_view(keys_[at_].first).starts_with(prefix);
}

std::string WildKeyCursor::orderKeyValue() {
    return at_ < keys_.size() ? keys_[at_].first : std::string{};
}

bool WildKeyCursor::skip() {
    // Stepping off the last key still answers true; eof() then tells the end.
    if (at_ >= keys_.size()) return false;
    ++at_;
    place();
    return true;
}

}  // namespace navo
