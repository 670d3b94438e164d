#include "core/common/wildcard.h"

namespace navo {

bool wildMatch(std::string_view text, std::string_view pattern) {
    // Greedy scan that remembers the last star: on a mismatch the star takes one more character and
    // the scan resumes behind it. Earlier stars never need to be revisited, so the work stays
    // bounded by text length × pattern length.
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starText = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::size_t wildPos(std::string_view pattern) {
    const std::size_t at = pattern.find_first_of("*?");
    return at == std::string_view::npos ? 0 : at + 1;
}

bool wildSeek(OrderedCursor& cursor, std::string_view value) {
    cursor.notify(OrderedCursor::Notification::AboutToMove);
    cursor.suspendNotification();
    bool found = false;
    const std::size_t p = wildPos(value);
    if (p > 0) {
        const std::string_view prefix = value.substr(0, p - 1);
        found = prefix.empty() ? cursor.goTop() : cursor.seek(prefix);
        if (found) {
            found = false;
            std::string key = cursor.orderKeyValue();
            while (!cursor.eof()) {
                if (wildMatch(key, value)) {
                    found = true;
                    break;
                }
                if (std::string_view(key).substr(0, prefix.size()) != prefix) break;
                // A skip that does not move would test the same record again.
                if (!cursor.skip()) break;
                key = cursor.orderKeyValue();
            }
        }
    } else {
        found = cursor.seek(value);
    }
    cursor.notify(OrderedCursor::Notification::RecordChanged);
    cursor.resetNotification();
    cursor.refresh();
    return found;
}

}  // namespace navo
