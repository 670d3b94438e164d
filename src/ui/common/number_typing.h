// The typing rule of every number box and number cell editor of the program: the characters a box
// refuses (a letter in a count or a price) vanish as they are typed, and a keystroke or paste that
// leaves nothing but refused characters gives the box back the text it had before, so a letter typed
// over a selected number never empties the box. A paste is kept to its number when it is one number by
// the program's one rule ("12 kg" is 12) and kept whole when it is not ("4a5", "10<TAB>20"), for taking
// the box to refuse it by name. Text the user deletes stays deleted: what an empty box means is the
// box's own rule (a blank price, a count refused at "Tamam", a value the model computes).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;

namespace navo {

// What a box keeps of a typed key's text (CHGALPHA2, a model field's filter).
using TypingFilter = std::function<std::string(std::string_view typed)>;

// Keeps the typing of `box` to what `keep` keeps. A key that types only refused characters does nothing
// (no edit is reported, so a refused letter marks nothing as changed): typing 4, a, 5 gives 45. Any other
// edit (a paste, a drop) is read at once by pastedNumberText: a box text that is one number keeps only
// its number's characters, the caret staying after the character it followed, and a minus of any form
// as "-", also where the box takes no sign, so that the box's own rule refuses a pasted "-3" by name
// instead of taking 3; a text that is no number ("4a5", "1.2.3", two cells of a spreadsheet row) stays
// as pasted, for the box's own rule to refuse by name; an edit that leaves no character of a number gives
// the box back the text it had before, selected, so that the next key replaces it as the first one would
// have. A rewrite keeps the box marked as modified by the user (`isModified`) when the edit did so, and an
// undone edit leaves the mark as it was before it. Texts the program sets are not filtered.
void keepTypedNumber(QLineEdit& box, TypingFilter keep);

// The same rule in the typing field of an editable list of numbers, keeping ".,0123456789".
void keepTypedNumber(QComboBox& box);

}  // namespace navo
