// A character as a message names it. A message box draws some characters as nothing (a zero-width
// space, a mark of writing direction) or as another one (a thin space looks like a blank, a hyphen
// like "-"): a refusal that quoted such a character would name nothing the user can find, so it is
// named by its code, "<U+200B>", as the number rule's messages show it.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// Whether a character draws nothing in a message box: the control characters, and the format characters
// and other code points that fonts leave empty (the soft hyphen, the marks of writing direction and
// their embeddings, zero-width spaces and joiners, invisible operators, variation selectors, fillers,
// the byte-order mark, tags).
bool drawsNothing(char32_t c);
// Whether a character looks like another that a user types: a space other than the blank (thin, hair,
// figure, narrow no-break, ideographic...) or a hyphen or minus other than "-".
bool looksLikeAnother(char32_t c);
// The character's code as a message shows it: "<U+200B>".
std::string characterCode(char32_t c);
// The character as a message names it: by its code when it draws nothing or looks like another
// ("<U+2009>"), else in quotes ("\"₺\"").
std::string namedCharacter(char32_t c);
// `text` as a refusal quotes it: every character that draws nothing or looks like another by its code
// ("T<U+200B>L"), the rest as it is (a byte that is no UTF-8 included).
std::string shownText(std::string_view text);

}  // namespace navo
