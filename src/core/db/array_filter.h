// The filter language of the in-memory table: conditions on fields, read from text into a callable
// once, never run as code. A condition is a field, a comparison and a literal, or a logical field
// alone; conditions join with .AND., .OR. and .NOT. and group with parentheses.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"

namespace navo {

// Orders two values: values of one kind by their value (text byte by byte, dates by day), values of
// different kinds by kind. Negative, zero or positive.
int compareValues(const DbfValue& a, const DbfValue& b);

// Whether a value equals a key in the sense of "=": a text matches a text key it begins with (with
// `exact`, the whole text, trailing blanks aside); other values must be of one kind and equal.
bool looselyEqual(const DbfValue& value, const DbfValue& key, bool exact);

// Reads a filter text over these fields (names without regard to letter case). Nothing when the text
// does not parse: an unknown field, a literal of another kind than its field, a stray word.
std::optional<std::function<bool(const std::vector<DbfValue>& row)>> compileArrayFilter(
    std::string_view text, const std::vector<DbfField>& fields, bool exact);

}  // namespace navo
