/*
 * Cuts texts into lists and joins lists into texts. STRING2ARRAYUSINGSEPS tidies its text with
 * replaceAll, then cuts it at the positions ASEPPOSINSTR finds; both count code points, so a
 * Turkish letter is one position whatever its UTF-8 length. QVSTRING2ARRAY matches its separator
 * as a whole byte string instead.
 */
#include "core/common/array_helpers.h"

#include <algorithm>

#include "core/common/messages.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

// Every non-overlapping occurrence of `from` replaced by `to`, in one pass from left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // `from` must not be empty: an empty match would never move `pos` forward and the loop would
    // not end.
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::vector<std::size_t> ASEPPOSINSTR(std::string_view text, std::string_view separators) {
    const std::u32string chars = toCodePoints(text);
    const std::u32string seps = toCodePoints(separators);
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (seps.find(chars[i]) != std::u32string::npos) positions.push_back(i + 1);
    return positions;
}

std::vector<std::string> STRING2ARRAYUSINGSEPS(std::string_view text, std::string_view separators) {
    std::string t(trimBlanks(text));
    // Double blanks go first, so that a comma followed by two blanks is down to one when the next
    // step removes it.
    t = replaceAll(t, "  ", " ");
    t = replaceAll(t, ", ", ",");
    t = replaceAll(t, " ,", ",");
    t = replaceAll(t, ".,", ".");

    const std::vector<std::size_t> positions = ASEPPOSINSTR(t, separators);
    std::vector<std::string> items;
    if (positions.empty()) return items;

    const std::u32string chars = toCodePoints(t);
    std::size_t start = 0;
    // A 1-based separator position is also the 0-based start of the next item. "ARPA KEPEĞİ,EZME"
    // has positions 5 and 12: the cuts take 5 characters from 0, then 7 from 5, and the tail
    // starts at 12.
    for (std::size_t p : positions) {
        items.push_back(fromCodePoints(std::u32string_view(chars).substr(start, p - start)));
        start = p;
    }
    const std::string tail = fromCodePoints(std::u32string_view(chars).substr(start));
    if (!tail.empty() && std::find(items.begin(), items.end(), tail) == items.end()) items.push_back(tail);
    return items;
}

std::vector<std::string> SPLITARRAYASASTRING(const std::vector<std::string>& items, std::size_t parts) {
    const std::size_t n = items.size();
    if (n < 2 || parts < 2 || parts > n) return {};
    std::vector<std::string> result(parts);
    // At least 1, since parts cannot exceed n here. 7 items over 3 parts give 2 each, and the
    // seventh joins the last text, making 2, 2 and 3.
    const std::size_t per = n / parts;
    std::size_t k = 0;
    for (std::size_t i = 0; i < parts; ++i) {
        for (std::size_t taken = 0; taken < per; ++taken, ++k) {
            if (items[k].empty()) continue;
            result[i] += items[k];
            if (k + 1 != n) result[i] += ' ';
        }
    }
    for (; k < n; ++k) {
        result.back() += items[k];
        if (k + 1 != n) result.back() += ' ';
    }
    return result;
}

std::vector<std::string> QVSTRING2ARRAY(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // An empty separator is found at position 0 each time and would cut empty pieces forever, so
    // the text stays whole.
    if (separator.empty()) {
        if (!isBlank(text)) pieces.emplace_back(text);
        return pieces;
    }
    while (true) {
        const std::size_t p = text.find(separator);
        if (p == std::string_view::npos) {
            if (!isBlank(text)) pieces.emplace_back(text);
            return pieces;
        }
        // Inner empty pieces are kept, so columns hold their place. After the last comma of
        // "A,,B," nothing remains, and the blank test above drops it.
        pieces.emplace_back(text.substr(0, p));
        text.remove_prefix(p + separator.size());
    }
}

void showArrayText(Prompter& p, std::string_view text) {
    MESS(p, text);
}

}  // namespace navo
