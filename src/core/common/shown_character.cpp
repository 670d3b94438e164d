/*
 * Decides which characters a reader could not recognise in a message and writes those as a
 * hexadecimal code point. Two range tables make the decision. namedCharacter applies them to one
 * character, shownText to a whole text that it walks with utf8SequenceLength.
 */
#include "core/common/shown_character.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

// Both ends belong to the range, so a single character is written with the same value twice.
struct Range {
    char32_t first, last;
};

bool inRanges(char32_t c, std::initializer_list<Range> ranges) {
    return std::ranges::any_of(ranges, [c](const Range& r) { return c >= r.first && c <= r.last; });
}

}  // namespace

bool drawsNothing(char32_t c) {
    // Tabs and line breaks fall in this first range, so shownText writes a line feed as
    // "<U+000A>".
    return inRanges(c, {{0x0000, 0x001F},
                        {0x007F, 0x009F},
                        {0x00AD, 0x00AD},
                        {0x034F, 0x034F},
                        {0x061C, 0x061C},
                        {0x115F, 0x1160},
                        {0x17B4, 0x17B5},
                        {0x180B, 0x180F},
                        {0x200B, 0x200F},
                        {0x202A, 0x202E},
                        {0x2060, 0x206F},
                        {0x3164, 0x3164},
                        {0xFE00, 0xFE0F},
                        {0xFEFF, 0xFEFF},
                        {0xFFA0, 0xFFA0},
                        {0xFFF0, 0xFFF8},
                        {0x1BCA0, 0x1BCA3},
                        {0x1D173, 0x1D17A},
                        {0xE0000, 0xE0FFF}});
}

bool looksLikeAnother(char32_t c) {
    // The spaces: ogham, the typographic ones U+2000 to U+200A, the narrow no-break space, the medium
    // mathematical space, the ideographic space. The hyphens and minus signs: hyphen, non-breaking
    // hyphen, figure dash, minus, and their small and full-width forms.
    return inRanges(c, {{0x1680, 0x1680},
                        {0x2000, 0x200A},
                        {0x202F, 0x202F},
                        {0x205F, 0x205F},
                        {0x3000, 0x3000},
                        {0x2010, 0x2012},
                        {0x2212, 0x2212},
                        {0xFE63, 0xFE63},
                        {0xFF0D, 0xFF0D}});
}

std::string characterCode(char32_t c) {
    // A 32-bit value has at most eight hexadecimal digits, so the buffer cannot run out. to_chars
    // writes no terminating null, which is why the length comes from the returned end.
    char hex[8];
    const auto end = std::to_chars(hex, hex + sizeof hex, static_cast<std::uint32_t>(c), 16).ptr;
    std::string digits = asciiUpper(std::string_view(hex, static_cast<std::size_t>(end - hex)));
    // U+00AD gives the digits "AD" and is filled up to "00AD", while the five digits of U+1D173
    // stay as they are.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "<U+" + digits + ">";
}

std::string namedCharacter(char32_t c) {
    if (drawsNothing(c) || looksLikeAnother(c)) return characterCode(c);
    std::string quoted = "\"";
    appendCodePoint(quoted, c);
    return quoted + "\"";
}

std::string shownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t used = utf8SequenceLength(text, i, &c);
        // A byte that starts no well-formed character is copied alone and the walk resumes at the
        // next byte, so valid characters after it are still recognised.
        if (used == 0) {
            shown += text[i++];
            continue;
        }
        if (drawsNothing(c) || looksLikeAnother(c))
            shown += characterCode(c);
        else
            shown.append(text, i, used);
        i += used;
    }
    return shown;
}

}  // namespace navo
