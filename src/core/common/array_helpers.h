// Helpers on lists and list texts: the position of the largest or smallest element, the shape of a
// table, a copy without one element, splitting a text into items, spreading words over lines, and a
// quick look at a list in a message box. Positions count from 1; 0 means "none".
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/common/prompter.h"

namespace navo {

namespace detail {
// Position of the element that `before` puts ahead of all others; 0 for an empty list. Ties keep the
// first position.
template <class T, class Before>
std::size_t firstBest(const std::vector<T>& a, Before before) {
    if (a.empty()) return 0;
    std::size_t best = 0;
    for (std::size_t i = 1; i < a.size(); ++i)
        if (before(a[i], a[best])) best = i;
    return best + 1;
}
}  // namespace detail

// Position of the largest element; 0 for an empty list. Ties keep the first position.
template <class T>
std::size_t AMAX(const std::vector<T>& a) {
    return detail::firstBest(a, [](const T& x, const T& y) { return y < x; });
}

// Position of the smallest element; 0 for an empty list. Ties keep the first position.
template <class T>
std::size_t AMIN(const std::vector<T>& a) {
    return detail::firstBest(a, [](const T& x, const T& y) { return x < y; });
}

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void appendDimensions(const std::vector<T>& a, std::vector<std::size_t>& dims) {
    dims.push_back(a.size());
    if constexpr (IsVector<T>::value)
        if (!a.empty()) appendDimensions(a.front(), dims);
}

inline std::string arrayCellText(std::string_view s) {
    return std::string(s);
}
inline std::string arrayCellText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace detail

// The length of each level of a nested list, following the first element downwards: a table of 3 rows
// of 4 cells gives {3, 4}; {} gives {}; {{}} gives {1, 0}.
template <class T>
std::vector<std::size_t> ADIMENS(const std::vector<T>& a) {
    std::vector<std::size_t> dims;
    if (!a.empty()) detail::appendDimensions(a, dims);
    return dims;
}

// A copy of `a` without the element at `position` (1-based); an unchanged copy when there is none.
template <class T>
std::vector<T> AKILL(const std::vector<T>& a, std::size_t position) {
    std::vector<T> copy = a;
    if (position >= 1 && position <= copy.size())
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(position - 1));
    return copy;
}

// Positions (1-based, in characters, ascending) of every occurrence of any of the separator characters.
std::vector<std::size_t> ASEPPOSINSTR(std::string_view text, std::string_view separators);

// The items of a name or list text cut after every separator character, each keeping the separator
// that ends it; the text after the last separator follows unless it equals an item. The text is first
// trimmed and its blanks and commas tidied. A text without separator gives no items.
// "ARPA KEPEĞİ, EZME" with " .,;:" gives "ARPA ", "KEPEĞİ,", "EZME".
std::vector<std::string> STRING2ARRAYUSINGSEPS(std::string_view text, std::string_view separators);

// The items spread in order over `parts` texts, each item followed by a blank except the list's last;
// the items left over go to the last text. Empty when there are fewer than 2 items, fewer than 2
// parts, or more parts than items.
std::vector<std::string> SPLITARRAYASASTRING(const std::vector<std::string>& items, std::size_t parts);

// The pieces of `text` between the separator texts; a trailing blank or empty piece is left out.
// "A,,B," with "," gives "A", "", "B".
std::vector<std::string> QVSTRING2ARRAY(std::string_view text, std::string_view separator);

// A list as text, every element followed by a blank; a table as a line per row ending in "\r\n", with
// as many cells of each row as the first row holds, each followed by a blank.
template <class T>
std::string arrayText(const std::vector<T>& a) {
    std::string text;
    if constexpr (detail::IsVector<T>::value) {
        const std::size_t width = a.empty() ? 0 : a.front().size();
        for (const auto& row : a) {
            for (std::size_t c = 0; c < width && c < row.size(); ++c)
                text += detail::arrayCellText(row[c]) + " ";
            text += "\r\n";
        }
    } else {
        for (const auto& cell : a) text += detail::arrayCellText(cell) + " ";
    }
    return text;
}

void showArrayText(Prompter& p, std::string_view text);

// Shows arrayText() of a list or table in an information box, for a quick look.
template <class T>
void ARRAYTOTEXTSHOW(Prompter& p, const std::vector<T>& a) {
    showArrayText(p, arrayText(a));
}

}  // namespace navo
