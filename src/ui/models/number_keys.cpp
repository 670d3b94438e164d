/*
 * Applies a cell's key filter to its line edit through keepTypedNumber, except for
 * KeyFilter::None.
 */
#include "ui/models/number_keys.h"

#include "ui/common/number_typing.h"

namespace navo {

void keepNumberKeys(QLineEdit& editor, KeyFilter filter) {
    if (filter == KeyFilter::None) return;
    keepTypedNumber(editor, [filter](std::string_view typed) { return filterKeys(typed, filter); });
}

}  // namespace navo
