/*
 * Hands a number cell's line edit to keepTypedNumber with the cell's key filter, leaving pasted
 * blanks in place.
 */
#include "ui/models/number_cell_editor.h"

#include "ui/common/number_box_typing.h"

namespace navo {

void keepNumberKeys(QLineEdit& editor, KeyFilter filter) {
    if (filter == KeyFilter::None) return;
    keepTypedNumber(
        editor, [filter](std::string_view typed) { return filterKeys(typed, filter); }, PastedBlank::Stays);
}

}  // namespace navo
