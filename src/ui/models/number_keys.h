// The keys that the cell editor of a number cell keeps, the same in every grid of the program (the
// ration windows, the sample windows, the manual ration window, the library editor and the feed forms):
// characters the cell's filter refuses vanish as they are typed, and a keystroke that brings nothing the
// filter keeps never empties the editor. What an edit finally stores is the grid's own rule; an edit
// that ends without a digit stores nothing (holdsDigit, core/common/number_text.h).
#pragma once

#include "core/entry/cell_rules.h"

class QLineEdit;

namespace navo {

// Filters every keystroke of `editor` by `filter` at once (nothing for KeyFilter::None), by the rule of
// every number box (keepTypedNumber, ui/common/number_typing.h): the refused characters are dropped;
// when a keystroke leaves nothing but refused characters (a letter typed over the selected number, as
// the key that opens the editor is), the editor gets back the text it had before that keystroke,
// selected, so that the next key replaces it as the first one would have.
void keepNumberKeys(QLineEdit& editor, KeyFilter filter);

}  // namespace navo
