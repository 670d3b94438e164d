// The typing rule of every number box and number cell editor of the program: the characters a box
// refuses (a letter in a count or a price) never enter as they are typed, so typing 4, a, 5 gives 45. A
// text pasted (Ctrl+V, a middle click) or dropped is read whole by the program's one number rule: one
// number keeps its number's characters ("\u00a012,5\n" gives "12,5"), anything else stays as pasted
// ("12 kg", "#DIV/0!") for taking the box to refuse it by name, and white space alone empties the box.
// Text the user deletes stays deleted: what an empty box means is the box's own rule (a blank price, a
// count refused at "Tamam", a value the model computes).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;

namespace navo {

// What a box keeps of a typed key's text (CHGALPHA2, a model field's filter).
using TypingFilter = std::function<std::string(std::string_view typed)>;

// What white space alone pasted into the box leaves there: a box is emptied, as if the user had emptied
// it; a cell editor keeps it, so that the end of the edit tells a pasted blank (a copied empty
// spreadsheet cell, which blanks a library cell) from an editor the user emptied (which leaves the cell).
enum class PastedBlank { Empties, Stays };

// Keeps the typing of `box` to what `keep` keeps. A key, or an input method's text, that types only
// refused characters does nothing (no edit is reported, so a refused letter marks nothing as changed);
// a minus key of any form (U+2212 on some layouts) types the box's minus. Any other edit (a paste, a
// middle-click paste of the selection, a drop) is read at once by pastedNumberText: a box text that is
// one number keeps only its number's characters, the caret staying after the character it followed, and a
// minus of any form as "-", also where the box takes no sign, so that the box's own rule refuses a
// pasted "-3" by name instead of taking 3; a text that is no number ("4a5", "1.2.3", "12 kg", two cells
// of a spreadsheet row) stays as pasted, for the box's own rule to refuse by name; white space alone is
// `blank`. A rewrite keeps the box marked as modified by the user (`isModified`). Texts the program sets
// are not filtered.
void keepTypedNumber(QLineEdit& box, TypingFilter keep, PastedBlank blank = PastedBlank::Empties);

// The same rule in the typing field of an editable list of numbers, keeping ".,0123456789".
void keepTypedNumber(QComboBox& box);

}  // namespace navo
