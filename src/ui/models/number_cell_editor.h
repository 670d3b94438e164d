// The typing of a number cell's editor, the same in every grid of the program (the ration windows, the
// sample windows, the manual ration window and the library editor): characters the cell's filter refuses
// never enter as they are typed, and a paste is read whole by the program's one number rule as in every
// number box. What an edit finally stores is the grid's own rule; an edit that ends without a digit
// (typedWithoutDigit, core/common/number_entry_rule.h) stores nothing.
#pragma once

#include "core/entry/cell_rules.h"

class QLineEdit;

namespace navo {

// Filters every keystroke of `editor` by `filter` at once (nothing for KeyFilter::None), by the rule of
// every number box (keepTypedNumber, ui/common/number_box_typing.h): a key of refused characters does
// nothing (a letter typed over the selected number, as the key that opens the editor is, leaves the
// number selected, so that the next key replaces it as the first one would have). White space alone
// pasted into the editor stays there, for the end of the edit to tell it from an emptied editor.
void keepNumberKeys(QLineEdit& editor, KeyFilter filter);

}  // namespace navo
